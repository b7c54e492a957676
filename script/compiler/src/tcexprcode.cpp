#include "scriptcompiler/tccode.h"

#include "scriptcompiler/tctypes.h"
#include "text/format.h"

namespace ql::script::compiler {
namespace {

Opcode ArithmeticOpcode(ExprOperator op) {
  switch (op) {
    case ExprOperator::Add: return Opcode::kAdd;
    case ExprOperator::Subtract: return Opcode::kSub;
    case ExprOperator::Multiply: return Opcode::kMul;
    case ExprOperator::Divide: return Opcode::kDiv;
    case ExprOperator::Mod: return Opcode::kMod;
    case ExprOperator::Power: return Opcode::kPow;
    case ExprOperator::Negate: return Opcode::kNeg;
    case ExprOperator::Concatenate: return Opcode::kAdd;
  }
  return Opcode::kAdd;
}

Opcode CompareOpcode(Relation relation) {
  switch (relation) {
    case Relation::Equal: return Opcode::kCmpEq;
    case Relation::Less: return Opcode::kCmpLt;
    case Relation::Greater: return Opcode::kCmpGt;
    case Relation::LessEqual: return Opcode::kCmpLe;
    case Relation::GreaterEqual: return Opcode::kCmpGe;
    case Relation::NotEqual: return Opcode::kCmpNe;
  }
  return Opcode::kCmpEq;
}

int32_t ParameterOffset(int32_t slot) { return -(4 * slot) - 16; }

}  // namespace

VarDefn* CodeGenerator::FindVariable(const std::string& name) const {
  if (procedure_ != nullptr) {
    if (VarDefn* parameter = procedure_->ParameterVariables().Find(name)) return parameter;
    if (VarDefn* local = procedure_->Locals().Find(name)) return local;
  }
  return globals_.Find(name);
}

VarDefn* CodeGenerator::Resolve(const VarRef& ref) {
  if (const auto found = refs_.find(&ref); found != refs_.end()) return found->second;
  VarDefn* variable = FindVariable(ref.Name());
  const bool implicit = explicitFrom_ < 0 || point_ < explicitFrom_;
  if (variable == nullptr && implicit) {
    const bool global = procedure_ == nullptr || procedure_->IsStatic();
    variable = new VarDefn(ref.Name(), global ? kStorageGlobal : kStorageLocal, nullptr, kTypeNone, procedure_);
    variable->SetDimensions(ref.ChildCount());
    variable->SetSlot(global ? globals_.TakeSlot() : procedure_->Locals().TakeSlot());
    (procedure_ != nullptr ? procedure_->Locals() : globals_).Insert(variable);
  } else if (variable == nullptr) {
    errors_.ReportError(FormatA(CompilerText("tcnode_cpp_1396", "variable %s not declared"), ref.Name()));
  } else if (variable->StorageClass() == kStorageLocal && procedure_ != nullptr) {
    NumberLocal(*variable);
  }
  refs_[&ref] = variable;
  return variable;
}

void CodeGenerator::CheckIndices(const VarRef& ref) {
  if (indicesChecked_[&ref]) return;
  indicesChecked_[&ref] = true;
  for (const ParseNode* index = ref.FirstChild(); index != nullptr; index = index->Next()) {
    // A Variant (an undeclared loop variable) is taken as the Integer it holds.
    if (TypeOf(index) == kTypeVariant) Coerce(index, kTypeInteger, false);
    if (TypeOf(index) != kTypeInteger && TypeOf(index) != kTypeVariant) {
      errors_.ReportError(
          FormatA(CompilerText("tcnode_cpp_1436", "variable '%s' : array index values must be integers"), ref.Name()));
    }
  }
}

void CodeGenerator::IndexedAccess(const VarRef& ref, const VarDefn& variable, bool store,
                                  const std::vector<int32_t>& indexCells) {
  if (indexCells.empty()) {
    for (const ParseNode* index = ref.FirstChild(); index != nullptr; index = index->Next()) EmitExpr(index);
  } else {
    for (const int32_t cell : indexCells) OpTypeInt(Opcode::kPushLocal, InstructionType(kTypeInteger), cell);
  }
  PushInteger(ref.ChildCount());
  switch (variable.StorageClass()) {
    case kStorageGlobal:
      PushInteger(variable.Slot());
      CallBuiltin(store ? builtin::kStoreElement : builtin::kLoadElement);
      break;
    case kStorageLocal:
      PushInteger(variable.Slot());
      CallBuiltin(store ? builtin::kStoreLocalElement : builtin::kLoadLocalElement);
      break;
    default:
      PushInteger(ParameterOffset(variable.Slot()));
      CallBuiltin(store ? builtin::kStoreParamElement : builtin::kLoadParamElement);
      break;
  }
}

void CodeGenerator::LoadCode(const VarRef& ref) {
  const VarDefn* variable = Resolve(ref);
  if (variable == nullptr) return;
  CheckIndices(ref);
  if (ref.FirstChild() != nullptr) return IndexedAccess(ref, *variable, false);
  const uint8_t type = InstructionType(variable->EffectiveType());
  switch (variable->StorageClass()) {
    case kStorageGlobal: OpTypeInt(Opcode::kPushVar, type, variable->Slot()); break;
    case kStorageLocal: OpTypeInt(Opcode::kPushLocal, type, variable->Slot()); break;
    default: OpTypeInt(Opcode::kPushParam, type, ParameterOffset(variable->Slot())); break;
  }
}

void CodeGenerator::StoreCode(const VarRef& ref) {
  const VarDefn* variable = Resolve(ref);
  if (variable == nullptr) return;
  CheckIndices(ref);
  if (ref.FirstChild() != nullptr) return IndexedAccess(ref, *variable, true);
  const uint8_t type = InstructionType(variable->EffectiveType());
  switch (variable->StorageClass()) {
    case kStorageGlobal: OpTypeInt(Opcode::kStoreVar, type, variable->Slot()); break;
    case kStorageLocal: OpTypeInt(Opcode::kStoreLocal, type, variable->Slot()); break;
    default: OpTypeInt(Opcode::kStoreParam, type, ParameterOffset(variable->Slot())); break;
  }
}

void CodeGenerator::ReferenceCode(const VarDefn& variable) {
  switch (variable.StorageClass()) {
    case kStorageGlobal: PushInteger(variable.Slot()); break;
    case kStorageLocal:
      PushInteger(variable.Slot());
      Op(Opcode::kLocalRef);
      break;
    default: OpInt(Opcode::kPushParamRef, ParameterOffset(variable.Slot())); break;
  }
}

namespace {

const VarRef* VariableTermOf(const ParseNode* expr) {
  if (expr == nullptr || expr->Kind() != NodeKind::ExprNode) return nullptr;
  const auto& node = static_cast<const ExprNode&>(*expr);
  if (node.form() != ExprNode::Form::Variable) return nullptr;
  return static_cast<const VarRef*>(node.Left());
}

}  // namespace

const VarRef* CodeGenerator::VariableOf(const ParseNode* expr) const {
  // An element of an array has no cell of its own to pass.
  const VarRef* ref = VariableTermOf(expr);
  return ref != nullptr && ref->FirstChild() == nullptr ? ref : nullptr;
}

const VarRef* CodeGenerator::ElementOf(const ParseNode* expr) const {
  const VarRef* ref = VariableTermOf(expr);
  return ref != nullptr && ref->FirstChild() != nullptr ? ref : nullptr;
}

bool CodeGenerator::IsVariable(const ParseNode* expr) const { return VariableOf(expr) != nullptr; }

int32_t CodeGenerator::TypeOf(const ParseNode* expr) {
  if (expr == nullptr || expr->Kind() != NodeKind::ExprNode) return kTypeNone;
  if (const auto found = exprs_.find(expr); found != exprs_.end()) return found->second.natural;
  const int32_t natural = NaturalType(static_cast<const ExprNode&>(*expr));
  exprs_[expr] = {natural, natural};
  return natural;
}

int32_t CodeGenerator::NaturalType(const ExprNode& expr) {
  switch (expr.form()) {
    case ExprNode::Form::Constant:
      if (expr.ConstantType() == kTypeString) strings_[&expr] = constants_.AddStringNoNul(expr.Text());
      return expr.ConstantType();
    case ExprNode::Form::Variable: {
      const auto& ref = static_cast<const VarRef&>(*expr.Left());
      const VarDefn* variable = Resolve(ref);
      CheckIndices(ref);
      return variable != nullptr ? variable->EffectiveType() : kTypeNone;
    }
    case ExprNode::Form::Call: return CallType(*expr.Left());
    case ExprNode::Form::Unary: return TypeOf(expr.Left());
    case ExprNode::Form::Binary: return BinaryType(expr);
  }
  return kTypeNone;
}

int32_t CodeGenerator::BinaryType(const ExprNode& expr) {
  const int32_t left = TypeOf(expr.Left());
  const int32_t right = TypeOf(expr.Right());
  if (expr.Operator() == ExprOperator::Concatenate) return kTypeString;
  const int32_t type = left == right ? left : CommonType(expr.Left(), expr.Right());
  if (type == kTypeString && expr.Operator() != ExprOperator::Add) {
    errors_.ReportError(CompilerText("tcnode_cpp_903", "only + and & are valid string operators"));
  }
  if ((type == kTypeSingle || type == kTypeDouble) && expr.Operator() == ExprOperator::Mod) {
    errors_.ReportError(CompilerText("tcnode_cpp_909", "the Mod operator is only valid with Integer and Long values"));
  }
  return type;
}

int32_t CodeGenerator::CallType(const ParseNode& term) {
  switch (term.Kind()) {
    case NodeKind::FuncCall: {
      const auto& call = static_cast<const FuncCall&>(term);
      const BuiltinEntry* entry = ResolveBuiltin(call);
      if (entry != nullptr && entry->resultType == kTypeNone) {
        errors_.ReportError(FormatA(CompilerText("tcnode_cpp_607", "%s does not return a value"), call.Name()));
      }
      return entry != nullptr ? entry->resultType : kTypeNone;
    }
    case NodeKind::BoundFunc: return BoundType(static_cast<const BoundFunc&>(term));
    case NodeKind::InputFunc: {
      const auto& input = static_cast<const InputFunc&>(term);
      Coerce(input.Count(), kTypeInteger, true);
      const ParseNode* file = input.FileNumber();
      if (file != nullptr && static_cast<const ExprNode&>(*file).IsFileNumber() && TypeOf(file) != kTypeInteger) {
        errors_.ReportError(CompilerText("tcnode_cpp_981", "illegal file number"));
      }
      Coerce(file, kTypeInteger, true);
      // The run time leaves the text read as a Variant.
      return kTypeVariant;
    }
    case NodeKind::UserFuncCall: {
      const Procedure* procedure = ResolveUserCall(term);
      if (procedure == nullptr) return kTypeNone;
      if (!procedure->IsFunction()) {
        errors_.ReportError(CompilerText("tcnode_cpp_626", "subroutines do not return a value"));
      }
      return procedure->ResultType();
    }
    default: return kTypeNone;
  }
}

int32_t CodeGenerator::BoundType(const BoundFunc& bound) {
  if (bound.Dimension() != nullptr && Coerce(bound.Dimension(), kTypeInteger, false) != 0) {
    errors_.ReportError(CompilerText("tcnode_cpp_3437", "dimension nust be an integer"));
  }
  const VarDefn* variable = FindVariable(bound.ArrayName());
  if (variable == nullptr) {
    errors_.ReportError(FormatA(CompilerText("tcnode_cpp_3447", "%s is not a variable"), bound.ArrayName()));
  }
  bounds_[&bound] = variable;
  return kTypeInteger;
}

int32_t CodeGenerator::Coerce(const ParseNode* expr, int32_t wanted, bool report) {
  if (expr == nullptr || expr->Kind() != NodeKind::ExprNode) return -1;
  const int32_t natural = TypeOf(expr);
  exprs_[expr].wanted = wanted;
  const TypeClass from = ClassOf(natural);
  const TypeClass to = ClassOf(wanted);
  const bool mixed = (from == TypeClass::String && to == TypeClass::Numeric) ||
                     (from == TypeClass::Numeric && to == TypeClass::String);
  if (!mixed) return 0;
  if (report) errors_.ReportError(CompilerText("tcnode_cpp_965", "cannot convert mix strings and numbers in expressions"));
  return -1;
}

int32_t CodeGenerator::CommonType(const ParseNode* left, const ParseNode* right) {
  const int32_t a = TypeOf(left);
  const int32_t b = TypeOf(right);
  int32_t common = a;
  if (ClassOf(a) != ClassOf(b)) {
    common = a == kTypeVariant || b == kTypeVariant ? kTypeVariant : a;
  } else if (ClassOf(a) == TypeClass::Numeric) {
    common = a > b ? a : b;
  }
  Coerce(left, common, true);
  Coerce(right, common, true);
  return common;
}

void CodeGenerator::EmitExpr(const ParseNode* expr) {
  if (expr == nullptr || expr->Kind() != NodeKind::ExprNode) return;
  TypeOf(expr);
  EmitValue(static_cast<const ExprNode&>(*expr));
  const ExprInfo& info = exprs_[expr];
  if (info.wanted != info.natural && info.wanted != kTypeAny && info.wanted != kTypeNone && info.natural != kTypeNone) {
    emit_.Bytes(static_cast<uint8_t>(Opcode::kConvert), InstructionType(info.natural), InstructionType(info.wanted));
  }
}

void CodeGenerator::EmitValue(const ExprNode& expr) {
  switch (expr.form()) {
    case ExprNode::Form::Constant:
      switch (expr.ConstantType()) {
        case kTypeString: OpTypeInt(Opcode::kPushImm, 4, strings_[&expr]); break;
        case kTypeSingle:
          OpType(Opcode::kPushImm, 2);
          emit_.Float(expr.SingleValue());
          break;
        case kTypeDouble:
          OpType(Opcode::kPushImm, 3);
          emit_.Double(expr.DoubleValue());
          break;
        case kTypeLong: OpTypeInt(Opcode::kPushImm, 1, expr.IntegerValue()); break;
        default: PushInteger(expr.IntegerValue()); break;
      }
      break;
    case ExprNode::Form::Variable: LoadCode(static_cast<const VarRef&>(*expr.Left())); break;
    case ExprNode::Form::Call: {
      const ParseNode& term = *expr.Left();
      switch (term.Kind()) {
        case NodeKind::FuncCall: EmitBuiltinCall(static_cast<const FuncCall&>(term)); break;
        case NodeKind::BoundFunc: EmitBound(static_cast<const BoundFunc&>(term)); break;
        case NodeKind::InputFunc: EmitInput(static_cast<const InputFunc&>(term)); break;
        default: EmitUserCall(term); break;
      }
      break;
    }
    case ExprNode::Form::Unary:
      EmitExpr(expr.Left());
      OpType(Opcode::kNeg, InstructionType(TypeOf(&expr)));
      break;
    case ExprNode::Form::Binary:
      if (expr.Operator() == ExprOperator::Concatenate) {
        for (const ParseNode* operand : {expr.Right(), expr.Left()}) {
          EmitExpr(operand);
          if (TypeOf(operand) != kTypeString) {
            emit_.Bytes(static_cast<uint8_t>(Opcode::kConvert), InstructionType(TypeOf(operand)), 4);
          }
        }
        OpType(Opcode::kAdd, 4);
      } else {
        EmitExpr(expr.Right());
        EmitExpr(expr.Left());
        OpType(ArithmeticOpcode(expr.Operator()), InstructionType(TypeOf(&expr)));
      }
      break;
  }
}

void CodeGenerator::CheckCondition(const ParseNode* condition) {
  if (condition == nullptr || condition->Kind() != NodeKind::BoolExpr || conditions_.count(condition) != 0) return;
  const auto& test = static_cast<const BoolExpr&>(*condition);
  int32_t common = kTypeNone;
  switch (test.Form()) {
    case ConditionForm::Value: {
      const int32_t type = TypeOf(test.Left());
      if (type != kTypeInteger && type != kTypeVariant) {
        errors_.ReportError(
            CompilerText("tcnode_cpp_1939", "only integers be used as boolean (true/false) values"));
      }
      Coerce(test.Left(), kTypeInteger, true);
      break;
    }
    case ConditionForm::Compare: common = CommonType(test.Left(), test.Right()); break;
    default:
      CheckCondition(test.Left());
      CheckCondition(test.Right());
      break;
  }
  conditions_[condition] = common;
}

void CodeGenerator::EmitCondition(const ParseNode* condition) {
  if (condition == nullptr || condition->Kind() != NodeKind::BoolExpr) return;
  CheckCondition(condition);
  const auto& test = static_cast<const BoolExpr&>(*condition);
  switch (test.Form()) {
    case ConditionForm::Value: EmitExpr(test.Left()); break;
    case ConditionForm::Compare:
      EmitExpr(test.Right());
      EmitExpr(test.Left());
      OpType(CompareOpcode(test.Compared()), InstructionType(conditions_[condition]));
      break;
    case ConditionForm::Not:
      EmitCondition(test.Left());
      Op(Opcode::kNot);
      break;
    case ConditionForm::And:
    case ConditionForm::Or:
      EmitCondition(test.Right());
      EmitCondition(test.Left());
      Op(test.Form() == ConditionForm::And ? Opcode::kAnd : Opcode::kOr);
      break;
  }
}

}  // namespace ql::script::compiler
