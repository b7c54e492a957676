// The manager's plug-ins: the device modules of the [Device] section and the
// two script engines, loaded from the kernel's directory (here the
// directory of the test modules, or one a test fills) at session creation.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "api/monitor.h"
#include "api/pluginexports.h"
#include "framework/kernelerrors.h"
#include "framework/monitorclient.h"
#include "manager/sessionmanager.h"
#include "platform/loader.h"
#include "testing/fakescriptengine.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::manager::test {
namespace {

std::string ModuleFile(const std::string& name) { return std::string(QL_MODULE_KERNEL_DIR) + "/" + name; }

// A test module held open by the test, so that its hooks can be set before
// the manager loads it and read after the manager has released it.
class HeldModule {
 public:
  // dlopen hands out one shared instance per library, so hooks set through this handle act on the
  // module the manager loads. RTLD_LOCAL keeps the equally named hooks of different modules apart.
  explicit HeldModule(const std::string& path) : library_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~HeldModule() {
    if (library_) dlclose(library_);
  }
  // A copy would close the same handle twice.
  HeldModule(const HeldModule&) = delete;
  HeldModule& operator=(const HeldModule&) = delete;

  template <typename Hook>
  Hook Get(const char* name) const {
    // Null if the library did not open or has no symbol of that name. The caller names the hook's
    // type, which nothing checks against the module.
    return reinterpret_cast<Hook>(library_ ? dlsym(library_, name) : nullptr);
  }

 private:
  void* library_;
};

class ManagerPlugins : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // The order matters to the tests: devices[0] is dev1 and devices[1] is dev2.
    for (const char* device : {"dev1.so", "dev2.so"}) {
      devices.push_back(std::make_unique<HeldModule>(ModuleFile(device)));
      devices.back()->Get<decltype(&FakeDeviceRecordInto)>("FakeDeviceRecordInto")(Record, &calls);
      // The first value is what the device's initialisation answers, the second what it answers to
      // messages. Zero for both means that it loads and takes no key.
      devices.back()->Get<decltype(&FakeDeviceAnswers)>("FakeDeviceAnswers")(0, 0);
    }
  }
  void TearDown() override {
    // The manager goes first, because releasing it still calls into the devices, which record
    // those calls.
    manager.reset();
    devices.clear();
    TempHomeTest::TearDown();
  }

  // A manager on a global INI file of that text, whose kernel directory is
  // the directory given.
  void MakeManager(const std::string& iniText, const std::string& kernelDir = QL_MODULE_KERNEL_DIR) {
    // The file has to be there before Load below reads it.
    Home().WriteFile("quillon.ini", iniText);
    manager = std::make_unique<TSessionMngr>(&log, [](TConfigDirs* dirs) { return std::make_unique<TSession>(dirs); });
    manager->ConfigDirs().SetIniPath(Home().WidePath("quillon.ini"));
    manager->ConfigDirs().Load();
    // SetConfigDir drops the file name, so only the directory counts and no such file has to exist
    // in it. This replaces the directory set by the manager's constructor.
    manager->SetConfigDir(TConfigDirs::kProgramsDir, ql::Utf8ToUtf16(kernelDir + "/qln4core.so"));
  }
  uint64_t Create() {
    uint64_t handle = 0;
    EXPECT_EQ(manager->CreateSession(&handle), TE_OK);
    return handle;
  }
  // The device calls recorded so far, then forgotten.
  std::vector<std::string> Calls() { return std::exchange(calls, {}); }
  std::string Ini() const { return "dev1 DevMessage 2 " + Home().Path("quillon.ini"); }

  // Static, so that it can be passed as a plain function pointer; the fixture's vector arrives
  // through the context. Each line is copied.
  static void Record(const char* line, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(line);
  }

  TDebugLog log{TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort};
  std::unique_ptr<TSessionMngr> manager;
  std::vector<std::unique_ptr<HeldModule>> devices;
  // Declared last and so destroyed first. TearDown has released the manager and the devices by
  // then, so nothing records into it any more.
  std::vector<std::string> calls;
};

TEST_F(ManagerPlugins, OnlyTheDevicesWithAValueLoadOnceAndHearOfTheirLifeInListOrder) {
  // The empty d2 sits between two filled entries to show that it is skipped and does not end the
  // list.
  MakeManager("[Device]\r\nd1=dev1.dll\r\nd2=\r\nd3=dev2.dll\r\n");
  uint64_t handle = 0;
  EXPECT_EQ(manager->CreateSession(nullptr), TE_NULLPOINTERACCESS) << "loads first all the same";
  const std::string ini = Home().Path("quillon.ini");
  // Every device is initialised before the first one gets a message. After that each device gets
  // both of its messages before the next one's turn.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"dev1 DevInit kernel", "dev2 DevInit kernel",
                                               "dev1 DevMessage 2 " + ini, "dev1 DevMessage 3",
                                               "dev2 DevMessage 2 " + ini, "dev2 DevMessage 3"}));
  ASSERT_EQ(manager->Devices().size(), 2u);
  EXPECT_EQ(manager->Devices()[0]->ModuleFile(), u"dev1.dll");
  handle = Create();
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(Calls(), std::vector<std::string>{}) << "once per process";

  EXPECT_EQ(manager->BroadcastToDevices(kDeviceMsgFocus, 0, reinterpret_cast<void*>(handle)), TE_OK);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"dev1 DevMessage 1", "dev2 DevMessage 1"}));
  // The end is not grouped like the start: each device gets its last message and is released
  // before the next one is told.
  manager.reset();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"dev1 DevMessage 4", "dev1 DevRelease", "dev2 DevMessage 4",
                                               "dev2 DevRelease"}));
}

TEST_F(ManagerPlugins, ADeviceWhoseInitFailsIsDroppedAndHearsNothingMore) {
  // Set before the session is created, as that is when the device gets initialised.
  devices[0]->Get<decltype(&FakeDeviceAnswers)>("FakeDeviceAnswers")(1, 0);
  MakeManager("[Device]\r\nd1=dev1.dll\r\nd2=\r\n");
  Create();
  EXPECT_TRUE(manager->Devices().empty());
  // With no device left, a broadcast still succeeds, while a key counts as not taken.
  EXPECT_EQ(manager->BroadcastToDevices(kDeviceMsgFocus, 0, nullptr), TE_OK);
  EXPECT_FALSE(manager->PassKeyToDevices(0x100, 'A', 0));
  manager.reset();
  // Read after the manager is gone, which proves that the dropped device got neither a closing
  // message nor a release.
  EXPECT_EQ(Calls(), std::vector<std::string>{"dev1 DevInit kernel"});
}

TEST_F(ManagerPlugins, AKeyGoesToTheDevicesInOrderUntilOneTakesIt) {
  MakeManager("[Device]\r\nd1=dev1.dll\r\nd2=dev2.dll\r\n");
  Create();
  // Discards the calls made while loading, so that the next comparison sees the keys alone.
  Calls();
  EXPECT_FALSE(manager->PassKeyToDevices(0x100, 'A', 0x1E0001));
  // The recorded line shows the first two arguments in decimal: 0x100 is 256 and 'A' is 65.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"dev1 DevMessage 5 256 65", "dev2 DevMessage 5 256 65"}));
  devices[0]->Get<decltype(&FakeDeviceAnswers)>("FakeDeviceAnswers")(0, kDeviceKeyTaken);
  EXPECT_TRUE(manager->PassKeyToDevices(0x101, 'B', 0));
  EXPECT_EQ(Calls(), std::vector<std::string>{"dev1 DevMessage 5 257 66"}) << "the second never sees it";
}

TEST_F(ManagerPlugins, ADeviceNamedWithADirectoryIsRefused) {
  // One entry is relative and one absolute. Both are refused before initialisation, as the empty
  // call list shows.
  MakeManager("[Device]\r\nd1=../modulekernel/dev1.dll\r\nd2=" + ModuleFile("dev2.so") + "\r\n");
  Create();
  EXPECT_TRUE(manager->Devices().empty());
  EXPECT_EQ(Calls(), std::vector<std::string>{});
}

// A directory with the kernel and only the first engine: the second is
// tried again at the next session creation, the first loaded only once.
TEST_F(ManagerPlugins, AMissingSecondEngineIsTriedAgainAtTheNextCreation) {
  const std::filesystem::path dir = Home().Path("kernel");
  std::filesystem::create_directories(dir);
  std::filesystem::create_symlink(ModuleFile("qln4basic.so"), dir / "qln4basic.so");
  MakeManager("", dir.string());
  const uint64_t firstSession = Create();
  // Starts at a value other than 0, so that the check below proves the failed call cleared it.
  uint64_t script = 5;
  EXPECT_EQ(manager->FindSession(firstSession)->RunScript("slices 9", "report", "report.bas", "", &script, 0), TE_FAIL)
      << "a \".bas\" script fails to open without its engine";
  EXPECT_EQ(script, 0u);
  TScriptDll& basic = manager->Engines()[ScriptEngines::kBasic];
  TScriptDll& vba = manager->Engines()[ScriptEngines::kVba];
  ASSERT_NE(basic.Module(), nullptr);
  EXPECT_EQ(vba.Module(), nullptr);
  // Remembered to show later that the second creation left the loaded engine in place.
  const HMODULE first = basic.Module();

  // The missing engine turns up only now, between the two creations.
  std::filesystem::create_symlink(ModuleFile("qln4vba.so"), dir / "qln4vba.so");
  const uint64_t secondSession = Create();
  ASSERT_NE(vba.Module(), nullptr) << "tried again";
  // The same script that failed above now opens, so the engine loaded late is in use.
  EXPECT_EQ(manager->FindSession(secondSession)->RunScript("slices 9", "report", "report.bas", "", &script, 0), TE_OK);
  EXPECT_EQ(basic.Module(), first);
  // Asks the loaded module itself for its count, which a second initialisation would raise to 2.
  const auto initialisations = [](TScriptDll& engine) {
    return reinterpret_cast<decltype(&FakeEngineInitialisations)>(
        GetProcAddress(engine.Module(), "FakeEngineInitialisations"))();
  };
  EXPECT_EQ(initialisations(basic), 1) << "loaded and initialised once";
  EXPECT_EQ(initialisations(vba), 1);
  // Held open beyond the manager, to read what it was told at the end.
  const HeldModule held((dir / "qln4basic.so").string());
  // The extra handle keeps the library loaded once the manager lets go of it, so its record of
  // calls can still be read.
  manager.reset();
  EXPECT_NE(std::string(held.Get<decltype(&FakeEngineCalls)>("FakeEngineCalls")()).find("finalise"),
            std::string::npos);
}

}  // namespace
}  // namespace ql::manager::test
