// telnet.so with security "SSH Tunnel" against a real sshd on 127.0.0.1:
// with SSHOnly, the session runs over an SSH shell; without it, an SSH
// tunnel carries the telnet connection to a telnetd behind the SSH server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "api/commsmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/scrambler.h"
#include "testing/contains.h"
#include "testing/inetdspawner.h"
#include "testing/sshdserver.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "telnetlibrary.h"
#include "text/utf16.h"

namespace telnettest {
namespace {

using Clock = std::chrono::steady_clock;
// A bound against hanging on a loaded machine, not a measure of speed.
constexpr auto kPatience = std::chrono::seconds(60);
// The account's shell (/bin/sh) shows this when it waits for a command.
// Tests type only then: a write the session cannot take yet makes the
// library poll, and what those polls read is not kept.
constexpr char kShellPrompt[] = "$ ";

using ql::testing::Contains;

// Each test gets its own sshd, temporary home and telnet library. telnet_ is optional so that a
// test can replace it and start a second session against the same server and home.
class TelnetSshTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    server_ = std::make_unique<ql::testing::SshdServer>();
    // GTEST_SKIP returns from SetUp, so telnet_ stays empty when the server cannot be used;
    // TearDown copes with that because resetting an empty holder does nothing.
    if (!server_->Started()) GTEST_SKIP() << "openssh-server is not installed";
    if (!server_->HasPassword()) GTEST_SKIP() << "password logons need an account of the test's own (root)";
    telnet_.emplace();
    ASSERT_TRUE(telnet_->Loaded());
    telnet_->kernel.terminalTypes[0] = u"xterm";
    telnet_->kernel.rows = 24;
    telnet_->kernel.columns = 80;
  }
  void TearDown() override {
    // The session goes first, while its server still runs, and the home goes last because the
    // session's files are in it.
    telnet_.reset();
    server_.reset();
    TempHomeTest::TearDown();
  }

  // A session file for the telnet host and port, through the SSH server.
  std::u16string Config(uint16_t telnetPort, bool sshOnly, const std::string& more = "") {
    // The user name and password are written scrambled. `more` comes last and so falls in the
    // [Telnet] section unless it opens another.
    const std::string text = "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" + std::to_string(telnetPort) +
                             "\r\nSSLEnabled=2\r\nSSHOnly=" + (sshOnly ? "1" : "0") +
                             "\r\nSSHHost=127.0.0.1\r\nSSHPort=" + std::to_string(server_->Port()) +
                             "\r\nSSHUsername=" + Scrambled(server_->UserName()) +
                             "\r\nSSHPassword=" + Scrambled(server_->Password()) + "\r\n" + more;
    // Each call overwrites the same session.qlc, so one test has one configuration at a time.
    Home().WriteFile("session.qlc", text);
    telnet_->kernel.configFile = Home().WidePath("session.qlc");
    return telnet_->kernel.configFile;
  }
  static std::string Scrambled(const std::string& text) {
    return ql::Utf16ToUtf8(::ScrambleText(ql::Utf8ToUtf16(text)));
  }

  // Reads until the text has arrived or the patience runs out.
  std::string ReadFor(const std::string& text) {
    std::string read;
    // ReadUntil starts from an empty string each time, so the search runs over the joined result
    // here, and each call waits just for the text's first character. The deadline is checked
    // between calls, so the last one may run past it.
    const auto giveUp = Clock::now() + kPatience;
    while (!Contains(read, text) && Clock::now() < giveUp) read += telnet_->ReadUntil(text.substr(0, 1));
    return read;
  }
  // Reads until the session is idle.
  std::string ReadToTheEnd() {
    std::string read;
    const auto giveUp = Clock::now() + kPatience;
    // ReadUntilIdle also returns when its own 30 seconds are up, so it is repeated while the
    // session still reports a connection.
    do {
      read += telnet_->ReadUntilIdle();
    } while (telnet_->ConnectState() != 0 && Clock::now() < giveUp);
    return read;
  }
  std::string KnownHosts() const { return ql::testing::TempHome::ReadFile(Home().Path("known_hosts")); }

  std::unique_ptr<ql::testing::SshdServer> server_;
  std::optional<TelnetLibrary> telnet_;
};

TEST_F(TelnetSshTest, SshOnlySessionRunsOverTheShellAndTrustsTheHostTheUserAccepted) {
  // One prepared answer, for the one question expected: whether to accept the unknown host key.
  telnet_->kernel.answers = {kAnswerYes};
  // This test starts no telnetd, so port 23 is only a value in the file; the shell prompt has to
  // come through the SSH server.
  ASSERT_EQ(telnet_->Connect(Config(23, true)), TE_OK);
  ASSERT_TRUE(Contains(ReadFor(kShellPrompt), kShellPrompt));
  // The terminal echoes the typed line, which holds X$((6*7)) but not X42. Waiting for X42
  // therefore waits for the command's output, and the values printed before it have arrived too.
  telnet_->Write("echo T${TERM}E S$(stty size)E X$((6*7))\r");
  const std::string read = ReadFor("X42");
  EXPECT_TRUE(Contains(read, "X42")) << read;
  EXPECT_TRUE(Contains(read, "Txterm")) << read;
  // stty size prints rows before columns, so the 24 rows and 80 columns set on the fake kernel
  // come out as "24 80".
  EXPECT_TRUE(Contains(read, "S24 80E")) << read;
  ASSERT_EQ(telnet_->kernel.questions.size(), 1u);
  EXPECT_TRUE(Contains(telnet_->kernel.questions[0].text, u"The authenticity of host '127.0.0.1' can't be established."));
  EXPECT_TRUE(KnownHosts().starts_with("127.0.0.1 ssh-ed25519 SHA256:")) << KnownHosts();
  EXPECT_FALSE(Contains(read, server_->Password()));
  // A window change reaches the shell's pseudo-terminal.
  EXPECT_EQ(telnet_->Message(kCmMsgWindowSize, (100u << 16) | 30u, nullptr), TE_OK);
  telnet_->Write("echo S$(stty size)E Z$((5*5))\r");
  const std::string resized = ReadFor("Z25");
  // The message carried 100 columns in its high 16 bits and 30 rows in its low 16 bits; stty
  // prints the rows first.
  EXPECT_TRUE(Contains(resized, "S30 100E")) << resized;

  // Ending the shell ends the session from the server's side, without a call to Disconnect.
  telnet_->Write("exit\r");
  ReadToTheEnd();
  EXPECT_EQ(telnet_->ConnectState(), 0);
  // Known now: the next session asks nothing.
  telnet_.emplace();
  // The new library brings a new fake kernel with no answers prepared and no questions recorded.
  // What carries over is the home directory, with the known_hosts entry the first session wrote.
  telnet_->kernel.terminalTypes[0] = u"xterm";
  ASSERT_EQ(telnet_->Connect(Config(23, true)), TE_OK);
  ASSERT_TRUE(Contains(ReadFor(kShellPrompt), kShellPrompt));
  telnet_->Write("echo Y$((7*7))\r");
  EXPECT_TRUE(Contains(ReadFor("Y49"), "Y49"));
  EXPECT_TRUE(telnet_->kernel.questions.empty());
  EXPECT_EQ(telnet_->Disconnect(), TE_OK);
}

TEST_F(TelnetSshTest, SshOnlyTracesGoIntoTheTerminalWithoutThePassword) {
  telnet_->kernel.answers = {kAnswerYes};
  ASSERT_EQ(telnet_->Connect(Config(23, true, "Verbose=2\r\n")), TE_OK);
  // Reading is collected from the start, because the traces of the key exchange come before the
  // prompt and ReadFor returns only what it read itself.
  std::string read = ReadFor(kShellPrompt);
  telnet_->Write("echo V$((5*5))\r");
  read += ReadFor("V25");
  EXPECT_TRUE(Contains(read, std::string(56, '-') + "\nServerAuthentication\nKeyAlgorithm: ssh-ed25519\n")) << read;
  EXPECT_TRUE(Contains(read, "ChannelId: 0\n")) << read;
  EXPECT_FALSE(Contains(read, server_->Password()));
  EXPECT_EQ(telnet_->Disconnect(), TE_OK);
}

TEST_F(TelnetSshTest, SshOnlyRefusesAChangedHostKeyWithAWarning) {
  // The entry has the same host and key type as the server's but another fingerprint, so the host
  // counts as known with a different key.
  Home().WriteFile("known_hosts", "127.0.0.1 ssh-ed25519 SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\r\n");
  const int32_t connected = telnet_->Connect(Config(23, true));
  // The refusal may come from Connect itself or later, while the session is polled. Reading to the
  // end covers the second case, and the checks below hold for both.
  if (connected == TE_OK) ReadToTheEnd();
  EXPECT_EQ(telnet_->ConnectState(), 0);
  ASSERT_EQ(telnet_->kernel.shownMessages.size(), 1u);
  EXPECT_TRUE(Contains(telnet_->kernel.shownMessages[0].text, u"WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!"));
  EXPECT_TRUE(telnet_->kernel.questions.empty()) << "a changed key is never put as a question";
  // The server's own log shows that the session stopped before user authentication began, so no
  // password was offered.
  EXPECT_FALSE(Contains(server_->Log(), "userauth-request")) << "nothing was sent for the user";
}

// Adds a telnetd behind the SSH server, so a session has two hops: SSH to the server, then telnet
// from there.
class TelnetTunnelTest : public TelnetSshTest {
 protected:
  void SetUp() override {
    TelnetSshTest::SetUp();
    // A skip in the base SetUp returns only from that function; without this check the rest would
    // run with no library opened.
    if (IsSkipped()) return;
    if (ql::testing::FindProgram("/usr/sbin/telnetd").empty()) GTEST_SKIP() << "inetutils-telnetd is not installed";
    telnetd_ = ql::testing::StartTelnetd(Home(), ql::testing::kReportingLoginScript, 0755);
    ASSERT_TRUE(telnetd_->Started());
  }
  void TearDown() override {
    // The session closes before the telnetd it talks to. The base class resets telnet_ again,
    // which does nothing by then.
    telnet_.reset();
    telnetd_.reset();
    TelnetSshTest::TearDown();
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(TelnetTunnelTest, TelnetRunsThroughTheTunnelToTheTelnetdBehindTheServer) {
  telnet_->kernel.answers = {kAnswerYes};
  ASSERT_EQ(telnet_->Connect(Config(telnetd_->Port(), false)), TE_OK);
  const std::string greeting = ReadFor("READY");
  ASSERT_TRUE(Contains(greeting, "READY")) << greeting;
  telnet_->Write("line typed\r");
  // The sizes are awaited before the script is let go, so its report is already collected when the
  // connection closes.
  std::string read = ReadFor("SIZE=24 80\r\n");
  // The line that lets the script end.
  telnet_->Write("\r");
  read += ReadToTheEnd();
  EXPECT_TRUE(Contains(read, "GOT=line typed\r\n")) << read;
  EXPECT_TRUE(Contains(read, "TERM=xterm\r\n")) << read;
  EXPECT_TRUE(Contains(read, "SIZE=24 80\r\n")) << read;
  EXPECT_EQ(telnet_->ConnectState(), 0);
  // Exactly one connection reached the telnetd.
  EXPECT_EQ(telnetd_->Accepted(), 1u);
  ASSERT_EQ(telnet_->kernel.questions.size(), 1u);
  EXPECT_TRUE(KnownHosts().starts_with("127.0.0.1 ssh-ed25519 SHA256:")) << KnownHosts();
  // direct-tcpip is the SSH channel type for a forwarded TCP connection. The telnetd also listens
  // on this machine, so the server's log is what tells the tunnel from a direct connection.
  EXPECT_TRUE(server_->WaitForLog("direct-tcpip")) << "the server carried the connection";
}

TEST_F(TelnetTunnelTest, UnansweredHostKeyQuestionNeverReachesTheTelnetHost) {
  // No answer is prepared on the fake kernel, so the host key question is put but never accepted.
  const int32_t connected = telnet_->Connect(Config(telnetd_->Port(), false));
  if (connected == TE_OK) ReadToTheEnd();
  EXPECT_EQ(telnet_->ConnectState(), 0);
  ASSERT_EQ(telnet_->kernel.questions.size(), 1u);
  // The tunnel's far end is not opened before the host key is accepted, so the telnetd sees no
  // connection.
  EXPECT_EQ(telnetd_->Accepted(), 0u);
  // Without an acceptance no key is recorded, and a later session would have to ask again.
  EXPECT_EQ(KnownHosts(), "");
}

}  // namespace
}  // namespace telnettest
