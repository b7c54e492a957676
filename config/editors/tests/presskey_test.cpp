// The key capture window of dialog 106 under the test's X server: keys
// typed with xdotool choose the physical key of the id the kernel's
// keyboard stores (Num Lock without the extended bit, right Ctrl and
// keypad Enter with it), a key the list lacks changes nothing, and a click
// closes the window.
#include <gtest/gtest.h>
#include <wx/app.h>

#include "cfgeditors/editordialogs.h"
#include "cfgeditors/keyboardctl.h"
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "keymaptesting.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::cfg::test {
namespace {

using namespace keymapdlg;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

class PressKeyTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
    RegisterPressKeyClass(ModuleInstance());
  }
  void TearDown() override {
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    UnregisterPressKeyClass(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
};

TEST_F(PressKeyTest, ACapturedKeyChoosesItsIdAndAClickOrAnUnknownKeyChangesNothing) {
  KeyMapDescription description;
  description.physical = {{u"Ctrl", 0x11, 0x700},   {u"Right Ctrl", 0x4011, 0x700}, {u"Enter", 0x0D, 0x700},
                          {u"Keypad Enter", 0x400D, 0x700}, {u"Num Lock", 0x90, 0x700}, {u"A", 0x41, 0x700}};
  description.emulation = {{u"PF1", 5, 0}};
  description.values = {{"UseOldKeymap", "1"}};
  ql::testing::DialogSteps steps;
  steps.Then([](HWND dialog) {
    // The dialog is driven once it shows, from inside its loop.
    wxTheApp->CallAfter([dialog] {
      ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(dialog) == TRUE; }));
      ASSERT_TRUE(ql::testing::FocusControl(dialog, GetDlgItem(dialog, kPressKey)));
      SetCheck(dialog, kShift, true);
      const struct {
        const char* key;
        int row;
      } cases[] = {
          // Right Ctrl by its keycode: xdotool may type the keysym
          // Control_R on a spare keycode of its own.
          {"Num_Lock", 4}, {"105", 1}, {"KP_Enter", 3}, {"Control_L", 0}, {"F9", 0}, {"Return", 2}};
      for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const HWND popup = ShowPressKeyWindow(dialog);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(RunUntil([&] { return GetFocus() == popup; }));
        RECT rect{};
        GetWindowRect(popup, &rect);
        EXPECT_EQ(rect.right - rect.left, 180);
        EXPECT_EQ(rect.bottom - rect.top, 50);
        ASSERT_TRUE(XDoTool::Key(c.key));
        EXPECT_TRUE(RunUntil([&] { return !IsWindow(popup) && ComboRow(dialog, kPhysicalKey) == c.row; }));
        EXPECT_TRUE(IsChecked(dialog, kShift)) << "the modifier boxes keep their states";
      }
      // A click on the window closes it without a key.
      const HWND popup = ShowPressKeyWindow(dialog);
      ASSERT_TRUE(RunUntil([&] { return GetFocus() == popup; }));
      ASSERT_TRUE(ql::testing::ClickAt(popup, 20, 20));
      EXPECT_TRUE(RunUntil([&] { return !IsWindow(popup); }));
      EXPECT_EQ(ComboRow(dialog, kPhysicalKey), 2);
      Click(dialog, IDCANCEL);
    });
  });
  EXPECT_EQ(RunKeyMap(description.Text(), Owner(), steps).result, IDCANCEL);
}

}  // namespace
}  // namespace ql::cfg::test
