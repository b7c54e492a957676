// The "File Transfer" window opened by the host program's transfer calls
// with a missing name, against vsftpd on 127.0.0.1: the connection state as
// shown, connecting from the connection page, the remote list after "cd"
// and a refresh, the log's colours and the command line, the starting
// folder and closing.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>

#include "framework/kernelerrors.h"
#include "testing/gui/wxtestapp.h"
#include "transferwindowtesting.h"

namespace ql::xfer {
namespace {

using Names = std::vector<std::u16string>;

// Looks for an exact match at any position, so other entries in the listing do not matter.
bool Holds(const Names& names, const std::u16string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The steps are only queued here. They run during the Receive() call near the end, which does not
// return until the window has closed, so their lambdas may capture the test's locals by reference.
TEST_F(TransferWindowTest, OpensDisconnectedAndConnectsFromTheConnectionPage) {
  if (!StartServer()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  server->Put("down.txt", "remote bytes\n");
  // No address: the window cannot log on by itself.
  ASSERT_NO_FATAL_FAILURE(StartSession(""));
  wxApp* const app = wxTheApp;
  bool terminalWasOff = false;
  WindowScript script;
  script
      .Then("opened disconnected",
            [&](FileTransferProbe& probe) {
              // The session's title once its log-on found no address.
              EXPECT_EQ(probe.w.GetTitle(), "FTP - File transfer");
              // Pages count from 0. Page 2 is the connection page and page 0 the one shown once
              // connected.
              EXPECT_EQ(probe.Page(), 2);
              EXPECT_EQ(probe.ToolLabel(ID_TOOL_DISCONNECT), "  Connect  ");
              // One tool both connects and disconnects, and its label tells which. While
              // disconnected it depends on the fields of the connection page.
              EXPECT_FALSE(probe.ToolEnabled(ID_TOOL_DISCONNECT)) << "nothing to connect with";
              EXPECT_FALSE(probe.MenuEnabled(ID_DISCONNECT));
              for (int tool : {ID_TOOL_OPEN, ID_TOOL_MAKE_DIR, ID_TOOL_DELETE, ID_TOOL_HELP})
                EXPECT_FALSE(probe.ToolEnabled(tool)) << tool;
              // Only noted here and checked after the call, next to the check that the terminal is
              // enabled again.
              terminalWasOff = !terminal->IsEnabled();
              return true;
            })
      .Then("connect enabled only with host, user and password",
            [&](FileTransferProbe& probe) {
              FileTransferProbe::Type(probe.Host(), "127.0.0.1");
              FileTransferProbe::Type(probe.Port(), std::to_string(server->Port()));
              // Host and port are not enough, nor is adding the user; the tool comes on with the
              // password.
              EXPECT_FALSE(probe.ToolEnabled(ID_TOOL_DISCONNECT));
              FileTransferProbe::Type(probe.User(), server->UserName());
              EXPECT_FALSE(probe.ToolEnabled(ID_TOOL_DISCONNECT));
              FileTransferProbe::Type(probe.Password(), server->Password());
              EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_DISCONNECT));
              // Emptying the host must disable the tool again, which shows that the state follows
              // each edit. The host is put back before the command is sent.
              FileTransferProbe::Type(probe.Host(), "");
              EXPECT_FALSE(probe.ToolEnabled(ID_TOOL_DISCONNECT));
              FileTransferProbe::Type(probe.Host(), "127.0.0.1");
              probe.Command(ID_TOOL_DISCONNECT);
              return true;
            })
      .Then("connected and listed",
            [&](FileTransferProbe& probe) {
              // Answering false makes the script ask again at a later tick. The expectations stand
              // after this line because one that failed on an early tick would fail the test for
              // good.
              if (probe.Page() != 0 || !Holds(probe.RemoteNames(), u"down.txt")) return false;
              EXPECT_EQ(probe.ToolLabel(ID_TOOL_DISCONNECT), "Disconnect");
              EXPECT_TRUE(probe.MenuEnabled(ID_DISCONNECT));
              EXPECT_EQ(probe.w.GetTitle(), "127.0.0.1 via FTP - File transfer");
              return true;
            })
      .Then("disconnected again",
            [&](FileTransferProbe& probe) {
              // The command has a step of its own that answers true at once. In a step that waits,
              // it would be sent again at each tick.
              probe.Command(ID_DISCONNECT);
              return true;
            })
      .Then("back on the connection page",
            [&](FileTransferProbe& probe) {
              if (probe.Page() != 2) return false;
              EXPECT_EQ(probe.ToolLabel(ID_TOOL_DISCONNECT), "  Connect  ");
              EXPECT_FALSE(probe.MenuEnabled(ID_DISCONNECT));
              return true;
            })
      .ThenExit();
  // Runs the window's loop, and with it the script, until the exit step closes the window. What
  // follows therefore checks the state left after closing.
  EXPECT_EQ(Receive(Home().Path("local.txt"), ""), TE_OK);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(terminalWasOff);
  EXPECT_TRUE(terminal->IsEnabled());
  EXPECT_EQ(FileTransferProbe::Find(), nullptr);
  // The host's application served the window: the module started none.
  EXPECT_EQ(wxTheApp, app);
}

// Address and password are both supplied, so the window logs on without input and the first step
// has only to wait for the list.
TEST_F(TransferWindowTest, ListsTheRemoteFolderAfterCdAndRefreshAndColoursTheLog) {
  if (!StartServer()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  // The folder is put on the server before the file that goes into it.
  server->Put("sub/");
  server->Put("sub/inner.txt", "inner\n");
  server->Put("top.txt", "top\n");
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings(), server->Password()));
  WindowScript script;
  script
      .Then("connected by the settings",
            [&](FileTransferProbe& probe) {
              return probe.Page() == 0 && Holds(probe.RemoteNames(), u"top.txt") &&
                     Holds(probe.RemoteNames(), u"sub");
            })
      .Then("cd typed",
            [&](FileTransferProbe& probe) {
              FileTransferProbe::Type(probe.CommandLine(), "cd sub");
              FileTransferProbe::Enter(probe.CommandLine());
              return true;
            })
      .Then("cd echoed, line cleared",
            [&](FileTransferProbe& probe) {
              // The log is the sign that the command went out: the typed "cd sub" is sent to the
              // server as "CWD sub".
              if (!probe.Log().Contains("CWD sub")) return false;
              // The echo must be a whole line, either after a line break or at the very start of
              // the log. This also guards the comparison below, where a missing echo would give -1
              // and pass as the smaller position.
              EXPECT_TRUE(probe.Log().Contains("\ncd sub\n") || probe.Log().StartsWith("cd sub\n"));
              EXPECT_LT(probe.Log().Find("cd sub\n"), probe.Log().Find(">>>> CWD sub"));
              EXPECT_TRUE(probe.CommandLine()->IsEmpty());
              probe.Command(ID_TOOL_REFRESH);
              return true;
            })
      .Then("relisted in the sub-folder",
            [&](FileTransferProbe& probe) {
              // The file inner.txt exists only in the sub-folder, so seeing it proves a new
              // listing. That top.txt is gone proves that the old rows were replaced and not added
              // to.
              if (!Holds(probe.RemoteNames(), u"inner.txt")) return false;
              EXPECT_FALSE(Holds(probe.RemoteNames(), u"top.txt"));
              EXPECT_TRUE(probe.RemoteDir()->GetValue().EndsWith("sub"));
              return true;
            })
      .Then("a password typed",
            [&](FileTransferProbe& probe) {
              FileTransferProbe::Type(probe.CommandLine(), "PASS x");
              FileTransferProbe::Enter(probe.CommandLine());
              return true;
            })
      .Then("masked in the echo",
            [&](FileTransferProbe& probe) {
              // The emptied line shows that the command was handled. Without this wait, the check
              // that "PASS x" is absent could pass before anything had been echoed.
              if (!probe.CommandLine()->IsEmpty()) return false;
              EXPECT_FALSE(probe.Log().Contains("PASS x"));
              EXPECT_TRUE(probe.Log().Contains("PASS *"));
              return true;
            })
      .Then("log colours",
            [&](FileTransferProbe& probe) {
              // Only the refusal and the note are added by hand. The ">>>> " and "<<<< 230" lines
              // must already be in the log from the real log-on.
              probe.w.AppendLog("<<<< 530 refused\n");
              probe.w.AppendLog("---- a note\n");
              const struct {
                const char* start;
                wxColour colour;
              } cases[] = {{">>>> ", wxColour(0, 0, 255)},
                           {"<<<< 530", wxColour(255, 0, 0)},
                           {"<<<< 230", wxColour(0, 180, 0)},
                           {"---- ", wxColour(0, 0, 0)}};
              // Server replies share the prefix "<<<< " and differ by code: 530, a refused log-on,
              // is red and 230, an accepted one, is green.
              for (const auto& entry : cases) {
                // Made anew in each pass, so a start that is not found is not compared using the
                // colour of the line before.
                wxColour colour;
                EXPECT_TRUE(probe.LogColourOf(entry.start, colour)) << entry.start;
                EXPECT_EQ(colour, entry.colour) << entry.start << " " << colour.GetAsString().utf8_string();
              }
              return true;
            })
      .Then("closed with the close box",
            [&](FileTransferProbe& probe) {
              // The argument false lets the close handler refuse. No exit step follows, so this is
              // what ends the host call.
              probe.w.Close(false);
              return true;
            });
  EXPECT_EQ(Receive(Home().Path("local.txt"), ""), TE_OK);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(terminal->IsEnabled());
}

// The address is left empty, so no server is needed and only the local side is looked at.
TEST_F(TransferWindowTest, StartsInTheTransferFolderOrTheLocalNamesFolderAndOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(StartSession("address=\r\n"));
  // The transfer folder of the configuration does not exist yet.
  ASSERT_FALSE(std::filesystem::exists(Home().Path("transfers")));
  Home().WriteFile("data/report.txt", "report\n");
  Home().WriteFile("data/Other.txt", "other\n");
  Home().WriteFile("data/.hidden", "hidden\n");
  std::filesystem::create_directories(Home().Path("data/Sub"));
  {
    WindowScript script;
    script
        .Then("opened with the local name",
              [&](FileTransferProbe& probe) {
                EXPECT_EQ(probe.LocalName()->GetValue(), "report.txt");
                EXPECT_EQ(probe.LocalDir()->GetValue(), Home().Path("data"));
                // Sub comes before Other.txt although S sorts after O, so folders precede files.
                // The parent entry leads and .hidden is left out.
                EXPECT_EQ(probe.LocalNames(), (Names{u"..", u"Sub", u"Other.txt", u"report.txt"}));
                // The transfer folder has been created by now, even though this window starts in
                // another folder.
                EXPECT_TRUE(std::filesystem::is_directory(Home().Path("transfers")));
                return true;
              })
        .Then("a folder entered from the folder shown",
              [&](FileTransferProbe& probe) {
                // Row 1 is Sub, after ".." in row 0. The event made below is given no row, so the
                // selection has to be set first.
                probe.LocalList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, probe.LocalList()->GetId());
                activated.SetEventObject(probe.LocalList());
                probe.LocalList()->GetEventHandler()->ProcessEvent(activated);
                EXPECT_EQ(probe.LocalDir()->GetValue(), Home().Path("data/Sub"));
                // An empty folder still offers the way back up.
                EXPECT_EQ(probe.LocalNames(), (Names{u".."}));
                return true;
              })
        .ThenExit();
    // The local path supplies both the starting folder and the name shown in the window.
    EXPECT_EQ(Send(Home().Path("data/report.txt"), ""), TE_OK);
    EXPECT_TRUE(script.Done());
  }
  {
    // A second window in the same process: it starts from the transfer
    // folder again.
    Home().WriteFile("transfers/kept.bin", std::string(1536, 'k'));
    // Each script sits in its own block, so the first one's timer is stopped and gone before the
    // second starts.
    WindowScript script;
    script
        .Then("opened in the transfer folder",
              [&](FileTransferProbe& probe) {
                EXPECT_EQ(probe.LocalDir()->GetValue(), Home().Path("transfers"));
                EXPECT_EQ(probe.LocalNames(), (Names{u"..", u"kept.bin"}));
                // 1536 bytes / 1024 = 1.5. The file is the last entry because ".." comes first.
                EXPECT_EQ(probe.LocalEntries().back().size, u"1.5 KB");
                return true;
              })
        .ThenExit();
    // With no local name given, the window falls back to the configured transfer folder.
    EXPECT_EQ(Receive("", ""), TE_OK);
    EXPECT_TRUE(script.Done());
  }
}

}  // namespace
}  // namespace ql::xfer
