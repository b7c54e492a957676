// Shared ground of the TLS tests: a temporary home, a test authority with a
// localhost server certificate on file, and real `openssl s_server` peers.
#pragma once

#include <memory>
#include <string>

#include "nettesting.h"
#include "platform/net/tcpclient.h"
#include "testing/temphome.h"
#include "testing/testca.h"
#include "testing/tlsserver.h"

namespace ql::net::test {

class TlsTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;

  // Writes a file into the temporary home; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // Writes a certificate and its key into one PEM file.
  std::string WritePem(const std::string& name, const ql::testing::TestCredential& credential,
                       const std::string& password = {}) const;
  // A server with the test authority's localhost certificate.
  ql::testing::TlsServerSettings ServerSettings(bool reverseLines = true) const;
  // A server with another certificate.
  ql::testing::TlsServerSettings ServerSettings(const ql::testing::TestCredential& credential,
                                                bool reverseLines = true) const;
  std::unique_ptr<ql::testing::TlsTestServer> StartServer(const ql::testing::TlsServerSettings& settings) const;
  // TLS on, trusting the test authority in addition to the system's.
  void UseTls(TcpClient& client, PeerVerification verification = PeerVerification::Strict) const;
  // Sends all of text, pumping the client while it has no room.
  bool SendAll(TcpClient& client, const std::string& text) const;

  ql::testing::TestCa ca_;
  std::string caFile_;
};

}  // namespace ql::net::test
