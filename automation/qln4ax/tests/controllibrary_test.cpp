// The control's library as a host loads it, without a display: its
// interface's table, the kernel names it binds, a C program driving it
// through the header, its class object and its registration read back from
// the registry of the test's home.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <set>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "automationcommon/registration.h"
#include "platform/errors.h"
#include "qln4ax/quillon4.h"
#include "testing/childprocess.h"
#include "testing/classesregistry.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::ChildProcess;

// An unset QL_BIN_DIR gives an empty string, because building a std::string from the null pointer
// getenv then returns is undefined. Paths built on it become "/qln4ax.so" and the load fails with
// a readable message.
std::string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
}

TEST(ControlTables, EveryEntryOfIQuillon4IsAMember) {
  // The check answers with text, and an empty text means that table and member list agree.
  // Comparing with "" puts the complaint itself into the failure output.
  EXPECT_EQ(automation::CheckInterface(automation::DescribeInterface(Quillon4Members(), kQuillon4Entries)), "");
}

TEST(ControlTables, TheEventInterfaceHoldsTheSharedMembersAndTheControlsOwn) {
  const auto members = kQuillon4Events.Members();
  // The count is pinned: an event added to or taken from the table needs this number changed with
  // it.
  EXPECT_EQ(members.size(), 47u);
  // insert() reports false in `second` for a DISPID already in the set, so each repeated number is
  // named instead of being merged silently.
  std::set<DISPID> dispids;
  for (const automation::EventMember& member : members)
    EXPECT_TRUE(dispids.insert(member.dispid).second) << "twice: " << member.dispid;
  for (const DISPID own : {QL_DISPID_FILTERKEYPRESS, QL_DISPID_MOUSEMOVEEVENT, QL_DISPID_VIEWHISTORYEVENT,
                           QL_DISPID_MESSAGEEVENT, QL_DISPID_INITEVENT, QL_DISPID_SCRIPTRUNEVENT})
    EXPECT_NE(kQuillon4Events.Find(own), nullptr) << own;
  // Asserted rather than expected, since the next line dereferences the result.
  ASSERT_NE(kQuillon4Events.Find(QL_DISPID_FILTERCOMMSINPUT), nullptr);
  EXPECT_EQ(kQuillon4Events.Find(QL_DISPID_FILTERCOMMSINPUT)->parameters.size(), 4u);
}

TEST(ControlTables, TheGuiKernelExportsEveryNameOfTheBindList) {
  // The bind list is a macro that applies its argument to each name. Here the argument turns the
  // name into a string literal, so the test follows the list without a second copy of it.
  const std::vector<std::string> names = {
#define QL_TEST_NAME(name) #name,
      QL_AUTOMATION_KERNEL_ENTRIES(QL_TEST_NAME)
#undef QL_TEST_NAME
  };
  EXPECT_EQ(names.size(), 89u);
  // The dynamic symbol table is what dlsym searches. Without --defined-only, a name the library
  // merely imports would count as exported.
  ChildProcess nm("/usr/bin/nm", {"-D", "--defined-only", BinDirectory() + "/qln4gui.so"});
  ASSERT_TRUE(nm.Started());
  // nm prints address, type and name, so the name is what follows the last blank:
  // "0000000000001130 T Name" gives "Name". In a line without a blank rfind returns npos, and npos
  // + 1 is 0, which keeps the whole line.
  std::set<std::string> exported;
  while (std::optional<std::string> line = nm.ReadLine()) exported.insert(line->substr(line->rfind(' ') + 1));
  // Stops here when nm could not read the library, which would otherwise show up as one misleading
  // failure for each name of the list.
  ASSERT_GT(exported.size(), 89u) << "nm read qln4gui.so";
  for (const std::string& name : names) EXPECT_TRUE(exported.count(name)) << name;
}

TEST(ControlInC, AProgramInCCreatesTheControlAndCallsItThroughTheHeader) {
  ChildProcess program(QL_QLN4AX_EXAMPLE, {BinDirectory() + "/qln4ax.so"}, true);
  ASSERT_TRUE(program.Started());
  // The output is read to its end before the exit is awaited, so the program cannot stall on
  // output nobody takes.
  std::vector<std::string> lines;
  while (std::optional<std::string> line = program.ReadLine()) lines.push_back(*line);
  // No status at all counts as failure, and WIFEXITED comes first because WEXITSTATUS means
  // something only after a normal exit.
  const std::optional<int> status = program.WaitForExit(60000);
  ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  // The whole transcript is compared, so a missing, extra or reordered line fails too. In the last
  // lines, 80040200 is CONNECT_E_NOCONNECTION for a cookie already given back, and the unload
  // answer goes from 1 (S_FALSE) while the control lives to 0 (S_OK) after its last release.
  const std::vector<std::string> expected = {
      "class object 0",
      "create 0",
      // No window, so no kernel: S_FALSE with the result untouched.
      "run 1 -1",
      "dispid 0 1",
      "invoke run 1 0",
      "mode 2",
      "put 0 mode d7 1",
      // No session: 20000 with S_OK; no kernel for the member that needs
      // none: S_FALSE; a member of a later step: E_NOTIMPL.
      "last 77 connect 0 20000 last 20000 xml 1 -1 keys 0 20000",
      "dispid 2c",
      "extent 5080 5080",
      "advise 0 1 held 2",
      "unadvise 0 again 80040200",
      "unload before 1 release 0 after 0 sink 1",
  };
  EXPECT_EQ(lines, expected);
}

// bin/qln4ax.so loaded as a host loads it.
class ControlLibraryTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    // The base comes first, so that the test's home is in place before any code of the library
    // runs.
    TempHomeTest::SetUp();
    // RTLD_NOW resolves every function the library needs at once, so a missing one fails here and
    // not in the middle of a test. RTLD_LOCAL keeps its names out of the lookups of libraries
    // loaded later.
    library_ = dlopen((BinDirectory() + "/qln4ax.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
  }
  void TearDown() override {
    // googletest runs TearDown even after a fatal failure in SetUp, so the handle can be null
    // here.
    if (library_) dlclose(library_);
    TempHomeTest::TearDown();
  }
  template <typename Function>
  Function Export(const char* name) {
    // The cast is unchecked: the template argument has to match the export's real signature. A
    // name that is not exported gives null.
    return reinterpret_cast<Function>(dlsym(library_, name));
  }
  // A null name reads the key's default value. A missing key gives nullopt, which differs from an
  // existing key with empty text; the registration test relies on that difference.
  static std::optional<std::u16string> Text(const std::u16string& path, const char16_t* name = nullptr) {
    return ql::testing::ClassesText(path, name);
  }

  void* library_ = nullptr;
};

TEST_F(ControlLibraryTest, TheClassObjectServesTheControlAlone) {
  auto getClassObject = Export<DllGetClassObjectFunction>("DllGetClassObject");
  ASSERT_NE(getClassObject, nullptr);
  IClassFactory* factory = nullptr;
  // An interface's id in the place of the class id is a class the library does not have.
  EXPECT_EQ(getClassObject(&IID_IQuillon4, &IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(getClassObject(&CLSID_Quillon4, &IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  void* made = nullptr;
  // Any non-null outer object asks for aggregation. The factory serves as one because it is at
  // hand.
  EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, reinterpret_cast<IUnknown*>(factory), &IID_IUnknown, &made),
            CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &IID_IQuillonEmbed, &made), S_OK);
  // The control has to work without its factory, and a factory still held would keep
  // DllCanUnloadNow from answering S_OK at the end.
  factory->lpVtbl->Release(factory);
  auto* embed = static_cast<IQuillonEmbed*>(made);

  // Every interface leads to one object.
  IUnknown* identity = nullptr;
  // COM's identity rule: asking for IUnknown through any interface of an object must give the same
  // pointer. The loop below compares each interface's answer with this one.
  ASSERT_EQ(embed->lpVtbl->QueryInterface(embed, &IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  for (const IID* iid : {&IID_IDispatch, &IID_IQuillon4, &IID_IConnectionPointContainer, &IID_IQuillonEmbed}) {
    IUnknown* face = nullptr;
    ASSERT_EQ(embed->lpVtbl->QueryInterface(embed, iid, reinterpret_cast<void**>(&face)), S_OK);
    IUnknown* again = nullptr;
    face->lpVtbl->QueryInterface(face, &IID_IUnknown, reinterpret_cast<void**>(&again));
    EXPECT_EQ(again, identity);
    again->lpVtbl->Release(again);
    face->lpVtbl->Release(face);
  }
  // Starts non-null, so the check below shows that a refused query clears the caller's pointer.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(embed->lpVtbl->QueryInterface(embed, &IID_IClassFactory, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  // Starts at values other than those set, so an untouched result cannot pass.
  SIZE extent{1, 1};
  const SIZE kept{10000, 2540};
  EXPECT_EQ(embed->lpVtbl->SetExtent(embed, &kept), S_OK);
  embed->lpVtbl->GetExtent(embed, &extent);
  EXPECT_EQ(extent.cx, 10000);
  EXPECT_EQ(extent.cy, 2540);
  identity->lpVtbl->Release(identity);
  // Release returns the count left. Zero shows that the references taken above were all given
  // back, which is why `identity` has to go first.
  EXPECT_EQ(embed->lpVtbl->Release(embed), 0u);
  EXPECT_EQ(Export<DllCanUnloadNowFunction>("DllCanUnloadNow")(), S_OK);
}

TEST_F(ControlLibraryTest, RegistrationWritesTheClassForTheUserAndTakesItBack) {
  const std::u16string classKey = u"CLSID\\" + automation::GuidText(CLSID_Quillon4);
  // The registered server path is expected to be the path this library was loaded from.
  const std::u16string library = Utf8ToUtf16(BinDirectory()) + u"/qln4ax.so";
  struct Key {
    std::u16string path;
    const char16_t* name;
    std::u16string text;
  };
  const std::vector<Key> keys = {
      {u"Qln4ax.Quillon4.1", nullptr, u"Quillon4 ActiveX Control"},
      {u"Qln4ax.Quillon4.1\\CLSID", nullptr, automation::GuidText(CLSID_Quillon4)},
      {u"Qln4ax.Quillon4.1\\Insertable", nullptr, u""},
      {u"Qln4ax.Quillon4", nullptr, u"Quillon4 ActiveX Control"},
      {u"Qln4ax.Quillon4\\CurVer", nullptr, u"Qln4ax.Quillon4.1"},
      {classKey, nullptr, u"Quillon4 ActiveX Control"},
      {classKey + u"\\ProgID", nullptr, u"Qln4ax.Quillon4.1"},
      {classKey + u"\\VersionIndependentProgID", nullptr, u"Qln4ax.Quillon4"},
      {classKey + u"\\InprocServer32", nullptr, library},
      {classKey + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
      {classKey + u"\\Programmable", nullptr, u""},
      {classKey + u"\\Control", nullptr, u""},
      {classKey + u"\\MiscStatus", nullptr, u"0"},
      {classKey + u"\\MiscStatus\\1", nullptr, u"131473"},
      {classKey + u"\\TypeLib", nullptr, automation::GuidText(LIBID_QLN4AXLib)},
      {classKey + u"\\Version", nullptr, u"1.0"},
  };
  // The second export runs over the keys the first one left, so registering again must leave every
  // value as listed.
  for (const char* registration : {"DllRegisterServer", "DllRegisterServer2"}) {
    ASSERT_EQ(Export<DllRegisterServerFunction>(registration)(), S_OK) << registration;
    for (const Key& key : keys)
      EXPECT_EQ(Text(key.path, key.name), key.text) << registration << ": " << Utf16ToUtf8(key.path);
  }
  // Unregistering has the same signature as registering, so the same function type serves.
  ASSERT_EQ(Export<DllRegisterServerFunction>("DllUnregisterServer")(), S_OK);
  for (const std::u16string& gone : {std::u16string(u"Qln4ax.Quillon4.1"), std::u16string(u"Qln4ax.Quillon4"), classKey})
    EXPECT_EQ(Text(gone), std::nullopt) << Utf16ToUtf8(gone);
  EXPECT_NE(Text(u"CLSID"), std::nullopt) << "the classes' key stays";
}

}  // namespace
}  // namespace ql::qln4ax::test
