/*
 * Prepares the files the module tests need, starts sessions on the kernel copy and looks into the
 * fake modules it loads. SetUp writes the catalogues, WriteConfig a session's configuration, and
 * StartWith registers Record before it starts the session. Record finds the fixture through the
 * user data and fills events and reports. A FakeModule attaches only to a library already in the
 * process, so a test builds it after the kernel has loaded the module.
 */
#include "modulekerneltest.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::kernel::test {

namespace {

constexpr char kCatalogues[] =
    "[CommsList]\nfakecomms=Loopback test transport\nnotinstalled=A module that is not there\n"
    "[EmulList]\nfakeemul=Plain text\n[FileXferList]\nfakeft=Recording transfer\n";

}  // namespace

FakeModule::FakeModule(const std::string& file) {
  const std::string path = std::string(QL_MODULE_KERNEL_DIR) + "/" + file;
  // RTLD_NOLOAD never loads the library itself, so a null handle shows that the module is not in
  // the process. A handle it does return counts as a reference, which the destructor gives back;
  // until then the module stays mapped even if the kernel closes its own.
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
}

FakeModule::~FakeModule() {
  if (library_) dlclose(library_);
}

void* FakeModule::Export(const char* name) const { return library_ ? dlsym(library_, name) : nullptr; }

void* FakeModule::KernelSession() const {
  const auto hook = reinterpret_cast<void* (*)()>(Export("FakeModuleKernelSession"));
  return hook ? hook() : nullptr;
}

uint32_t FakeModule::TakeMessage() const {
  const auto hook = reinterpret_cast<uint32_t (*)()>(Export("FakeModuleTakeMessage"));
  return hook ? hook() : 0;
}

void ModuleKernelTest::SetUp() {
  KernelHostTest::SetUp();
  // A fatal failure in the base SetUp leaves only that function, so it has to be tested for here.
  if (HasFatalFailure()) return;
  Home().WriteFile("quillon.ini", kCatalogues);
}

std::string ModuleKernelTest::ModuleDir() { return QL_MODULE_KERNEL_DIR; }

std::u16string ModuleKernelTest::ModulePath(const std::u16string& name) {
  return ql::Utf8ToUtf16(ModuleDir()) + u"/" + name;
}

void ModuleKernelTest::WriteConfig(const std::string& name, const std::string& comms, const std::string& emulation,
                                   const std::string& fileTransfer) const {
  const std::filesystem::path directory = Home().Path(".config/Corvane/Quillon4");
  std::filesystem::create_directories(directory);
  // The tests connect when they mean to: the fake comms module has no host
  // to reach at the start.
  std::ofstream(directory / (name + ".qlc"), std::ios::binary)
      << "[Session]\r\nCommunications=" << comms << "\r\nEmulation=" << emulation
      << "\r\nFileTransfer=" << fileTransfer << "\r\nAutoConnect=0\r\n";
}

uint64_t ModuleKernelTest::StartWith(const std::string& config) {
  const uint64_t session = CreateSession();
  // Registered before SessionStartW, so that events raised during the start are recorded too.
  for (int32_t id : {NEV_EMCHANGED, NEV_COMMCHANGED, NEV_FTCHANGED, NEV_MESSAGE}) {
    uint32_t registration = 0;
    EXPECT_EQ(api.RegisterEvent(session, id, reinterpret_cast<uint64_t>(this), Record, &registration), TE_OK);
  }
  const std::u16string file = ql::Utf8ToUtf16(config);
  EXPECT_EQ(api.SessionStartW(session, file.c_str()), TE_OK);
  return session;
}

void* ModuleKernelTest::Export(const char* name) const { return dlsym(api.Library(), name); }

std::u16string ModuleKernelTest::Text(uint64_t session, const char16_t* name) {
  char16_t buffer[400] = {};
  // The size goes in as bytes, 800 for these 400 units, whereas GetLastErrorInfoW below takes a
  // count of units.
  uint64_t size = sizeof buffer;
  EXPECT_EQ(api.PropGetValueW(session, name, 2, buffer, &size), TE_OK) << ql::Utf16ToUtf8(ql::View(name));
  return buffer;
}

std::pair<int32_t, std::u16string> ModuleKernelTest::LastError(uint64_t session) {
  int32_t code = 0;
  char16_t text[600] = {};
  if (api.GetLastErrorInfoW(session, &code, text, 600) != TE_OK) return {0, u""};
  return {code, text};
}

int32_t ModuleKernelTest::Record(uint64_t /*session*/, uint32_t id, uint64_t userData, uint64_t /*wParam*/,
                                 uint64_t lParam) {
  auto* test = reinterpret_cast<ModuleKernelTest*>(userData);
  if (id == NEV_MESSAGE) {
    // For NEV_MESSAGE lParam points to a record, for the other ids straight to the text; both are
    // copied into strings that outlive the callback.
    const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
    test->reports.push_back({info->errorId, info->stringParam});
  } else {
    test->events.push_back({static_cast<int32_t>(id), reinterpret_cast<const char16_t*>(lParam)});
  }
  return 0;
}

}  // namespace ql::kernel::test
