// The nodes of expressions, conditions, variables and calls as the parser
// builds them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scriptcompiler/tcnode.h"

namespace ql::script::compiler {

// The type codes of the compiler.
inline constexpr int32_t kTypeNone = 0;
inline constexpr int32_t kTypeString = 1;
inline constexpr int32_t kTypeInteger = 2;
inline constexpr int32_t kTypeLong = 3;
inline constexpr int32_t kTypeSingle = 4;
inline constexpr int32_t kTypeDouble = 5;
inline constexpr int32_t kTypeVariant = 6;
inline constexpr int32_t kTypeAny = 7;
// A dialog's type is this plus the dialog's start index.
inline constexpr int32_t kTypeDialogBase = 128;

// Expression operator codes.
enum class ExprOperator : int32_t { Add = 1, Subtract = 2, Multiply = 3, Divide = 4, Mod = 5, Power = 6, Negate = 7,
                                    Concatenate = 8 };

// Relation codes, and the condition operators after them.
enum class Relation : int32_t { Equal = 1, Less = 2, Greater = 3, LessEqual = 4, GreaterEqual = 5, NotEqual = 6 };
// "=", "<" ... "<>".
std::string_view RelationSpelling(Relation relation);
enum class ConditionForm : int32_t { Value = 0, Compare = 1, Not = 7, And = 8, Or = 9 };

class VarRef final : public ParseNode {
 public:
  // indices: the chain of index expressions, or none.
  VarRef(std::string name, ParseNode* indices) : name_(std::move(name)) { SetChildren(indices); }
  NodeKind Kind() const override { return NodeKind::VarRef; }
  std::string Summary() const override { return "VarRef:" + name_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// A built-in routine called in an expression; its arguments are its children.
class FuncCall : public ParseNode {
 public:
  FuncCall(std::string name, ParseNode* arguments) : name_(std::move(name)) { SetChildren(arguments); }
  NodeKind Kind() const override { return NodeKind::FuncCall; }
  std::string Summary() const override { return std::string(NodeKindName(Kind())) + ":" + name_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class SubprogCall final : public FuncCall {
 public:
  using FuncCall::FuncCall;
  NodeKind Kind() const override { return NodeKind::SubprogCall; }
};

// Input(count, file number).
class InputFunc final : public FuncCall {
 public:
  InputFunc(ParseNode* count, ParseNode* fileNumber) : FuncCall("Input", nullptr), count_(count), fileNumber_(fileNumber) {}
  NodeKind Kind() const override { return NodeKind::InputFunc; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({count_.get(), fileNumber_.get()}); }
  const ParseNode* Count() const { return count_.get(); }
  const ParseNode* FileNumber() const { return fileNumber_.get(); }

 private:
  OwnedNode count_;
  OwnedNode fileNumber_;
};

// LBound or UBound of an array, of its first dimension when none is given.
class BoundFunc final : public FuncCall {
 public:
  BoundFunc(bool upper, std::string arrayName, ParseNode* dimension)
      : FuncCall(upper ? "UBound" : "LBound", nullptr), arrayName_(std::move(arrayName)), dimension_(dimension) {}
  NodeKind Kind() const override { return NodeKind::BoundFunc; }
  std::string Summary() const override { return FuncCall::Summary() + ":" + arrayName_; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({dimension_.get()}); }
  bool Upper() const { return Name() == "UBound"; }
  const std::string& ArrayName() const { return arrayName_; }
  const ParseNode* Dimension() const { return dimension_.get(); }

 private:
  std::string arrayName_;
  OwnedNode dimension_;
};

// A script function called in an expression; its arguments are its children.
class UserFuncCall : public ParseNode {
 public:
  UserFuncCall(std::string name, ParseNode* arguments) : name_(std::move(name)) { SetChildren(arguments); }
  NodeKind Kind() const override { return NodeKind::UserFuncCall; }
  std::string Summary() const override { return std::string(NodeKindName(Kind())) + ":" + name_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class UserSubCall final : public UserFuncCall {
 public:
  using UserFuncCall::UserFuncCall;
  NodeKind Kind() const override { return NodeKind::UserSubCall; }
};

// An actual argument, passed by reference unless ByVal is written.
class ParamValue final : public ParseNode {
 public:
  ParamValue(ParseNode* value, bool byValue) : value_(value), byValue_(byValue) {}
  NodeKind Kind() const override { return NodeKind::ParamValue; }
  std::string Summary() const override { return byValue_ ? "ParamValue:ByVal" : "ParamValue"; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({value_.get()}); }
  const ParseNode* Value() const { return value_.get(); }
  bool ByValue() const { return byValue_; }

 private:
  OwnedNode value_;
  bool byValue_;
};

class ExprNode final : public ParseNode {
 public:
  enum class Form { Constant, Binary, Unary, Variable, Call };

  static ExprNode* IntegerConstant(int32_t value, int32_t type);
  static ExprNode* SingleConstant(float value);
  static ExprNode* DoubleConstant(double value);
  static ExprNode* StringConstant(std::string value);
  static ExprNode* Binary(ExprOperator op, ParseNode* left, ParseNode* right);
  static ExprNode* Negation(ParseNode* operand);
  // A variable reference or a call as an expression.
  static ExprNode* Of(ParseNode* term);

  NodeKind Kind() const override { return NodeKind::ExprNode; }
  std::string Summary() const override;
  std::vector<const ParseNode*> Parts() const override { return PresentParts({left_.get(), right_.get()}); }

  // "#" before an expression: the value is a file number.
  void MarkFileNumber() { fileNumber_ = true; }
  Form form() const { return form_; }
  int32_t ConstantType() const { return type_; }
  ExprOperator Operator() const { return op_; }
  // The operand of a unary form, the term of a variable or call form.
  const ParseNode* Left() const { return left_.get(); }
  const ParseNode* Right() const { return right_.get(); }
  int32_t IntegerValue() const { return integer_; }
  float SingleValue() const { return single_; }
  double DoubleValue() const { return real_; }
  const std::string& Text() const { return text_; }
  bool IsFileNumber() const { return fileNumber_; }

 private:
  explicit ExprNode(Form form) : form_(form) {}

  Form form_;
  ExprOperator op_ = ExprOperator::Add;
  int32_t type_ = kTypeNone;
  int32_t integer_ = 0;
  float single_ = 0;
  double real_ = 0;
  std::string text_;
  OwnedNode left_;
  OwnedNode right_;
  bool fileNumber_ = false;
};

class BoolExpr final : public ParseNode {
 public:
  // An expression used as a condition.
  explicit BoolExpr(ParseNode* value) : form_(ConditionForm::Value), left_(value) {}
  BoolExpr(Relation relation, ParseNode* left, ParseNode* right)
      : form_(ConditionForm::Compare), relation_(relation), left_(left), right_(right) {}
  // Not (right null), And, Or.
  BoolExpr(ConditionForm form, ParseNode* left, ParseNode* right) : form_(form), left_(left), right_(right) {}

  NodeKind Kind() const override { return NodeKind::BoolExpr; }
  std::string Summary() const override;
  std::vector<const ParseNode*> Parts() const override { return PresentParts({left_.get(), right_.get()}); }
  ConditionForm Form() const { return form_; }
  Relation Compared() const { return relation_; }
  const ParseNode* Left() const { return left_.get(); }
  const ParseNode* Right() const { return right_.get(); }

 private:
  ConditionForm form_;
  Relation relation_ = Relation::Equal;
  OwnedNode left_;
  OwnedNode right_;
};

}  // namespace ql::script::compiler
