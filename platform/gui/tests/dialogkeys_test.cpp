// A dialog of a table as a person uses it, under a window manager
// (openbox) on the test's X server: Tab and Shift+Tab walk the tab stops
// in template order, the arrow keys move within a group of radio buttons,
// Alt with a mnemonic presses its button or reaches the field after its
// label, Return presses the default button and Escape cancels. The screen
// of each is kept among the tests' pictures.
#include <optional>

#include "dialogtesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/windowmanager.h"
#include "testing/gui/xdotool.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr DialogItem kForm[] = {
    {10, kStaticClass, SS_LEFT, u"&Name:", 7, 9, 40, 8},
    {11, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"", 50, 7, 100, 12},
    {12, kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, u"&Check", 50, 23, 80, 10},
    {13, kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, u"&One", 50, 36, 60, 10},
    {14, kButtonClass, BS_AUTORADIOBUTTON, u"&Two", 50, 48, 60, 10},
    {15, kStaticClass, SS_LEFT | WS_GROUP, u"&Value:", 7, 64, 40, 8},
    {16, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"", 50, 62, 100, 12},
    {100, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, u"&Apply", 7, 84, 50, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 61, 84, 50, 14},
    {IDCANCEL, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, u"Cancel", 115, 84, 50, 14},
};
constexpr DialogTable kTable = ql::testing::TestDialogTable(340, u"Keyboard", 172, 104, kForm, DS_MODALFRAME);

class DialogKeysTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Frame()->Hide();
    manager_.emplace(Home());
    ASSERT_TRUE(manager_->Running()) << manager_->Output();
    // The buttons end the dialog with their ids; Apply is only told.
    SetDialogHandler([](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
      if (message == WM_INITDIALOG) return TRUE;
      if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return std::nullopt;
    });
  }
  void TearDown() override {
    KeepScreenOfFailure();
    // The dialogs are gone: the manager can go.
    manager_.reset();
    DialogTest::TearDown();
  }

  // Presses the keys and waits for the focus to reach the control.
  static bool KeyTo(const std::string& keys, HWND dialog, int id) {
    return XDoTool::Key(keys) && RunUntil([&] { return GetFocus() == GetDlgItem(dialog, id); });
  }
  static bool Told(int id, WORD code) {
    const std::vector<Message> commands = DialogMessages(WM_COMMAND);
    return std::any_of(commands.begin(), commands.end(), [&](const Message& command) {
      return CommandId(command) == id && CommandCode(command) == code;
    });
  }
  // The dialog as it shows now, drawn first.
  static void KeepScreen(HWND dialog, const std::string& name) {
    wxWindow* shown = ToolkitOf(dialog);
    shown->Refresh();
    shown->Update();
    ql::testing::RunPending();
    EXPECT_TRUE(ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath(name)));
  }

 private:
  std::optional<ql::testing::WindowManager> manager_;
};

TEST_F(DialogKeysTest, TabWalksTheStopsMnemonicsPressAndReturnIsOk) {
  const INT_PTR result = Run(kTable, [](HWND dialog) {
    ASSERT_TRUE(FocusControl(dialog, GetDlgItem(dialog, 11)));
    // Every tab stop in template order, round to the first; back one.
    for (const int id : {12, 13, 16, 100, int{IDOK}, int{IDCANCEL}, 11}) ASSERT_TRUE(KeyTo("Tab", dialog, id)) << id;
    ASSERT_TRUE(KeyTo("shift+Tab", dialog, IDCANCEL));
    // A label's mnemonic reaches the field after it.
    ASSERT_TRUE(KeyTo("alt+v", dialog, 16));
    // A button's mnemonic presses it.
    ASSERT_TRUE(XDoTool::Key("alt+a"));
    ASSERT_TRUE(RunUntil([] { return Told(100, BN_CLICKED); }));
    ASSERT_TRUE(KeyTo("alt+o", dialog, 13));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), BST_CHECKED);
    // The arrows move within the radio buttons' group and choose.
    ASSERT_TRUE(KeyTo("Down", dialog, 14));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 14), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), BST_UNCHECKED);
    ASSERT_TRUE(KeyTo("Down", dialog, 13)) << "round the group";
    // Tab into the group lands on its checked button.
    ASSERT_TRUE(KeyTo("alt+t", dialog, 14));
    ASSERT_TRUE(KeyTo("shift+Tab", dialog, 12));
    ASSERT_TRUE(KeyTo("Tab", dialog, 14));
    ASSERT_TRUE(KeyTo("alt+n", dialog, 11));
    ASSERT_TRUE(XDoTool::Type("Ada"));
    ASSERT_TRUE(RunUntil([&] { return WindowText(GetDlgItem(dialog, 11)) == u"Ada"; }));
    KeepScreen(dialog, "DialogKeys.Form.png");
    ASSERT_TRUE(XDoTool::Key("Return"));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(Told(IDOK, BN_CLICKED));
}

TEST_F(DialogKeysTest, ReturnOnAFocusedButtonPressesItAndEscapeCancels) {
  const INT_PTR result = Run(kTable, [](HWND dialog) {
    ASSERT_TRUE(FocusControl(dialog, GetDlgItem(dialog, 100)));
    ASSERT_TRUE(XDoTool::Key("Return"));
    ASSERT_TRUE(RunUntil([] { return Told(100, BN_CLICKED); }));
    EXPECT_FALSE(Told(IDOK, BN_CLICKED)) << "the focused button, not the default";
    KeepScreen(dialog, "DialogKeys.Cancel.png");
    ASSERT_TRUE(XDoTool::Key("Escape"));
  });
  EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
}  // namespace ql::gui::test
