// TBaseDialog and its controls: the template run through BaseDialogProc,
// the start's order, the controls subclassed so that their objects see
// their messages first, and TComboBox with and without a window.
#include <wx/textctrl.h>

#include "cfgrunner/basedialog.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"

namespace ql::cfg::test {
namespace {

// The id links the registered table to RecordingDialog, which opens its window from this template.
constexpr int kTemplate = 4000;
// The tests attach control objects to 100 and 101; no item has the id 999, which stands for a
// control that is missing.
constexpr DialogItem kItems[] = {
    {100, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"", 5, 5, 100, 12},
    {101, kComboBoxClass, CBS_DROPDOWNLIST | WS_TABSTOP, u"", 5, 22, 100, 60},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 5, 60, 50, 14},
    {IDCANCEL, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, u"Cancel", 60, 60, 50, 14},
};
constexpr DialogTable kTable = ql::testing::TestDialogTable(kTemplate, u"Framework", 120, 80, kItems, DS_MODALFRAME);

// A dialog that keeps what its object heard.
class RecordingDialog final : public TBaseDialog {
 public:
  explicit RecordingDialog(HWND parent) : TBaseDialog(ModuleInstance(), parent, kTemplate) {}
  // The step is noted before the base class runs, so the order in `steps` is the order in which
  // the hooks are entered.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    steps.push_back("init");
    TBaseDialog::OnInitDialog(wParam, lParam);
  }
  void OnInitDone() override { steps.push_back("done"); }
  // Noted before the base class handles it, so even the message that ends the dialog is in the
  // list.
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    heard.push_back(message);
    return TBaseDialog::OnMessage(message, wParam, lParam);
  }
  std::vector<std::string> steps;
  std::vector<UINT> heard;
};

// A control that keeps the messages of its window.
class WatchedControl final : public TBaseControl {
 public:
  using TBaseControl::TBaseControl;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Recording and then handing on lets a test check both that the object saw a message and that
    // the real control still acted on it.
    seen.push_back(message);
    return TBaseControl::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> seen;
};

class BaseDialogTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    const DialogTable tables[] = {kTable};
    RegisterDialogTemplates(ModuleInstance(), tables);
  }
  void TearDown() override {
    // The observer goes first because it can hold a lambda that refers to locals of the finished
    // test.
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  // `act` runs once the dialog has started, before it shows.
  static void OnStart(std::function<void(HWND)> act) { gui::ObserveDialogs(std::move(act)); }
};

TEST_F(BaseDialogTest, TheObjectHearsTheDialogFromItsStartAndOkAndCancelEndIt) {
  // Each button gets a fresh dialog object, and DoModal has to return the button's id: 1 for IDOK,
  // 2 for IDCANCEL.
  for (const auto& [button, result] : {std::pair{IDOK, 1}, std::pair{IDCANCEL, 2}}) {
    RecordingDialog dialog(Owner());
    HWND started = nullptr;
    OnStart([&, button = button](HWND window) {
      started = window;
      // By the time the dialog has started, the object knows its window and the window's user data
      // points back to the object.
      EXPECT_EQ(dialog.Window(), window);
      EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&dialog));
      // Ends the dialog from inside the start callback, so DoModal returns without a user.
      SendMessageW(window, WM_COMMAND, MAKELONG(button, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), result);
    EXPECT_NE(started, nullptr);
    EXPECT_EQ(dialog.steps, (std::vector<std::string>{"init", "done"}));
    // The font came before the start, when there was no object to hear it.
    EXPECT_EQ(std::count(dialog.heard.begin(), dialog.heard.end(), UINT{WM_SETFONT}), 0);
    // The start reaches the object through OnInitDialog, not OnMessage, which is why `steps` has
    // it and `heard` does not.
    EXPECT_EQ(std::count(dialog.heard.begin(), dialog.heard.end(), UINT{WM_INITDIALOG}), 0);
    EXPECT_NE(std::find(dialog.heard.begin(), dialog.heard.end(), UINT{WM_COMMAND}), dialog.heard.end());
  }
}

TEST_F(BaseDialogTest, ControlsSeeTheirMessagesFirstAndComboBoxesWorkOnlyWithAWindow) {
  RecordingDialog dialog(Owner());
  // The control objects are made before DoModal, when no window exists yet; they get their windows
  // while the dialog starts.
  auto* edit = new WatchedControl(&dialog, 100);
  auto* list = new TComboBox(&dialog, 101);
  auto* missing = new TComboBox(&dialog, 999);
  list->AddString(u"before");  // no window yet: nothing
  EXPECT_EQ(list->GetCurSel(), -1);
  OnStart([&](HWND window) {
    ASSERT_EQ(edit->Window(), GetDlgItem(window, 100));
    // The edit's window procedure has been replaced by the shared one, which is how its messages
    // reach the object.
    EXPECT_EQ(GetWindowLongPtrW(edit->Window(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&BaseControlWndProc));
    // Drops what arrived during the start, so that the exact comparison below sees the one message
    // sent here.
    edit->seen.clear();
    SendMessageW(edit->Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"typed"));
    EXPECT_EQ(edit->seen, std::vector<UINT>{WM_SETTEXT});
    EXPECT_EQ(ql::testing::WindowText(edit->Window()), u"typed") << "handed on to the edit";
    list->AddString(u"one");
    list->AddString(u"two");
    list->SetCurSel(1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(SendMessageW(list->Window(), CB_GETCOUNT, 0, 0), 2) << "the one added before the start is not there";
    // An id without a control leaves the object windowless even while the dialog runs: adding and
    // selecting do nothing and the selection reads as -1.
    EXPECT_EQ(missing->Window(), nullptr);
    missing->AddString(u"nowhere");
    missing->SetCurSel(0);
    EXPECT_EQ(missing->GetCurSel(), -1);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
}  // namespace ql::cfg::test
