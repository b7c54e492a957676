// Objects of the tests' own interfaces on the automation layer: a calculator
// whose dual interface has methods with several, by-reference and boolean
// parameters and a property, a sender of events, and a sink that writes
// down the events it receives.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "automationcommon/comobject.h"
#include "automationcommon/eventconnections.h"
#include "automationcommon/membertable.h"

namespace ql::automation::test {

QL_IDENTIFIER IID IID_ITestCalc = {0x6E1A4C2B, 0x0D41, 0x4B39, {0x8E, 0x51, 0x1C, 0x3A, 0x27, 0x66, 0x10, 0x01}};
QL_IDENTIFIER IID DIID_TestEvents = {0x6E1A4C2B, 0x0D41, 0x4B39, {0x8E, 0x51, 0x1C, 0x3A, 0x27, 0x66, 0x10, 0x02}};

struct ITestCalc;
struct ITestCalcVtbl {
  QL_DISPATCH_ENTRIES(ITestCalc)
  // Result = a * 100 + b * 10 + c.
  HRESULT (*Digits)(ITestCalc* self, INT a, INT b, INT c, INT* result);
  // Text becomes "<" Text ">", Count its length; Result 1.
  HRESULT (*Wrap)(ITestCalc* self, BSTR* text, INT* count, INT* result);
  // Result 1 for true, 0 for false.
  HRESULT (*Truth)(ITestCalc* self, VARIANT_BOOL on, INT* result);
  // Result: the value's variant type, Text the number or text it holds.
  HRESULT (*Describe)(ITestCalc* self, VARIANT value, BSTR* text, INT* result);
  // S_FALSE without writing anything.
  HRESULT (*Refuse)(ITestCalc* self, INT* result);
  HRESULT (*get_Value)(ITestCalc* self, INT* value);
  HRESULT (*put_Value)(ITestCalc* self, INT value);
};
struct ITestCalc {
  const ITestCalcVtbl* lpVtbl;
};

// The calculator's members by name.
std::span<const Member> CalculatorMembers();
extern const ITestCalcVtbl kCalculatorEntries;

class Calculator final : public ComObject {
 public:
  Calculator();
  ITestCalc* Interface() { return &face_.face; }
  EventConnections& Events() { return events_; }
  int32_t value = 0;

  HRESULT Digits(INT a, INT b, INT c, INT* result);
  HRESULT Wrap(BSTR* text, INT* count, INT* result);
  HRESULT Truth(VARIANT_BOOL on, INT* result);
  HRESULT Describe(VARIANT value, BSTR* text, INT* result);
  HRESULT Refuse(INT* result);
  HRESULT GetValue(INT* result);
  HRESULT PutValue(INT given);

 protected:
  void* InterfaceFor(const IID& iid) override;

 private:
  InterfaceSlot<ITestCalc> face_;
  EventConnections events_;
};

// One event a sink received.
struct ReceivedEvent {
  std::string sink;
  DISPID member;
  bool nullInterface;
  LCID locale;
  WORD flags;
  // The arguments as Invoke passed them (last first): their types and, for
  // VT_I4, the number.
  std::vector<VARTYPE> types;
  std::vector<int32_t> numbers;
};

// A sink that answers the interface id it is given, writes down each event
// into the log, and answers `answer`; a by-reference VT_BSTR argument
// becomes its name.
class RecordingSink final : public ComObject {
 public:
  RecordingSink(std::string name, const IID& answers, std::vector<ReceivedEvent>& log, HRESULT answer = S_OK);
  IUnknown* Unknown() { return reinterpret_cast<IUnknown*>(&face_.face); }

  HRESULT Received(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments);

 protected:
  void* InterfaceFor(const IID& iid) override;

 private:
  InterfaceSlot<IDispatch> face_;
  std::string name_;
  IID answers_;
  std::vector<ReceivedEvent>& log_;
  HRESULT answer_;
};

// A variant holding a number.
VARIANT Number(int32_t value, VARTYPE type = VT_I4);
// A variant pointing to a value of the type (VT_BYREF | type).
VARIANT Reference(VARTYPE type, void* value);
// A variant holding the string, which it owns.
VARIANT Text(const char16_t* text);

}  // namespace ql::automation::test
