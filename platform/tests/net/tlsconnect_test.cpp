// Opening TLS connections to real servers: verification of the server's
// certificate, the owner's say on a certificate that fails it, protocol
// versions, and the connect time covering the handshake.
#include <poll.h>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/net/tcplistener.h"
#include "platform/net/tlscodes.h"
#include "testing/contains.h"
#include "text/utf16.h"
#include "tlstesting.h"

namespace {

using namespace ql::net;
using namespace ql::net::testing;
using ql::testing::CertificateRequest;
using ql::testing::LocalhostServer;
using ql::testing::TestCa;
using Kind = Event::Kind;

using ql::testing::Contains;

class TlsConnectTest : public TlsTest {
 protected:
  // Connects and pumps until the attempt has an outcome.
  void ConnectAndSettle(const std::string& host, uint16_t port) {
    // Connected is reported for a failed attempt too, then with the error code and followed by
    // Disconnected, so waiting for this one kind covers both outcomes.
    ASSERT_EQ(client_.Connect(host, port), 0);
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  }

  // A line through a reversing server comes back reversed.
  void ExpectEcho() {
    ASSERT_TRUE(SendAll(client_, "secure line\n"));
    // "secure line\n" is 12 bytes, and the newline stays at the end of the reversed line.
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.received.size() >= 12; }));
    EXPECT_EQ(sink_.received, "enil eruces\n");
  }

  RecordingSink sink_;
  TcpClient client_{sink_};
};

// An empty serverName leaves the host given to Connect as the name the certificate is checked
// against.
struct NameCase {
  const char* host;
  const char* serverName;
};

class TlsServerNameTest : public TlsConnectTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TlsServerNameTest, TrustedCertificateForTheNameConnectsAndCarriesData) {
  const auto server = StartServer(ServerSettings());
  UseTls(client_);
  // Set after UseTls, which works on the same group of options.
  client_.Options().tls.serverName = GetParam().serverName;
  ConnectAndSettle(GetParam().host, server->Port());
  ASSERT_EQ(sink_.events, kConnected) << Describe(sink_.events) << sink_.lastDescription;
  EXPECT_EQ(client_.State(), TcpState::Connected);
  // Holds for each of the name cases, so none of them connects by way of a question.
  EXPECT_TRUE(sink_.checks.empty()) << "a verified certificate asks the owner nothing";
  CertificateInfo peer;
  ASSERT_TRUE(client_.PeerCertificate(peer));
  EXPECT_EQ(peer.subject, u"CN=localhost, O=Quillon Tests");
  EXPECT_EQ(peer.issuer, u"CN=Quillon Test CA, O=Quillon Tests");
  ExpectEcho();
}

// In order: the host name itself, an address that the certificate also covers, an address with the
// name supplied by the option, and a name that differs only in case, as DNS names may.
INSTANTIATE_TEST_SUITE_P(Names, TlsServerNameTest,
                         ::testing::Values(NameCase{"localhost", ""}, NameCase{"127.0.0.1", ""},
                                           NameCase{"127.0.0.1", "localhost"}, NameCase{"localhost", "LOCALHOST"}));

// Nobody accepts this connection; the listener's backlog is enough for it to come up.
// PeerCertificate answers false, which tells the caller that there is nothing to show.
TEST_F(TlsConnectTest, PlainConnectionHasNoPeerCertificate) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  ConnectAndSettle("127.0.0.1", listener.LocalEndpoint().Port());
  ASSERT_EQ(sink_.events, kConnected);
  CertificateInfo peer;
  EXPECT_FALSE(client_.PeerCertificate(peer));
}

// The name chooses the server's certificate in SettingsFor and also becomes part of the test's
// name; detail must occur in the description the client gives.
struct StrictCase {
  const char* name;
  int expected;
  const char* detail;
};

class TlsStrictTest : public TlsConnectTest, public ::testing::WithParamInterface<StrictCase> {
 protected:
  // Each certificate has exactly one fault and is otherwise good, so the code reported can come
  // from that fault alone. A name not listed here gets the good certificate, and its case then
  // fails because the connection succeeds.
  ql::testing::TlsServerSettings SettingsFor(const std::string& name) {
    if (name == "untrusted") return ServerSettings(TestCa("Unknown CA").Issue(LocalhostServer()));
    if (name == "expired") {
      CertificateRequest request = LocalhostServer();
      // Counted from today, so the period ended yesterday whenever the test runs.
      request.validFromDays = -30;
      request.validToDays = -1;
      return ServerSettings(ca_.Issue(request));
    }
    if (name == "wrong name") {
      // Issued by the trusted authority with the usual dates; only the names do not fit
      // "localhost".
      CertificateRequest request;
      request.commonName = "elsewhere.example";
      request.dnsNames = {"elsewhere.example"};
      return ServerSettings(ca_.Issue(request));
    }
    return ServerSettings();
  }
};

TEST_P(TlsStrictTest, CertificateThatFailsVerificationEndsTheAttempt) {
  const auto server = StartServer(SettingsFor(GetParam().name));
  UseTls(client_, PeerVerification::Strict);
  ConnectAndSettle("localhost", server->Port());
  // The list is compared as a whole, so a question to the owner would show here as an extra event.
  // Under Strict there is none.
  EXPECT_EQ(sink_.events, FailedWith(GetParam().expected)) << Describe(sink_.events) << sink_.lastDescription;
  EXPECT_TRUE(Contains(sink_.lastDescription, GetParam().detail)) << sink_.lastDescription;
  EXPECT_EQ(client_.State(), TcpState::Disconnected);
}

INSTANTIATE_TEST_SUITE_P(Problems, TlsStrictTest,
                         ::testing::Values(StrictCase{"untrusted", kTlsUntrustedCertificate, "not issued by a trusted"},
                                           StrictCase{"expired", kTlsCertificateDate, "certificate has expired"},
                                           StrictCase{"wrong name", kTlsHostNameMismatch, "hostname mismatch"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "wrong name" becomes "wrong_name".
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// The certificate does fit "localhost", the host connected to. The mismatch shows that the option
// replaces the host for this check and is not an additional name.
TEST_F(TlsConnectTest, ServerNameOptionDecidesWhichNameTheCertificateMustCarry) {
  const auto server = StartServer(ServerSettings());
  UseTls(client_);
  client_.Options().tls.serverName = "elsewhere.example";
  ConnectAndSettle("localhost", server->Port());
  EXPECT_EQ(sink_.events, FailedWith(kTlsHostNameMismatch)) << sink_.lastDescription;
}

// Sets only the switch and leaves out UseTls, so neither an extra authority nor a kind of
// verification is chosen. The attempt must fail just as under Strict: the defaults are not
// lenient.
TEST_F(TlsConnectTest, WithoutTheExtraAuthorityTheTestCertificateIsUntrusted) {
  const auto server = StartServer(ServerSettings());
  client_.Options().tls.enabled = true;
  ConnectAndSettle("localhost", server->Port());
  EXPECT_EQ(sink_.events, FailedWith(kTlsUntrustedCertificate)) << sink_.lastDescription;
}

class TlsAskTest : public TlsConnectTest {
 protected:
  // A server whose certificate is both untrusted and for another name.
  void StartDoubtfulServer() {
    CertificateRequest request;
    request.commonName = "elsewhere.example";
    request.dnsNames = {"elsewhere.example"};
    server_ = StartServer(ServerSettings(TestCa("Unknown CA").Issue(request)));
    UseTls(client_, PeerVerification::Ask);
    // TlsLaterAnswerTest copies these options and moves its clock far beyond this time.
    client_.Options().connectTimeoutMs = 5000;
  }

  std::unique_ptr<ql::testing::TlsTestServer> server_;
};

TEST_F(TlsAskTest, OwnerSeesTheCertificateAndEveryProblem) {
  StartDoubtfulServer();
  ConnectAndSettle("localhost", server_->Port());
  ASSERT_EQ(sink_.checks.size(), 1u);
  const PeerCertificateCheck& check = sink_.checks[0];
  // The problems are listed in a fixed order, and status is the first of them. The same code goes
  // into the PeerCertificate event.
  EXPECT_EQ(check.problems, (std::vector<int>{kTlsUntrustedCertificate, kTlsHostNameMismatch}));
  EXPECT_EQ(check.status, kTlsUntrustedCertificate);
  EXPECT_TRUE(Contains(check.description, "hostname mismatch")) << check.description;
  EXPECT_EQ(check.certificate.subject, u"CN=elsewhere.example, O=Quillon Tests");
  EXPECT_EQ(check.certificate.issuer, u"CN=Unknown CA, O=Quillon Tests");
  // SHA-256 gives 32 bytes, written as two hex digits each without separators.
  EXPECT_EQ(check.certificate.sha256Fingerprint.size(), 64u);
}

// The question comes before Connected, and Connected then carries 0: an accepted problem is not
// reported again as an error.
TEST_F(TlsAskTest, AcceptedCertificateConnects) {
  StartDoubtfulServer();
  sink_.peerAnswer = PeerDecision::Accept;
  ConnectAndSettle("localhost", server_->Port());
  const std::vector<Event> expected = {
      {Kind::PeerCertificate, kTlsUntrustedCertificate}, {Kind::Connected, 0}, {Kind::ReadyToSend, 0}};
  ASSERT_EQ(sink_.events, expected) << Describe(sink_.events) << sink_.lastDescription;
  CertificateInfo peer;
  ASSERT_TRUE(client_.PeerCertificate(peer));
  EXPECT_EQ(peer.subject, u"CN=elsewhere.example, O=Quillon Tests");
  ExpectEcho();
}

// A new handshake verifies the certificate once more, and it fails again. The client must
// recognise the one the owner has accepted instead of asking again or ending the connection.
TEST_F(TlsAskTest, AcceptanceHoldsWhenTheServerRenegotiatesWithTheSameCertificate) {
  CertificateRequest request;
  request.commonName = "elsewhere.example";
  // The false makes a server that does not reverse what it receives; the test feeds it lines
  // through Input, and they go to the client.
  ql::testing::TlsServerSettings settings = ServerSettings(TestCa("Unknown CA").Issue(request), false);
  // TLS 1.3 has no renegotiation, so the server is held to 1.2.
  settings.onlyVersion = ql::testing::TlsServerVersion::Tls12;
  // Makes the server print its handshake messages, which the wait below searches for.
  settings.showMessages = true;
  server_ = StartServer(settings);
  UseTls(client_, PeerVerification::Ask);
  sink_.peerAnswer = PeerDecision::Accept;
  ConnectAndSettle("localhost", server_->Port());
  ASSERT_EQ(client_.State(), TcpState::Connected) << sink_.lastDescription;
  ASSERT_TRUE(server_->Input("before\n"));
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.received == "before\n"; }));

  // The server takes this line as a command to start a new handshake and does not pass it on, so
  // it must not show up among the received bytes.
  ASSERT_TRUE(server_->Input("r\n"));
  // The server sends data again once the client has finished the new
  // handshake.
  ASSERT_TRUE(PumpUntil(client_, [&] {
    const std::string& printed = server_->Output();
    // The first handshake has printed a Finished of its own, so the search for the client's new
    // one starts at the HelloRequest. The length is in hex: a TLS 1.2 Finished has 4 bytes of
    // header and 12 of data, 16 in all, which prints as 0010.
    const size_t request = printed.find("HelloRequest");
    return request != std::string::npos &&
           printed.find("<<< TLS 1.2, Handshake [length 0010], Finished", request) != std::string::npos;
  })) << server_->Output();
  ASSERT_TRUE(server_->Input("after\n"));
  // 7 bytes of "before\n" and 6 of "after\n". A client that gave up on the new handshake ends the
  // wait through Disconnected.
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.received.size() >= 13 || sink_.Count(Kind::Disconnected); }));
  EXPECT_EQ(sink_.received, "before\nafter\n") << Describe(sink_.events) << sink_.lastDescription;
  EXPECT_EQ(sink_.checks.size(), 1u) << "the owner is asked once";
  EXPECT_EQ(client_.State(), TcpState::Connected);
}

// The problem's code runs through all three events, so an owner that handles just the last one
// still learns why the attempt failed.
TEST_F(TlsAskTest, RefusedCertificateEndsTheAttemptWithItsProblem) {
  StartDoubtfulServer();
  sink_.peerAnswer = PeerDecision::Refuse;
  ConnectAndSettle("localhost", server_->Port());
  const std::vector<Event> expected = {{Kind::PeerCertificate, kTlsUntrustedCertificate},
                                       {Kind::Connected, kTlsUntrustedCertificate},
                                       {Kind::Disconnected, kTlsUntrustedCertificate}};
  EXPECT_EQ(sink_.events, expected) << Describe(sink_.events);
  EXPECT_EQ(client_.State(), TcpState::Disconnected);
}

// Ask asks only when verification fails. A question here would add a PeerCertificate event to the
// list.
TEST_F(TlsAskTest, TrustedCertificateIsNotPutToTheOwner) {
  server_ = StartServer(ServerSettings());
  UseTls(client_, PeerVerification::Ask);
  ConnectAndSettle("localhost", server_->Port());
  EXPECT_EQ(sink_.events, kConnected) << Describe(sink_.events) << sink_.lastDescription;
}

class TlsLaterAnswerTest : public TlsAskTest, public ::testing::WithParamInterface<bool> {};

// The answer may come long after the question, for instance from a dialog, so the attempt has to
// stand still without failing and without keeping the caller busy.
TEST_P(TlsLaterAnswerTest, HandshakeWaitsForTheAnswerWithoutTimingOut) {
  const bool accept = GetParam();
  ManualClock clock;
  // The clock is handed over at construction, so the fixture's client cannot be used. That one
  // never connects and only supplies the options, which is why the two can share a sink.
  TcpClient client(sink_, clock);
  StartDoubtfulServer();
  // Must follow StartDoubtfulServer, which writes the TLS settings and the connect time into
  // client_.
  client.Options() = client_.Options();
  sink_.peerAnswer = PeerDecision::Later;
  EXPECT_EQ(client.AnswerPeerCertificate(true), WSAEINVAL) << "no question is open yet";
  ASSERT_EQ(client.Connect("localhost", server_->Port()), 0);
  // Waits for the question and not for Connected, which does not come while the answer is open.
  ASSERT_TRUE(PumpUntil(client, [&] { return !sink_.checks.empty(); }));

  EXPECT_EQ(client.State(), TcpState::Connecting);
  EXPECT_EQ(client.PollTimeoutMs(), -1) << "nothing to do until the owner answers";
  // Twelve times the connect time of 5000 ms, so a clock that kept running would certainly have
  // ended the attempt.
  clock.Advance(60000);
  PumpBriefly(client);
  EXPECT_EQ(client.State(), TcpState::Connecting) << "the owner's time does not count against the connect time";
  EXPECT_EQ(sink_.events.size(), 1u) << Describe(sink_.events);

  // The answer is only noted. It may be given from any place in the owner's code, so the outcome
  // waits for the next DoEvents, and the timeout goes from -1 to 0 to bring that call about.
  EXPECT_EQ(client.AnswerPeerCertificate(accept), 0);
  // The first answer closes the question; a second one is refused even if it says the same.
  EXPECT_EQ(client.AnswerPeerCertificate(accept), WSAEINVAL) << "answered already";
  EXPECT_EQ(sink_.events.size(), 1u) << "the answer itself reports nothing";
  EXPECT_EQ(client.PollTimeoutMs(), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return sink_.Count(Kind::Connected) > 0; }));
  // Event 0 is the question, event 1 the outcome.
  EXPECT_EQ(sink_.events[1], (Event{Kind::Connected, accept ? 0 : kTlsUntrustedCertificate}))
      << Describe(sink_.events) << sink_.lastDescription;
  EXPECT_EQ(client.State(), accept ? TcpState::Connected : TcpState::Disconnected);
}

INSTANTIATE_TEST_SUITE_P(Answers, TlsLaterAnswerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Accept" : "Refuse"; });

// The sink would accept the certificate, but the hook disconnects during the same event, and the
// disconnect wins. Neither a Connected nor an error follows, just the end with code 0.
TEST_F(TlsAskTest, DisconnectFromTheQuestionAbandonsTheAttempt) {
  StartDoubtfulServer();
  sink_.hook = [&](const Event& event) {
    if (event.kind == Kind::PeerCertificate) client_.Disconnect();
  };
  sink_.peerAnswer = PeerDecision::Accept;
  ASSERT_EQ(client_.Connect("localhost", server_->Port()), 0);
  // ConnectAndSettle would wait in vain here, since no Connected event comes.
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  PumpBriefly(client_);
  const std::vector<Event> expected = {{Kind::PeerCertificate, kTlsUntrustedCertificate}, {Kind::Disconnected, 0}};
  EXPECT_EQ(sink_.events, expected) << Describe(sink_.events);
  EXPECT_EQ(client_.State(), TcpState::Disconnected);
}

// An old server gets a code and a text of its own, so the user learns that the protocol version is
// the obstacle and not the certificate.
TEST_F(TlsConnectTest, ServerThatSpeaksOnlyTls11IsRefusedAsUnsupported) {
  ql::testing::TlsServerSettings settings = ServerSettings();
  settings.onlyVersion = ql::testing::TlsServerVersion::Tls11;
  const auto server = StartServer(settings);
  UseTls(client_);
  ConnectAndSettle("localhost", server->Port());
  EXPECT_EQ(sink_.events, FailedWith(WSAEPROTONOSUPPORT)) << Describe(sink_.events) << sink_.lastDescription;
  EXPECT_TRUE(Contains(sink_.lastDescription, "TLS 1.2 or later")) << sink_.lastDescription;
}

// The TCP connection is up at once here, so this shows that the connect time also covers the
// handshake.
TEST_F(TlsConnectTest, PeerThatAcceptsButNeverSpeaksTimesOutOnTheClock) {
  ManualClock clock;
  TcpClient client(sink_, clock);
  UseTls(client);
  client.Options().connectTimeoutMs = 3000;
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  RawSocket peer = AcceptRaw(listener);
  ASSERT_GE(peer.Get(), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.PollEvents() & POLLIN; })) << "the handshake waits for the peer";
  ASSERT_TRUE(WaitFor(peer.Get(), POLLIN)) << "the client hello reached the peer";
  EXPECT_EQ(client.State(), TcpState::Connecting);
  // The pumping took real time, but the manual clock has not moved, so the full 3000 ms remain.
  EXPECT_EQ(client.PollTimeoutMs(), 3000);

  // Checks both sides of the limit: after 2999 ms one is left and nothing is reported, and at
  // exactly 3000 the attempt ends.
  clock.Advance(2999);
  PumpBriefly(client);
  EXPECT_TRUE(sink_.events.empty()) << Describe(sink_.events);
  EXPECT_EQ(client.PollTimeoutMs(), 1);
  clock.Advance(1);
  client.DoEvents();
  EXPECT_EQ(sink_.events, FailedWith(WSAETIMEDOUT)) << Describe(sink_.events);
  EXPECT_EQ(client.State(), TcpState::Disconnected);
}

// The counterpart to the test above: the time runs out while the TCP connection itself is still
// pending, before any handshake.
TEST_F(TlsConnectTest, ListenerThatNeverAcceptsTimesOutOnTheClock) {
  ManualClock clock;
  TcpClient client(sink_, clock);
  UseTls(client);
  client.Options().connectTimeoutMs = 2000;
  TcpListener listener;
  ASSERT_EQ(listener.Listen("127.0.0.1", 0, 0), 0);
  std::vector<RawSocket> fillers;
  // These fill the listener's queue of connections waiting to be accepted, so the client's own
  // attempt gets no answer. The vector keeps them open until the end of the test.
  for (int i = 0; i < 4; ++i) fillers.push_back(ConnectRaw(listener.LocalEndpoint().Port()));
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  PumpBriefly(client);
  EXPECT_TRUE(sink_.events.empty()) << Describe(sink_.events);
  clock.Advance(2000);
  client.DoEvents();
  EXPECT_EQ(sink_.events, FailedWith(WSAETIMEDOUT)) << Describe(sink_.events);
}

// An orderly end is a normal Disconnected with code 0 once a connection is up. In the middle of
// the handshake there is no connection to end normally, so it must count as a failure.
TEST_F(TlsConnectTest, PeerThatClosesDuringTheHandshakeIsAReset) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  UseTls(client_);
  ASSERT_EQ(client_.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  RawSocket peer = AcceptRaw(listener);
  ASSERT_GE(peer.Get(), 0);
  // POLLIN means that the client has sent its hello and now waits for the reply, so the close
  // falls into the handshake.
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.PollEvents() & POLLIN; }));
  ASSERT_TRUE(WaitFor(peer.Get(), POLLIN));
  // Read first, so that the close is an orderly end and not a reset.
  EXPECT_FALSE(ReadAvailable(peer.Get()).empty()) << "the client hello";
  peer.Close();
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  EXPECT_EQ(sink_.events, FailedWith(WSAECONNRESET)) << Describe(sink_.events);
  EXPECT_TRUE(Contains(sink_.lastDescription, "during the TLS handshake")) << sink_.lastDescription;
}

TEST_F(TlsConnectTest, PeerThatIsNoTlsServerFailsTheHandshake) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  UseTls(client_);
  ASSERT_EQ(client_.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  RawSocket peer = AcceptRaw(listener);
  ASSERT_GE(peer.Get(), 0);
  // A TLS client expects a record header first, and these bytes are none. The peer stays open, so
  // it is the content that fails the handshake and not a close.
  const std::string banner = "SSH-2.0-OpenSSH_9.2\r\n";
  ASSERT_EQ(send(peer.Get(), banner.data(), banner.size(), MSG_NOSIGNAL), static_cast<ssize_t>(banner.size()));
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  EXPECT_EQ(sink_.events, FailedWith(kTlsChannelError)) << Describe(sink_.events) << sink_.lastDescription;
}

// Accepting would make the client the server side of the connection, while its TLS settings are
// for the connecting side. The call is refused rather than giving the owner a plain connection
// where TLS was switched on.
TEST_F(TlsConnectTest, ListenerRefusesToHandTlsClientsAnAcceptedConnection) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RawSocket caller = ConnectRaw(listener.LocalEndpoint().Port());
  // Makes sure that a connection is waiting, so the refusal cannot be mistaken for an empty queue.
  ASSERT_TRUE(WaitFor(listener.Fd(), POLLIN));
  UseTls(client_);
  EXPECT_EQ(listener.Accept(client_), WSAEINVAL);
  RecordingSink plainSink;
  TcpClient plain(plainSink);
  // The refusal must come before the connection is taken from the queue; otherwise the caller
  // would be lost and there would be nothing to accept here.
  EXPECT_EQ(listener.Accept(plain), 0) << "the connection kept waiting";
}

}  // namespace
