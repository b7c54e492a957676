#include "automationcommon/eventarguments.h"

#include <cstring>

namespace ql::automation {

EventArguments::~EventArguments() {
  for (size_t slot = 0; slot < textCount_; ++slot) SysFreeString(texts_[slot]);
  for (size_t slot = 0; slot < arrayCount_; ++slot)
    if (arrays_[slot]) SafeArrayDestroy(arrays_[slot]);
}

VARIANT& EventArguments::Next(VARTYPE type) {
  VARIANT& variant = variants_[count_++];
  VariantInit(&variant);
  variant.vt = type;
  return variant;
}

void EventArguments::Number(int32_t value) { Next(VT_I4).lVal = value; }

void EventArguments::Flag(bool on) { Next(VT_I2).iVal = on ? 1 : 0; }

bool EventArguments::Text(std::u16string_view text) {
  BSTR made = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!made) return false;
  texts_[textCount_++] = made;
  Next(VT_BSTR).bstrVal = made;
  return true;
}

std::optional<size_t> EventArguments::Bytes(const void* data, size_t count) {
  if (!data) count = 0;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(count));
  if (!array) return std::nullopt;
  if (count != 0) std::memcpy(array->pvData, data, count);
  const size_t slot = arrayCount_++;
  arrays_[slot] = array;
  Next(VT_BYREF | VT_ARRAY | VT_UI1).pparray = &arrays_[slot];
  return slot;
}

std::optional<size_t> EventArguments::TextReference(std::u16string_view text) {
  BSTR made = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!made) return std::nullopt;
  const size_t slot = textCount_++;
  texts_[slot] = made;
  Next(VT_BYREF | VT_BSTR).pbstrVal = &texts_[slot];
  return slot;
}

size_t EventArguments::FlagReference(bool on) {
  const size_t slot = flagCount_++;
  flags_[slot] = on ? 1 : 0;
  Next(VT_BYREF | VT_BOOL).pboolVal = &flags_[slot];
  return slot;
}

size_t EventArguments::NumberReference(int32_t value) {
  const size_t slot = numberCount_++;
  numbers_[slot] = value;
  Next(VT_BYREF | VT_I4).plVal = &numbers_[slot];
  return slot;
}

void EventArguments::Variable(int32_t* value) { Next(VT_BYREF | VT_I4).plVal = value; }

size_t ElementCount(SAFEARRAY* array) {
  LONG lower = 0;
  LONG upper = -1;
  if (!array || SafeArrayGetLBound(array, 1, &lower) != S_OK || SafeArrayGetUBound(array, 1, &upper) != S_OK ||
      upper < lower)
    return 0;
  return static_cast<size_t>(int64_t{upper} - lower + 1);
}

}  // namespace ql::automation
