// The object's library and its kernel binding, as a headless host program
// meets them: its tables, the class object, the environment left alone,
// the kernel sought beside the library (missing, lacking a name, offering
// one only under "_"), one initialisation per process and a fresh kernel
// once the last object has gone, and the registration for the user.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "automationcommon/registration.h"
#include "objecttesting.h"
#include "qln4com/corekernel.h"
#include "testing/childprocess.h"
#include "testing/classesregistry.h"
#include "testing/contains.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::qln4com::test {
namespace {

using ql::testing::ChildProcess;

std::string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
}

TEST(CoreKernelTables, EveryEntryOfICoreKernelIsAMember) {
  EXPECT_EQ(automation::CheckInterface(automation::DescribeInterface(CoreKernelMembers(), kCoreKernelEntries)), "");
  EXPECT_EQ(CoreKernelMembers().size(), 182u);
}

TEST(CoreKernelTables, TheEventsAreTheSharedOnesAndInitEvent) {
  const automation::EventMember* init = kCoreKernelEvents.Find(QL_DISPID_COREKERNEL_INITEVENT);
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init->name, u"InitEvent");
  for (const DISPID absent : {QL_DISPID_FILTERKEYPRESS, QL_DISPID_MOUSEDOWNEVENT, QL_DISPID_MACROEVENT,
                              QL_DISPID_KEYPRESSEVENT, QL_DISPID_SCRIPTRUNEVENT, QL_DISPID_PROMPTCONNECTPARAMSEVENT})
    EXPECT_EQ(kCoreKernelEvents.Find(absent), nullptr) << absent;
  EXPECT_NE(kCoreKernelEvents.Find(QL_DISPID_TEXTSELECTEVENT), nullptr);
}

TEST(CoreKernelTables, TheHeadlessKernelExportsEveryNameOfTheBindList) {
  EXPECT_EQ(CoreKernelBindList().size(), 77u);
  ChildProcess nm("/usr/bin/nm", {"-D", "--defined-only", BinDirectory() + "/qln4core.so"});
  ASSERT_TRUE(nm.Started());
  std::set<std::string> exported;
  while (std::optional<std::string> line = nm.ReadLine()) exported.insert(line->substr(line->rfind(' ') + 1));
  ASSERT_GT(exported.size(), 77u) << "nm read qln4core.so";
  for (const automation::KernelExport& entry : CoreKernelBindList())
    EXPECT_TRUE(exported.count(std::string(entry.name))) << entry.name;
}

TEST(CoreKernelTables, TheLibraryNeedsNothingOfAGui) {
  ChildProcess readelf("/usr/bin/readelf", {"-d", BinDirectory() + "/qln4com.so"});
  ASSERT_TRUE(readelf.Started());
  std::vector<std::string> needed;
  while (std::optional<std::string> line = readelf.ReadLine())
    if (ql::testing::Contains(*line, "(NEEDED)")) needed.push_back(*line);
  ASSERT_FALSE(needed.empty()) << "readelf read qln4com.so";
  for (const std::string& line : needed)
    for (const char* gui : {"wx_", "qlplatformgui", "libX11", "gtk", "gdk"})
      EXPECT_FALSE(ql::testing::Contains(line, gui)) << line;
}

TEST_F(CoreKernelTest, TheClassObjectServesTheCoreKernelAlone) {
  ObjectLibrary library(ObjectDirectory(Home(), "alone", "apikernel"));
  ASSERT_TRUE(library.Loaded());
  void* factory = nullptr;
  EXPECT_EQ(library.ClassObject(CLSID_Quillon4, &factory), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);
  ASSERT_EQ(library.ClassObject(CLSID_CoreKernel, &factory), S_OK);
  auto* classObject = static_cast<IClassFactory*>(factory);
  void* made = nullptr;
  EXPECT_EQ(classObject->lpVtbl->CreateInstance(classObject, nullptr, &IID_IQuillon4, &made), E_NOINTERFACE);
  EXPECT_EQ(library.CanUnloadNow(), S_FALSE) << "the class object holds the library";
  classObject->lpVtbl->Release(classObject);
  Held<ICoreKernel> object = library.NewObject();
  ASSERT_TRUE(object);
  for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, &IID_ICoreKernel, &IID_IConnectionPointContainer})
    EXPECT_TRUE(Ask<IUnknown>(object, *iid));
  EXPECT_FALSE(Ask<IUnknown>(object, IID_IQuillon4));
}

TEST_F(CoreKernelTest, MakingAnObjectChangesNoEnvironmentVariable) {
  const std::vector<std::string> before = Environment();
  {
    ObjectLibrary library(ObjectDirectory(Home(), "kernel", "apikernel"));
    Held<ICoreKernel> object = library.NewObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(LastResult(object), 0);
    EXPECT_EQ(Environment(), before);
  }
  EXPECT_EQ(Environment(), before);
}

TEST_F(CoreKernelTest, WithoutItsKernelTheObjectSaysWhichFileItSoughtAndHasNoSession) {
  const std::string directory = ObjectDirectory(Home(), "alone", "");
  ObjectLibrary library(directory);
  std::string told;
  Held<ICoreKernel> object = NewObjectTelling(library, told);
  ASSERT_TRUE(object);
  EXPECT_EQ(told, "qln4com: [1] Could not load Quillon kernel DLL - qln4core.so : 0x7e\n");
  // Without QuillonInitialiseW or CustomMessage: 10.
  EXPECT_EQ(LastResult(object), 10);
  ScriptHost host(object.get());
  // A member that needs a session answers 20000; one that needs its entry
  // first, and the properties kept in the session, answer S_FALSE.
  const Outcome connect = host.Call(u"CommConnect", {});
  EXPECT_EQ(connect.answer, S_OK);
  EXPECT_EQ(Show(connect.result), "i4 20000");
  EXPECT_EQ(host.LastResult(), 20000);
  EXPECT_EQ(host.Call(u"Run", {}).answer, S_FALSE);
  EXPECT_EQ(host.Get(u"ConfigDir").answer, S_FALSE);
  Value text;
  EXPECT_EQ(host.Call(u"GetErrorString", {Argument(20), Argument(&text)}).answer, S_FALSE);
  EXPECT_EQ(Show(host.Call(u"KbdEmKey", {Argument(3)}).result), "i4 20000");
  // The switches keep what they are told, and nothing is ever fired.
  CoreKernelEvents* events = nullptr;
  Held<IUnknown> sink = NewSink(&events);
  EXPECT_EQ(Connect(object, sink.get()), 1u);
  EXPECT_EQ(host.Put(u"EnableOnCommConnect", Value::Boolean(true)), S_OK);
  EXPECT_EQ(Show(host.Get(u"EnableOnCommConnect").result), "bool 1");
  EXPECT_EQ(host.Put(u"FilterCommsInput", Value::Boolean(true)), S_OK);
  EXPECT_EQ(Show(host.Get(u"FilterCommsInput").result), "bool 1");
  EXPECT_EQ(Show(host.Call(u"CommConnect", {}).result), "i4 20000");
  EXPECT_TRUE(events->seen.empty());
}

TEST_F(CoreKernelTest, EveryMemberAnswersAsAnObjectWithoutKernel) {
  ObjectLibrary library(ObjectDirectory(Home(), "alone", ""));
  std::string told;
  Held<ICoreKernel> object = NewObjectTelling(library, told);
  ASSERT_TRUE(object);
  CoreKernelEvents* events = nullptr;
  Held<IUnknown> sink = NewSink(&events);
  ASSERT_EQ(Connect(object, sink.get()), 1u);
  ScriptHost host(object.get());
  int withoutSession = 0;
  for (const automation::Member& member : CoreKernelMembers()) {
    const std::string name(member.name.begin(), member.name.end());
    // Each parameter a value of its type, or a variable for one by
    // reference.
    std::vector<Value> variables(member.parameters.count);
    std::vector<Argument> arguments;
    for (size_t index = 0; index < member.parameters.count; ++index) {
      const VARTYPE type = member.parameters.types[index];
      if (type & VT_BYREF)
        arguments.emplace_back(&variables[index]);
      else if (type == VT_BSTR)
        arguments.emplace_back(Value(u""));
      else if (type == VT_BOOL)
        arguments.emplace_back(Value::Boolean(true));
      else
        arguments.emplace_back(1);
    }
    if (member.kind == automation::MemberKind::kPropertyPut) {
      const HRESULT answer = host.Put(member.name, arguments.front());
      EXPECT_TRUE(answer == S_OK || answer == S_FALSE) << name << " put: " << answer;
      continue;
    }
    const Outcome outcome = member.kind == automation::MemberKind::kMethod ? host.Call(member.name, arguments)
                                                                           : host.Get(member.name);
    EXPECT_TRUE(outcome.answer == S_OK || outcome.answer == S_FALSE) << name << ": " << outcome.answer;
    // A method that answers without its entry tells of the missing session.
    if (member.kind == automation::MemberKind::kMethod && outcome.answer == S_OK) {
      EXPECT_EQ(Show(outcome.result), "i4 20000") << name;
      ++withoutSession;
    }
  }
  EXPECT_GT(withoutSession, 60) << "most methods need the session";
  EXPECT_EQ(events->seen, std::vector<std::string>{});
}

TEST_F(CoreKernelTest, AKernelWithoutCustomMessageLeavesTheObjectWithoutSession) {
  const std::string directory = ObjectDirectory(Home(), "nocustom", "apikernel_nocustommessage");
  ql::testing::ApiKernelStandIn standIn(directory + "/qln4core.so");
  ObjectLibrary library(directory);
  std::string told;
  Held<ICoreKernel> object = NewObjectTelling(library, told);
  ASSERT_TRUE(object);
  EXPECT_EQ(told, "qln4com: exported function \"CustomMessage\" not found in DLL\n");
  EXPECT_EQ(LastResult(object), 10);
  const std::string calls = standIn.Calls();
  EXPECT_FALSE(ql::testing::Contains(calls, "QuillonInitialiseW")) << calls;
  EXPECT_FALSE(ql::testing::Contains(calls, "SessionCreate")) << calls;
  INT result = 0;
  EXPECT_EQ(object->lpVtbl->CommConnect(object.get(), &result), S_OK);
  EXPECT_EQ(result, 20000);
}

TEST_F(CoreKernelTest, ANameOnlyUnderAnUnderscoreIsBound) {
  const std::string directory = ObjectDirectory(Home(), "underscore", "apikernel_underscorewatchscreen");
  ql::testing::ApiKernelStandIn standIn(directory + "/qln4core.so");
  ObjectLibrary library(directory);
  std::string told;
  Held<ICoreKernel> object = NewObjectTelling(library, told);
  ASSERT_TRUE(object);
  EXPECT_EQ(told, "");
  standIn.Calls();
  INT result = -1;
  EXPECT_EQ(object->lpVtbl->ClearAllWatchScreenStrings(object.get(), &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(standIn.Calls(), "ClearAllWatchScreenStrings\n");
}

TEST_F(CoreKernelTest, OneInitialisationServesTheObjectsOfTheProcessAndEachKeepsItsSession) {
  const std::string directory = ObjectDirectory(Home(), "kernel", "apikernel");
  ql::testing::ApiKernelStandIn standIn(directory + "/qln4core.so");
  ObjectLibrary library(directory);
  Held<ICoreKernel> first = library.NewObject();
  ASSERT_TRUE(first);
  EXPECT_EQ(standIn.Calls(), "SessionGetCount\nQuillonInitialiseW\nSessionCreate\n");
  EXPECT_EQ(standIn.Arguments(), "QuillonInitialiseW(\"\")\nSessionCreate() = 1\n");
  Held<ICoreKernel> second = library.NewObject();
  ASSERT_TRUE(second);
  // The kernel has a session: it is initialised already.
  EXPECT_EQ(standIn.Calls(), "SessionGetCount\nSessionCreate\n");
  EXPECT_EQ(standIn.Arguments(), "SessionCreate() = 2\n");

  // The first goes with its own session; the second keeps working.
  first.Reset();
  EXPECT_EQ(standIn.Calls(), "SessionDestroy\nQuillonFinalise\n");
  EXPECT_EQ(standIn.Arguments(), "SessionDestroy(1)\n");
  INT result = -1;
  EXPECT_EQ(second->lpVtbl->CommConnect(second.get(), &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(standIn.Arguments(), "CommConnect(2)\n");
}

TEST_F(CoreKernelTest, TheLastObjectReleasesTheKernelAndALaterOneInitialisesAFreshOne) {
  const std::string directory = ObjectDirectory(Home(), "kernel", "apikernel");
  const std::string kernel = directory + "/qln4core.so";
  ObjectLibrary library(directory);
  {
    Held<ICoreKernel> object = library.NewObject();
    ASSERT_TRUE(object);
    EXPECT_TRUE(LibraryLoaded(kernel));
  }
  EXPECT_FALSE(LibraryLoaded(kernel)) << "the last object unloaded its kernel";
  Held<ICoreKernel> later = library.NewObject();
  ASSERT_TRUE(later);
  // Loaded afresh: its log holds this object's start-up alone.
  ql::testing::ApiKernelStandIn standIn(kernel);
  EXPECT_EQ(standIn.Arguments(), "QuillonInitialiseW(\"\")\nSessionCreate() = 1\n");
}

TEST_F(CoreKernelTest, WithTheKernelHeldByTheHostALaterObjectMeetsAnInitialisedKernelAndGoesOn) {
  const std::string directory = ObjectDirectory(Home(), "kernel", "apikernel");
  ql::testing::ApiKernelStandIn standIn(directory + "/qln4core.so");
  ObjectLibrary library(directory);
  library.NewObject().Reset();
  standIn.Calls();
  standIn.Arguments();
  // Still initialised: the kernel answers 6, which counts as success.
  standIn.Answer("QuillonInitialiseW", 6);
  Held<ICoreKernel> later = library.NewObject();
  ASSERT_TRUE(later);
  EXPECT_EQ(standIn.Arguments(), "QuillonInitialiseW(\"\")\nSessionCreate() = 2\n");
  EXPECT_EQ(LastResult(later), 0);
  // Any other refusal leaves the object without session, LastResult 0.
  standIn.Answer("QuillonInitialiseW", 10);
  later.Reset();
  Held<ICoreKernel> refused = library.NewObject();
  ASSERT_TRUE(refused);
  EXPECT_EQ(LastResult(refused), 0);
  INT result = 0;
  EXPECT_EQ(refused->lpVtbl->CommConnect(refused.get(), &result), S_OK);
  EXPECT_EQ(result, 20000);
}

TEST_F(CoreKernelTest, RegistrationWritesTheClassForTheUserAndUnregistrationKeepsTheClassesKey) {
  const std::string directory = ObjectDirectory(Home(), "registered", "");
  ObjectLibrary library(directory);
  const std::u16string classKey = u"CLSID\\" + automation::GuidText(CLSID_CoreKernel);
  struct Key {
    std::u16string path;
    const char16_t* name;
    std::u16string text;
  };
  const std::vector<Key> keys = {
      {u"Quillon4.CoreKernel.1", nullptr, u"Quillon Core kernel"},
      {u"Quillon4.CoreKernel.1\\CLSID", nullptr, automation::GuidText(CLSID_CoreKernel)},
      {u"Quillon4.CoreKernel", nullptr, u"Quillon Core kernel"},
      {u"Quillon4.CoreKernel\\CLSID", nullptr, automation::GuidText(CLSID_CoreKernel)},
      {u"Quillon4.CoreKernel\\CurVer", nullptr, u"Quillon4.CoreKernel.1"},
      {classKey, nullptr, u"Quillon Core kernel"},
      {classKey + u"\\ProgID", nullptr, u"Quillon4.CoreKernel.1"},
      {classKey + u"\\VersionIndependentProgID", nullptr, u"Quillon4.CoreKernel"},
      {classKey + u"\\Programmable", nullptr, u""},
      {classKey + u"\\InprocServer32", nullptr, Utf8ToUtf16(directory) + u"/qln4com.so"},
      {classKey + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
      {classKey + u"\\TypeLib", nullptr, automation::GuidText(LIBID_QLN4COMLib)},
  };
  ASSERT_EQ(library.Register(), S_OK);
  for (const Key& key : keys) EXPECT_EQ(ql::testing::ClassesText(key.path, key.name), key.text) << Utf16ToUtf8(key.path);
  ASSERT_EQ(library.Unregister(), S_OK);
  for (const std::u16string& gone :
       {std::u16string(u"Quillon4.CoreKernel.1"), std::u16string(u"Quillon4.CoreKernel"), classKey})
    EXPECT_EQ(ql::testing::ClassesText(gone), std::nullopt) << Utf16ToUtf8(gone);
  EXPECT_NE(ql::testing::ClassesText(u"CLSID"), std::nullopt) << "the classes' key stays";
}

}  // namespace
}  // namespace ql::qln4com::test
