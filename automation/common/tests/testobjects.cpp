#include "testobjects.h"

#include <string>

#include "text/utf16.h"

namespace ql::automation::test {
namespace {

constexpr Member kCalculatorMembers[] = {
    Method<&ITestCalcVtbl::Digits>(u"Digits", 1),
    Method<&ITestCalcVtbl::Wrap>(u"Wrap", 2),
    Method<&ITestCalcVtbl::Truth>(u"Truth", 3),
    Method<&ITestCalcVtbl::Describe>(u"Describe", 4),
    Method<&ITestCalcVtbl::Refuse>(u"Refuse", 5),
    PropertyGet<&ITestCalcVtbl::get_Value>(u"Value", 0x10),
    PropertyPut<&ITestCalcVtbl::put_Value>(u"Value", 0x10),
};

using CalculatorDispatch = DispatchEntries<ITestCalc, &CalculatorMembers>;

HRESULT SinkGetTypeInfoCount(IDispatch*, UINT* count) {
  *count = 0;
  return S_OK;
}
HRESULT SinkGetTypeInfo(IDispatch*, UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT SinkGetIDsOfNames(IDispatch*, REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }
HRESULT SinkInvoke(IDispatch* self, DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments,
                   VARIANT*, EXCEPINFO*, UINT*) {
  return ObjectOf<RecordingSink>(self).Received(member, iid, locale, flags, arguments);
}

constexpr IDispatchVtbl kSinkEntries = {
    .QueryInterface = &UnknownEntries<IDispatch>::QueryInterface,
    .AddRef = &UnknownEntries<IDispatch>::AddRef,
    .Release = &UnknownEntries<IDispatch>::Release,
    .GetTypeInfoCount = &SinkGetTypeInfoCount,
    .GetTypeInfo = &SinkGetTypeInfo,
    .GetIDsOfNames = &SinkGetIDsOfNames,
    .Invoke = &SinkInvoke,
};

}  // namespace

std::span<const Member> CalculatorMembers() { return kCalculatorMembers; }

const ITestCalcVtbl kCalculatorEntries = {
    .QueryInterface = &UnknownEntries<ITestCalc>::QueryInterface,
    .AddRef = &UnknownEntries<ITestCalc>::AddRef,
    .Release = &UnknownEntries<ITestCalc>::Release,
    .GetTypeInfoCount = &CalculatorDispatch::GetTypeInfoCount,
    .GetTypeInfo = &CalculatorDispatch::GetTypeInfo,
    .GetIDsOfNames = &CalculatorDispatch::GetIDsOfNames,
    .Invoke = &CalculatorDispatch::Invoke,
    .Digits = &Entry<ITestCalc, &Calculator::Digits>::Call,
    .Wrap = &Entry<ITestCalc, &Calculator::Wrap>::Call,
    .Truth = &Entry<ITestCalc, &Calculator::Truth>::Call,
    .Describe = &Entry<ITestCalc, &Calculator::Describe>::Call,
    .Refuse = &Entry<ITestCalc, &Calculator::Refuse>::Call,
    .get_Value = &Entry<ITestCalc, &Calculator::GetValue>::Call,
    .put_Value = &Entry<ITestCalc, &Calculator::PutValue>::Call,
};

Calculator::Calculator() : face_{{&kCalculatorEntries}, this}, events_(*this, DIID_TestEvents) {}

void* Calculator::InterfaceFor(const IID& iid) {
  if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IDispatch) || SameId(iid, IID_ITestCalc)) return Interface();
  if (SameId(iid, IID_IConnectionPointContainer)) return events_.Container();
  return nullptr;
}

HRESULT Calculator::Digits(INT a, INT b, INT c, INT* result) {
  *result = a * 100 + b * 10 + c;
  return S_OK;
}

HRESULT Calculator::Wrap(BSTR* text, INT* count, INT* result) {
  const std::u16string wrapped = u"<" + std::u16string(*text ? *text : u"", SysStringLen(*text)) + u">";
  SysReAllocStringLen(text, wrapped.data(), static_cast<UINT>(wrapped.size()));
  *count = static_cast<INT>(wrapped.size());
  *result = 1;
  return S_OK;
}

HRESULT Calculator::Truth(VARIANT_BOOL on, INT* result) {
  *result = on ? 1 : 0;
  return S_OK;
}

HRESULT Calculator::Describe(VARIANT given, BSTR* text, INT* result) {
  *result = given.vt;
  std::u16string shown;
  if (given.vt == VT_BSTR) shown = std::u16string(given.bstrVal ? given.bstrVal : u"", SysStringLen(given.bstrVal));
  if (given.vt == VT_I4) shown = Utf8ToUtf16(std::to_string(given.lVal));
  if (given.vt == (VT_BYREF | VT_I4)) shown = Utf8ToUtf16("&" + std::to_string(*given.plVal));
  SysReAllocString(text, shown.c_str());
  return S_OK;
}

HRESULT Calculator::Refuse(INT*) { return S_FALSE; }

HRESULT Calculator::GetValue(INT* result) {
  *result = value;
  return S_OK;
}

HRESULT Calculator::PutValue(INT given) {
  value = given;
  return S_OK;
}

RecordingSink::RecordingSink(std::string name, const IID& answers, std::vector<ReceivedEvent>& log, HRESULT answer)
    : face_{{&kSinkEntries}, this}, name_(std::move(name)), answers_(answers), log_(log), answer_(answer) {}

void* RecordingSink::InterfaceFor(const IID& iid) {
  if (SameId(iid, IID_IUnknown) || SameId(iid, answers_)) return &face_.face;
  return nullptr;
}

HRESULT RecordingSink::Received(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments) {
  ReceivedEvent event{name_, member, iid && SameId(*iid, IID_NULL), locale, flags, {}, {}};
  for (UINT index = 0; index < arguments->cArgs; ++index) {
    VARIANT& argument = arguments->rgvarg[index];
    event.types.push_back(argument.vt);
    event.numbers.push_back(argument.vt == VT_I4 ? argument.lVal : 0);
    if (argument.vt == (VT_BYREF | VT_BSTR)) SysReAllocString(argument.pbstrVal, Utf8ToUtf16(name_).c_str());
  }
  log_.push_back(event);
  return answer_;
}

VARIANT Number(int32_t value, VARTYPE type) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = type;
  variant.lVal = value;
  return variant;
}

VARIANT Reference(VARTYPE type, void* value) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_BYREF | type;
  variant.byref = value;
  return variant;
}

VARIANT Text(const char16_t* text) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_BSTR;
  variant.bstrVal = SysAllocString(text);
  return variant;
}

}  // namespace ql::automation::test
