// The operator, comparison and conversion instructions of the machine.
#include "script/scalararith.h"
#include "script/scriptnumbers.h"
#include "script/scripttask.h"

namespace ql::script {
namespace {

// The types that own no heap memory, which ConvertNumber can handle without a Variant.
bool IsNumber(ValueType type) {
  return type == kTypeInteger || type == kTypeLong || type == kTypeSingle || type == kTypeDouble;
}

// Turns a three-way result into the truth of one condition: a negative result satisfies kCmpLt,
// kCmpLe and kCmpNe. The default case stands for kCmpGe.
bool Holds(Opcode op, int result) {
  switch (op) {
    case Opcode::kCmpEq: return result == 0;
    case Opcode::kCmpNe: return result != 0;
    case Opcode::kCmpLt: return result < 0;
    case Opcode::kCmpGt: return result > 0;
    case Opcode::kCmpLe: return result <= 0;
    default: return result >= 0;
  }
}

}  // namespace

// In binary operations the first value popped is the left operand, so the script's code has to
// push the right one first: pushing 3, then 10, and subtracting gives 7.
void TScriptTask::Arithmetic(Opcode op, uint8_t typeCode) {
  const ValueType type = TypeOfOperand(typeCode);
  if (state_ != kRunning) return;
  switch (type) {
    case kTypeInteger:
    case kTypeLong:
      WholeArithmetic(op, type);
      break;
    case kTypeSingle:
    case kTypeDouble:
      if (op != Opcode::kMod) RealArithmetic(op, type);
      break;
    case kTypeString:
      if (op == Opcode::kAdd) {
        ScriptString* left = stack_.PopString();
        ScriptString* right = stack_.PopString();
        // Concat makes a new string, so both operands are still owned here and are released below
        // even when the task has stopped.
        if (state_ == kRunning) stack_.PushString(ScriptString::Concat(*this, TextOf(left), TextOf(right)));
        ScriptString::Release(left);
        ScriptString::Release(right);
      }
      break;
    case kTypeVariant: VariantArithmetic(op); break;
    default: break;
  }
}

// Integer and Long share the same 32-bit storage. They differ in multiplication and power, where
// only the Long routines receive the task and can report an error through it.
void TScriptTask::WholeArithmetic(Opcode op, ValueType type) {
  const bool isLong = type == kTypeLong;
  const int32_t left = stack_.PopWhole(type);
  // Negation has a single operand, so it must return before the second pop would take an unrelated
  // entry.
  if (op == Opcode::kNeg) {
    if (state_ == kRunning) stack_.PushWhole(type, NegateInt(left));
    return;
  }
  const int32_t right = stack_.PopWhole(type);
  if (state_ != kRunning) return;
  int32_t result = 0;
  switch (op) {
    case Opcode::kAdd: result = AddInt(left, right); break;
    case Opcode::kSub: result = SubtractInt(left, right); break;
    case Opcode::kMul: result = isLong ? MultiplyLong(*this, left, right) : MultiplyInteger(left, right); break;
    case Opcode::kDiv: result = DivideInt(*this, left, right); break;
    case Opcode::kPow: result = isLong ? PowerLong(*this, left, right) : PowerInteger(left, right); break;
    default: result = RemainderInt(*this, left, right); break;
  }
  stack_.PushWhole(type, result);
}

void TScriptTask::RealArithmetic(Opcode op, ValueType type) {
  if (type == kTypeSingle) {
    const float left = stack_.PopSingle();
    if (op == Opcode::kNeg) {
      if (state_ == kRunning) stack_.PushSingle(-left);
      return;
    }
    const float right = stack_.PopSingle();
    if (state_ != kRunning) return;
    switch (op) {
      case Opcode::kAdd: stack_.PushSingle(AddSingle(*this, left, right)); break;
      case Opcode::kSub: stack_.PushSingle(SubtractSingle(*this, left, right)); break;
      case Opcode::kMul: stack_.PushSingle(MultiplySingle(*this, left, right)); break;
      case Opcode::kDiv: stack_.PushSingle(DivideSingle(*this, left, right)); break;
      // Only kPow arrives here: kNeg has returned above, and Arithmetic does not pass kMod on for
      // reals.
      default: stack_.PushSingle(PowerSingle(*this, left, right)); break;
    }
    return;
  }
  // Doubles follow the same pattern as Singles, each type with its own routines, so a Single
  // operation is not widened at this level.
  const double left = stack_.PopDouble();
  if (op == Opcode::kNeg) {
    if (state_ == kRunning) stack_.PushDouble(-left);
    return;
  }
  const double right = stack_.PopDouble();
  if (state_ != kRunning) return;
  switch (op) {
    case Opcode::kAdd: stack_.PushDouble(AddDouble(*this, left, right)); break;
    case Opcode::kSub: stack_.PushDouble(SubtractDouble(*this, left, right)); break;
    case Opcode::kMul: stack_.PushDouble(MultiplyDouble(*this, left, right)); break;
    case Opcode::kDiv: stack_.PushDouble(DivideDouble(*this, left, right)); break;
    default: stack_.PushDouble(PowerDouble(*this, left, right)); break;
  }
}

// Binary operations leave their result in the left operand, which then goes back on the stack
// along with its ownership. The right operand is released in either case. If an operand is null or
// the task has stopped, the left one is released too and nothing is pushed.
void TScriptTask::VariantArithmetic(Opcode op) {
  ScriptVariant* left = stack_.PopVariant();
  if (op == Opcode::kNeg) {
    if (left) VariantNegate(*left);
    stack_.PushVariant(left);
    return;
  }
  ScriptVariant* right = stack_.PopVariant();
  if (left && right && state_ == kRunning) {
    switch (op) {
      case Opcode::kAdd: VariantAdd(*left, *right); break;
      case Opcode::kSub: VariantSubtract(*left, *right); break;
      case Opcode::kMul: VariantMultiply(*left, *right); break;
      case Opcode::kDiv: VariantDivide(*left, *right); break;
      case Opcode::kPow: VariantPower(*left, *right); break;
      default: VariantMod(*left, *right); break;
    }
    stack_.PushVariant(left);
  } else {
    ScriptVariant::Release(left);
  }
  ScriptVariant::Release(right);
}

void TScriptTask::Compare(Opcode op, uint8_t typeCode) {
  const ValueType type = TypeOfOperand(typeCode);
  if (type == kTypeNone || state_ != kRunning) return;
  // Numbers are compared straight from the stack; the owned types below.
  if (type != kTypeString && type != kTypeVariant) {
    int result = 0;
    if (type == kTypeDouble) {
      // The left operand gets a statement of its own because two pops inside one argument list
      // could run in either order.
      const double left = stack_.PopDouble();
      result = CompareReal(left, stack_.PopDouble());
    } else if (type == kTypeSingle) {
      const float left = stack_.PopSingle();
      result = CompareReal(left, stack_.PopSingle());
    } else {
      const int32_t left = stack_.PopWhole(type);
      result = CompareInt(left, stack_.PopWhole(type));
    }
    if (state_ == kRunning) stack_.PushInteger(Holds(op, result) ? 1 : 0);
    return;
  }
  ScriptValue left = stack_.Pop(type);
  ScriptValue right = stack_.Pop(type);
  int result = 0;
  switch (type) {
    case kTypeString: result = CompareScriptText(TextOf(left.text), TextOf(right.text)); break;
    default:
      if (left.variant && right.variant) result = VariantCompare(*left.variant, *right.variant);
      break;
  }
  // The comparison leaves a plain int, so both operands can be released before the outcome is
  // pushed.
  ReleaseValue(left);
  ReleaseValue(right);
  if (state_ == kRunning) stack_.PushInteger(Holds(op, result) ? 1 : 0);
}

// Replaces the top of the stack by one of three routes: numbers go straight to ConvertNumber, a
// value already of the target type is pushed back unchanged, and the rest pass through a
// ScriptVariant. A String converted to Long, for example, goes through SetText, ToInteger and
// PushLong.
void TScriptTask::Convert(uint8_t fromCode, uint8_t toCode) {
  const ValueType from = TypeOfOperand(fromCode);
  const ValueType to = TypeOfOperand(toCode);
  if (from == kTypeNone || to == kTypeNone || state_ != kRunning) return;
  if (IsNumber(from) && IsNumber(to)) {
    ConvertNumber(from, to);
    return;
  }
  ScriptValue value = stack_.Pop(from);
  // Pushing the value back returns its ownership to the stack, so it is released only when the
  // task has stopped. Variant to Variant ends here, which is why PushConverted needs no case for
  // it.
  if (state_ != kRunning || from == to) {
    if (state_ == kRunning) stack_.Push(value);
    else ReleaseValue(value);
    return;
  }
  // The source as a Variant gives every conversion its rule. Only a
  // conversion to Variant needs one of its own on the heap; the others use
  // one that lives for this instruction.
  if (from == kTypeVariant) {
    if (value.variant) PushConverted(*value.variant, to);
    ScriptVariant::Release(value.variant);
    return;
  }
  if (to == kTypeVariant) {
    ScriptVariant* target = ScriptVariant::Create(*this);
    if (target) SetFromValue(*target, value);
    // SetFromValue copies the text, so the popped value is released whether or not a target could
    // be created.
    ReleaseValue(value);
    if (target) stack_.PushVariant(target);
    return;
  }
  ScriptVariant source(*this);
  SetFromValue(source, value);
  ReleaseValue(value);
  PushConverted(source, to);
}

void TScriptTask::ConvertNumber(ValueType from, ValueType to) {
  // The Variant conversions' rules, without a Variant.
  if (from == kTypeInteger || from == kTypeLong) {
    // Between Integer and Long only the type of the stack entry changes; the 32-bit value is
    // passed on as it is.
    const int32_t value = stack_.PopWhole(from);
    if (state_ != kRunning) return;
    if (to == kTypeDouble) stack_.PushDouble(value);
    else if (to == kTypeSingle) stack_.PushSingle(static_cast<float>(value));
    else stack_.PushWhole(to, value);
    return;
  }
  // A float widens to double without loss, so one variable serves both sources, and the cast back
  // for Single to Single gives the same value without calling DoubleToSingle.
  const double value = from == kTypeDouble ? stack_.PopDouble() : stack_.PopSingle();
  if (state_ != kRunning) return;
  if (to == kTypeDouble) stack_.PushDouble(value);
  else if (to == kTypeSingle) stack_.PushSingle(from == kTypeSingle ? static_cast<float>(value) : DoubleToSingle(*this, value));
  else stack_.PushWhole(to, RealToInteger(*this, value));
}

// Convert deals with Variant sources before it calls this, so from there only strings reach the
// default case. The target copies the text and the caller still has to release the value.
void TScriptTask::SetFromValue(ScriptVariant& target, const ScriptValue& value) {
  switch (value.type) {
    case kTypeInteger: target.SetInteger(value.whole); break;
    case kTypeLong: target.SetLong(value.whole); break;
    case kTypeSingle: target.SetSingle(value.single); break;
    case kTypeDouble: target.SetDouble(value.real); break;
    default: target.SetText(TextOf(value.text)); break;
  }
}

// Reads the source without taking it over, so the caller remains responsible for it. Integer and
// Long share ToInteger and differ only in the type pushed. A String result is a new ScriptString
// that is handed to the stack.
void TScriptTask::PushConverted(ScriptVariant& source, ValueType to) {
  switch (to) {
    case kTypeInteger: stack_.PushInteger(source.ToInteger()); break;
    case kTypeLong: stack_.PushLong(source.ToInteger()); break;
    case kTypeSingle: stack_.PushSingle(source.ToSingle()); break;
    case kTypeDouble: stack_.PushDouble(source.ToDouble()); break;
    case kTypeString: stack_.PushString(ScriptString::Create(*this, source.ToText())); break;
    default: break;
  }
}

}  // namespace ql::script
