// The transfer window over an FTP session that has no server: what the
// window shows right after it is made, the rows of both lists and their
// images, which side a selection makes active, folder navigation and the
// commands the selection enables.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "filetransferprobe.h"
#include "framework/kernelerrors.h"
#include "ftp/ftpsession.h"
#include "ftwindow/transferapp.h"
#include "testing/childprocess.h"
#include "testing/gui/guitest.h"
#include "testing/inetdspawner.h"
#include "testing/temphome.h"
#include "testing/gui/wxtestapp.h"

namespace ql::xfer {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::u16string>;

// Compares whole names exactly, case included, so "A.txt" does not stand for "a.txt".
bool Holds(const Names& names, const std::u16string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Every test starts with a new session and a home holding the same small "start" folder. The
// window is made by Open() and not in SetUp, so a test can change the session or the transfer
// folder first. The window is ended with Destroy(), not by a smart pointer; a test that destroys
// it early must set window_ to null, or TearDown would destroy it again.
class FileTransferTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    session_ = std::make_unique<xfer_FTP>(nullptr, nullptr);
    Home().WriteFile("start/b.txt", "b");
    // The names differ only in case and the sizes are 1023 bytes and none, so one folder serves
    // the checks of sort order and of the size text. The two names starting with a dot must not be
    // listed.
    Home().WriteFile("start/A.txt", std::string(1023, 'A'));
    Home().WriteFile("start/a.txt", "");
    Home().WriteFile("start/.hidden", "h");
    fs::create_directories(Home().Path("start/Sub"));
    fs::create_directories(Home().Path("start/.hiddendir"));
    SetTransferDir(Home().Path("start"));
  }
  void TearDown() override {
    KeepScreenOfFailure();
    // Destroy() only schedules a shown top-level window for deletion. The RunPending after it lets
    // the deletion happen while session_, which the window was given by reference, still exists.
    if (window_) window_->Destroy();
    ql::testing::RunPending();
    GuiTest::TearDown();
  }
  void SetTransferDir(const std::string& path) {
    // Each byte becomes one UTF-16 unit, so the path must be plain ASCII.
    const std::u16string wide(path.begin(), path.end());
    ASSERT_EQ(session_->PropertySets().SetValue(u"FileTransferDir", kPropWideText, wide.c_str()), TE_OK);
  }
  // Call it after the session is set up. It overwrites window_, so an earlier window has to be
  // destroyed first, and the probe returned refers to the window and must not be used after it is
  // gone. Pending events are run so that the controls have settled before a test reads them.
  FileTransferProbe Open(const std::u16string& localName = {}, int32_t openMode = 0) {
    window_ = new FileTransfer(nullptr, *session_, localName, {}, openMode);
    window_->Show();
    ql::testing::RunPending();
    return FileTransferProbe(*window_);
  }

  std::unique_ptr<xfer_FTP> session_;
  FileTransfer* window_ = nullptr;
};

TEST_F(FileTransferTest, ShowsTheSessionsTitleAndTheDisconnectedState) {
  FileTransferProbe probe = Open();
  EXPECT_EQ(window_->GetTitle(), "FTP File Transfer");
  // The state is set directly, as there is no server to report one.
  window_->ShowConnectionState(false);
  EXPECT_EQ(probe.Page(), 2);
  EXPECT_EQ(probe.ToolLabel(ID_TOOL_DISCONNECT), "  Connect  ");
  EXPECT_FALSE(probe.MenuEnabled(ID_DISCONNECT));
  // Connect waits for the log-on details, also those the session fills in.
  EXPECT_FALSE(probe.ToolEnabled(ID_TOOL_DISCONNECT));
  // All four details are filled in while the state stays disconnected, so it is the details alone
  // that enable the tool.
  window_->SetConnectionFields(u"127.0.0.1", u"21", u"user", u"secret");
  window_->ShowConnectionState(false);
  EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_DISCONNECT));
  // The password is emptied again so that the enabled tool below cannot be owed to complete log-on
  // details.
  window_->SetConnectionFields(u"127.0.0.1", u"21", u"user", u"");
  window_->ShowConnectionState(true);
  EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_DISCONNECT)) << "Disconnect needs none";
  window_->ShowConnectionState(false);
  EXPECT_EQ(probe.ToolLabel(ID_TOOL_MAKE_DIR), "Make dir.");
  EXPECT_EQ(probe.w.GetMenuBar()->GetMenuLabelText(1), "Configure");
  // The session's own title once its connection state is known.
  session_->UpdateTitle();
  EXPECT_EQ(window_->GetTitle(), "FTP - File transfer");
  // Auto detect is the session's mode.
  EXPECT_TRUE(probe.w.GetMenuBar()->IsChecked(ID_MODE_AUTO));
  // The FTP session keeps its connection alive every minute.
  EXPECT_TRUE(probe.Timer().IsRunning());
  EXPECT_EQ(probe.Timer().GetInterval(), 60000);
  EXPECT_FALSE(probe.Timer().IsOneShot());
}

TEST_F(FileTransferTest, ListsTheLocalFolderSortedWithoutHiddenEntries) {
  FileTransferProbe probe = Open();
  const Names names = probe.Names(probe.LocalEntries());
  // The five rows are "..", the folder Sub and three files; .hidden and .hiddendir would make
  // seven.
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], u"..");
  EXPECT_EQ(names[1], u"Sub");
  // The two names are equal when case is ignored, so either order is accepted as long as both come
  // before b.txt.
  EXPECT_EQ((Names{names[2], names[3]} == Names{u"a.txt", u"A.txt"} || Names{names[2], names[3]} == Names{u"A.txt", u"a.txt"}),
            true);
  EXPECT_EQ(names[4], u"b.txt");
  for (const FileListEntry& entry : probe.LocalEntries()) {
    if (entry.name == u"a.txt") {
      EXPECT_EQ(entry.size, u"Not available");
    } else if (entry.name == u"A.txt") {
      EXPECT_EQ(entry.size, u"1023 B");
    } else if (entry.name == u"..") {
      EXPECT_EQ(entry.permissions, u"dr-xr-xr-x");
    }
  }
  EXPECT_EQ(probe.LocalList()->GetItemCount(), 5);
  // Column 1 holds the name. The last row of the control must match the last entry, which ties
  // what is shown to the entries read above.
  EXPECT_EQ(probe.LocalList()->GetItemText(4, 1), "b.txt");
}

TEST_F(FileTransferTest, ShowsDotAndDotDotFirstInTheRemoteList) {
  FileTransferProbe probe = Open();
  // The rows are given in the reverse of the expected order, so the order found can only come from
  // the window's own sorting.
  window_->ShowRemoteList({{FileListEntry::kFile, u"z.txt", u"1", u"", u""},
                           {FileListEntry::kFolder, u"abc", u"", u"", u""},
                           {FileListEntry::kFolder, u"..", u"", u"", u""},
                           {FileListEntry::kFolder, u".", u"", u"", u""}});
  EXPECT_EQ(probe.Names(probe.RemoteEntries()), (Names{u".", u"..", u"abc", u"z.txt"}));
  const int dot = FileTransferProbe::RowImageOf(probe.RemoteList(), 0);
  const int up = FileTransferProbe::RowImageOf(probe.RemoteList(), 1);
  const int folder = FileTransferProbe::RowImageOf(probe.RemoteList(), 2);
  const int file = FileTransferProbe::RowImageOf(probe.RemoteList(), 3);
  // Image numbers do not follow row numbers: "." has 0, a folder 1, ".." 2 and a file 3, so rows 0
  // to 3 give 0, 2, 1, 3.
  EXPECT_EQ((std::vector<int>{dot, up, folder, file}), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(FileTransferTest, SelectionSetsTheNamesAndTheActiveSide) {
  FileTransferProbe probe = Open();
  window_->ShowRemoteList({{FileListEntry::kFile, u"r.txt", u"1", u"", u""},
                           {FileListEntry::kFolder, u"rdir", u"", u"", u""}});
  // Rows: "..", "Sub", then the files; b.txt is the last.
  FileTransferProbe::Select(probe.LocalList(), {4});
  EXPECT_EQ(probe.LocalName()->GetValue(), "b.txt");
  // Side 1 is the local list and side 2 the remote one.
  EXPECT_EQ(probe.ActiveSide(), 1);
  // ChangeValue sends no text event, so the name is put there without the window reacting.
  // Selecting the same local row again must then clear it.
  probe.RemoteName()->ChangeValue("typed");
  FileTransferProbe::Select(probe.LocalList(), {4});
  EXPECT_TRUE(probe.RemoteName()->IsEmpty());
  // With two rows selected there is no single name to show, so the entry is emptied.
  FileTransferProbe::Select(probe.LocalList(), {3, 4});
  EXPECT_TRUE(probe.LocalName()->IsEmpty());
  // A remote selection clears the local one.
  FileTransferProbe::Select(probe.RemoteList(), {1});
  EXPECT_EQ(probe.LocalList()->GetSelectedItemCount(), 0);
  EXPECT_EQ(probe.RemoteName()->GetValue(), "r.txt");
  EXPECT_EQ(probe.ActiveSide(), 2);
  // Row 0 is the folder rdir; a folder's name is not put into the entry, and the file name from
  // before must go.
  FileTransferProbe::Select(probe.RemoteList(), {0});
  EXPECT_TRUE(probe.RemoteName()->IsEmpty());
}

TEST_F(FileTransferTest, EnablesTheCommandsTheSelectionAllows) {
  FileTransferProbe probe = Open();
  struct Expected {
    bool open, makeDir, remove, send, receive;
  };
  // Open and delete are checked on both the tool bar and the menu, which have to agree; the other
  // three are checked on the tool bar only. The text names the step in a failure.
  auto expect = [&](const char* what, Expected expected) {
    EXPECT_EQ(probe.ToolEnabled(ID_TOOL_OPEN), expected.open) << what;
    EXPECT_EQ(probe.MenuEnabled(ID_OPEN_FILE), expected.open) << what;
    EXPECT_EQ(probe.ToolEnabled(ID_TOOL_MAKE_DIR), expected.makeDir) << what;
    EXPECT_EQ(probe.ToolEnabled(ID_TOOL_DELETE), expected.remove) << what;
    EXPECT_EQ(probe.MenuEnabled(ID_DELETE_FILE), expected.remove) << what;
    EXPECT_EQ(probe.ToolEnabled(ID_TOOL_SEND), expected.send) << what;
    EXPECT_EQ(probe.ToolEnabled(ID_TOOL_RECEIVE), expected.receive) << what;
  };
  window_->UpdateCommands();
  expect("empty entries", {false, false, false, false, false});
  // SetValue sends a text event, unlike ChangeValue, and the commands follow from that event
  // without another call of UpdateCommands. A typed name is enough to send but makes no list
  // active, so making a folder stays off.
  probe.LocalName()->SetValue("typed.txt");
  expect("typed local name", {false, false, false, true, false});
  probe.LocalName()->SetValue("");
  probe.RemoteName()->SetValue("remote.txt");
  expect("typed remote name", {false, false, false, false, true});
  // The parent folder can be opened, but not deleted or sent. Receive goes off as well, since
  // selecting a local row clears the remote name typed before.
  FileTransferProbe::Select(probe.LocalList(), {0});
  expect("\"..\" alone", {true, true, false, false, false});
  // Row 4 is b.txt. Open needs a single row, while delete and send are allowed as soon as one
  // selected row is a file, even with ".." among them.
  FileTransferProbe::Select(probe.LocalList(), {0, 4});
  expect("\"..\" and a file", {false, true, true, true, false});
  window_->ShowRemoteList({{FileListEntry::kFolder, u"rdir", u"", u"", u""},
                           {FileListEntry::kFile, u"r.txt", u"1", u"", u""}});
  // After sorting, row 0 is rdir. A remote folder can be opened and deleted but not received;
  // adding r.txt in the next step turns receive on and open off.
  FileTransferProbe::Select(probe.RemoteList(), {0});
  expect("one remote folder", {true, true, true, false, false});
  FileTransferProbe::Select(probe.RemoteList(), {0, 1});
  expect("a remote folder and a file", {false, true, true, false, true});
}

TEST_F(FileTransferTest, OpenedToReceiveSendsOnlyASelectedFile) {
  // Mode 2 opens the window to receive. The same typed name enables send in the default mode, so
  // the difference here comes from the mode alone.
  FileTransferProbe probe = Open({}, 2);
  probe.LocalName()->SetValue("typed.txt");
  EXPECT_FALSE(probe.ToolEnabled(ID_TOOL_SEND));
  FileTransferProbe::Select(probe.LocalList(), {4});
  EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_SEND));
  EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_DELETE));
}

TEST_F(FileTransferTest, MovesBetweenFoldersAndKeepsAFolderThatWentAway) {
  FileTransferProbe probe = Open();
  const Names start = probe.Names(probe.LocalEntries());
  // The folder is removed after the list was read, so row 1 still names it.
  fs::remove(Home().Path("start/Sub"));
  FileTransferProbe::Activate(probe.LocalList(), 1);
  EXPECT_EQ(probe.LocalDir()->GetValue(), Home().Path("start"));
  // The old list, with Sub still in it, must remain. That also keeps row 1 valid for the second
  // try, once the folder exists again.
  EXPECT_EQ(probe.Names(probe.LocalEntries()), start);
  fs::create_directories(Home().Path("start/Sub"));
  Home().WriteFile("start/Sub/inner.txt", "i");
  FileTransferProbe::Activate(probe.LocalList(), 1);
  EXPECT_EQ(probe.LocalDir()->GetValue(), Home().Path("start/Sub"));
  EXPECT_EQ(probe.Names(probe.LocalEntries()), (Names{u"..", u"inner.txt"}));
  // Row 0 is "..", which leads from start/Sub back to start.
  FileTransferProbe::Activate(probe.LocalList(), 0);
  EXPECT_EQ(probe.LocalDir()->GetValue(), Home().Path("start"));
  // The picker relists and keeps the local name; ".." at the root stays.
  probe.LocalName()->ChangeValue("kept.txt");
  probe.PickFolder("/");
  EXPECT_EQ(probe.LocalDir()->GetValue(), "/");
  EXPECT_EQ(probe.LocalName()->GetValue(), "kept.txt");
  // The root has no parent, so activating ".." must leave the folder as it is and still list "..".
  FileTransferProbe::Activate(probe.LocalList(), 0);
  EXPECT_EQ(probe.LocalDir()->GetValue(), "/");
  EXPECT_EQ(probe.Names(probe.LocalEntries()).front(), u"..");
}

TEST_F(FileTransferTest, CreatesTheTransferFolderOrFallsBackToTheDocumentsFolder) {
  // This folder does not exist yet; opening the window has to create it.
  SetTransferDir(Home().Path("made"));
  {
    FileTransferProbe probe = Open();
    EXPECT_TRUE(fs::is_directory(Home().Path("made")));
    EXPECT_EQ(probe.LocalDir()->GetValue(), Home().Path("made"));
    // The first window is ended here because the next Open() overwrites window_, and TearDown
    // would then know only the second one.
    window_->Destroy();
    window_ = nullptr;
    ql::testing::RunPending();
  }
  Home().SetVariable("XDG_DOCUMENTS_DIR", Home().Path("start"));
  // No folder can be created under /proc, not even by root, so the creation fails whatever rights
  // the test runs with. The documents folder is set before the window opens, as the choice is made
  // then.
  SetTransferDir("/proc/no/such/folder");
  FileTransferProbe probe = Open();
  EXPECT_EQ(probe.LocalDir()->GetValue(), Home().Path("start"));
}

TEST_F(FileTransferTest, RefusesRemoteNamesThatWouldLeaveTheChosenFolder) {
  session_->SetWindows(ModuleWindows());
  FileTransferProbe probe = Open();
  // Rows as a server's listing would give them.
  window_->ShowRemoteList({{FileListEntry::kFile, u"../evil", u"1", u"", u""},
                           {FileListEntry::kFile, u"a/b", u"1", u"", u""}});
  FileTransferProbe::Select(probe.RemoteList(), {0, 1});
  // The command is only queued, so the event loop has to run before the log can show its result.
  probe.Command(ID_RECEIVE_FILE);
  ASSERT_TRUE(ql::testing::RunUntil([&] { return probe.Log().Contains("a/b"); }));
  EXPECT_TRUE(probe.Log().Contains("ERROR:Not a plain file name: ../evil\n")) << probe.Log().utf8_string();
  EXPECT_TRUE(probe.Log().Contains("ERROR:Not a plain file name: a/b\n")) << probe.Log().utf8_string();
  // Joined to start, "../evil" would land beside it as evil, and "a/b" would need a folder
  // start/a; neither may appear.
  EXPECT_FALSE(fs::exists(Home().Path("evil")));
  EXPECT_FALSE(fs::exists(Home().Path("start/a")));
  EXPECT_FALSE(session_->IsBusy());
}

TEST_F(FileTransferTest, ABusySessionRefusesSendReceiveAndDelete) {
  session_->SetWindows(ModuleWindows());
  FileTransferProbe probe = Open();
  FileTransferProbe::Select(probe.LocalList(), {4});
  // The flag is set by hand, so no transfer is running and each refusal is due to the flag alone.
  session_->SetBusy(true);
  const struct {
    int command;
    const char* message;
  } cases[] = {{ID_SEND_FILE, "File transfer already busy!"},
               {ID_RECEIVE_FILE, "File transfer already busy!"},
               {ID_DELETE_FILE, "Cannot delete - already busy!"}};
  for (const auto& entry : cases) {
    wxString message;
    {
      // The hook catches message boxes only while it lives, so each command has its own. The text
      // is stored outside this block because BoxSeen writes to it by reference.
      wxTestingModalHook hook(__FILE__, __LINE__, "busy");
      const BoxSeen seen(message);
      hook.AddExpectation(seen);
      wxCommandEvent command(wxEVT_MENU, entry.command);
      // The event is handled at once, within the hook's life. A queued command would run after the
      // hook had gone and open a real box.
      window_->ProcessWindowEvent(command);
      // Fails the test when the command showed no box at all.
      hook.CheckUnmetExpectations();
    }
    EXPECT_EQ(message, entry.message);
    // A refused command must not clear the busy state, which belongs to the transfer already
    // running.
    EXPECT_TRUE(session_->IsBusy());
  }
  // With the session's boxes off nothing shows (an unexpected box fails).
  session_->EnableMsgBox(0);
  {
    wxTestingModalHook hook(__FILE__, __LINE__, "quiet");
    wxCommandEvent command(wxEVT_MENU, ID_DELETE_FILE);
    window_->ProcessWindowEvent(command);
    hook.CheckUnmetExpectations();
  }
  EXPECT_TRUE(fs::exists(Home().Path("start/b.txt")));
  session_->SetBusy(false);
}

// Standard error sent to a file while the object lives: what the toolkit
// and its libraries warn about.
class StderrCapture {
 public:
  // The copy of the old descriptor is taken before anything is redirected; it is the only way back
  // to the real standard error.
  explicit StderrCapture(std::string path) : path_(std::move(path)), saved_(dup(STDERR_FILENO)) {
    // If the file cannot be opened, standard error stays where it was. The descriptor is closed
    // after dup2, as number 2 then refers to the same open file.
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      dup2(fd, STDERR_FILENO);
      close(fd);
    }
  }
  ~StderrCapture() { Restore(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  // Ends the capture; what was written.
  std::string Text() {
    // The capture ends before the file is read, so flushed output is in it. Later output goes to
    // the real standard error again.
    Restore();
    return ql::testing::TempHome::ReadFile(path_);
  }

 private:
  void Restore() {
    // Restoring twice does nothing the second time, so the destructor may follow Text().
    if (saved_ < 0) return;
    // Flushed before the switch, or text still buffered would go to the old standard error and be
    // missing from the file.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_;
};

// The window as a window manager frames it, the first window it frames in
// the test's program: every tool in sight (the connect tool's label too),
// each pane at least as large as its controls need, a log of several
// lines, the folder picker inside its pane, and no warning of the toolkit or its drawing library
// about a size below what it can draw.
TEST_F(FileTransferTest, OpensAtTheSizeItsControlsNeedWhenFramed) {
  const std::string started = Home().Path("openbox.started");
  // openbox runs the startup command once it is up, so the touched file tells that it is ready to
  // frame windows.
  ql::testing::ChildProcess manager(ql::testing::FindProgram("openbox"),
                                    {"--sm-disable", "--startup", "touch " + started}, true);
  ASSERT_TRUE(manager.Started());
  ASSERT_TRUE(ql::testing::RunUntil([&] { return std::ifstream(started).good(); })) << manager.Unread();
  // Made after openbox has started, so that child does not inherit the redirected output, and
  // before the window is made, so warnings from its construction are caught.
  StderrCapture warnings(Home().Path("stderr.txt"));
  FileTransferProbe probe = Open();
  window_->ShowConnectionState(false);
  const auto bars = [&] { return probe.MenuBar()->GetSize().y + probe.ToolBar()->GetSize().y; };
  // Without a frame the window's height is that of its client area and both bars. With 500 and 70
  // that is 570, and a title bar of 20 makes it 590, so a greater height means the window is
  // framed.
  EXPECT_TRUE(ql::testing::RunUntil([&] { return window_->GetSize().y > window_->GetClientSize().y + bars(); }))
      << "framed";
  EXPECT_TRUE(ql::testing::RunUntil([&] {
    return probe.ToolBar()->GetSize().x >= probe.ToolBar()->GetBestSize().x;
  })) << "tools " << probe.ToolBar()->GetSize().x << " of " << probe.ToolBar()->GetBestSize().x;
  // Sizes settle over several events after framing, so each pane is waited for and not read once.
  for (wxPanel* pane : {probe.LocalPanel(), probe.RemotePanel(), probe.ConsolePanel()}) {
    EXPECT_TRUE(ql::testing::RunUntil([&] {
      const wxSize size = pane->GetSize();
      const wxSize best = pane->GetBestSize();
      return size.x >= best.x && size.y >= best.y;
    })) << pane->GetSize().x << "x" << pane->GetSize().y << " of " << pane->GetBestSize().x << "x"
        << pane->GetBestSize().y;
  }
  // The log shows lines enough to follow an exchange.
  EXPECT_GE(probe.LogText()->GetSize().y, 4 * probe.LogText()->GetCharHeight());
  // The picker's rectangle is measured from its pane's corner, so it is compared with the client
  // area placed at the origin.
  EXPECT_TRUE(wxRect(probe.LocalPanel()->GetClientSize()).Contains(probe.Picker()->GetRect()));
  EXPECT_GE(probe.Picker()->GetSize().x, probe.Picker()->GetPickerCtrl()->GetBestSize().x);
  // The window goes before the captured text is read, so that warnings given while it closes count
  // too.
  window_->Destroy();
  window_ = nullptr;
  ql::testing::RunPending();
  const std::string text = warnings.Text();
  for (const char* warning : {"Gtk-", "pixman", "Negative"}) EXPECT_EQ(text.find(warning), std::string::npos) << text;
  // Asks openbox to end in the ordinary way; the wait confirms that it has gone before the test
  // finishes.
  ASSERT_EQ(kill(manager.Pid(), SIGTERM), 0);
  EXPECT_TRUE(manager.WaitForExit(60000).has_value()) << "openbox did not end: " << manager.Unread();
}

TEST_F(FileTransferTest, EachFileStartsUncancelledAndABusyWindowStaysOpen) {
  session_->SetWindows(ModuleWindows());
  FileTransferProbe probe = Open();
  // No server gave this row. It serves as a mark: a new listing would replace it.
  window_->ShowRemoteList({{FileListEntry::kFile, u"listed before", u"1", u"", u""}});
  // A cancel asked for before the batch does not reach its file.
  window_->RequestCancel();
  probe.LocalName()->SetValue("b.txt");
  wxCommandEvent send(wxEVT_MENU, ID_SEND_FILE);
  // Handled at once, so the attempt to send is over when the call returns and the cancel flag can
  // be read directly.
  window_->ProcessWindowEvent(send);
  EXPECT_FALSE(window_->CancelRequested());
  // No server: the file fails and says so, and nothing is relisted.
  EXPECT_TRUE(probe.Log().Contains("ERROR:")) << probe.Log().utf8_string();
  EXPECT_TRUE(probe.Log().Contains(Home().Path("start/b.txt"))) << probe.Log().utf8_string();
  EXPECT_EQ(probe.Names(probe.RemoteEntries()), (Names{u"listed before"}));
  // Created after the local list was read, so it would show up only if the failed receive listed
  // the folder again.
  Home().WriteFile("start/new.txt", "n");
  probe.LocalName()->SetValue("");
  probe.RemoteName()->SetValue("remote.txt");
  wxCommandEvent receive(wxEVT_MENU, ID_RECEIVE_FILE);
  window_->ProcessWindowEvent(receive);
  EXPECT_FALSE(fs::exists(Home().Path("start/remote.txt")));
  EXPECT_FALSE(Holds(probe.Names(probe.LocalEntries()), u"new.txt"));

  // While a batch runs a close request asks it to stop and is refused.
  session_->SetBusy(true);
  // Passing false lets the window refuse the close, and the result false says that it did.
  EXPECT_FALSE(window_->Close(false));
  ql::testing::RunPending();
  // Find() passes over windows due for deletion, so this also proves that the refused close has
  // not scheduled one.
  EXPECT_EQ(FileTransferProbe::Find(), window_);
  EXPECT_TRUE(window_->CancelRequested());
  session_->SetBusy(false);
}

}  // namespace
}  // namespace ql::xfer
