// The shell of an SSH session against a real sshd: the pseudo-terminal and
// its size as the host sees it, data both ways with bounded queues, the
// host ending the channel or the connection, and keep-alive messages.
#include <poll.h>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "sshtesting.h"
#include "testing/contains.h"

namespace {

using namespace ql::net;
using namespace ql::net::testing;
using ql::testing::SshdSettings;
using Kind = SshEvent::Kind;

using ql::testing::Contains;

class SshShellTest : public SshTest {
 protected:
  void SetUp() override {
    SshTest::SetUp();
    server_ = StartServer();
    UseKey(*server_, client_.Options());
  }

  std::unique_ptr<ql::testing::SshdServer> server_;
  ClientRecorder sink_;
  SshClient client_{sink_};
};

TEST_F(SshShellTest, HostSeesTheTerminalTypeAndSizeAndEachWindowChange) {
  OpenShell(client_, sink_, server_->Port());
  const std::vector<SshEvent> opened = {{Kind::HostKey, 0}, {Kind::Connected, 0}, {Kind::ChannelOpened, 0},
                                        {Kind::ReadyToSend, 0}};
  ASSERT_EQ(std::vector<SshEvent>(sink_.events.begin(), sink_.events.begin() + 4), opened) << Describe(sink_.events);
  EXPECT_TRUE(Run(client_, sink_, "echo T${TERM}E S$(stty size)E", "TxtermE S24 80E")) << sink_.received;
  ASSERT_EQ(client_.SetWindowSize(132, 40), 0);
  EXPECT_TRUE(Run(client_, sink_, "echo S$(stty size)E", "S40 132E")) << sink_.received;
  EXPECT_EQ(client_.SetWindowSize(0, 40), WSAEINVAL);
  EXPECT_EQ(client_.OpenShell("xterm", 80, 24), WSAEALREADY);
}

TEST_F(SshShellTest, HostEndingTheShellClosesTheChannelAfterItsLastBytes) {
  OpenShell(client_, sink_, server_->Port());
  ASSERT_TRUE(Run(client_, sink_, "echo ready", "ready\r\n"));
  const std::string goodbye = "echo L$((6*7))ast; exit\n";
  ASSERT_EQ(client_.Send(goodbye.data(), goodbye.size()).accepted, goodbye.size());
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::ChannelClosed) > 0; })) << Describe(sink_.events);
  EXPECT_TRUE(Contains(sink_.received, "L42ast")) << sink_.received;
  // Nothing arrives after the close.
  const auto closed = std::find(sink_.events.begin(), sink_.events.end(), SshEvent{Kind::ChannelClosed, 0});
  EXPECT_EQ(std::count(closed, sink_.events.end(), SshEvent{Kind::DataIn, 0}), 0) << Describe(sink_.events);
  EXPECT_EQ(client_.ChannelState(), SshChannelState::Closed);
  EXPECT_EQ(client_.Send("x", 1).error, WSAESHUTDOWN);
  EXPECT_EQ(client_.SetWindowSize(80, 24), WSAENOTCONN);
  EXPECT_EQ(client_.State(), SshState::Connected);
  client_.Disconnect();
  EXPECT_EQ(sink_.events.back(), (SshEvent{Kind::Disconnected, 0})) << Describe(sink_.events);
}

TEST_F(SshShellTest, HostDroppingTheConnectionEndsItWithAReset) {
  OpenShell(client_, sink_, server_->Port());
  // The shell's parent is the server process that carries the connection.
  const std::string line = "kill -9 $PPID\n";
  ASSERT_EQ(client_.Send(line.data(), line.size()).accepted, line.size());
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; })) << Describe(sink_.events);
  EXPECT_EQ(sink_.events.back(), (SshEvent{Kind::Disconnected, WSAECONNRESET})) << Describe(sink_.events);
  EXPECT_EQ(client_.State(), SshState::Disconnected);
}

TEST_F(SshShellTest, PausedOwnerHoldsTheHostBackWithinTheQueueLimit) {
  client_.Options().receiveQueueLimit = 4096;
  OpenShell(client_, sink_, server_->Port());
  ASSERT_TRUE(Run(client_, sink_, "stty -echo; echo E$((1+1))", "E2"));
  client_.SetAcceptData(false);
  const std::string command = "head -c 300000 /dev/zero | tr '\\0' y; echo; echo D$((1+1))NE\n";
  ASSERT_EQ(client_.Send(command.data(), command.size()).accepted, command.size());
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.ReceiveQueued() == 4096; }));
  EXPECT_EQ(client_.PollEvents() & POLLIN, 0) << "a full queue stops reading";
  for (int i = 0; i < 20; ++i) {
    pollfd entry{client_.Fd(), client_.PollEvents(), 0};
    poll(&entry, 1, 10);
    client_.DoEvents();
  }
  EXPECT_EQ(client_.ReceiveQueued(), 4096u);
  std::string taken;
  ASSERT_TRUE(PumpUntil(client_, [&] {
    char buffer[1000];
    taken.append(buffer, client_.Receive(buffer, sizeof buffer));
    return Contains(taken, "D2NE");
  }));
  EXPECT_EQ(std::count(taken.begin(), taken.end(), 'y'), 300000);
  EXPECT_LE(client_.ReceiveQueued(), 4096u);
}

TEST_F(SshShellTest, SendingMoreThanTheQueueTakesWaitsForRoom) {
  client_.Options().sendQueueLimit = 8192;
  OpenShell(client_, sink_, server_->Port());
  ASSERT_TRUE(Run(client_, sink_, "stty raw -echo; echo R$((2+2))", "R4"));
  // The payload goes out once head reads the terminal: a shell reading its
  // next line in raw mode would take some of it.
  ASSERT_TRUE(Run(client_, sink_, "echo H$((3+3)); head -c 200000 | wc -c", "H6"));
  const size_t from = sink_.received.size();
  const std::string payload(200000, 'q');
  size_t sent = 0;
  size_t shortSends = 0;
  ASSERT_TRUE(PumpUntil(client_, [&] {
    while (sent < payload.size()) {
      const SendResult result = client_.Send(payload.data() + sent, payload.size() - sent);
      sent += result.accepted;
      if (result.error == WSAEWOULDBLOCK || sent < payload.size()) {
        ++shortSends;
        break;
      }
      EXPECT_EQ(result.error, 0);
    }
    return sent == payload.size();
  }));
  EXPECT_GT(shortSends, 0u);
  EXPECT_GT(sink_.Count(Kind::ReadyToSend), 1u);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.received.find("200000", from) != std::string::npos; }))
      << sink_.received.substr(from);
}

TEST_F(SshShellTest, ServerWithoutPseudoTerminalsStillRunsTheShell) {
  SshdSettings settings;
  settings.configuration.push_back("PermitTTY no");
  const auto server = StartServer(settings);
  ClientRecorder sink;
  SshClient client(sink);
  UseKey(*server, client.Options());
  OpenShell(client, sink, server->Port());
  EXPECT_TRUE(std::find(sink.notes.begin(), sink.notes.end(), "The server refused a pseudo-terminal") !=
              sink.notes.end());
  EXPECT_TRUE(Run(client, sink, "echo X$((6*7))Y; tty", "X42Y")) << sink.received;
}

TEST_F(SshShellTest, IdleConnectionSendsKeepAliveMessages) {
  ManualClock clock;
  ClientRecorder sink;
  SshClient client(sink, clock);
  UseKey(*server_, client.Options());
  client.Options().keepAliveMs = 10000;
  OpenShell(client, sink, server_->Port());
  EXPECT_EQ(client.PollTimeoutMs(), 10000);
  EXPECT_FALSE(Contains(server_->Log(), "SSH2_MSG_IGNORE"));
  clock.Advance(9000);
  ASSERT_TRUE(Run(client, sink, "echo A$((1+1))", "A2"));
  EXPECT_EQ(client.PollTimeoutMs(), 10000) << "sending starts the time over";
  clock.Advance(10000);
  EXPECT_EQ(client.PollTimeoutMs(), 0);
  client.DoEvents();
  EXPECT_TRUE(server_->WaitForLog("Received SSH2_MSG_IGNORE"));
  EXPECT_EQ(client.PollTimeoutMs(), 10000);
  EXPECT_TRUE(Run(client, sink, "echo B$((1+2))", "B3")) << "the connection goes on";
}

}  // namespace
