#include "script/operandstack.h"

#include <cstring>

namespace ql::script {

void ReleaseValue(ScriptValue& value) {
  if (value.type == kTypeString) ScriptString::Release(value.text);
  if (value.type == kTypeVariant) ScriptVariant::Release(value.variant);
  value.type = kTypeInteger;
  value.real = 0;
}

ScriptValue CopyValue(ScriptFaults& faults, const ScriptValue& value) {
  ScriptValue copy = value;
  if (value.type == kTypeString) copy.text = ScriptString::Create(faults, TextOf(value.text));
  if (value.type == kTypeVariant) copy.variant = value.variant ? ScriptVariant::CreateCopy(*value.variant) : nullptr;
  return copy;
}

OperandStack::~OperandStack() {
  while (count_) PopAny();
}

bool OperandStack::Room(uint32_t bytes) {
  if (length_ + bytes <= kCapacity && count_ < kCapacity) return true;
  faults_.FatalError({}, "stack overflow");
  return false;
}

void OperandStack::Put(ValueType type, const void* bytes, uint32_t size) {
  std::memcpy(data_.data() + length_, bytes, size);
  length_ += size;
  kinds_[count_++] = type;
}

void OperandStack::PushWhole(ValueType type, int32_t value) {
  if (Room(4)) Put(type, &value, 4);
}

void OperandStack::PushSingle(float value) {
  if (Room(4)) Put(kTypeSingle, &value, 4);
}

void OperandStack::PushDouble(double value) {
  if (Room(8)) Put(kTypeDouble, &value, 8);
}

void OperandStack::PushString(ScriptString* value) {
  if (Room(8))
    Put(kTypeString, &value, 8);
  else
    ScriptString::Release(value);
}

void OperandStack::PushVariant(ScriptVariant* value) {
  if (Room(8))
    Put(kTypeVariant, &value, 8);
  else
    ScriptVariant::Release(value);
}

void OperandStack::Push(const ScriptValue& value) {
  switch (value.type) {
    case kTypeString: PushString(value.text); break;
    case kTypeVariant: PushVariant(value.variant); break;
    case kTypeSingle: PushSingle(value.single); break;
    case kTypeDouble: PushDouble(value.real); break;
    case kTypeLong: PushLong(value.whole); break;
    default: PushInteger(value.whole); break;
  }
}

bool OperandStack::Take(ValueType type, void* bytes) {
  const uint32_t size = SizeOf(type);
  if (count_ == 0) {
    faults_.FatalError({}, "stack underflow");
    return false;
  }
  // The compiler keeps the types in step; a damaged image must never make
  // a number be taken for a pointer.
  if (kinds_[count_ - 1] != type || length_ < size) {
    faults_.FatalError({}, "stack kind mismatch");
    return false;
  }
  length_ -= size;
  --count_;
  std::memcpy(bytes, data_.data() + length_, size);
  return true;
}

int32_t OperandStack::PopWhole(ValueType type) {
  int32_t value = 0;
  Take(type, &value);
  return value;
}

float OperandStack::PopSingle() {
  float value = 0;
  Take(kTypeSingle, &value);
  return value;
}

double OperandStack::PopDouble() {
  double value = 0;
  Take(kTypeDouble, &value);
  return value;
}

ScriptString* OperandStack::PopString() {
  ScriptString* value = nullptr;
  Take(kTypeString, &value);
  return value;
}

ScriptVariant* OperandStack::PopVariant() {
  ScriptVariant* value = nullptr;
  Take(kTypeVariant, &value);
  return value;
}

ScriptValue OperandStack::Pop(ValueType type) {
  ScriptValue value;
  switch (type) {
    case kTypeString: value.text = PopString(); break;
    case kTypeVariant: value.variant = PopVariant(); break;
    case kTypeSingle: value.single = PopSingle(); break;
    case kTypeDouble: value.real = PopDouble(); break;
    default: value.whole = PopWhole(type); break;
  }
  value.type = type;
  return value;
}

void OperandStack::PopAny() {
  if (count_ == 0) {
    faults_.FatalError({}, "stack underflow");
    return;
  }
  ScriptValue value = Pop(kinds_[count_ - 1]);
  ReleaseValue(value);
}

std::optional<int32_t> OperandStack::SlotAt(int64_t offset) {
  if (offset < 0 || offset + 4 > length_) {
    faults_.FatalError({}, "stack underflow");
    return std::nullopt;
  }
  int32_t value = 0;
  std::memcpy(&value, data_.data() + offset, 4);
  return value;
}

}  // namespace ql::script
