/*
 * Generates stack code for procedures and for calls to script procedures, library routines and
 * built-ins. The Resolve methods check a call once and remember the outcome by node; the Emit
 * methods ask them again and write nothing when the callee is unknown. Arguments are pushed last
 * to first. Values that need a cell get a temporary one above the frame, counted in pendingTemps_,
 * and the user call that made it releases it.
 */
#include "scriptcompiler/tccode.h"

#include <algorithm>

#include "scriptcompiler/tctypes.h"
#include "text/format.h"

namespace ql::script::compiler {
namespace {

// The cast is unchecked, so the children of a call must all be ParamValue nodes.
std::vector<const ParamValue*> ArgumentsOf(const ParseNode& call) {
  std::vector<const ParamValue*> arguments;
  for (const ParseNode* node = call.FirstChild(); node != nullptr; node = node->Next()) {
    arguments.push_back(static_cast<const ParamValue*>(node));
  }
  return arguments;
}

std::vector<const ProcParam*> ParametersOf(const Procedure& procedure) {
  std::vector<const ProcParam*> parameters;
  for (const ParseNode* node = procedure.Parameters(); node != nullptr; node = node->Next()) {
    parameters.push_back(static_cast<const ProcParam*>(node));
  }
  return parameters;
}

}  // namespace

void CodeGenerator::GenerateProcedure(Procedure& procedure) {
  procedure_ = &procedure;
  errors_.SetRank(procedure.DefinitionPoint());
  ProcedureCode& code = procedure.Code();
  code.start = emit_.Offset();
  Op(Opcode::kEnter);
  // The frame's cells in the order of their numbers.
  std::vector<VarDefn*> frame;
  VariableSet& locals = procedure.Locals();
  for (size_t i = 0; i < locals.Count(); ++i) {
    VarDefn& local = locals.At(i);
    if (local.StorageClass() != kStorageLocal) continue;
    // The number must be settled before the sort below, which compares slots.
    NumberLocal(local);
    frame.push_back(&local);
  }
  // kNewLocal carries a type but no cell number, so the order of these instructions alone decides
  // which cell a local gets.
  std::sort(frame.begin(), frame.end(), [](const VarDefn* a, const VarDefn* b) { return a->Slot() < b->Slot(); });
  for (const VarDefn* local : frame) {
    if (local->Dimensions() > 0) {
      OpTypeInt(Opcode::kNewLocalArray, InstructionType(local->EffectiveType()), local->Dimensions());
    } else {
      OpType(Opcode::kNewLocal, InstructionType(local->EffectiveType()));
    }
  }
  // Counts the named locals only; temporaries made in the body are released by the calls that made
  // them.
  const auto cells = static_cast<int32_t>(frame.size());
  GenerateStatements(procedure.Body());
  RecordBlockEnd(procedure.EndLine(), procedure.EndFileIndex());
  code.epilogue = emit_.Offset();
  if (procedure.IsFunction()) {
    const uint8_t type = InstructionType(procedure.ResultType());
    // A function's result is read from local cell 0, and this must happen before kFreeLocals gives
    // the cells up.
    OpTypeInt(Opcode::kPushLocal, type, 0);
    emit_.Bytes(static_cast<uint8_t>(Opcode::kStoreResult), type, 0);
  }
  if (cells > 0) OpInt(Opcode::kFreeLocals, cells);
  Op(Opcode::kLeave);
  // The operand is the number of declared parameters, not of the arguments at some call.
  OpInt(procedure.IsFunction() ? Opcode::kReturnFunc : Opcode::kReturnSub,
        static_cast<int32_t>(ParametersOf(procedure).size()));
  code.end = emit_.Offset();
  code.generated = true;
  // Jumps are resolved last, when the epilogue and end offsets are known.
  ResolveJumps(procedureJumps_[&procedure], &procedure);
  procedure_ = nullptr;
}

// Gives the number of the next free cell: with 3 slots in the frame and 2 temporaries in use the
// result is 5, and the next temporary becomes cell 5.
int32_t CodeGenerator::FrameCells() const {
  // At the top level the cells above the globals are the frame's.
  return (procedure_ != nullptr ? procedure_->Locals().SlotCount() : globals_.SlotCount()) + pendingTemps_;
}

const Procedure* CodeGenerator::ResolveUserCall(const ParseNode& call) {
  // An unknown procedure is remembered as null, so later visits neither search nor check the
  // arguments again, and each error of this method is reported once per call.
  if (const auto found = userCalls_.find(&call); found != userCalls_.end()) return found->second;
  const auto& named = static_cast<const UserFuncCall&>(call);
  const Procedure* procedure = procedures_.Find(named.Name());
  userCalls_[&call] = procedure;
  if (procedure == nullptr) return nullptr;
  const std::vector<const ParamValue*> arguments = ArgumentsOf(call);
  const std::vector<const ProcParam*> parameters = ParametersOf(*procedure);
  // Only positions present on both sides are checked; a difference in number is reported after the
  // loop.
  for (size_t i = 0; i < arguments.size() && i < parameters.size(); ++i) {
    const ParseNode* value = arguments[i]->Value();
    const ProcParam& parameter = *parameters[i];
    const int32_t n = static_cast<int32_t>(i + 1);
    // A variable passed by reference must have the parameter's exact type, since the callee works
    // on the caller's own cell and no conversion can come between. Other arguments are converted,
    // and fail only when Coerce refuses. A parameter of type kTypeAny takes the argument's type as
    // it is.
    if (IsVariable(value) && !parameter.ByValue() && !arguments[i]->ByValue()) {
      if (TypeOf(value) != parameter.Type() && parameter.Type() != kTypeAny) {
        errors_.ReportError(FormatA(
            CompilerText("tcnode_cpp_1182", "type mismatch on reference parameter %d in call to %s"), n,
            procedure->Name()));
      }
    } else if (Coerce(value, parameter.Type() == kTypeAny ? TypeOf(value) : parameter.Type(), false) != 0) {
      errors_.ReportError(FormatA(CompilerText("tcnode_cpp_1175", "type mismatch on parameter %d in call to %s"), n,
                                  procedure->Name()));
    }
  }
  if (arguments.size() < parameters.size()) {
    errors_.ReportError(
        FormatA(CompilerText("tcnode_cpp_1192", "too few parameters in call to %s"), procedure->Name()));
  } else if (arguments.size() > parameters.size()) {
    errors_.ReportError(
        FormatA(CompilerText("tcnode_cpp_1195", "too many parameters in call to %s"), procedure->Name()));
  }
  return procedure;
}

void CodeGenerator::EmitUserCall(const ParseNode& call) {
  const Procedure* procedure = ResolveUserCall(call);
  if (procedure == nullptr) return;
  RecordLine(call);
  const bool dll = procedure->IsDll();
  // A script call starts its frame before the arguments are pushed. A library call has no such
  // instruction and is described by the kinds, count and library index pushed after its arguments.
  if (!dll) Op(Opcode::kPushCallFrame);
  const std::vector<const ParamValue*> arguments = ArgumentsOf(call);
  const std::vector<const ProcParam*> parameters = ParametersOf(*procedure);
  const size_t pairs = std::min(arguments.size(), parameters.size());
  // The kind of the cell each argument is passed in, with 0x80 by reference.
  std::vector<int32_t> kinds(pairs, 0);
  const int32_t pendingBefore = pendingTemps_;
  std::vector<ElementArgument> elements;
  // Going backwards leaves the first argument on top of the stack.
  for (size_t i = pairs; i-- > 0;) {
    const ParseNode* value = arguments[i]->Value();
    const ProcParam& parameter = *parameters[i];
    // An element of an array of the parameter's type goes by reference as
    // a variable does: in a cell of its own, written back after the call.
    if (const VarRef* element = ElementOf(value); element != nullptr && !arguments[i]->ByValue() && !parameter.ByValue()) {
      const VarDefn* array = Resolve(*element);
      // An element of another type is not passed in this way and goes on to the cases below.
      if (array != nullptr && (parameter.Type() == array->EffectiveType() || parameter.Type() == kTypeAny)) {
        elements.push_back(PassElement(*element, *array));
        kinds[i] = array->EffectiveType() | 0x80;
        continue;
      }
    }
    const VarRef* ref = VariableOf(value);
    const VarDefn* variable = ref != nullptr ? Resolve(*ref) : nullptr;
    // A library's by-value text is passed as the variable's own text only
    // when the variable holds text; any other variable goes through a text
    // copy, so the routine never gets a number where it reads a string.
    const bool textVariable = variable != nullptr && variable->EffectiveType() == kTypeString;
    const bool byReference = variable != nullptr && !arguments[i]->ByValue() &&
                             (!parameter.ByValue() || (dll && parameter.Type() == kTypeString && textVariable));
    if (byReference) {
      ReferenceCode(*variable);
      // A library's by-value text is passed through a reference to the variable, yet its kind
      // stays without 0x80, because the parameter itself is by value.
      kinds[i] = variable->EffectiveType() | (parameter.ByValue() ? 0 : 0x80);
      continue;
    }
    const int32_t type = parameter.Type() == kTypeAny ? TypeOf(value) : parameter.Type();
    // The cell is taken before the value is evaluated. A call nested in the value then numbers its
    // temporaries above this cell and frees only its own. The callee receives a reference to the
    // cell, even for a by-value parameter, so its changes stay in the copy.
    const int32_t cell = NewArgumentCell(type);
    EmitExpr(value);
    OpTypeInt(Opcode::kStoreLocal, InstructionType(type), cell);
    PushInteger(cell);
    Op(Opcode::kLocalRef);
    kinds[i] = type | (parameter.ByValue() ? 0 : 0x80);
  }
  if (dll) {
    // For two arguments the pushes are the second kind, the first kind, 2 and the library index,
    // which ends on top for kCallDll.
    for (size_t i = pairs; i-- > 0;) PushInteger(kinds[i]);
    PushInteger(static_cast<int32_t>(pairs));
    PushInteger(procedure->LibraryIndex());
    Op(Opcode::kCallDll);
  } else {
    emit_.Bytes(static_cast<uint8_t>(Opcode::kCall), InstructionType(procedure->ResultType()));
    // The offset is noted before the operand is written, so it points at the operand itself. The 0
    // holds the place, as the callee may not have been generated yet.
    calls_.push_back({emit_.Offset(), procedure->Name(), errors_.CurrentPosition(), procedure});
    emit_.Unsigned(0);
  }
  // The write-back reads the temporary cells, so it must come before kFreeLocals.
  for (const ElementArgument& element : elements) {
    const uint8_t type = InstructionType(element.type);
    OpTypeInt(Opcode::kPushLocal, type, element.valueCell);
    IndexedAccess(*element.element, *element.array, true, element.indexCells);
  }
  // Nested calls have already restored the counter, so the difference is this call's own cells.
  // One copied value and one element with two subscripts make 1 + 3 = 4.
  const int32_t temps = pendingTemps_ - pendingBefore;
  if (temps > 0) OpInt(Opcode::kFreeLocals, temps);
  pendingTemps_ = pendingBefore;
}

// The number is taken before the counter grows, and each kNewLocal must be matched by one
// increment, or later cell numbers would no longer fit the run-time frame.
int32_t CodeGenerator::NewArgumentCell(int32_t type) {
  const int32_t cell = FrameCells();
  OpType(Opcode::kNewLocal, InstructionType(type));
  ++pendingTemps_;
  return cell;
}

// Uses one integer cell for each subscript and then one for the value. If FrameCells gives 5, an
// element a(i, j) takes cells 5 and 6 for the subscripts and 7 for the value. The result tells
// EmitUserCall where to find them for the write-back.
CodeGenerator::ElementArgument CodeGenerator::PassElement(const VarRef& element, const VarDefn& array) {
  ElementArgument passed{&element, &array, array.EffectiveType(), {}, 0};
  CheckIndices(element);
  // The subscripts are taken once: the write-back reaches the element the
  // call was given, whatever the callee does to the subscripts' variables.
  for (const ParseNode* index = element.FirstChild(); index != nullptr; index = index->Next()) {
    const int32_t cell = NewArgumentCell(kTypeInteger);
    EmitExpr(index);
    OpTypeInt(Opcode::kStoreLocal, InstructionType(kTypeInteger), cell);
    passed.indexCells.push_back(cell);
  }
  passed.valueCell = NewArgumentCell(passed.type);
  IndexedAccess(element, array, false, passed.indexCells);
  const uint8_t type = InstructionType(passed.type);
  OpTypeInt(Opcode::kStoreLocal, type, passed.valueCell);
  PushInteger(passed.valueCell);
  Op(Opcode::kLocalRef);
  return passed;
}

const BuiltinEntry* CodeGenerator::ResolveBuiltin(const FuncCall& call) {
  if (const auto found = builtins_.find(&call); found != builtins_.end()) return found->second;
  std::vector<const ParamValue*> arguments = ArgumentsOf(call);
  std::vector<BuiltinArgument> seen;
  // The types and the variable marks are gathered first because FindBuiltin chooses the entry by
  // them, not by the name alone.
  for (const ParamValue* argument : arguments) seen.push_back({TypeOf(argument->Value()), IsVariable(argument->Value())});
  const BuiltinEntry* entry = FindBuiltin(call.Name(), seen);
  builtins_[&call] = entry;
  if (entry == nullptr) {
    errors_.ReportError(FormatA(CompilerText("tcnode_cpp_1015", "unknown function or sub program %s"), call.Name()));
    return nullptr;
  }
  // An entry with a variable count has no fixed parameters to check; EmitBuiltinCall passes the
  // argument kinds along instead.
  if (entry->count == kVariableCount) return entry;
  for (size_t i = 0; i < arguments.size() && static_cast<int32_t>(i) < entry->count; ++i) {
    const BuiltinParam& parameter = entry->params[i];
    const int32_t n = static_cast<int32_t>(i + 1);
    // At most one error is reported for a parameter, the type coming before the missing variable.
    // A by-reference argument is not converted, because the routine is given the variable itself.
    if (ConversionCost(seen[i].type, parameter.type) >= kCostRefused) {
      errors_.ReportError(FormatA(CompilerText("tcfunc_cpp_414", "%s - parameter no. %d should be of type %s"),
                                  call.Name(), n, ParamTypeName(parameter.type)));
    } else if (parameter.byReference && !seen[i].variable) {
      errors_.ReportError(FormatA(CompilerText("tcfunc_cpp_420", "%s - parameter no. %d must be a variable reference"),
                                  call.Name(), n));
    } else if (!parameter.byReference) {
      Coerce(arguments[i]->Value(), parameter.type, true);
    }
  }
  const auto count = static_cast<int32_t>(arguments.size());
  // The entry is returned even after these errors, so code generation goes on and can find further
  // ones.
  if (count != entry->count) {
    if (entry->count == 0) {
      errors_.ReportError(FormatA(CompilerText("tcfunc_cpp_433", "%s takes no parameters"), call.Name()));
    } else if (count > entry->count) {
      errors_.ReportError(FormatA(CompilerText("tcfunc_cpp_436", "too many parameters for %s"), call.Name()));
    } else {
      errors_.ReportError(FormatA(CompilerText("tcfunc_cpp_438", "not enough parameters for %s"), call.Name()));
    }
  }
  return entry;
}

void CodeGenerator::EmitBuiltinCall(const FuncCall& call) {
  const BuiltinEntry* entry = ResolveBuiltin(call);
  if (entry == nullptr) return;
  RecordLine(call);
  const std::vector<const ParamValue*> arguments = ArgumentsOf(call);
  // The routine learns what it was given from the stack: the arguments, then one kind for each
  // with 0x80 marking a variable, then the count on top. Both loops run backwards so that kinds
  // and arguments lie in the same order.
  if (entry->count == kVariableCount) {
    for (size_t i = arguments.size(); i-- > 0;) {
      const VarRef* ref = VariableOf(arguments[i]->Value());
      const VarDefn* variable = ref != nullptr ? Resolve(*ref) : nullptr;
      if (variable != nullptr) {
        ReferenceCode(*variable);
      } else {
        EmitExpr(arguments[i]->Value());
      }
    }
    for (size_t i = arguments.size(); i-- > 0;) {
      PushInteger(TypeOf(arguments[i]->Value()) | (IsVariable(arguments[i]->Value()) ? 0x80 : 0));
    }
    PushInteger(static_cast<int32_t>(arguments.size()));
  } else {
    // The smaller count keeps the index within the parameter table when a call with too many
    // arguments has been reported but is still generated.
    for (size_t i = std::min(arguments.size(), static_cast<size_t>(entry->count)); i-- > 0;) {
      const VarRef* ref = VariableOf(arguments[i]->Value());
      const VarDefn* variable = ref != nullptr ? Resolve(*ref) : nullptr;
      if (entry->params[i].byReference && variable != nullptr) {
        ReferenceCode(*variable);
      } else {
        EmitExpr(arguments[i]->Value());
      }
    }
  }
  CallBuiltin(entry->id);
}

void CodeGenerator::EmitInput(const InputFunc& input) {
  RecordLine(input);
  // The file number is pushed first, which leaves the count on top.
  EmitExpr(input.FileNumber());
  EmitExpr(input.Count());
  CallBuiltin(builtin::kInputVariant);
}

void CodeGenerator::EmitBound(const BoundFunc& bound) {
  const auto found = bounds_.find(&bound);
  // Nothing is written for a bound whose array has no entry in bounds_ or a null one.
  if (found == bounds_.end() || found->second == nullptr) return;
  RecordLine(bound);
  if (bound.Dimension() != nullptr) {
    EmitExpr(bound.Dimension());
  } else {
    // An omitted dimension means the first. It is pushed before the array, whose reference ends on
    // top.
    PushInteger(1);
  }
  ReferenceCode(*found->second);
  CallBuiltin(bound.Upper() ? builtin::kUBound : builtin::kLBound);
}

}  // namespace ql::script::compiler
