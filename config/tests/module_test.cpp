// The configuration module as its hosts load it: qln4cfg.so by its name,
// its please-wait window shown over a window by fnOpenWait (under a window
// manager, its screen kept), and ten loads and frees in one process, each
// with a dialog of the module's classes, that leave no class behind.

#include <cstdlib>
#include <memory>

#include "cfgeditors/colourcontrols.h"
#include "cfgmodule/exports.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "platform/loader.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using ql::testing::RunUntil;

constexpr const char16_t* kModuleClasses[] = {u"qlsample",      u"qlpalette", u"qlcolpatch",
                                              u"PressKeyWin",   u"PleaseWaitWin", u"qlkeyb4"};

std::u16string ModulePath() { return Utf8ToUtf16(std::string(std::getenv("QL_BIN_DIR")) + "/qln4cfg.so"); }

bool Registered(HMODULE module, const char16_t* name) {
  WNDCLASSEXW found{};
  found.cbSize = sizeof found;
  return GetClassInfoExW(module, name, &found) == TRUE;
}

class ModuleTest : public ql::testing::OwnerFrameTest {};

// The owner framed by a window manager, as a person's window is.
class FramedOwnerTest : public ql::testing::OwnerFrameTest {
 protected:
  FramedOwnerTest() : OwnerFrameTest(Manager::kOpenbox) {}
};

TEST_F(FramedOwnerTest, OpenWaitShowsThePleaseWaitWindowCentredOnTheWindow) {
  HMODULE module = LoadLibraryW(ModulePath().c_str());
  ASSERT_NE(module, nullptr) << LastLoadErrorText();
  const auto openWait = reinterpret_cast<OpenWaitFunction>(GetProcAddress(module, "fnOpenWait"));
  ASSERT_NE(openWait, nullptr);
  RECT owner{};
  ASSERT_TRUE(GetWindowRect(Owner(), &owner));
  EXPECT_EQ(openWait(Owner(), 0), 0);
  HWND wait = FindWindowW(u"PleaseWaitWin", nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(ql::testing::WindowText(wait), u"Please wait");
  ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(wait) == TRUE; }));
  RECT shown{};
  ASSERT_TRUE(GetWindowRect(wait, &shown));
  EXPECT_EQ(shown.left, owner.left + (owner.right - owner.left - 180) / 2);
  EXPECT_EQ(shown.top, owner.top + (owner.bottom - owner.top - 50) / 2);
  EXPECT_EQ(shown.right - shown.left, 180);
  EXPECT_EQ(shown.bottom - shown.top, 50);
  EXPECT_EQ(openWait(Owner(), 0), 0);
  EXPECT_EQ(FindWindowExW(nullptr, wait, u"PleaseWaitWin", nullptr), nullptr) << "one window";
  ASSERT_TRUE(RunUntil([&] {
    const wxImage face = ql::testing::CaptureWindow(wait);
    return face.IsOk() && ql::testing::InkIn(face, 0, 0, face.GetWidth(), face.GetHeight(), 0xFFFFFF) > 10;
  }));
  ql::testing::RunPending();
  EXPECT_TRUE(ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("Qln4cfg.PleaseWait.png")));
  EXPECT_EQ(openWait(Owner(), 1), 0);
  EXPECT_TRUE(RunUntil([&] { return !IsWindow(wait); }));
  EXPECT_TRUE(FreeLibrary(module));
}

// A dialog of the module's three colour controls, under its instance.
constexpr DialogItem kColours[] = {
    {1063, kPaletteClass, 0, u"", 5, 5, 100, 30},
    {1062, kSampleClass, 0, u"", 5, 40, 100, 14},
    {1071, kColourPatchClass, 0, u"", 5, 60, 40, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 110, 60, 50, 14},
};
constexpr DialogTable kTable = ql::testing::TestDialogTable(1, u"Module colours", 170, 80, kColours);

TEST_F(ModuleTest, TenLoadsAndFreesEachWithADialogLeaveNoClassBehind) {
  const DialogTemplateBytes bytes = BuildDialogTemplate(kTable);
  const auto accept = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG; };
  for (int load = 0; load < 10; ++load) {
    HMODULE module = LoadLibraryW(ModulePath().c_str());
    ASSERT_NE(module, nullptr) << LastLoadErrorText();
    // Nothing left from the load before, nothing before the first call.
    for (const char16_t* name : kModuleClasses) EXPECT_FALSE(Registered(module, name)) << Utf16ToUtf8(name);
    const auto init = reinterpret_cast<InitFunction>(GetProcAddress(module, "fnInit"));
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init(this), 0);
    for (const char16_t* name : kModuleClasses) EXPECT_TRUE(Registered(module, name)) << Utf16ToUtf8(name);
    // The module's controls in a dialog of its own instance.
    LRESULT foreground = -1;
    const INT_PTR result =
        ql::testing::RunDialog(module, bytes.Template(), Owner(), accept, 0, [&](HWND dialog) {
          foreground = SendDlgItemMessageW(dialog, 1063, PLM_GETFOREGROUND, 0, 0);
          SendDlgItemMessageW(dialog, 1062, SMM_SETFEATURES, 0, AttributeFeatures::Blink);
          EndDialog(dialog, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(foreground, 7) << "the module's palette";
    // A please-wait window whose close is still on its way when the module
    // goes.
    const auto openWait = reinterpret_cast<OpenWaitFunction>(GetProcAddress(module, "fnOpenWait"));
    openWait(Owner(), 0);
    HWND wait = FindWindowW(u"PleaseWaitWin", nullptr);
    EXPECT_NE(wait, nullptr);
    openWait(Owner(), 1);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(IsWindow(wait)) << "ended with the module";
    for (const char16_t* name : kModuleClasses) EXPECT_FALSE(Registered(module, name)) << Utf16ToUtf8(name);
    ql::testing::RunPending();
  }
}

}  // namespace
}  // namespace ql::cfg::test
