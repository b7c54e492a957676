// telnet.so on real connections to 127.0.0.1: a scripted host, a real
// telnetd (Debian inetutils) running a small script instead of login, and
// the same telnetd behind a TLS front (socat with the test authority).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "api/telnetcodes.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "testing/inetdspawner.h"
#include "testing/scriptedhost.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "testing/testca.h"
#include "testing/tlsserver.h"
#include "telnetlibrary.h"
#include "telnetbytes.h"
#include "text/utf16.h"

namespace ql::telnet::test {
namespace {

using ql::testing::HostStep;

class LiveTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    telnet_.emplace();
    ASSERT_TRUE(telnet_->Loaded());
    telnet_->kernel.terminalTypes[0] = u"xterm";
    telnet_->kernel.rows = 24;
    telnet_->kernel.columns = 80;
  }
  void TearDown() override {
    telnet_.reset();
    TempHomeTest::TearDown();
  }
  // A configuration file of its own name: the module's INI cache looks for
  // changes to a file it has read only every few seconds.
  std::u16string Config(uint16_t port, const std::string& more = "", const std::string& name = "session.qlc") const {
    Home().WriteFile(name, "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" + std::to_string(port) + "\r\n" + more);
    return Home().WidePath(name);
  }

  std::optional<TelnetLibrary> telnet_;
};

TEST_F(LiveTest, AScriptedHost) {
  ql::testing::ScriptedHost host({
      HostStep::Send(Bytes({IAC, DO, kOptTerminalType, IAC, DO, kOptNaws})),
      HostStep::Expect(Bytes({IAC, WILL, kOptTerminalType})),
      HostStep::Expect(Bytes({IAC, WILL, kOptNaws, IAC, SB, kOptNaws, 0, 80, 0, 24, IAC, SE})),
      HostStep::Send(Bytes({IAC, SB, kOptTerminalType, kTermTypeSend, IAC, SE})),
      HostStep::Expect(Bytes({IAC, SB, kOptTerminalType, kTermTypeIs}) + "xterm" + Bytes({IAC, SE})),
      HostStep::Send("hello\r\n"),
      HostStep::Expect("typed\r" + Bytes({kNul})),
      HostStep::Close(),
  });
  ASSERT_TRUE(host.Started());
  ASSERT_EQ(telnet_->Connect(Config(host.Port())), TE_OK);
  EXPECT_NE(telnet_->ReadUntil("hello\r\n").find("hello\r\n"), std::string::npos);
  telnet_->Write("typed\r");
  const std::string rest = telnet_->ReadUntilIdle();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  EXPECT_NE(rest.find("\nConnection closed by foreign host\n"), std::string::npos) << rest;
  EXPECT_EQ(telnet_->ConnectState(), 0);
  ASSERT_FALSE(telnet_->kernel.stateChanges.empty());
  EXPECT_EQ(telnet_->kernel.stateChanges.back(), (ql::testing::FakeCommsKernel::StateChange{0, false}));
}

TEST_F(LiveTest, ARefusedConnectionIsReportedInTheTerminal) {
  uint16_t port;
  {
    ql::testing::ScriptedHost closed({});
    port = closed.Port();
  }
  // Refused at once, the connect fails; refused later, the terminal says
  // why: by the system's own number and text of the error.
  const std::string reason =
      "Connection attempt failed: [" + std::to_string(ECONNREFUSED) + "] " + std::strerror(ECONNREFUSED);
  if (telnet_->Connect(Config(port)) == TE_OK) {
    const std::string read = telnet_->ReadUntilIdle();
    EXPECT_NE(read.find(reason), std::string::npos) << read;
  } else {
    ASSERT_FALSE(telnet_->kernel.shownMessages.empty());
    EXPECT_EQ(telnet_->kernel.shownMessages.back().text, ql::Latin1ToUtf16(reason));
  }
  EXPECT_EQ(telnet_->ConnectState(), 0);
}

// A host that sends faster than the session reads is held back by TCP: the
// module queues a bounded amount and stops reading, plain and over TLS alike.
class HeldBackHost : public LiveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldBackHost, WhileTheSessionReadsSlowly) {
  const bool tls = GetParam();
  if (tls && ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  constexpr uint64_t kFlood = 128 * 1024 * 1024;
  // What the session reads in its polls, plus what the module, the socat
  // front and the sockets' buffers may hold, stays well below this.
  constexpr uint64_t kHeldBack = 48 * 1024 * 1024;
  constexpr int kPolls = 5000;
  uint64_t given = 0;
  ql::testing::ScriptedHost host({HostStep::SendFrom([&](std::string& piece) {
    piece.assign(std::min<uint64_t>(kFlood - given, 64 * 1024), 'x');
    given += piece.size();
    return !piece.empty();
  })});
  ASSERT_TRUE(host.Started());
  std::optional<ql::testing::TlsFront> front;
  if (tls) {
    front.emplace(Home(), host.Port());
    ASSERT_TRUE(front->Listening());
  }
  const std::string settings = tls ? "SSLEnabled=1\r\nAllowTLS1_2=1\r\nStrictSecurity=1\r\n" : "";
  ASSERT_EQ(telnet_->Connect(Config(tls ? front->Port() : host.Port(), settings)), TE_OK);
  for (int poll = 0; poll < kPolls && host.BytesSent() < kFlood; ++poll) telnet_->PollOnce();
  EXPECT_LT(host.BytesSent(), kHeldBack);
}

INSTANTIATE_TEST_SUITE_P(Transports, HeldBackHost, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tls" : "Plain"; });

// A 5250 host that asks for the password in clear gets it over TLS only (a
// setting may allow it over plain TCP).
class PasswordInClear : public LiveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PasswordInClear, GoesOnlyOverTls) {
  const bool tls = GetParam();
  if (tls && ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  telnet_->kernel.terminalTypes[0] = u"IBM-3179-2";
  telnet_->kernel.emulationKind = 3;
  const auto item = [](const std::string& name, const std::string& value) {
    return Bytes({kEnvironUserVar}) + name + Bytes({kEnvironValue}) + value;
  };
  ql::testing::ScriptedHost host({
      HostStep::Send(Bytes({IAC, DO, kOptNewEnviron})),
      HostStep::Expect(Bytes({IAC, WILL, kOptNewEnviron})),
      HostStep::Send(Bytes({IAC, SB, kOptNewEnviron, kEnvironSend, kEnvironUserVar}) + "IBMSUBSPW" + Bytes({IAC, SE})),
      HostStep::Expect(Bytes({IAC, SB, kOptNewEnviron, kEnvironIs}) + item("IBMSUBSPW", tls ? "Zq7Wx9Pv" : "") +
                       item("DEVNAME", "QPAD01") + Bytes({IAC, SE})),
      HostStep::Close(),
  });
  ASSERT_TRUE(host.Started());
  std::optional<ql::testing::TlsFront> front;
  if (tls) {
    front.emplace(Home(), host.Port());
    ASSERT_TRUE(front->Listening());
  }
  const std::string settings = std::string("LUname=QPAD01\r\nUser=QUSER\r\nPassword=Zq7Wx9Pv\r\n") +
                               (tls ? "SSLEnabled=1\r\nAllowTLS1_2=1\r\nStrictSecurity=1\r\n" : "");
  ASSERT_EQ(telnet_->Connect(Config(tls ? front->Port() : host.Port(), settings)), TE_OK);
  telnet_->ReadUntilIdle();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Transports, PasswordInClear, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tls" : "Plain"; });

// A TLS connect to a host that accepts and never speaks is dropped when its
// time-out has passed.
TEST_F(LiveTest, ATlsConnectThatNeverCompletesTimesOut) {
  ql::testing::ScriptedHost silent({HostStep::Wait(60000)});
  const int32_t connected = telnet_->Connect(Config(silent.Port(), "SSLEnabled=1\r\nAllowTLS1_2=1\r\nTimeout=3\r\n"));
  // The clock runs from the start of the attempt, TLS set-up included: on a
  // machine slow enough for that to take the whole time-out, the connect
  // fails at once.
  if (connected != TE_OK) {
    EXPECT_EQ(connected, TE_FAIL);
    EXPECT_EQ(telnet_->ConnectState(), 0);
    EXPECT_TRUE(telnet_->kernel.stateChanges.empty());
    return;
  }
  EXPECT_EQ(telnet_->ConnectState(), 2);
  const std::string read = telnet_->ReadUntilIdle();
  EXPECT_NE(read.find("Connection attempt failed: Connect attempt timed out.\n"), std::string::npos) << read;
  EXPECT_EQ(telnet_->ConnectState(), 0);
  ASSERT_FALSE(telnet_->kernel.stateChanges.empty());
  EXPECT_EQ(telnet_->kernel.stateChanges.front(), (ql::testing::FakeCommsKernel::StateChange{2, true}));
  EXPECT_EQ(telnet_->kernel.stateChanges.back(), (ql::testing::FakeCommsKernel::StateChange{0, false}));
}

// A strict connection that the secure layer refuses says why in the
// terminal: the certificate's problem, or the protocol the server offers.
struct TlsRefusal {
  const char* name;
  bool otherAuthority;
  ql::testing::CertificateRequest certificate;
  ql::testing::TlsServerVersion version;
  const char* reason;
};

void PrintTo(const TlsRefusal& refusal, std::ostream* out) { *out << refusal.name; }

ql::testing::CertificateRequest ForHost(const char* name, int validFromDays = -1, int validToDays = 30) {
  ql::testing::CertificateRequest request;
  request.commonName = name;
  request.dnsNames = {name};
  request.validFromDays = validFromDays;
  request.validToDays = validToDays;
  return request;
}

class TlsRefusalReason : public LiveTest, public ::testing::WithParamInterface<TlsRefusal> {};

TEST_P(TlsRefusalReason, IsShownInTheTerminal) {
  const TlsRefusal& refusal = GetParam();
  const ql::testing::TestCa ca;
  const ql::testing::TestCa other("Other CA");
  const ql::testing::TestCredential credential = (refusal.otherAuthority ? other : ca).Issue(refusal.certificate);
  ql::testing::TlsServerSettings settings;
  settings.certificateFile = Home().WriteFile("server.crt", credential.CertificatePem());
  settings.keyFile = Home().WriteFile("server.key", credential.KeyPem());
  settings.onlyVersion = refusal.version;
  Home().SetVariable("SSL_CERT_FILE", Home().WriteFile("ca.pem", ca.CertificatePem()));
  ql::testing::TlsTestServer server(settings);
  ASSERT_TRUE(server.Started());
  const int32_t connected =
      telnet_->Connect(Config(server.Port(), "SSLEnabled=1\r\nAllowTLS1_2=1\r\nStrictSecurity=1\r\n"));
  if (connected != TE_OK) {
    // Refused before the connect returned: the error box says why.
    ASSERT_FALSE(telnet_->kernel.shownMessages.empty());
    EXPECT_NE(ql::Utf16ToUtf8(telnet_->kernel.shownMessages.back().text).find(refusal.reason), std::string::npos)
        << ql::Utf16ToUtf8(telnet_->kernel.shownMessages.back().text);
    return;
  }
  const std::string read = telnet_->ReadUntilIdle();
  const size_t failed = read.find("Connection attempt failed: ");
  ASSERT_NE(failed, std::string::npos) << read;
  EXPECT_NE(read.find(refusal.reason, failed), std::string::npos) << read;
  EXPECT_EQ(telnet_->ConnectState(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, TlsRefusalReason,
    ::testing::Values(
        TlsRefusal{"UntrustedIssuer", true, ql::testing::LocalhostServer(), ql::testing::TlsServerVersion::Any,
                   "not issued by a trusted certification authority"},
        TlsRefusal{"NameMismatch", false, ForHost("elsewhere.example"), ql::testing::TlsServerVersion::Any,
                   "issued for another host name"},
        TlsRefusal{"Expired", false, [] {
                     ql::testing::CertificateRequest request = ql::testing::LocalhostServer();
                     request.validFromDays = -30;
                     request.validToDays = -1;
                     return request;
                   }(),
                   ql::testing::TlsServerVersion::Any, "expired"},
        TlsRefusal{"OldProtocol", false, ql::testing::LocalhostServer(), ql::testing::TlsServerVersion::Tls11,
                   "Protocol not supported"}),
    [](const ::testing::TestParamInfo<TlsRefusal>& info) { return std::string(info.param.name); });

// A server certificate of an authority the system does not trust, on a
// connection that is not strict: the user is asked, and decides.
TEST_F(LiveTest, TheUserDecidesOnAnUntrustedServer) {
  const ql::testing::TestCa ca;
  const ql::testing::TestCa other("Other CA");
  const ql::testing::TestCredential credential = ca.Issue(ql::testing::LocalhostServer());
  ql::testing::TlsServerSettings settings;
  settings.certificateFile = Home().WriteFile("server.crt", credential.CertificatePem());
  settings.keyFile = Home().WriteFile("server.key", credential.KeyPem());
  Home().SetVariable("SSL_CERT_FILE", Home().WriteFile("other.pem", other.CertificatePem()));
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accepted" : "refused");
    ql::testing::TlsTestServer server(settings);
    ASSERT_TRUE(server.Started());
    telnet_->kernel.questions.clear();
    telnet_->kernel.answers = {accept ? 3 : 4};
    const int32_t connected = telnet_->Connect(
        Config(server.Port(), "SSLEnabled=1\r\nAllowTLS1_2=1\r\n", accept ? "accepted.qlc" : "refused.qlc"));
    if (accept) {
      ASSERT_EQ(connected, TE_OK);
      ASSERT_TRUE(server.Input("from the host\n"));
      const std::string read = telnet_->ReadUntil("from the host");
      EXPECT_NE(read.find("from the host"), std::string::npos) << read;
      telnet_->Write("typed\r");
      telnet_->PollOnce();
      EXPECT_TRUE(server.WaitForOutput("typed")) << server.Output();
      EXPECT_EQ(telnet_->Disconnect(), TE_OK);
    } else if (connected == TE_OK) {
      // Refused after the connect returned: the terminal says so.
      const std::string read = telnet_->ReadUntilIdle();
      EXPECT_NE(read.find("Connection attempt failed: "), std::string::npos) << read;
    }
    EXPECT_EQ(telnet_->ConnectState(), 0);
    ASSERT_EQ(telnet_->kernel.questions.size(), 1u) << connected << server.Output();
    EXPECT_NE(telnet_->kernel.questions[0].text.find(u"Accept this certificate and connect?"), std::u16string::npos);
  }
}

// Several certificates of the store "My" could serve a server that asks for
// one: the user picks one through the kernel. Only a confirmed answer that
// the kernel took names a certificate; anything else is no answer, and no
// connection is attempted.
struct CertificateAnswer {
  const char* name;
  bool confirmed;
  int32_t kernelResult;
  bool connects;
};

void PrintTo(const CertificateAnswer& answer, std::ostream* out) { *out << answer.name; }

class ClientCertificateChoice : public LiveTest, public ::testing::WithParamInterface<CertificateAnswer> {};

TEST_P(ClientCertificateChoice, OnlyAConfirmedAnswerNamesTheCertificate) {
  const CertificateAnswer& answer = GetParam();
  const ql::testing::TestCa ca;
  Home().SetVariable("SSL_CERT_FILE", Home().WriteFile("ca.pem", ca.CertificatePem()));
  for (const char* name : {"Alice", "Bob"}) {
    ql::testing::CertificateRequest request;
    request.commonName = name;
    request.forClient = true;
    const ql::testing::TestCredential client = ca.Issue(request);
    Home().WriteFile(".config/quillon/certstores/My/" + std::string(name) + ".pem",
                     client.CertificatePem() + client.KeyPem());
  }
  const ql::testing::TestCredential credential = ca.Issue(ql::testing::LocalhostServer());
  ql::testing::TlsServerSettings settings;
  settings.certificateFile = Home().WriteFile("server.crt", credential.CertificatePem());
  settings.keyFile = Home().WriteFile("server.key", credential.KeyPem());
  settings.clientCaFile = Home().Path("ca.pem");
  settings.reverseLines = true;
  ql::testing::TlsTestServer server(settings);
  ASSERT_TRUE(server.Started());
  telnet_->kernel.promptAnswers.push_back({{u"", u"CN=Bob, O=Quillon Tests"}, answer.confirmed, answer.kernelResult});

  const int32_t connected = telnet_->Connect(Config(server.Port(), "SSLEnabled=1\r\nAutoSelectCert=1\r\n"));
  if (answer.connects) {
    ASSERT_EQ(connected, TE_OK);
    telnet_->Write("who am i\n");
    const std::string read = telnet_->ReadUntil("i ma ohw");
    EXPECT_NE(read.find("i ma ohw"), std::string::npos) << read << server.Output();
    EXPECT_EQ(telnet_->Disconnect(), TE_OK);
  } else if (connected == TE_OK) {
    telnet_->ReadUntilIdle();
  }
  EXPECT_EQ(telnet_->ConnectState(), 0);
  ASSERT_EQ(telnet_->kernel.prompts.size(), 1u);
  EXPECT_EQ(telnet_->kernel.prompts[0].texts[0], u"CN=Alice, O=Quillon Tests\x01" u"CN=Bob, O=Quillon Tests");
}

INSTANTIATE_TEST_SUITE_P(Answers, ClientCertificateChoice,
                         ::testing::Values(CertificateAnswer{"Confirmed", true, TE_OK, true},
                                           CertificateAnswer{"NotConfirmed", false, TE_OK, false},
                                           CertificateAnswer{"RefusedByTheKernel", true, TE_UNKNOWN_MSG, false}),
                         [](const ::testing::TestParamInfo<CertificateAnswer>& info) { return info.param.name; });

class TelnetdTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    if (ql::testing::FindProgram("/usr/sbin/telnetd").empty()) GTEST_SKIP() << "inetutils-telnetd is not installed";
    telnetd_ = ql::testing::StartTelnetd(Home(), ql::testing::kReportingLoginScript);
    ASSERT_TRUE(telnetd_->Started());
  }
  void TearDown() override {
    telnet_.reset();
    telnetd_.reset();
    LiveTest::TearDown();
  }
  void RunSession(uint16_t port, const std::string& settings) {
    ASSERT_EQ(telnet_->Connect(Config(port, settings)), TE_OK);
    const std::string greeting = telnet_->ReadUntil("READY");
    EXPECT_NE(greeting.find("READY"), std::string::npos) << greeting;
    telnet_->Write("line typed\r");
    std::string read = telnet_->ReadUntil("SIZE=24 80\r\n");
    // The line that lets the script end.
    telnet_->Write("\r");
    read += telnet_->ReadUntilIdle();
    EXPECT_NE(read.find("GOT=line typed\r\n"), std::string::npos) << read;
    EXPECT_NE(read.find("TERM=xterm\r\n"), std::string::npos) << read;
    EXPECT_NE(read.find("SIZE=24 80\r\n"), std::string::npos) << read;
    EXPECT_EQ(telnet_->ConnectState(), 0);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(TelnetdTest, PlainTelnet) { RunSession(telnetd_->Port(), ""); }

// With the line-mode setting the module offers LINEMODE when the host offers
// SUPPRESS-GO-AHEAD; telnetd takes it, then turns it off again, and the
// session goes on in character mode.
TEST_F(TelnetdTest, PlainTelnetWithLineMode) { RunSession(telnetd_->Port(), "LineMode=1\r\n"); }

// telnetd asks for NEW-ENVIRON; a character terminal refuses it (the
// negotiation shows on the terminal) and the session runs as before.
TEST_F(TelnetdTest, NewEnvironIsRefusedInNvtMode) {
  ASSERT_EQ(telnet_->Connect(Config(telnetd_->Port(), "ShowNegotiations=1\r\n")), TE_OK);
  const std::string read = telnet_->ReadUntil("READY");
  EXPECT_NE(read.find("recv: DO (0x27) \nNEW-ENVRONsend: WONT (0x27) New Environment Option\n"), std::string::npos)
      << read;
  telnet_->Write("line typed\r");
  std::string rest = telnet_->ReadUntil("SIZE=24 80\r\n");
  telnet_->Write("\r");
  rest += telnet_->ReadUntilIdle();
  EXPECT_NE(rest.find("GOT=line typed\r\n"), std::string::npos) << rest;
}

TEST_F(TelnetdTest, OverTls) {
  if (ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  const ql::testing::TlsFront front(Home(), telnetd_->Port());
  ASSERT_TRUE(front.Listening());
  RunSession(front.Port(), "SSLEnabled=1\r\nAllowTLS1_2=1\r\nStrictSecurity=1\r\n");
}

}  // namespace
}  // namespace ql::telnet::test
