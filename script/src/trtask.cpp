/*
 * Executes compiled script code on an operand stack. Run repeats Step, which reads one opcode at
 * pc_ and lets Execute decode the operands behind it and do the work. Errors are not returned: a
 * fatal one ends kRunning, so the instructions test state_ after reading or popping and before
 * they use the value. cellBase_ and stackBase_ locate the current procedure's locals and
 * parameters, while history_ records the call frames.
 */
#include <cstring>

#include "script/builtintable.h"
#include "script/scripterrors.h"
#include "script/scripttask.h"

namespace ql::script {

// code_, lines_ and variables_ are initialised from image_, so image_ has to be declared ahead of
// them in the class.
TScriptTask::TScriptTask(CompiledScriptImage image, ScriptReporter& reporter, ScriptServices* services)
    : image_(std::move(image)),
      reporter_(reporter),
      services_(services),
      code_(image_.Code()),
      lines_(image_.Lines(), image_.Files()),
      stack_(*this),
      variables_(*this, image_.Variables()),
      history_(*this) {}

// The result registers own their values apart from the stack, so they are released here.
TScriptTask::~TScriptTask() {
  for (ScriptValue& result : results_) ReleaseValue(result);
}

// Returns the number of instructions executed, which is below the budget when the task stops or an
// instruction sets sliceEnded_. With a budget of 3 and an End as the second instruction it returns
// 2.
uint32_t TScriptTask::Run(uint32_t budget) {
  uint32_t count = 0;
  sliceEnded_ = false;
  while (state_ == kRunning && count < budget && !sliceEnded_) {
    Step();
    ++count;
  }
  return count;
}

// Returns 1 after a call, 2 after either kind of return and 0 otherwise. The code reflects the
// opcode alone, so a call that failed still gives 1.
int TScriptTask::Step() {
  pending_ = false;
  instructionStart_ = pc_;
  const uint8_t opcode = ReadByte();
  if (state_ != kRunning) return 0;
  Execute(opcode);
  // A pending error is handled only after the instruction has finished. This lets an operation
  // carry on with a substitute value after raising one, as ElementIndex does with the lower bound.
  if (pending_ && state_ == kRunning) HandlePendingError();
  if (opcode == static_cast<uint8_t>(Opcode::kCall)) return 1;
  if (opcode == static_cast<uint8_t>(Opcode::kReturnFunc) || opcode == static_cast<uint8_t>(Opcode::kReturnSub)) return 2;
  return 0;
}

void TScriptTask::CodeBreached() { FatalError({}, "Code segment breached"); }

// The bits are copied, not converted: the word 0x3F800000 reads as 1.0.
float TScriptTask::ReadFloat() {
  const int32_t bits = ReadInt();
  float value = 0;
  std::memcpy(&value, &bits, 4);
  return value;
}

double TScriptTask::ReadDouble() {
  // The low word comes first in the code. Both halves pass through uint32_t because sign extension
  // of a low word such as 0x80000000 would set all the upper bits of the result.
  const uint64_t low = static_cast<uint32_t>(ReadInt());
  const uint64_t high = static_cast<uint32_t>(ReadInt());
  const uint64_t bits = low | high << 32;
  double value = 0;
  std::memcpy(&value, &bits, 8);
  return value;
}

void TScriptTask::JumpTo(uint32_t address) {
  // kEventReturnAddress is let through without regard to the code size: a handler's return jumps
  // to it, and RunEventHandler stops when it finds it in pc_.
  if (address >= code_.size() && address != kEventReturnAddress) {
    FatalError({}, "Code segment breached");
    return;
  }
  pc_ = address;
}

void TScriptTask::Execute(uint8_t opcode) {
  const Opcode op = static_cast<Opcode>(opcode);
  switch (op) {
    case Opcode::kPushImm: PushImmediate(); break;
    case Opcode::kPushVar: {
      // The type byte is read in a statement of its own, since C++ does not fix the order in which
      // call arguments are evaluated.
      const uint8_t type = ReadByte();
      PushCell(type, static_cast<uint32_t>(ReadInt()));
      break;
    }
    case Opcode::kPushLocal: {
      const uint8_t type = ReadByte();
      PushCell(type, cellBase_ + static_cast<uint32_t>(ReadInt()));
      break;
    }
    case Opcode::kPushParamRef: {
      // A parameter slot holds a cell number, so pushing the slot's content passes the variable on
      // by reference, where kPushParam pushes its value.
      const std::optional<uint32_t> cell = ParamCell(ReadInt());
      if (cell) stack_.PushInteger(static_cast<int32_t>(*cell));
      break;
    }
    case Opcode::kPushParam: {
      const uint8_t type = ReadByte();
      if (const std::optional<uint32_t> cell = ParamCell(ReadInt())) PushCell(type, *cell);
      break;
    }
    case Opcode::kPop: {
      const ValueType type = TypeOfOperand(ReadByte());
      if (type == kTypeNone) break;
      ScriptValue value = stack_.Pop(type);
      ReleaseValue(value);
      break;
    }
    case Opcode::kStoreVar: {
      const uint8_t type = ReadByte();
      StoreCell(type, static_cast<uint32_t>(ReadInt()));
      break;
    }
    case Opcode::kStoreLocal: {
      const uint8_t type = ReadByte();
      StoreCell(type, cellBase_ + static_cast<uint32_t>(ReadInt()));
      break;
    }
    case Opcode::kStoreParam: {
      const uint8_t type = ReadByte();
      if (const std::optional<uint32_t> cell = ParamCell(ReadInt())) StoreCell(type, *cell);
      break;
    }
    case Opcode::kAdd:
    case Opcode::kSub:
    case Opcode::kMul:
    case Opcode::kDiv:
    case Opcode::kPow:
    case Opcode::kNeg:
    case Opcode::kMod: Arithmetic(op, ReadByte()); break;
    case Opcode::kNot: stack_.PushInteger(stack_.PopInteger() == 0 ? 1 : 0); break;
    case Opcode::kAnd:
    case Opcode::kOr: {
      // Both operands are popped before they are combined. With the pops inside && or ||,
      // short-circuiting could leave the second one on the stack.
      const bool left = stack_.PopInteger() != 0;
      const bool right = stack_.PopInteger() != 0;
      stack_.PushInteger((op == Opcode::kAnd ? left && right : left || right) ? 1 : 0);
      break;
    }
    case Opcode::kCmpEq:
    case Opcode::kCmpNe:
    case Opcode::kCmpLt:
    case Opcode::kCmpGt:
    case Opcode::kCmpLe:
    case Opcode::kCmpGe: Compare(op, ReadByte()); break;
    case Opcode::kJmp: JumpTo(static_cast<uint32_t>(ReadInt())); break;
    case Opcode::kJmpFalse:
    case Opcode::kJmpTrue: {
      const uint32_t address = static_cast<uint32_t>(ReadInt());
      // The condition is popped whether or not the jump is taken. For kJmpFalse the test below
      // compares value with false, so a popped 0 jumps.
      const bool value = stack_.PopInteger() != 0;
      if (state_ == kRunning && value == (op == Opcode::kJmpTrue)) JumpTo(address);
      break;
    }
    case Opcode::kCallBuiltin: CallBuiltin(ReadInt()); break;
    case Opcode::kEnd: state_ = kEnded; break;
    case Opcode::kConvert: {
      const uint8_t from = ReadByte();
      Convert(from, ReadByte());
      break;
    }
    case Opcode::kEnter:
      // The outer bases are saved cell base first, so kLeave pops them in the opposite order.
      // stackBase_ is taken after both pushes, so parameter offsets count from above the two saved
      // words.
      stack_.PushInteger(static_cast<int32_t>(cellBase_));
      stack_.PushInteger(static_cast<int32_t>(stackBase_));
      cellBase_ = variables_.Top();
      stackBase_ = stack_.Length();
      break;
    case Opcode::kLeave:
      stackBase_ = static_cast<uint32_t>(stack_.PopInteger());
      cellBase_ = static_cast<uint32_t>(stack_.PopInteger());
      break;
    case Opcode::kCall: {
      // This byte is read only to move pc_ on to the address.
      ReadByte();
      const uint32_t address = static_cast<uint32_t>(ReadInt());
      if (state_ != kRunning) break;
      // pc_ is already past the operands here, which makes it the address where Return resumes the
      // caller.
      stack_.PushInteger(static_cast<int32_t>(pc_));
      JumpTo(address);
      errorNumber_ = 0;
      break;
    }
    case Opcode::kNewLocal: variables_.NewCell(ReadByte(), 0); break;
    case Opcode::kNewLocalArray: {
      const uint8_t type = ReadByte();
      const int32_t dimensions = ReadInt();
      if (state_ == kRunning) variables_.NewCell(type, dimensions);
      break;
    }
    case Opcode::kFreeLocals: {
      const uint32_t count = static_cast<uint32_t>(ReadInt());
      if (state_ == kRunning) variables_.FreeCells(count);
      break;
    }
    // Turns a frame-relative number into an absolute one: with cellBase_ at 40, a popped 2 is
    // replaced by 42.
    case Opcode::kLocalRef: stack_.PushInteger(static_cast<int32_t>(cellBase_ + static_cast<uint32_t>(stack_.PopInteger()))); break;
    case Opcode::kPushResult: {
      const uint8_t index = ReadByte();
      if (index >= kRegisters || state_ != kRunning) break;
      // The register keeps its value and may be pushed again, so the stack gets a copy of its own.
      stack_.Push(CopyValue(*this, results_[index]));
      break;
    }
    case Opcode::kStoreResult: {
      const ValueType type = TypeOfOperand(ReadByte());
      const uint8_t index = ReadByte();
      if (index >= kRegisters || type == kTypeNone || state_ != kRunning) break;
      ReleaseValue(results_[index]);
      results_[index] = stack_.Pop(type);
      break;
    }
    case Opcode::kReturnFunc:
    case Opcode::kReturnSub: Return(op == Opcode::kReturnFunc); break;
    case Opcode::kCallDll:
      if (services_)
        services_->CallDll(*this);
      else
        FatalError("trtask_cpp_962", "unknown instruction");
      break;
    case Opcode::kOnEvent: OnEvent(false); break;
    case Opcode::kOnEventAlt: OnEvent(true); break;
    case Opcode::kOnError: OnError(static_cast<uint32_t>(ReadInt())); break;
    case Opcode::kResume: Resume(static_cast<uint32_t>(ReadInt())); break;
    // Return pops one history entry and kCall pushes none, so it is this instruction that balances
    // a later return.
    case Opcode::kPushCallFrame:
      history_.Push(pc_, variables_.Top(), stack_.Length(), cellBase_, stackBase_);
      break;
    default: FatalError("trtask_cpp_962", "unknown instruction"); break;
  }
}

void TScriptTask::PushImmediate() {
  const uint8_t type = ReadByte();
  switch (TypeOfOperand(type)) {
    case kTypeInteger: stack_.PushInteger(ReadInt()); break;
    case kTypeLong: stack_.PushLong(ReadInt()); break;
    case kTypeSingle: stack_.PushSingle(ReadFloat()); break;
    case kTypeDouble: stack_.PushDouble(ReadDouble()); break;
    case kTypeString: {
      const uint32_t offset = static_cast<uint32_t>(ReadInt());
      if (state_ != kRunning) break;
      const std::optional<std::string_view> text = image_.ConstantString(offset);
      if (!text) FatalError("trtask_cpp_6359", "Constant segment breached");
      stack_.PushString(ScriptString::Create(*this, text.value_or(std::string_view())));
      break;
    }
    case kTypeVariant: FatalError("trtask_cpp_4556", "PUSH IMM with Variant"); break;
    default: break;
  }
}

void TScriptTask::PushCell(uint8_t typeCode, uint32_t cell) {
  const ValueType type = TypeOfOperand(typeCode);
  if (type == kTypeNone || state_ != kRunning) return;
  // Short path for plain numbers, which are copied without building a ScriptValue. Strings,
  // Variants and cells that ScalarOf declines go through Load.
  if (const ScriptCell* number = variables_.ScalarOf(cell, type)) {
    switch (type) {
      case kTypeInteger:
      case kTypeLong: stack_.PushWhole(type, number->whole); return;
      case kTypeSingle: stack_.PushSingle(number->single); return;
      case kTypeDouble: stack_.PushDouble(number->real); return;
      default: break;
    }
  }
  stack_.Push(variables_.Load(type, cell));
}

void TScriptTask::StoreCell(uint8_t typeCode, uint32_t cell) {
  const ValueType type = TypeOfOperand(typeCode);
  if (type == kTypeNone || state_ != kRunning) return;
  if (ScriptCell* number = variables_.ScalarOf(cell, type)) {
    switch (type) {
      case kTypeInteger:
      case kTypeLong: {
        // Popped into a local first, so a failed pop leaves the variable unchanged.
        const int32_t value = stack_.PopWhole(type);
        if (state_ == kRunning) number->whole = value;
        return;
      }
      case kTypeSingle: {
        const float value = stack_.PopSingle();
        if (state_ == kRunning) number->single = value;
        return;
      }
      case kTypeDouble: {
        const double value = stack_.PopDouble();
        if (state_ == kRunning) number->real = value;
        return;
      }
      default: break;
    }
  }
  ScriptValue value = stack_.Pop(type);
  if (state_ == kRunning) variables_.Store(cell, value);
  // Store does not take the value over, so it is released here whether or not it was stored.
  ReleaseValue(value);
}

std::optional<uint32_t> TScriptTask::ParamCell(int32_t offset) {
  if (state_ != kRunning) return std::nullopt;
  // The sum is made in 64 bits because stackBase_ is unsigned: base 2 with offset -3 must give -1,
  // not 4294967295.
  const std::optional<int32_t> slot = stack_.SlotAt(int64_t{stackBase_} + offset);
  if (!slot) return std::nullopt;
  return static_cast<uint32_t>(*slot);
}

// Expects the return address on top of the stack and count argument words beneath it. The result
// is pushed only after those words are gone, so the caller finds it on top. With count 2, three
// words are popped and then a copy of results_[0] is pushed.
void TScriptTask::Return(bool withResult) {
  const uint32_t count = static_cast<uint32_t>(ReadInt());
  const uint32_t address = static_cast<uint32_t>(stack_.PopInteger());
  if (state_ != kRunning) return;
  JumpTo(address);
  for (uint32_t i = 0; i < count && state_ == kRunning; ++i) stack_.PopInteger();
  if (withResult && state_ == kRunning) {
    stack_.Push(CopyValue(*this, results_[0]));
  }
  // Has to precede the check below, which compares handlerFrame_ with the frame that is then on
  // top.
  history_.Pop();
  // A procedure whose error handler is running returned without Resume.
  if (inHandler_ && !history_.Empty() && handlerFrame_ >= history_.Top()) RaiseError(kErrorNoResume);
}

// Out of the instruction loop, which it would only make longer.
[[gnu::noinline]] void TScriptTask::CallBuiltin(int32_t id) {
  if (state_ != kRunning) return;
  using Owner = TScriptTask;
  using Intrinsic = void (TScriptTask::*)(int32_t);
  static constexpr BuiltinTable<TScriptTask, Intrinsic> kIntrinsics({QL_TASK_BUILTINS(QL_BUILTIN_ROW)});
  // The machine's own intrinsics are looked up first, so an id listed there does not reach
  // services_.
  if (const Intrinsic intrinsic = kIntrinsics.Find(id))
    (this->*intrinsic)(id);
  else if (services_)
    services_->CallBuiltin(*this, id);
  else
    FatalError("trtask_cpp_3242", "unknown function");
}

void TScriptTask::OnEvent(bool alternate) {
  const uint8_t kind = ReadByte();
  const uint32_t address = static_cast<uint32_t>(ReadInt());
  if (state_ != kRunning) return;
  if (!services_) {
    FatalError("trtask_cpp_962", "unknown instruction");
    return;
  }
  // Only ever set here: a later kOnEvent does not switch it back.
  if (alternate) alternateMouseEvents_ = true;
  services_->SetEventHandler(*this, kind, address);
}

}  // namespace ql::script
