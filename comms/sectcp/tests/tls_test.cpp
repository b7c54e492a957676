// TLS connections to `openssl s_server` on 127.0.0.1: a server of a trusted
// authority, of an untrusted one (strict, or put to the user), a
// certificate for another host, and the protocol versions.
#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "platform/net/tlscodes.h"
#include "sectcptesting.h"

namespace ql::sectcp::test {
namespace {

using States = std::vector<uint64_t>;

class SectcpTlsTest : public SectcpTest {
 protected:
  // The reversing server answers a line.
  void ExpectExchange() {
    ASSERT_EQ(L().Send(handle_, "secure line\n", 12), 12);
    ASSERT_TRUE(PumpUntil([&] { return recorder_.received.size() >= 12 || L().Status(handle_) == 0; }));
    EXPECT_EQ(recorder_.received, "enil eruces\n");
  }

  void ConnectAndSettle(const TlsConnectParams& params) {
    Connect(params);
    ASSERT_TRUE(PumpUntil([&] { return !recorder_.states.empty() && recorder_.states.back() != 1; }))
        << "the attempt never ended";
  }
};

TEST_F(SectcpTlsTest, AServerOfATrustedAuthority) {
  TrustTestAuthority();
  const auto server = StartServer(ca_.Issue(ql::testing::LocalhostServer()));
  ConnectAndSettle(Params("localhost", server->Port(), true));
  ASSERT_EQ(recorder_.states, (States{1, 2})) << LastErrorText();
  ExpectExchange();
  EXPECT_TRUE(recorder_.questions.empty());
}

TEST_F(SectcpTlsTest, StrictRefusesAnUntrustedServerWithoutAsking) {
  TrustOtherAuthority();
  const auto server = StartServer(ca_.Issue(ql::testing::LocalhostServer()));
  ConnectAndSettle(Params("localhost", server->Port(), true, true));
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  EXPECT_EQ(L().GetLastError(handle_), ql::net::kTlsUntrustedCertificate);
  EXPECT_NE(LastErrorText().find("trusted"), std::string::npos) << LastErrorText();
  EXPECT_TRUE(recorder_.questions.empty());
  EXPECT_TRUE(Contains(Trace(), u"SSL> Connection error: "));
}

TEST_F(SectcpTlsTest, NotStrictPutsAnUntrustedServerToTheUserWhoMayAccept) {
  TrustOtherAuthority();
  const auto server = StartServer(ca_.Issue(ql::testing::LocalhostServer()));
  recorder_.acceptServerCertificate = true;
  ConnectAndSettle(Params("localhost", server->Port(), true, false));
  ASSERT_EQ(recorder_.states, (States{1, 2})) << LastErrorText();
  ASSERT_EQ(recorder_.questions.size(), 1u);
  const auto& [text, status] = recorder_.questions[0];
  EXPECT_EQ(status, ql::net::kTlsUntrustedCertificate);
  EXPECT_NE(text.find("Subject: CN=localhost"), std::string::npos) << text;
  EXPECT_NE(text.find("Issuer: CN=Quillon Test CA"), std::string::npos) << text;
  EXPECT_NE(text.find("SHA-256 fingerprint: "), std::string::npos) << text;
  EXPECT_EQ(LastErrorText(), "");
  ExpectExchange();
}

TEST_F(SectcpTlsTest, NotStrictAndRefusedByTheUser) {
  TrustOtherAuthority();
  const auto server = StartServer(ca_.Issue(ql::testing::LocalhostServer()));
  ConnectAndSettle(Params("localhost", server->Port(), true, false));
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  EXPECT_EQ(recorder_.questions.size(), 1u);
  EXPECT_EQ(L().GetLastError(handle_), ql::net::kTlsUntrustedCertificate);
}

TEST_F(SectcpTlsTest, ACertificateForAnotherHostIsRefused) {
  TrustTestAuthority();
  ql::testing::CertificateRequest request;
  request.commonName = "other.example";
  request.dnsNames = {"other.example"};
  const auto server = StartServer(ca_.Issue(request));
  ConnectAndSettle(Params("localhost", server->Port(), true));
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  EXPECT_EQ(L().GetLastError(handle_), ql::net::kTlsHostNameMismatch);
}

TEST_F(SectcpTlsTest, OnlyOlderProtocolsAllowedIsUnsupported) {
  TrustTestAuthority();
  const auto server = StartServer(ca_.Issue(ql::testing::LocalhostServer()));
  TlsConnectParams params = Params("localhost", server->Port(), true);
  params.protocols = kProtocolSsl3 | kProtocolTls1 | kProtocolTls11;
  Connect(params);
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  EXPECT_EQ(L().GetLastError(handle_), WSAEPROTONOSUPPORT);
  EXPECT_NE(LastErrorText().find("TLS 1.2"), std::string::npos) << LastErrorText();
  EXPECT_TRUE(Contains(Trace(), u"SSL 2, SSL 3, TLS 1.0 and TLS 1.1 are not supported"));
}

TEST_F(SectcpTlsTest, TheTls12SettingAllowsLaterVersionsAndIgnoresOlderOnes) {
  TrustTestAuthority();
  const auto server = StartServer(ca_.Issue(ql::testing::LocalhostServer()));
  TlsConnectParams params = Params("localhost", server->Port(), true);
  params.protocols = kProtocolSsl2 | kProtocolSsl3 | kProtocolTls1 | kProtocolTls11 | kProtocolTls12;
  ConnectAndSettle(params);
  ASSERT_EQ(recorder_.states, (States{1, 2})) << LastErrorText();
  ExpectExchange();
}

TEST_F(SectcpTlsTest, AServerOfferingOnlyTls11IsUnsupported) {
  TrustTestAuthority();
  ql::testing::TlsServerSettings settings;
  const ql::testing::TestCredential credential = ca_.Issue(ql::testing::LocalhostServer());
  settings.certificateFile = Write("server.pem", credential.CertificatePem());
  settings.keyFile = Write("server.key", credential.KeyPem());
  settings.onlyVersion = ql::testing::TlsServerVersion::Tls11;
  ql::testing::TlsTestServer server(settings);
  ASSERT_TRUE(server.Started()) << server.Output();
  TlsConnectParams params = Params("localhost", server.Port(), true);
  params.protocols = 4092;
  ConnectAndSettle(params);
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  EXPECT_EQ(L().GetLastError(handle_), WSAEPROTONOSUPPORT);
}

TEST_F(SectcpTlsTest, TheConnectWithArgumentsCarriesNoClientCertificate) {
  TrustTestAuthority();
  const auto server = StartServer(ca_.Issue(ql::testing::LocalhostServer()));
  ASSERT_EQ(L().Connect(handle_, "localhost", server->Port(), 0, 1, 1, ~uint64_t{0}, ~uint64_t{0}, "KnownHosts",
                        kProtocolTls12),
            0);
  ASSERT_TRUE(PumpUntil([&] { return !recorder_.states.empty() && recorder_.states.back() != 1; }));
  ASSERT_EQ(recorder_.states, (States{1, 2})) << LastErrorText();
  ExpectExchange();
  EXPECT_FALSE(Contains(Trace(), u"Certificate"));
}

}  // namespace
}  // namespace ql::sectcp::test
