// Listening, and handing accepted connections to clients.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include "nettesting.h"
#include "platform/errors.h"
#include "platform/net/tcpclient.h"
#include "platform/net/tcplistener.h"

namespace ql::net::test {

namespace {

using Kind = Event::Kind;

uint16_t LocalPortOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

TEST(TcpListener, ListensOnLoopbackWithAFreePortByDefault) {
  TcpListener listener;
  EXPECT_FALSE(listener.IsListening());
  EXPECT_EQ(listener.Fd(), -1);
  ASSERT_EQ(listener.Listen(), 0);
  EXPECT_TRUE(listener.IsListening());
  EXPECT_EQ(listener.LocalEndpoint().Address(), "127.0.0.1");
  EXPECT_NE(listener.LocalEndpoint().Port(), 0);
  EXPECT_EQ(listener.Listen(), WSAEINVAL) << "already listening";

  TcpListener rival;
  EXPECT_EQ(rival.Listen("127.0.0.1", listener.LocalEndpoint().Port()), WSAEADDRINUSE);
  EXPECT_FALSE(rival.IsListening());

  listener.Close();
  EXPECT_FALSE(listener.IsListening());
  EXPECT_FALSE(listener.LocalEndpoint().IsValid());
}

TEST(TcpListener, RefusesBadArguments) {
  struct Case {
    const char* what;
    const char* address;
    int port;
    int backlog;
  };
  const Case cases[] = {
      {"a host name", "localhost", 0, 16},
      {"an empty address", "", 0, 16},
      {"a negative port", "127.0.0.1", -1, 16},
      {"a port above 65535", "127.0.0.1", 65536, 16},
      {"a negative backlog", "127.0.0.1", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TcpListener listener;
    EXPECT_EQ(listener.Listen(c.address, c.port, c.backlog), WSAEINVAL);
    EXPECT_FALSE(listener.IsListening());
  }
}

TEST(TcpListener, AcceptedConnectionIsAnnouncedByTheClientsNextDoEvents) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink sink;
  TcpClient server(sink);
  server.Options().noDelay = true;
  EXPECT_EQ(listener.Accept(server), WSAEWOULDBLOCK) << "nobody is waiting";

  RawSocket peer = ConnectRaw(listener.LocalEndpoint().Port());
  ASSERT_TRUE(WaitFor(listener.Fd(), POLLIN));
  ASSERT_EQ(listener.Accept(server), 0);
  EXPECT_EQ(server.State(), TcpState::Connected);
  EXPECT_TRUE(sink.events.empty()) << "Accept reports nothing itself";
  EXPECT_EQ(server.Send("x", 1).error, WSAEWOULDBLOCK) << "not announced yet";
  EXPECT_EQ(server.PollTimeoutMs(), 0);

  server.DoEvents();
  EXPECT_EQ(sink.events, (std::vector<Event>{{Kind::Connected, 0}, {Kind::ReadyToSend, 0}})) << Describe(sink.events);
  EXPECT_EQ(server.RemoteEndpoint().Port(), LocalPortOf(peer.Get()));
  int noDelay = 0;
  socklen_t length = sizeof noDelay;
  getsockopt(server.Fd(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length);
  EXPECT_EQ(noDelay, 1) << "the client's options apply to accepted connections";

  ASSERT_EQ(server.Send("ping", 4).accepted, 4u);
  EXPECT_EQ(ReadExactly(peer.Get(), 4), "ping");
  ASSERT_EQ(send(peer.Get(), "pong", 4, MSG_NOSIGNAL), 4);
  ASSERT_TRUE(PumpUntil(server, [&] { return sink.received.size() == 4; }));
  EXPECT_EQ(sink.received, "pong");
}

TEST(TcpListener, BusyClientLeavesTheConnectionWaiting) {
  TcpListener listener;
  EXPECT_EQ([&] {
    RecordingSink sink;
    TcpClient client(sink);
    return listener.Accept(client);
  }(), WSAEINVAL) << "not listening";
  ASSERT_EQ(listener.Listen(), 0);

  RecordingSink busySink;
  TcpClient busy(busySink);
  ASSERT_EQ(busy.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(busy, [&] { return busy.State() == TcpState::Connected; }));
  ASSERT_TRUE(WaitFor(listener.Fd(), POLLIN));
  EXPECT_EQ(listener.Accept(busy), WSAEISCONN);

  RecordingSink idleSink;
  TcpClient idle(idleSink);
  ASSERT_EQ(listener.Accept(idle), 0) << "the connection was still waiting";
  EXPECT_EQ(idle.RemoteEndpoint().Port(), busy.LocalEndpoint().Port());
}

TEST(TcpListener, ClientsAtBothEndsExchangeData) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink clientSink;
  TcpClient client(clientSink);
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(WaitFor(listener.Fd(), POLLIN));
  RecordingSink serverSink;
  TcpClient server(serverSink);
  ASSERT_EQ(listener.Accept(server), 0);
  // The server answers every request in its data event.
  serverSink.hook = [&](const Event& event) {
    if (event.kind == Kind::DataIn) server.Send("answer", 6);
  };
  ASSERT_TRUE(PumpUntil(client, [&] { return client.State() == TcpState::Connected; }));
  ASSERT_EQ(client.Send("request", 7).accepted, 7u);
  ASSERT_TRUE(PumpUntil(client, [&] {
    server.DoEvents();
    return clientSink.received.size() == 6;
  }));
  EXPECT_EQ(serverSink.received, "request");
  EXPECT_EQ(clientSink.received, "answer");

  client.Disconnect();
  ASSERT_TRUE(PumpUntil(server, [&] { return serverSink.Count(Kind::Disconnected) == 1; }));
  EXPECT_EQ(serverSink.events.back(), (Event{Kind::Disconnected, 0}));
}

}  // namespace

}  // namespace ql::net::test
