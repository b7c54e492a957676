// The arguments of one event as the object fires it to its sinks, in the
// member's order: numbers, texts and byte arrays the object makes and frees
// after the event, by-reference values the sinks may change (read back with
// the slot each call gives), and the variables of the kernel's own the
// sinks write into.
//
// The variant types are those sinks receive: numbers VT_I4, by-value
// booleans VT_I2 holding 0 or 1, texts VT_BSTR, byte arrays VT_BYREF |
// VT_ARRAY | VT_UI1, by-reference numbers VT_BYREF | VT_I4, texts VT_BYREF
// | VT_BSTR and booleans VT_BYREF | VT_BOOL (16 bits).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "automation/automation.h"

namespace ql::automation {

class EventArguments {
 public:
  static constexpr size_t kMaxArguments = 12;

  EventArguments() = default;
  ~EventArguments();
  EventArguments(const EventArguments&) = delete;
  EventArguments& operator=(const EventArguments&) = delete;

  void Number(int32_t value);
  void Flag(bool on);
  // False when the text cannot be made; the event is then not fired.
  bool Text(std::u16string_view text);
  // A new array of the bytes from index 0 (none for null data), by
  // reference: its slot, or none when it cannot be made.
  std::optional<size_t> Bytes(const void* data, size_t count);
  // A text by reference: its slot, or none when it cannot be made.
  std::optional<size_t> TextReference(std::u16string_view text);
  // A 16-bit boolean by reference, starting as `on`: its slot.
  size_t FlagReference(bool on);
  // A number the object keeps, by reference: its slot.
  size_t NumberReference(int32_t value);
  // The caller's own variable, which the sinks write.
  void Variable(int32_t* value);

  // What the sinks left in a slot: the array (which may be another than
  // the one made, or null), the text, the boolean, the number.
  SAFEARRAY* ArrayAt(size_t slot) const { return arrays_[slot]; }
  BSTR TextAt(size_t slot) const { return texts_[slot]; }
  bool FlagAt(size_t slot) const { return flags_[slot] != 0; }
  int32_t NumberAt(size_t slot) const { return numbers_[slot]; }

  std::span<const VARIANT> List() const { return {variants_.data(), count_}; }

 private:
  VARIANT& Next(VARTYPE type);

  std::array<VARIANT, kMaxArguments> variants_{};
  size_t count_ = 0;
  // What the by-reference and owned arguments point to or hold; each slot
  // stays where it is while the event is fired.
  std::array<BSTR, kMaxArguments> texts_{};
  size_t textCount_ = 0;
  std::array<SAFEARRAY*, kMaxArguments> arrays_{};
  size_t arrayCount_ = 0;
  std::array<VARIANT_BOOL, kMaxArguments> flags_{};
  size_t flagCount_ = 0;
  std::array<int32_t, kMaxArguments> numbers_{};
  size_t numberCount_ = 0;
};

// The number of elements of an array a sink handed back: upper bound -
// lower bound + 1, 0 for none or an array without elements.
size_t ElementCount(SAFEARRAY* array);

}  // namespace ql::automation
