// The two kernel builds: only the one with terminal window exports the
// window-hosting and clipboard functions, and it starts only where wx runs.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "testing/temphome.h"

namespace ql::gui::test {
namespace {

constexpr const char* kHostingExports[] = {"SetRemoteWindow",      "ProcessWindowsMessage", "ClipboardCopy",
                                           "ClipboardCut",         "ClipboardPaste",        "CancelClipboardPaste",
                                           "DispGetDisplayInfo",   "SetWindowOffset"};

// Kept loaded to the end: the GUI libraries it brings keep allocations of
// their own until then.
void* LoadKernel(const char* name) {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? dlopen((std::string(directory) + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)
                   : nullptr;
}

TEST(KernelBuildsTest, OnlyTheGuiKernelHostsWindows) {
  void* core = LoadKernel("qln4core.so");
  void* gui = LoadKernel("qln4gui.so");
  ASSERT_NE(core, nullptr) << dlerror();
  ASSERT_NE(gui, nullptr) << dlerror();
  for (const char* name : kHostingExports) {
    EXPECT_EQ(dlsym(core, name), nullptr) << name;
    EXPECT_NE(dlsym(gui, name), nullptr) << name;
  }
}

class GuiKernelWithoutWxTest : public ql::testing::TempHomeTest {};

TEST_F(GuiKernelWithoutWxTest, InitialisationNeedsARunningWxApplication) {
  void* gui = LoadKernel("qln4gui.so");
  ASSERT_NE(gui, nullptr) << dlerror();
  auto initialise = reinterpret_cast<decltype(&QuillonInitialiseW)>(dlsym(gui, "QuillonInitialiseW"));
  auto create = reinterpret_cast<decltype(&SessionCreate)>(dlsym(gui, "SessionCreate"));
  auto finalise = reinterpret_cast<decltype(&QuillonFinalise)>(dlsym(gui, "QuillonFinalise"));
  const std::u16string ini = Home().WidePath("quillon.ini");
  EXPECT_EQ(initialise(ini.c_str(), nullptr), TE_FAIL);
  // It failed honestly: nothing is initialised, and a second try fails the
  // same way.
  uint64_t session = 0;
  EXPECT_EQ(create(&session), TE_NOTINITIALISED);
  EXPECT_EQ(finalise(), TE_NOTINITIALISED);
  EXPECT_EQ(initialise(ini.c_str(), nullptr), TE_FAIL);
}

}  // namespace
}  // namespace ql::gui::test
