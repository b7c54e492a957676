// Members found by name and called through Invoke, as a scripting language
// calls them: arguments in reverse order, by value and by reference,
// coerced to the parameters' types; properties got and put; the member
// table's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testobjects.h"
#include "text/utf16.h"

namespace ql::automation::test {
namespace {

// Holds a new calculator for the test.
class AutomationDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calculator_ = new Calculator;
    calculator_->AddRef();
  }
  void TearDown() override { calculator_->Release(); }

  IDispatch* Dispatch() { return reinterpret_cast<IDispatch*>(calculator_->Interface()); }

  DISPID IdOf(const char16_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 12345;
    const HRESULT found = Dispatch()->lpVtbl->GetIDsOfNames(Dispatch(), &IID_NULL, names, 1, 0, &id);
    return found == S_OK ? id : found;
  }

  // Invoke with the arguments in the member's order (passed reversed).
  HRESULT Call(DISPID id, WORD flags, std::vector<VARIANT> arguments, VARIANT* result, UINT* argumentError = nullptr,
               bool namedPut = false) {
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPID putName = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), namedPut ? &putName : nullptr, static_cast<UINT>(reversed.size()),
                          namedPut ? 1u : 0u};
    return Dispatch()->lpVtbl->Invoke(Dispatch(), id, &IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result,
                                      nullptr, argumentError);
  }

  Calculator* calculator_ = nullptr;
};

TEST_F(AutomationDispatchTest, NamesAreFoundWithoutRegardToCase) {
  struct Case {
    const char16_t* name;
    DISPID expected;
  };
  const Case cases[] = {
      {u"Digits", 1}, {u"digits", 1}, {u"DIGITS", 1}, {u"wRaP", 2}, {u"value", 0x10},
      {u"Nothing", DISP_E_UNKNOWNNAME}, {u"Digit", DISP_E_UNKNOWNNAME}, {u"", DISP_E_UNKNOWNNAME},
  };
  for (const Case& c : cases) EXPECT_EQ(IdOf(c.name), c.expected) << Utf16ToUtf8(c.name);

  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Nothing"), const_cast<LPOLESTR>(u"a")};
  DISPID ids[2] = {7, 7};
  EXPECT_EQ(Dispatch()->lpVtbl->GetIDsOfNames(Dispatch(), &IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], DISPID_UNKNOWN);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  names[0] = const_cast<LPOLESTR>(u"digits");
  EXPECT_EQ(Dispatch()->lpVtbl->GetIDsOfNames(Dispatch(), &IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME)
      << "parameters have no names";
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  EXPECT_EQ(Dispatch()->lpVtbl->GetIDsOfNames(Dispatch(), &IID_IDispatch, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);

  UINT count = 9;
  EXPECT_EQ(Dispatch()->lpVtbl->GetTypeInfoCount(Dispatch(), &count), S_OK);
  EXPECT_EQ(count, 0u);
  ITypeInfo* info = nullptr;
  EXPECT_EQ(Dispatch()->lpVtbl->GetTypeInfo(Dispatch(), 0, 0, &info), E_NOTIMPL);
}

TEST_F(AutomationDispatchTest, MethodsTakeTheirArgumentsInReverseOrderAndCoerceThem) {
  struct Case {
    const char* what;
    std::vector<VARIANT> arguments;
    HRESULT expected;
    int32_t result;
    UINT argumentError;
  };
  int32_t referenced = 4;
  const VARIANT byReference = Reference(VT_I4, &referenced);
  VARIANT inner = Number(6, VT_I2);
  const VARIANT variantReference = Reference(VT_VARIANT, &inner);
  VARIANT text = Text(nullptr);
  const Case cases[] = {
      {"three numbers", {Number(1), Number(2), Number(3)}, S_OK, 123, 99},
      {"other integer types", {Number(1, VT_I2), Number(2, VT_UI1), Number(3, VT_UINT)}, S_OK, 123, 99},
      {"a boolean is -1", {Number(0), Number(VARIANT_TRUE, VT_BOOL), Number(0)}, S_OK, -10, 99},
      {"VT_EMPTY is 0", {VARIANT{}, Number(5), Number(0)}, S_OK, 50, 99},
      {"read through references", {byReference, variantReference, Number(0)}, S_OK, 460, 99},
      {"too few", {Number(1), Number(2)}, DISP_E_BADPARAMCOUNT, -1, 99},
      {"too many", {Number(1), Number(2), Number(3), Number(4)}, DISP_E_BADPARAMCOUNT, -1, 99},
      // The first argument is the last in rgvarg.
      {"a text for a number", {text, Number(2), Number(3)}, DISP_E_TYPEMISMATCH, -1, 2},
      {"too large", {Number(1), Number(static_cast<int32_t>(0x80000000u), VT_UI4), Number(3)}, DISP_E_OVERFLOW, -1, 1},
  };
  for (const Case& c : cases) {
    VARIANT result;
    VariantInit(&result);
    UINT argumentError = 99;
    EXPECT_EQ(Call(1, DISPATCH_METHOD, c.arguments, &result, &argumentError), c.expected) << c.what;
    if (c.expected == S_OK) {
      EXPECT_EQ(result.vt, VT_I4) << c.what;
      EXPECT_EQ(result.lVal, c.result) << c.what;
    } else {
      EXPECT_EQ(result.vt, VT_EMPTY) << c.what;
    }
    EXPECT_EQ(argumentError, c.argumentError) << c.what;
  }
  VARIANT result;
  EXPECT_EQ(Call(1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Number(7), Number(0), Number(1)}, &result), S_OK)
      << "as a scripting language calls a method whose result it takes";
  EXPECT_EQ(result.lVal, 701);
  EXPECT_EQ(Call(0x99, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(1, DISPATCH_METHOD, {Number(1), Number(2), Number(3)}, nullptr), S_OK) << "the result not asked for";
  EXPECT_EQ(Call(5, DISPATCH_METHOD, {}, &result), S_FALSE) << "an entry that answers S_FALSE";
  EXPECT_EQ(result.vt, VT_EMPTY) << "leaves the result empty";
}

TEST_F(AutomationDispatchTest, ArgumentsByReferenceCarryBackWhatTheMemberWrote) {
  BSTR text = SysAllocString(u"ab");
  int32_t count = 0;
  const VARIANT textArgument = Reference(VT_BSTR, &text);
  const VARIANT countArgument = Reference(VT_I4, &count);
  VARIANT result;
  ASSERT_EQ(Call(2, DISPATCH_METHOD, {textArgument, countArgument}, &result), S_OK);
  EXPECT_EQ(std::u16string(text, SysStringLen(text)), u"<ab>") << "the caller's own string replaced";
  EXPECT_EQ(count, 4);
  EXPECT_EQ(result.lVal, 1);
  SysFreeString(text);

  // A script's variables: variants passed by reference, of any type.
  VARIANT textVariable;
  VariantInit(&textVariable);
  VARIANT countVariable = Number(9, VT_I2);
  VARIANT textReference = Reference(VT_VARIANT, &textVariable);
  const VARIANT countReference = Reference(VT_VARIANT, &countVariable);
  ASSERT_EQ(Call(2, DISPATCH_METHOD, {textReference, countReference}, &result), S_OK);
  ASSERT_EQ(textVariable.vt, VT_BSTR) << "an empty variable becomes the text";
  EXPECT_EQ(std::u16string(textVariable.bstrVal, SysStringLen(textVariable.bstrVal)), u"<>");
  EXPECT_EQ(countVariable.vt, VT_I4) << "the variable takes the parameter's type";
  EXPECT_EQ(countVariable.lVal, 2);
  VariantClear(&textVariable);

  UINT argumentError = 99;
  EXPECT_EQ(Call(2, DISPATCH_METHOD, {Number(1), countArgument}, &result, &argumentError), DISP_E_TYPEMISMATCH)
      << "a value where a variable belongs";
  EXPECT_EQ(argumentError, 1u);
  countVariable = Number(3, VT_I4);
  VARIANT number = Number(8);
  textReference.pvarVal = &number;
  EXPECT_EQ(Call(2, DISPATCH_METHOD, {textReference, countReference}, &result), DISP_E_TYPEMISMATCH)
      << "a variable holding a number is no string to replace";
}

TEST_F(AutomationDispatchTest, VariantsAndBooleansPassAsTheyAre) {
  struct Case {
    const char* what;
    VARIANT value;
    int32_t type;
    std::u16string text;
  };
  int32_t referenced = 12;
  const VARIANT byReference = Reference(VT_I4, &referenced);
  VARIANT words = Text(u"words");
  const VARIANT wordsReference = Reference(VT_VARIANT, &words);
  const Case cases[] = {
      {"a number", Number(-3), VT_I4, u"-3"},
      {"a text", words, VT_BSTR, u"words"},
      {"a variable holding a text", wordsReference, VT_BSTR, u"words"},
      {"a reference to a number", byReference, VT_BYREF | VT_I4, u"&12"},
  };
  for (const Case& c : cases) {
    BSTR text = nullptr;
    const VARIANT textArgument = Reference(VT_BSTR, &text);
    VARIANT result;
    ASSERT_EQ(Call(4, DISPATCH_METHOD, {c.value, textArgument}, &result), S_OK) << c.what;
    EXPECT_EQ(result.lVal, c.type) << c.what;
    EXPECT_EQ(std::u16string(text ? text : u"", SysStringLen(text)), c.text) << c.what;
    SysFreeString(text);
  }
  VariantClear(&words);

  for (const auto& [argument, expected] : {std::pair{Number(VARIANT_TRUE, VT_BOOL), 1}, {Number(0, VT_BOOL), 0},
                                           {Number(7), 1}, {Number(0, VT_UI1), 0}}) {
    VARIANT result;
    ASSERT_EQ(Call(3, DISPATCH_METHOD, {argument}, &result), S_OK);
    EXPECT_EQ(result.lVal, expected) << argument.vt;
  }
}

TEST_F(AutomationDispatchTest, PropertiesAreGotAndPut) {
  VARIANT result;
  calculator_->value = 17;
  ASSERT_EQ(Call(0x10, DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 17);
  EXPECT_EQ(Call(0x10, DISPATCH_PROPERTYPUT, {Number(-5, VT_I2)}, nullptr, nullptr, true), S_OK);
  EXPECT_EQ(calculator_->value, -5) << "named DISPID_PROPERTYPUT, coerced";
  EXPECT_EQ(Call(0x10, DISPATCH_PROPERTYPUT, {Number(8)}, nullptr), S_OK) << "unnamed";
  EXPECT_EQ(calculator_->value, 8);
  EXPECT_EQ(Call(0x10, DISPATCH_PROPERTYPUT, {Number(1), Number(2)}, nullptr), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(0x10, DISPATCH_PROPERTYGET, {Number(1)}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(1, DISPATCH_PROPERTYPUT, {Number(1)}, nullptr, nullptr, true), DISP_E_MEMBERNOTFOUND)
      << "a method has no put";
  EXPECT_EQ(Call(1, DISPATCH_METHOD, {Number(1), Number(2), Number(3)}, &result, nullptr, true), DISP_E_NONAMEDARGS);
  EXPECT_EQ(calculator_->value, 8);
}

// The calculator's table with one change.
std::string CheckWith(const std::vector<Member>& members, const ITestCalcVtbl& entries = kCalculatorEntries) {
  return CheckInterface(DescribeInterface(std::span<const Member>(members), entries));
}

TEST(AutomationMemberTables, TheCheckFindsEveryKindOfFault) {
  const std::span<const Member> good = CalculatorMembers();
  EXPECT_EQ(CheckInterface(DescribeInterface(good, kCalculatorEntries)), "");

  std::vector<Member> base(good.begin(), good.end());
  struct Case {
    const char* what;
    std::vector<Member> members;
    ITestCalcVtbl entries;
    std::string fault;
  };
  std::vector<Case> cases;
  auto withMember = [&](size_t index, Member changed) {
    std::vector<Member> members = base;
    members[index] = changed;
    return members;
  };
  cases.push_back({"a name with two DISPIDs", withMember(1, Method<&ITestCalcVtbl::Wrap>(u"DIGITS", 2)),
                   kCalculatorEntries, "\"Digits\" has two DISPIDs"});
  cases.push_back({"a DISPID with two names", withMember(1, Method<&ITestCalcVtbl::Wrap>(u"Wrap", 1)),
                   kCalculatorEntries, "DISPID 1 has two names, \"Digits\" and \"Wrap\""});
  cases.push_back({"two gets of one name", withMember(6, PropertyGet<&ITestCalcVtbl::get_Value>(u"Value", 0x10)),
                   kCalculatorEntries, "\"Value\" is a property get twice"});
  std::vector<Member> missing = base;
  missing.erase(missing.begin() + 2);
  cases.push_back({"an entry no member reaches", missing, kCalculatorEntries, "no member reaches entry 9"});
  cases.push_back({"two members on one entry", withMember(2, Method<&ITestCalcVtbl::Wrap>(u"Truth", 3)),
                   kCalculatorEntries, "two members reach entry 8"});
  ITestCalcVtbl unset = kCalculatorEntries;
  unset.Refuse = nullptr;
  cases.push_back({"an entry not set", base, unset, "entry 11 is not set"});
  ITestCalcVtbl noInvoke = kCalculatorEntries;
  noInvoke.Invoke = nullptr;
  cases.push_back({"IDispatch's entry not set", base, noInvoke, "entry 6 is not set"});
  for (const Case& c : cases) EXPECT_EQ(CheckWith(c.members, c.entries), c.fault) << c.what;
}

TEST(AutomationMemberTables, RowsTellTheParameterTypes) {
  const std::span<const Member> members = CalculatorMembers();
  struct Case {
    size_t row;
    std::vector<VARTYPE> types;
    VARTYPE result;
  };
  const Case cases[] = {
      {0, {VT_I4, VT_I4, VT_I4}, VT_I4},
      {1, {VT_BYREF | VT_BSTR, VT_BYREF | VT_I4}, VT_I4},
      {2, {VT_BOOL}, VT_I4},
      {3, {VT_VARIANT, VT_BYREF | VT_BSTR}, VT_I4},
      {5, {}, VT_I4},
      {6, {VT_I4}, VT_EMPTY},
  };
  for (const Case& c : cases) {
    const ParameterTypes& parameters = members[c.row].parameters;
    EXPECT_EQ(std::vector<VARTYPE>(parameters.types.begin(), parameters.types.begin() + parameters.count), c.types)
        << Utf16ToUtf8(members[c.row].name);
    EXPECT_EQ(parameters.result, c.result) << Utf16ToUtf8(members[c.row].name);
  }
}

}  // namespace
}  // namespace ql::automation::test
