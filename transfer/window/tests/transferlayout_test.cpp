/*
 * Shows the layout frame by itself and checks its initial state, its sash positions and the
 * handler that each tested control, menu item, tool or timer tick ends up in. A subclass overrides
 * the handlers to count calls by handler name and then runs the base handler, so the tests read
 * counts and not effects. The fixture makes a new frame for each test and holds it weakly, because
 * a test may close the frame before teardown. Menu, tool and Enter events are made by hand and
 * processed at once, so their counts can be read as soon as the helper returns.
 */
#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <map>
#include <string>

#include "ftwindow/transferlayout.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"

namespace ql::xfer {
namespace {

// The layout with every handler counted; each still lets its event go on.
class RecordingLayout : public transfer {
 public:
  RecordingLayout()
      : transfer(nullptr, wxID_ANY, "File Transfer", wxDefaultPosition, wxSize(676, 489),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                     wxTAB_TRAVERSAL | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR) {}

  // Keyed by method name. A handler that has not run has no entry, which Calls() reports as 0.
  std::map<std::string, int> calls;
  using transfer::m_autoDetectItem;
  using transfer::m_commandText;
  using transfer::m_dataSetList;
  using transfer::m_dataSetPasswordText;
  using transfer::m_filesSplitter;
  using transfer::m_hostText;
  using transfer::m_localDirText;
  using transfer::m_localList;
  using transfer::m_localNameText;
  using transfer::m_mainSplitter;
  using transfer::m_menuBar;
  using transfer::m_modeChoice;
  using transfer::m_passwordText;
  using transfer::m_portText;
  using transfer::m_remoteDirText;
  using transfer::m_remoteList;
  using transfer::m_remoteNotebook;
  using transfer::m_timer;
  using transfer::m_toolBar;
  using transfer::m_usernameText;

 protected:
// The # operator turns the method name into the key, so the strings in the tests must match the
// method names exactly. The count goes up before the base handler runs and so does not depend on
// what that handler does.
#define QL_RECORD(Name, Event) \
  void Name(Event& event) override { ++calls[#Name]; transfer::Name(event); }
  QL_RECORD(OnClose, wxCloseEvent)
  QL_RECORD(OnNameText, wxCommandEvent)
  QL_RECORD(OnLocalItemSelected, wxListEvent)
  QL_RECORD(OnRemoteItemSelected, wxListEvent)
  QL_RECORD(OnRemoteDirEnter, wxCommandEvent)
  QL_RECORD(OnLoginText, wxCommandEvent)
  QL_RECORD(OnModeChoice, wxCommandEvent)
  QL_RECORD(OnDataSetText, wxCommandEvent)
  QL_RECORD(OnCommandEnter, wxCommandEvent)
  QL_RECORD(OnSendFile, wxCommandEvent)
  QL_RECORD(OnReceiveFile, wxCommandEvent)
  QL_RECORD(OnOpenFile, wxCommandEvent)
  QL_RECORD(OnDeleteFile, wxCommandEvent)
  QL_RECORD(OnCreateDirectory, wxCommandEvent)
  QL_RECORD(OnRefresh, wxCommandEvent)
  QL_RECORD(OnDisconnect, wxCommandEvent)
  QL_RECORD(OnExit, wxCommandEvent)
  QL_RECORD(OnModeAscii, wxCommandEvent)
  QL_RECORD(OnModeBinary, wxCommandEvent)
  QL_RECORD(OnModeAuto, wxCommandEvent)
  QL_RECORD(OnHelp, wxCommandEvent)
  QL_RECORD(OnTimer, wxTimerEvent)
#undef QL_RECORD
};

class TransferLayoutTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    frame_ = new RecordingLayout;
    frame_->Show();
    ql::testing::RunPending();
  }
  void TearDown() override {
    // The screen is kept first, while the frame is still there to be seen.
    KeepScreenOfFailure();
    // Destroy() puts off deleting a top-level window until the loop is idle, so pending work is
    // run once more before the base teardown.
    if (frame_) frame_->Destroy();
    ql::testing::RunPending();
    GuiTest::TearDown();
  }
  // Serves menu items and tools alike, since wxWidgets uses one event type for both and the id
  // alone picks the handler. No menu is involved, so commands whose items are disabled, such as
  // ID_OPEN_FILE, are routed too.
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(event);
  }
  // The event starts at the text control itself. As a command event it climbs to the parent
  // windows until a handler takes it.
  static void Enter(wxTextCtrl* text) {
    wxCommandEvent event(wxEVT_TEXT_ENTER, text->GetId());
    event.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(event);
  }
  int Calls(const std::string& name) const { return frame_->calls.count(name) ? frame_->calls.at(name) : 0; }

  // Turns null when the frame is deleted, so TearDown can skip a frame that is gone and a test can
  // wait for the deletion.
  wxWeakRef<RecordingLayout> frame_;
};

TEST_F(TransferLayoutTest, StartsWithTheSecondPageDisabledCommandsAndAutoDetect) {
  EXPECT_EQ(frame_->GetTitle(), "File Transfer");
  EXPECT_EQ(frame_->m_remoteNotebook->GetPageCount(), 4u);
  EXPECT_EQ(frame_->m_remoteNotebook->GetSelection(), 1);
  EXPECT_EQ(frame_->m_modeChoice->GetStringSelection(), "Text");
  EXPECT_TRUE(frame_->m_autoDetectItem->IsChecked());
  EXPECT_FALSE(frame_->m_timer.IsRunning());
  EXPECT_EQ(frame_->m_menuBar->GetMenuCount(), 2u);
  EXPECT_EQ(frame_->m_menuBar->GetMenuLabel(0), "&File");
  EXPECT_EQ(frame_->m_menuBar->GetMenuLabel(1), "&Configure");
  const std::map<int, bool> enabled = {{ID_SEND_FILE, true},    {ID_RECEIVE_FILE, true}, {ID_OPEN_FILE, false},
                                       {ID_DELETE_FILE, false}, {ID_CREATE_DIRECTORY, false}, {ID_REFRESH, true},
                                       {ID_DISCONNECT, true},   {ID_EXIT, true}};
  for (const auto& [id, on] : enabled) EXPECT_EQ(frame_->m_menuBar->IsEnabled(id), on) << id;
  const char* labels[] = {"Open", "Make dir.", "Delete", "Send", "Receive", "Refresh", "Disconnect", "Help"};
  // Has to stop the test on a mismatch, because the loop below indexes both the toolbar and the
  // eight labels.
  ASSERT_EQ(frame_->m_toolBar->GetToolsCount(), 8u);
  for (int i = 0; i < 8; ++i) {
    const wxToolBarToolBase* tool = frame_->m_toolBar->GetToolByPos(i);
    // The tool ids must be consecutive in toolbar order: position 3 has to be ID_TOOL_OPEN + 3 and
    // carry the label "Send".
    EXPECT_EQ(tool->GetId(), ID_TOOL_OPEN + i);
    EXPECT_EQ(tool->GetLabel(), labels[i]);
    EXPECT_EQ(tool->GetNormalBitmap().GetWidth(), 16);
  }
  EXPECT_TRUE(frame_->m_passwordText->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(frame_->m_dataSetPasswordText->HasFlag(wxTE_PASSWORD));
  EXPECT_FALSE(frame_->m_localList->HasFlag(wxLC_SINGLE_SEL));
  EXPECT_FALSE(frame_->m_remoteList->HasFlag(wxLC_SINGLE_SEL));
  EXPECT_FALSE(frame_->m_dataSetList->HasMultipleSelection());
}

TEST_F(TransferLayoutTest, SashesAreSetAgainAtTheFirstIdleOnly) {
  ASSERT_TRUE(ql::testing::RunLoopUntil([&] {
    return frame_->m_mainSplitter->GetSashPosition() == kMainSashPosition &&
           frame_->m_filesSplitter->GetSashPosition() == kFilesSashPosition;
  }));
  EXPECT_EQ(frame_->m_filesSplitter->GetMinimumPaneSize(), 20);
  EXPECT_EQ(frame_->m_mainSplitter->GetMinimumPaneSize(), 0);
  frame_->m_mainSplitter->SetSashPosition(200, true);
  frame_->m_filesSplitter->SetSashPosition(150, true);
  frame_->m_mainSplitter->SetSashPosition(200, true);
  // The queued call shows that the loop has turned once more after the sashes were moved. A layout
  // that set its sashes at each idle would by then have overwritten 200 and 150.
  bool later = false;
  frame_->CallAfter([&] { later = true; });
  ASSERT_TRUE(ql::testing::RunLoopUntil([&] { return later; }));
  ql::testing::RunPending();
  EXPECT_EQ(frame_->m_mainSplitter->GetSashPosition(), 200);
  EXPECT_EQ(frame_->m_filesSplitter->GetSashPosition(), 150);
}

TEST_F(TransferLayoutTest, TextChangesReachTheirHandlersOnly) {
  // SetValue() sends a text event as typing does. These three fields must leave both counters at
  // 0, so they are changed before any field that does count.
  frame_->m_portText->SetValue("21");
  frame_->m_dataSetPasswordText->SetValue("secret");
  frame_->m_localDirText->SetValue("/tmp");
  EXPECT_EQ(Calls("OnLoginText"), 0);
  EXPECT_EQ(Calls("OnNameText"), 0);
  frame_->m_hostText->SetValue("127.0.0.1");
  frame_->m_usernameText->SetValue("user");
  frame_->m_passwordText->SetValue("pw");
  EXPECT_EQ(Calls("OnLoginText"), 3);
  frame_->m_localNameText->SetValue("a.txt");
  EXPECT_EQ(Calls("OnNameText"), 1);
}

TEST_F(TransferLayoutTest, MenuItemAndToolOfOneCommandShareTheHandler) {
  const std::pair<int, const char*> routes[] = {
      {ID_SEND_FILE, "OnSendFile"},       {ID_TOOL_SEND, "OnSendFile"},
      {ID_RECEIVE_FILE, "OnReceiveFile"}, {ID_TOOL_RECEIVE, "OnReceiveFile"},
      {ID_OPEN_FILE, "OnOpenFile"},       {ID_TOOL_OPEN, "OnOpenFile"},
      {ID_DELETE_FILE, "OnDeleteFile"},   {ID_TOOL_DELETE, "OnDeleteFile"},
      {ID_CREATE_DIRECTORY, "OnCreateDirectory"}, {ID_TOOL_MAKE_DIR, "OnCreateDirectory"},
      {ID_REFRESH, "OnRefresh"},          {ID_TOOL_REFRESH, "OnRefresh"},
      {ID_DISCONNECT, "OnDisconnect"},    {ID_TOOL_DISCONNECT, "OnDisconnect"},
      {ID_EXIT, "OnExit"},                {ID_MODE_ASCII, "OnModeAscii"},
      {ID_MODE_BINARY, "OnModeBinary"},   {ID_MODE_AUTO, "OnModeAuto"},
      {ID_TOOL_HELP, "OnHelp"},
  };
  // All routes are sent before any count is checked, so each count is the sum over the table:
  // OnSendFile gets 1 from the menu id and 1 from the tool id. The frame has to survive OnExit, as
  // it is used again below.
  for (const auto& [id, handler] : routes) Command(id);
  for (const auto& [id, handler] : routes) {
    // Exit, help and the three modes have a single route each. The rfind() call at position 0 is a
    // prefix test for "OnMode".
    const int expected = std::string(handler) == "OnExit" || std::string(handler).rfind("OnMode", 0) == 0 ||
                                 std::string(handler) == "OnHelp"
                             ? 1
                             : 2;
    EXPECT_EQ(Calls(handler), expected) << handler;
  }
  Enter(frame_->m_remoteDirText);
  Enter(frame_->m_commandText);
  // Enter in the local name must reach neither of the two handlers checked next, whose counts stay
  // at 1.
  Enter(frame_->m_localNameText);
  EXPECT_EQ(Calls("OnRemoteDirEnter"), 1);
  EXPECT_EQ(Calls("OnCommandEnter"), 1);
}

TEST_F(TransferLayoutTest, TimerTicksReachTheHandler) {
  frame_->m_timer.Start(10);
  // Several ticks may arrive before the loop stops, so any count above 0 will do.
  ASSERT_TRUE(ql::testing::RunLoopUntil([&] { return Calls("OnTimer") > 0; }));
  frame_->m_timer.Stop();
}

TEST_F(TransferLayoutTest, TheLayoutAloneClosesNormally) {
  frame_->Close();
  // Close() runs the handler before it returns while the deletion comes later. The count must be
  // read here, before the wait, because it lives in the frame.
  EXPECT_EQ(Calls("OnClose"), 1);
  ASSERT_TRUE(ql::testing::RunUntil([&] { return !frame_; }));
}

}  // namespace
}  // namespace ql::xfer
