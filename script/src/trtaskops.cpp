// The operator, comparison and conversion instructions of the machine.
#include "script/scalararith.h"
#include "script/scripttask.h"

namespace ql::script {
namespace {

ScriptValue WholeValue(ValueType type, int32_t whole) {
  ScriptValue value;
  value.type = type;
  value.whole = whole;
  return value;
}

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
        if (state_ == kRunning) stack_.PushString(ScriptString::Concat(*this, TextOf(left), TextOf(right)));
        ScriptString::Release(left);
        ScriptString::Release(right);
      }
      break;
    case kTypeVariant: VariantArithmetic(op); break;
    default: break;
  }
}

void TScriptTask::WholeArithmetic(Opcode op, ValueType type) {
  const bool isLong = type == kTypeLong;
  const int32_t left = stack_.Pop(type).whole;
  if (op == Opcode::kNeg) {
    if (state_ == kRunning) stack_.Push(WholeValue(type, NegateInt(left)));
    return;
  }
  const int32_t right = stack_.Pop(type).whole;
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
  stack_.Push(WholeValue(type, result));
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
      default: stack_.PushSingle(PowerSingle(*this, left, right)); break;
    }
    return;
  }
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
  ScriptValue left = stack_.Pop(type);
  ScriptValue right = stack_.Pop(type);
  int result = 0;
  switch (type) {
    case kTypeInteger:
    case kTypeLong: result = CompareInt(left.whole, right.whole); break;
    case kTypeSingle: result = CompareReal(left.single, right.single); break;
    case kTypeDouble: result = CompareReal(left.real, right.real); break;
    case kTypeString: result = CompareScriptText(TextOf(left.text), TextOf(right.text)); break;
    default:
      if (left.variant && right.variant) result = VariantCompare(*left.variant, *right.variant);
      break;
  }
  ReleaseValue(left);
  ReleaseValue(right);
  if (state_ == kRunning) stack_.PushInteger(Holds(op, result) ? 1 : 0);
}

void TScriptTask::Convert(uint8_t fromCode, uint8_t toCode) {
  const ValueType from = TypeOfOperand(fromCode);
  const ValueType to = TypeOfOperand(toCode);
  if (from == kTypeNone || to == kTypeNone || state_ != kRunning) return;
  ScriptValue value = stack_.Pop(from);
  if (state_ != kRunning || from == to) {
    if (state_ == kRunning) stack_.Push(value);
    else ReleaseValue(value);
    return;
  }
  // The source as a Variant gives every conversion its rule.
  ScriptVariant* source = nullptr;
  if (from == kTypeVariant) {
    source = value.variant;
  } else {
    source = ScriptVariant::Create(*this);
    if (source) {
      switch (from) {
        case kTypeInteger: source->SetInteger(value.whole); break;
        case kTypeLong: source->SetLong(value.whole); break;
        case kTypeSingle: source->SetSingle(value.single); break;
        case kTypeDouble: source->SetDouble(value.real); break;
        default: source->SetText(TextOf(value.text)); break;
      }
    }
    ReleaseValue(value);
  }
  if (!source) return;
  switch (to) {
    case kTypeInteger: stack_.PushInteger(source->ToInteger()); break;
    case kTypeLong: stack_.PushLong(source->ToInteger()); break;
    case kTypeSingle: stack_.PushSingle(source->ToSingle()); break;
    case kTypeDouble: stack_.PushDouble(source->ToDouble()); break;
    case kTypeString: stack_.PushString(ScriptString::Create(*this, source->ToText())); break;
    default:
      stack_.PushVariant(source);
      return;
  }
  ScriptVariant::Release(source);
}

}  // namespace ql::script
