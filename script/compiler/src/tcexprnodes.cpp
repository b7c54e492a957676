#include "scriptcompiler/tcexprnodes.h"

#include "text/format.h"

namespace ql::script::compiler {
namespace {

std::string_view OperatorSpelling(ExprOperator op) {
  switch (op) {
    case ExprOperator::Add: return "+";
    case ExprOperator::Subtract: return "-";
    case ExprOperator::Multiply: return "*";
    case ExprOperator::Divide: return "/";
    case ExprOperator::Mod: return "Mod";
    case ExprOperator::Power: return "^";
    case ExprOperator::Negate: return "neg";
    case ExprOperator::Concatenate: return "&";
  }
  return "?";
}

}  // namespace

std::string_view RelationSpelling(Relation relation) {
  switch (relation) {
    case Relation::Equal: return "=";
    case Relation::Less: return "<";
    case Relation::Greater: return ">";
    case Relation::LessEqual: return "<=";
    case Relation::GreaterEqual: return ">=";
    case Relation::NotEqual: return "<>";
  }
  return "?";
}

ExprNode* ExprNode::IntegerConstant(int32_t value, int32_t type) {
  auto* node = new ExprNode(Form::Constant);
  node->type_ = type;
  node->integer_ = value;
  return node;
}

ExprNode* ExprNode::SingleConstant(float value) {
  auto* node = new ExprNode(Form::Constant);
  node->type_ = kTypeSingle;
  node->single_ = value;
  return node;
}

ExprNode* ExprNode::DoubleConstant(double value) {
  auto* node = new ExprNode(Form::Constant);
  node->type_ = kTypeDouble;
  node->real_ = value;
  return node;
}

ExprNode* ExprNode::StringConstant(std::string value) {
  auto* node = new ExprNode(Form::Constant);
  node->type_ = kTypeString;
  node->text_ = std::move(value);
  return node;
}

ExprNode* ExprNode::Binary(ExprOperator op, ParseNode* left, ParseNode* right) {
  auto* node = new ExprNode(Form::Binary);
  node->op_ = op;
  node->left_.reset(left);
  node->right_.reset(right);
  return node;
}

ExprNode* ExprNode::Negation(ParseNode* operand) {
  auto* node = new ExprNode(Form::Unary);
  node->op_ = ExprOperator::Negate;
  node->left_.reset(operand);
  return node;
}

ExprNode* ExprNode::Of(ParseNode* term) {
  auto* node = new ExprNode(term->Kind() == NodeKind::VarRef ? Form::Variable : Form::Call);
  node->left_.reset(term);
  return node;
}

std::string ExprNode::Summary() const {
  std::string summary = fileNumber_ ? "Expr#" : "Expr";
  switch (form_) {
    case Form::Constant:
      switch (type_) {
        case kTypeString: return summary + ":\"" + text_ + "\"";
        case kTypeSingle: return summary + FormatA(":%g!", static_cast<double>(single_));
        case kTypeDouble: return summary + FormatA(":%g#", real_);
        case kTypeLong: return summary + FormatA(":%d&", integer_);
        default: return summary + FormatA(":%d", integer_);
      }
    case Form::Binary:
    case Form::Unary: return summary + ":" + std::string(OperatorSpelling(op_));
    case Form::Variable:
    case Form::Call: return summary;
  }
  return summary;
}

std::string BoolExpr::Summary() const {
  switch (form_) {
    case ConditionForm::Value: return "Bool";
    case ConditionForm::Compare: return "Bool:" + std::string(RelationSpelling(relation_));
    case ConditionForm::Not: return "Bool:Not";
    case ConditionForm::And: return "Bool:And";
    case ConditionForm::Or: return "Bool:Or";
  }
  return "Bool";
}

}  // namespace ql::script::compiler
