// The main frame with termvt sessions to telnetd on 127.0.0.1. Closing in
// steps: the count question only for two or more sessions, a "No" keeping
// everything open, a modal dialog refusing the close, the last tab closing
// the frame through the same steps, and the sessions going on idle passes
// after the close was confirmed. The frame's own commands: switching
// sessions with wrapping, a new session, closing and arranging.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>

#include <memory>
#include <string>
#include <vector>

#include "api/exports.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/basedialog.h"
#include "desktoptesting.h"
#include "framework/kernelerrors.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/scriptedhost.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::RunModal;
using ql::testing::RunPending;
using ql::testing::RunUntil;

// OpenSessions takes the prompt as the sign that a login is up, so the text here must hold the
// "ready$" it looks for. The exec puts the interactive shell in the script's place, so no second
// shell waits behind it.
constexpr char kShellLogin[] = "#!/bin/sh\nPS1='ready$ ' exec /bin/sh -i\n";

// Only compares addresses with wx's list of top-level windows and never reads through the pointer,
// so it may be asked about a frame that is already destroyed.
bool FrameGone(const wxWindow* frame) {
  for (const wxWindow* window : wxTopLevelWindows)
    if (window == frame) return false;
  return true;
}

// A frame that closes destroys itself, so each test that lets it go keeps a plain copy of the
// pointer for FrameGone and then sets frame_ to null, which would otherwise point to a dead
// window.
class ClosingTest : public DesktopSessionTest {
 protected:
  // A frame of `count` sessions to the shell, each showing its prompt.
  void OpenSessions(size_t count) {
    telnetd_ = ql::testing::StartTelnetd(Home(), kShellLogin);
    ASSERT_TRUE(telnetd_->Started());
    // Built after the start because the port is read from the running spawner. The sessions share
    // this one text and differ only in the file name: s0.qlc, s1.qlc and so on.
    const std::string session = "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                                std::to_string(telnetd_->Port()) + "\n";
    std::vector<std::u16string> files;
    for (size_t index = 0; index < count; ++index)
      files.push_back(WriteSession("s" + std::to_string(index) + ".qlc", session));
    frame_ = new TMainFrame(files, IniFile(), menus_, commands_);
    frame_->SetPosition(wxPoint(0, 0));
    frame_->Show();
    ASSERT_EQ(frame_->GetSessionCount(), count);
    // Waits for every session, not just the active one: a test may close or type into any of them,
    // and needs the login finished by then.
    for (TSessionPanel* panel : frame_->GetSessionPanels())
      ASSERT_TRUE(RunUntil([&] { return ScreenShows(*panel->Control(), u"ready$"); }))
          << ScreenText(*panel->Control());
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(ClosingTest, OneSessionClosesWithoutQuestion) {
  OpenSessions(1);
  ModalAnswers answers;
  wxWindow* frame = frame_;
  // Without force the frame may refuse or put off the close. Here it only marks itself as closing:
  // the window is still listed right after the call, and goes while RunUntil runs the event loop.
  frame_->Close(false);
  EXPECT_TRUE(frame_->ClosingAll()) << "the close is confirmed and waits for an idle pass";
  EXPECT_FALSE(FrameGone(frame));
  ASSERT_TRUE(RunUntil([&] { return FrameGone(frame); })) << "the idle passes close the session and the frame";
  frame_ = nullptr;
  EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(ClosingTest, SessionsRunningTheirShutDownMacrosCloseWithTheFrame) {
  // Each session pauses two seconds before it may close: its shut-down
  // runs the GUI meanwhile, whose idle passes must not start closing pages
  // again inside it (that nested without end until the stack ran out).
  const std::string local = "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n";
  // These sessions name no communication module and do not connect, so the macro's pause alone
  // delays the shut-down and no telnetd is needed.
  frame_ = new TMainFrame({WriteSession("a.qlc", local), WriteSession("b.qlc", local)}, IniFile(), menus_, commands_);
  frame_->Show();
  for (TSessionPanel* panel : frame_->GetSessionPanels())
    ASSERT_EQ(panel->Control()->Kernel.PropSetValueW(panel->Control()->Session, u"ShutdownMacro", 2, u"{.Pause(20)}"),
              TE_OK);
  ModalAnswers answers;
  // Two sessions are enough for the count question. This one Yes has to last for the whole close,
  // however many idle passes the macros take.
  answers.Answer(wxID_YES);
  wxWindow* frame = frame_;
  frame_->Close(false);
  ASSERT_TRUE(frame_->ClosingAll());
  ASSERT_TRUE(RunUntil([&] { return FrameGone(frame); })) << "the macros end and the frame closes";
  frame_ = nullptr;
  EXPECT_EQ(answers.Messages().size(), 1u) << "only the question of the count";
}

TEST_F(ClosingTest, AShutDownMacroThatKeepsTheConnectionKeepsTheSessionAndIsTypedOnce) {
  // The macro ends with the host still connected, which abandons the
  // shut-down: the session goes on running and its page stays. The frame
  // does not ask again on later passes (each ask typed the macro again).
  OpenSessions(1);
  TSessionPanel& panel = *frame_->GetSessionPanels()[0];
  // The shell does the sum, so the typed line shows as BYE$((6*7)) and only its output holds
  // BYE42. Counting BYE42 therefore counts runs of the macro and not the echo of its typing.
  ASSERT_EQ(panel.Control()->Kernel.PropSetValueW(panel.Control()->Session, u"ShutdownMacro", 2,
                                                  u"echo BYE$((6*7))\\r"),
            TE_OK);
  ModalAnswers answers;
  frame_->Close(false);
  // Counts the matches on the screen, each search starting one character after the last match. One
  // run of the macro gives 1, a second run would give 2.
  const auto byes = [&] {
    const std::string screen = ScreenText(*panel.Control());
    size_t count = 0;
    for (size_t at = screen.find("BYE42"); at != std::string::npos; at = screen.find("BYE42", at + 1)) ++count;
    return count;
  };
  ASSERT_TRUE(RunUntil([&] { return byes() == 1; })) << ScreenText(*panel.Control());
  // The condition is never true, so this just runs the event loop for the full three seconds,
  // giving the frame the idle passes in which it could ask the session again. The result carries
  // no news and is dropped.
  RunUntil([] { return false; }, std::chrono::seconds(3));
  EXPECT_EQ(byes(), 1u) << "the macro is typed once\n" << ScreenText(*panel.Control());
  EXPECT_EQ(frame_->GetSessionCount(), 1u);
  EXPECT_FALSE(frame_->ClosingAll());
  int32_t state = 0;
  // The kernel is asked as well as the frame, since a page that stays does not by itself show that
  // its session is still running.
  ASSERT_EQ(panel.Control()->Kernel.SessionGetState(panel.Control()->Session, &state), TE_OK);
  EXPECT_EQ(state, ql::kSessionRunning);
  EXPECT_EQ(ConnectState(), 1) << "still connected";
  EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(ClosingTest, ThreeSessionsAskForTheCountAndNoKeepsThemOpen) {
  OpenSessions(3);
  ModalAnswers answers;
  answers.Answer(wxID_NO);
  wxWindow* frame = frame_;
  frame_->Close(false);
  ASSERT_EQ(answers.Messages(), std::vector<std::string>{"Close 3 sessions?"});
  EXPECT_EQ(answers.Boxes()[0].caption, "Quillon4");
  EXPECT_FALSE(frame_->ClosingAll());
  // Lets the idle passes run that would close the pages if the No had not been taken; without them
  // the count below would prove little.
  RunPending();
  EXPECT_EQ(frame_->GetSessionCount(), 3u) << "No keeps every session";
  EXPECT_EQ(ConnectState(), 1) << "still connected";

  // Drops the first question from the record, so that the comparison after the second close sees
  // only what that close asked. The refused close must leave nothing behind that stops a new one.
  answers.Clear();
  answers.Answer(wxID_YES);
  frame_->Close(false);
  EXPECT_EQ(answers.Messages(), std::vector<std::string>{"Close 3 sessions?"});
  ASSERT_TRUE(RunUntil([&] { return FrameGone(frame); }));
  frame_ = nullptr;
}

TEST_F(ClosingTest, AnOpenModalDialogRefusesTheClose) {
  OpenSessions(2);
  ModalAnswers answers;
  TBaseDialog dialog(frame_, wxID_ANY, "modal", wxSize(200, 100), wxDEFAULT_DIALOG_STYLE);
  bool closeRefused = false;
  // The callback runs inside the dialog's modal loop, the only time the refusal can be seen. It
  // has to end the dialog itself, or RunModal would not return.
  RunModal(dialog, [&] {
    EXPECT_FALSE(frame_->CanCloseAll());
    frame_->Close(false);
    closeRefused = !frame_->ClosingAll();
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(closeRefused);
  EXPECT_TRUE(answers.Messages().empty()) << "nothing is asked while the dialog is open";
  // A close that was merely put off until the dialog ended would be carried out here and change
  // the count.
  RunPending();
  EXPECT_EQ(frame_->GetSessionCount(), 2u);
  EXPECT_TRUE(frame_->CanCloseAll()) << "closable once the dialog is gone";
}

TEST_F(ClosingTest, TabCloseOfTheLastPageClosesTheFrame) {
  OpenSessions(2);
  ModalAnswers answers;
  TNotebook& notebook = *frame_->Notebook();
  // Does by hand what the notebook does for a click on a tab's close button: the first event goes
  // out while the page still exists and can be vetoed, then the page is deleted, then the second
  // event tells that it is gone. DeletePage alone sends neither event, so the frame's handlers
  // would not run.
  const auto closeTab = [&](size_t page) {
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook.GetId());
    close.SetSelection(static_cast<int>(page));
    close.SetEventObject(&notebook);
    notebook.GetEventHandler()->ProcessEvent(close);
    // A veto leaves the page in place and sends no closed event.
    if (!close.IsAllowed()) return false;
    notebook.DeletePage(page);
    wxAuiNotebookEvent closed(wxEVT_AUINOTEBOOK_PAGE_CLOSED, notebook.GetId());
    closed.SetSelection(static_cast<int>(page));
    closed.SetEventObject(&notebook);
    notebook.GetEventHandler()->ProcessEvent(closed);
    return true;
  };
  // The first page, not the active one, is the one the event names.
  TSessionPanel* second = frame_->GetSessionPanel(1);
  ASSERT_EQ(frame_->ActivePanel(), second);
  // Page 0 goes, so the other panel moves from index 1 to 0 and its session number falls from 2 to
  // 1.
  ASSERT_TRUE(closeTab(0));
  ASSERT_EQ(frame_->GetSessionCount(), 1u);
  EXPECT_EQ(frame_->GetSessionPanel(0), second);
  EXPECT_EQ(second->States().sessionNumber, 1) << "renumbered";

  wxWindow* frame = frame_;
  ASSERT_TRUE(closeTab(0));
  ASSERT_TRUE(RunUntil([&] { return FrameGone(frame); })) << "the last tab's close closes the frame";
  frame_ = nullptr;
  EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(ClosingTest, SessionRequestAndExitRequestClose) {
  OpenSessions(2);
  ModalAnswers answers;
  TSessionPanel* first = frame_->GetSessionPanel(0);
  // The session is closed within the call, with no event loop run before the count is checked. The
  // pointer to its panel must not be used afterwards.
  frame_->OnSessionCommand(first);
  ASSERT_EQ(frame_->GetSessionCount(), 1u) << "a session that may close is closed at its request";

  wxWindow* frame = frame_;
  frame_->RequestExit();
  ASSERT_TRUE(RunUntil([&] { return FrameGone(frame); }));
  frame_ = nullptr;
  EXPECT_TRUE(answers.Messages().empty()) << "one session left: no count question";
}

// Hands the command straight to the frame's handlers, which have run by the time this returns, so
// a test can check most effects at once.
void Command(wxWindow& frame, int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(&frame);
  frame.GetEventHandler()->ProcessEvent(command);
}

TEST_F(ClosingTest, FrameCommandsSwitchOpenArrangeAndClose) {
  OpenSessions(4);
  TNotebook& notebook = *frame_->Notebook();
  // The last session opened is the active one. With pages 0 to 3 the selection then goes 3, 0, 3,
  // 2, 3, which crosses the wrap in both directions and also takes a plain step each way.
  ASSERT_EQ(notebook.GetSelection(), 3);
  Command(*frame_, kCmdWindowNext);
  EXPECT_EQ(notebook.GetSelection(), 0) << "after the last, the first";
  EXPECT_EQ(frame_->ActivePanel(), frame_->GetSessionPanel(0));
  Command(*frame_, kCmdWindowPrev);
  EXPECT_EQ(notebook.GetSelection(), 3) << "before the first, the last";
  Command(*frame_, kCmdWindowPrev);
  EXPECT_EQ(notebook.GetSelection(), 2);
  Command(*frame_, kCmdWindowNext);
  EXPECT_EQ(notebook.GetSelection(), 3);

  Command(*frame_, kCmdWindowTiledVert);
  RunPending();
  EXPECT_EQ(notebook.PaneOfPage(1).dock_direction, wxAUI_DOCK_BOTTOM);
  Command(*frame_, kCmdWindowTabbed);
  RunPending();
  // Tabbed again means that both pages sit in the same tab control, so their panes name the same
  // window.
  EXPECT_EQ(notebook.PaneOfPage(1).window, notebook.PaneOfPage(0).window);
  EXPECT_EQ(notebook.GetSelection(), 3);

  // The new session is the active one, numbered fifth.
  Command(*frame_, kCmdFileNew);
  ASSERT_EQ(frame_->GetSessionCount(), 5u);
  TSessionPanel* created = frame_->GetSessionPanel(4);
  EXPECT_EQ(frame_->ActivePanel(), created);
  EXPECT_EQ(created->States().sessionNumber, 5);

  ModalAnswers answers;
  Command(*frame_, kCmdFileClose);
  ASSERT_EQ(frame_->GetSessionCount(), 4u) << "the active session is closed";
  // The closed panel's address is only compared, to show that the new session went and not one of
  // the first four.
  for (TSessionPanel* panel : frame_->GetSessionPanels()) EXPECT_NE(panel, created);

  answers.Answer(wxID_YES);
  wxWindow* frame = frame_;
  Command(*frame_, kCmdFileExit);
  EXPECT_EQ(answers.Messages(), std::vector<std::string>{"Close 4 sessions?"});
  ASSERT_TRUE(RunUntil([&] { return FrameGone(frame); }));
  frame_ = nullptr;
}

// Asks the way wx does when it refreshes a menu item: the handler writes its answer into the
// event, and the event is read back. An item that no handler answers reads as unchecked.
bool Checked(wxWindow& frame, int id) {
  wxUpdateUIEvent state(id);
  state.SetEventObject(&frame);
  frame.GetEventHandler()->ProcessEvent(state);
  return state.GetChecked();
}

TEST_F(ClosingTest, ViewTogglesAndTheirChecksAlsoInFullScreen) {
  OpenSessions(1);
  wxAuiManager& manager = *wxAuiManager::GetManager(frame_->SessionBar());
  const auto shown = [&](wxWindow* window) { return manager.GetPane(window).IsShown(); };
  ASSERT_TRUE(Checked(*frame_, kCmdViewMainToolbar));
  ASSERT_TRUE(Checked(*frame_, kCmdViewSessionPanel));
  ASSERT_TRUE(Checked(*frame_, kCmdViewPageTabs));
  ASSERT_TRUE(Checked(*frame_, kCmdViewStatusBar));
  // The bar's state at the start is read and not assumed; the command must then turn over both the
  // pane and the check.
  const bool barShown = shown(frame_->SessionBar());

  Command(*frame_, kCmdViewMainToolbar);
  EXPECT_FALSE(shown(frame_->MainToolbar()));
  EXPECT_FALSE(Checked(*frame_, kCmdViewMainToolbar));
  Command(*frame_, kCmdViewSessionPanel);
  EXPECT_NE(shown(frame_->SessionBar()), barShown);
  EXPECT_NE(Checked(*frame_, kCmdViewSessionPanel), barShown);
  Command(*frame_, kCmdViewPageTabs);
  EXPECT_FALSE(Checked(*frame_, kCmdViewPageTabs));
  EXPECT_EQ(frame_->Notebook()->GetTabCtrlHeight(), 0);

  // Full screen: only the status bar follows its command.
  frame_->ShowFullScreen(true);
  const bool statusShown = Checked(*frame_, kCmdViewStatusBar);
  // Both were hidden before full screen and must stay so. If these commands were remembered, the
  // same commands after full screen would hide the bar and the tabs again instead of showing them.
  Command(*frame_, kCmdViewMainToolbar);
  Command(*frame_, kCmdViewPageTabs);
  Command(*frame_, kCmdViewStatusBar);
  EXPECT_FALSE(shown(frame_->MainToolbar()));
  EXPECT_FALSE(Checked(*frame_, kCmdViewPageTabs));
  EXPECT_NE(Checked(*frame_, kCmdViewStatusBar), statusShown);
  frame_->ShowFullScreen(false);
  Command(*frame_, kCmdViewMainToolbar);
  Command(*frame_, kCmdViewPageTabs);
  EXPECT_TRUE(shown(frame_->MainToolbar()));
  EXPECT_TRUE(Checked(*frame_, kCmdViewMainToolbar));
  EXPECT_TRUE(Checked(*frame_, kCmdViewPageTabs));
  // Whether the status bar is on after full screen is left open, so the command is sent only if it
  // is off; sent regardless, it could turn the bar off.
  if (!Checked(*frame_, kCmdViewStatusBar)) Command(*frame_, kCmdViewStatusBar);
  EXPECT_TRUE(Checked(*frame_, kCmdViewStatusBar));
}

bool Enabled(wxWindow& frame, int id) {
  wxUpdateUIEvent state(id);
  state.SetEventObject(&frame);
  frame.GetEventHandler()->ProcessEvent(state);
  return state.GetEnabled();
}

// A session of the fake modules with the test script engine, from the
// module-kernel directory.
class ScriptClosingTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    // Both the kernel directory and the module lists have to be in place before a test opens its
    // frame. The names in the lists are the ones the session file uses.
    wxQuillonCtrl::SetDefaultKernelDir(Utf8ToUtf16(QL_MODULE_KERNEL_DIR));
    Home().WriteFile("quillon.ini", "[CommsList]\nfakecomms=Loopback test transport\n[EmulList]\nfakeemul=Plain text\n");
  }
};

TEST_F(ScriptClosingTest, ARunningScriptHoldsTheCloseUntilItEnds) {
  ql::testing::ScriptedHost host({});
  ASSERT_TRUE(host.Started());
  OpenFrame(WriteSession("fake.qlc", "[Session]\r\nCommunications=fakecomms\r\nEmulation=fakeemul\r\nAutoConnect=0\r\n"));
  ASSERT_EQ(Control().GetErrorMessages(), u"");
  const int32_t port = host.Port();
  // The host's port is known only now, so the session file leaves AutoConnect off and the port is
  // set before the explicit connect.
  ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"comms.Port", 0, &port), TE_OK);
  ASSERT_EQ(Control().Kernel.CommConnect(Control().Session), TE_OK);
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
  uint64_t handle = 0;
  // Enough slices that the script is still running when the close comes. The wait below makes sure
  // it has started, since a close with no script running would test nothing here.
  ASSERT_EQ(Control().Kernel.RunScriptW(Control().Session, u"slices 1000000", u"long", u"", &handle), TE_OK);
  ASSERT_TRUE(RunUntil([&] { return !frame_->NoScriptsRunning(); }));

  ModalAnswers answers;
  wxWindow* frame = frame_;
  frame_->Close(false);
  ASSERT_TRUE(frame_->ClosingAll());
  // From the close to the next RunUntil no event loop runs, so these checks see the frame in the
  // middle of closing, with its script commands still answering.
  ASSERT_TRUE(Enabled(*frame_, kCmdScriptsCancel));
  EXPECT_TRUE(Enabled(*frame_, kCmdScriptsStartRecording));
  EXPECT_FALSE(Enabled(*frame_, kCmdScriptsStopRecording));
  Command(*frame_, kCmdScriptsStartRecording);
  EXPECT_TRUE(Panel().States().macroRecording);
  EXPECT_FALSE(Enabled(*frame_, kCmdScriptsStartRecording));
  EXPECT_TRUE(Enabled(*frame_, kCmdScriptsStopRecording));

  // The close cancels the script; the frame goes once it has ended.
  ASSERT_TRUE(RunUntil([&] { return FrameGone(frame); }));
  frame_ = nullptr;
  EXPECT_TRUE(answers.Messages().empty());
}

}  // namespace
}  // namespace ql::desktop::test
