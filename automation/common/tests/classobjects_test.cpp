// The class object as a host reaches it through DllGetClassObject, what
// keeps the library loaded, and a class's registration read back from the
// registry of the test's home.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "automationcommon/classfactory.h"
#include "automationcommon/registration.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "testing/temphome.h"
#include "testobjects.h"

namespace ql::automation::test {
namespace {

QL_IDENTIFIER CLSID CLSID_TestCalculator = {0x6E1A4C2B, 0x0D41, 0x4B39,
                                            {0x8E, 0x51, 0x1C, 0x3A, 0x27, 0x66, 0x10, 0x03}};

ComObject* MakeCalculator() { return new Calculator; }

TEST(AutomationClassObjects, TheFactoryMakesObjectsAndRefusesAggregation) {
  ClassFactory factory(&MakeCalculator);
  ASSERT_EQ(CanUnloadLibrary(), S_OK);
  IClassFactory* classObject = nullptr;
  EXPECT_EQ(GetClassObject(factory, CLSID_TestCalculator, &IID_IDispatch, &IID_IClassFactory,
                           reinterpret_cast<void**>(&classObject)),
            CLASS_E_CLASSNOTAVAILABLE)
      << "another class";
  ASSERT_EQ(GetClassObject(factory, CLSID_TestCalculator, &CLSID_TestCalculator, &IID_IClassFactory,
                           reinterpret_cast<void**>(&classObject)),
            S_OK);
  EXPECT_EQ(CanUnloadLibrary(), S_FALSE) << "a class object held";

  struct Case {
    const char* what;
    bool outer;
    const IID* iid;
    HRESULT expected;
  };
  const Case cases[] = {
      {"the interface", false, &IID_ITestCalc, S_OK},
      {"IDispatch", false, &IID_IDispatch, S_OK},
      {"an outer object", true, &IID_IUnknown, CLASS_E_NOAGGREGATION},
      {"an interface not answered", false, &IID_IClassFactory, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    void* made = reinterpret_cast<void*>(1);
    IUnknown* outer = c.outer ? reinterpret_cast<IUnknown*>(classObject) : nullptr;
    EXPECT_EQ(classObject->lpVtbl->CreateInstance(classObject, outer, c.iid, &made), c.expected) << c.what;
    if (c.expected != S_OK) {
      EXPECT_EQ(made, nullptr) << c.what;
      continue;
    }
    auto* object = static_cast<IUnknown*>(made);
    EXPECT_EQ(object->lpVtbl->Release(object), 0u) << c.what << ": the caller holds the only reference";
  }
  classObject->lpVtbl->LockServer(classObject, TRUE);
  classObject->lpVtbl->Release(classObject);
  EXPECT_EQ(CanUnloadLibrary(), S_FALSE) << "locked";
  classObject->lpVtbl->LockServer(classObject, FALSE);
  EXPECT_EQ(CanUnloadLibrary(), S_OK) << "every object made is gone (the refused ones too)";
}

class AutomationRegistrationTest : public ql::testing::TempHomeTest {
 protected:
  // A text of the key below the classes root: its default for an empty name.
  static std::optional<std::u16string> Text(const std::u16string& path, const char16_t* name = nullptr) {
    HKEY key = nullptr;
    const std::u16string full = std::u16string(kClassesRoot) + u"\\" + path;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    char16_t text[300] = {};
    DWORD size = sizeof text;
    DWORD type = 0;
    const LONG read = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return std::u16string(text);
  }
  static bool Exists(const std::u16string& path) {
    HKEY key = nullptr;
    const std::u16string full = std::u16string(kClassesRoot) + u"\\" + path;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

TEST_F(AutomationRegistrationTest, KeysAreWrittenReplacedWholeAndRemovedButCLSID) {
  const std::u16string classKey = u"CLSID\\" + GuidText(CLSID_TestCalculator);
  EXPECT_EQ(classKey, u"CLSID\\{6E1A4C2B-0D41-4B39-8E51-1C3A27661003}");
  const ClassRegistration registration{
      .keys = {{u"Test.Calculator.1", u"Test Calculator", {}},
               {u"Test.Calculator.1\\CLSID", GuidText(CLSID_TestCalculator), {}},
               {classKey, u"Test Calculator", {}},
               {classKey + u"\\InprocServer32", u"/opt/calculator.so", {{u"ThreadingModel", u"Apartment"}}},
               {classKey + u"\\Programmable", std::nullopt, {}}},
      .owned = {u"Test.Calculator.1", classKey},
  };
  // What an older registration left in the class's key goes with it.
  {
    HKEY stale = nullptr;
    const std::u16string path = std::u16string(kClassesRoot) + u"\\" + classKey + u"\\Stale\\Deeper";
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &stale, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(stale);
  }
  ASSERT_EQ(Register(registration), S_OK);
  EXPECT_EQ(Text(u"Test.Calculator.1"), u"Test Calculator");
  EXPECT_EQ(Text(u"Test.Calculator.1\\CLSID"), GuidText(CLSID_TestCalculator));
  EXPECT_EQ(Text(classKey + u"\\InprocServer32"), u"/opt/calculator.so");
  EXPECT_EQ(Text(classKey + u"\\InprocServer32", u"ThreadingModel"), u"Apartment");
  EXPECT_TRUE(Exists(classKey + u"\\Programmable"));
  EXPECT_EQ(Text(classKey + u"\\Programmable"), std::nullopt) << "a key without a default";
  EXPECT_FALSE(Exists(classKey + u"\\Stale")) << "the class's key replaced whole";

  ASSERT_EQ(Unregister(registration), S_OK);
  EXPECT_FALSE(Exists(u"Test.Calculator.1"));
  EXPECT_FALSE(Exists(classKey));
  EXPECT_TRUE(Exists(u"CLSID")) << "the classes' key stays";
  EXPECT_EQ(Unregister(registration), S_OK) << "nothing left to remove";
}

}  // namespace
}  // namespace ql::automation::test
