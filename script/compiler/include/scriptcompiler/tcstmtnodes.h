// The nodes of assignments and control-flow statements as the parser
// builds them.
#pragma once

#include <cstdint>
#include <string>

#include "scriptcompiler/tccomp.h"
#include "scriptcompiler/tcexprnodes.h"
#include "scriptcompiler/tcnode.h"

namespace ql::script::compiler {

// A statement list: the body of a compound statement.
class BlockNode final : public ParseNode {
 public:
  explicit BlockNode(ParseNode* statements) { SetChildren(statements); }
  NodeKind Kind() const override { return NodeKind::BlockNode; }
};

class LabelNode final : public ParseNode {
 public:
  explicit LabelNode(std::string name) : name_(std::move(name)) {}
  NodeKind Kind() const override { return NodeKind::LabelNode; }
  std::string Summary() const override { return "LabelNode:" + name_; }

  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class AssignNode final : public ParseNode {
 public:
  AssignNode(ParseNode* variable, ParseNode* value) : variable_(variable), value_(value) {}
  NodeKind Kind() const override { return NodeKind::AssignNode; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({variable_.get(), value_.get()}); }

  const ParseNode* Variable() const { return variable_.get(); }
  const ParseNode* Value() const { return value_.get(); }

 private:
  OwnedNode variable_;
  OwnedNode value_;
};

// The result of the function whose body is being parsed.
class FuncAssignNode final : public ParseNode {
 public:
  FuncAssignNode(std::string name, ParseNode* value) : name_(std::move(name)), value_(value) {}
  NodeKind Kind() const override { return NodeKind::FuncAssignNode; }
  std::string Summary() const override { return "FuncAssignNode:" + name_; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({value_.get()}); }

  const std::string& Name() const { return name_; }
  const ParseNode* Value() const { return value_.get(); }

 private:
  std::string name_;
  OwnedNode value_;
};

// An assignment to a built-in name (Err).
class ErrorAssignNode final : public ParseNode {
 public:
  ErrorAssignNode(std::string name, ParseNode* value) : name_(std::move(name)), value_(value) {}
  NodeKind Kind() const override { return NodeKind::ErrorAssignNode; }
  std::string Summary() const override { return "ErrorAssignNode:" + name_; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({value_.get()}); }

  const std::string& Name() const { return name_; }
  const ParseNode* Value() const { return value_.get(); }

 private:
  std::string name_;
  OwnedNode value_;
};

class GotoNode final : public ParseNode {
 public:
  GotoNode(std::string label, SourcePos position) : label_(std::move(label)), position_(std::move(position)) {}
  NodeKind Kind() const override { return NodeKind::GotoNode; }
  std::string Summary() const override { return "GotoNode:" + label_; }
  const SourcePos& Position() const { return position_; }

  const std::string& Label() const { return label_; }

 private:
  std::string label_;
  SourcePos position_;
};

class WhileNode final : public ParseNode {
 public:
  WhileNode(ParseNode* condition, ParseNode* body) : condition_(condition), body_(body) {}
  NodeKind Kind() const override { return NodeKind::WhileNode; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({condition_.get(), body_.get()}); }

  const ParseNode* Condition() const { return condition_.get(); }
  const ParseNode* Body() const { return body_.get(); }

 private:
  OwnedNode condition_;
  OwnedNode body_;
};

// otherwise: a BlockNode, the IfNode of an ElseIf, or none.
class IfNode final : public ParseNode {
 public:
  IfNode(ParseNode* condition, ParseNode* then, ParseNode* otherwise)
      : condition_(condition), then_(then), otherwise_(otherwise) {}
  NodeKind Kind() const override { return NodeKind::IfNode; }
  std::vector<const ParseNode*> Parts() const override {
    return PresentParts({condition_.get(), then_.get(), otherwise_.get()});
  }

  const ParseNode* Condition() const { return condition_.get(); }
  const ParseNode* Then() const { return then_.get(); }
  const ParseNode* Otherwise() const { return otherwise_.get(); }

 private:
  OwnedNode condition_;
  OwnedNode then_;
  OwnedNode otherwise_;
};

class ForNode final : public ParseNode {
 public:
  // step: none for 1; nextName: the name after Next, empty when none.
  ForNode(ParseNode* variable, ParseNode* start, ParseNode* end, ParseNode* step, ParseNode* body,
          std::string nextName)
      : variable_(variable), start_(start), end_(end), step_(step), body_(body), nextName_(std::move(nextName)) {}
  NodeKind Kind() const override { return NodeKind::ForNode; }
  std::vector<const ParseNode*> Parts() const override {
    return PresentParts({variable_.get(), start_.get(), end_.get(), step_.get(), body_.get()});
  }

  const ParseNode* Variable() const { return variable_.get(); }
  const ParseNode* Start() const { return start_.get(); }
  const ParseNode* End() const { return end_.get(); }
  const ParseNode* Step() const { return step_.get(); }
  const ParseNode* Body() const { return body_.get(); }
  const std::string& NextName() const { return nextName_; }

 private:
  OwnedNode variable_;
  OwnedNode start_;
  OwnedNode end_;
  OwnedNode step_;
  OwnedNode body_;
  std::string nextName_;
};

class DoStmnt final : public ParseNode {
 public:
  // testFirst: the While or Until test stands after Do, else after Loop.
  explicit DoStmnt(bool testFirst) : testFirst_(testFirst) {}
  NodeKind Kind() const override { return NodeKind::DoStmnt; }
  std::string Summary() const override;
  std::vector<const ParseNode*> Parts() const override { return PresentParts({condition_.get(), body_.get()}); }

  // whileTest: loop while the condition holds, else until it holds.
  void SetTest(bool whileTest, ParseNode* condition) {
    whileTest_ = whileTest;
    condition_.reset(condition);
  }
  void SetBody(ParseNode* body) { body_.reset(body); }

  bool TestFirst() const { return testFirst_; }
  bool WhileTest() const { return whileTest_; }
  const ParseNode* Condition() const { return condition_.get(); }
  const ParseNode* Body() const { return body_.get(); }

 private:
  bool testFirst_;
  bool whileTest_ = true;
  OwnedNode condition_;
  OwnedNode body_;
};

// Leaves the Do loop it is bound to (none outside a loop).
class ExitDoNode final : public ParseNode {
 public:
  explicit ExitDoNode(const DoStmnt* loop) : loop_(loop) {}
  NodeKind Kind() const override { return NodeKind::ExitDoNode; }
  const DoStmnt* Loop() const { return loop_; }

 private:
  const DoStmnt* loop_;
};

class ExitProcNode final : public ParseNode {
 public:
  explicit ExitProcNode(bool function) : function_(function) {}
  NodeKind Kind() const override { return NodeKind::ExitProcNode; }
  std::string Summary() const override { return function_ ? "ExitProcNode:Function" : "ExitProcNode:Sub"; }

  bool Function() const { return function_; }

 private:
  bool function_;
};

// handler: empty when the event's handler is removed.
class OnEventNode final : public ParseNode {
 public:
  OnEventNode(std::string event, std::string handler) : event_(std::move(event)), handler_(std::move(handler)) {}
  NodeKind Kind() const override { return NodeKind::OnEventNode; }
  std::string Summary() const override { return "OnEventNode:" + event_ + ":" + handler_; }

  const std::string& Event() const { return event_; }
  const std::string& Handler() const { return handler_; }

 private:
  std::string event_;
  std::string handler_;
};

class OnErrorNode final : public ParseNode {
 public:
  enum class Mode { Off, Label, ResumeNext };

  OnErrorNode(Mode mode, std::string label, SourcePos position)
      : mode_(mode), label_(std::move(label)), position_(std::move(position)) {}
  NodeKind Kind() const override { return NodeKind::OnErrorNode; }
  std::string Summary() const override;
  const SourcePos& Position() const { return position_; }

  Mode GetMode() const { return mode_; }
  const std::string& Label() const { return label_; }

 private:
  Mode mode_;
  std::string label_;
  SourcePos position_;
};

class ResumeNode final : public ParseNode {
 public:
  enum class Mode { Plain, Next, Label };

  ResumeNode(Mode mode, std::string label, SourcePos position)
      : mode_(mode), label_(std::move(label)), position_(std::move(position)) {}
  NodeKind Kind() const override { return NodeKind::ResumeNode; }
  std::string Summary() const override;
  const SourcePos& Position() const { return position_; }

  Mode GetMode() const { return mode_; }
  const std::string& Label() const { return label_; }

 private:
  Mode mode_;
  std::string label_;
  SourcePos position_;
};

// Raises a run-time error of a constant number.
class ErrorNode final : public ParseNode {
 public:
  explicit ErrorNode(int32_t number) : number_(number) {}
  NodeKind Kind() const override { return NodeKind::ErrorNode; }
  std::string Summary() const override { return "ErrorNode:" + std::to_string(number_); }

  int32_t Number() const { return number_; }

 private:
  int32_t number_;
};

// A target of On Goto or On Gosub.
class OnGotoLabel final : public ParseNode {
 public:
  explicit OnGotoLabel(std::string name) : name_(std::move(name)) {}
  NodeKind Kind() const override { return NodeKind::OnGotoLabel; }
  std::string Summary() const override { return "OnGotoLabel:" + name_; }

  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// The targets are the children.
class OnGotoStmnt final : public ParseNode {
 public:
  OnGotoStmnt(ParseNode* selector, ParseNode* targets, SourcePos position)
      : selector_(selector), position_(std::move(position)) {
    SetChildren(targets);
  }
  NodeKind Kind() const override { return NodeKind::OnGotoStmnt; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({selector_.get()}); }
  const SourcePos& Position() const { return position_; }

  const ParseNode* Selector() const { return selector_.get(); }

 private:
  OwnedNode selector_;
  SourcePos position_;
};

class OnGosubStmnt final : public ParseNode {
 public:
  OnGosubStmnt(ParseNode* selector, ParseNode* targets) : selector_(selector) { SetChildren(targets); }
  NodeKind Kind() const override { return NodeKind::OnGosubStmnt; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({selector_.get()}); }

  const ParseNode* Selector() const { return selector_.get(); }

 private:
  OwnedNode selector_;
};

// One test of a Case clause: equal to a value, within a range, or in a
// relation to a value.
class CaseExpr final : public ParseNode {
 public:
  static CaseExpr* Equal(ParseNode* value) { return new CaseExpr(Relation::Equal, value, nullptr); }
  static CaseExpr* Range(ParseNode* lower, ParseNode* upper) { return new CaseExpr(Relation::Equal, lower, upper); }
  static CaseExpr* Compare(Relation relation, ParseNode* value) {
    auto* test = new CaseExpr(relation, value, nullptr);
    test->isRelation_ = true;
    return test;
  }

  NodeKind Kind() const override { return NodeKind::CaseExpr; }
  std::string Summary() const override {
    return upper_ != nullptr ? "CaseExpr:To" : "CaseExpr:" + std::string(RelationSpelling(relation_));
  }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({value_.get(), upper_.get()}); }
  Relation Compared() const { return relation_; }
  bool IsRange() const { return upper_ != nullptr; }
  // An Is test compares with a relation of its own.
  bool IsRelation() const { return isRelation_; }
  const ParseNode* Value() const { return value_.get(); }
  const ParseNode* Upper() const { return upper_.get(); }

 private:
  CaseExpr(Relation relation, ParseNode* value, ParseNode* upper) : relation_(relation), value_(value), upper_(upper) {}

  Relation relation_;
  OwnedNode value_;
  OwnedNode upper_;
  bool isRelation_ = false;
};

// The tests are the children.
class CaseBlock final : public ParseNode {
 public:
  CaseBlock(ParseNode* tests, ParseNode* body) : body_(body) { SetChildren(tests); }
  NodeKind Kind() const override { return NodeKind::CaseBlock; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({body_.get()}); }

  const ParseNode* Body() const { return body_.get(); }

 private:
  OwnedNode body_;
};

// The clauses are the children; otherwise: the Case Else body or none.
class CaseStmnt final : public ParseNode {
 public:
  CaseStmnt(ParseNode* selector, ParseNode* clauses, ParseNode* otherwise) : selector_(selector), otherwise_(otherwise) {
    SetChildren(clauses);
  }
  NodeKind Kind() const override { return NodeKind::CaseStmnt; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({selector_.get(), otherwise_.get()}); }

  const ParseNode* Selector() const { return selector_.get(); }
  const ParseNode* Otherwise() const { return otherwise_.get(); }

 private:
  OwnedNode selector_;
  OwnedNode otherwise_;
};

}  // namespace ql::script::compiler
