// The main frame as a window, with termvt sessions to telnetd on 127.0.0.1:
// its construction (pages numbered in command-line order, the last one
// active, the panes, five status fields, the update interval), the window
// rectangle kept inside the work area, full screen left exactly as it was
// entered, the size hint by the session's display settings, the show
// states sessions ask for, the status fields of the idle passes and the
// associations that open and reconnect a session.
#include <gtest/gtest.h>

#include <wx/display.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "desktop/commandids.h"
#include "desktop/commandline.h"
#include "desktop/globalcfg.h"
#include "desktop/wxtext.h"
#include "desktoptesting.h"
#include "framework/kernelerrors.h"
#include "testing/childprocess.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;

class FrameWindowTest : public DesktopSessionTest {
 protected:
  // The text of a session file to the shell, with more sections after it.
  // Each connection adds a line to the file "connections".
  std::string SessionText(const std::string& more = "", bool autoConnect = true) {
    if (!telnetd_) {
      const std::string login =
          "#!/bin/sh\necho c >> " + Home().Path("connections") + "\nPS1='ready$ ' exec /bin/sh -i\n";
      telnetd_ = ql::testing::StartTelnetd(Home(), login.c_str());
      EXPECT_TRUE(telnetd_->Started());
    }
    return std::string("[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=") +
           (autoConnect ? "1" : "0") + "\n"
           "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
           std::to_string(telnetd_->Port()) + "\n" + more;
  }
  // A frame of `count` sessions to the shell, each showing its prompt.
  void OpenSessions(size_t count, TGlobalCfg* layout = nullptr, const std::string& more = "") {
    std::vector<std::u16string> files;
    for (size_t index = 0; index < count; ++index)
      files.push_back(WriteSession("s" + std::to_string(index) + ".qlc", SessionText(more)));
    frame_ = new TMainFrame(files, IniFile(), menus_, commands_, layout);
    frame_->Show();
    ASSERT_EQ(frame_->GetSessionCount(), count);
    for (TSessionPanel* panel : frame_->GetSessionPanels())
      ASSERT_TRUE(RunUntil([&] { return ScreenShows(*panel->Control(), u"ready$"); }))
          << ScreenText(*panel->Control());
  }
  static void Command(wxWindow& frame, int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(command);
  }
  wxAuiManager& Manager() const { return *wxAuiManager::GetManager(frame_->SessionBar()); }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  // Outlives the frame, as the application's does.
  TGlobalCfg layout_;
};

// Under openbox: full screen and the window states are the window
// manager's to carry out.
class ManagedFrameTest : public FrameWindowTest {
 protected:
  void SetUp() override {
    FrameWindowTest::SetUp();
    const std::string started = Home().Path("openbox.started");
    manager_ = std::make_unique<ql::testing::ChildProcess>(
        ql::testing::FindProgram("openbox"), std::vector<std::string>{"--sm-disable", "--startup", "touch " + started},
        true);
    ASSERT_TRUE(manager_->Started());
    ASSERT_TRUE(RunUntil([&] { return std::ifstream(started).good(); })) << manager_->Unread();
  }
  // The windows go first; ended by SIGTERM, the manager gives back what it
  // framed before it ends.
  void TearDown() override {
    FrameWindowTest::TearDown();
    if (!manager_) return;
    kill(manager_->Pid(), SIGTERM);
    EXPECT_TRUE(manager_->WaitForExit(60000)) << "openbox did not end: " << manager_->Unread();
  }

  std::unique_ptr<ql::testing::ChildProcess> manager_;
};

TEST_F(FrameWindowTest, ThreeFilesGiveThreeNumberedPagesWithTheLastActive) {
  OpenSessions(3);
  TNotebook& notebook = *frame_->Notebook();
  ASSERT_EQ(notebook.GetPageCount(), 3u);
  EXPECT_EQ(notebook.GetSelection(), 2) << "each page selected in turn, the last stays";
  for (size_t index = 0; index < 3; ++index) {
    EXPECT_EQ(frame_->GetSessionPanel(index)->States().sessionNumber, static_cast<int32_t>(index + 1));
    EXPECT_EQ(frame_->FindSessionIndex(frame_->GetSessionPanel(index)), index);
  }
  EXPECT_FALSE(frame_->FindSessionIndex(nullptr).has_value());
  EXPECT_EQ(frame_->GetSessionPanel(3), nullptr);
  EXPECT_EQ(frame_->SessionBar()->GetItemCount(), 3u);
  EXPECT_EQ(frame_->SessionBar()->GetSelection(), 2);
  EXPECT_EQ(notebook.GetWindowStyleFlag() & 0x202971, 0x202971);
  EXPECT_EQ(notebook.GetId(), kNotebookId);

  // The Sessions pane on the left with its caption and buttons; the
  // notebook the centre pane.
  const wxAuiPaneInfo& bar = Manager().GetPane(frame_->SessionBar());
  ASSERT_TRUE(bar.IsOk());
  EXPECT_EQ(bar.caption, "Sessions");
  EXPECT_TRUE(bar.HasCaption());
  EXPECT_TRUE(bar.HasCloseButton());
  EXPECT_TRUE(bar.HasPinButton());
  EXPECT_FALSE(bar.IsTopDockable());
  EXPECT_TRUE(bar.IsLeftDockable());
  EXPECT_EQ(bar.dock_direction, wxAUI_DOCK_LEFT);
  EXPECT_EQ(Manager().GetPane(&notebook).dock_direction, wxAUI_DOCK_CENTER);

  EXPECT_EQ(frame_->GetStatusBar()->GetFieldsCount(), 5);
  EXPECT_EQ(wxUpdateUIEvent::GetUpdateInterval(), 100);
  EXPECT_FALSE(frame_->GetIcons().IsEmpty());
  // The title and the first status field are the active session's.
  EXPECT_EQ(frame_->GetTitle(), ToWx(frame_->ActivePanel()->States().description));
}

TEST_F(FrameWindowTest, TheWindowRectangleStaysInsideTheWorkArea) {
  OpenSessions(1);
  const wxRect area = wxDisplay(0u).GetClientArea();
  ASSERT_GT(area.width, 400);
  ASSERT_GT(area.height, 300);
  const struct {
    const char* name;
    TLayoutRect stored;
    wxRect expected;
  } cases[] = {
      {"larger", {area.x, area.y, area.width + 300, area.height + 200}, {area.x, area.y, area.width, area.height}},
      {"past the right and bottom",
       {area.x + area.width - 100, area.y + area.height - 50, 640, 480},
       {area.x + area.width - 1 - 640, area.y + area.height - 1 - 480, 640, 480}},
      {"left and above", {area.x - 500, area.y - 40, 640, 480}, {area.x, area.y, 640, 480}},
      {"inside", {area.x + 20, area.y + 30, 700, 500}, {area.x + 20, area.y + 30, 700, 500}},
  };
  for (const auto& c : cases) {
    frame_->ApplyWindowRect(c.stored);
    EXPECT_TRUE(RunUntil([&] { return frame_->GetRect() == c.expected; }))
        << c.name << ": " << frame_->GetRect().x << "," << frame_->GetRect().y << " " << frame_->GetRect().width
        << "x" << frame_->GetRect().height;
  }
  // Never captured: the frame stays where it is. The frame's rectangle is
  // compared before any event is served: the toolkit may still deliver the
  // sizes of the requests above, the grid's first fit among them, for a
  // while before it settles on the last, and a request made here would show
  // at once.
  const wxRect before = frame_->GetRect();
  frame_->ApplyWindowRect({10, 10, 0, 200});
  frame_->ApplyWindowRect({10, 10, 200, 0});
  EXPECT_EQ(frame_->GetRect(), before);
}

TEST_F(ManagedFrameTest, FullScreenIsLeftExactlyAsItWasEntered) {
  TGlobalCfg& layout = layout_;
  OpenSessions(1, &layout);
  TNotebook& notebook = *frame_->Notebook();
  // A layout of its own: no session bar, tabs shown, status bar shown.
  Command(*frame_, kCmdViewSessionPanel);
  ASSERT_FALSE(Manager().GetPane(frame_->SessionBar()).IsShown());
  const wxRect placed(30, 40, 700, 500);
  frame_->SetSize(placed);
  ASSERT_TRUE(RunUntil([&] { return frame_->GetRect() == placed; }, std::chrono::seconds(5)))
      << frame_->GetRect().x << "," << frame_->GetRect().y << " " << frame_->GetRect().width << "x"
      << frame_->GetRect().height;

  Command(*frame_, kCmdViewFullScreen);
  ASSERT_TRUE(frame_->IsFullScreen());
  EXPECT_FALSE(Manager().GetPane(frame_->MainToolbar()).IsShown());
  EXPECT_FALSE(frame_->GetStatusBar()->IsShown());
  EXPECT_EQ(notebook.GetTabCtrlHeight(), 0);
  EXPECT_EQ(layout.windowRect, (TLayoutRect{30, 40, 700, 500})) << "captured on entering";
  EXPECT_FALSE(layout.sessionBarVisible);
  wxUpdateUIEvent state(kCmdViewFullScreen);
  frame_->GetEventHandler()->ProcessEvent(state);
  EXPECT_TRUE(state.GetChecked());
  // The View toggles of the panes do nothing while full screen.
  Command(*frame_, kCmdViewSessionPanel);
  Command(*frame_, kCmdViewPageTabs);
  EXPECT_FALSE(Manager().GetPane(frame_->SessionBar()).IsShown());
  EXPECT_EQ(notebook.GetTabCtrlHeight(), 0);

  Command(*frame_, kCmdViewFullScreen);
  RunPending();
  ASSERT_FALSE(frame_->IsFullScreen());
  EXPECT_TRUE(Manager().GetPane(frame_->MainToolbar()).IsShown());
  EXPECT_FALSE(Manager().GetPane(frame_->SessionBar()).IsShown()) << "hidden before, hidden after";
  EXPECT_GT(notebook.GetTabCtrlHeight(), 0);
  EXPECT_TRUE(frame_->GetStatusBar()->IsShown());
  // Where it goes back to is the window manager's; its size is the one it
  // had.
  EXPECT_TRUE(RunUntil([&] { return frame_->GetSize() == placed.GetSize(); }))
      << frame_->GetSize().x << "x" << frame_->GetSize().y;
  // The posted command of the layout leaves it as it is.
  RunPending();
  EXPECT_FALSE(frame_->IsFullScreen());
  frame_->CaptureLayout();
  EXPECT_FALSE(layout.fullScreen);
  EXPECT_FALSE(layout.sessionBarVisible);
  EXPECT_TRUE(layout.tabsVisible);
}

TEST_F(ManagedFrameTest, AStoredFullScreenIsEnteredOnceTheFrameRuns) {
  TGlobalCfg& layout = layout_;
  layout.fullScreen = true;
  layout.windowRect = {50, 60, 640, 480};
  OpenSessions(1, &layout);
  ASSERT_TRUE(RunUntil([&] { return frame_->IsFullScreen(); })) << "by the posted command";
  Command(*frame_, kCmdViewFullScreen);
  RunPending();
  EXPECT_FALSE(frame_->IsFullScreen());
  EXPECT_TRUE(frame_->GetStatusBar()->IsShown());
  EXPECT_TRUE(Manager().GetPane(frame_->MainToolbar()).IsShown());
  EXPECT_GT(frame_->Notebook()->GetTabCtrlHeight(), 0);
}

TEST_F(FrameWindowTest, TheSizeHintShowsRowsByColumnsOnlyForADynamicDisplayThatDoesNotScale) {
  const struct {
    const char* display;
    bool hint;
  } cases[] = {
      {"[Display]\nAutoScale=0\nDynamicDisplaySize=1\n", true},
      {"[Display]\nAutoScale=1\nDynamicDisplaySize=1\n", false},
      {"[Display]\nAutoScale=0\nDynamicDisplaySize=0\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    OpenSessions(1, nullptr, c.display);
    frame_->SetSize(wxSize(700, 520));
    RunPending();
    if (frame_->SizeHint()) frame_->SizeHint()->Hide();
    frame_->SetSize(wxSize(760, 560));
    const bool shown = RunUntil([&] { return frame_->SizeHint() && frame_->SizeHint()->IsShown(); },
                                std::chrono::seconds(c.hint ? 60 : 3));
    EXPECT_EQ(shown, c.hint);
    if (c.hint) {
      DispImageInfoRecord info{};
      info.Size = sizeof info;
      ASSERT_EQ(Control().Kernel.DispGetImageInfo(Control().Session, &info), 0);
      EXPECT_EQ(frame_->SizeHint()->Text()->GetLabel(),
                wxString::Format("%dx%d", static_cast<int>(info.rows), static_cast<int>(info.columns)));
      // Near the panel's bottom-right corner.
      const wxRect panel = Panel().GetScreenRect();
      const wxRect hint = frame_->SizeHint()->GetScreenRect();
      EXPECT_NEAR(hint.GetRight(), panel.GetRight() - 8, 2);
      EXPECT_NEAR(hint.GetBottom(), panel.GetBottom() - 8, 2);
    }
    frame_->Destroy();
    frame_ = nullptr;
    RunPending();
  }
}

TEST_F(FrameWindowTest, StatusFieldsShowTheCursorOnIdlePasses) {
  OpenSessions(1);
  uint32_t row = 0;
  uint32_t column = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (Control().Kernel.DispGetCursorPos(Control().Session, &row, &column) != 0) return false;
    return frame_->GetStatusBar()->GetStatusText(1) == wxString::Format("(%u, %u)", row + 1, column + 1);
  })) << frame_->GetStatusBar()->GetStatusText(1);
  EXPECT_GT(column, 0u) << "after the prompt";
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), ToWx(Panel().States().statusBarText));
  // The lock fields follow the display server's lock states, from the
  // unlocked state shown to the locked and back.
  const struct {
    bool capsLock;
    int field;
    const char* shown;
  } kLocks[] = {{true, 2, "CL"}, {false, 3, "NL"}};
  for (const auto& lock : kLocks) {
    for (const bool locked : {false, true, false}) {
      ASSERT_TRUE(LockOnServer(lock.capsLock, locked)) << lock.shown;
      const wxString expected = locked ? lock.shown : "";
      EXPECT_TRUE(RunUntil([&] { return frame_->GetStatusBar()->GetStatusText(lock.field) == expected; }))
          << lock.shown << " locked " << locked << ": " << frame_->GetStatusBar()->GetStatusText(lock.field);
    }
  }
}

TEST_F(ManagedFrameTest, RequestedShowStatesMinimiseMaximiseAndRestore) {
  OpenSessions(1);
  const auto request = [&](int32_t state) {
    frame_->RequestShowState(state);
    Command(*frame_, kCmdSessionShowState);
  };
  const auto becomes = [&](bool iconized) { return RunUntil([&] { return frame_->IsIconized() == iconized; }); };
  request(2);
  EXPECT_TRUE(becomes(true));
  for (const int32_t ignored : {7, 0}) {
    request(ignored);
    RunPending();
    EXPECT_TRUE(frame_->IsIconized()) << ignored << " is no state of its own";
  }
  request(4);
  EXPECT_TRUE(becomes(false)) << "4 restores";
  request(6);
  EXPECT_TRUE(becomes(true));
  request(1);
  EXPECT_TRUE(becomes(false));
  request(3);
  EXPECT_TRUE(RunUntil([&] { return frame_->IsMaximized(); }));
  request(5);
  EXPECT_TRUE(RunUntil([&] { return !frame_->IsMaximized(); }));
}

// What a session's script asks for with its window style, queued in the
// kernel as any client's request is: it reaches the frame through the
// session's panel.
TEST_F(ManagedFrameTest, AWindowStyleASessionQueuesMaximisesMinimisesAndRestoresTheFrame) {
  OpenSessions(1);
  const auto queue = [&](int32_t state) {
    AppMessageRecord record{};
    record.Size = sizeof record;
    record.message = kAppMsgSetWindowStyle;
    record.value = static_cast<uint64_t>(state);
    EXPECT_EQ(Control().Kernel.CustomMessage(Control().Session, kKernelMsgQueueAppMessage, 0,
                                             reinterpret_cast<uint64_t>(&record)),
              TE_OK);
  };
  queue(3);
  EXPECT_TRUE(RunUntil([&] { return frame_->IsMaximized(); }));
  queue(1);
  EXPECT_TRUE(RunUntil([&] { return !frame_->IsMaximized(); }));
  queue(6);
  EXPECT_TRUE(RunUntil([&] { return frame_->IsIconized(); }));
  queue(4);
  EXPECT_TRUE(RunUntil([&] { return !frame_->IsIconized(); }));
}

size_t Connections(const ql::testing::TempHome& home) {
  const std::string text = ql::testing::TempHome::ReadFile(home.Path("connections"));
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(FrameWindowTest, TwoAssociationsOpenOneSessionAndReconnectIt) {
  OpenSessions(1);
  ASSERT_TRUE(RunUntil([&] { return Connections(Home()) == 1; }));
  const std::u16string other = WriteSession("other.qlc", SessionText("", false));
  frame_->AddAssociation(other, u"first");
  Command(*frame_, kCmdAssociate);
  ASSERT_EQ(frame_->GetSessionCount(), 2u) << "opened for the association";
  EXPECT_EQ(frame_->Notebook()->GetSelection(), 0) << "in the background";
  TSessionPanel* associated = frame_->GetSessionPanel(1);
  ASSERT_NE(associated->Control(), nullptr);
  ASSERT_EQ(frame_->Associations().Entries().size(), 1u);
  EXPECT_TRUE(frame_->Associations().Entries()[0].opened);
  ASSERT_TRUE(RunUntil([&] { return ScreenShows(*associated->Control(), u"ready$"); })) << "connected";
  ASSERT_TRUE(RunUntil([&] { return Connections(Home()) == 2; }));

  // The second request for the same configuration replaces the value and
  // reconnects the session it opened: disconnected, then a new login.
  frame_->AddAssociation(other, u"second");
  ASSERT_EQ(frame_->Associations().Entries().size(), 1u);
  EXPECT_EQ(frame_->Associations().Entries()[0].value, u"second");
  Command(*frame_, kCmdAssociate);
  EXPECT_EQ(frame_->GetSessionCount(), 2u) << "no second session";
  ASSERT_TRUE(RunUntil([&] { return Connections(Home()) == 3; })) << Connections(Home());
  int32_t state = -1;
  EXPECT_TRUE(RunUntil([&] {
    associated->Control()->Kernel.CommGetConnectState(associated->Control()->Session, &state);
    return state == 1;
  }));
}

TEST_F(ManagedFrameTest, MaximisingAndRestoringTileTheSessionsAnew) {
  TGlobalCfg& layout = layout_;
  layout.ArrangeMode = TCommandLine::kArrangeVertical;
  OpenSessions(2, &layout);
  TNotebook& notebook = *frame_->Notebook();
  // Two sessions tiled vertically: the second below, half the notebook's
  // height, as tiled for the notebook's size of the moment (the window
  // manager may resize the frame once it is shown: that is no change of
  // state).
  ASSERT_EQ(notebook.PaneOfPage(1).dock_direction, wxAUI_DOCK_BOTTOM);
  const auto tiledForNow = [&] {
    const int half = notebook.GetClientSize().y / 2;
    return notebook.PaneOfPage(1).dock_direction == wxAUI_DOCK_BOTTOM &&
           std::abs(notebook.PaneOfPage(1).best_size.y - half) <= 1;
  };
  const int before = notebook.GetClientSize().y;
  frame_->Maximize(true);
  ASSERT_TRUE(RunUntil([&] { return frame_->IsMaximized() && notebook.GetClientSize().y > before; }));
  EXPECT_TRUE(RunUntil(tiledForNow)) << notebook.PaneOfPage(1).best_size.y << " of " << notebook.GetClientSize().y;
  // Restored, the frame gets whatever size the window manager gives it
  // back; the sessions are tiled for it once it has room.
  frame_->Maximize(false);
  ASSERT_TRUE(RunUntil([&] { return !frame_->IsMaximized(); }));
  if (notebook.GetClientSize().y > 0) {
    EXPECT_TRUE(RunUntil(tiledForNow)) << notebook.PaneOfPage(1).best_size.y << " of " << notebook.GetClientSize().y;
  }
}

}  // namespace
}  // namespace ql::desktop::test
