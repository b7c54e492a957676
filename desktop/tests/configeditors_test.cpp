// The configuration module's mouse editor, hotspot editor, macro
// assistant and keyboard editor as a user meets them, under openbox, in the desktop's own
// frame with the real qln4cfg.so, against telnetd on 127.0.0.1 whose
// login writes every byte the host receives (one per line) to a file: the
// dialogs are driven with the X server's pointer and keys, and what was
// chosen changes what the session sends. termvt names its carriage-return
// key "Return", so the macros say {Return}. Screenshots of dialogs 142,
// 136, 144 and 134 are kept with the artefacts.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cfgeditors/hotspotconfig.h"
#include "cfgeditors/keymapdlg.h"
#include "cfgeditors/charseteditor.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/mouseconfig.h"
#include "desktop/commandids.h"
#include "desktop/configmodule.h"
#include "desktop/dialogs/editmenudialog.h"
#include "desktop/dialogs/menutoolbardialog.h"
#include "desktoptesting.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogsteps.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/windowmanager.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/privatecupsd.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"
#include "windowsteps.h"

// Last: the X headers define names such as None and Bool.
#include <gdk/gdkx.h>

namespace ql::desktop::test {
namespace {

using ql::testing::RunUntil;

// The buffer starts with 1024 units and is then cut to the count that GetDlgItemTextW reports,
// which leaves out the terminator. An empty control gives an empty string, and longer texts are
// cut at 1023 units.
std::u16string TextOf(HWND dialog, int id) {
  std::u16string text(1024, u'\0');
  text.resize(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size())));
  return text;
}
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// The chosen row of a drop-down box counted from 0, or -1 (CB_ERR) while no row is chosen.
LRESULT Row(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0); }
// Whether a drop-down box's list is open.
bool PoppedUp(HWND dialog, int id) {
  // Asks the GTK widget behind the control for its own state. A handle without a window, or one
  // whose widget is no combo box, counts as closed, so a step can poll this before the dialog is
  // ready.
  wxWindow* box = gui::HostWindowOf(GetDlgItem(dialog, id));
  gboolean shown = FALSE;
  if (box && GTK_IS_COMBO_BOX(box->GetHandle())) g_object_get(G_OBJECT(box->GetHandle()), "popup-shown", &shown, nullptr);
  return shown == TRUE;
}
// A click on a drop-down box's button, at its right end.
void OpenList(HWND dialog, int id) {
  // GetWindowRect gives screen coordinates, which the pointer needs. A box from 100 to 300 across
  // and 40 to 60 down is clicked at 290, 50.
  RECT box{};
  GetWindowRect(GetDlgItem(dialog, id), &box);
  StartXDoTool({"mousemove", "--sync", std::to_string(box.right - 10), std::to_string((box.top + box.bottom) / 2),
                "click", "1"});
}
// Goes down the open list of a drop-down box by keys.
Steps::Step ChooseBelow(const std::string& name, const HWND& dialog, int id, int rows) {
  // The dialog is captured by reference because its handle is still null when the table of steps
  // is built, so the caller's variable must outlive the steps. The keys wait until the list is
  // open. The rows are counted from the row highlighted at that moment, not from the top.
  return {name, [&dialog, id] { return PoppedUp(dialog, id); },
          [rows] { StartXDoTool({"key", "--delay", "30", "--repeat", std::to_string(rows), "Down", "key", "Return"}); }};
}

// The fixture brings up a window manager, a telnetd and a record of the dialogs opened. A test
// opens a session, sets up its Steps, sends the menu command that opens a dialog, and afterwards
// checks what the host received or what was saved.
class ConfigEditorsAtTheWindowTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    manager_.emplace(Home());
    ASSERT_TRUE(manager_->Running()) << manager_->Output();
    // The assistant's buttons are offered; the real module from the build.
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n[qln4cfg]\nMacroAssist=1\n");
    SetConfigModuleDirectory(BinDirectory());
    // Handles are only ever added, in the order the dialogs appear, so the list also holds dialogs
    // that have ended. Whoever reads it has to ask IsWindow first.
    gui::ObserveDialogs([this](HWND dialog) { dialogs_.push_back(dialog); });
    // Login() is virtual and called here, not in a constructor, so the script of the derived
    // fixture is the one that runs.
    telnetd_ = ql::testing::StartTelnetd(Home(), Login().c_str());
    ASSERT_TRUE(telnetd_->Started());
  }
  // The host's side has started: its file of bytes is there.
  virtual bool HostStarted() const { return Received().has_value(); }
  // The host's side: writes every byte it receives to a file.
  virtual std::string Login() const {
    // Raw mode without echo lets bytes such as 0d arrive unchanged and keeps them off the screen.
    // The shell opens the dump file only after stty has finished, so the file's existence means
    // the terminal is ready. For od, -v keeps repeated bytes, -w1 puts one on a line, and stdbuf
    // -o0 writes each without delay. The process number gives each login a file of its own.
    return "#!/bin/sh\necho READY please login here\nstty raw -echo\nexec stdbuf -o0 od -An -tx1 -v -w1 > " +
           Home().Path("dump") + ".$$\n";
  }
  void TearDown() override {
    // Input is stopped before anything closes, so no late click or key lands on a window that is
    // going away. The observer holds a pointer to this fixture and is taken off before the fixture
    // ends.
    StopXDoTools();
    gui::ObserveDialogs(nullptr);
    SetConfigModuleDirectory(u"");
    DesktopSessionTest::TearDown();
    // The host and the window manager go last, after the base class has taken down its part, so
    // they are still there while the desktop's windows close.
    telnetd_.reset();
    manager_.reset();
  }
  void OpenSession() {
    OpenFrame(WriteSession("host.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                       "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                                           std::to_string(telnetd_->Port()) + "\n"));
    // A failed ASSERT in a helper only leaves that helper. The wrapper makes this method return as
    // well, and the tests wrap their call of OpenSession for the same reason.
    ASSERT_NO_FATAL_FAILURE(WaitForHost());
  }
  // The session's host has answered and the frame has the keyboard.
  void WaitForHost() {
    ASSERT_TRUE(Shows(u"READY please login here")) << ScreenText(Control());
    ASSERT_TRUE(RunUntil([&] { return HostStarted(); })) << "the host's side started";
    // The program has the keyboard, as a user's does: the window manager
    // gives its dialogs the focus.
    const unsigned long frame = GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
    // Asks the window manager for activation until one request succeeds or the frame is active
    // already. A successful request does not yet mean the focus has moved, so the next line waits
    // for that.
    ASSERT_TRUE(RunUntil([&] { return frame_->IsActive() || ql::testing::XDoTool::Run({"windowactivate", std::to_string(frame)}); }));
    ASSERT_TRUE(RunUntil([&] { return frame_->IsActive(); }));
  }
  // The bytes the host received, in hexadecimal with a blank between them;
  // none before the host's side started.
  std::optional<std::string> Received() const {
    // The first file whose name starts with "dump." is taken. With the files of two logins there
    // it is open which one that is, so a test that opens a second session removes the old file
    // first.
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root())) {
      if (entry.path().filename().string().rfind("dump.", 0) != 0) continue;
      std::string bytes;
      for (char c : ql::testing::TempHome::ReadFile(entry.path().string()))
        if (c != ' ' && c != '\n') bytes += c;
      std::string spaced;
      // The digits go back together in pairs: " 68\n 69\n 0d\n" becomes "68690d" and then "68 69
      // 0d". A single digit left at the end, read while od was writing, is dropped until the next
      // poll.
      for (size_t at = 0; at + 1 < bytes.size(); at += 2) spaced += (spaced.empty() ? "" : " ") + bytes.substr(at, 2);
      return spaced;
    }
    return std::nullopt;
  }
  bool HostReceives(const std::string& bytes) const {
    // The bytes may stand anywhere in what has arrived since the login, so earlier ones count too.
    // A test that expects the same key twice has to look for the whole sequence up to the second
    // one.
    return RunUntil([&] { return Received().value_or("").find(bytes) != std::string::npos; });
  }
  // The last dialog of the module with this caption, while it shows.
  HWND Dialog(const std::u16string& caption) const {
    // Searched from the newest, so a dialog opened a second time, or opened over another of the
    // same caption, is found before the older one.
    for (auto at = dialogs_.rbegin(); at != dialogs_.rend(); ++at)
      if (IsWindow(*at) && IsWindowVisible(*at) && ql::testing::WindowText(*at) == caption) return *at;
    return nullptr;
  }
  // Shown, placed by the window manager (the same place twice in a row)
  // and active, so that the pointer finds its controls where they are.
  bool Shown(const std::u16string& caption, HWND& dialog) {
    // The caller's handle is set at every poll, also when the answer is still false, and is null
    // while no such dialog shows. The later steps use the handle that the successful poll left
    // there.
    dialog = Dialog(caption);
    auto* top = dialog ? dynamic_cast<wxTopLevelWindow*>(gui::HostWindowOf(dialog)) : nullptr;
    return top && Settled(*top);
  }
  // Needs two polls in a row of the same window, because lastPlace_ is shared by all windows.
  // Asking about another window in between starts the comparison again. The place is stored even
  // while the window is inactive.
  bool Settled(wxTopLevelWindow& window) {
    const wxRect place = window.GetScreenRect();
    const bool same = place == lastPlace_;
    lastPlace_ = place;
    return same && window.IsActive();
  }
  // A control shown and laid out where it stays: the same place on the
  // screen at two polls in a row, so that a click aimed at it lands on it
  // (a control just shown may still be taking its place in the dialog).
  bool ShownInPlace(HWND control) {
    RECT rect{};
    if (!control || !IsWindowVisible(control) || !GetWindowRect(control, &rect)) return false;
    const wxRect place(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // An empty rectangle never counts as settled, so a control that has no size yet is not
    // clicked. The place is kept apart from lastPlace_, so a step may poll its dialog and a
    // control without one disturbing the other.
    const bool same = place == lastControlPlace_ && !place.IsEmpty();
    lastControlPlace_ = place;
    return same;
  }
  static void Keep(const std::string& name) { ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath(name)); }
  // A click on the terminal at the cell, with what is held meanwhile.
  void ClickCell(int32_t row, int32_t column, int button, const std::string& held = "") {
    // Aims at the middle of the cell: one that starts at x 160 and is 8 wide is clicked at 164,
    // then turned into screen coordinates.
    const wxRect cell = Cell(row, column);
    const wxPoint at = Control().ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    std::vector<std::string> arguments{"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)};
    // The key goes down after the pointer has arrived and comes up after the click, all in one
    // xdotool run. Separate runs could overlap and release the key too early.
    if (!held.empty()) arguments.insert(arguments.end(), {"keydown", held});
    arguments.insert(arguments.end(), {"click", std::to_string(button)});
    if (!held.empty()) arguments.insert(arguments.end(), {"keyup", held});
    StartXDoTool(arguments);
  }
  void Command(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    // The handler runs inside this call, and with it the modal dialog it opens. The call returns
    // once the dialog has ended, so the Steps must be set up before it and can be checked straight
    // after it.
    Panel().GetEventHandler()->ProcessEvent(command);
  }
  static void EndAll(const std::vector<HWND>& dialogs) {
    // Newest first, so a dialog opened from another one ends before its owner. Handles of dialogs
    // already gone are skipped.
    for (auto at = dialogs.rbegin(); at != dialogs.rend(); ++at)
      if (IsWindow(*at)) EndDialog(*at, IDCANCEL);
  }

  std::optional<ql::testing::WindowManager> manager_;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::vector<HWND> dialogs_;
  wxRect lastPlace_;
  wxRect lastControlPlace_;
};

TEST_F(ConfigEditorsAtTheWindowTest, ShiftAndTheRightButtonBoundInTheMouseEditorSendTheMacro) {
  using namespace cfg::mouseconfig;
  ASSERT_NO_FATAL_FAILURE(OpenSession());
  HWND mouse = nullptr;
  // A step has a name, a condition that is polled and an action. Each condition here checks what
  // the previous action should have caused, such as the text "shift Right button click" after both
  // boxes are ticked, so a lost click is reported by the name of the step that waits.
  Steps steps(
      {
          {"Configure Mouse", [&] { return Shown(u"Configure Mouse", mouse); },
           [&] { ClickOn(GetDlgItem(mouse, kRight)); }},
          {"Right", [&] { return Checked(mouse, kRight); }, [&] { ClickOn(GetDlgItem(mouse, kShift)); }},
          {"Shift", [&] { return TextOf(mouse, kSelection) == u"shift Right button click"; },
           [&] { OpenList(mouse, kAction); }},
          ChooseBelow("the action list", mouse, kAction, kMouseActionSendText),
          {"Send text/macro", [&] { return Row(mouse, kAction) == kMouseActionSendText && ShownInPlace(GetDlgItem(mouse, kParameter)); },
           [&] { ClickOn(GetDlgItem(mouse, kParameter), "hi{Return}"); }},
          {"the macro", [&] { return TextOf(mouse, kParameter) == u"hi{Return}"; },
           [&] {
             Keep("ConfigEditors.Dialog142.png");
             // The picture is taken before OK, as the dialog is gone afterwards.
             ClickOn(GetDlgItem(mouse, IDOK));
           }},
      },
      [&] { EndAll(dialogs_); });
  Command(kCmdConfigMouse);
  StopXDoTools();
  ASSERT_TRUE(steps.Done()) << "waiting for " << steps.Waiting();

  // Button 3 is the right button in X. Shift is held during the click, since the macro was bound
  // to the two together.
  ClickCell(5, 20, 3, "shift");
  // 68 69 are the letters "hi" and 0d is the carriage return that {Return} stands for.
  EXPECT_TRUE(HostReceives("68 69 0d")) << Received().value_or("(no host)");
  Command(kCmdFileSave);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("host.qlc"));
  // The binding is searched for from the section's start, so an equal line further up would not
  // count. It holds the macro as it was typed, with {Return} spelled out and not turned into a
  // byte.
  const size_t section = saved.find("[Mouse]");
  ASSERT_NE(section, std::string::npos) << saved;
  EXPECT_NE(saved.find("7:0:1:0:=11:hi{Return}", section), std::string::npos) << saved;
}

TEST_F(ConfigEditorsAtTheWindowTest, AHotspotMadeInTheEditorOverTheHostsWordSendsItsMacroWhenClicked) {
  using namespace cfg::hotspotsdlg;
  ASSERT_NO_FATAL_FAILURE(OpenSession());
  HWND set = nullptr;
  HWND definition = nullptr;
  HWND match = nullptr;
  // The three dialogs are nested: the set opens the definition, which opens the match string.
  // After each OK the next condition waits until the inner window no longer exists, since the
  // outer one takes no clicks before that.
  Steps steps(
      {
          {"Configure HotSpots", [&] { return Shown(u"Configure HotSpots", set); }, [&] { ClickOn(GetDlgItem(set, kNew)); }},
          {"Configure HotSpot", [&] { return Shown(u"Configure HotSpot", definition); },
           [&] { ClickOn(GetDlgItem(definition, kDescription), "login"); }},
          {"the description", [&] { return TextOf(definition, kDescription) == u"login"; },
           [&] { ClickOn(GetDlgItem(definition, kSendString), "x{Return}"); }},
          {"the send string", [&] { return TextOf(definition, kSendString) == u"x{Return}"; },
           [&] { ClickOn(GetDlgItem(definition, kMatchString)); }},
          {"Configure HotSpot Match String", [&] { return Shown(u"Configure HotSpot Match String", match); },
           [&] { ClickOn(GetDlgItem(match, kString), "login"); }},
          {"the match string", [&] { return TextOf(match, kString) == u"login"; },
           [&] { ClickOn(GetDlgItem(match, IDOK)); }},
          {"the definition again", [&] { return !IsWindow(match) && IsWindowVisible(definition); },
           [&] { ClickOn(GetDlgItem(definition, IDOK)); }},
          {"the set with the definition",
           [&] { return !IsWindow(definition) && SendDlgItemMessageW(set, kList, LB_GETCOUNT, 0, 0) == 1; },
           [&] {
             Keep("ConfigEditors.Dialog136.png");
             ClickOn(GetDlgItem(set, IDOK));
           }},
      },
      [&] { EndAll(dialogs_); });
  Command(kCmdConfigHotspots);
  StopXDoTools();
  ASSERT_TRUE(steps.Done()) << "waiting for " << steps.Waiting();

  // No save command was sent, so the OK of the dialogs has to have written this file. It lies in
  // the user's configuration and not in the session file.
  const std::string file = ql::testing::TempHome::ReadFile(Home().Path(".config/Corvane/Quillon4/default.hsp"));
  EXPECT_NE(file.find("HS1=login,2,3,0,0,0,0,0,login,"), std::string::npos) << file;
  int32_t row = -1;
  size_t column = std::u16string::npos;
  // Stops at the first row that holds the word. In a row that begins "READY please login here" the
  // column is 13.
  for (int32_t r = 0; r < 24 && column == std::u16string::npos; ++r)
    if ((column = ScreenRow(Control(), r).find(u"login")) != std::u16string::npos) row = r;
  // Without the word the row stays -1 and the column npos, so the test ends here before the column
  // is cast to a cell number.
  ASSERT_GE(row, 0) << ScreenText(Control());
  // The word is a raised button (style 3): white at its top-left corner.
  const wxRect first = Cell(row, static_cast<int32_t>(column));
  // The window is captured anew at each poll, as the button is painted some time after the dialog
  // has closed.
  ASSERT_TRUE(RunUntil([&] {
    return ql::testing::PixelAt(ql::testing::CaptureWindow(Control().Handle()), first.GetLeft(), first.GetTop()) == kWhite;
  })) << "no button over the word";
  // Two cells into the word, so the click lands on its middle letter: with the word at column 13,
  // on the "g" in column 15.
  ClickCell(row, static_cast<int32_t>(column) + 2, 1);
  // 78 is the "x" of the send string and 0d its {Return}.
  EXPECT_TRUE(HostReceives("78 0d")) << Received().value_or("(no host)");
}

TEST_F(ConfigEditorsAtTheWindowTest, TheAssistantFromTheMenuEditorAppendsACharacterToAToolsMacro) {
  using namespace cfg::macroassist;
  TMenuItem say;
  say.ItemType = kItemMacro;
  say.Label1 = u"Say";
  say.Macro = u"ab";
  // The toolbar is defined before the session opens, so the frame and the dialog below both start
  // from a menu set that holds it.
  menus_.Definitions().push_back(TMenuDefinition{kDefnToolbar, u"Mine", true, {say}});
  ASSERT_NO_FATAL_FAILURE(OpenSession());

  TMenuToolbarDlg dialog(frame_, menus_);
  // Looks the editor up anew at each call, because it is created and destroyed while the steps
  // run. It is null unless the editor is modal and on the screen.
  const auto editor = [] () -> TEditMenuDlg* {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* open = dynamic_cast<TEditMenuDlg*>(window); open && open->IsModal() && open->IsShownOnScreen()) return open;
    return nullptr;
  };
  // Follows editor() without a check, so it may be called only while the editor is open. The steps
  // that use it come after the one that waits for the editor and before the one that waits for its
  // end.
  const auto macroBox = [&] { return static_cast<wxTextCtrl*>(editor()->FindWindow(kMacroBoxId)); };
  HWND assistant = nullptr;
  LRESULT rowsAtStart = -1;
  // A new Character row starts as \n, code 0x0A. The wanted 0x41 therefore lies 65 - 10 = 55 rows
  // further down the list of hex values, which is what the second ChooseBelow is given.
  Steps steps(
      {
          {"Menus and Toolbars", [&] { return dialog.IsModal() && dialog.IsShownOnScreen() && Settled(dialog); },
           [&] {
             // Index 3 is the fourth row of the list. The later steps expect the macro "ab" behind
             // it, so another definition listed before it would make them wait in vain.
             dialog.List()->SetSelection(3);
             ClickOn(dialog.FindWindow(kEditDefinitionButtonId));
           }},
          {"the editor", [&] { return editor() != nullptr && Settled(*editor()); },
           [&] {
             wxTreeItemIdValue cookie;
             // The tool "Say" is the only item of the toolbar and so the first child of the root.
             // Selecting it brings its macro into the box.
             editor()->Tree()->SelectItem(editor()->Tree()->GetFirstChild(editor()->Tree()->GetRootItem(), cookie));
           }},
          {"the tool's macro", [&] { return macroBox()->IsShownOnScreen() && macroBox()->GetValue() == "ab"; },
           [&] { ClickOn(editor()->FindWindow(kMacroAssistButtonId)); }},
          {"Macro Assistant", [&] { return Shown(u"Macro Assistant", assistant); },
           [&] {
             // Counted before the click that adds a row. It is checked only after the dialogs have
             // closed, and -1 then would mean this step was not reached.
             rowsAtStart = SendDlgItemMessageW(assistant, kItemList, LB_GETCOUNT, 0, 0);
             ClickOn(GetDlgItem(assistant, kInsertAfter));
           }},
          {"a new row", [&] { return SendDlgItemMessageW(assistant, kItemList, LB_GETCOUNT, 0, 0) == 2; },
           [&] { OpenList(assistant, kKind); }},
          ChooseBelow("the kinds", assistant, kKind, 1),
          {"a Character", [&] { return Row(assistant, kKind) == 1 && TextOf(assistant, kMacroText) == u"ab\\n"; },
           [&] { OpenList(assistant, kHex); }},
          ChooseBelow("the hex values", assistant, kHex, 0x41 - 0x0A),
          {"\\x41", [&] { return TextOf(assistant, kMacroText) == u"ab\\x41" && !PoppedUp(assistant, kHex); }, [] {}},
          // A tick later the screen shows it.
          {"the list gone", [] { return true; },
           [&] {
             Keep("ConfigEditors.Dialog144.png");
             ClickOn(GetDlgItem(assistant, IDOK));
           }},
          {"the macro box", [&] { return !IsWindow(assistant) && macroBox()->GetValue() == "ab\\x41"; },
           [&] { ClickOn(editor()->FindWindow(wxID_OK)); }},
          {"the editor's OK", [&] { return editor() == nullptr; }, [&] { ClickOn(dialog.FindWindow(wxID_OK)); }},
      },
      [&] {
        // From the inside out: the module's dialogs, then the editor if it is open, then the outer
        // dialog. Ending the outer one is what lets ShowModal return when the steps get stuck.
        EndAll(dialogs_);
        if (TEditMenuDlg* open = editor()) open->EndModal(wxID_CANCEL);
        dialog.EndModal(wxID_CANCEL);
      });
  // ShowModal returns only after the whole chain of dialogs has ended, so all the steps run inside
  // this call.
  EXPECT_EQ(dialog.ShowModal(), wxID_OK) << "waiting for " << steps.Waiting();
  StopXDoTools();
  ASSERT_TRUE(steps.Done()) << "waiting for " << steps.Waiting();
  EXPECT_EQ(rowsAtStart, 1) << "one row: the text ab";

  // What the frame's menus command does on OK: written and built again.
  menus_.SaveFile(frame_->GetMenuFilePath());
  frame_->BuildMenusAndToolbars();
  ASSERT_EQ(frame_->CustomToolbars().size(), 1u);
  wxAuiToolBar& toolbar = *frame_->CustomToolbars()[0].first;
  // The rectangle of a tool is of use only once the rebuilt toolbar is on the screen and holds its
  // tool, so this wait comes before the measuring.
  ASSERT_TRUE(RunUntil([&] { return toolbar.IsShownOnScreen() && toolbar.GetToolCount() == 1; }));
  const wxRect tool = toolbar.GetToolRect(toolbar.FindToolByIndex(0)->GetId());
  // The tool's rectangle is relative to the toolbar. Half its width and height are added, and the
  // sum is turned into screen coordinates.
  const wxPoint middle = toolbar.ClientToScreen(tool.GetPosition() + wxPoint(tool.width / 2, tool.height / 2));
  StartXDoTool({"mousemove", "--sync", std::to_string(middle.x), std::to_string(middle.y), "click", "1"});
  // The escape \x41 reaches the host as the single byte 41, behind 61 62 for "ab".
  EXPECT_TRUE(HostReceives("61 62 41")) << Received().value_or("(no host)");
}

// The keyboard editor's dialog, read through the module's own copy of the
// class (the same code) to find where its pictures draw their keys.
cfg::KeymapDlg& KeyboardEditor(HWND dialog) {
  // The window's user data holds a pointer to the base class. It is first read as exactly that
  // type and then cast down, so the compiler can adjust the address if the base does not lie at
  // the start. The reference is good only while the dialog is open.
  return *static_cast<cfg::KeymapDlg*>(reinterpret_cast<cfg::TBaseDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA)));
}
// A click on the key of the code, where the picture draws it.
void ClickKey(cfg::KeyboardCtl& picture, int32_t code) {
  int32_t shift = 0;
  const cfg::GKbKey* key = picture.Layout()->FindKeyByCode(code, shift);
  // A code that the picture does not have gives no click. The failure then shows as the next step
  // waiting for its key.
  if (!key) return;
  // The key's rectangle is in the picture's own coordinates: from 40 to 70 across, the middle is
  // 55. ClientToScreen then moves the point to where the picture stands.
  POINT middle{(key->rect.left + key->rect.right) / 2, (key->rect.top + key->rect.bottom) / 2};
  ClientToScreen(picture.Window(), &middle);
  StartXDoTool({"mousemove", "--sync", std::to_string(middle.x), std::to_string(middle.y), "click", "1"});
}
const cfg::KeyDef* EmulationKeyEnding(cfg::KeymapDlg& editor, std::u16string_view ending) {
  // The first key with the ending wins. The pointer leads into the open editor's own list, so it
  // must not be kept after the dialog has closed.
  for (const cfg::KeyDef& key : editor.State().runner->KeyData.EmulationKeys)
    if (key.Name.ends_with(ending)) return &key;
  return nullptr;
}

// Windows virtual-key codes. In decimal they are 116 and 117, the numbers that start the lines of
// the saved key file.
constexpr int32_t kF5 = 0x74;
constexpr int32_t kF6 = 0x75;

TEST_F(ConfigEditorsAtTheWindowTest, F5MappedToPf1AndAStringOnF6InTheKeyboardEditorAreSentAndSaved) {
  using namespace cfg::gkeymapdlg;
  ASSERT_NO_FATAL_FAILURE(OpenSession());
  HWND keyboard = nullptr;
  // Goes through the handle at each call, since every opening of the dialog makes a new editor and
  // puts its handle into the variable.
  const auto editor = [&]() -> cfg::KeymapDlg& { return KeyboardEditor(keyboard); };
  const auto status = [&] { return TextOf(keyboard, kStatus); };
  const auto named = [&](std::u16string_view ending) -> const cfg::KeyDef& { return *EmulationKeyEnding(editor(), ending); };
  // The order matters: Shown sets the handle, and only after it has succeeded may editor() follow
  // it. Both PF keys are checked here, which is why named() can use its result without a test for
  // null.
  const auto opened = [&] {
    return Shown(u"Configure Keyboard", keyboard) && editor().PcLayout() && editor().EmLayout() &&
           EmulationKeyEnding(editor(), u"(PF1)") && EmulationKeyEnding(editor(), u"(PF2)");
  };
  // F5 chosen on the PC picture and the emulation key on the termvt
  // picture, Map, then OK (the key's id kept) or Cancel.
  int32_t pf1Id = -1;
  // The button to end with is passed as its control id, IDOK or IDCANCEL, so the same steps serve
  // for the mapping that is kept and for the one given up.
  const auto mapF5 = [&](std::u16string_view ending, int end, const std::string& screenshot) {
    Steps steps(
        {
            {"Configure Keyboard", opened, [&] { ClickKey(editor().PcPicture(), kF5); }},
            {"F5", [&] { return editor().PcCode() == kF5; },
             [&] { ClickKey(editor().EmPicture(), named(ending).Id); }},
            {"the emulation key",
             [&] { return status() == u"Press 'Map' to map PC 'F5' to Emulation '" + named(ending).Name + u"'"; },
             [&] {
               if (!screenshot.empty()) Keep(screenshot);
               ClickOn(GetDlgItem(keyboard, kMap));
             }},
            {"mapped", [&] { return status() == u"PC 'F5' is mapped to Emulation '" + named(ending).Name + u"'"; },
             [&] {
               // The id is copied while the editor still exists, as the key belongs to it. It is
               // needed at the end for the line in the key file, and the run that is cancelled
               // leaves it alone.
               if (end == IDOK) pf1Id = named(ending).Id;
               ClickOn(GetDlgItem(keyboard, end));
             }},
        },
        [&] { EndAll(dialogs_); });
    Command(kCmdConfigKeyboard);
    StopXDoTools();
    EXPECT_TRUE(steps.Done()) << "waiting for " << steps.Waiting();
  };

  mapF5(u"(PF1)", IDOK, "ConfigEditors.Dialog134.png");
  // The keyboard goes back to the terminal before the key is pressed, since the dialog had the
  // focus until now.
  ASSERT_TRUE(FocusControl());
  StartXDoTool({"key", "F5"});
  // ESC O P, the sequence of a VT terminal's PF1.
  EXPECT_TRUE(HostReceives("1b 4f 50")) << Received().value_or("(no host)");

  // "hi" on F6 with the string choice.
  Steps f6(
      {
          {"Configure Keyboard", opened, [&] { ClickKey(editor().PcPicture(), kF6); }},
          {"F6", [&] { return editor().PcCode() == kF6; }, [&] { ClickOn(GetDlgItem(keyboard, kStringChoice)); }},
          {"String", [&] { return Checked(keyboard, kStringChoice) && ShownInPlace(GetDlgItem(keyboard, kString)); },
           [&] { ClickOn(GetDlgItem(keyboard, kString), "hi"); }},
          {"hi", [&] { return status() == u"Press 'Map' to map PC 'F6' to string 'hi'"; },
           [&] { ClickOn(GetDlgItem(keyboard, kMap)); }},
          {"mapped", [&] { return status() == u"PC 'F6' is mapped to string 'hi'"; },
           [&] { ClickOn(GetDlgItem(keyboard, IDOK)); }},
      },
      [&] { EndAll(dialogs_); });
  Command(kCmdConfigKeyboard);
  StopXDoTools();
  ASSERT_TRUE(f6.Done()) << "waiting for " << f6.Waiting();
  ASSERT_TRUE(FocusControl());
  StartXDoTool({"key", "F6"});
  // The string goes out without a carriage return, as none was typed. PF1's bytes are still in
  // front because the dump grows through the whole session.
  EXPECT_TRUE(HostReceives("1b 4f 50 68 69")) << Received().value_or("(no host)");

  // F5 mapped to PF2 and cancelled: F5 still sends PF1.
  mapF5(u"(PF2)", IDCANCEL, "");
  ASSERT_TRUE(FocusControl());
  StartXDoTool({"key", "F5"});
  // The second 1b 4f 50 must come after 68 69, so the first key press cannot satisfy this. PF2
  // would have ended in 51.
  EXPECT_TRUE(HostReceives("1b 4f 50 68 69 1b 4f 50")) << Received().value_or("(no host)");

  // Saved: the user's key file (lines ended by CR LF) holds both
  // mappings, termvt's F5 (116) as PF1 and F6 (117) as the string.
  Command(kCmdFileSave);
  const std::string keys = ql::testing::TempHome::ReadFile(Home().Path(".config/Corvane/Quillon4/default.key"));
  // The search heeds the case, so the two section names must be spelled exactly as the file has
  // them, one in capitals and one in small letters.
  const size_t map = keys.find("[TERMVT_Keys]");
  const size_t strings = keys.find("[termvt_KeyStrings]");
  ASSERT_NE(map, std::string::npos) << keys;
  ASSERT_NE(strings, std::string::npos) << keys;
  // The line break in front and the CR LF behind tie the match to a whole line, so that 116=5 is
  // not found inside 1116=5 or 116=57.
  EXPECT_NE(keys.find("\n116=" + std::to_string(pf1Id) + "\r\n", map), std::string::npos) << keys;
  EXPECT_NE(keys.find("\n117=hi\r\n", strings), std::string::npos) << keys;

  // A new session on the saved file: F5 sends PF1 again.
  frame_->Destroy();
  frame_ = nullptr;
  // wxWidgets puts off deleting a top-level window until its event loop is idle, so the old frame
  // is waited for before a new one opens.
  ASSERT_TRUE(RunUntil([] { return wxTopLevelWindows.size() <= 1; }));
  // The first session's file already holds 1b 4f 50 and also counts as a sign that the host has
  // started. Left in place, it could satisfy both waits before the new session has sent anything.
  for (const auto& entry : std::filesystem::directory_iterator(Home().Root()))
    if (entry.path().filename().string().rfind("dump.", 0) == 0) std::filesystem::remove(entry.path());
  OpenFrame(Home().WidePath("host.qlc"));
  ASSERT_NO_FATAL_FAILURE(WaitForHost());
  ASSERT_TRUE(FocusControl());
  StartXDoTool({"key", "F5"});
  EXPECT_TRUE(HostReceives("1b 4f 50")) << Received().value_or("(no host)");
}

// The value editors of the emulation's settings at the window, against
// an interactive shell behind telnetd: a language added, the ASCII set's
// "A" shown as "B" through the character-set editor, and the host's
// printf showing it; the print set-up listing the queues of a scheduler
// of the test's own. Screenshots of dialogs 128 and 132 are kept.
class ValueEditorsAtTheWindowTest : public ConfigEditorsAtTheWindowTest {
 protected:
  std::string Login() const override {
    // This host writes no dump file, so HostReceives has nothing to read here. The tests of this
    // class look at the screen or the dialogs, and the prompt takes over as the sign that the host
    // is ready.
    return "#!/bin/sh\necho READY please login here\nPS1='ql$ ' exec /bin/sh -i\n";
  }
  bool HostStarted() const override { return Shows(u"ql$"); }
  // The tree node whose text begins with the caption, made visible.
  static HTREEITEM Node(HWND tree, HTREEITEM first, const std::u16string& caption) {
    // Walks the siblings and goes into the children of each before the next one, so the first
    // match from the top of the tree is returned. An earlier node whose text merely starts with
    // the same words would be taken instead.
    for (HTREEITEM node = first; node; node = ql::testing::Related(tree, TVGN_NEXT, node)) {
      if (ql::testing::NodeText(tree, node).starts_with(caption)) return node;
      if (HTREEITEM found = Node(tree, ql::testing::Related(tree, TVGN_CHILD, node), caption)) return found;
    }
    return nullptr;
  }
  static void ClickNode(HWND dialog, const std::u16string& caption) {
    const HWND tree = GetDlgItem(dialog, cfg::kIdPropertyTree);
    const HTREEITEM node = Node(tree, ql::testing::Related(tree, TVGN_ROOT), caption);
    if (!node) return;
    // A node in a closed branch or scrolled out of sight has no rectangle to click, so the tree is
    // first made to show it.
    SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
    RECT item{};
    *reinterpret_cast<HTREEITEM*>(&item) = node;
    // The message takes the node's handle in the first bytes of the rectangle that it then fills.
    // TRUE asks for the text alone and not the whole row.
    SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item));
    RECT place{};
    GetWindowRect(tree, &place);
    // The item's rectangle is relative to the tree and the tree's own is on the screen, so the two
    // are added. With the tree at 200 and the text at 40 the click goes to 252, 12 pixels into the
    // text.
    StartXDoTool({"mousemove", "--sync", std::to_string(place.left + item.left + 12),
                  std::to_string(place.top + (item.top + item.bottom) / 2), "click", "1"});
  }
  static bool Selected(HWND dialog, const std::u16string& caption) {
    const HWND tree = GetDlgItem(dialog, cfg::kIdPropertyTree);
    const HTREEITEM caret = ql::testing::Related(tree, TVGN_CARET);
    return caret && ql::testing::NodeText(tree, caret).starts_with(caption);
  }
  // Inside this class the name hides the Row at the top, which gives the chosen row of a drop-down
  // box. This one gives the text of a list row. A row of -1 leaves the buffer empty. LB_GETTEXT is
  // given no size, so a text has to fit into 128 units with its terminator.
  static std::u16string Row(HWND dialog, LRESULT row) {
    char16_t text[128] = {};
    SendDlgItemMessageW(dialog, cfg::charset::kRows, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static LRESULT RowOfCode(HWND dialog, const std::u16string& code) {
    const LRESULT rows = SendDlgItemMessageW(dialog, cfg::charset::kRows, LB_GETCOUNT, 0, 0);
    // The code must fill a column between two tabs, so "41" does not match a row by its value
    // "0041". Without such a row the answer is -1.
    for (LRESULT row = 0; row < rows; ++row)
      if (Row(dialog, row).find(u"\t" + code + u"\t") != std::u16string::npos) return row;
    return -1;
  }
};

TEST_F(ValueEditorsAtTheWindowTest, ACharacterSetChangedInTheEditorShowsInTheHostsText) {
  using namespace cfg::charset;
  ASSERT_NO_FATAL_FAILURE(OpenSession());
  // Captions are compared whole, so both blanks after "Configure" count. The rest is the
  // emulation's name from the quillon.ini that SetUp writes.
  const std::u16string properties = u"Configure  DEC VT series";
  HWND dialog = nullptr;
  HWND added = nullptr;
  HWND editor = nullptr;
  HWND item = nullptr;
  auto itemDialog = [&] {
    // The list of characters and the dialog for one of them have the same caption. Dialog() gives
    // the newest, which is the list itself until the second one opens, and that case is turned
    // into null.
    const HWND shown = Dialog(u"Edit Character Set");
    return shown != editor ? shown : nullptr;
  };
  Steps steps(
      {
          {"the emulation's settings", [&] { return Shown(properties, dialog); },
           [&] { ClickNode(dialog, u"LanguageName"); }},
          {"LanguageName", [&] { return Selected(dialog, u"LanguageName"); },
           [&] { ClickOn(GetDlgItem(dialog, cfg::kIdLanguageAdd)); }},
          {"Add New language", [&] { return Shown(u"Add New language", added); },
           [&] { ClickOn(GetDlgItem(added, kNewName), "English"); }},
          {"the new name", [&] { return TextOf(added, kNewName) == u"English"; },
           [&] {
             Keep("ValueEditors.Dialog132.png");
             ClickOn(GetDlgItem(added, IDOK));
           }},
          {"the language added",
           [&] { return !IsWindow(added) && SendDlgItemMessageW(dialog, cfg::kIdValueCombo, CB_GETCOUNT, 0, 0) == 1; },
           [&] { ClickNode(dialog, u"ASCII"); }},
          {"the ASCII set", [&] { return Selected(dialog, u"ASCII") && ShownInPlace(GetDlgItem(dialog, cfg::kIdSpecialEdit)); },
           [&] { ClickOn(GetDlgItem(dialog, cfg::kIdSpecialEdit)); }},
          {"Edit Character Set", [&] { return Shown(u"Edit Character Set", editor) && RowOfCode(editor, u"41") >= 0; },
           [&] {
             const LRESULT row = RowOfCode(editor, u"41");
             // The row is scrolled to the top and chosen by messages, so its place on the screen
             // does not matter. Only the Edit button is clicked.
             SendDlgItemMessageW(editor, kRows, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
             SendDlgItemMessageW(editor, kRows, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
             ClickOn(GetDlgItem(editor, kEdit));
           }},
          {"the row's value", [&] { return (item = itemDialog()) != nullptr && TextOf(item, kValue) == u"0041"; },
           [&] { StartXDoTool({"key", "--clearmodifiers", "ctrl+a", "type", "--delay", "50", "0042"}); }},
          {"the new value", [&] { return TextOf(item, kValue) == u"0042" && TextOf(item, kCharacter) == u"B"; },
           [&] { ClickOn(GetDlgItem(item, IDOK)); }},
          {"the row changed", [&] { return !IsWindow(item) && Row(editor, RowOfCode(editor, u"41")).starts_with(u"*"); },
           [&] {
             Keep("ValueEditors.Dialog128.png");
             ClickOn(GetDlgItem(editor, IDOK));
           }},
          {"the settings again", [&] { return !IsWindow(editor) && IsWindowVisible(dialog); },
           [&] { ClickOn(GetDlgItem(dialog, IDOK)); }},
      },
      [&] { EndAll(dialogs_); });
  Command(kCmdConfigEmulation);
  StopXDoTools();
  ASSERT_TRUE(steps.Done()) << "waiting for " << steps.Waiting();

  // The shell is sent printf '%s\n' A, so the host puts out a plain A on a line of its own and any
  // B there comes from the changed set.
  ASSERT_TRUE(ql::testing::XDoTool::Type("printf '%s\\n' A\n"));
  EXPECT_TRUE(RunUntil([&] {
    const std::string screen = ScreenText(Control());
    // The B has to start a row, followed by the row's end or by a blank. The typed command, which
    // may show a B as well, has it at its end and does not match.
    return screen.find("\nB\n") != std::string::npos || screen.find("\nB ") != std::string::npos;
  })) << ScreenText(Control());
  std::string charMaps;
  // The file is found by its ending anywhere below the home directory. If there were several, the
  // last one visited would be the one checked.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Home().Root()))
    if (entry.path().extension() == ".cmp") charMaps = ql::testing::TempHome::ReadFile(entry.path().string());
  EXPECT_NE(charMaps.find("=English"), std::string::npos) << charMaps;
  // Code and replacement are written in hexadecimal, 41 for A and 42 for B.
  EXPECT_NE(charMaps.find("41=42"), std::string::npos) << charMaps;
}

TEST_F(ValueEditorsAtTheWindowTest, ThePrintSetUpListsTheQueuesOfTheScheduler) {
  // The scheduler is local to the test, so it lives until the end of the body, past the last look
  // at the dialog. Its queues are there before the session opens.
  ql::testing::PrivateCupsd cupsd(Home());
  ASSERT_TRUE(cupsd.Running());
  ASSERT_TRUE(cupsd.AddHeldQueue("front-desk"));
  ASSERT_TRUE(cupsd.AddHeldQueue("back-office", true));
  ASSERT_NO_FATAL_FAILURE(OpenSession());
  wxDialog* chooser = nullptr;
  std::vector<std::string> listed;
  std::string chosen;
  Steps steps(
      {
          {"Print Setup",
           [&] {
             // This dialog is looked for by its title among wxWidgets' own top-level windows and
             // read through its wxListBox, with no module handle involved.
             for (wxWindow* window : wxTopLevelWindows)
               if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsShown() && dialog->GetTitle() == "Print Setup")
                 chooser = dialog;
             return chooser && Settled(*chooser);
           },
           [&] {
             Keep("ValueEditors.PrintSetup.png");
             for (wxWindow* child : chooser->GetChildren())
               if (auto* list = dynamic_cast<wxListBox*>(child)) {
                 // Names and choice are copied out before the dialog ends, as its list goes with
                 // it. Cancel then leaves the printer as it was.
                 for (unsigned i = 0; i < list->GetCount(); ++i) listed.push_back(list->GetString(i).ToStdString());
                 chosen = list->GetStringSelection().ToStdString();
               }
             chooser->EndModal(wxID_CANCEL);
           }},
      },
      [&] { EndAll(dialogs_); });
  Command(kCmdFilePrintSetup);
  ASSERT_TRUE(steps.Done()) << "waiting for " << steps.Waiting();
  // The order is part of the check: back-office comes first although it was added second, and
  // "PDF" stands last without having been added by the test.
  EXPECT_EQ(listed, (std::vector<std::string>{"back-office", "front-desk", "PDF"}));
  EXPECT_EQ(chosen, "back-office") << "the scheduler's default for the default printer";
}

}  // namespace
}  // namespace ql::desktop::test
