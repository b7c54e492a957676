// The shared members' conventions on a client of the tests' own: a session
// whose kernel lacks the entries, and a kernel that throws; and the check
// every array a caller hands in passes first.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automationcommon/displaymembers.h"
#include "automationcommon/emulationmembers.h"
#include "automationcommon/kernelclient.h"
#include "automationcommon/messagemembers.h"
#include "automationcommon/propertymembers.h"
#include "automationcommon/sessionmembers.h"
#include "automationcommon/variantarrays.h"
#include "text/utf16.h"

namespace ql::automation::test {
namespace {

// The caller's variables a member may write: each starts as a value the
// member would never give.
struct Variables {
  Variables() {
    text = SysAllocString(u"kept");
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = 5;
  }
  ~Variables() {
    SysFreeString(text);
    VariantClear(&variant);
  }
  // What they hold, to compare before and after.
  std::string Shown() const {
    std::string shown = Utf16ToUtf8(std::u16string(text, SysStringLen(text)));
    shown += " " + std::to_string(variant.vt) + ":" + std::to_string(variant.lVal);
    for (const int32_t number : numbers) shown += " " + std::to_string(number);
    shown += " " + std::to_string(flag);
    return shown;
  }

  BSTR text;
  VARIANT variant;
  INT numbers[5] = {9, 9, 9, 9, 9};
  LONG longs[3] = {9, 9, 9};
  VARIANT_BOOL flag = 3;
};

struct Case {
  const char* what;
  std::function<HRESULT(KernelClient&, Variables&, INT* result)> call;
};

// Members of each family, calling the kernel's entries as they need them.
std::vector<Case> MemberCases() {
  using namespace members;
  return {
      {"CommConnect", [](KernelClient& c, Variables&, INT* r) { return CommConnect(c, r); }},
      {"Shutdown", [](KernelClient& c, Variables&, INT* r) { return Shutdown(c, r); }},
      {"ConfigGetXML", [](KernelClient& c, Variables& v, INT* r) { return ConfigGetXML(c, 0, &v.text, r); }},
      {"PropGetValue", [](KernelClient& c, Variables& v, INT* r) { return PropGetValue(c, v.text, &v.variant, r); }},
      {"PropGetNames", [](KernelClient& c, Variables& v, INT* r) { return PropGetNames(c, 0, &v.text, r); }},
      {"PropReadDirect",
       [](KernelClient& c, Variables& v, INT* r) {
         return PropReadDirect(c, nullptr, nullptr, nullptr, &v.text, v.text, r);
       }},
      {"GetVersionString", [](KernelClient& c, Variables& v, INT* r) { return GetVersionString(c, 0, &v.text, r); }},
      {"DispGetSelect",
       [](KernelClient& c, Variables& v, INT* r) {
         return DispGetSelect(c, &v.longs[0], &v.numbers[0], &v.longs[1], &v.numbers[1], &v.numbers[2], r);
       }},
      {"DispReadText", [](KernelClient& c, Variables& v, INT* r) { return DispReadText(c, 0, 0, &v.text, 4, r); }},
      {"DispReadAttrs", [](KernelClient& c, Variables& v, INT* r) { return DispReadAttrs(c, 0, 0, &v.variant, 4, r); }},
      {"DispFind",
       [](KernelClient& c, Variables& v, INT* r) {
         return DispFind(c, v.text, 0, 0, 0, &v.flag, &v.longs[0], &v.numbers[0], &v.longs[1], &v.numbers[1], r);
       }},
      {"DispGetImageInfo",
       [](KernelClient& c, Variables& v, INT* r) {
         return DispGetImageInfo(c, &v.numbers[0], &v.numbers[1], &v.longs[2], r);
       }},
      {"EmGetFieldAt",
       [](KernelClient& c, Variables& v, INT* r) {
         return EmGetFieldAt(c, &v.numbers[0], &v.numbers[1], &v.longs[0], &v.longs[1], &v.numbers[2], r);
       }},
      {"EmWriteColours",
       [](KernelClient& c, Variables&, INT* r) {
         VARIANT colours;
         VariantInit(&colours);
         colours.vt = VT_ARRAY | VT_I2;
         colours.parray = SafeArrayCreateVector(VT_I2, 0, 1);
         const HRESULT answer = EmWriteColours(c, 0, 0, &colours, 1, r);
         VariantClear(&colours);
         return answer;
       }},
      {"EmKeyList", [](KernelClient& c, Variables& v, INT* r) { return EmKeyList(c, &v.variant, &v.variant, r); }},
      {"ConvDispToEm",
       [](KernelClient& c, Variables& v, INT* r) {
         return ConvDispToEm(c, 1, 1, &v.numbers[0], &v.numbers[1], &v.numbers[2], r);
       }},
      {"SetWindowOffset", [](KernelClient& c, Variables&, INT* r) { return SetWindowOffset(c, 0, 0, 0, r); }},
  };
}

TEST(SharedMembers, AKernelWithoutTheEntryAnswersSFalseWritesNothingAndKeepsLastResult) {
  KernelClient client;
  client.session = 1;
  client.lastResult = 77;
  for (const Case& c : MemberCases()) {
    Variables variables;
    const std::string before = variables.Shown();
    INT result = -1;
    EXPECT_EQ(c.call(client, variables, &result), S_FALSE) << c.what;
    EXPECT_EQ(result, -1) << c.what;
    EXPECT_EQ(variables.Shown(), before) << c.what;
    EXPECT_EQ(client.lastResult, 77) << c.what;
  }
  // The settings do nothing and answer S_OK; so does the pause.
  Variables variables;
  const std::string before = variables.Shown();
  EXPECT_EQ(members::TextProperty<members::kFontNameProperty>::Get(client, &variables.text), S_OK);
  EXPECT_EQ(members::IntegerProperty<members::kFontWeightProperty>::Get(client, &variables.numbers[0]), S_OK);
  EXPECT_EQ((members::FlagProperty<members::kAutoScaleProperty, LONG>::Get(client, &variables.longs[0])), S_OK);
  EXPECT_EQ(members::TextProperty<members::kFontNameProperty>::Put(client, variables.text), S_OK);
  EXPECT_EQ(members::GetPaused(client, &variables.numbers[1]), S_OK);
  EXPECT_EQ(members::PutPaused(client, 1), S_OK);
  EXPECT_EQ(variables.Shown(), before);
  EXPECT_EQ(members::GetCommConnectState(client, &variables.numbers[0]), S_FALSE);
  EXPECT_EQ(client.lastResult, 77);
}

[[noreturn]] void Fail() { throw std::runtime_error("the kernel failed"); }

TEST(SharedMembers, AnExceptionOutOfTheKernelAnswersSFalseWithTheCallersValuesAsTheyStood) {
  KernelClient client;
  client.session = 1;
  client.lastResult = 77;
  KernelEntryTable& entries = client.entries;
  entries.CommConnect = [](uint64_t) -> int32_t { Fail(); };
  entries.SessionShutdown = [](uint64_t) -> int32_t { Fail(); };
  entries.ConfigGetXMLW = [](uint64_t, int32_t, char16_t*, uint64_t, uint64_t*) -> int32_t { Fail(); };
  entries.PropGetInfoW = [](uint64_t, const char16_t*, PropertyInfoRecord*) -> int64_t { Fail(); };
  entries.PropGetValueW = [](uint64_t, const char16_t*, int32_t, void*, uint64_t*) -> int64_t { Fail(); };
  entries.PropGetNamesW = [](uint64_t, int32_t, char16_t*, uint64_t, uint64_t*) -> int32_t { Fail(); };
  entries.PropReadDirectW = [](const char16_t*, const char16_t*, const char16_t*, char16_t*, uint64_t,
                               const char16_t*) -> int32_t { Fail(); };
  entries.CustomMessage = [](uint64_t, uint32_t, uint64_t, uint64_t) -> int64_t { Fail(); };
  entries.DispGetSelect = [](uint64_t, DispSelectionRecord*) -> int32_t { Fail(); };
  entries.DispReadDataW = [](uint64_t, int32_t, int32_t, char16_t*, CellAttr*, uint64_t, uint64_t*) -> int32_t {
    Fail();
  };
  entries.DispFind = [](uint64_t, DispFindRecord*) -> int32_t { Fail(); };
  entries.DispGetImageInfo = [](uint64_t, DispImageInfoRecord*) -> int32_t { Fail(); };
  entries.EmGetFieldAt = [](uint64_t, int32_t, int32_t, FieldRecord*) -> int32_t { Fail(); };
  entries.EmReadData = [](uint64_t, int32_t, int32_t, char16_t*, CellAttr*, uint64_t, uint64_t*) -> int32_t {
    Fail();
  };
  entries.EmWriteData = [](uint64_t, int32_t, int32_t, const char16_t*, uint64_t, uint64_t, uint64_t*) -> int32_t {
    Fail();
  };
  entries.SetWindowOffset = [](uint64_t, uint32_t, int32_t, int32_t) -> int32_t { Fail(); };
  for (const Case& c : MemberCases()) {
    // The key lists, the attribute reads and PropGetValue empty their
    // variants first.
    const std::string what = c.what;
    const bool clearsFirst = what == "EmKeyList" || what == "DispReadAttrs" || what == "PropGetValue";
    Variables variables;
    const std::string before = variables.Shown();
    INT result = -1;
    EXPECT_EQ(c.call(client, variables, &result), S_FALSE) << c.what;
    EXPECT_EQ(result, -1) << c.what;
    if (!clearsFirst) {
      EXPECT_EQ(variables.Shown(), before) << c.what;
    }
  }

  // An error text never fails the caller.
  client.lastResult = 77;
  entries.GetErrorStringW = [](int32_t, char16_t*, uint64_t, uint64_t*) -> int32_t { Fail(); };
  Variables variables;
  INT result = -1;
  EXPECT_EQ(members::GetErrorString(client, 10, &variables.text, &result), S_OK);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(client.lastResult, 77);
}

TEST(VariantArrays, TheCheckGivesItsCodeBeforeAnyElementIsRead) {
  struct Case {
    const char* what;
    VARTYPE type;
    ULONG elements;
    LONG lowerBound;
    bool byReference;
    VARTYPE required;
    int64_t needed;
    int32_t code;
  };
  const Case cases[] = {
      {"a needed count below 0", VT_I2, 3, 0, false, VT_I2, -1, 20},
      {"no array", VT_I2, 0, 0, false, VT_I2, 1, 570},
      {"elements of another type", VT_UI1, 3, 0, false, VT_I1, 3, 560},
      {"signed where unsigned is read", VT_UI2, 3, 0, false, VT_I2, 3, 560},
      {"too few elements", VT_I2, 3, 0, false, VT_I2, 5, 580},
      {"just enough", VT_I2, 3, 0, false, VT_I2, 3, 0},
      {"from another lower bound", VT_I4, 5, 2, false, VT_I4, 5, 0},
      {"through a reference", VT_I4, 2, 0, true, VT_I4, 2, 0},
      {"through a reference, too few", VT_I4, 2, 0, true, VT_I4, 3, 580},
      {"none needed of an empty array", VT_I4, 0, 0, false, VT_I4, 0, 0},
  };
  for (const Case& c : cases) {
    VARIANT variant;
    VariantInit(&variant);
    SAFEARRAY* array = nullptr;
    if (std::string(c.what) == "no array") {
      variant.vt = c.type;
    } else {
      array = SafeArrayCreateVector(c.type, c.lowerBound, c.elements);
      ASSERT_NE(array, nullptr) << c.what;
      variant.vt = VT_ARRAY | c.type;
      variant.parray = array;
    }
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_ARRAY | c.type;
    reference.pparray = &array;
    EXPECT_EQ(CheckVariantArray(c.byReference ? reference : variant, c.required, c.needed), c.code) << c.what;
    VariantClear(&variant);
  }
}

}  // namespace
}  // namespace ql::automation::test
