#include "framework/moduleinterface.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/monitor.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

const std::string kModuleDir = QL_TEST_MODULE_DIR;

std::u16string ModulePath(const std::string& name) { return ql::Utf8ToUtf16(kModuleDir + "/" + name); }

bool IsLoaded(const std::string& file) {
  void* handle = dlopen((kModuleDir + "/" + file).c_str(), RTLD_NOLOAD | RTLD_LAZY);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

typedef int (*EntryPoint)();

// A binding with the three entry points of the fixture modules.
class ThreeExports : public TModuleInterface {
 public:
  using TModuleInterface::TModuleInterface;
  ~ThreeExports() override = default;

  EntryPoint entries[3] = {};
  int loadedCalls = 0;
  int clearCalls = 0;

 protected:
  void ResolveExports() override {
    entries[0] = reinterpret_cast<EntryPoint>(GetExport("ModuleFirst"));
    entries[1] = reinterpret_cast<EntryPoint>(GetExport("ModuleSecond"));
    entries[2] = reinterpret_cast<EntryPoint>(GetExport("ModuleThird"));
  }
  void ClearExports() override {
    ++clearCalls;
    for (EntryPoint& entry : entries) entry = nullptr;
  }
  void ModuleLoaded() override { ++loadedCalls; }
};

struct Session : ql::TraceLogOwner {
  Session() {
    log.SetToFile(true);
    log.AddListener(
        [](DWORD, WORD level, const char16_t*, const char16_t* group, const char16_t* text, void* context) {
          static_cast<Session*>(context)->traced.push_back(ql::ToString(level) + u" " + group + u" " + text);
        },
        this);
    static const TraceGroupName groups[] = {{6, u"errors"}, {0, nullptr}};
    log.DefineGroups(groups);
  }
  TDebugLog* TraceLog() override { return &log; }

  TDebugLog log{0, kMonitorHost, kMonitorPort};
  std::vector<std::u16string> traced;
};

class ModuleInterfaceTest : public ql::testing::TempHomeTest {};

TEST_F(ModuleInterfaceTest, LoadsAModuleAndBindsItsExports) {
  Session session;
  ThreeExports binding(&session, nullptr);
  EXPECT_EQ(binding.TraceLog(), &session.log);
  EXPECT_EQ(binding.Load(ModulePath("fixtureexports.dll").c_str(), false), 0);
  EXPECT_TRUE(binding.IsBound());
  EXPECT_TRUE(binding.IsOwned());
  EXPECT_EQ(binding.loadedCalls, 1);
  ASSERT_NE(binding.entries[2], nullptr);
  EXPECT_EQ(binding.entries[0]() + binding.entries[1]() + binding.entries[2](), 6);
  EXPECT_TRUE(session.traced.empty());
}

TEST_F(ModuleInterfaceTest, AnExportIsFoundUnderItsUnderscoreName) {
  TModuleInterface binding(nullptr, nullptr);
  ASSERT_EQ(binding.Load(ModulePath("fixtureunderscore.so").c_str(), false), 0);
  const auto entry = reinterpret_cast<EntryPoint>(binding.GetExport("ModuleFirst"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(), 11);
}

TEST_F(ModuleInterfaceTest, AMissingExportLeavesTheOthersBound) {
  Session session;
  ThreeExports binding(&session, nullptr);
  EXPECT_EQ(binding.Load(ModulePath("fixturenosecond.so").c_str(), false), TE_MODULE_INVALID);
  ASSERT_NE(binding.entries[0], nullptr);
  EXPECT_EQ(binding.entries[0](), 21);
  EXPECT_EQ(binding.entries[1], nullptr);
  ASSERT_NE(binding.entries[2], nullptr) << "looked up after the missing one";
  EXPECT_EQ(binding.entries[2](), 23);
  EXPECT_EQ(binding.ErrorText(), u"exported function ModuleSecond not found in module");
  EXPECT_EQ(session.traced, (std::vector<std::u16string>{u"2 errors exported function ModuleSecond not found in module"}));
  // The module stays loaded and bound.
  EXPECT_TRUE(binding.IsBound());
  EXPECT_NE(binding.Module(), nullptr);
}

// Four names, two of them missing from the module: the error names both,
// each is traced once, and the names that are there are bound.
class FourNames : public ThreeExports {
 public:
  using ThreeExports::ThreeExports;
  EntryPoint fourth = nullptr;

 protected:
  void ResolveExports() override {
    ThreeExports::ResolveExports();
    fourth = reinterpret_cast<EntryPoint>(GetExport("ModuleFourth"));
  }
};

TEST_F(ModuleInterfaceTest, EveryMissingExportIsNamed) {
  Session session;
  FourNames binding(&session, nullptr);
  EXPECT_EQ(binding.Load(ModulePath("fixturenosecond.so").c_str(), false), TE_MODULE_INVALID);
  EXPECT_NE(binding.entries[0], nullptr);
  EXPECT_NE(binding.entries[2], nullptr);
  EXPECT_EQ(binding.fourth, nullptr);
  EXPECT_EQ(binding.ErrorText(), u"exported functions ModuleSecond, ModuleFourth not found in module");
  EXPECT_EQ(session.traced,
            (std::vector<std::u16string>{u"2 errors exported function ModuleSecond not found in module",
                                         u"2 errors exported function ModuleFourth not found in module"}));
  // A load of a complete module starts afresh.
  ThreeExports complete(&session, nullptr);
  EXPECT_EQ(complete.Load(ModulePath("fixtureexports.dll").c_str(), false), 0);
  EXPECT_EQ(binding.Load(ModulePath("fixtureexports.dll").c_str(), false), TE_MODULE_INVALID);
  EXPECT_EQ(binding.ErrorText(), u"exported function ModuleFourth not found in module");
}

TEST_F(ModuleInterfaceTest, AModuleThatDoesNotLoadGivesTheLoadError) {
  Session session;
  ThreeExports binding(&session, nullptr);
  const std::u16string missing = Home().WidePath("no such module.dll");
  EXPECT_EQ(binding.Load(missing.c_str(), false), TE_MODULE_INVALID);
  const std::u16string expected =
      u"Error loading module '" + missing + u"' : The specified module could not be found.";
  EXPECT_EQ(binding.ErrorText(), expected);
  EXPECT_EQ(session.traced, (std::vector<std::u16string>{u"2 errors " + expected}));
  EXPECT_FALSE(binding.IsBound());
  EXPECT_TRUE(binding.IsOwned());
  EXPECT_EQ(binding.Module(), nullptr);
  EXPECT_EQ(binding.loadedCalls, 0);

  // A file that is no library: the loader says why.
  Home().WriteFile("garbage.so", "not a library");
  const std::u16string garbage = Home().WidePath("garbage.so");
  EXPECT_EQ(binding.Load(garbage.c_str(), true), TE_MODULE_INVALID);
  const std::u16string prefix = u"Error loading module '" + garbage +
                                u"' : The file is not a valid program or library for this system. ";
  EXPECT_EQ(binding.ErrorText().substr(0, prefix.size()), prefix);
  EXPECT_GT(binding.ErrorText().size(), prefix.size());
  EXPECT_EQ(session.traced.size(), 1u) << "a quiet load traces nothing";
}

TEST_F(ModuleInterfaceTest, PercentSignsAreTracedUnchanged) {
  Session session;
  TModuleInterface binding(&session, nullptr);
  const std::u16string path = Home().WidePath("%s%n%d.so");
  EXPECT_EQ(binding.Load(path.c_str(), false), TE_MODULE_INVALID);
  ASSERT_EQ(session.traced.size(), 1u);
  EXPECT_NE(session.traced[0].find(u"'" + path + u"'"), std::u16string::npos);
}

TEST_F(ModuleInterfaceTest, ABareNameResolvesBesideTheLibraryThatAsks) {
  // From the test program's directory the fixture is not found...
  TModuleInterface here(nullptr, nullptr);
  EXPECT_EQ(here.Load(u"fixtureexports.dll", true), TE_MODULE_INVALID);
  // ...from a library in the fixtures' directory it is.
  HMODULE binder = LoadLibraryW(ModulePath("fixturebinder.so").c_str());
  ASSERT_NE(binder, nullptr);
  const auto bind = reinterpret_cast<int32_t (*)(const char16_t*)>(GetProcAddress(binder, "BindModuleByName"));
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(bind(u"fixtureexports.dll"), 0);
  EXPECT_EQ(bind(u"fixturemissing.dll"), TE_MODULE_INVALID);
  FreeLibrary(binder);
}

TEST_F(ModuleInterfaceTest, LoadingAgainFreesTheFirstModule) {
  ThreeExports binding(nullptr, nullptr);
  ASSERT_EQ(binding.Load(ModulePath("fixtureexports.so").c_str(), false), 0);
  EXPECT_TRUE(IsLoaded("fixtureexports.so"));
  ASSERT_EQ(binding.Load(ModulePath("fixtureunderscore.so").c_str(), false), TE_MODULE_INVALID);
  EXPECT_FALSE(IsLoaded("fixtureexports.so"));
  EXPECT_TRUE(IsLoaded("fixtureunderscore.so"));
  binding.Unload();
  EXPECT_FALSE(IsLoaded("fixtureunderscore.so"));
  EXPECT_EQ(binding.ErrorCode(), 0);
  EXPECT_TRUE(binding.ErrorText().empty());
  EXPECT_FALSE(binding.IsOwned());
  EXPECT_FALSE(binding.IsBound());
}

TEST_F(ModuleInterfaceTest, AttachBindsWithoutOwning) {
  HMODULE module = LoadLibraryW(ModulePath("fixtureexports.so").c_str());
  ASSERT_NE(module, nullptr);
  {
    ThreeExports binding(nullptr, nullptr);
    EXPECT_EQ(binding.Load(ModulePath("fixturenosecond.so").c_str(), true), TE_MODULE_INVALID);
    binding.Unload();
    binding.Attach(module);
    EXPECT_TRUE(binding.IsBound());
    EXPECT_FALSE(binding.IsOwned());
    EXPECT_EQ(binding.ErrorCode(), 0);
    // Once after the load (whose exports were incomplete), once now.
    EXPECT_EQ(binding.loadedCalls, 2);
    ASSERT_NE(binding.entries[1], nullptr);
    EXPECT_EQ(binding.entries[1](), 2);
  }
  // The binding was not the owner: the module is still there.
  EXPECT_TRUE(IsLoaded("fixtureexports.so"));
  FreeLibrary(module);
}

TEST_F(ModuleInterfaceTest, AttachWithNullOnlyClearsTheEntryPoints) {
  ThreeExports binding(nullptr, nullptr);
  EXPECT_EQ(binding.Load(ModulePath("fixturenosecond.so").c_str(), true), TE_MODULE_INVALID);
  const HMODULE module = binding.Module();
  const int clears = binding.clearCalls;
  binding.Attach(nullptr);
  EXPECT_EQ(binding.clearCalls, clears + 1);
  EXPECT_EQ(binding.entries[0], nullptr);
  EXPECT_EQ(binding.ErrorCode(), TE_MODULE_INVALID);
  EXPECT_EQ(binding.ErrorText(), u"exported function ModuleSecond not found in module");
  EXPECT_EQ(binding.Module(), module);
  EXPECT_TRUE(binding.IsOwned());
}

}  // namespace

}  // namespace ql::framework::test
