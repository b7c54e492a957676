/*
 * Owns the strings and variants on a script's operand stack from push to pop. A push takes over
 * its pointer and releases it when there is no room, so callers must not release it after pushing;
 * a typed pop hands the pointer back to the caller. Underflow, overflow and kind mismatches are
 * reported to faults_ as fatal errors.
 */
#include "script/operandstack.h"

#include <cstring>

namespace ql::script {

void ReleaseValue(ScriptValue& value) {
  if (value.type == kTypeString) ScriptString::Release(value.text);
  if (value.type == kTypeVariant) ScriptVariant::Release(value.variant);
  value.type = kTypeInteger;
  value.real = 0;
}

// The plain copy still shares the pointer, so strings and variants get a block of their own;
// otherwise releasing both values would free it twice.
ScriptValue CopyValue(ScriptFaults& faults, const ScriptValue& value) {
  ScriptValue copy = value;
  if (value.type == kTypeString) copy.text = ScriptString::Create(faults, TextOf(value.text));
  if (value.type == kTypeVariant) copy.variant = value.variant ? ScriptVariant::CreateCopy(*value.variant) : nullptr;
  return copy;
}

OperandStack::~OperandStack() {
  while (count_) PopAny();
}

void OperandStack::Overflow() { faults_.FatalError({}, "stack overflow"); }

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

void OperandStack::TakeFault() {
  // The compiler keeps the types in step; a damaged image must never make
  // a number be taken for a pointer.
  faults_.FatalError({}, count_ == 0 ? "stack underflow" : "stack kind mismatch");
}

std::string OperandStack::PopText() {
  ScriptString* string = PopString();
  std::string text(TextOf(string));
  ScriptString::Release(string);
  return text;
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
  // The offset counts bytes from the start of data_: with length_ 12, offset 8 is the last one
  // accepted.
  if (offset < 0 || offset + 4 > length_) {
    faults_.FatalError({}, "stack underflow");
    return std::nullopt;
  }
  int32_t value = 0;
  std::memcpy(&value, data_.data() + offset, 4);
  return value;
}

}  // namespace ql::script
