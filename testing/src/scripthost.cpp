#include "testing/scripthost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "text/utf16.h"

namespace ql::testing {
namespace {

const std::map<VARTYPE, std::string>& TypeNames() {
  static const std::map<VARTYPE, std::string> names = {
      {VT_EMPTY, "empty"}, {VT_NULL, "null"}, {VT_I1, "i1"},     {VT_UI1, "ui1"},   {VT_I2, "i2"},
      {VT_UI2, "ui2"},     {VT_I4, "i4"},     {VT_UI4, "ui4"},   {VT_BOOL, "bool"}, {VT_BSTR, "bstr"},
      {VT_R8, "r8"},       {VT_INT, "int"},   {VT_UINT, "uint"},
  };
  return names;
}

std::string TypeName(VARTYPE type) {
  const auto found = TypeNames().find(type);
  return found == TypeNames().end() ? "vt" + std::to_string(type) : found->second;
}

std::string ShowText(BSTR text) {
  if (!text) return "null";
  std::string shown;
  for (const char16_t unit : std::u16string_view(text, SysStringLen(text)))
    shown += unit == 0 ? std::string("|") : Utf16ToUtf8(std::u16string_view(&unit, 1));
  return "\"" + shown + "\"";
}

std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

// An integer element of the type at the address.
int64_t ElementAt(VARTYPE type, const void* element) {
  int64_t value = 0;
  switch (type) {
    case VT_I1:
      value = *static_cast<const int8_t*>(element);
      break;
    case VT_UI1:
      value = *static_cast<const uint8_t*>(element);
      break;
    case VT_I2:
      value = *static_cast<const int16_t*>(element);
      break;
    case VT_UI2:
      value = *static_cast<const uint16_t*>(element);
      break;
    case VT_I4:
      value = *static_cast<const int32_t*>(element);
      break;
    case VT_UI4:
      value = *static_cast<const uint32_t*>(element);
      break;
    default:
      break;
  }
  return value;
}

}  // namespace

Value::Value(int32_t number) {
  VariantInit(&variant_);
  variant_.vt = VT_I4;
  variant_.lVal = number;
}

Value::Value(std::u16string_view text) {
  VariantInit(&variant_);
  variant_.vt = VT_BSTR;
  variant_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

Value::Value(const Value& other) {
  VariantInit(&variant_);
  VariantCopy(&variant_, &other.variant_);
}

Value& Value::operator=(const Value& other) {
  if (this != &other) VariantCopy(&variant_, &other.variant_);
  return *this;
}

Value Value::Boolean(bool on) {
  Value value;
  value.variant_.vt = VT_BOOL;
  value.variant_.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
  return value;
}

Value Value::Short(int16_t number) {
  Value value;
  value.variant_.vt = VT_I2;
  value.variant_.iVal = number;
  return value;
}

Value Value::Byte(uint8_t number) {
  Value value;
  value.variant_.vt = VT_UI1;
  value.variant_.bVal = number;
  return value;
}

Value Value::Real(double number) {
  Value value;
  value.variant_.vt = VT_R8;
  value.variant_.dblVal = number;
  return value;
}

Value Value::Array(VARTYPE type, const std::vector<int64_t>& elements) {
  Value value;
  SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(elements.size()));
  void* data = nullptr;
  if (!array || SafeArrayAccessData(array, &data) != S_OK) return value;
  auto* bytes = static_cast<uint8_t*>(data);
  for (size_t index = 0; index < elements.size(); ++index)
    std::memcpy(bytes + index * array->cbElements, &elements[index], array->cbElements);
  SafeArrayUnaccessData(array);
  value.variant_.vt = VT_ARRAY | type;
  value.variant_.parray = array;
  return value;
}

std::vector<int64_t> Value::Elements() const {
  std::vector<int64_t> elements;
  SAFEARRAY* array = (variant_.vt & VT_ARRAY) ? variant_.parray : nullptr;
  void* data = nullptr;
  if (!array || SafeArrayAccessData(array, &data) != S_OK) return elements;
  const auto type = static_cast<VARTYPE>(variant_.vt & ~VT_ARRAY);
  for (ULONG index = 0; index < array->rgsabound[0].cElements; ++index)
    elements.push_back(ElementAt(type, static_cast<const uint8_t*>(data) + index * array->cbElements));
  SafeArrayUnaccessData(array);
  return elements;
}

std::string Show(const VARIANT& variant) {
  if (variant.vt & VT_ARRAY) {
    const auto type = static_cast<VARTYPE>(variant.vt & ~VT_ARRAY);
    std::string shown = TypeName(type) + "[";
    SAFEARRAY* array = variant.parray;
    void* data = nullptr;
    if (array && SafeArrayAccessData(array, &data) == S_OK) {
      for (ULONG index = 0; index < array->rgsabound[0].cElements; ++index) {
        const auto* element = static_cast<const uint8_t*>(data) + index * array->cbElements;
        if (index) shown += " ";
        // Integers as the bits of their element.
        uint64_t bits = 0;
        if (type != VT_BSTR) std::memcpy(&bits, element, std::min<size_t>(array->cbElements, sizeof bits));
        shown += type == VT_BSTR ? ShowText(*reinterpret_cast<const BSTR*>(element)) : Hex(bits);
      }
      SafeArrayUnaccessData(array);
    }
    return shown + "]";
  }
  switch (variant.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return TypeName(variant.vt);
    case VT_BSTR:
      return "bstr " + ShowText(variant.bstrVal);
    case VT_BOOL:
      return "bool " + std::to_string(variant.boolVal);
    case VT_R8:
      return "r8 " + std::to_string(variant.dblVal);
    default:
      return TypeName(variant.vt) + " " + std::to_string(ElementAt(variant.vt, &variant.lVal));
  }
}

VARIANT Argument::Pass() {
  if (!variable_) return value_.Variant();
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BYREF | VT_VARIANT;
  reference.pvarVal = &variable_->Variant();
  return reference;
}

DISPID ScriptHost::Id(std::u16string_view name) const {
  std::u16string text(name);
  LPOLESTR names[] = {text.data()};
  DISPID id = DISPID_UNKNOWN;
  object_->lpVtbl->GetIDsOfNames(object_, &IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  return id;
}

Outcome ScriptHost::Invoke(std::u16string_view name, WORD flags, std::vector<Argument>& arguments) const {
  // The last argument first.
  std::vector<VARIANT> passed;
  for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) passed.push_back(argument->Pass());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{passed.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr, static_cast<UINT>(passed.size()),
                        flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
  Outcome outcome;
  UINT argumentError = 0;
  outcome.answer = object_->lpVtbl->Invoke(object_, Id(name), &IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                            &outcome.result.Variant(), nullptr, &argumentError);
  return outcome;
}

Outcome ScriptHost::Call(std::u16string_view method, std::vector<Argument> arguments) const {
  return Invoke(method, DISPATCH_METHOD, arguments);
}

Outcome ScriptHost::Get(std::u16string_view property) const {
  std::vector<Argument> none;
  return Invoke(property, DISPATCH_PROPERTYGET, none);
}

HRESULT ScriptHost::Put(std::u16string_view property, Argument value) const {
  std::vector<Argument> arguments;
  arguments.push_back(std::move(value));
  return Invoke(property, DISPATCH_PROPERTYPUT, arguments).answer;
}

int32_t ScriptHost::LastResult() const {
  const Outcome outcome = Get(u"LastResult");
  return outcome.result.Variant().vt == VT_I4 ? outcome.result.Variant().lVal : -1;
}

VARIANT& ArgumentAt(DISPPARAMS& arguments, size_t index) { return arguments.rgvarg[arguments.cArgs - 1 - index]; }

std::string ShowArgument(const VARIANT& argument) {
  if (!(argument.vt & VT_BYREF)) return Show(argument);
  VARIANT value;
  VariantInit(&value);
  value.vt = static_cast<VARTYPE>(argument.vt & ~VT_BYREF);
  if (value.vt & VT_ARRAY)
    value.parray = *argument.pparray;
  else if (value.vt == VT_BSTR)
    value.bstrVal = *argument.pbstrVal;
  else if (value.vt == VT_BOOL)
    value.boolVal = *argument.pboolVal;
  else if (value.vt == VT_I4)
    value.lVal = *argument.plVal;
  else
    return "&?";
  return "&" + Show(value);
}

}  // namespace ql::testing
