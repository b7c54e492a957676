// The session panel over a real frame and session of the kernel with the
// fake modules of the module-kernel directory: the recording file-transfer
// module takes the panel's sends and receives, and kernel events reach the
// panel through the desktop's own event callback as the kernel raises
// them. Its commands, application messages, transfer dialogs and progress
// window, and what it does when a connection is lost.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <wx/aui/aui.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/aboutdialog.h"
#include "desktop/dialogs/filetransferdialogs.h"
#include "desktop/dialogs/helpdiagdialog.h"
#include "desktop/dialogs/sessiondialogs.h"
#include "desktop/kernelevents.h"
#include "desktoptesting.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "hllapiclient/hllapiclientprocess.h"
#include "platform/messages.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunModal;
using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::ScriptedHost;
using ql::testing::WhenDialogOpens;

// The menu commands a window receives, in order, as (id, window) pairs;
// each is swallowed unless its id is to pass on.
class CommandsSeen {
 public:
  // With an empty list every watched command stops here, so a test can raise commands such as exit
  // or open without their being carried out.
  explicit CommandsSeen(std::vector<int> passOn = {}) : passOn_(std::move(passOn)) {}
  void Watch(wxWindow* window, const char* name) {
    // wxWidgets tries handlers added with Bind before those of the window's event table, so this
    // one sees the command first. A handler that does not call Skip ends the processing, which is
    // what swallows the command.
    window->Bind(wxEVT_MENU, [this, name](wxCommandEvent& event) {
      seen_.emplace_back(event.GetId(), name);
      if (std::find(passOn_.begin(), passOn_.end(), event.GetId()) != passOn_.end()) event.Skip();
    });
  }
  const std::vector<std::pair<int, std::string>>& Seen() const { return seen_; }
  void Clear() { seen_.clear(); }

 private:
  std::vector<int> passOn_;
  std::vector<std::pair<int, std::string>> seen_;
};

class SessionPanelTest : public DesktopSessionTest {
 protected:
  // The kernel directory and the module lists are set up here, before a test opens its frame,
  // because the first session loads its kernel and modules from them.
  void SetUp() override {
    DesktopSessionTest::SetUp();
    wxQuillonCtrl::SetDefaultKernelDir(Utf8ToUtf16(QL_MODULE_KERNEL_DIR));
    Home().WriteFile("quillon.ini",
                     "[CommsList]\nfakecomms=Loopback test transport\n[EmulList]\nfakeemul=Plain text\n"
                     "[FileXferList]\nfakeft=Recording transfer\n");
  }
  // dlclose gives back the reference that TransferCalls took with dlopen. The timeout goes to 500
  // because OpenHllapiSession raises it to 30000, and the value is not tied to one test's objects.
  void TearDown() override {
    if (fakeFt_) dlclose(fakeFt_);
    ql::SetRemoteMessageTimeout(500);
    DesktopSessionTest::TearDown();
  }

  // A session of the transfer module with an HLLAPI short name, and an
  // HLLAPI client of its window in another process; none when either
  // cannot start.
  std::unique_ptr<ql::testing::HllapiClientProcess> OpenHllapiSession(const std::string& transfer) {
    // SessionText ends inside its [Session] section, so the appended key belongs to that section
    // too. A section header added there in between would move it elsewhere.
    OpenFrame(WriteSession("hllapi.qlc", SessionText(transfer) + "autoAllocateHLLAPIShortName=1\r\n"));
    if (Control().Session == 0) return nullptr;
    RunPending();
    ql::SetRemoteMessageTimeout(30000);
    // The client is a process of its own that talks to a window of this one, so the callback runs
    // pending GUI events for it. The long timeout set before leaves a slow machine time to answer.
    auto client = std::make_unique<ql::testing::HllapiClientProcess>(QL_HLLAPI_CLIENT, [] { RunPending(); });
    // The client must be ready and see exactly one server, this session's window. Otherwise the
    // result is null, and the callers' ASSERT_TRUE(client) ends the test.
    if (!client->Ready() || client->Command("walk") != std::string("servers 1")) return nullptr;
    return client;
  }
  // The code starts at -1, so that a request without a usable answer cannot be taken for one
  // answered with 0.
  struct TransferAnswer {
    int32_t code = -1;
    std::string data;
  };
  // A transfer request (90 or 91) of the text as UTF-16 units, its length
  // the units' bytes, as a client sends it.
  static TransferAnswer TransferRequest(ql::testing::HllapiClientProcess& client, uint64_t function,
                                     std::u16string_view text) {
    const std::string data(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    HllapiRequest header{};
    header.token = 7;
    header.length = static_cast<int32_t>(data.size());
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    const auto answer = client.AskRaw(0, function, block + data + std::string(4, '\0'));
    TransferAnswer reply;
    // Exactly one block, at least as long as HllapiReply, counts as an answer. The check must come
    // before memcpy and substr, which read up to and from that size.
    if (answer.blocks.size() != 1 || answer.blocks[0].bytes.size() < sizeof(HllapiReply)) return reply;
    const std::string& bytes = answer.blocks[0].bytes;
    // The code is copied from the start of the reply with memcpy, since the bytes of a string need
    // not be aligned for an int32_t. What follows the HllapiReply header is the data.
    std::memcpy(&reply.code, bytes.data(), sizeof reply.code);
    reply.data = bytes.substr(sizeof(HllapiReply));
    return reply;
  }

  // An empty name gives the line "FileTransfer=", which is how tests get a session without a
  // transfer module. The text ends with a line break, so that callers can append further keys.
  static std::string SessionText(const std::string& transfer = "fakeft") {
    return "[Session]\r\nCommunications=fakecomms\r\nEmulation=fakeemul\r\nFileTransfer=" + transfer +
           "\r\nAutoConnect=0\r\n";
  }
  // An ASSERT in a helper returns only from the helper. Callers wrap this one in
  // ASSERT_NO_FATAL_FAILURE, so that a session that did not start ends the test too.
  void Open(const std::string& transfer = "fakeft") {
    OpenFrame(WriteSession("fake.qlc", SessionText(transfer)));
    ASSERT_EQ(Control().GetErrorMessages(), u"");
    ASSERT_NE(Control().Session, 0u);
    RunPending();
  }
  // A kernel event for the panel's session, as the kernel raises it.
  static void Raise(wxQuillonCtrl& control, int32_t id, uint64_t wParam, uint64_t lParam) {
    // The callback is called directly, with the control's address as its user value. What a test
    // finds changed before RunPending was therefore done inside this call; what appears only
    // afterwards was posted.
    KernelEventCallback(control.Session, static_cast<uint32_t>(id), reinterpret_cast<uint64_t>(&control), wParam,
                        lParam);
  }
  void Raise(int32_t id, uint64_t wParam, uint64_t lParam = 0) { Raise(Control(), id, wParam, lParam); }
  void AppMessage(uint32_t code, uint64_t data = 0) { Raise(NEV_APPMSG, code, data); }
  template <typename T>
  void AppMessage(uint32_t code, const T* data) {
    // The pointer travels as a number, so what it points to must outlive the call. A typed null
    // pointer chooses this overload as well and arrives as 0.
    AppMessage(code, reinterpret_cast<uint64_t>(data));
  }
  // The calls the recording transfer module took since the last look.
  std::string TransferCalls() {
    // RTLD_NOLOAD returns a handle only if the module is already in the process, so the calls are
    // read from the copy the kernel uses and no second one is loaded. The handle is kept for later
    // looks and for TearDown.
    if (!fakeFt_)
      fakeFt_ = dlopen((std::string(QL_MODULE_KERNEL_DIR) + "/fakeft.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!fakeFt_) return "(fakeft.so not loaded)";
    const auto calls = reinterpret_cast<const char* (*)()>(dlsym(fakeFt_, "FakeFtCalls"));
    // Both failures return a text in parentheses instead of an empty string, so that a missing
    // module shows in a test's output and is not read as "no calls".
    return calls ? calls() : "(no FakeFtCalls)";
  }
  // Whether a send or receive with the names reached the module within a
  // minute; every call it took meanwhile is kept in `calls`.
  bool TransferReached(const std::string& line) {
    // Each look returns only what is new, so the texts are collected in calls_. Lines of earlier
    // transfers stay there and match again: a test that waits for the same line twice must clear
    // calls_ in between.
    return RunUntil([&] {
      calls_ += TransferCalls();
      return calls_.find(line) != std::string::npos;
    });
  }
  // This finds the window while it is hidden too, and returns null before the first transfer.
  // Tests use the one result to check both that it exists and whether it is shown.
  TFtProgressDlg* Progress() const {
    for (wxWindow* child : frame_->GetChildren())
      if (auto* window = dynamic_cast<TFtProgressDlg*>(child)) return window;
    return nullptr;
  }
  void Status(int32_t kind, uint64_t done, uint64_t total, const char* text = "") {
    // The record starts out zeroed and strncpy leaves its last byte alone, so text1 stays
    // terminated and a longer text is cut. The record lives on this stack frame, which lasts until
    // the pending events have run.
    FtStatusRecord record{};
    record.Size = sizeof record;
    record.kind = kind;
    record.done = done;
    record.total = total;
    std::strncpy(record.text1, text, sizeof record.text1 - 1);
    Raise(NEV_FTSTATUS, 0, reinterpret_cast<uint64_t>(&record));
    RunPending();
  }
  void SetDisconn(int32_t action) {
    // The value is passed by address, and its C++ type has to suit the type argument: an int32_t
    // goes with 0 here, a string with 2 and a uint8_t with kPropBoolean in other tests.
    ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"Disconn", 0, &action), TE_OK);
  }
  // Connected, then the connection gone, as the comms module reports it.
  void LoseConnection(wxQuillonCtrl& control, bool flag = false) {
    // The panel first has to see the connection made, or there would be none to lose. RunPending
    // after each event lets it handle the two one after the other. The flag goes into lParam,
    // where 1 marks a disconnect the user asked for.
    Raise(control, NEV_CONNECT, 1, 0);
    RunPending();
    Raise(control, NEV_CONNECT, 0, flag ? 1 : 0);
    RunPending();
  }

  void* fakeFt_ = nullptr;
  std::string calls_;
};

std::string Narrow(const wxString& text) { return text.utf8_string(); }

// ---- application messages ----------------------------------------------------------

TEST_F(SessionPanelTest, AppMessagesPostTheirCommandsToThePanelOrTheFrameAndIgnoreTheRest) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CommandsSeen seen;
  seen.Watch(&Panel(), "panel");
  seen.Watch(frame_, "frame");
  ModalAnswers boxes;
  struct Case {
    uint32_t code;
    int command;
    const char* target;
  };
  // Each code must lead to one command at one window. Both windows are watched, so a command sent
  // to the wrong one, or to both, fails the size or the target check below.
  const Case cases[] = {
      {13, kCmdSessionExit, "frame"}, {14, kCmdActionCaptureStart, "panel"}, {15, kCmdActionCaptureStop, "panel"},
      {18, kCmdConfigColours, "panel"}, {19, kCmdConfigKeyboard, "panel"}, {20, kCmdConfigMouse, "panel"},
      {21, kCmdConfigHotspots, "panel"}, {22, kCmdConfigMenus, "frame"}, {23, kCmdConfigGeneral, "panel"},
      {24, kCmdConfigEmulation, "panel"}, {25, kCmdConfigComms, "panel"}, {26, kCmdConfigFileTransfer, "panel"},
      {27, kCmdEditCopyToFile, "panel"}, {28, kCmdEditFind, "panel"}, {29, kCmdEditFindNext, "panel"},
      {30, kCmdFilePrint, "panel"}, {31, kCmdFileNew, "frame"}, {32, kCmdFileNewBrowse, "frame"},
      {33, kCmdFileOpen, "panel"}, {34, kCmdFileSave, "panel"}, {35, kCmdFileSaveAs, "panel"},
      {36, kCmdFilePrintSetup, "panel"}, {37, kCmdViewFullScreen, "frame"}, {38, kCmdViewMainToolbar, "frame"},
      {39, kCmdViewStatusBar, "frame"}, {40, kCmdViewSessionPanel, "frame"}, {41, kCmdViewPageTabs, "frame"},
      {42, kCmdHelpIndex, "panel"}, {43, kCmdHelpComms, "panel"}, {44, kCmdHelpFileTransfer, "panel"},
      {45, kCmdHelpEmulation, "panel"}, {46, kCmdHelpAbout, "frame"}, {50, kCmdWindowPrev, "frame"},
      {51, kCmdWindowNext, "frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    seen.Clear();
    AppMessage(c.code);
    EXPECT_TRUE(seen.Seen().empty()) << "posted, not run inside the kernel's call";
    RunPending();
    ASSERT_EQ(seen.Seen().size(), 1u);
    EXPECT_EQ(seen.Seen()[0], std::make_pair(c.command, std::string(c.target)));
  }
  // Codes without an action, and those outside 1-55.
  seen.Clear();
  // The codes carry a value other than zero to show that it is ignored. Read as a popup request,
  // 0x12345678 would give the position (0x5678, 0x1234), that is (22136, 4660), so the position
  // still at (0, 0) below proves it was not.
  for (const uint32_t code : {0u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 12u, 56u, 1000u}) AppMessage(code, 0x12345678);
  RunPending();
  EXPECT_TRUE(seen.Seen().empty());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Panel().PopupPosition, wxPoint(0, 0));
}

TEST_F(SessionPanelTest, MessageOneAsksTheFrameToCloseTheSession) {
  ASSERT_NO_FATAL_FAILURE(Open());
  frame_->OpenSession(WriteSession("second.qlc", SessionText()), true);
  ASSERT_EQ(frame_->GetSessionCount(), 2u);
  TSessionPanel* second = frame_->GetSessionPanel(1);
  // Its last transfer's progress window outlives it.
  Raise(*second->Control(), NEV_FILEXFER, 1, 0);
  // State 1 creates the progress window and disables the frame; state 2 ends the transfer and
  // enables the frame again. The hidden window remains a child of the frame, still pointing at the
  // second session's control.
  Raise(*second->Control(), NEV_FILEXFER, 2, 0);
  RunPending();
  ASSERT_NE(Progress(), nullptr);
  EXPECT_EQ(Progress()->CancelTarget, second->Control());
  EXPECT_TRUE(frame_->IsEnabled());
  Raise(*second->Control(), NEV_APPMSG, kAppMsgExitApplication, 0);
  // A second request before the frame acts finds the session gone.
  Raise(*second->Control(), NEV_APPMSG, kAppMsgExitApplication, 0);
  ASSERT_TRUE(RunUntil([&] { return frame_->GetSessionCount() == 1; }));
  RunPending();
  EXPECT_EQ(frame_->GetSessionPanel(0), &Panel());
  // The window belongs to the frame and lives on after the session's page. Its target has to be
  // cleared with the page, or the Cancel pressed next would reach a control that is gone.
  EXPECT_EQ(Progress()->CancelTarget, nullptr);
  Press(*Progress(), wxID_CANCEL);
}

TEST_F(SessionPanelTest, AnUnhandledSessionCommandGoesOnToTheFrame) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CommandsSeen frameSeen;
  frameSeen.Watch(frame_, "frame");
  // The panel has no action of its own for this command. It posts it to the frame, so the frame
  // has seen nothing when ProcessEvent returns and gets it once the pending events run.
  wxCommandEvent command(wxEVT_MENU, kCmdConfigMenus);
  Panel().GetEventHandler()->ProcessEvent(command);
  EXPECT_TRUE(frameSeen.Seen().empty()) << "posted";
  RunPending();
  ASSERT_EQ(frameSeen.Seen().size(), 1u);
  EXPECT_EQ(frameSeen.Seen()[0].first, kCmdConfigMenus);
  // One the panel carries out stays there.
  frameSeen.Clear();
  wxCommandEvent clear(wxEVT_MENU, kCmdEditClearDisplay);
  Panel().GetEventHandler()->ProcessEvent(clear);
  RunPending();
  EXPECT_TRUE(frameSeen.Seen().empty());
}

TEST_F(SessionPanelTest, ToolbarMessagesShowAndHideAToolbarExceptInFullScreen) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // GetPane returns a reference into the manager, so pane shows later changes without a new
  // lookup. For a window it does not manage it returns an invalid entry, hence IsOk before
  // anything is set.
  wxAuiPaneInfo& pane = wxAuiManager::GetManager(frame_->MainToolbar())->GetPane(frame_->MainToolbar());
  ASSERT_TRUE(pane.IsOk());
  pane.Show(true);
  // The text is the toolbar's name, U+0002 and a flag, with further fields allowed behind it. The
  // literals are split because a hex escape takes all hex digits that follow: written as one,
  // "\x00020" would be a single character.
  const std::u16string hide = u"Main toolbar\x0002" u"0";
  const std::u16string show = u"Main toolbar\x0002" u"1\x0002" u"3";
  const std::u16string other = u"Main toolbar\x0002" u"yes";
  const std::u16string unknown = u"No such bar\x0002" u"0";
  AppMessage(kAppMsgToolbarButton, hide.c_str());
  EXPECT_FALSE(pane.IsShown());
  AppMessage(kAppMsgToolbarButton, show.c_str());
  EXPECT_TRUE(pane.IsShown());
  AppMessage(kAppMsgToolbarButton, other.c_str());
  EXPECT_FALSE(pane.IsShown()) << "only \"1\" shows it";
  // The bar is shown again first, so that a message for an unknown name that hid this one would be
  // noticed. The empty and the null text after it must leave it shown as well.
  AppMessage(kAppMsgToolbarButton, show.c_str());
  AppMessage(kAppMsgToolbarButton, unknown.c_str());
  EXPECT_TRUE(pane.IsShown());
  AppMessage(kAppMsgToolbarButton, u"");
  AppMessage(kAppMsgToolbarButton, static_cast<const char16_t*>(nullptr));
  EXPECT_TRUE(pane.IsShown());
  frame_->ShowFullScreen(true);
  ASSERT_TRUE(RunUntil([&] { return frame_->IsFullScreen(); }));
  AppMessage(kAppMsgToolbarButton, hide.c_str());
  EXPECT_TRUE(pane.IsShown()) << "nothing changes in full screen";
  frame_->ShowFullScreen(false);
}

TEST_F(SessionPanelTest, AnAssociationKeepsOneEntryPerConfiguration) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CommandsSeen seen;
  seen.Watch(frame_, "frame");
  const auto associate = [&](const char16_t* name, const char16_t* value) {
    // The record and its texts need to last only for the call, because AppMessage hands them over
    // at once. Its first field is the record's own size.
    const PrinterAssociationRecord record{sizeof(PrinterAssociationRecord), 0, name, value};
    AppMessage(kAppMsgPrinterAssociation, &record);
  };
  associate(u"printer.qlc", u"DEV1");
  associate(u"Printer.qlc", u"DEV9");
  associate(u"printer.qlc", u"DEV2");
  // The first message adds an entry, the second adds another because the names differ in case, and
  // the third replaces DEV1 by DEV2 in the first. Two entries remain, in the order of their first
  // arrival, but each of the three messages posts its command.
  const std::vector<TAssociation>& entries = frame_->Associations().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].configuration, u"printer.qlc");
  EXPECT_EQ(entries[0].value, u"DEV2");
  EXPECT_FALSE(entries[0].opened);
  EXPECT_EQ(entries[1].configuration, u"Printer.qlc") << "names match exactly";
  RunPending();
  EXPECT_EQ(seen.Seen(), (std::vector<std::pair<int, std::string>>{{kCmdAssociate, "frame"}, {kCmdAssociate, "frame"},
                                                                   {kCmdAssociate, "frame"}}));
}

TEST_F(SessionPanelTest, UndoAndSettingsMessagesUpdateTheStatusRecord) {
  ASSERT_NO_FATAL_FAILURE(Open());
  AppMessage(kAppMsgUndoAvailable, 1);
  EXPECT_TRUE(Panel().States().undoAvailable);
  AppMessage(kAppMsgUndoAvailable, 0);
  EXPECT_FALSE(Panel().States().undoAvailable);
  // A template without placeholders appears in the title as it is, so "stale" marks texts that
  // were not read again. The settings message must replace both template and title inside the
  // call; no events are run in between.
  Panel().States().descriptionTemplate = u"stale";
  Panel().UpdateCaption();
  ASSERT_EQ(Narrow(frame_->GetTitle()), "stale");
  AppMessage(kAppMsgSettingsSet);
  EXPECT_NE(Panel().States().descriptionTemplate, u"stale") << "the texts are read anew";
  EXPECT_EQ(Narrow(frame_->GetTitle()), Utf16ToUtf8(Panel().States().description));
  EXPECT_NE(Narrow(frame_->GetTitle()), "stale");
}

TEST_F(SessionPanelTest, AHelpTopicTheKernelNamesIsShownAfterItsCall) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ModalAnswers boxes;
  // Diagnostics show each topic asked for, and report one without a page.
  Home().WriteFile("topics.htp", "quillon4.AboutDlg 1072\n");
  frame_->Help().SetSettings(u"", Home().WidePath("topics.htp"), true);
  const KernelApiTable& kernel = Control().Kernel;
  // A null topic is treated as an empty one: the dialog shows no text, and the box's message ends
  // right after "topic ".
  for (const char16_t* topic : {u"quillon4.FromHost", static_cast<const char16_t*>(nullptr)}) {
    const std::string expected = topic ? Utf16ToUtf8(topic) : "";
    SCOPED_TRACE(expected);
    boxes.Clear();
    // The start value differs from both expected topics, above all from the empty one, so a dialog
    // that never opened cannot pass for one that showed nothing.
    std::string shown = "(no dialog)";
    WhenDialogOpens diagnostics("Help Diagnostics", [&](wxDialog& dialog) {
      shown = static_cast<wxTextCtrl*>(dialog.FindWindow(kHelpTopicTextId))->GetValue().utf8_string();
      Press(dialog, wxID_OK);
    });
    ASSERT_EQ(kernel.CustomMessage(Control().Session, kKernelMsgHelpTopic, 0, reinterpret_cast<uint64_t>(topic)),
              TE_OK);
    EXPECT_FALSE(diagnostics.Acted()) << "shown after the kernel's call";
    ASSERT_TRUE(RunUntil([&] { return diagnostics.Acted() && !boxes.Boxes().empty(); }));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(boxes.Messages(), std::vector<std::string>{"No help found for topic " + expected});
  }
}

TEST_F(SessionPanelTest, AReloadedConfigurationReadsEverySessionsTextsAgainAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Open());
  frame_->OpenSession(WriteSession("second.qlc", SessionText()), false);
  ASSERT_EQ(frame_->GetSessionCount(), 2u);
  TSessionPanel& second = *frame_->GetSessionPanel(1);
  // Title and tabs get texts that no session file contains, for both sessions. Whatever still
  // reads "stale" or "stale tab" after the message was not refreshed.
  const auto stale = [&] {
    for (TSessionPanel* panel : frame_->GetSessionPanels()) {
      panel->States().descriptionTemplate = u"stale";
      panel->States().shortDescriptionTemplate = u"stale tab";
      panel->UpdateCaption();
    }
    ASSERT_EQ(Narrow(frame_->GetTitle()), "stale");
  };
  const auto tab = [&](TSessionPanel& panel) {
    return Narrow(frame_->Notebook()->GetPageText(static_cast<size_t>(frame_->Notebook()->GetPageIndex(&panel))));
  };
  ASSERT_NO_FATAL_FAILURE(stale());
  // Raised by the second session: the whole desktop reads its settings
  // again, inside the call.
  Raise(*second.Control(), NEV_APPMSG, kAppMsgConfigReloaded, 0);
  EXPECT_NE(Narrow(frame_->GetTitle()), "stale");
  EXPECT_EQ(Narrow(frame_->GetTitle()), Utf16ToUtf8(Panel().States().description));
  EXPECT_NE(tab(Panel()), "stale tab");
  EXPECT_NE(tab(second), "stale tab");
  EXPECT_GT(frame_->SessionPopupMenu().GetMenuItemCount(), 0u) << "the menus built again";
}

TEST_F(SessionPanelTest, TheAboutDialogHasTheHandlesWindowAsParentWhenItIsOneOfOurs) {
  ASSERT_NO_FATAL_FAILURE(Open());
  struct Case {
    const char* what;
    HWND handle;
    wxWindow* parent;
  };
  const Case cases[] = {
      {"the frame", ql::gui::HostWindowHandle(frame_), frame_},
      {"the terminal", ql::gui::HostWindowHandle(&Control()), &Control()},
      {"no window", nullptr, nullptr},
      {"a handle that names no window of this process", reinterpret_cast<HWND>(uintptr_t{0x7FFF1234}), nullptr},
  };
  // Without these checks a missing handle would be null and turn the first two cases into
  // repetitions of "no window".
  ASSERT_NE(cases[0].handle, nullptr);
  ASSERT_NE(cases[1].handle, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The start value is neither null nor the address of a window. If the handler never ran, the
    // two cases that expect a null parent would fail instead of passing by chance.
    wxWindow* parent = reinterpret_cast<wxWindow*>(uintptr_t{1});
    std::string report;
    WhenDialogOpens about("About Quillon4", [&](wxDialog& dialog) {
      parent = dialog.GetParent();
      report = static_cast<TAboutDlg&>(dialog).Report()->GetValue().utf8_string();
      Press(dialog, wxID_OK);
    });
    // Modal inside the kernel's call: it returns once the dialog is closed.
    ASSERT_EQ(Control().Kernel.CustomMessage(Control().Session, kKernelMsgAppMessage55, 0,
                                             reinterpret_cast<uint64_t>(c.handle)),
              TE_OK);
    ASSERT_TRUE(about.Acted());
    EXPECT_EQ(parent, c.parent);
    EXPECT_TRUE(frame_->IsEnabled()) << "the frame is usable again";
    EXPECT_EQ(report.rfind("Quillon4 64Bit Version 4.8.1.3848\n", 0), 0u) << report;
    EXPECT_GT(report.size(), std::string("Quillon4 64Bit Version 4.8.1.3848\n").size())
        << "the session's version report follows";
  }
}

// ---- the popup menu ----------------------------------------------------------------

TEST_F(SessionPanelTest, MessageElevenOpensThePopupMenuWhereItSays) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_GT(frame_->SessionPopupMenu().GetMenuItemCount(), 0u);
  ASSERT_TRUE(FocusControl());
  bool opened = false;
  // A negative x means that the menu has not been found yet; the timer and the wait below both
  // rely on that.
  wxPoint origin(-1, -1);
  Panel().Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    event.Skip();
    if (event.GetMenu() != &frame_->SessionPopupMenu()) return;
    opened = true;
  });
  // Once the menu is up, where its window lies, and Escape closes it.
  wxTimer escape;
  // An open menu waits for input, so the test needs something that runs meanwhile. Each tick looks
  // for the menu's window and, once it has a position, stops the timer before sending Escape, so
  // that only one Escape is sent.
  escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!opened) return;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
      GtkWidget* widget = GTK_WIDGET(item->data);
      // Other toplevel windows are passed over: only a mapped popup window whose child is a
      // GtkMenu counts. An unmapped one has no useful position yet, and a later tick tries again.
      if (gtk_window_get_window_type(GTK_WINDOW(widget)) != GTK_WINDOW_POPUP || !gtk_widget_get_mapped(widget))
        continue;
      GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
      if (!child || !GTK_IS_MENU(child)) continue;
      gdk_window_get_origin(gtk_widget_get_window(widget), &origin.x, &origin.y);
    }
    // The list belongs to the caller but the widgets in it do not, so only the list is freed.
    g_list_free(windows);
    if (origin.x < 0) return;
    escape.Stop();
    EXPECT_TRUE(ql::testing::XDoTool::Key("Escape"));
  });
  escape.Start(50);
  // The position is packed into one number, y in the upper 16 bits and x in the lower: 200 * 65536
  // + 100 = 13107300 is unpacked to (100, 200).
  AppMessage(kAppMsgPopupMenuRequest, (200u << 16) | 100u);
  EXPECT_EQ(Panel().PopupPosition, wxPoint(100, 200));
  EXPECT_FALSE(opened) << "the menu opens after the kernel's call";
  ASSERT_TRUE(RunUntil([&] { return opened && origin.x >= 0 && !escape.IsRunning(); }));
  // The message's position counts from the panel's client area, whereas the menu's origin was read
  // in screen coordinates. The few pixels of tolerance below allow for the menu's border.
  const wxPoint expected = Panel().ClientToScreen(wxPoint(100, 200));
  EXPECT_NEAR(origin.x, expected.x, 4);
  EXPECT_NEAR(origin.y, expected.y, 4);
}

TEST_F(SessionPanelTest, ThePopupMenuShowsTheSessionsStatesWhenItOpens) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(FocusControl());
  wxMenu& popup = frame_->SessionPopupMenu();
  ASSERT_NE(popup.FindItem(kCmdActionConnectToggle), nullptr);
  ASSERT_NE(popup.FindItem(kCmdEditCopy), nullptr);
  struct Seen {
    std::string toggle;
    bool copy = false;
  };
  Seen seen;
  bool opened = false;
  Panel().Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    event.Skip();
    if (event.GetMenu() != &popup) return;
    opened = true;
    // Label and state are read while the menu opens, not after it has closed, so they must be up
    // to date by the time of this event.
    seen = {popup.FindItem(kCmdActionConnectToggle)->GetItemLabelText().utf8_string(),
            popup.FindItem(kCmdEditCopy)->IsEnabled()};
  });
  const auto openAndClose = [&] {
    opened = false;
    bool closed = false;
    wxTimer escape;
    escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      // The flag limits each opening to one Escape; another tick could otherwise send a second one
      // to the terminal once the menu has closed.
      if (!opened || closed) return;
      closed = true;
      EXPECT_TRUE(ql::testing::XDoTool::Key("Escape"));
    });
    escape.Start(100);
    AppMessage(kAppMsgPopupMenuRequest, (10u << 16) | 10u);
    EXPECT_TRUE(RunUntil([&] { return opened && closed; }));
    RunPending();
  };
  struct Case {
    int32_t connection;
    bool selected;
    const char* toggle;
    bool copy;
  };
  // As the kernel reports the connection (a disconnect the user asked for)
  // and the selection; each time the menu is opened and closed with
  // Escape.
  const Case cases[] = {
      {1, false, "Disconnect", false},
      {1, true, "Disconnect", true},
      {0, true, "Connect", true},
      {0, false, "Connect", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.connection) + (c.selected ? " selected" : ""));
    // The 1 in lParam marks the disconnect as asked for, so the change to 0 does not start the
    // handling of a lost connection. The four cases change one of the two states at a time, which
    // shows that the label and Copy depend on different ones.
    Raise(NEV_CONNECT, static_cast<uint64_t>(c.connection), 1);
    Raise(NEV_TEXTSELECT, c.selected ? 1 : 0);
    RunPending();
    ASSERT_EQ(Panel().States().connectionState, c.connection);
    openAndClose();
    EXPECT_EQ(seen.toggle, c.toggle);
    EXPECT_EQ(seen.copy, c.copy);
  }
}

// ---- file transfers ----------------------------------------------------------------

TEST_F(SessionPanelTest, TheSendDialogsNamesAreSentAndACancelledDialogSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ModalAnswers boxes;
  {
    // The handler has to be in place before the command is processed: the dialog is modal, so
    // ProcessEvent returns only after the handler has filled it in and closed it.
    WhenDialogOpens fill("Send a File", [](wxDialog& dialog) {
      static_cast<wxTextCtrl*>(dialog.FindWindow(kLocalFileId))->SetValue("local one.txt");
      static_cast<wxTextCtrl*>(dialog.FindWindow(kRemoteFileId))->SetValue("remote/one.txt");
      Press(dialog, wxID_OK);
    });
    wxCommandEvent send(wxEVT_MENU, kCmdActionFileSend);
    Panel().GetEventHandler()->ProcessEvent(send);
    ASSERT_TRUE(fill.Acted());
  }
  EXPECT_EQ(Panel().LocalFile, u"local one.txt");
  EXPECT_EQ(Panel().RemoteFile, u"remote/one.txt");
  ASSERT_TRUE(TransferReached("FtCmdSend local one.txt remote/one.txt")) << calls_;
  {
    WhenDialogOpens cancel("Receive a File", [](wxDialog& dialog) {
      static_cast<wxTextCtrl*>(dialog.FindWindow(kLocalFileId))->SetValue("other");
      Press(dialog, wxID_CANCEL);
    });
    wxCommandEvent receive(wxEVT_MENU, kCmdActionFileReceive);
    Panel().GetEventHandler()->ProcessEvent(receive);
    ASSERT_TRUE(cancel.Acted());
  }
  // Pending events run before the look at the module, so that a transfer posted by mistake after
  // Cancel would have reached it by now.
  RunPending();
  EXPECT_EQ(Panel().LocalFile, u"local one.txt") << "the names stay";
  calls_ += TransferCalls();
  EXPECT_EQ(calls_.find("FtCmdGet"), std::string::npos) << calls_;
  // A receive named in the dialog.
  {
    WhenDialogOpens fill("Receive a File", [](wxDialog& dialog) {
      static_cast<wxTextCtrl*>(dialog.FindWindow(kLocalFileId))->SetValue("here.bin");
      static_cast<wxTextCtrl*>(dialog.FindWindow(kRemoteFileId))->SetValue("there.bin");
      Press(dialog, wxID_OK);
    });
    wxCommandEvent receive(wxEVT_MENU, kCmdActionFileReceive);
    Panel().GetEventHandler()->ProcessEvent(receive);
    ASSERT_TRUE(fill.Acted());
  }
  // The module gets the remote name first for a receive and the local name first for a send,
  // source before target in both cases.
  ASSERT_TRUE(TransferReached("FtCmdGet there.bin here.bin")) << calls_;
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Messages()[0];
}

TEST_F(SessionPanelTest, AMessageWithNamesTransfersWithoutADialogAndANullOneOpensIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ModalAnswers boxes;
  const std::u16string names = u"a.txt\x0001" u"b.txt";
  AppMessage(kAppMsgSendFile, names.c_str());
  EXPECT_EQ(Panel().LocalFile, u"a.txt");
  // The first name ends at the separator, but the separator is kept at the front of the second:
  // "a.txt", U+0001, "b.txt" gives the local name "a.txt" and a remote name of six characters. The
  // module receives it in that form.
  EXPECT_EQ(Panel().RemoteFile, u"\x0001" u"b.txt");
  ASSERT_TRUE(TransferReached("FtCmdSend a.txt \x01" "b.txt")) << calls_;
  EXPECT_FALSE(Panel().TransferFromMessage) << "cleared by the transfer";

  // Separators before a name are skipped; the second name ends at a line
  // feed; text without a first name keeps the names.
  const std::u16string receive = u"\x0001\x0001" u"in.dat\x0001\n\nout.dat\nrest";
  AppMessage(kAppMsgReceiveFile, receive.c_str());
  EXPECT_EQ(Panel().LocalFile, u"in.dat");
  // After "in.dat" the separator is kept while the two line feeds behind it are dropped; "out.dat"
  // ends at the next line feed, and "rest" is not used.
  EXPECT_EQ(Panel().RemoteFile, u"\x0001" u"out.dat");
  ASSERT_TRUE(TransferReached("FtCmdGet \x01" "out.dat in.dat")) << calls_;
  const std::u16string onlySeparators = u"\x0001\x0001";
  AppMessage(kAppMsgSendFile, onlySeparators.c_str());
  EXPECT_EQ(Panel().LocalFile, u"in.dat");
  const std::u16string oneName = u"solo";
  AppMessage(kAppMsgSendFile, oneName.c_str());
  // With a single name the remote one is the bare separator, not the "out.dat" of the message
  // before. Only a text without a first name leaves both names as they were.
  EXPECT_EQ(Panel().RemoteFile, u"\x0001");
  RunPending();

  // Null: the dialog asks.
  bool asked = false;
  {
    WhenDialogOpens dialog("Send a File", [&](wxDialog& shown) {
      asked = true;
      Press(shown, wxID_CANCEL);
    });
    // The null message only posts the request, so the dialog opens later and the test waits for
    // it, with the handler already in place.
    AppMessage(kAppMsgSendFile, static_cast<const char16_t*>(nullptr));
    ASSERT_TRUE(RunUntil([&] { return asked; }));
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// A client of the session's HLLAPI window asks for a send (function 90) and
// a receive (91): the kernel hands the panel the client's names, which the
// transfer module gets as they were given, without a dialog.
TEST_F(SessionPanelTest, HllapiTransferRequestsReachTheTransferModule) {
  const auto client = OpenHllapiSession("fakeft");
  ASSERT_TRUE(client);
  ModalAnswers boxes;
  // The local name has a character of two UTF-8 bytes and one of three, so the line expected from
  // the module also checks the conversion from the client's UTF-16. The code 0 says only that the
  // request was taken.
  EXPECT_EQ(TransferRequest(*client, 90, u"l\u00e9\u20ac.txt\u0001r.txt").code, 0);
  ASSERT_TRUE(TransferReached("FtCmdSend l\u00e9\u20ac.txt \x01r.txt")) << calls_;
  // The transfer ends, as its module reports it (the message raises
  // NEV_FILEXFER); the receive follows.
  Control().Kernel.CustomMessage(Control().Session, kKernelMsgFileTransfer, 0, 0);
  RunPending();
  EXPECT_EQ(TransferRequest(*client, 91, u"in.dat\u0001out.dat").code, 0);
  ASSERT_TRUE(TransferReached("FtCmdGet \x01out.dat in.dat")) << calls_;
  client->End();
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Messages()[0];
}

// A client's receive (function 91) in a session without a file-transfer
// module: no module will tell its end, so the panel does, and the client's
// status poll learns that the transfer failed instead of waiting for ever.
TEST_F(SessionPanelTest, AnHllapiTransferWithoutAModuleEndsWithTheKernelsReason) {
  const auto client = OpenHllapiSession("");
  ASSERT_TRUE(client);
  ModalAnswers boxes;
  // The request is answered with 0 even though no module can carry it out. The failure can be
  // learned only by polling, which the loop below does.
  EXPECT_EQ(TransferRequest(*client, 91, u"in.dat\u0001out.dat").code, 0);
  TransferAnswer status;
  ASSERT_TRUE(RunUntil([&] {
    // A poll's buffer: a first unit of 0 asks for the status.
    status = TransferRequest(*client, 91, std::u16string(100, u'\0'));
    // 4 is the answer while the transfer has not ended, so the poll is repeated until another code
    // arrives; here it must be 9. The data then starts with the kernel's error number and a colon.
    return status.code != 4;
  }));
  EXPECT_EQ(status.code, 9);
  EXPECT_EQ(status.data.rfind(std::to_string(TE_NOMODULE) + ": ", 0), 0u) << status.data;
  client->End();
  EXPECT_TRUE(boxes.Boxes().empty()) << "asked by a message: no box";
}

TEST_F(SessionPanelTest, FailedTransfersAreReportedUnlessAMessageAskedForThem) {
  // No file-transfer module: the kernel refuses every transfer.
  ASSERT_NO_FATAL_FAILURE(Open(""));
  ModalAnswers boxes;
  // The names are set directly and the command posted is the one that transfers without a dialog,
  // so the box is the only thing the test has to answer.
  Panel().LocalFile = u"x";
  Panel().RemoteFile = u"y";
  PostCommand(&Panel(), kCmdSendFile);
  ASSERT_TRUE(RunUntil([&] { return boxes.Boxes().size() == 1; }));
  const ModalAnswers::Box box = boxes.Boxes()[0];
  EXPECT_EQ(box.caption, "Quillon4");
  EXPECT_EQ(box.message.rfind("File send failed\n\nReason: ", 0), 0u) << box.message;
  EXPECT_NE(box.message.find("\n\nError "), std::string::npos) << box.message;
  EXPECT_EQ(box.parent, frame_) << "the panel's window";

  boxes.Clear();
  PostCommand(&Panel(), kCmdReceiveFile);
  ASSERT_TRUE(RunUntil([&] { return boxes.Boxes().size() == 1; }));
  EXPECT_EQ(boxes.Boxes()[0].message.rfind("File receive failed\n\nReason: ", 0), 0u) << boxes.Boxes()[0].message;

  // Asked for by a message: silent, and the next one from the menu is
  // reported again.
  boxes.Clear();
  const std::u16string names = u"a\x0001" u"b";
  AppMessage(kAppMsgReceiveFile, names.c_str());
  RunPending();
  // The flag that silences the report must be cleared after a failed transfer as well. If it
  // stayed set, the send from the menu that follows would fail without a box.
  EXPECT_FALSE(Panel().TransferFromMessage);
  PostCommand(&Panel(), kCmdSendFile);
  ASSERT_TRUE(RunUntil([&] { return boxes.Boxes().size() == 1; }));
  EXPECT_EQ(boxes.Boxes()[0].message.rfind("File send failed", 0), 0u);
}

TEST_F(SessionPanelTest, TheModulesResultDecidesTheReport) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // This look is also what fills fakeFt_, so it must come before dlsym uses the handle. It finds
  // "(fake" only in the text for a module that is not loaded.
  ASSERT_EQ(TransferCalls().find("(fake"), std::string::npos);
  const auto answerNext = reinterpret_cast<void (*)(int32_t)>(dlsym(fakeFt_, "FakeFtAnswerNext"));
  ASSERT_NE(answerNext, nullptr);
  ModalAnswers boxes;
  Panel().LocalFile = u"l";
  Panel().RemoteFile = u"r";
  // 1: the module ended it; nothing to report.
  answerNext(1);
  PostCommand(&Panel(), kCmdSendFile);
  ASSERT_TRUE(TransferReached("FtCmdSend l r")) << calls_;
  RunPending();
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Messages()[0];
  // A failure without the module's words: the kernel's text and the code.
  answerNext(TE_FAIL);
  // Cleared so that a later look at calls_ would not find the send made above. The wait here is
  // for the box, because a failed receive does produce one.
  calls_.clear();
  PostCommand(&Panel(), kCmdReceiveFile);
  ASSERT_TRUE(RunUntil([&] { return boxes.Boxes().size() == 1; }));
  // The module left no text of its own, so the reason is the kernel's text for the code, and the
  // number follows. In the ftp tests the module has its own words, and no number is added.
  const std::string expected = "File receive failed\n\nReason: " + Utf16ToUtf8(Control().GetErrorText(TE_FAIL)) +
                               "\n\nError " + std::to_string(TE_FAIL);
  EXPECT_EQ(boxes.Boxes()[0].message, expected);
}

TEST_F(SessionPanelTest, TheProgressWindowFollowsTheTransferAndDisablesTheFrame) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Raise(NEV_FILEXFER, 1);
  RunPending();
  TFtProgressDlg* progress = Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->IsShown());
  EXPECT_FALSE(frame_->IsEnabled());
  EXPECT_TRUE(Panel().States().fileTransferActive);
  EXPECT_EQ(progress->CancelTarget, &Control());
  EXPECT_EQ(Narrow(progress->FileNameLabel()->GetLabel()), "");

  Status(0, 0, 0, "big.dat");
  EXPECT_EQ(Narrow(progress->FileNameLabel()->GetLabel()), "big.dat");
  struct Counts {
    uint64_t done, total;
    const char* text;
    int bar;
  };
  // The bar is the whole percentage, rounded down and limited to 100: 1 of 3 gives 33, 300 of 200
  // gives 100, and a total of 0 gives 0 instead of a division by zero. In the last row done * 100
  // would not fit into 64 bits, yet the bar must show 99.
  for (const Counts& c : {Counts{50, 200, "50 of 200", 25}, Counts{1, 3, "1 of 3", 33}, Counts{5, 0, "5 of 0", 0},
                          Counts{300, 200, "300 of 200", 100}, Counts{~0ull - 1, ~0ull, "18446744073709551614 of 18446744073709551615", 99}}) {
    SCOPED_TRACE(c.text);
    Status(1, c.done, c.total);
    EXPECT_EQ(Narrow(progress->ProgressLabel()->GetLabel()), c.text);
    EXPECT_EQ(progress->Gauge()->GetValue(), c.bar);
  }
  Status(2, 0, 0);
  EXPECT_EQ(Narrow(progress->MessageLabel()->GetLabel()), "Finished");
  Status(3, 0, 0);
  EXPECT_EQ(Narrow(progress->MessageLabel()->GetLabel()), "Cancelled");
  EXPECT_EQ(Narrow(progress->FileNameLabel()->GetLabel()), "big.dat") << "untouched by the outcome";
  // A kind the window does not know changes nothing, whatever its counts and text say: the outcome
  // shown before stays.
  Status(7, 9, 9, "ignored");
  EXPECT_EQ(Narrow(progress->MessageLabel()->GetLabel()), "Cancelled");

  // Cancel asks the kernel and leaves the window; the frame's command 9001
  // stops at it.
  Press(*progress, wxID_CANCEL);
  EXPECT_TRUE(progress->IsShown());
  wxCommandEvent stopped(wxEVT_MENU, kCmdStoppedAtProgress);
  // ProcessEvent returns true because the progress window handles the command itself, so it does
  // not travel on to the frame that is its parent.
  EXPECT_TRUE(progress->GetEventHandler()->ProcessEvent(stopped));

  // The end enables the frame and hides the window.
  Raise(NEV_FILEXFER, 0);
  RunPending();
  EXPECT_FALSE(progress->IsShown());
  EXPECT_TRUE(frame_->IsEnabled());
  EXPECT_FALSE(Panel().States().fileTransferActive);

  // A new transfer clears the texts but not the bar; the close box hides
  // the window at once and enables the frame.
  Raise(NEV_FILEXFER, 1);
  RunPending();
  EXPECT_TRUE(progress->IsShown());
  EXPECT_EQ(Narrow(progress->FileNameLabel()->GetLabel()), "");
  // The 99 is left over from the last row of the counts above. A status with counts has to arrive
  // before the bar moves again.
  EXPECT_EQ(progress->Gauge()->GetValue(), 99);
  // Closing only hides the window. The same object has to remain, since the command posted next
  // shows it again and disables the frame once more.
  progress->Close();
  EXPECT_FALSE(progress->IsShown());
  EXPECT_TRUE(frame_->IsEnabled());
  EXPECT_EQ(Progress(), progress) << "closing keeps the window";
  // Command 9010 shows it again.
  PostCommand(&Panel(), kCmdShowTransferProgress);
  ASSERT_TRUE(RunUntil([&] { return progress->IsShown(); }));
  EXPECT_FALSE(frame_->IsEnabled());
  // State 2 ends a transfer just as state 0 did above: the frame must be enabled again for either.
  Raise(NEV_FILEXFER, 2);
  RunPending();
  EXPECT_TRUE(frame_->IsEnabled());
}

// ---- connection ----------------------------------------------------------------

TEST_F(SessionPanelTest, ALostConnectionDoesWhatDisconnSays) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ModalAnswers boxes;
  // Silent for 0 and 5, and for a change with the flag set.
  for (const int32_t action : {0, 5}) {
    SCOPED_TRACE(action);
    ASSERT_NO_FATAL_FAILURE(SetDisconn(action));
    LoseConnection(Control());
    EXPECT_FALSE(Panel().ReconnectRequested);
    EXPECT_FALSE(Panel().CloseRequested);
  }
  // 3 and 4 do act on a lost connection, by closing the page and by reconnecting. With the flag
  // set, both must be passed over, so the request that belongs to each is checked separately.
  ASSERT_NO_FATAL_FAILURE(SetDisconn(3));
  LoseConnection(Control(), true);
  EXPECT_FALSE(Panel().CloseRequested);
  ASSERT_NO_FATAL_FAILURE(SetDisconn(4));
  LoseConnection(Control(), true);
  EXPECT_FALSE(Panel().ReconnectRequested);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(frame_->GetSessionCount(), 1u);

  // 3 closes the page without asking.
  frame_->OpenSession(WriteSession("second.qlc", SessionText()), true);
  ASSERT_EQ(frame_->GetSessionCount(), 2u);
  TSessionPanel* second = frame_->GetSessionPanel(1);
  int32_t close = 3;
  // The property is set in the second session only; the first keeps its 4. The page is closed
  // later by the event loop, which is why the count is waited for.
  ASSERT_EQ(second->Control()->Kernel.PropSetValueW(second->Control()->Session, u"Disconn", 0, &close), TE_OK);
  LoseConnection(*second->Control());
  ASSERT_TRUE(RunUntil([&] { return frame_->GetSessionCount() == 1; }));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SessionPanelTest, TheConnectionLostDialogAsksAndItsCloseButtonWaitsForOtherDialogs) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(SetDisconn(1));
  // Asked with the session's caption; Reconnect is noted for the idle pass.
  bool closeEnabled = false;
  {
    // The dialog is found by its title, the session's caption. It opens while LoseConnection runs
    // the pending events, so the handler must exist before that call.
    WhenDialogOpens answer("Session 1", [&](wxDialog& dialog) {
      closeEnabled = dialog.FindWindow(kCloseSessionButtonId)->IsEnabled();
      EXPECT_TRUE(dynamic_cast<TDisconnectDlg*>(&dialog));
      Press(dialog, kDoNothingButtonId);
    });
    LoseConnection(Control());
    ASSERT_TRUE(answer.Acted());
  }
  EXPECT_TRUE(closeEnabled);
  EXPECT_FALSE(Panel().ReconnectRequested);
  EXPECT_FALSE(Panel().CloseRequested);

  // Lost while another dialog is open: Close session is disabled, the
  // others are not.
  bool reconnectEnabled = false;
  bool nothingEnabled = false;
  // Set to the opposite of what is expected, so that the check below fails if the handler never
  // ran.
  closeEnabled = true;
  TFileSendDlg other(&Panel());
  RunModal(other, [&] {
    WhenDialogOpens answer("Session 1", [&](wxDialog& dialog) {
      closeEnabled = dialog.FindWindow(kCloseSessionButtonId)->IsEnabled();
      reconnectEnabled = dialog.FindWindow(kReconnectButtonId)->IsEnabled();
      nothingEnabled = dialog.FindWindow(kDoNothingButtonId)->IsEnabled();
      dialog.Close();
    });
    LoseConnection(Control());
    EXPECT_TRUE(answer.Acted());
    // The outer dialog is ended only after the inner one has been answered. Without this line
    // RunModal would not return.
    other.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(closeEnabled);
  EXPECT_TRUE(reconnectEnabled);
  EXPECT_TRUE(nothingEnabled);
  EXPECT_FALSE(Panel().CloseRequested) << "the close box does nothing";
  EXPECT_FALSE(Panel().ReconnectRequested);
}

TEST_F(SessionPanelTest, ConnectToggleConnectsOrDisconnectsByTheState) {
  // The test never sends the text the host waits for, so the script does not finish and the
  // connection stays up until the panel ends it.
  ScriptedHost host({HostStep::Expect("never")});
  ASSERT_TRUE(host.Started());
  ASSERT_NO_FATAL_FAILURE(Open());
  const int32_t port = host.Port();
  ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"comms.Port", 0, &port), TE_OK);
  ModalAnswers boxes;
  const auto toggle = [&] {
    wxCommandEvent command(wxEVT_MENU, kCmdActionConnectToggle);
    Panel().GetEventHandler()->ProcessEvent(command);
  };
  toggle();
  // The kernel's state and the panel's copy of it are both waited for. The toggle chooses by the
  // state, and the copy changes only when the event has been handled.
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1 && Panel().States().connectionState == 1; }));
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Messages()[0];
  // A session that refuses a disconnect from this side says so.
  uint8_t allow = 0;
  ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"AllowDisconnect", kPropBoolean, &allow), TE_OK);
  toggle();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].message, "Manual disconnect has been disabled");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Quillon4");
  RunPending();
  // Checked after the pending events have run, so that a disconnect that was merely posted would
  // show up here.
  EXPECT_EQ(ConnectState(), 1);
  allow = 1;
  ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"AllowDisconnect", kPropBoolean, &allow), TE_OK);
  toggle();
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 0 && Panel().States().connectionState == 0; }));
  // The count still stands at one: a disconnect made through the toggle is not treated as a lost
  // connection.
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(SessionPanelTest, AConnectThatFailsAtOnceIsReportedWithItsCode) {
  // Without a comms module there is nothing to connect with.
  OpenFrame(WriteSession("nocomms.qlc", "[Session]\r\nCommunications=\r\nEmulation=fakeemul\r\nAutoConnect=0\r\n"));
  // A session without a comms module still starts; only connecting fails. Connect reports that
  // before it returns, so no event has to be run before the box is checked.
  ASSERT_NE(Control().Session, 0u);
  ModalAnswers boxes;
  Panel().Connect();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].message.rfind("Connection failed - please check configuration.\nerror ", 0), 0u)
      << boxes.Boxes()[0].message;
  EXPECT_EQ(boxes.Boxes()[0].caption, "Quillon4");
}

// ---- the panel itself ------------------------------------------------------------

TEST_F(SessionPanelTest, TwoSessionsRegisterTheirEventsOnceEach) {
  ASSERT_NO_FATAL_FAILURE(Open());
  frame_->OpenSession(WriteSession("second.qlc", SessionText()), true);
  ASSERT_EQ(frame_->GetSessionCount(), 2u);
  const wxQuillonAppCtrl& first = *frame_->GetSessionPanel(0)->Control();
  const wxQuillonAppCtrl& second = *frame_->GetSessionPanel(1)->Control();
  EXPECT_NE(first.Session, second.Session);
  for (const int32_t id : TSessionPanel::kRegisteredEvents) {
    SCOPED_TRACE(id);
    EXPECT_NE(first.EventRegistrations[static_cast<size_t>(id)], 0u);
    EXPECT_NE(second.EventRegistrations[static_cast<size_t>(id)], 0u);
  }
  // The loop above shows that each expected event has a registration. Counting the slots in use
  // shows that there are no others, so an event added to the panel must also be in
  // kRegisteredEvents.
  size_t registered = 0;
  for (const uint64_t slot : first.EventRegistrations) registered += slot != 0;
  EXPECT_EQ(registered, std::size(TSessionPanel::kRegisteredEvents));
}

TEST_F(SessionPanelTest, AStatusEventChangesItsFieldTheTabAndTheTitle) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Panel().States().descriptionTemplate = u"%P title";
  Panel().States().shortDescriptionTemplate = u"%P tab";
  // Applies the two templates before the copy is taken, so that the later differences come from
  // the pause event alone.
  Panel().UpdateCaption();
  const TSessionStates before = Panel().States();
  Raise(NEV_PAUSE, 1);
  RunPending();
  TSessionStates after = Panel().States();
  EXPECT_TRUE(after.paused);
  EXPECT_EQ(Narrow(frame_->GetTitle()), Utf16ToUtf8(after.description));
  const int page = frame_->Notebook()->GetPageIndex(&Panel());
  EXPECT_EQ(Narrow(frame_->Notebook()->GetPageText(static_cast<size_t>(page))), Utf16ToUtf8(after.shortDescription));
  // Nothing else of the record moved.
  after.paused = before.paused;
  after.description = before.description;
  after.shortDescription = before.shortDescription;
  after.statusBarText = before.statusBarText;
  // Only these four fields are compared: they describe other states of the session, and a pause
  // must not move them.
  EXPECT_EQ(after.connectionState, before.connectionState);
  EXPECT_EQ(after.capturing, before.capturing);
  EXPECT_EQ(after.printing, before.printing);
  EXPECT_EQ(after.scriptsRunning, before.scriptsRunning);
}

TEST_F(SessionPanelTest, AShutdownMacroKeepsTheGuiServedUntilItEnds) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const KernelApiTable& kernel = Control().Kernel;
  const uint64_t session = Control().Session;
  // Three seconds of pause before the session may close.
  ASSERT_EQ(kernel.PropSetValueW(session, u"ShutdownMacro", 2, u"{.Pause(30)}"), TE_OK);
  const auto state = [&] {
    int32_t value = 0;
    kernel.SessionGetState(session, &value);
    return value;
  };
  ModalAnswers boxes;
  // With false the panel only answers whether the session may close. The state stays at 2, so
  // neither the macro nor the closing has begun.
  EXPECT_FALSE(Panel().ShutdownSession(false)) << "a running session is only asked";
  EXPECT_EQ(state(), 2);
  EXPECT_TRUE(boxes.Boxes().empty());

  // Meanwhile a timer of the GUI ticks, and the panel, asked again, says
  // the session may close while its macro runs.
  int ticks = 0;
  int ticksInMacro = 0;
  bool mayCloseInMacro = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    ++ticks;
    // State 9 is the one in which the shutdown macro runs; ticks in other states only count
    // towards the total.
    if (state() != 9) return;
    ++ticksInMacro;
    EXPECT_TRUE(Panel().Closing());
    // This call comes while the outer ShutdownSession(true) has not returned yet. It must answer
    // at once with true and not begin a second shutdown or wait for the macro itself.
    mayCloseInMacro = Panel().ShutdownSession(false);
  });
  timer.Start(50);
  const auto start = std::chrono::steady_clock::now();
  // The call returns only when the session has closed, at state 4, but it keeps the event loop
  // going meanwhile. Otherwise the timer would not tick and the window would stand still for three
  // seconds.
  EXPECT_TRUE(Panel().ShutdownSession(true));
  const auto took = std::chrono::steady_clock::now() - start;
  timer.Stop();
  EXPECT_FALSE(Panel().Closing());
  EXPECT_EQ(state(), 4);
  EXPECT_GE(took, std::chrono::milliseconds(2500)) << "the macro's pause ran";
  // At 50 ms a pause of three seconds has room for about 60 ticks. The low limit tolerates a slow
  // machine and still fails if the GUI stood still.
  EXPECT_GT(ticksInMacro, 5) << ticks << " ticks in all";
  EXPECT_TRUE(mayCloseInMacro);
  EXPECT_TRUE(Panel().ShutdownSession(false)) << "closed";
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Without the setup of SessionPanelTest, since this test chooses its own kernel directory and
// needs none of the fake modules.
class FailingKernelPanelTest : public DesktopSessionTest {};

TEST_F(FailingKernelPanelTest, AKernelThatFailsShowsOneBoxAndStartsNothing) {
  wxQuillonCtrl::SetDefaultKernelDir(Utf8ToUtf16(QL_DESKTOP_KERNELS "/wrongversion"));
  ModalAnswers boxes;
  OpenFrame(u"");
  // The default directory is static and outlives the test, so it is reset as soon as the frame has
  // made its attempt to load the kernel.
  wxQuillonCtrl::SetDefaultKernelDir(u"");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Quillon4");
  EXPECT_EQ(boxes.Boxes()[0].message, Utf16ToUtf8(Control().GetErrorMessages()));
  EXPECT_EQ(boxes.Boxes()[0].parent, nullptr);
  // Without a session there is nothing to register with, so no slot of the control may hold a
  // registration.
  for (const uint64_t slot : Control().EventRegistrations) EXPECT_EQ(slot, 0u);
  EXPECT_FALSE(Control().SessionStarted);
  // Its commands find no session and do nothing.
  wxCommandEvent command(wxEVT_MENU, kCmdEditClearDisplay);
  // The panel and its menu commands exist even though the kernel failed, so a command must cope
  // with the missing session. The count of boxes stays at one: it is ignored without a further
  // report.
  Panel().GetEventHandler()->ProcessEvent(command);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

}  // namespace
}  // namespace ql::desktop::test
