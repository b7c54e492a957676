// The window's file commands against vsftpd on 127.0.0.1, in windows the
// host program's transfer calls open for a missing name: a send of the
// selected files, a receive into the picker's folder, deleting and making
// folders on both sides with the confirmations answered.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <filesystem>

#include "framework/kernelerrors.h"
#include "ftwindow/mkdirprompt.h"
#include "testing/gui/wxtestapp.h"
#include "testing/scriptedftpserver.h"
#include "testing/temphome.h"
#include "transferwindowtesting.h"

namespace ql::xfer {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::u16string>;

bool Holds(const Names& names, const std::u16string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The names are in list order, so the index found is the row to select; -1 means the name is not
// listed.
long RowOf(const Names& names, const std::u16string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<long>(found - names.begin());
}

// The prompt answered with a name, as a user types it and clicks OK.
class NameTyped : public wxExpectModalBase<MkdirPrompt> {
 public:
  explicit NameTyped(const wxString& name) : name_(name) {}

 protected:
  // wx calls this in place of showing the dialog, and what it returns becomes the result of
  // ShowModal. The name therefore has to be put into the text control here.
  int OnInvoked(MkdirPrompt* prompt) const override {
    for (wxWindow* child : prompt->GetChildren())
      if (auto* text = dynamic_cast<wxTextCtrl*>(child)) text->SetValue(name_);
    // 0 is the prompt's result for OK.
    return 0;
  }

 private:
  wxString name_;
};

// The prompt left with Escape.
class Escaped : public wxExpectModalBase<MkdirPrompt> {
 protected:
  // Any result other than 0 means the prompt was left without confirming.
  int OnInvoked(MkdirPrompt* /*prompt*/) const override { return wxID_CANCEL; }
};

class TransferCommandsTest : public TransferWindowTest {
 protected:
  // Runs the command with the module's dialog answered as given.
  static void Answered(FileTransferProbe& probe, int id, const wxModalExpectation& answer) {
    // The hook lives only for this call, so the command must bring up its dialog before the
    // function returns.
    wxTestingModalHook hook(__FILE__, __LINE__, "Answered");
    hook.AddExpectation(answer);
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&probe.w);
    // Handled at once and not queued: when this returns, the dialog has been answered and the
    // command carried out, so callers can check the outcome on their next line.
    probe.w.ProcessWindowEvent(command);
    // Fails the test if the expected dialog never came up.
    hook.CheckUnmetExpectations();
  }
};

// The host's call names a local file but no remote one, which opens the window. The folder
// selected along with the files must be passed over.
TEST_F(TransferCommandsTest, SendsTheSelectedFilesUnderTheirOwnNamesAndCloses) {
  if (!StartServer()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  const std::string one(70000, '1');
  const std::string two = "second file\n";
  Home().WriteFile("transfers/one.bin", one);
  Home().WriteFile("transfers/two.bin", two);
  fs::create_directories(Home().Path("transfers/folder"));
  // The macro ends the test if the helper failed fatally; a plain call would return here and carry
  // on.
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings(), server->Password()));
  WindowScript script;
  script
      .Then("connected",
            [&](FileTransferProbe& probe) {
              // Being connected is not enough: the local list must be filled too, since the next
              // step looks up rows in it.
              if (probe.Page() != 0 || !Holds(probe.LocalNames(), u"one.bin")) return false;
              // The host's local path arrives in the name field without its folder.
              EXPECT_EQ(probe.LocalName()->GetValue(), "one.bin");
              return true;
            })
      .Then("two files and a folder sent",
            [&](FileTransferProbe& probe) {
              const Names names = probe.LocalNames();
              FileTransferProbe::Select(probe.LocalList(),
                                        {RowOf(names, u"folder"), RowOf(names, u"one.bin"), RowOf(names, u"two.bin")});
              EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_SEND));
              probe.Command(ID_SEND_FILE);
              return true;
            });
  // The window opened for a send without a remote name closes after it.
  EXPECT_EQ(Send(Home().Path("transfers/one.bin"), ""), TE_OK);
  // The script has no Exit step, so Send returning with every step done shows that the window
  // closed by itself.
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(FileTransferProbe::Find(), nullptr);
  EXPECT_EQ(server->Read("one.bin"), one);
  EXPECT_EQ(server->Read("two.bin"), two);
  // The folder was in the selection, yet nothing was made for it on the server.
  EXPECT_FALSE(fs::exists(server->Root() + "/folder"));
}

TEST_F(TransferCommandsTest, ReceivesARemoteNameIntoThePickersFolder) {
  if (!StartServer()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  server->Put("b.txt", "remote b\n");
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings(), server->Password()));
  WindowScript script;
  script
      .Then("connected",
            [&](FileTransferProbe& probe) { return probe.Page() == 0 && Holds(probe.RemoteNames(), u"b.txt"); })
      .Then("received with an empty local name",
            [&](FileTransferProbe& probe) {
              // With no local name given, the file is expected under its remote name in the
              // transfers folder.
              EXPECT_TRUE(probe.LocalName()->IsEmpty());
              probe.RemoteName()->SetValue("b.txt");
              EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_RECEIVE));
              // With only a remote name filled in, receiving is on and sending is off.
              EXPECT_FALSE(probe.ToolEnabled(ID_TOOL_SEND));
              probe.Command(ID_RECEIVE_FILE);
              return true;
            });
  EXPECT_EQ(Receive("", ""), TE_OK);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("transfers/b.txt")), "remote b\n");
}

// Every delete is asked about first. Answering No must leave the item both listed and selected,
// because the Yes that follows works on the same selection.
TEST_F(TransferCommandsTest, DeletesAndMakesFoldersOnBothSidesAsConfirmed) {
  if (!StartServer()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  server->Put("gone.txt", "g");
  server->Put("emptydir/");
  Home().WriteFile("transfers/local.txt", "l");
  fs::create_directories(Home().Path("transfers/localdir"));
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings(), server->Password()));
  WindowScript script;
  script
      .Then("connected",
            [&](FileTransferProbe& probe) { return probe.Page() == 0 && Holds(probe.RemoteNames(), u"gone.txt"); })
      .Then("deletes as answered",
            [&](FileTransferProbe& probe) {
              FileTransferProbe::Select(probe.RemoteList(), {RowOf(probe.RemoteNames(), u"gone.txt")});
              Answered(probe, ID_DELETE_FILE, wxExpectModal<wxMessageDialog>(wxID_NO));
              EXPECT_TRUE(Holds(probe.RemoteNames(), u"gone.txt"));
              Answered(probe, ID_DELETE_FILE, wxExpectModal<wxMessageDialog>(wxID_YES));
              // The list is already up to date when Answered returns, so no waiting step is
              // needed.
              EXPECT_FALSE(Holds(probe.RemoteNames(), u"gone.txt"));
              // Rows are looked up afresh for each selection, since a deletion moves the entries
              // below it.
              FileTransferProbe::Select(probe.RemoteList(), {RowOf(probe.RemoteNames(), u"emptydir")});
              Answered(probe, ID_DELETE_FILE, wxExpectModal<wxMessageDialog>(wxID_YES));
              EXPECT_FALSE(Holds(probe.RemoteNames(), u"emptydir"));

              FileTransferProbe::Select(probe.LocalList(), {RowOf(probe.LocalNames(), u"local.txt")});
              Answered(probe, ID_DELETE_FILE, wxExpectModal<wxMessageDialog>(wxID_NO));
              EXPECT_TRUE(fs::exists(Home().Path("transfers/local.txt")));
              Answered(probe, ID_DELETE_FILE, wxExpectModal<wxMessageDialog>(wxID_YES));
              EXPECT_FALSE(fs::exists(Home().Path("transfers/local.txt")));
              // The parent entry is selected too and must be left out of the deletion: only
              // localdir goes, and ".." is all that remains listed.
              FileTransferProbe::Select(probe.LocalList(),
                                        {RowOf(probe.LocalNames(), u".."), RowOf(probe.LocalNames(), u"localdir")});
              Answered(probe, ID_DELETE_FILE, wxExpectModal<wxMessageDialog>(wxID_YES));
              EXPECT_FALSE(fs::exists(Home().Path("transfers/localdir")));
              EXPECT_EQ(probe.LocalNames(), (Names{u".."}));

              // Folders made on the side last selected.
              FileTransferProbe::Select(probe.LocalList(), {0});
              Answered(probe, ID_CREATE_DIRECTORY, NameTyped("made here"));
              EXPECT_TRUE(fs::is_directory(Home().Path("transfers/made here")));
              EXPECT_TRUE(Holds(probe.LocalNames(), u"made here"));
              // An empty selection still makes the remote side the last one used, so the next
              // folder is made on the server.
              FileTransferProbe::Select(probe.RemoteList(), {});
              Answered(probe, ID_CREATE_DIRECTORY, NameTyped("made there"));
              EXPECT_TRUE(fs::is_directory(server->Root() + "/made there"));
              EXPECT_TRUE(Holds(probe.RemoteNames(), u"made there"));
              // Escape makes nothing.
              Answered(probe, ID_CREATE_DIRECTORY, Escaped());
              return true;
            })
      .ThenExit();
  EXPECT_EQ(Receive("", ""), TE_OK);
  EXPECT_TRUE(script.Done());
  // The file held "g", so an empty read shows that the deletion reached the server's disk.
  EXPECT_TRUE(server->Read("gone.txt").empty());
}

// No file on a Unix disk can have a slash in its name, so a scripted server sends the listing in
// place of vsftpd.
TEST_F(TransferCommandsTest, RefusesListedNamesThatWouldLeaveThePickersFolder) {
  using ql::testing::HostStep;
  using ql::testing::ScriptedFtpServer;
  // Takes two scripts: the control connection's, built once the data port is known because the
  // EPSV reply has to carry it, and the data connection's, which sends the listing and closes.
  ScriptedFtpServer scripted(
      [](uint16_t dataPort) {
        // The dialogue ends after LIST with no download command expected: the names are to be
        // refused before anything is asked of the server.
        return ql::testing::Steps(
            {ScriptedFtpServer::LogOn("user", "secret"),
             {HostStep::Expect("SYST\r\n"), HostStep::Send("215 UNIX Type: L8\r\n"), HostStep::Expect("PWD\r\n"),
              HostStep::Send("257 \"/\" is the current directory\r\n"), HostStep::Expect("PWD\r\n"),
              HostStep::Send("257 \"/\" is the current directory\r\n"), HostStep::Expect("EPSV\r\n"),
              HostStep::Send("229 Entering Extended Passive Mode (|||" + std::to_string(dataPort) + "|)\r\n"),
              HostStep::Expect("LIST\r\n"), HostStep::Send("150 Here comes the listing\r\n"),
              HostStep::Wait(500), HostStep::Send("226 Done\r\n"), HostStep::Wait(HostStep::kPatienceMs)}});
      },
      {HostStep::Send("-rw-r--r--    1 0        0               5 Jan 01 12:00 ../evil\r\n"
                      "-rw-r--r--    1 0        0               5 Jan 01 12:00 a/b\r\n"),
       HostStep::Close()});
  ASSERT_TRUE(scripted.Started());
  ASSERT_NO_FATAL_FAILURE(StartSession(
      "address=127.0.0.1\r\nport=" + std::to_string(scripted.Port()) + "\r\nusername=user\r\nTLSMode=0\r\n",
      "secret"));
  WindowScript script;
  script
      .Then("listed",
            [&](FileTransferProbe& probe) {
              // The listing shows both names just as the server sent them; the refusal comes only
              // on receiving.
              return Holds(probe.RemoteNames(), u"../evil") && Holds(probe.RemoteNames(), u"a/b");
            })
      .Then("both received",
            [&](FileTransferProbe& probe) {
              FileTransferProbe::Select(probe.RemoteList(),
                                        {RowOf(probe.RemoteNames(), u"../evil"), RowOf(probe.RemoteNames(), u"a/b")});
              wxCommandEvent receive(wxEVT_MENU, ID_RECEIVE_FILE);
              // Processed directly, so both refusals are in the log by the next line. Each name
              // gets its own error: the first does not stop the second.
              probe.w.ProcessWindowEvent(receive);
              EXPECT_TRUE(probe.Log().Contains("ERROR:Not a plain file name: ../evil")) << probe.Log().utf8_string();
              EXPECT_TRUE(probe.Log().Contains("ERROR:Not a plain file name: a/b")) << probe.Log().utf8_string();
              return true;
            });
  EXPECT_EQ(Receive("", ""), TE_OK);
  EXPECT_TRUE(script.Done());
  // From the transfers folder "../evil" would land here, one level up. The next two checks rule
  // out a folder made for "a/b" and a file saved under the bare last part of the name.
  EXPECT_FALSE(fs::exists(Home().Path("evil")));
  EXPECT_FALSE(fs::exists(Home().Path("transfers/a")));
  EXPECT_FALSE(fs::exists(Home().Path("transfers/evil")));
}

}  // namespace
}  // namespace ql::xfer
