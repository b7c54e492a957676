#include "automationcommon/variantarrays.h"

#include <cstring>

#include "framework/kernelerrors.h"

namespace ql::automation {
namespace {

template <typename T>
bool MakeValueArray(VARIANT& variant, VARTYPE type, std::span<const T> values) {
  VariantInit(&variant);
  SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(values.size()));
  if (!array) return false;
  void* data = nullptr;
  if (SafeArrayAccessData(array, &data) != S_OK) {
    SafeArrayDestroy(array);
    return false;
  }
  if (!values.empty()) std::memcpy(data, values.data(), values.size_bytes());
  SafeArrayUnaccessData(array);
  variant.vt = VT_ARRAY | type;
  variant.parray = array;
  return true;
}

}  // namespace

SAFEARRAY* ArrayOf(const VARIANT& variant) {
  if (!(variant.vt & VT_ARRAY)) return nullptr;
  if (variant.vt & VT_BYREF) return variant.pparray ? *variant.pparray : nullptr;
  return variant.parray;
}

int32_t CheckVariantArray(const VARIANT& variant, VARTYPE elementType, int64_t needed) {
  if (needed < 0) return TE_INVALID_PARAM;
  if (!(variant.vt & VT_ARRAY)) return TE_VRNTNOTARRAY;
  if ((variant.vt & ~(VT_ARRAY | VT_BYREF)) != elementType) return TE_VRNTWRONGTYPE;
  SAFEARRAY* array = ArrayOf(variant);
  LONG lower = 0;
  LONG upper = -1;
  // An array the variant does not hold has no elements.
  if (array && (SafeArrayGetLBound(array, 1, &lower) != S_OK || SafeArrayGetUBound(array, 1, &upper) != S_OK))
    upper = lower - 1;
  if (int64_t{upper} - lower + 1 < needed) return TE_VRNTARRAYTOOSMALL;
  return 0;
}

bool MakeArray(VARIANT& variant, std::span<const uint32_t> values) { return MakeValueArray(variant, VT_UI4, values); }

bool MakeArray(VARIANT& variant, std::span<const uint16_t> values) { return MakeValueArray(variant, VT_UI2, values); }

bool MakeArray(VARIANT& variant, std::span<const uint8_t> values) { return MakeValueArray(variant, VT_UI1, values); }

bool MakeArray(VARIANT& variant, std::span<const char16_t* const> texts) {
  VariantInit(&variant);
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
  if (!array) return false;
  void* data = nullptr;
  if (SafeArrayAccessData(array, &data) != S_OK) {
    SafeArrayDestroy(array);
    return false;
  }
  auto* strings = static_cast<BSTR*>(data);
  bool copied = true;
  for (size_t index = 0; index < texts.size() && copied; ++index) {
    if (!texts[index]) continue;
    strings[index] = SysAllocString(texts[index]);
    copied = strings[index] != nullptr;
  }
  SafeArrayUnaccessData(array);
  if (!copied) {
    SafeArrayDestroy(array);
    return false;
  }
  variant.vt = VT_ARRAY | VT_BSTR;
  variant.parray = array;
  return true;
}

}  // namespace ql::automation
