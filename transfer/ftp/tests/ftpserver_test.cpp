// The FTP session against vsftpd: the command box's commands, the remote
// file-exists policy of uploads, text or binary per file as the trace shows
// it, the sizes asked before downloads, the folder of the first log-on and
// log-on details from the environment.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/kernelerrors.h"
#include "ftpsessiontesting.h"
#include "testing/temphome.h"
#include "testing/vsftpdserver.h"

namespace ql::xfer::test {
namespace {

using ql::testing::TempHome;
using ql::testing::VsftpdServer;

class FtpServerTest : public ::testing::Test, public FtpSessionFixture {
 protected:
  // The account is checked before the server's start, so a machine that cannot provide one skips
  // the test instead of failing it. Logging on is left to the tests, which can first put files on
  // the server or set variables.
  void SetUp() override {
    server_ = std::make_unique<VsftpdServer>();
    if (!server_->HasPassword()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
    ASSERT_TRUE(server_->Started());
  }
  void LogOn() {
    Connect("127.0.0.1", server_->Port(), server_->UserName(), server_->Password());
    ASSERT_TRUE(session.IsConnected()) << monitor.Joined() << server_->Log();
  }
  std::string Diagnostics() const { return monitor.Joined() + "server:\n" + server_->Log(); }
  // The lines logged after the mark.
  bool LoggedSince(size_t mark, const std::string& start) const {
    // A mark is the number of lines before a command, which is also the index of the first line
    // logged after it. rfind with position 0 matches only at the start of a line, so text further
    // along does not count.
    for (size_t i = mark; i < monitor.lines.size(); ++i)
      if (monitor.lines[i].rfind(start, 0) == 0) return true;
    return false;
  }

  TempHome home_;
  std::unique_ptr<VsftpdServer> server_;
};

TEST_F(FtpServerTest, ListingCommandsInAnyCaseAndRawLinesToTheServer) {
  server_->Put("notes.txt", "12345");
  LogOn();
  for (const char16_t* line : {u"LS", u"Ls", u"ls"}) {
    // Taken anew in each round, or the listing of the previous spelling would satisfy the search.
    const size_t mark = monitor.lines.size();
    Command(line);
    bool listed = false;
    for (size_t i = mark; i < monitor.lines.size(); ++i)
      listed = listed || monitor.lines[i].find("notes.txt") != std::string::npos;
    EXPECT_TRUE(listed) << ql::Utf16ToUtf8(line) << "\n" << Diagnostics();
    EXPECT_FALSE(LoggedSince(mark, "error")) << Diagnostics();
  }
  // lsx begins like ls but is no local command, so the line goes to the server as typed and the
  // server's 500 comes back into the log.
  const size_t mark = monitor.lines.size();
  Command(u"lsx");
  EXPECT_TRUE(LoggedSince(mark, "error No local command - trying remote.")) << Diagnostics();
  EXPECT_TRUE(LoggedSince(mark, ">>>> lsx")) << Diagnostics();
  EXPECT_TRUE(LoggedSince(mark, "<<<< 500")) << Diagnostics();
}

TEST_F(FtpServerTest, LsOfAnotherFolderListsItAndKeepsTheWorkingFolder) {
  server_->Put("sub/");
  server_->Put("sub/inner.bin", "x");
  LogOn();
  Command(u"pwd");
  // The answer to pwd is the last line logged, so comparing that line before and after the listing
  // shows whether the working folder moved.
  const std::string before = monitor.lines.back();
  const size_t mark = monitor.lines.size();
  Command(u"ls sub");
  bool listed = false;
  for (size_t i = mark; i < monitor.lines.size(); ++i)
    listed = listed || monitor.lines[i].find("inner.bin") != std::string::npos;
  EXPECT_TRUE(listed) << Diagnostics();
  Command(u"pwd");
  EXPECT_EQ(monitor.lines.back(), before) << Diagnostics();
}

TEST_F(FtpServerTest, SwitchesAndMissingArguments) {
  LogOn();
  struct Case {
    const char16_t* line;
    const char* logged;
  };
  // The cases build on each other from this known state: on gives ON, no argument flips it to OFF,
  // an unknown word leaves it OFF while still reporting the state, and 1 gives ON. Reordering them
  // changes the expected lines.
  session.client.Settings().passive = false;
  for (const Case& c : {Case{u"passive on", "Passive mode ON."}, Case{u"passive", "Passive mode OFF."},
                        Case{u"passive maybe", "Passive mode OFF."}, Case{u"passive 1", "Passive mode ON."},
                        Case{u"verbose On", "Verbose mode ON."}}) {
    Command(c.line);
    EXPECT_EQ(monitor.lines.back(), c.logged) << ql::Utf16ToUtf8(c.line);
  }
  EXPECT_TRUE(monitor.Has("Unrecognised option.")) << Diagnostics();
  EXPECT_TRUE(session.client.Settings().passive);

  // Missing arguments are caught before anything is sent. Most of these commands report error 20,
  // open reports 1; put with a single name is refused too, as it wants a remote and a local one.
  for (const Case& c : {Case{u"cd", "error \nError: 20"}, Case{u"open", "error \nError: 1"},
                        Case{u"put report.txt", "error \nError: 20"}, Case{u"mv a", "error \nError: 20"},
                        Case{u"rm", "error \nError: 20"}}) {
    const size_t mark = monitor.lines.size();
    Command(c.line);
    EXPECT_TRUE(LoggedSince(mark, c.logged)) << ql::Utf16ToUtf8(c.line) << "\n" << Diagnostics();
    EXPECT_FALSE(LoggedSince(mark, ">>>> ")) << "nothing goes to the server";
  }

  size_t mark = monitor.lines.size();
  Command(u"help");
  // The first entry sits at offset 0, the last at offset 21, and an empty line closes the list at
  // 22, which makes 23 lines. A new command in the list changes these numbers.
  ASSERT_EQ(monitor.lines.size() - mark, 23u) << Diagnostics();
  EXPECT_EQ(monitor.lines[mark], "?");
  EXPECT_EQ(monitor.lines[mark + 21], "verbose");
  EXPECT_EQ(monitor.lines[mark + 22], "");

  Command(u"verbose off");
  EXPECT_EQ(monitor.lines.back(), "Verbose mode OFF.");
  // With verbose off neither the commands sent nor the server's replies may be logged, even for
  // commands that talk to the server.
  mark = monitor.lines.size();
  Command(u"remotehelp SITE");
  Command(u"pwd");
  EXPECT_FALSE(LoggedSince(mark, ">>>> ")) << Diagnostics();
  EXPECT_FALSE(LoggedSince(mark, "<<<< ")) << Diagnostics();
  // Without an argument the switch flips, here from off back to on, so the HELP sent next is
  // visible again.
  Command(u"verbose");
  mark = monitor.lines.size();
  Command(u"remotehelp");
  EXPECT_TRUE(LoggedSince(mark, ">>>> HELP")) << Diagnostics();

  // A typed password stays out of the log whatever its case.
  mark = monitor.lines.size();
  Command(u"pass typed-secret");
  EXPECT_TRUE(LoggedSince(mark, ">>>> PASS <password included here>")) << Diagnostics();
  EXPECT_EQ(monitor.Joined().find("typed-secret"), std::string::npos);
  // The log-on at the start of the test sent the account's real password, which has to be masked
  // in the same way as the typed one.
  EXPECT_EQ(monitor.Joined().find(server_->Password()), std::string::npos);
  EXPECT_TRUE(monitor.Has(">>>> PASS <password included here>"));
}

TEST_F(FtpServerTest, FolderAndFileCommands) {
  home_.WriteFile("up.txt", "upload");
  LogOn();
  Command(u"mkdir made");
  Command(u"cd made");
  // put takes the remote name first and the local path second. The remote name is relative to the
  // folder entered by cd, so the file lands in made/r.txt.
  Command(u"put r.txt " + home_.WidePath("up.txt"));
  EXPECT_TRUE(monitor.Has("Upload complete.")) << Diagnostics();
  EXPECT_EQ(server_->Read("made/r.txt"), "upload");
  Command(u"mv r.txt s.txt");
  EXPECT_EQ(server_->Read("made/s.txt"), "upload");
  Command(u"rm s.txt");
  // Read gives an empty string for a file that is gone. The uploaded text is not empty, so the two
  // cannot be confused.
  EXPECT_EQ(server_->Read("made/s.txt"), "");
  // The session steps out of the folder, by now empty, before removing it.
  Command(u"cd ..");
  Command(u"rmdir made");
  Command(u"cd nowhere");
  // The server's refusal reaches the log through the error callback alone. The command itself
  // returns 0, so the numbered error line of the missing-argument cases does not appear.
  EXPECT_TRUE(monitor.HasStart("error ERROR CALLBACK \"")) << Diagnostics();
  EXPECT_FALSE(monitor.HasStart("error \nError:")) << "a refused cd answers 0: " << Diagnostics();
  Command(u"bye");
  EXPECT_FALSE(session.IsConnected());
  EXPECT_TRUE(monitor.Has("Disconnecting"));
}

struct PolicyCase {
  const char* name;
  int32_t policy;
  // Null when the policy refuses the upload, in which case no new bytes are looked for.
  const char* stored;  // where the new bytes land
  int32_t result;
  // Only part of a line; it may stand anywhere within one logged line.
  const char* logged;
};

TEST_F(FtpServerTest, RemoteFileExistsPolicies) {
  home_.WriteFile("a.txt", "new");
  const std::u16string local = home_.WidePath("a.txt");
  const PolicyCase cases[] = {
      {"rename new", 0, "a.txt.2", TE_OK, "Setting new filename to \"a.txt.2\""},
      {"discard new", 1, nullptr, TE_FAIL, "\" already exists - cannot transfer!"},
      {"overwrite old", 2, "a.txt", TE_OK, "Deleting existing remote file \"a.txt\": OK"},
      {"rename old", 3, "a.txt", TE_OK, "\" to \"a.txt.2\": OK"},
  };
  LogOn();
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts with a.txt and a.txt.1 taken and a.txt.2 free, since the round before may
    // have renamed, replaced or added files. The first free name is thus a.txt.2: policy 0 stores
    // the new file there, policy 3 moves the old one there and gives a.txt to the new one.
    for (const char* name : {"a.txt", "a.txt.1"}) server_->Put(name, "old");
    ::unlink((server_->Root() + "/a.txt.2").c_str());
    session.Properties().FileExists = c.policy;
    monitor.lines.clear();
    EXPECT_EQ(Protocol().SendFile(local, u"a.txt", 0), c.result) << Diagnostics();
    bool logged = false;
    for (const std::string& line : monitor.lines) logged = logged || line.find(c.logged) != std::string::npos;
    EXPECT_TRUE(logged) << Diagnostics();
    if (c.stored) {
      EXPECT_EQ(server_->Read(c.stored), "new");
    }
    if (c.policy == 3) {
      EXPECT_EQ(server_->Read("a.txt.2"), "old") << "the old file under the free name";
    }
    if (c.policy == 1) {
      EXPECT_EQ(server_->Read("a.txt"), "old");
    }
  }

  // Without a file of that name every policy uploads under it.
  session.Properties().FileExists = 1;
  // Policy 1 is the one that refuses an existing name, so it shows best that a free name is not
  // affected.
  EXPECT_EQ(Protocol().SendFile(local, u"fresh.txt", 0), TE_OK) << Diagnostics();
  EXPECT_EQ(server_->Read("fresh.txt"), "new");

  // A rename the server refuses ends the transfer.
  server_->Put("ro/");
  server_->Put("ro/a.txt", "old");
  // Renaming needs write permission on the folder, which 0555 takes away, while the file in it can
  // still be found. No a.txt.1 exists here, so that is the free name the session tries.
  ASSERT_EQ(::chmod((server_->Root() + "/ro").c_str(), 0555), 0);
  session.Properties().FileExists = 3;
  monitor.lines.clear();
  EXPECT_EQ(Protocol().SendFile(local, u"ro/a.txt", 0), TE_FAIL);
  EXPECT_TRUE(monitor.HasStart("Renaming existing remote file \"ro/a.txt\" to \"ro/a.txt.1\": FAILED"))
      << Diagnostics();
  // After the failed rename the upload must not go on, or it would overwrite the file the policy
  // is meant to keep.
  EXPECT_EQ(server_->Read("ro/a.txt"), "old");
}

TEST_F(FtpServerTest, TextOrBinaryByTheLocalName) {
  home_.WriteFile("setup.INI", "[a]\nb=1\n");
  // The length is given because the text contains a zero byte; without it the string would end
  // after the first two characters.
  home_.WriteFile("data.bin", std::string("\r\n\0\xff", 4));
  LogOn();
  struct Case {
    int32_t setting;
    const char* file;
    const char* type;
  };
  for (const Case& c : {Case{2, "setup.INI", "TYPE A"}, Case{2, "data.bin", "TYPE I"},
                        Case{0, "data.bin", "TYPE A"}, Case{1, "setup.INI", "TYPE I"}}) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.setting));
    session.Properties().TransferMode = c.setting;
    // Both files are uploaded twice over the four cases, and overwriting keeps the second upload
    // from being refused or stored under another name.
    session.Properties().FileExists = 2;
    // The upload comes first because the download fetches the file it has just stored.
    for (bool upload : {true, false}) {
      // A fresh log-on sends the transfer's TYPE whatever came before.
      session.Disconnect();
      session.EnsureConnected();
      monitor.lines.clear();
      const std::u16string local = home_.WidePath(upload ? c.file : std::string("back-") + c.file);
      const std::u16string remote = ql::Utf8ToUtf16(c.file);
      const int32_t result = upload ? Protocol().SendFile(home_.WidePath(c.file), remote, 0)
                                    : Protocol().ReceiveFile(remote, local, 0);
      EXPECT_EQ(result, TE_OK) << Diagnostics();
      // The last TYPE before the data command.
      std::string type;
      // Earlier TYPE commands may belong to something other than the transfer, so each one
      // replaces the one before until STOR or RETR ends the search. substr(5) drops the arrows and
      // the space, leaving for example "TYPE A".
      for (const std::string& line : monitor.lines) {
        if (line.rfind(">>>> TYPE ", 0) == 0) type = line.substr(5);
        if (line.rfind(">>>> STOR", 0) == 0 || line.rfind(">>>> RETR", 0) == 0) break;
      }
      EXPECT_EQ(type, c.type) << (upload ? "upload\n" : "download\n") << Diagnostics();
    }
  }
  EXPECT_EQ(TempHome::ReadFile(home_.Path("back-setup.INI")), "[a]\nb=1\n");
}

TEST_F(FtpServerTest, SizesAreAskedBeforeDownloadsOnlyFromUnixHosts) {
  server_->Put("f.bin", "contents");
  LogOn();
  monitor.lines.clear();
  ASSERT_EQ(Protocol().ReceiveFile(u"f.bin", home_.WidePath("f1.bin"), 0), TE_OK) << Diagnostics();
  EXPECT_TRUE(monitor.Has(">>>> SIZE f.bin")) << Diagnostics();
  for (const char* system : {"VMS", "MVS"}) {
    // The server stays the same; only the session's record of the system type is replaced after
    // log-on, and that alone must stop the SIZE command. Each download gets a local name of its
    // own.
    session.systemType = system;
    monitor.lines.clear();
    ASSERT_EQ(Protocol().ReceiveFile(u"f.bin", home_.WidePath(std::string("f-") + system), 0), TE_OK);
    EXPECT_FALSE(monitor.HasStart(">>>> SIZE")) << system << "\n" << Diagnostics();
  }
}

TEST_F(FtpServerTest, ALogOnInAnotherFolderReturnsToTheFirstOne) {
  server_->Put("sub/");
  LogOn();
  ASSERT_EQ(session.homeDirs.size(), 1u);
  const std::u16string first = session.homeDirs[0].path;
  EXPECT_FALSE(monitor.Has("Not in normal directory - resetting"));

  // The same log-on landing where it landed before logs nothing.
  session.Disconnect();
  session.EnsureConnected();
  ASSERT_TRUE(session.IsConnected());
  EXPECT_FALSE(monitor.Has("Not in normal directory - resetting")) << Diagnostics();

  // One that lands elsewhere changes back.
  const std::u16string sub = first + (first.ends_with(u"/") ? u"sub" : u"/sub");
  // The server cannot easily be made to land elsewhere, so the remembered folder is changed
  // instead. The next log-on lands in the old folder, finds that it differs from sub and changes
  // to sub, which is why sub has to exist on the server.
  session.homeDirs[0].path = sub;
  session.Disconnect();
  session.EnsureConnected();
  EXPECT_TRUE(monitor.Has("Not in normal directory - resetting")) << Diagnostics();
  Command(u"pwd");
  EXPECT_EQ(monitor.lines.back(), ql::Utf16ToUtf8(sub));
  // The repeated log-ons must find the existing entry and not add another.
  EXPECT_EQ(session.homeDirs.size(), 1u);
}

TEST_F(FtpServerTest, LogOnDetailsFromTheEnvironmentWhenTheKernelHasNone) {
  TFProperties& p = session.Properties();
  p.UseEnvVars = true;
  p.username_envvar = u"QL_TEST_FTP_USER";
  p.password_envvar = u"QL_TEST_FTP_PASSWORD";
  p.username = u"not-this";
  p.password = u"nor-this";
  home_.SetVariable("QL_TEST_FTP_USER", server_->UserName());
  // The user name can be had from the environment but the password cannot. The stored password and
  // the one handed to Connect must not step in for it, so no connection is even tried.
  home_.SetVariable("QL_TEST_FTP_PASSWORD", nullptr);
  Connect("127.0.0.1", server_->Port(), "not-this", "nor-this");
  EXPECT_FALSE(session.IsConnected());
  EXPECT_FALSE(monitor.HasStart("Connecting to")) << "no attempt without a password: " << Diagnostics();

  home_.SetVariable("QL_TEST_FTP_PASSWORD", server_->Password());
  session.Properties().address = u"127.0.0.1";
  // With both variables set, Prepare logs on by itself. The logged user name shows that the
  // environment won over the stored "not-this".
  Protocol().Prepare();
  EXPECT_TRUE(session.IsConnected()) << Diagnostics();
  EXPECT_TRUE(monitor.Has("Connecting to 127.0.0.1 as " + server_->UserName())) << Diagnostics();
}

}  // namespace
}  // namespace ql::xfer::test
