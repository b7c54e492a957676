// The fixture of the module tests: the copy of qln4core.so that lies beside
// the fake comms, emulation and file-transfer modules, a global INI file
// that lists them, and what a test needs to reach a bound module: its test
// hooks and the kernel's callbacks, bound by name as a module binds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernelhosttest.h"

namespace ql::kernel::test {

// A fake module the kernel loaded, seen through its test hooks.
class FakeModule {
 public:
  // The library of that file name in the module directory; the hooks stay
  // null while the kernel has not loaded it.
  explicit FakeModule(const std::string& file);
  ~FakeModule();
  FakeModule(const FakeModule&) = delete;
  FakeModule& operator=(const FakeModule&) = delete;

  bool Loaded() const { return library_ != nullptr; }
  // The kernel's session pointer the module was opened with.
  void* KernelSession() const;
  // The newest module message it received, then 0.
  uint32_t TakeMessage() const;
  // A further export of the module.
  void* Export(const char* name) const;

 private:
  void* library_ = nullptr;
};

// The kernel's delivery of one event, with the text its data held.
struct ModuleEvent {
  int32_t id;
  std::u16string text;
};

class ModuleKernelTest : public KernelHostTest {
 protected:
  void SetUp() override;
  // The kernel is the copy beside the fakes.
  std::string KernelDir() const override { return ModuleDir(); }

  // The directory of the kernel copy and the fakes.
  static std::string ModuleDir();
  static std::u16string ModulePath(const std::u16string& name);
  // Writes <name>.qlc in the user configuration directory, naming the three
  // modules, with AutoConnect off.
  void WriteConfig(const std::string& name, const std::string& comms, const std::string& emulation,
                   const std::string& fileTransfer) const;
  // A session created, its module events recorded, and started with the
  // configuration.
  uint64_t StartWith(const std::string& config);
  // A kernel callback, bound by name on the loaded kernel.
  template <typename Callback>
  Callback Bind(const char* name) const {
    return reinterpret_cast<Callback>(Export(name));
  }
  void* Export(const char* name) const;

  // Properties and error reports of a session.
  std::u16string Text(uint64_t session, const char16_t* name);
  // The code and text of the newest error; code 0 and no text when none.
  std::pair<int32_t, std::u16string> LastError(uint64_t session);

  // Module events (16, 17, 18) and NEV_MESSAGE reports of the recorded
  // sessions, in the order delivered.
  std::vector<ModuleEvent> events;
  std::vector<ModuleEvent> reports;

 private:
  static int32_t Record(uint64_t session, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam);
};

}  // namespace ql::kernel::test
