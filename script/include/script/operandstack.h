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
#include <optional>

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

  void PushInteger(int32_t value) { PushWhole(kTypeInteger, value); }
  void PushLong(int32_t value) { PushWhole(kTypeLong, value); }
  void PushSingle(float value);
  void PushDouble(double value);
  // Take ownership. A null string stands for the empty text; a null
  // Variant comes only from a failed allocation, after which the task ends.
  void PushString(ScriptString* value);
  void PushVariant(ScriptVariant* value);
  // Any typed value; ownership passes to the stack.
  void Push(const ScriptValue& value);

  int32_t PopInteger() { return PopWhole(kTypeInteger); }
  int32_t PopLong() { return PopWhole(kTypeLong); }
  float PopSingle();
  double PopDouble();
  // Ownership passes to the caller.
  ScriptString* PopString();
  ScriptVariant* PopVariant();
  // A value of the type, checked like the typed pops.
  ScriptValue Pop(ValueType type);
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
  static uint32_t SizeOf(ValueType type) { return type == kTypeInteger || type == kTypeLong || type == kTypeSingle ? 4 : 8; }
  bool Room(uint32_t bytes);
  void Put(ValueType type, const void* bytes, uint32_t size);
  // Checks the top entry and takes its bytes; false after the fault.
  bool Take(ValueType type, void* bytes);
  void PushWhole(ValueType type, int32_t value);
  int32_t PopWhole(ValueType type);

  ScriptFaults& faults_;
  std::array<uint8_t, kCapacity> data_{};
  std::array<ValueType, kCapacity> kinds_{};
  uint32_t length_ = 0;
  uint32_t count_ = 0;
};

}  // namespace ql::script
