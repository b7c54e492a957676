/*
 * Prepares what a TLS test needs on both sides of a connection. SetUp files the test authority's
 * certificate, and UseTls points a client at that file, so the client can check the server
 * certificates that the same authority issues through ServerSettings. StartServer runs the peer
 * from those settings, and SendAll then drives the client until a whole text is taken.
 */
#include "tlstesting.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace ql::net::test {

void TlsTest::SetUp() {
  TempHomeTest::SetUp();
  caFile_ = Write("ca.pem", ca_.CertificatePem());
}

std::string TlsTest::Write(const std::string& name, const std::string& bytes) const {
  return Home().WriteFile("tls/" + name, bytes);
}

std::string TlsTest::WritePem(const std::string& name, const ql::testing::TestCredential& credential,
                              const std::string& password) const {
  return Write(name, credential.CertificatePem() + credential.KeyPem(password));
}

ql::testing::TlsServerSettings TlsTest::ServerSettings(bool reverseLines) const {
  return ServerSettings(ca_.Issue(ql::testing::LocalhostServer()), reverseLines);
}

ql::testing::TlsServerSettings TlsTest::ServerSettings(const ql::testing::TestCredential& credential,
                                                       bool reverseLines) const {
  ql::testing::TlsServerSettings settings;
  settings.certificateFile = Write("server.pem", credential.CertificatePem());
  settings.keyFile = Write("server.key", credential.KeyPem());
  settings.reverseLines = reverseLines;
  return settings;
}

std::unique_ptr<ql::testing::TlsTestServer> TlsTest::StartServer(const ql::testing::TlsServerSettings& settings) const {
  auto server = std::make_unique<ql::testing::TlsTestServer>(settings);
  // A gtest ASSERT cannot be used in a function that returns a value, so callers check Started()
  // themselves before they go on.
  EXPECT_TRUE(server->Started()) << "openssl s_server did not start:\n" << server->Output();
  return server;
}

void TlsTest::UseTls(TcpClient& client, PeerVerification verification) const {
  client.Options().tls.enabled = true;
  client.Options().tls.trustedCaFile = caFile_;
  client.Options().tls.verification = verification;
}

bool TlsTest::SendAll(TcpClient& client, const std::string& text) const {
  size_t sent = 0;
  return PumpUntil(client,
                   [&] {
                     if (sent < text.size()) {
                       const SendResult result = client.Send(text.data() + sent, text.size() - sent);
                       sent += result.accepted;
                       // A real error ends the pumping at once, and the size check after PumpUntil
                       // turns it into false. WSAEWOULDBLOCK only means no room yet, so the next
                       // pass goes on from sent.
                       if (result.error != 0 && result.error != WSAEWOULDBLOCK) return true;
                     }
                     return sent == text.size();
                   }) &&
         sent == text.size();
}

}  // namespace ql::net::test
