// Opening and closing connections: events, failures, timeouts and options.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "nettesting.h"
#include "platform/errors.h"
#include "platform/net/tcpclient.h"
#include "platform/net/tcplistener.h"
#include "testing/closedport.h"
#include "text/utf16.h"

namespace ql::net::test {

namespace {

using Kind = Event::Kind;

std::string SystemText(int code) {
  std::string text;
  ql::Utf16ToLatin1(ql::SystemErrorText(static_cast<DWORD>(code)), text);
  return text;
}

int IntOption(int fd, int level, int name) {
  int value = -1;
  socklen_t length = sizeof value;
  getsockopt(fd, level, name, &value, &length);
  return value;
}

// A listener whose accept queue is full: further connection attempts to it
// get no answer and stay pending.
class UnansweringListener {
 public:
  UnansweringListener() {
    EXPECT_EQ(listener_.Listen("127.0.0.1", 0, 0), 0);
    for (int i = 0; i < 4; ++i) fillers_.push_back(ConnectRaw(Port()));
  }
  uint16_t Port() const { return listener_.LocalEndpoint().Port(); }

 private:
  TcpListener listener_;
  std::vector<RawSocket> fillers_;
};

TEST(TcpClientConnect, NumericAddressConnectsAndReportsConnectedThenReadyToSend) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink sink;
  TcpClient client(sink);
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  EXPECT_EQ(client.State(), TcpState::Connecting);
  EXPECT_GE(client.Fd(), 0) << "a numeric address needs no lookup";
  EXPECT_EQ(client.PollEvents(), POLLOUT);
  EXPECT_TRUE(sink.events.empty()) << "Connect itself reports nothing";

  ASSERT_TRUE(PumpUntil(client, [&] { return !sink.events.empty(); }));
  EXPECT_EQ(sink.events, kConnected) << Describe(sink.events);
  EXPECT_EQ(client.State(), TcpState::Connected);
  EXPECT_EQ(sink.lastDescription, SystemText(0));

  RawSocket peer = AcceptRaw(listener);
  ASSERT_GE(peer.Get(), 0);
  sockaddr_in peerSide{};
  socklen_t length = sizeof peerSide;
  ASSERT_EQ(getpeername(peer.Get(), reinterpret_cast<sockaddr*>(&peerSide), &length), 0);
  EXPECT_EQ(ntohs(peerSide.sin_port), client.LocalEndpoint().Port());
  EXPECT_EQ(client.RemoteEndpoint().Address(), "127.0.0.1");
  EXPECT_EQ(client.RemoteEndpoint().Port(), listener.LocalEndpoint().Port());
}

TEST(TcpClientConnect, HostNameIsResolvedWithoutBlocking) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink sink;
  TcpClient client(sink);
  ASSERT_EQ(client.Connect("localhost", listener.LocalEndpoint().Port()), 0);
  EXPECT_EQ(client.State(), TcpState::Connecting);
  EXPECT_EQ(client.Fd(), -1) << "no socket while the name is resolved";
  EXPECT_GT(client.PollTimeoutMs(), 0) << "the owner is asked to come back for the lookup";
  ASSERT_TRUE(PumpUntil(client, [&] { return !sink.events.empty(); }));
  EXPECT_EQ(sink.events, kConnected) << Describe(sink.events);
}

TEST(TcpClientConnect, IPv6Loopback) {
  TcpListener listener;
  if (listener.Listen("::1") != 0) GTEST_SKIP() << "no IPv6 loopback here";
  RecordingSink sink;
  TcpClient client(sink);
  client.Options().family = AddressFamily::IPv6;
  ASSERT_EQ(client.Connect("::1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return !sink.events.empty(); }));
  EXPECT_EQ(sink.events, kConnected) << Describe(sink.events);
  EXPECT_EQ(client.RemoteEndpoint().Address(), "::1");
  EXPECT_EQ(client.LocalEndpoint().Family(), AF_INET6);
}

TEST(TcpClientConnect, RefusedConnectionReportsConnectedAndDisconnectedWithTheCode) {
  const ql::testing::ClosedPort refusing;
  RecordingSink sink;
  TcpClient client(sink);
  ASSERT_EQ(client.Connect("127.0.0.1", refusing.Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return sink.events.size() >= 2; }));
  EXPECT_EQ(sink.events, FailedWith(WSAECONNREFUSED)) << Describe(sink.events);
  EXPECT_EQ(sink.lastDescription, "[" + std::to_string(ECONNREFUSED) + "] " + std::strerror(ECONNREFUSED));
  EXPECT_EQ(client.State(), TcpState::Disconnected);
  EXPECT_EQ(client.Fd(), -1);
}

TEST(TcpClientConnect, AddressOfAFamilyNotAllowedFails) {
  struct Case {
    const char* host;
    AddressFamily family;
  };
  for (const Case& c : {Case{"::1", AddressFamily::IPv4}, Case{"127.0.0.1", AddressFamily::IPv6}}) {
    SCOPED_TRACE(c.host);
    RecordingSink sink;
    TcpClient client(sink);
    client.Options().family = c.family;
    ASSERT_EQ(client.Connect(c.host, 80), 0);
    EXPECT_TRUE(sink.events.empty());
    client.DoEvents();
    EXPECT_EQ(sink.events, FailedWith(WSANO_DATA)) << Describe(sink.events);
  }
}

TEST(TcpClientConnect, ConnectTimeoutFollowsTheInjectedClock) {
  UnansweringListener silent;
  ManualClock clock;
  RecordingSink sink;
  TcpClient client(sink, clock);
  client.Options().connectTimeoutMs = 5000;
  ASSERT_EQ(client.Connect("127.0.0.1", silent.Port()), 0);
  EXPECT_EQ(client.PollTimeoutMs(), 5000);
  PumpBriefly(client);
  clock.Advance(4999);
  client.DoEvents();
  EXPECT_TRUE(sink.events.empty()) << Describe(sink.events);
  EXPECT_EQ(client.State(), TcpState::Connecting);
  EXPECT_EQ(client.PollTimeoutMs(), 1);

  clock.Advance(1);
  EXPECT_EQ(client.PollTimeoutMs(), 0);
  client.DoEvents();
  EXPECT_EQ(sink.events, FailedWith(WSAETIMEDOUT)) << Describe(sink.events);
  EXPECT_EQ(client.State(), TcpState::Disconnected);
  EXPECT_EQ(client.Fd(), -1);
}

TEST(TcpClientConnect, InvalidRequestsStartNothing) {
  struct Case {
    const char* what;
    std::string host;
    int port;
    std::string localAddress;
    size_t receiveQueueLimit;
  };
  const Case cases[] = {
      {"empty host", "", 80, "", 4096},
      {"host with a NUL", std::string("127.0.0.1\0x", 11), 80, "", 4096},
      {"port 0", "127.0.0.1", 0, "", 4096},
      {"negative port", "127.0.0.1", -1, "", 4096},
      {"port above 65535", "127.0.0.1", 65536, "", 4096},
      {"local address that is a name", "127.0.0.1", 80, "localhost", 4096},
      {"no room to receive", "127.0.0.1", 80, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSink sink;
    TcpClient client(sink);
    client.Options().localAddress = c.localAddress;
    client.Options().receiveQueueLimit = c.receiveQueueLimit;
    EXPECT_EQ(client.Connect(c.host, c.port), WSAEINVAL);
    EXPECT_EQ(client.State(), TcpState::Disconnected);
    PumpBriefly(client);
    EXPECT_TRUE(sink.events.empty()) << Describe(sink.events);
  }
}

TEST(TcpClientConnect, SecondConnectIsRefusedWhileConnectingOrConnected) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  const uint16_t port = listener.LocalEndpoint().Port();
  RecordingSink sink;
  TcpClient client(sink);
  ASSERT_EQ(client.Connect("127.0.0.1", port), 0);
  EXPECT_EQ(client.Connect("127.0.0.1", port), WSAEALREADY);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.State() == TcpState::Connected; }));
  EXPECT_EQ(client.Connect("127.0.0.1", port), WSAEISCONN);
  PumpBriefly(client);
  EXPECT_EQ(sink.events, kConnected) << Describe(sink.events);
}

TEST(TcpClientConnect, DisconnectReportsInsideTheCallAndThePeerSeesTheEnd) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink sink;
  TcpClient client(sink);
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.State() == TcpState::Connected; }));
  RawSocket peer = AcceptRaw(listener);
  ASSERT_GE(peer.Get(), 0);

  client.Disconnect();
  EXPECT_EQ(sink.events.back(), (Event{Kind::Disconnected, 0})) << Describe(sink.events);
  EXPECT_EQ(client.State(), TcpState::Disconnected);
  EXPECT_EQ(client.Fd(), -1);
  ASSERT_TRUE(WaitFor(peer.Get(), POLLIN));
  char byte;
  EXPECT_EQ(recv(peer.Get(), &byte, 1, 0), 0) << "orderly end";

  const size_t count = sink.events.size();
  client.Disconnect();
  PumpBriefly(client);
  EXPECT_EQ(sink.events.size(), count) << "a second Disconnect reports nothing";

  // The same client connects again.
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.State() == TcpState::Connected; }));
  EXPECT_EQ(sink.Count(Kind::Connected), 2u);
}

TEST(TcpClientConnect, DisconnectWhileConnectingAbandonsTheAttempt) {
  UnansweringListener silent;
  RecordingSink sink;
  TcpClient client(sink);
  ASSERT_EQ(client.Connect("127.0.0.1", silent.Port()), 0);
  PumpBriefly(client);
  client.Disconnect();
  PumpBriefly(client);
  EXPECT_EQ(sink.events, (std::vector<Event>{{Kind::Disconnected, 0}})) << Describe(sink.events);
  EXPECT_EQ(client.State(), TcpState::Disconnected);
}

TEST(TcpClientConnect, AbandonedNameLookupsDoNotDisturbLaterConnections) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  const uint16_t port = listener.LocalEndpoint().Port();
  RecordingSink sink;
  TcpClient client(sink);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(client.Connect("localhost", port), 0);
    client.Disconnect();
  }
  EXPECT_EQ(sink.events, std::vector<Event>(20, Event{Kind::Disconnected, 0})) << Describe(sink.events);
  for (int i = 0; i < 5; ++i) {
    RecordingSink abandonedSink;
    TcpClient abandoned(abandonedSink);
    ASSERT_EQ(abandoned.Connect("localhost", port), 0);
  }
  sink.events.clear();
  ASSERT_EQ(client.Connect("localhost", port), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return !sink.events.empty(); }));
  EXPECT_EQ(sink.events, kConnected) << Describe(sink.events);
}

TEST(TcpClientConnect, AbortiveCloseResetsTheConnection) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink sink;
  TcpClient client(sink);
  client.Options().abortiveClose = true;
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.State() == TcpState::Connected; }));
  RawSocket peer = AcceptRaw(listener);
  ASSERT_GE(peer.Get(), 0);
  client.Disconnect();
  ASSERT_TRUE(WaitFor(peer.Get(), POLLIN));
  char byte;
  EXPECT_EQ(recv(peer.Get(), &byte, 1, 0), -1);
  EXPECT_EQ(errno, ECONNRESET);
}

TEST(TcpClientConnect, ConnectsFromTheLocalAddressAndPortAsked) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  const uint16_t localPort = UnusedPort();
  RecordingSink sink;
  TcpClient client(sink);
  client.Options().localAddress = "127.0.0.1";
  client.Options().localPort = localPort;
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return !sink.events.empty(); }));
  EXPECT_EQ(sink.events, kConnected) << Describe(sink.events);
  EXPECT_EQ(client.LocalEndpoint().Port(), localPort);
}

TEST(TcpClientConnect, UnusableLocalAddressFailsTheAttempt) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  struct Case {
    const char* what;
    std::string localAddress;
    uint16_t localPort;
    int code;
  };
  const Case cases[] = {
      {"port taken by a listener", "127.0.0.1", listener.LocalEndpoint().Port(), WSAEADDRINUSE},
      {"address of the other family", "::1", 0, WSAEAFNOSUPPORT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSink sink;
    TcpClient client(sink);
    client.Options().localAddress = c.localAddress;
    client.Options().localPort = c.localPort;
    ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
    ASSERT_TRUE(PumpUntil(client, [&] { return sink.events.size() >= 2; }));
    EXPECT_EQ(sink.events, FailedWith(c.code)) << Describe(sink.events);
  }
}

TEST(TcpClientConnect, ConnectionOptionsAreApplied) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink sink;
  TcpClient client(sink);
  client.Options().noDelay = true;
  client.Options().keepAliveSeconds = 45;
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.State() == TcpState::Connected; }));
  EXPECT_EQ(IntOption(client.Fd(), IPPROTO_TCP, TCP_NODELAY), 1);
  EXPECT_EQ(IntOption(client.Fd(), SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_EQ(IntOption(client.Fd(), IPPROTO_TCP, TCP_KEEPIDLE), 45);

  RecordingSink plainSink;
  TcpClient plain(plainSink);
  ASSERT_EQ(plain.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(plain, [&] { return plain.State() == TcpState::Connected; }));
  EXPECT_EQ(IntOption(plain.Fd(), IPPROTO_TCP, TCP_NODELAY), 0);
  EXPECT_EQ(IntOption(plain.Fd(), SOL_SOCKET, SO_KEEPALIVE), 0);
}

}  // namespace

}  // namespace ql::net::test
