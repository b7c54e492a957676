// The SSH forward against a real sshd: its listener on 127.0.0.1 takes one
// connection of this process, the server connects to the target, and bytes
// flow both ways until both sides end.
#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include "nettesting.h"
#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "sshtesting.h"
#include "testing/childprocess.h"
#include "testing/closedport.h"
#include "testing/contains.h"
#include "testing/inetdspawner.h"

namespace ql::net::test {

namespace {

using ql::testing::SshdSettings;
using Kind = SshEvent::Kind;

using ql::testing::Contains;

// The test process plays both the local client and the target, so one thread has to move the
// forward and both sockets in turns. That is why the waits go through PumpUntil with forward_
// rather than through plain blocking reads.
class SshForwardTest : public SshTest {
 protected:
  // The target must listen before a test calls Start, because Start hands the port of target_ to
  // the forward.
  void SetUp() override {
    SshTest::SetUp();
    ASSERT_EQ(target_.Listen(), 0);
  }

  void Start(ql::testing::SshdServer& server) {
    // The options have to be filled in first: a Start without a user name is refused with
    // WSAEINVAL.
    UseKey(server, forward_.Options());
    ASSERT_EQ(forward_.Start("127.0.0.1", server.Port(), "127.0.0.1", target_.LocalEndpoint().Port()), 0);
  }

  // Connects to the forward's listener from this process and waits until
  // the relay runs and the target has its connection.
  void ConnectThrough(RawSocket& local, RawSocket& remote) {
    // The local connection is made while the logon to the server may still be going on. It waits
    // until the forward has a channel for it.
    local = ConnectRaw(forward_.LocalEndpoint().Port());
    ASSERT_TRUE(PumpUntil(forward_, [&] { return sink_.Count(Kind::ChannelOpened) > 0; })) << Describe(sink_.events);
    // The wait above ends on a refused channel too, since that also arrives as ChannelOpened but
    // with a status such as kSshChannelRefused. Only status 0 means that the relay runs.
    ASSERT_EQ(sink_.events.back(), (SshEvent{Kind::ChannelOpened, 0})) << Describe(sink_.events) << sink_.AllTexts();
    remote = AcceptRaw(target_);
    ASSERT_GE(remote.Get(), 0);
  }

  // Moves count pattern bytes from one socket to the other through the
  // forward, both directions at once when both are given.
  void Transfer(int from, int to, int back, int backTo, size_t count) {
    // The counters and strings live outside the lambda because the lambda runs many times and each
    // run moves one piece. With count at 1 << 20 and at most 65536 bytes a write, each direction
    // needs at least 16 runs.
    size_t written = 0, read = 0, writtenBack = 0, readBack = 0;
    std::string got, gotBack;
    ASSERT_TRUE(PumpUntil(forward_, [&] {
      // Writing and reading take turns in the same run. Writing everything first would stall once
      // the socket buffers and the forward's queues are full, as nobody would be emptying the far
      // end.
      if (written < count) written += WriteSome(from, written, count - written);
      got += ReadAvailable(to);
      // A negative back means one direction only, and then backTo is not used either.
      if (back >= 0) {
        if (writtenBack < count) writtenBack += WriteSome(back, writtenBack, count - writtenBack);
        gotBack += ReadAvailable(backTo);
      }
      read = got.size();
      readBack = gotBack.size();
      // Reaching more than count also ends the wait, so surplus bytes show up at once in the
      // EXPECT_EQ below instead of as a timeout.
      return read >= count && (back < 0 || readBack >= count);
    })) << read << " and " << readBack << " of " << count;
    EXPECT_EQ(read, count);
    // Both directions start the pattern at offset 0, so lost, repeated or reordered bytes break
    // the match even when the length is right.
    EXPECT_TRUE(MatchesPattern(got, 0));
    if (back >= 0) {
      EXPECT_TRUE(MatchesPattern(gotBack, 0));
    }
  }

  // Sends at most 65536 bytes of the pattern and returns how many the socket took. A full socket
  // and an error both give 0, which Transfer treats as no progress and tries again on its next
  // run.
  static size_t WriteSome(int fd, size_t offset, size_t count) {
    // The chunk is made from the current offset, so after a short send the next call goes on with
    // the right byte. If 65536 were offered and 20000 taken, the next chunk starts at pattern byte
    // 20000.
    const std::string chunk = PatternBytes(offset, std::min<size_t>(count, 65536));
    // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it SIGPIPE
    // would end the whole test program.
    const ssize_t sent = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
    return sent > 0 ? static_cast<size_t>(sent) : 0;
  }

  TcpListener target_;
  // Declared before forward_, which is built from it. Members are destroyed in reverse order, so
  // the sink outlives the forward that reports to it.
  ForwardRecorder sink_;
  SshForward forward_{sink_};
};

TEST_F(SshForwardTest, RelaysBothWaysUntilBothSidesEnd) {
  const auto server = StartServer();
  // The limits are far below the 1 MiB sent each way (64 times 16384), so the transfer can't pass
  // by sitting in the queues and has to survive their filling and draining.
  forward_.Options().receiveQueueLimit = 16384;
  forward_.Options().sendQueueLimit = 16384;
  std::string serverAddress;
  // The address is read inside the event itself, which proves that it is already available when
  // the owner has to decide about the host key.
  sink_.hook = [&](const SshEvent& event) {
    if (event.kind == Kind::HostKey) serverAddress = forward_.RemoteEndpoint().Address();
  };
  Start(*server);
  const Endpoint listening = forward_.LocalEndpoint();
  ASSERT_TRUE(listening.IsValid());
  EXPECT_EQ(listening.Address(), "127.0.0.1");
  EXPECT_NE(listening.Port(), 0);
  RawSocket local, remote;
  ConnectThrough(local, remote);
  EXPECT_EQ(serverAddress, "127.0.0.1") << "the server's address is known when its host key is";
  EXPECT_TRUE(forward_.Accepted());
  EXPECT_EQ(forward_.ChannelState(), SshChannelState::Open);
  Transfer(local.Get(), remote.Get(), remote.Get(), local.Get(), 1 << 20);
  // The target ends: the local side reads the end, then ends too.
  shutdown(remote.Get(), SHUT_WR);
  // Only a return of 0 is the end of the stream. A return of -1, as when nothing has arrived yet,
  // keeps the pump going.
  ASSERT_TRUE(PumpUntil(forward_, [&] {
    char byte;
    return recv(local.Get(), &byte, 1, 0) == 0;
  }));
  // One side's end closes just that direction. The forward must stay up until the local side has
  // ended as well.
  EXPECT_EQ(sink_.Count(Kind::Disconnected), 0u);
  local.Close();
  ASSERT_TRUE(PumpUntil(forward_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  EXPECT_EQ(sink_.events.back(), (SshEvent{Kind::Disconnected, 0})) << Describe(sink_.events) << sink_.AllTexts();
  EXPECT_FALSE(forward_.LocalEndpoint().IsValid());
  EXPECT_EQ(ReadExactly(remote.Get(), 1), "") << "the target reads the end";
}

TEST_F(SshForwardTest, ListenerClosesWithItsOneAccept) {
  const auto server = StartServer();
  Start(*server);
  RawSocket local, remote;
  ConnectThrough(local, remote);
  RawSocket second = ConnectRaw(forward_.LocalEndpoint().Port());
  // A connect that is still in progress reports its outcome by becoming writable, on failure as
  // well as on success. SO_ERROR then tells which it was.
  ASSERT_TRUE(WaitFor(second.Get(), POLLOUT));
  int error = 0;
  socklen_t length = sizeof error;
  ASSERT_EQ(getsockopt(second.Get(), SOL_SOCKET, SO_ERROR, &error, &length), 0);
  EXPECT_EQ(error, ECONNREFUSED);
}

TEST_F(SshForwardTest, ConnectionFromAnotherProcessIsRefused) {
  const auto server = StartServer();
  Start(*server);
  const std::string port = std::to_string(forward_.LocalEndpoint().Port());
  // Bash opens the connection as descriptor 3, and cat returns when the forward closes it, so the
  // line "closed" shows that the stranger was cut off. A child process is needed because a
  // connection from this process would be accepted.
  ql::testing::ChildProcess stranger(ql::testing::FindProgram("bash"),
                                     {"-c", "exec 3<>/dev/tcp/127.0.0.1/" + port + " && cat <&3; echo closed"});
  ASSERT_TRUE(PumpUntil(forward_, [&] {
    return std::find(sink_.notes.begin(), sink_.notes.end(), "Refused a connection from another process") !=
           sink_.notes.end();
  })) << sink_.AllTexts();
  EXPECT_EQ(stranger.ReadLine(), "closed");
  EXPECT_FALSE(forward_.Accepted());
  // The refused stranger must not use up the single accept, so the forward still has to serve a
  // connection of this process.
  RawSocket local, remote;
  ConnectThrough(local, remote);
  Transfer(local.Get(), remote.Get(), -1, -1, 1000);
}

TEST_F(SshForwardTest, ServerRefusingToForwardEndsItAndClosesTheLocalConnection) {
  SshdSettings settings;
  // Logging on still works with this setting. Only the request for the channel to the target is
  // turned down.
  settings.configuration.push_back("AllowTcpForwarding no");
  const auto server = StartServer(settings);
  Start(*server);
  RawSocket local = ConnectRaw(forward_.LocalEndpoint().Port());
  ASSERT_TRUE(PumpUntil(forward_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  // The logon succeeds with status 0 before the channel fails, and the channel's status is then
  // repeated as the reason for the disconnect.
  const std::vector<SshEvent> expected = {{Kind::HostKey, 0},
                                          {Kind::Connected, 0},
                                          {Kind::ChannelOpened, kSshChannelRefused},
                                          {Kind::Disconnected, kSshChannelRefused}};
  EXPECT_EQ(sink_.events, expected) << Describe(sink_.events);
  EXPECT_TRUE(Contains(sink_.descriptions.back(), "Channel opening failure")) << sink_.AllTexts();
  // An empty result means that the local connection ended without a single byte.
  EXPECT_EQ(ReadExactly(local.Get(), 1), "");
}

TEST_F(SshForwardTest, TargetRefusingTheServerEndsIt) {
  const auto server = StartServer();
  UseKey(*server, forward_.Options());
  // Here the server is willing, but its own connect to the target fails. The forward reports this
  // with the same code as a refusal by configuration.
  const ql::testing::ClosedPort refusing;
  ASSERT_EQ(forward_.Start("127.0.0.1", server->Port(), "127.0.0.1", refusing.Port()), 0);
  RawSocket local = ConnectRaw(forward_.LocalEndpoint().Port());
  ASSERT_TRUE(PumpUntil(forward_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  EXPECT_EQ(sink_.events.back(), (SshEvent{Kind::Disconnected, kSshChannelRefused})) << Describe(sink_.events);
}

TEST_F(SshForwardTest, FailedLogonNeverForwardsTheWaitingConnection) {
  const auto server = StartServer();
  forward_.Options().userName = server->UserName();
  // The false leaves the new key out of those the server accepts, so the logon fails although the
  // key file itself is readable.
  forward_.Options().keyFile = server->MakeClientKey("", false);
  forward_.Options().authMethods = {SshAuthMethod::PublicKey};
  ASSERT_EQ(forward_.Start("127.0.0.1", server->Port(), "127.0.0.1", target_.LocalEndpoint().Port()), 0);
  // This connection is waiting while the logon fails, which is the moment at which it could
  // wrongly be passed on.
  RawSocket local = ConnectRaw(forward_.LocalEndpoint().Port());
  ASSERT_TRUE(PumpUntil(forward_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  // There is no ChannelOpened in the list: a failed logon ends the forward before it asks for a
  // channel.
  const std::vector<SshEvent> expected = {{Kind::HostKey, 0},
                                          {Kind::Connected, kSshAuthenticationFailed},
                                          {Kind::Disconnected, kSshAuthenticationFailed}};
  EXPECT_EQ(sink_.events, expected) << Describe(sink_.events);
  EXPECT_EQ(ReadExactly(local.Get(), 1), "");
  // A poll with timeout 0 asks whether a connection is queued at the target's listener, and 0
  // descriptors ready means there is none.
  pollfd waiting{target_.Fd(), POLLIN, 0};
  EXPECT_EQ(poll(&waiting, 1, 0), 0) << "the target was never reached";
}

TEST_F(SshForwardTest, StopEndsEverything) {
  const auto server = StartServer();
  Start(*server);
  RawSocket local, remote;
  ConnectThrough(local, remote);
  forward_.Stop();
  // Nothing is pumped between Stop and this check, so Stop has to deliver the event before it
  // returns.
  EXPECT_EQ(sink_.events.back(), (SshEvent{Kind::Disconnected, 0}));
  EXPECT_EQ(forward_.State(), SshState::Disconnected);
  EXPECT_EQ(ReadExactly(local.Get(), 1), "");
  // A stopped forward must add no descriptors, or a poll loop would go on watching sockets that
  // are gone.
  std::vector<pollfd> fds;
  forward_.AddPollFds(fds);
  EXPECT_TRUE(fds.empty());
  // A second Stop is allowed and must not report the end again.
  forward_.Stop();
  EXPECT_EQ(sink_.Count(Kind::Disconnected), 1u);
}

TEST_F(SshForwardTest, BadArgumentsAndCallsOutOfTurnAreRefused) {
  const uint16_t port = target_.LocalEndpoint().Port();
  EXPECT_EQ(forward_.Start("127.0.0.1", 22, "127.0.0.1", port), WSAEINVAL) << "no user name";
  forward_.Options().userName = "someone";
  EXPECT_EQ(forward_.Start("", 22, "127.0.0.1", port), WSAEINVAL);
  EXPECT_EQ(forward_.Start("127.0.0.1", 22, "", port), WSAEINVAL);
  EXPECT_EQ(forward_.Start("127.0.0.1", 22, "127.0.0.1", 0), WSAEINVAL);
  // The optional fifth argument is the port to listen on, and 65536 is one more than a port can
  // be.
  EXPECT_EQ(forward_.Start("127.0.0.1", 22, "127.0.0.1", port, 65536), WSAEINVAL);
  // The target's listener already holds this port, so the forward can't listen there. That failure
  // is returned by Start itself.
  EXPECT_EQ(forward_.Start("127.0.0.1", 22, "127.0.0.1", port, port), WSAEADDRINUSE);
  EXPECT_EQ(forward_.AnswerHostKey(true), WSAEINVAL);
  EXPECT_FALSE(forward_.LocalEndpoint().IsValid());
  const ql::testing::ClosedPort refusing;
  // Start succeeds even though nobody listens at the server's port, because the connect is only
  // begun here. Its failure arrives later through the events.
  ASSERT_EQ(forward_.Start("127.0.0.1", refusing.Port(), "127.0.0.1", port), 0);
  EXPECT_EQ(forward_.Start("127.0.0.1", 22, "127.0.0.1", port), WSAEALREADY);
  ASSERT_TRUE(PumpUntil(forward_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  // The list holds just the two events of the last attempt, so the refused calls above raised
  // none.
  const std::vector<SshEvent> expected = {{Kind::Connected, WSAECONNREFUSED}, {Kind::Disconnected, WSAECONNREFUSED}};
  EXPECT_EQ(sink_.events, expected) << Describe(sink_.events);
}

}  // namespace

}  // namespace ql::net::test
