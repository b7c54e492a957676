// The SSH layer in the telnet module's flavour, and the SSH tunnel, against a
// real sshd: status bits, the shell's bytes, window changes, traces in the
// data stream, the end of the shell, and a tunnelled connection.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "commsbase/commscodes.h"
#include "platform/net/tcplistener.h"
#include "sshlayer/sshlayer.h"
#include "sshlayer/sshtunnel.h"
#include "testing/contains.h"
#include "testing/sshdserver.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace {

using WallClock = std::chrono::steady_clock;

using ql::testing::Contains;

// Records what the layer reports and answers its questions.
class Owner : public ql::SshLayerOwner {
 public:
  // The flag tells who ended the connection: the tests expect true after their own Disconnect and
  // false when the host or a failed logon ends it.
  void SshConnectionClosed(bool userRequest) override { closed.push_back(userRequest); }
  // Answers at once with the preset value. The default accepts an unknown host key, and a test
  // that wants a refusal sets answer before it connects.
  int32_t SshAskUser(const std::u16string& text, const char16_t*, int32_t) override {
    questions.push_back(ql::Utf16LowBytes(text));
    return answer;
  }
  void SshShowWarning(const std::u16string& text) override { warnings.push_back(ql::Utf16LowBytes(text)); }

  int32_t answer = kAnswerYes;
  std::vector<bool> closed;
  std::vector<std::string> questions;
  std::vector<std::string> warnings;
};

// Calls the poll until done() holds; false after a minute (a bound
// against hanging, not a measure of speed).
bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done) {
  const auto giveUp = WallClock::now() + std::chrono::seconds(60);
  // The condition is tested before the first poll, so one that already holds returns true without
  // polling. Conditions on a cached value therefore need that value set beforehand.
  while (!done()) {
    if (WallClock::now() > giveUp) return false;
    poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class SshLayerTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    server_ = std::make_unique<ql::testing::SshdServer>();
    ASSERT_TRUE(server_->Started());
    // The skip returns from this function only. A derived SetUp goes on running and has to ask
    // IsSkipped() itself.
    if (!server_->HasPassword()) GTEST_SKIP() << "password logons need an account of the test's own (root)";
    params_.host = "127.0.0.1";
    params_.port = server_->Port();
    params_.userName = server_->UserName();
    params_.password = server_->Password();
    params_.terminalType = "vt220";
    params_.knownHostsFile = Home().Path("known_hosts");
  }

  // Polls the layer, collecting what it queues, until done() holds.
  bool Poll(const std::function<bool()>& done) {
    return PollUntil(
        [&] {
          // The status is taken before the read, so when it turns 0 the same round still collects
          // queued bytes before done() is asked.
          status_ = ssh_.Status();
          char buffer[1024];
          lastRead_ = ssh_.Read(buffer, sizeof buffer);
          // Zero and negative results add nothing to received_.
          if (lastRead_ > 0) received_.append(buffer, static_cast<size_t>(lastRead_));
        },
        done);
  }
  bool Connect() {
    ssh_.SetParams(params_);
    if (ssh_.Connect() != 0) return false;
    // Poll asks its condition first, and status_ starts at 0, which the condition below takes for
    // an ended connection. Without this line the wait would be over before it began.
    status_ = ssh_.Status();
    // The wait ends on connected (bit 2) or on the end of the attempt (0), and the second test of
    // the bit tells the two apart.
    return Poll([&] { return (status_ & 2) || status_ == 0; }) && (status_ & 2) && AwaitPrompt();
  }
  // Lines typed before the shell prompts may be lost to its start-up.
  bool AwaitPrompt() {
    // The whole of received_ is searched, so this waits for the first prompt of the connection and
    // holds at once after that.
    return Poll([&] { return received_.find("$ ") != std::string::npos; });
  }
  bool Type(const std::string& line, const std::string& expected) {
    const std::string typed = line + "\n";
    // Only bytes arriving after this point count, so the output of an earlier command can't
    // satisfy the wait.
    const size_t from = received_.size();
    return ssh_.Send(typed.data(), typed.size()) == typed.size() &&
           Poll([&] { return received_.find(expected, from) != std::string::npos; });
  }

  std::unique_ptr<ql::testing::SshdServer> server_;
  ql::SshLayerParams params_;
  Owner owner_;
  // Declared after owner_, because members are built in this order and destroyed in reverse: the
  // owner exists for as long as the layer that was given it.
  SSH ssh_{owner_, ql::kTelnetSshFlavour};
  uint32_t status_ = 0;
  int64_t lastRead_ = 0;
  std::string received_;
};

TEST_F(SshLayerTest, TelnetFlavourRunsTheShellWithItsStatusBits) {
  ssh_.SetParams(params_);
  ASSERT_EQ(ssh_.Connect(), 0);
  // The mask keeps the connecting bit (1) and the connected bit (2). Connect returns 0 while the
  // logon is still under way, so only the first is set here.
  EXPECT_EQ(ssh_.Status() & 3, 1u) << "connecting";
  ASSERT_TRUE(Poll([&] { return status_ & 2; }));
  EXPECT_EQ(ssh_.State(), SSH::kStateShellStarted);
  ASSERT_TRUE(AwaitPrompt());
  // The known hosts file has no entry for this server yet, so its key is asked about once. The
  // default yes is what puts the entry checked below into the file.
  ASSERT_EQ(owner_.questions.size(), 1u);
  EXPECT_TRUE(Contains(owner_.questions[0], "' can't be established.\n\nssh-ed25519 key fingerprint is SHA256:"));
  EXPECT_TRUE(Contains(ql::testing::TempHome::ReadFile(params_.knownHostsFile), "127.0.0.1 ssh-ed25519 SHA256:"));

  // The terminal echoes the typed line, so the expected text must differ from it. Only the shell
  // turns $TERM and stty's answer into "Tvt220 S24 80".
  EXPECT_TRUE(Type("echo T$TERM S$(stty size)", "Tvt220 S24 80")) << received_;
  const std::string slow = "sleep 0.3; echo L$((5+5))\n";
  ASSERT_EQ(ssh_.Send(slow.data(), slow.size()), slow.size());
  // This wait calls Status but never Read, so whatever arrives stays queued and shows as bit 4.
  // Poll would empty the queue in each round.
  ASSERT_TRUE(PollUntil([] {}, [&] { return (ssh_.Status() & 4) != 0; })) << "data queued";
  EXPECT_GT(ssh_.PendingBytes(), 0u);
  // Rows come first, then columns, the order in which stty size prints them.
  ssh_.SetWindowSize(30, 100);
  EXPECT_TRUE(Type("echo S$(stty size)", "S30 100")) << received_;

  EXPECT_EQ(ssh_.Disconnect(), 0);
  EXPECT_EQ(ssh_.Status(), 0u);
  EXPECT_EQ(owner_.closed, std::vector<bool>{true});
  EXPECT_EQ(ssh_.Disconnect(), 0);
  EXPECT_EQ(owner_.closed.size(), 1u) << "an idle layer does nothing";
}

TEST_F(SshLayerTest, TracesGoIntoTheDataStreamWithLineFeeds) {
  // Tracing is switched on before Connect, since the blocks checked below describe the logon and
  // the opening of the channel.
  ssh_.SetTrace(true, 2);
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(Type("echo x$((1+1))", "x2"));
  const std::string rule(56, '-');
  EXPECT_TRUE(Contains(received_, rule + "\nServerAuthentication\nKeyAlgorithm: ssh-ed25519\n")) << received_;
  EXPECT_TRUE(Contains(received_, rule + "\nChannel Opened\nChannelId: 0\n" + rule + "\n")) << received_;
  EXPECT_TRUE(Contains(received_, "Authentication methods offered: "));
  // Trace lines end in a bare line feed, so no rule may follow a carriage return and line feed.
  EXPECT_FALSE(Contains(received_, "\r\n" + rule));
  EXPECT_FALSE(Contains(received_, server_->Password()));
}

TEST_F(SshLayerTest, WithoutTracingTheStreamHoldsOnlyTheShell) {
  // The level stays at 2, as in the test above, so the switch alone has to silence the traces.
  ssh_.SetTrace(false, 2);
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(Type("echo y$((1+2))", "y3"));
  EXPECT_FALSE(Contains(received_, std::string(56, '-')));
}

TEST_F(SshLayerTest, HostEndingTheShellDrainsTheQueueThenReportsTheEnd) {
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Type("echo ready", "ready"));
  // The sum keeps the echoed command from matching: "L42ast" can only come from the shell. With
  // exit on the same line, that output and the end of the shell arrive close together.
  const std::string goodbye = "echo L$((6*7))ast; exit\n";
  ASSERT_EQ(ssh_.Send(goodbye.data(), goodbye.size()), goodbye.size());
  ASSERT_TRUE(Poll([&] { return status_ == 0; }));
  EXPECT_TRUE(Contains(received_, "L42ast")) << received_;
  EXPECT_EQ(owner_.closed, std::vector<bool>{false});
  // Once the shell has ended, Send takes none of the bytes.
  EXPECT_EQ(ssh_.Send("x", 1), 0u);
}

TEST_F(SshLayerTest, TelnetFlavourLeavesKeyboardQuestionsUnanswered) {
  params_.password.clear();
  ssh_.SetParams(params_);
  ASSERT_EQ(ssh_.Connect(), 0);
  // Sets status_ from the running attempt. Left at its initial 0, it would satisfy the condition
  // below before the first poll.
  status_ = ssh_.Status();
  ASSERT_TRUE(Poll([&] { return status_ == 0; }));
  EXPECT_EQ(owner_.closed, std::vector<bool>{false});
  EXPECT_EQ(ssh_.State(), SSH::kStateIdle);
}

// A socket connected to the port on 127.0.0.1, or -1.
int ConnectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // On success the caller owns the descriptor and closes it. A failed connect closes it here, so
  // -1 leaves nothing open.
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

class SshTunnelTest : public SshLayerTest {
 protected:
  void SetUp() override {
    SshLayerTest::SetUp();
    // A skip in the base SetUp doesn't stop this function, and without a password account there is
    // nothing to set the tunnel up with.
    if (IsSkipped()) return;
    // The target listens first, because the port passed to SetRemotePort below is known only then.
    ASSERT_EQ(target_.Listen(), 0);
    ql::SshTunnelParams params;
    params.sshHost = "127.0.0.1";
    params.sshPort = server_->Port();
    params.userName = server_->UserName();
    params.password = server_->Password();
    params.knownHostsFile = Home().Path("known_hosts");
    tunnel_.SetParams(params);
    tunnel_.SetRemoteHost("127.0.0.1");
    tunnel_.SetRemotePort(target_.LocalEndpoint().Port());
  }

  ql::net::TcpListener target_;
  SSHTun tunnel_{owner_};
};

TEST_F(SshTunnelTest, CarriesTheSessionsConnectionToTheTarget) {
  EXPECT_EQ(tunnel_.LocalPort(), 0);
  ASSERT_EQ(tunnel_.Connect(), 0);
  EXPECT_EQ(tunnel_.LocalHost(), "127.0.0.1");
  ASSERT_NE(tunnel_.LocalPort(), 0);
  // Connect has opened the local listener, so this succeeds while the tunnel still reports
  // kConnecting.
  const int local = ConnectTo(tunnel_.LocalPort());
  ASSERT_GE(local, 0);
  // The condition calls Status itself, so the poll has nothing to do.
  ASSERT_TRUE(PollUntil([] {}, [&] { return tunnel_.Status() != SSHTun::kConnecting; }));
  ASSERT_EQ(tunnel_.Status(), SSHTun::kConnected);
  EXPECT_EQ(tunnel_.State(), SSHTun::kStateForwarding);
  EXPECT_EQ(owner_.questions.size(), 1u);
  const int second = ConnectTo(tunnel_.LocalPort());
  EXPECT_LT(second, 0) << "the listener closed with its one accept";
  if (second >= 0) close(second);
  int remote = -1;
  // The accept is tried again until the forwarded connection arrives, with a Status call between
  // attempts. The assignment inside the condition keeps the accepted descriptor for the transfer
  // below.
  ASSERT_TRUE(PollUntil([&] { tunnel_.Status(); }, [&] { return (remote = accept(target_.Fd(), nullptr, nullptr)) >= 0; }));
  ASSERT_EQ(send(local, "hello", 5, 0), 5);
  std::string got;
  ASSERT_TRUE(PollUntil([&] { tunnel_.Status(); },
                        [&] {
                          char buffer[16];
                          // MSG_DONTWAIT returns at once when nothing has arrived, so the loop
                          // gets back to calling Status. The five bytes may come in pieces and are
                          // gathered until the whole word is there.
                          const ssize_t n = recv(remote, buffer, sizeof buffer, MSG_DONTWAIT);
                          if (n > 0) got.append(buffer, static_cast<size_t>(n));
                          return got == "hello";
                        }));
  // Both ends are closed before the wait for status 0, the sign that the tunnel is over.
  close(remote);
  close(local);
  ASSERT_TRUE(PollUntil([] {}, [&] { return tunnel_.Status() == 0; }));
  EXPECT_TRUE(owner_.closed.empty()) << "the tunnel reports nothing";
}

TEST_F(SshTunnelTest, RefusedHostKeyNeverForwards) {
  // Set before Connect, so that the refusal is ready when the host key question comes.
  owner_.answer = kAnswerNo;
  ASSERT_EQ(tunnel_.Connect(), 0);
  // The local side accepts the connection although the host key is refused later. The test is that
  // it then ends without having been forwarded.
  const int local = ConnectTo(tunnel_.LocalPort());
  ASSERT_GE(local, 0);
  ASSERT_TRUE(PollUntil([] {}, [&] { return tunnel_.Status() == 0; }));
  EXPECT_EQ(owner_.questions.size(), 1u);
  char byte;
  // A result of 0 is an orderly end of the stream, where an error would give -1.
  EXPECT_EQ(recv(local, &byte, 1, 0), 0) << "the local connection is closed";
  close(local);
}

}  // namespace
