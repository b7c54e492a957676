#include "automationcommon/dispatcharguments.h"

#include <limits>
#include <optional>

namespace ql::automation {
namespace {

// The variant a by-reference argument points to, or the argument itself.
const VARIANT& Referenced(const VARIANT& given) {
  return given.vt == (VT_BYREF | VT_VARIANT) && given.pvarVal ? *given.pvarVal : given;
}

// The integer the argument holds (VT_EMPTY: 0, VT_BOOL: 0 or -1), its
// reference followed; none for another type.
std::optional<int64_t> IntegerOf(const VARIANT& argument) {
  const VARIANT& given = Referenced(argument);
  const bool reference = (given.vt & VT_BYREF) != 0;
  if (reference && !given.byref) return std::nullopt;
  switch (given.vt & ~VT_BYREF) {
    case VT_EMPTY:
      if (reference) return std::nullopt;
      return 0;
    case VT_I1:
      return reference ? *given.pcVal : given.cVal;
    case VT_UI1:
      return reference ? *given.pbVal : given.bVal;
    case VT_I2:
      return reference ? *given.piVal : given.iVal;
    case VT_BOOL:
      return reference ? *given.pboolVal : given.boolVal;
    case VT_UI2:
      return reference ? *given.puiVal : given.uiVal;
    case VT_I4:
    case VT_INT:
      return reference ? *given.plVal : given.lVal;
    case VT_UI4:
    case VT_UINT:
      return reference ? *given.pulVal : given.ulVal;
    default:
      return std::nullopt;
  }
}

template <typename T>
HRESULT CoerceInteger(const VARIANT& given, T& value) {
  const std::optional<int64_t> number = IntegerOf(given);
  if (!number) return DISP_E_TYPEMISMATCH;
  if (*number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max()) return DISP_E_OVERFLOW;
  value = static_cast<T>(*number);
  return S_OK;
}

// A string or an interface, borrowed: held by the argument or what it
// refers to, or null for VT_EMPTY.
template <typename T>
HRESULT CoercePointer(const VARIANT& argument, VARTYPE type, T VARIANT::*held, T* VARIANT::*referred, T& value) {
  const VARIANT& given = Referenced(argument);
  if (given.vt == type) {
    value = given.*held;
  } else if (given.vt == (VT_BYREF | type) && given.*referred) {
    value = *(given.*referred);
  } else if (given.vt == VT_EMPTY) {
    value = nullptr;
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

template <typename T>
T* Member(VARIANT& given, VARTYPE type, T* VARIANT::*reference, T VARIANT::*value) {
  if (given.vt == (VT_BYREF | type)) return given.*reference;
  if (given.vt == (VT_BYREF | VT_VARIANT) && given.pvarVal && given.pvarVal->vt == type) return &(given.pvarVal->*value);
  return nullptr;
}

}  // namespace

HRESULT CoerceArgument(const VARIANT& given, int32_t& value) { return CoerceInteger(given, value); }

HRESULT CoerceArgument(const VARIANT& given, uint32_t& value) { return CoerceInteger(given, value); }

HRESULT CoerceArgument(const VARIANT& given, VARIANT_BOOL& value) {
  const std::optional<int64_t> number = IntegerOf(given);
  if (!number) return DISP_E_TYPEMISMATCH;
  value = *number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CoerceArgument(const VARIANT& argument, BSTR& value) {
  return CoercePointer(argument, VT_BSTR, &VARIANT::bstrVal, &VARIANT::pbstrVal, value);
}

HRESULT CoerceArgument(const VARIANT& argument, IDispatch*& value) {
  return CoercePointer(argument, VT_DISPATCH, &VARIANT::pdispVal, &VARIANT::ppdispVal, value);
}

HRESULT CoerceArgument(const VARIANT& given, VARIANT& value) {
  value = Referenced(given);
  return S_OK;
}

HRESULT CoerceVariable(const VARIANT& variable, int32_t& value) { return CoerceArgument(variable, value); }

HRESULT CoerceVariable(const VARIANT& variable, uint32_t& value) { return CoerceArgument(variable, value); }

HRESULT CoerceVariable(const VARIANT& variable, VARIANT_BOOL& value) { return CoerceArgument(variable, value); }

HRESULT CoerceVariable(const VARIANT& variable, BSTR& value) {
  value = nullptr;
  return variable.vt == VT_EMPTY ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT CoerceVariable(const VARIANT& variable, IDispatch*& value) {
  value = nullptr;
  return variable.vt == VT_EMPTY ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT CoerceVariable(const VARIANT&, VARIANT&) { return DISP_E_TYPEMISMATCH; }

int32_t* ReferenceOf(VARIANT& given, int32_t*) { return Member(given, VT_I4, &VARIANT::plVal, &VARIANT::lVal); }

uint32_t* ReferenceOf(VARIANT& given, uint32_t*) { return Member(given, VT_UI4, &VARIANT::pulVal, &VARIANT::ulVal); }

VARIANT_BOOL* ReferenceOf(VARIANT& given, VARIANT_BOOL*) {
  return Member(given, VT_BOOL, &VARIANT::pboolVal, &VARIANT::boolVal);
}

BSTR* ReferenceOf(VARIANT& given, BSTR*) { return Member(given, VT_BSTR, &VARIANT::pbstrVal, &VARIANT::bstrVal); }

IDispatch** ReferenceOf(VARIANT& given, IDispatch**) {
  return Member(given, VT_DISPATCH, &VARIANT::ppdispVal, &VARIANT::pdispVal);
}

VARIANT* ReferenceOf(VARIANT& given, VARIANT*) {
  return given.vt == (VT_BYREF | VT_VARIANT) ? given.pvarVal : nullptr;
}

void StoreValue(VARIANT& target, int32_t value) {
  target.vt = VT_I4;
  target.lVal = value;
}

void StoreValue(VARIANT& target, uint32_t value) {
  target.vt = VT_UI4;
  target.ulVal = value;
}

void StoreValue(VARIANT& target, VARIANT_BOOL value) {
  target.vt = VT_BOOL;
  target.boolVal = value;
}

void StoreValue(VARIANT& target, BSTR value) {
  target.vt = VT_BSTR;
  target.bstrVal = value;
}

void StoreValue(VARIANT& target, IDispatch* value) {
  target.vt = VT_DISPATCH;
  target.pdispVal = value;
}

void StoreValue(VARIANT& target, VARIANT& value) {
  target = value;
  VariantInit(&value);
}

void FreeValue(int32_t) {}

void FreeValue(uint32_t) {}

void FreeValue(VARIANT_BOOL) {}

void FreeValue(BSTR value) { SysFreeString(value); }

void FreeValue(IDispatch* value) {
  if (value) value->lpVtbl->Release(value);
}

void FreeValue(VARIANT& value) { VariantClear(&value); }

}  // namespace ql::automation
