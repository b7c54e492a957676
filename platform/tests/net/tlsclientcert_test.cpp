// Client certificates for servers that require one: PEM files, PKCS#12
// files old and new, the user's certificate stores, and what goes wrong.
#include <openssl/provider.h>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/net/certstore.h"
#include "platform/net/tlscodes.h"
#include "testing/closedport.h"
#include "text/utf16.h"
#include "tlstesting.h"

namespace ql::net::test {

namespace {

using ql::testing::CertificateRequest;
using ql::testing::TestCa;
using ql::testing::TestCredential;
using Kind = Event::Kind;

// Leaves everything but the name and the client purpose at the defaults, so the subject of "Alice"
// reads "CN=Alice, O=Quillon Tests", which the subject searches below rely on.
CertificateRequest ClientRequest(const std::string& name) {
  CertificateRequest request;
  request.commonName = name;
  request.forClient = true;
  return request;
}

class TlsClientCertificateTest : public TlsTest {
 protected:
  void SetUp() override {
    TlsTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // setup would go on with half of its files missing.
    if (HasFatalFailure()) return;
    UseTls(client_);
  }

  // A reversing server that requires a certificate of the test authority.
  void StartServerRequiringCertificate() {
    ql::testing::TlsServerSettings settings = ServerSettings();
    // Naming an authority for clients is what makes this server ask for a certificate.
    settings.clientCaFile = caFile_;
    server_ = StartServer(settings);
  }

  // Sets all four fields, the empty ones too, so that nothing from an earlier call remains when a
  // test tries several settings on one client. Must come before the Connect it is meant for.
  void UseCertificate(ClientCertificateSource source, const std::string& location, const std::string& password = {},
                      const std::string& subject = {}) {
    ClientCertificate& certificate = client_.Options().tls.clientCertificate;
    certificate.source = source;
    certificate.location = ql::Utf8ToUtf16(location);
    certificate.password = ql::Utf8ToUtf16(password);
    certificate.subject = ql::Utf8ToUtf16(subject);
  }

  // Each store is a directory of this name under the test's home directory, and its certificates
  // and keys are the files in it. Store "My" and name "alice.pfx" give
  // ".config/quillon/certstores/My/alice.pfx".
  std::string WriteToStore(const std::string& store, const std::string& name, const std::string& bytes) {
    return Home().WriteFile(".config/quillon/certstores/" + store + "/" + name, bytes);
  }

  // The server took the certificate when a line comes back through it.
  void ExpectAcceptedByTheServer() {
    // The Connected event is no proof by itself: in TLS 1.3 the client can finish its handshake
    // before the server has judged the certificate. Hence the round trip of a line.
    ASSERT_EQ(client_.Connect("localhost", server_->Port()), 0);
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
    ASSERT_EQ(sink_.events, kConnected) << Describe(sink_.events) << sink_.lastDescription;
    ASSERT_TRUE(SendAll(client_, "who am i\n"));
    // "who am i\n" is 9 bytes long, and the server reverses the text but leaves the newline at the
    // end. Waiting for Disconnected as well lets a late refusal fail at once instead of running
    // into the time limit.
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.received.size() >= 9 || sink_.Count(Kind::Disconnected); }));
    EXPECT_EQ(sink_.received, "i ma ohw\n") << Describe(sink_.events) << sink_.lastDescription;
  }

  // The attempt fails before any connection is made, on a port nobody
  // listens on.
  void ExpectPreparationFailure(int code, const std::string& detail) {
    // Connecting to this port would itself fail, but with the code for a refused connection.
    // Seeing the expected code instead proves that the settings were examined first.
    const ql::testing::ClosedPort refusing;
    // Connect itself succeeds even with unusable settings; the failure arrives through the events.
    ASSERT_EQ(client_.Connect("127.0.0.1", refusing.Port()), 0);
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
    EXPECT_EQ(sink_.events, FailedWith(code)) << Describe(sink_.events) << sink_.lastDescription;
    // An empty detail is found in every text, so such a case checks the code alone.
    EXPECT_NE(sink_.lastDescription.find(detail), std::string::npos) << sink_.lastDescription;
  }

  // The authority belongs to the base class and so exists before this member is initialised from
  // it.
  TestCredential alice_ = ca_.Issue(ClientRequest("Alice"));
  RecordingSink sink_;
  TcpClient client_{sink_};
  std::unique_ptr<ql::testing::TlsTestServer> server_;
};

TEST_F(TlsClientCertificateTest, PemFileWithCertificateAndKey) {
  StartServerRequiringCertificate();
  UseCertificate(ClientCertificateSource::PemFile, WritePem("alice.pem", alice_));
  ExpectAcceptedByTheServer();
}

TEST_F(TlsClientCertificateTest, PemFileWithEncryptedKey) {
  StartServerRequiringCertificate();
  // The first "pem secret" encrypts the key in the file, the second is the one the client is given
  // to open it.
  UseCertificate(ClientCertificateSource::PemFile, WritePem("alice.pem", alice_, "pem secret"), "pem secret");
  ExpectAcceptedByTheServer();
}

TEST_F(TlsClientCertificateTest, Pkcs12File) {
  // Providers are loaded for the whole process. An earlier test may have brought in the legacy one
  // already, and then its presence afterwards says nothing about this file, so the check is
  // skipped.
  const bool legacyBefore = OSSL_PROVIDER_available(nullptr, "legacy") == 1;
  StartServerRequiringCertificate();
  UseCertificate(ClientCertificateSource::Pkcs12File, Write("alice.p12", alice_.Pkcs12("p12 secret")), "p12 secret");
  ExpectAcceptedByTheServer();
  if (!legacyBefore) {
    EXPECT_EQ(OSSL_PROVIDER_available(nullptr, "legacy"), 0) << "a current file needs no legacy algorithms";
  }
}

// Older PKCS#12 files use algorithms that OpenSSL 3 keeps in a separate provider, which is not
// loaded by default. The client has to load it when such a file turns up, and it is still loaded
// after the connection.
TEST_F(TlsClientCertificateTest, LegacyEncryptedPkcs12FileBringsInTheLegacyProvider) {
  StartServerRequiringCertificate();
  UseCertificate(ClientCertificateSource::Pkcs12File, Write("alice.p12", alice_.Pkcs12("old secret", true)),
                 "old secret");
  ExpectAcceptedByTheServer();
  EXPECT_EQ(OSSL_PROVIDER_available(nullptr, "legacy"), 1);
}

// Three files have to be sorted out: Bob's complete pair, Alice's certificate alone and her key
// alone. The names "b-alice" and "c-alice" differ, so the key cannot be found by looking for the
// same file name with another ending.
TEST_F(TlsClientCertificateTest, StoreCertificateChosenBySubjectWithItsKeyInAnotherFile) {
  StartServerRequiringCertificate();
  const TestCredential bob = ca_.Issue(ClientRequest("Bob"));
  WriteToStore("My", "a-bob.pem", bob.CertificatePem() + bob.KeyPem());
  WriteToStore("My", "b-alice.crt", alice_.CertificatePem());
  WriteToStore("My", "c-alice.key", alice_.KeyPem("store secret"));
  // The subject is written in lower case although the certificate says "CN=Alice, O=Quillon
  // Tests", so the comparison has to ignore case. The password is for Alice's key; Bob's is stored
  // without one.
  UseCertificate(ClientCertificateSource::Store, "My", "store secret", "cn=alice, o=quillon tests");
  ExpectAcceptedByTheServer();
}

TEST_F(TlsClientCertificateTest, StoreCertificateChosenByPartOfItsSubjectFromAPkcs12File) {
  StartServerRequiringCertificate();
  WriteToStore("My", "alice.pfx", alice_.Pkcs12("store secret"));
  // "Alice" is only a part of the full subject. The password has to open the PKCS#12 file before
  // its subject can be compared at all.
  UseCertificate(ClientCertificateSource::Store, "My", "store secret", "Alice");
  ExpectAcceptedByTheServer();
}

TEST_F(TlsClientCertificateTest, CertificateOfAnotherAuthorityIsRefusedByTheServer) {
  StartServerRequiringCertificate();
  // The temporary authority lives until the end of this statement, and by then the certificate and
  // key have been written to the file the client will read.
  UseCertificate(ClientCertificateSource::PemFile,
                 WritePem("mallory.pem", TestCa("Unknown CA").Issue(ClientRequest("Mallory"))));
  ASSERT_EQ(client_.Connect("localhost", server_->Port()), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  // Looks at the last event only, because a Connected event may or may not have come before the
  // refusal.
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, kTlsChannelError})) << Describe(sink_.events);
  EXPECT_NE(sink_.lastDescription.find("unknown ca"), std::string::npos) << sink_.lastDescription;
}

// Sending no certificate has a code of its own, apart from the general channel error for a
// certificate the server rejects, so the owner can ask the user to choose one.
TEST_F(TlsClientCertificateTest, NoCertificateForAServerThatRequiresOne) {
  StartServerRequiringCertificate();
  ASSERT_EQ(client_.Connect("localhost", server_->Port()), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  // With TLS 1.3 the server says so after the client's part of the
  // handshake, so the refusal can arrive once the connection is up.
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, kTlsClientCertificateRequired}))
      << Describe(sink_.events) << sink_.lastDescription;
}

TEST_F(TlsClientCertificateTest, UnusableCertificateSettingsFailBeforeConnecting) {
  const std::string pem = WritePem("alice.pem", alice_, "right");
  const std::string p12 = Write("alice.p12", alice_.Pkcs12("right"));
  const std::string garbage = Write("garbage.p12", "this is no certificate");
  const std::string certificateOnly = Write("alice.crt", alice_.CertificatePem());
  // The store holds Alice alone, which makes the search for "Bob" below come up empty.
  WriteToStore("My", "alice.pem", alice_.CertificatePem() + alice_.KeyPem());
  struct Case {
    ClientCertificateSource source;
    std::string location, password, subject;
    int expected;
    std::string detail;
  };
  // Each row has one thing wrong. An encrypted key with an empty password counts as a bad
  // password, just like a wrong one. A store that does not exist is a missing path, while "../tls"
  // is rejected as a name, because a store name must not lead out of the stores' directory. The
  // details check that the message names the file, store or subject concerned.
  const Case cases[] = {
      {ClientCertificateSource::PemFile, Home().Path("tls/missing.pem"), "", "", ERROR_FILE_NOT_FOUND, "missing.pem"},
      {ClientCertificateSource::PemFile, pem, "wrong", "", kTlsBadPassword, "password"},
      {ClientCertificateSource::PemFile, pem, "", "", kTlsBadPassword, "password"},
      {ClientCertificateSource::Pkcs12File, p12, "wrong", "", kTlsBadPassword, "alice.p12"},
      {ClientCertificateSource::Pkcs12File, garbage, "", "", kTlsUnreadableCertificate, "garbage.p12"},
      {ClientCertificateSource::PemFile, certificateOnly, "", "", ERROR_NOT_FOUND, "no private key for \"CN=Alice"},
      {ClientCertificateSource::Store, "Nowhere", "", "", ERROR_PATH_NOT_FOUND, "Nowhere"},
      {ClientCertificateSource::Store, "../tls", "", "", ERROR_INVALID_NAME, ""},
      {ClientCertificateSource::Store, "My", "", "Bob", ERROR_NOT_FOUND, "no certificate with the subject \"Bob\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location + " " + c.subject);
    // Sink and client are shared by all the cases. A Disconnected left over from the last case
    // would satisfy the next wait at once, and the exact comparison of the events would fail.
    sink_.events.clear();
    UseCertificate(c.source, c.location, c.password, c.subject);
    ExpectPreparationFailure(c.expected, c.detail);
  }
}

// A missing authority file is an error of its own. Going on without it would turn a wrong path
// into a puzzling "untrusted certificate" later.
TEST_F(TlsClientCertificateTest, MissingExtraAuthorityFileFailsBeforeConnecting) {
  client_.Options().tls.trustedCaFile = Home().Path("tls/none.pem");
  ExpectPreparationFailure(ERROR_FILE_NOT_FOUND, "none.pem");
}

}  // namespace

}  // namespace ql::net::test
