#include "scriptcompiler/tccode.h"

#include <optional>
#include <vector>

#include "scriptcompiler/tctypes.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::script::compiler {
namespace {

Opcode CaseCompare(Relation relation) {
  switch (relation) {
    case Relation::Less: return Opcode::kCmpLt;
    case Relation::Greater: return Opcode::kCmpGt;
    case Relation::LessEqual: return Opcode::kCmpLe;
    case Relation::GreaterEqual: return Opcode::kCmpGe;
    case Relation::NotEqual: return Opcode::kCmpNe;
    default: return Opcode::kCmpEq;
  }
}

// The value of an Integer or Long number written in the source, negated
// or not; nothing for any other expression.
std::optional<int32_t> IntegerConstantOf(const ParseNode* node) {
  if (node == nullptr || node->Kind() != NodeKind::ExprNode) return std::nullopt;
  const auto& expr = static_cast<const ExprNode&>(*node);
  if (expr.form() == ExprNode::Form::Constant &&
      (expr.ConstantType() == kTypeInteger || expr.ConstantType() == kTypeLong)) {
    return expr.IntegerValue();
  }
  if (expr.form() == ExprNode::Form::Unary && expr.Operator() == ExprOperator::Negate) {
    if (const std::optional<int32_t> value = IntegerConstantOf(expr.Left())) {
      return static_cast<int32_t>(0u - static_cast<uint32_t>(*value));
    }
  }
  return std::nullopt;
}

}  // namespace

void CodeGenerator::GenerateStatement(const ParseNode& node) {
  At(node);
  switch (node.Kind()) {
    case NodeKind::BlockNode: GenerateStatements(node.FirstChild()); break;
    case NodeKind::LabelNode:
      if (const auto found = labelIndex_.find(&node); found != labelIndex_.end()) {
        labels_[found->second].address = emit_.Offset();
      }
      break;
    case NodeKind::DimNode: GenerateDim(static_cast<const DimNode&>(node)); break;
    case NodeKind::AssignNode: GenerateAssign(static_cast<const AssignNode&>(node)); break;
    case NodeKind::FuncAssignNode: GenerateFuncAssign(static_cast<const FuncAssignNode&>(node)); break;
    case NodeKind::ErrorAssignNode: GenerateErrorAssign(static_cast<const ErrorAssignNode&>(node)); break;
    case NodeKind::GotoNode: {
      const auto& jump = static_cast<const GotoNode&>(node);
      RecordLine(node);
      CurrentJumps().gotos.push_back({JumpLater(Opcode::kJmp), jump.Label(), jump.Position(), nullptr});
      break;
    }
    case NodeKind::IfNode: GenerateIf(static_cast<const IfNode&>(node)); break;
    case NodeKind::WhileNode: GenerateWhile(static_cast<const WhileNode&>(node)); break;
    case NodeKind::DoStmnt: GenerateDo(static_cast<const DoStmnt&>(node)); break;
    case NodeKind::ExitDoNode: {
      const DoStmnt* loop = static_cast<const ExitDoNode&>(node).Loop();
      if (loop == nullptr) {
        errors_.ReportError(CompilerText("tcnode_cpp_3800", "Exit Do statements must appear within Do loops"));
      }
      const uint32_t operand = JumpLater(Opcode::kJmp);
      if (loop != nullptr) exitDos_.emplace_back(operand, loop);
      break;
    }
    case NodeKind::ForNode: GenerateFor(static_cast<const ForNode&>(node)); break;
    case NodeKind::CaseStmnt: GenerateSelect(static_cast<const CaseStmnt&>(node)); break;
    case NodeKind::OnGotoStmnt: GenerateOnGoto(static_cast<const OnGotoStmnt&>(node)); break;
    case NodeKind::OnGosubStmnt: GenerateOnGosub(static_cast<const OnGosubStmnt&>(node)); break;
    case NodeKind::OnErrorNode: GenerateOnError(static_cast<const OnErrorNode&>(node)); break;
    case NodeKind::ResumeNode: GenerateResume(static_cast<const ResumeNode&>(node)); break;
    case NodeKind::ErrorNode:
      RecordLine(node);
      PushInteger(static_cast<const ErrorNode&>(node).Number());
      CallBuiltin(builtin::kErrorStatement);
      break;
    case NodeKind::ExitProcNode:
      if (procedure_ == nullptr) {
        errors_.ReportError(CompilerText("tcnode_cpp_2662",
                                         "Exit Sub/Func statements must appear within a user defined procedure"));
      }
      RecordLine(node);
      {
        const uint32_t operand = JumpLater(Opcode::kJmp);
        if (procedure_ != nullptr) CurrentJumps().exits.push_back(operand);
      }
      break;
    case NodeKind::OnEventNode: GenerateOnEvent(static_cast<const OnEventNode&>(node)); break;
    case NodeKind::SubprogCall: {
      const auto& call = static_cast<const FuncCall&>(node);
      const BuiltinEntry* entry = ResolveBuiltin(call);
      EmitBuiltinCall(call);
      if (entry != nullptr && entry->resultType != kTypeNone) OpType(Opcode::kPop, InstructionType(entry->resultType));
      break;
    }
    case NodeKind::UserSubCall: {
      const Procedure* procedure = ResolveUserCall(node);
      EmitUserCall(node);
      if (procedure != nullptr && procedure->IsFunction()) {
        OpType(Opcode::kPop, InstructionType(procedure->ResultType()));
      }
      break;
    }
    case NodeKind::GetSessList: GenerateSessionList(static_cast<const GetSessList&>(node)); break;
    case NodeKind::OpenStmnt: GenerateOpen(static_cast<const OpenStmnt&>(node)); break;
    case NodeKind::CloseStmnt: GenerateClose(static_cast<const CloseStmnt&>(node)); break;
    case NodeKind::InputStmnt: GenerateInput(static_cast<const InputStmnt&>(node)); break;
    case NodeKind::LineInputStmnt: GenerateLineInput(static_cast<const LineInputStmnt&>(node)); break;
    case NodeKind::PrintStmnt: GeneratePrint(static_cast<const PrintStmnt&>(node), false); break;
    case NodeKind::WriteStmnt: GeneratePrint(static_cast<const PrintStmnt&>(node), true); break;
    case NodeKind::NameStmnt: GenerateName(static_cast<const NameStmnt&>(node)); break;
    case NodeKind::DialogDefn: GenerateDialog(static_cast<const DialogDefn&>(node)); break;
    case NodeKind::DialogStmnt: GenerateDialogStatement(static_cast<const DialogStmnt&>(node)); break;
    default: break;
  }
}

void CodeGenerator::GenerateDim(const DimNode& dim) {
  RecordLine(dim);
  for (const ParseNode* node = dim.FirstChild(); node != nullptr; node = node->Next()) {
    const auto& variable = static_cast<const VarDefn&>(*node);
    if (variable.FirstChild() == nullptr) continue;
    for (const ParseNode* bound = variable.FirstChild(); bound != nullptr; bound = bound->Next()) {
      if (TypeOf(bound) != kTypeInteger) {
        errors_.ReportError(
            FormatA(CompilerText("tcnode_cpp_467", "variable %s : dimensions must be integers"), variable.Name()));
      }
    }
    for (const ParseNode* bound = variable.FirstChild(); bound != nullptr; bound = bound->Next()) EmitExpr(bound);
    PushInteger(variable.ChildCount());
    PushInteger(variable.Slot());
    if (variable.StorageClass() == kStorageLocal) Op(Opcode::kLocalRef);
    CallBuiltin(builtin::kReDim);
  }
}

void CodeGenerator::GenerateAssign(const AssignNode& assign) {
  const auto* target = static_cast<const VarRef*>(assign.Variable());
  const VarDefn* variable = target != nullptr ? Resolve(*target) : nullptr;
  if (assign.Value() == nullptr ||
      Coerce(assign.Value(), variable != nullptr ? variable->EffectiveType() : kTypeNone, false) != 0) {
    errors_.ReportError(CompilerText("tcnode_cpp_1702", "incompatible types in assignment"));
  }
  if (target == nullptr || assign.Value() == nullptr) return;
  RecordLine(assign);
  EmitExpr(assign.Value());
  StoreCode(*target);
}

void CodeGenerator::GenerateFuncAssign(const FuncAssignNode& assign) {
  if (procedure_ == nullptr) {
    errors_.ReportError(FormatA(
        CompilerText("tcnode_cpp_1744", "function return value '%s' can only be set within a function"), assign.Name()));
    return;
  }
  if (!procedure_->IsFunction()) {
    errors_.ReportError(CompilerText("tcnode_cpp_1748", "cannot set the return value of a Sub"));
    return;
  }
  if (assign.Value() == nullptr || Coerce(assign.Value(), procedure_->ResultType(), false) != 0) {
    errors_.ReportError(CompilerText("tcnode_cpp_1751", "incompatible types in assignment"));
  }
  if (assign.Value() == nullptr) return;
  RecordLine(assign);
  EmitExpr(assign.Value());
  OpTypeInt(Opcode::kStoreLocal, InstructionType(procedure_->ResultType()), 0);
}

void CodeGenerator::GenerateErrorAssign(const ErrorAssignNode& assign) {
  if (!EqualsNoCaseA(assign.Name(), "err")) {
    errors_.ReportError(CompilerText("tcnode_cpp_1792", "illegal assignment"));
  }
  if (assign.Value() == nullptr || Coerce(assign.Value(), kTypeInteger, false) != 0) {
    errors_.ReportError(CompilerText("tcnode_cpp_1795", "incompatible types in assignment"));
  }
  if (assign.Value() == nullptr) return;
  RecordLine(assign);
  EmitExpr(assign.Value());
  CallBuiltin(builtin::kSetErrorNumber);
}

void CodeGenerator::GenerateIf(const IfNode& node) {
  RecordLine(node);
  EmitCondition(node.Condition());
  const uint32_t otherwise = JumpLater(Opcode::kJmpFalse);
  if (node.Then() != nullptr) GenerateStatement(*node.Then());
  RecordBlockEnd(node);
  const uint32_t end = JumpLater(Opcode::kJmp);
  PatchHere(otherwise);
  if (node.Otherwise() != nullptr) GenerateStatement(*node.Otherwise());
  PatchHere(end);
}

void CodeGenerator::GenerateWhile(const WhileNode& node) {
  RecordLine(node);
  const uint32_t top = emit_.Offset();
  EmitCondition(node.Condition());
  const uint32_t exit = JumpLater(Opcode::kJmpFalse);
  if (node.Body() != nullptr) GenerateStatement(*node.Body());
  RecordBlockEnd(node);
  JumpTo(Opcode::kJmp, top);
  PatchHere(exit);
}

void CodeGenerator::GenerateDo(const DoStmnt& node) {
  const uint32_t top = emit_.Offset();
  if (node.TestFirst()) {
    EmitCondition(node.Condition());
    const uint32_t exit = JumpLater(node.WhileTest() ? Opcode::kJmpFalse : Opcode::kJmpTrue);
    if (node.Body() != nullptr) GenerateStatement(*node.Body());
    RecordBlockEnd(node);
    JumpTo(Opcode::kJmp, top);
    PatchHere(exit);
  } else {
    if (node.Body() != nullptr) GenerateStatement(*node.Body());
    At(node);
    RecordBlockEnd(node);
    EmitCondition(node.Condition());
    JumpTo(node.WhileTest() ? Opcode::kJmpTrue : Opcode::kJmpFalse, top);
  }
  doEnds_[&node] = emit_.Offset();
}

void CodeGenerator::LoadLoopVariable(const VarRef& variable) {
  LoadCode(variable);
  const VarDefn* defn = Resolve(variable);
  if (defn != nullptr && defn->EffectiveType() != kTypeInteger) {
    emit_.Bytes(static_cast<uint8_t>(Opcode::kConvert), InstructionType(defn->EffectiveType()), 0);
  }
}

void CodeGenerator::StoreLoopVariable(const VarRef& variable) {
  const VarDefn* defn = Resolve(variable);
  if (defn != nullptr && defn->EffectiveType() != kTypeInteger) {
    emit_.Bytes(static_cast<uint8_t>(Opcode::kConvert), 0, InstructionType(defn->EffectiveType()));
  }
  StoreCode(variable);
}

void CodeGenerator::GenerateFor(const ForNode& node) {
  const auto& variable = static_cast<const VarRef&>(*node.Variable());
  if (!node.NextName().empty() && !EqualsNoCaseA(node.NextName(), variable.Name())) {
    errors_.ReportError(FormatA(CompilerText("tcnode_cpp_2175", "expected NEXT %s"), variable.Name()));
  }
  bool mismatch = false;
  for (const ParseNode* count : {node.Start(), node.End(), node.Step()}) {
    if (count == nullptr) continue;
    const int32_t type = TypeOf(count);
    if (type == kTypeVariant) {
      Coerce(count, kTypeInteger, false);
    } else if (type != kTypeInteger) {
      mismatch = true;
    }
  }
  if (mismatch) errors_.ReportError(CompilerText("tcnode_cpp_2188", "For loops use integer count values"));
  const LoopTemps& temps = loopTemps_[&node];
  if (temps.end == nullptr) return;
  RecordLine(node);
  EmitExpr(node.Start());
  StoreLoopVariable(variable);
  EmitExpr(node.End());
  OpTypeInt(Opcode::kStoreVar, 0, temps.end->Slot());
  if (temps.step != nullptr) {
    EmitExpr(node.Step());
    OpTypeInt(Opcode::kStoreVar, 0, temps.step->Slot());
  }
  const uint32_t top = emit_.Offset();
  // A loop runs while the variable has not passed the end in the step's
  // direction: up to it for a step of 0 or more, down to it for a negative
  // one. A step that is a number is known now; another is tested at every
  // turn.
  const std::optional<int32_t> constantStep = node.Step() != nullptr ? IntegerConstantOf(node.Step()) : 1;
  const auto passedEnd = [&](Opcode compare) {
    OpTypeInt(Opcode::kPushVar, 0, temps.end->Slot());
    LoadLoopVariable(variable);
    OpType(compare, 0);
    return JumpLater(Opcode::kJmpFalse);
  };
  std::vector<uint32_t> exits;
  if (constantStep) {
    exits.push_back(passedEnd(*constantStep < 0 ? Opcode::kCmpGe : Opcode::kCmpLe));
  } else {
    PushInteger(0);
    OpTypeInt(Opcode::kPushVar, 0, temps.step->Slot());
    OpType(Opcode::kCmpLt, 0);
    const uint32_t descending = JumpLater(Opcode::kJmpTrue);
    exits.push_back(passedEnd(Opcode::kCmpLe));
    const uint32_t body = JumpLater(Opcode::kJmp);
    PatchHere(descending);
    exits.push_back(passedEnd(Opcode::kCmpGe));
    PatchHere(body);
  }
  if (node.Body() != nullptr) GenerateStatement(*node.Body());
  RecordBlockEnd(node);
  LoadLoopVariable(variable);
  if (temps.step != nullptr) {
    OpTypeInt(Opcode::kPushVar, 0, temps.step->Slot());
  } else {
    PushInteger(1);
  }
  OpType(Opcode::kAdd, 0);
  StoreLoopVariable(variable);
  JumpTo(Opcode::kJmp, top);
  for (const uint32_t exit : exits) PatchHere(exit);
}

void CodeGenerator::GenerateCaseTest(const CaseExpr& test, const CaseTemp& temp) {
  const uint8_t type = InstructionType(temp.type);
  const auto selector = [&] { OpTypeInt(Opcode::kPushVar, type, temp.temp->Slot()); };
  EmitExpr(test.Value());
  selector();
  if (test.IsRange()) {
    OpType(Opcode::kCmpGe, type);
    EmitExpr(test.Upper());
    selector();
    OpType(Opcode::kCmpLe, type);
    Op(Opcode::kAnd);
  } else {
    OpType(test.IsRelation() ? CaseCompare(test.Compared()) : Opcode::kCmpEq, type);
  }
}

void CodeGenerator::GenerateSelect(const CaseStmnt& node) {
  const CaseTemp& temp = caseTemps_[&node];
  for (const ParseNode* clause = node.FirstChild(); clause != nullptr; clause = clause->Next()) {
    for (const ParseNode* test = clause->FirstChild(); test != nullptr; test = test->Next()) {
      const auto& caseTest = static_cast<const CaseExpr&>(*test);
      bool failed = Coerce(caseTest.Value(), temp.type, false) != 0;
      if (caseTest.IsRange()) failed = Coerce(caseTest.Upper(), temp.type, false) != 0 || failed;
      if (failed) errors_.ReportErrorAt({"", clause->Line()}, "type mismatch in Select Case");
    }
  }
  if (temp.temp == nullptr) return;
  EmitExpr(node.Selector());
  OpTypeInt(Opcode::kStoreVar, InstructionType(temp.type), temp.temp->Slot());
  std::vector<uint32_t> ends;
  for (const ParseNode* clause = node.FirstChild(); clause != nullptr; clause = clause->Next()) {
    std::vector<uint32_t> matches;
    for (const ParseNode* test = clause->FirstChild(); test != nullptr; test = test->Next()) {
      GenerateCaseTest(static_cast<const CaseExpr&>(*test), temp);
      matches.push_back(JumpLater(Opcode::kJmpTrue));
    }
    const uint32_t next = JumpLater(Opcode::kJmp);
    for (const uint32_t match : matches) PatchHere(match);
    const ParseNode* body = static_cast<const CaseBlock&>(*clause).Body();
    if (body != nullptr) GenerateStatement(*body);
    RecordBlockEnd(*clause);
    ends.push_back(JumpLater(Opcode::kJmp));
    PatchHere(next);
  }
  if (node.Otherwise() != nullptr) GenerateStatement(*node.Otherwise());
  for (const uint32_t end : ends) PatchHere(end);
}

void CodeGenerator::GenerateOnGoto(const OnGotoStmnt& node) {
  if (Coerce(node.Selector(), kTypeInteger, false) != 0) {
    errors_.ReportError(
        CompilerText("tcnode_cpp_3501", "an integer expression is required with On Goto statements"));
  }
  RecordLine(node);
  EmitExpr(node.Selector());
  emit_.Bytes(static_cast<uint8_t>(Opcode::kStoreResult), 0, 0);
  int32_t number = 1;
  for (const ParseNode* target = node.FirstChild(); target != nullptr; target = target->Next(), ++number) {
    OpType(Opcode::kPushResult, 0);
    PushInteger(number);
    OpType(Opcode::kSub, 0);
    CurrentJumps().onGotos.push_back({JumpLater(Opcode::kJmpFalse), static_cast<const OnGotoLabel&>(*target).Name(),
                                      node.Position(), nullptr});
  }
}

void CodeGenerator::GenerateOnGosub(const OnGosubStmnt& node) {
  if (Coerce(node.Selector(), kTypeInteger, false) != 0) {
    errors_.ReportError(
        CompilerText("tcnode_cpp_3593", "an integer expression is required with On Gosub statements"));
  }
  std::vector<const Procedure*> subs;
  for (const ParseNode* target = node.FirstChild(); target != nullptr; target = target->Next()) {
    const std::string& name = static_cast<const OnGotoLabel&>(*target).Name();
    const Procedure* sub = procedures_.Find(name);
    if (sub == nullptr) {
      errors_.ReportError(FormatA(CompilerText("tcnode_cpp_3622", "%s is not a sub routine"), name));
    } else if (sub->IsFunction() || sub->Parameters() != nullptr) {
      errors_.ReportError(
          FormatA(CompilerText("tcnode_cpp_3625", "%s must be a Sub routine with no parameters"), name));
    }
    subs.push_back(sub);
  }
  RecordLine(node);
  EmitExpr(node.Selector());
  emit_.Bytes(static_cast<uint8_t>(Opcode::kStoreResult), 0, 0);
  std::vector<uint32_t> ends;
  int32_t number = 1;
  const SourcePos position = PositionOf(node);
  for (const Procedure* sub : subs) {
    OpType(Opcode::kPushResult, 0);
    PushInteger(number++);
    OpType(Opcode::kSub, 0);
    const uint32_t next = JumpLater(Opcode::kJmpTrue);
    Op(Opcode::kPushCallFrame);
    emit_.Bytes(static_cast<uint8_t>(Opcode::kCall), 6);
    const uint32_t call = emit_.Offset();
    emit_.Unsigned(0);
    if (sub != nullptr) gosubs_.push_back({call, sub->Name(), position, sub});
    ends.push_back(JumpLater(Opcode::kJmp));
    PatchHere(next);
  }
  for (const uint32_t end : ends) PatchHere(end);
}

void CodeGenerator::GenerateOnError(const OnErrorNode& node) {
  RecordLine(node);
  switch (node.GetMode()) {
    case OnErrorNode::Mode::Label:
      errorLabels_.push_back({JumpLater(Opcode::kOnError), node.Label(), node.Position(), nullptr});
      break;
    case OnErrorNode::Mode::ResumeNext: OpInt(Opcode::kOnError, static_cast<int32_t>(kResumeNext)); break;
    case OnErrorNode::Mode::Off: OpInt(Opcode::kOnError, static_cast<int32_t>(kNoHandler)); break;
  }
}

void CodeGenerator::GenerateResume(const ResumeNode& node) {
  RecordLine(node);
  switch (node.GetMode()) {
    case ResumeNode::Mode::Label:
      resumeLabels_.push_back({JumpLater(Opcode::kResume), node.Label(), node.Position(), nullptr});
      break;
    case ResumeNode::Mode::Next: OpInt(Opcode::kResume, static_cast<int32_t>(kResumeNext)); break;
    case ResumeNode::Mode::Plain: OpInt(Opcode::kResume, static_cast<int32_t>(kResumeRetry)); break;
  }
}

void CodeGenerator::GenerateOnEvent(const OnEventNode& node) {
  const int32_t number = events_.Find(node.Event());
  if (number < 0) errors_.ReportError(FormatA(CompilerText("tcnode_cpp_2762", "%s - unknown event"), node.Event()));
  const Procedure* handler = nullptr;
  if (!node.Handler().empty()) {
    handler = procedures_.Find(node.Handler());
    if (handler == nullptr || handler->Library()) {
      errors_.ReportError(FormatA(
          CompilerText("tcnode_cpp_2773", "%s is not a user defined Function or Sub routine"), node.Handler()));
      handler = nullptr;
    } else if (number >= 0) {
      EventHandler signature{handler->Name(), handler->IsFunction(), handler->ResultType(), {}};
      for (const ParseNode* p = handler->Parameters(); p != nullptr; p = p->Next()) {
        signature.params.push_back(static_cast<const ProcParam&>(*p).Type());
      }
      for (const std::string& message : events_.CheckHandler(number, signature)) errors_.ReportError(message);
    }
  }
  RecordLine(node);
  emit_.Bytes(static_cast<uint8_t>(secondEventTable_ ? Opcode::kOnEventAlt : Opcode::kOnEvent),
              static_cast<uint8_t>(number));
  const uint32_t operand = emit_.Offset();
  emit_.Unsigned(0);
  if (handler != nullptr) eventHandlers_.push_back({operand, handler->Name(), PositionOf(node), handler});
}

void CodeGenerator::GenerateSessionList(const GetSessList& node) {
  const VarDefn* names = FindVariable(node.ArrayName());
  const VarDefn* count = FindVariable(node.CountName());
  for (const auto& [variable, name] : {std::pair{names, &node.ArrayName()}, std::pair{count, &node.CountName()}}) {
    if (variable == nullptr) {
      errors_.ReportError(FormatA(CompilerText("tcnode_cpp_4136", "%s is not a variable"), *name));
    }
  }
  if (names == nullptr || count == nullptr) return;
  ReferenceCode(*count);
  ReferenceCode(*names);
  CallBuiltin(builtin::kGetSessionList);
}

}  // namespace ql::script::compiler
