// The operand stack of a script task: 2048 bytes filled upwards without
// padding (4 bytes for an Integer, Long or Single, 8 for a Double and for
// the pointer to an owned String or Variant), and the recorded type of
// every entry. Faults are fatal errors of the task: a push that does not
// fit ("stack overflow") pushes nothing; a pop of an empty stack ("stack
// underflow") or of an entry of another type ("stack kind mismatch") takes
// nothing and answers 0 or null.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "script/scriptfaults.h"
#include "script/scriptvalue.h"

namespace ql::script {

class OperandStack {
 public:
  static constexpr uint32_t kCapacity = 2048;

  explicit OperandStack(ScriptFaults& faults) : faults_(faults) {}
  ~OperandStack();
  OperandStack(const OperandStack&) = delete;
  OperandStack& operator=(const OperandStack&) = delete;

  // An Integer or Long by its type.
  void PushWhole(ValueType type, int32_t value) { PushEntry(type, value); }
  void PushInteger(int32_t value) { PushWhole(kTypeInteger, value); }
  void PushLong(int32_t value) { PushWhole(kTypeLong, value); }
  void PushSingle(float value) { PushEntry(kTypeSingle, value); }
  void PushDouble(double value) { PushEntry(kTypeDouble, value); }
  // Take ownership. A null string stands for the empty text; a null
  // Variant comes only from a failed allocation, after which the task ends.
  void PushString(ScriptString* value);
  void PushVariant(ScriptVariant* value);
  // Any typed value; ownership passes to the stack.
  void Push(const ScriptValue& value) {
    switch (value.type) {
      case kTypeString: PushString(value.text); break;
      case kTypeVariant: PushVariant(value.variant); break;
      case kTypeSingle: PushSingle(value.single); break;
      case kTypeDouble: PushDouble(value.real); break;
      case kTypeLong: PushLong(value.whole); break;
      default: PushInteger(value.whole); break;
    }
  }

  int32_t PopWhole(ValueType type) { return PopEntry<int32_t>(type); }
  int32_t PopInteger() { return PopWhole(kTypeInteger); }
  int32_t PopLong() { return PopWhole(kTypeLong); }
  float PopSingle() { return PopEntry<float>(kTypeSingle); }
  double PopDouble() { return PopEntry<double>(kTypeDouble); }
  // Ownership passes to the caller.
  ScriptString* PopString() { return PopEntry<ScriptString*>(kTypeString); }
  ScriptVariant* PopVariant() { return PopEntry<ScriptVariant*>(kTypeVariant); }
  // A String entry's text; the string is released.
  std::string PopText();
  // A value of the type, checked like the typed pops.
  ScriptValue Pop(ValueType type) {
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
  // Pops the top entry by its recorded type and releases it.
  void PopAny();

  // The recorded type of the top entry, kTypeNone when empty.
  ValueType TopKind() const { return count_ ? kinds_[count_ - 1] : kTypeNone; }
  uint32_t Length() const { return length_; }
  uint32_t Count() const { return count_; }
  // The 32-bit value at a byte offset of the used part; the fatal "stack
  // underflow" and nothing when it does not lie there.
  std::optional<int32_t> SlotAt(int64_t offset);

 private:
  // The numbers' pushes and pops run for most instructions: they are kept
  // here to be inlined, with the faults out of line.
  bool Room(uint32_t bytes) {
    if (length_ + bytes <= kCapacity && count_ < kCapacity) return true;
    Overflow();
    return false;
  }
  void Put(ValueType type, const void* bytes, uint32_t size) {
    std::memcpy(data_.data() + length_, bytes, size);
    length_ += size;
    kinds_[count_++] = type;
  }
  template <typename Entry>
  void PushEntry(ValueType type, Entry value) {
    if (Room(sizeof value)) Put(type, &value, sizeof value);
  }
  // Checks the top entry and takes it; a zero value after the fault.
  template <typename Entry>
  Entry PopEntry(ValueType type) {
    Entry value{};
    if (count_ == 0 || kinds_[count_ - 1] != type || length_ < sizeof value) {
      TakeFault();
      return value;
    }
    length_ -= sizeof value;
    --count_;
    std::memcpy(&value, data_.data() + length_, sizeof value);
    return value;
  }
  void Overflow();
  // "stack underflow" for an empty stack, else "stack kind mismatch".
  void TakeFault();

  // The two fill counts lie apart: side by side, the compiler updates them
  // as one vector after separate stores, which stalls the next pop.
  ScriptFaults& faults_;
  uint32_t length_ = 0;
  std::array<uint8_t, kCapacity> data_{};
  uint32_t count_ = 0;
  std::array<ValueType, kCapacity> kinds_{};
};

}  // namespace ql::script
