// The arguments of an IDispatch call as the entry of a member takes them.
//
// An entry's C parameters say what it takes: a 32-bit integer (VT_I4, or
// VT_UI4 unsigned), a VARIANT_BOOL (VT_BOOL; no entry takes another 16-bit
// value), a BSTR, a VARIANT or an IDispatch pointer by value, or a pointer
// to one of them for an in/out parameter. The last pointer of a method or a
// property get may be its result instead, which Invoke hands back in the
// caller's result variant.
//
// An argument by value is coerced to its parameter's type: the integer types
// and VT_BOOL into one another where the value fits (DISP_E_OVERFLOW
// otherwise), VT_EMPTY as 0 or the null string; a VT_BYREF argument is
// read through its pointer. An in/out argument is the caller's variable: a
// VT_BYREF pointer to the parameter's type, or VT_BYREF | VT_VARIANT, whose
// variant receives what the entry left, in the parameter's type.
#pragma once

#include <cstdint>
#include <type_traits>

#include "automation/automation.h"

namespace ql::automation {

template <typename T>
struct VariantTypeOf;
template <>
struct VariantTypeOf<int32_t> {
  static constexpr VARTYPE kType = VT_I4;
};
template <>
struct VariantTypeOf<uint32_t> {
  static constexpr VARTYPE kType = VT_UI4;
};
template <>
struct VariantTypeOf<VARIANT_BOOL> {
  static constexpr VARTYPE kType = VT_BOOL;
};
template <>
struct VariantTypeOf<BSTR> {
  static constexpr VARTYPE kType = VT_BSTR;
};
template <>
struct VariantTypeOf<VARIANT> {
  static constexpr VARTYPE kType = VT_VARIANT;
};
template <>
struct VariantTypeOf<IDispatch*> {
  static constexpr VARTYPE kType = VT_DISPATCH;
};

template <typename T>
concept ArgumentValue = requires { VariantTypeOf<T>::kType; };

// A pointer parameter to a value type: in/out (or the result).
template <typename T>
struct ByReference : std::false_type {};
template <ArgumentValue T>
struct ByReference<T*> : std::true_type {};

template <typename P>
constexpr VARTYPE ParameterTypeOf() {
  if constexpr (ByReference<P>::value)
    return VT_BYREF | VariantTypeOf<std::remove_pointer_t<P>>::kType;
  else
    return VariantTypeOf<P>::kType;
}

// An argument coerced to a parameter's type; the strings, interfaces and
// variants are the caller's, borrowed for the call.
HRESULT CoerceArgument(const VARIANT& given, int32_t& value);
HRESULT CoerceArgument(const VARIANT& given, uint32_t& value);
HRESULT CoerceArgument(const VARIANT& given, VARIANT_BOOL& value);
HRESULT CoerceArgument(const VARIANT& given, BSTR& value);
HRESULT CoerceArgument(const VARIANT& given, IDispatch*& value);
HRESULT CoerceArgument(const VARIANT& given, VARIANT& value);

// What an in/out argument's variant of another type than the parameter's
// gives the entry: its number coerced; for a string, an interface or a
// variant only VT_EMPTY, as null (the entry may free what it is given).
HRESULT CoerceVariable(const VARIANT& variable, int32_t& value);
HRESULT CoerceVariable(const VARIANT& variable, uint32_t& value);
HRESULT CoerceVariable(const VARIANT& variable, VARIANT_BOOL& value);
HRESULT CoerceVariable(const VARIANT& variable, BSTR& value);
HRESULT CoerceVariable(const VARIANT& variable, IDispatch*& value);
HRESULT CoerceVariable(const VARIANT& variable, VARIANT& value);

// Where an in/out argument of exactly the type keeps its value (its own
// pointer, or the member of the variant it points to); null otherwise.
int32_t* ReferenceOf(VARIANT& given, int32_t*);
uint32_t* ReferenceOf(VARIANT& given, uint32_t*);
VARIANT_BOOL* ReferenceOf(VARIANT& given, VARIANT_BOOL*);
BSTR* ReferenceOf(VARIANT& given, BSTR*);
IDispatch** ReferenceOf(VARIANT& given, IDispatch**);
VARIANT* ReferenceOf(VARIANT& given, VARIANT*);

// The variant takes over the value (a string, interface or variant's
// contents); it held nothing before.
void StoreValue(VARIANT& target, int32_t value);
void StoreValue(VARIANT& target, uint32_t value);
void StoreValue(VARIANT& target, VARIANT_BOOL value);
void StoreValue(VARIANT& target, BSTR value);
void StoreValue(VARIANT& target, IDispatch* value);
void StoreValue(VARIANT& target, VARIANT& value);

// Frees what a value the entry handed out owns.
void FreeValue(int32_t);
void FreeValue(uint32_t);
void FreeValue(VARIANT_BOOL);
void FreeValue(BSTR value);
void FreeValue(IDispatch* value);
void FreeValue(VARIANT& value);

// An argument by value.
template <typename T>
class InArgument {
 public:
  HRESULT Take(VARIANT& given) { return CoerceArgument(given, value_); }
  T Pass() { return value_; }
  void Finish() {}

 private:
  T value_{};
};

// An in/out argument: the caller's variable, or a value in the parameter's
// type that goes back into the caller's variant after the call.
template <typename T>
class RefArgument {
 public:
  HRESULT Take(VARIANT& given) {
    if ((pointer_ = ReferenceOf(given, static_cast<T*>(nullptr)))) return S_OK;
    if (given.vt != (VT_BYREF | VT_VARIANT) || !given.pvarVal) return DISP_E_TYPEMISMATCH;
    const HRESULT coerced = CoerceVariable(*given.pvarVal, converted_);
    if (coerced != S_OK) return coerced;
    variable_ = given.pvarVal;
    pointer_ = &converted_;
    return S_OK;
  }
  T* Pass() { return pointer_; }
  void Finish() {
    if (!variable_) return;
    VariantClear(variable_);
    StoreValue(*variable_, converted_);
  }

 private:
  T* pointer_ = nullptr;
  T converted_{};
  VARIANT* variable_ = nullptr;
};

// The result of a method or property get: into the caller's result variant
// when the entry answered S_OK, freed otherwise.
template <typename T>
class ResultArgument {
 public:
  ResultArgument() = default;
  ResultArgument(const ResultArgument&) = delete;
  ResultArgument& operator=(const ResultArgument&) = delete;
  ~ResultArgument() {
    if (!stored_) FreeValue(value_);
  }
  T* Pass() { return &value_; }
  void Store(VARIANT* result) {
    if (!result) return;
    VariantInit(result);
    StoreValue(*result, value_);
    stored_ = true;
  }

 private:
  T value_{};
  bool stored_ = false;
};

}  // namespace ql::automation
