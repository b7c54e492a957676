// An automation object's members as a script host calls them: by name through
// IDispatch (GetIDsOfNames, then Invoke with the arguments reversed), each
// in/out parameter given the script's variable by reference (VT_BYREF |
// VT_VARIANT), and what the variants hold shown as text for the tests'
// tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/automation.h"

namespace ql::testing {

// A variant that owns what it holds.
class Value {
 public:
  Value() { VariantInit(&variant_); }
  Value(int32_t number);
  // VT_BSTR of the characters, NULs among them.
  Value(std::u16string_view text);
  Value(const char16_t* text) : Value(std::u16string_view(text)) {}
  Value(const Value& other);
  Value& operator=(const Value& other);
  ~Value() { VariantClear(&variant_); }

  static Value Boolean(bool on);
  static Value Short(int16_t number);
  static Value Byte(uint8_t number);
  static Value Real(double number);
  // A one-dimensional array of the type (VT_I4, VT_I2, VT_UI4 …) from
  // index 0.
  static Value Array(VARTYPE type, const std::vector<int64_t>& elements);

  VARIANT& Variant() { return variant_; }
  const VARIANT& Variant() const { return variant_; }
  // The elements of an integer array, in order.
  std::vector<int64_t> Elements() const;

 private:
  VARIANT variant_;
};

// What the variant holds, its type first: "empty", "null", "i4 5", "ui4 7",
// "bool 1", "bstr \"ab|\"" (a NUL shown as "|"), "ui2[0x10E 0x7]",
// "bstr[\"Enter\" null]".
std::string Show(const VARIANT& variant);
inline std::string Show(const Value& value) { return Show(value.Variant()); }

// An event's argument as a sink writes it down: as Show, a value by
// reference after "&".
std::string ShowArgument(const VARIANT& argument);
// The argument at `index` in the member's order (Invoke's are reversed).
VARIANT& ArgumentAt(DISPPARAMS& arguments, size_t index);

// One argument of a call: a value, or a script's variable by reference.
class Argument {
 public:
  Argument(int32_t number) : value_(number) {}
  Argument(const char16_t* text) : value_(text) {}
  Argument(Value value) : value_(std::move(value)) {}
  Argument(Value* variable) : variable_(variable) {}
  // The argument as Invoke takes it; a value stays owned here.
  VARIANT Pass();

 private:
  Value value_;
  Value* variable_ = nullptr;
};

struct Outcome {
  HRESULT answer = E_FAIL;
  // What a script sees as the member's value.
  Value result;
};

class ScriptHost {
 public:
  // Any dual interface of an object: its first seven entries are
  // IDispatch's.
  template <typename Face>
  explicit ScriptHost(Face* object) : object_(reinterpret_cast<IDispatch*>(object)) {}

  // The member's DISPID; DISPID_UNKNOWN when the object does not know it.
  DISPID Id(std::u16string_view name) const;
  Outcome Call(std::u16string_view method, std::vector<Argument> arguments) const;
  Outcome Get(std::u16string_view property) const;
  HRESULT Put(std::u16string_view property, Argument value) const;
  // LastResult, read by name.
  int32_t LastResult() const;

 private:
  Outcome Invoke(std::u16string_view name, WORD flags, std::vector<Argument>& arguments) const;

  IDispatch* object_;
};

}  // namespace ql::testing
