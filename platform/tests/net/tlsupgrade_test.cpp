// TLS begun on connections that did not open with it: a plain connection
// secured after the peer agreed in plain text, a connection the peer made
// to a listener with this side as the TLS client, and a session of one
// connection resumed by the next. And the end of the sending side alone,
// after which everything sent still reaches the peer.
#include <csignal>
#include <fcntl.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "platform/errors.h"
#include "platform/net/tcplistener.h"
#include "platform/net/tlscodes.h"
#include "testing/contains.h"
#include "tlstesting.h"

namespace ql::net::test {

namespace {

using ql::testing::Contains;
using ql::testing::LocalhostServer;
using ql::testing::TestCa;
using ql::testing::TestCredential;
using Kind = Event::Kind;

// Reads up to and including the next line feed; empty when the peer ended.
std::string ReadLine(SSL* ssl, int fd) {
  // Reads byte by byte so that nothing after the line feed is taken from the socket. In the plain
  // exchange the next bytes may already belong to the TLS handshake, which SSL_accept must find on
  // the socket. A null ssl reads the plain socket.
  std::string line;
  char byte;
  while (line.empty() || line.back() != '\n') {
    const int got = ssl ? SSL_read(ssl, &byte, 1) : static_cast<int>(recv(fd, &byte, 1, 0));
    // An end, an error and the time limit all give an empty string, and an unfinished line is
    // dropped. A line that was read is never empty, since it keeps its line feed.
    if (got <= 0) return {};
    line += byte;
  }
  return line;
}

// The server side of one connection, on a thread of its own: optionally a
// plain exchange first (waits for a line, answers one), then the TLS server
// handshake with the credential, then every line it receives sent back
// reversed until the client ends the session. The socket blocks with a
// generous time limit, so a failing test cannot hang.
class TlsServerPeer {
 public:
  TlsServerPeer(RawSocket socket, const TestCredential& credential, std::string plainAnswer = {})
      : socket_(std::move(socket)), credential_(credential), plainAnswer_(std::move(plainAnswer)) {
    thread_ = std::thread([this] { Serve(); });
  }
  // A std::thread destroyed while joinable ends the program, so the destructor waits for Serve to
  // return. Serve returns once the client ends the connection or a socket call runs into its time
  // limit.
  ~TlsServerPeer() {
    if (thread_.joinable()) thread_.join();
  }

  // Whether the handshake completed (valid once the client has ended).
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  // Written by the thread without a lock, so the tests read it after Join.
  bool handshakeDone = false;
  std::string plainLine;

 private:
  void Serve() {
    // The client may have gone when the peer answers or says goodbye:
    // OpenSSL writes to the socket with write(), so a closed connection
    // must give EPIPE here rather than end the whole test program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    const int fd = socket_.Get();
    // Without O_NONBLOCK, reads and the handshake wait for the client instead of failing at once
    // when no data is there. The 30 seconds below hold for each socket call, not for the whole
    // connection.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    timeval limit{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (!plainAnswer_.empty()) {
      plainLine = ReadLine(nullptr, fd);
      if (send(fd, plainAnswer_.data(), plainAnswer_.size(), MSG_NOSIGNAL) < 0) return;
    }
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, credential_.Certificate());
    SSL_CTX_use_PrivateKey(context, credential_.Key());
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    // SSL_accept gives 1 only when the handshake is complete, so a client that refuses the
    // certificate leaves handshakeDone false.
    if (SSL_accept(ssl) == 1) {
      handshakeDone = true;
      for (std::string line = ReadLine(ssl, fd); !line.empty(); line = ReadLine(ssl, fd)) {
        // Leaves out the line feed, which is last in line and so first in reverse, and puts it
        // back at the end: ab becomes ba before the line feed.
        std::string reversed(line.rbegin() + 1, line.rend());
        reversed += '\n';
        if (SSL_write(ssl, reversed.data(), static_cast<int>(reversed.size())) <= 0) break;
      }
      // Sends close_notify, which lets the client report a proper end with code 0. SSL_free does
      // not close a descriptor given with SSL_set_fd, so the socket is closed separately.
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    SSL_CTX_free(context);
    socket_.Close();
  }

  RawSocket socket_;
  // Held by value because peer_ outlives the test body, where the credential is a local.
  const TestCredential credential_;
  std::string plainAnswer_;
  std::thread thread_;
};

class TlsUpgradeTest : public TlsTest {
 protected:
  void SetUp() override {
    TlsTest::SetUp();
    ASSERT_EQ(listener_.Listen(), 0);
  }

  // A line through the reversing peer comes back reversed.
  void ExpectEcho(TcpClient& client, RecordingSink& sink) {
    sink.received.clear();
    ASSERT_TRUE(SendAll(client, "secure line\n"));
    ASSERT_TRUE(PumpUntil(client, [&] { return sink.received.size() >= 12; }));
    EXPECT_EQ(sink.received, "enil eruces\n");
  }

  // Connects in plain text, asks the peer to begin TLS and waits for its
  // answer.
  void ConnectPlainAndAgree(const TestCredential& credential) {
    ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
    peer_ = std::make_unique<TlsServerPeer>(AcceptRaw(listener_), credential, "GO AHEAD\n");
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) == 1; }));
    ASSERT_TRUE(SendAll(client_, "START TLS\n"));
    // Waits for the whole answer to be delivered, since StartTls refuses while plain bytes are
    // still queued.
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.received == "GO AHEAD\n"; }));
    sink_.received.clear();
    // The secure connection reports Connected again, so the plain connection's events are cleared
    // and the tests can count from zero.
    sink_.events.clear();
  }

  TcpListener listener_;
  RecordingSink sink_;
  TcpClient client_{sink_};
  std::unique_ptr<TlsServerPeer> peer_;
};

TEST_F(TlsUpgradeTest, PlainConnectionBecomesSecureAfterTheAgreement) {
  const TestCredential credential = ca_.Issue(LocalhostServer());
  ConnectPlainAndAgree(credential);
  UseTls(client_);
  ASSERT_EQ(client_.StartTls(), 0);
  EXPECT_EQ(client_.State(), TcpState::Connecting);
  EXPECT_EQ(client_.StartTls(), WSAENOTCONN) << "a handshake under way is not begun twice";
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  ASSERT_EQ(sink_.events, kConnected) << Describe(sink_.events) << sink_.lastDescription;
  CertificateInfo peer;
  EXPECT_TRUE(client_.PeerCertificate(peer));
  EXPECT_EQ(client_.StartTls(), WSAEISCONN);
  ExpectEcho(client_, sink_);
  EXPECT_EQ(peer_->plainLine, "START TLS\n");
  client_.Disconnect();
  peer_->Join();
  EXPECT_TRUE(peer_->handshakeDone);
}

TEST_F(TlsUpgradeTest, CertificateOfAnotherAuthorityEndsTheConnection) {
  // Same server name, but an authority that is not in the client's trusted file, so only the
  // issuer can be the reason for the failure.
  const TestCa other("Another Authority");
  const TestCredential credential = other.Issue(LocalhostServer());
  ConnectPlainAndAgree(credential);
  UseTls(client_);
  ASSERT_EQ(client_.StartTls(), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  EXPECT_EQ(sink_.events, FailedWith(kTlsUntrustedCertificate)) << Describe(sink_.events);
  EXPECT_TRUE(Contains(sink_.lastDescription, "not issued by a trusted")) << sink_.lastDescription;
  EXPECT_EQ(client_.State(), TcpState::Disconnected);
  peer_->Join();
  // The server's handshake needs the client's last message, which a client that rejects the
  // certificate does not send.
  EXPECT_FALSE(peer_->handshakeDone);
}

TEST_F(TlsUpgradeTest, StartTlsRefusedWhereItCannotApply) {
  // Takes away one obstacle after another on a single client: no connection, TLS off, plain bytes
  // queued, unusable settings. When the last is gone StartTls succeeds, which shows that the
  // refusals left the plain connection usable.
  EXPECT_EQ(client_.StartTls(), WSAENOTCONN) << "not connected";
  const TestCredential credential = ca_.Issue(LocalhostServer());
  client_.SetAcceptData(false);
  ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
  peer_ = std::make_unique<TlsServerPeer>(AcceptRaw(listener_), credential, "GO AHEAD\n");
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) == 1; }));
  ASSERT_TRUE(SendAll(client_, "START TLS\n"));
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.ReceiveQueued() == 9; }));
  EXPECT_EQ(client_.StartTls(), WSAEINVAL) << "TLS is off in the options";
  UseTls(client_);
  EXPECT_EQ(client_.StartTls(), WSAEINVAL) << "bytes that came in plain text are queued";
  std::string answer(9, '\0');
  ASSERT_EQ(client_.Receive(answer.data(), answer.size()), 9u);
  // Write is used only for a path in the temporary home; with the suffix it names a file that was
  // not created.
  client_.Options().tls.trustedCaFile = Write("empty", "") + ".missing";
  EXPECT_EQ(client_.StartTls(), ERROR_FILE_NOT_FOUND) << "settings that cannot be used";
  EXPECT_EQ(client_.State(), TcpState::Connected) << "the plain connection stays";
  UseTls(client_);
  client_.SetAcceptData(true);
  ASSERT_EQ(client_.StartTls(), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) == 2; }));
  EXPECT_EQ(client_.State(), TcpState::Connected) << sink_.lastDescription;
  // Lets the peer's thread finish. peer_ is destroyed before client_, and its destructor would
  // otherwise wait for a client that is still connected.
  client_.Disconnect();
}

TEST_F(TlsUpgradeTest, AcceptedConnectionRunsTheClientHandshake) {
  const TestCredential credential = ca_.Issue(LocalhostServer());
  UseTls(client_);
  RawSocket connecting = ConnectRaw(listener_.LocalEndpoint().Port());
  ASSERT_TRUE(WaitFor(listener_.Fd(), POLLIN));
  // The refused connection stays with the listener: the Accept below takes the same one once the
  // name is set.
  EXPECT_EQ(listener_.Accept(client_), WSAEINVAL) << "no name to check the certificate against";
  client_.Options().tls.serverName = "localhost";
  ASSERT_TRUE(WaitFor(connecting.Get(), POLLOUT));
  peer_ = std::make_unique<TlsServerPeer>(std::move(connecting), credential);
  ASSERT_EQ(listener_.Accept(client_), 0);
  EXPECT_EQ(client_.State(), TcpState::Connecting);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  ASSERT_EQ(sink_.events, kConnected) << Describe(sink_.events) << sink_.lastDescription;
  ExpectEcho(client_, sink_);
  client_.Disconnect();
  peer_->Join();
  EXPECT_TRUE(peer_->handshakeDone);
}

TEST_F(TlsUpgradeTest, AcceptedConnectionWithTheWrongNameIsRefused) {
  const TestCredential credential = ca_.Issue(LocalhostServer());
  UseTls(client_);
  // The certificate comes from the trusted authority and is issued for localhost, so the name
  // alone is wrong.
  client_.Options().tls.serverName = "elsewhere.example";
  RawSocket connecting = ConnectRaw(listener_.LocalEndpoint().Port());
  ASSERT_TRUE(WaitFor(connecting.Get(), POLLOUT));
  peer_ = std::make_unique<TlsServerPeer>(std::move(connecting), credential);
  ASSERT_TRUE(WaitFor(listener_.Fd(), POLLIN));
  ASSERT_EQ(listener_.Accept(client_), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  EXPECT_EQ(sink_.events, FailedWith(kTlsHostNameMismatch)) << Describe(sink_.events);
  peer_->Join();
}

// Lines of 100 bytes, each different, count of them.
std::string ManyLines(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    std::string line = "line " + std::to_string(i) + " ";
    // Pads to 99 bytes, and the line feed makes 100. The letters repeat after 26 lines; the number
    // is what makes each line different.
    line.resize(99, static_cast<char>('a' + i % 26));
    text += line + "\n";
  }
  return text;
}

TEST_F(TlsUpgradeTest, ShutdownDeliversEverythingSentAndWaitsForThePeersEnd) {
  const TestCredential credential = ca_.Issue(LocalhostServer());
  UseTls(client_);
  client_.Options().tls.serverName = "localhost";
  RawSocket connecting = ConnectRaw(listener_.LocalEndpoint().Port());
  ASSERT_TRUE(WaitFor(connecting.Get(), POLLOUT));
  peer_ = std::make_unique<TlsServerPeer>(std::move(connecting), credential);
  ASSERT_TRUE(WaitFor(listener_.Fd(), POLLIN));
  ASSERT_EQ(listener_.Accept(client_), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  // Sent and ended at once, before the peer has answered anything.
  const std::string lines = ManyLines(3000);
  // SendAll returns when the client has taken the 300000 bytes, not when the peer has them, so
  // Shutdown may have to send what is left before it ends the sending side.
  ASSERT_TRUE(SendAll(client_, lines));
  EXPECT_EQ(client_.Shutdown(), 0);
  EXPECT_EQ(client_.Shutdown(), 0) << "a second call changes nothing";
  EXPECT_EQ(client_.Send("x", 1).error, WSAESHUTDOWN);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, 0})) << sink_.lastDescription;
  ASSERT_EQ(sink_.received.size(), lines.size()) << "every line came back before the end";
  // Stepping lines.size() - 99 from the back leaves the first 99 bytes in reverse: the first line
  // without its line feed, which is added again behind.
  EXPECT_EQ(sink_.received.substr(0, 100), std::string(lines.rbegin() + lines.size() - 99, lines.rend()) + "\n");
  peer_->Join();
  EXPECT_EQ(client_.Shutdown(), WSAENOTCONN);
}

TEST_F(TlsUpgradeTest, PlainShutdownLetsThePeerReadToTheEndAndAnswer) {
  ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
  RawSocket peer = AcceptRaw(listener_);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  const std::string lines = ManyLines(2000);
  ASSERT_TRUE(SendAll(client_, lines));
  ASSERT_EQ(client_.Shutdown(), 0);
  std::string got;
  ASSERT_TRUE(PumpUntil(client_, [&] {
    // Both ends run on this thread, so the peer is read inside the pump to make room for what the
    // client still has to send.
    got += ReadAvailable(peer.Get());
    return got.size() >= lines.size();
  }));
  EXPECT_EQ(got, lines);
  ASSERT_EQ(send(peer.Get(), "done\n", 5, MSG_NOSIGNAL), 5) << "the peer can still answer";
  peer.Close();
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  EXPECT_EQ(sink_.received, "done\n");
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, 0}));
}

TEST_F(TlsUpgradeTest, LaterConnectionResumesTheSessionOfAnEarlierOne) {
  // One server for all connections, because a session can be resumed only where it is still known.
  const auto server = StartServer(ServerSettings(true));
  ASSERT_TRUE(server->Started());
  std::shared_ptr<const TlsSessionState> session;
  {
    RecordingSink sink;
    TcpClient first(sink);
    UseTls(first);
    EXPECT_EQ(first.ResumableSession(), nullptr) << "no session before the handshake";
    ASSERT_EQ(first.Connect("localhost", server->Port()), 0);
    ASSERT_TRUE(PumpUntil(first, [&] { return sink.Count(Kind::Connected) > 0; }));
    ASSERT_EQ(first.State(), TcpState::Connected) << sink.lastDescription;
    EXPECT_FALSE(first.TlsSessionResumed());
    // In TLS 1.3 the server sends its session tickets after the handshake, so a line is exchanged
    // before the session is taken.
    ExpectEcho(first, sink);
    session = first.ResumableSession();
    first.Disconnect();
  }
  ASSERT_NE(session, nullptr);
  // The pass without a session is the counterpart: it shows that resuming depends on the option
  // and not on something the client remembers by itself.
  for (const bool offered : {true, false}) {
    SCOPED_TRACE(offered ? "session offered" : "no session offered");
    RecordingSink sink;
    TcpClient next(sink);
    UseTls(next);
    if (offered) next.Options().tls.resumeSession = session;
    ASSERT_EQ(next.Connect("localhost", server->Port()), 0);
    ASSERT_TRUE(PumpUntil(next, [&] { return sink.Count(Kind::Connected) > 0; }));
    ASSERT_EQ(next.State(), TcpState::Connected) << sink.lastDescription;
    EXPECT_EQ(next.TlsSessionResumed(), offered);
    ExpectEcho(next, sink);
    next.Disconnect();
  }
}

}  // namespace

}  // namespace ql::net::test
