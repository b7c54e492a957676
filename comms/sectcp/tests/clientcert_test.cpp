// Client certificates for a server that requires one: described by the
// caller (PEM file, PKCS#12 file, a store of the user; a public key file
// cannot serve), or chosen from the store "My", by the user when several
// could serve.
#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "platform/net/tlscodes.h"
#include "sectcptesting.h"
#include "text/utf16.h"

namespace ql::sectcp::test {
namespace {

using States = std::vector<uint64_t>;

// Only the common name differs between the test's clients; the authority adds the rest of the
// subject that the tests expect.
ql::testing::CertificateRequest ClientRequest(const std::string& name) {
  ql::testing::CertificateRequest request;
  request.commonName = name;
  request.forClient = true;
  return request;
}

class SectcpClientCertificateTest : public SectcpTest {
 protected:
  void SetUp() override {
    SectcpTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // before its results are used.
    if (HasFatalFailure()) return;
    TrustTestAuthority();
    // The last argument makes the server demand a client certificate, which the refusal test below
    // relies on.
    server_ = StartServer(ca_.Issue(ql::testing::LocalhostServer()), true);
  }

  void UseCertificate(int32_t storeType, const std::string& location, const std::string& password = {},
                      const std::string& subject = {}) {
    certificate_.storeType = storeType;
    certificate_.store = ql::Utf8ToUtf16(location);
    certificate_.storePassword = ql::Utf8ToUtf16(password);
    certificate_.subject = ql::Utf8ToUtf16(subject);
  }

  // A store is a directory under the test's home, and each file in it holds a certificate followed
  // by its key.
  std::string WriteToStore(const std::string& store, const std::string& name, const std::string& bytes) const {
    return Home().WriteFile(".config/quillon/certstores/" + store + "/" + name, bytes);
  }

  TlsConnectParams Record(bool autoSelect = false) {
    TlsConnectParams params = Params("localhost", server_->Port(), true);
    // The record points at the fixture's member, so UseCertificate has to fill it before Connect
    // reads it. Left untouched, it describes no certificate.
    params.certificate = &certificate_;
    params.autoSelectCertificate = autoSelect ? 1 : 0;
    return params;
  }

  // The server took the certificate when a line comes back through it.
  void ExpectAccepted() {
    // Reaching state 2 is not enough: in TLS 1.3 the client can finish its handshake before the
    // server has judged the certificate.
    ASSERT_TRUE(PumpUntilState(2)) << LastErrorText();
    ASSERT_EQ(L().Send(handle_, "who am i\n", 9), 9);
    // The wait also ends when the connection drops, so that a refusal fails at the comparison
    // below with the error text instead of running out the time.
    ASSERT_TRUE(PumpUntil([&] { return recorder_.received.size() >= 9 || L().Status(handle_) == 0; }));
    // The server sends the line back reversed, which shows that the bytes really passed through
    // it.
    EXPECT_EQ(recorder_.received, "i ma ohw\n") << LastErrorText();
  }

  std::unique_ptr<ql::testing::TlsTestServer> server_;
  TSslCertificateProperty certificate_;
  // Issued by the base class's authority, which is constructed before this member.
  ql::testing::TestCredential alice_ = ca_.Issue(ClientRequest("Alice"));
};

TEST_F(SectcpClientCertificateTest, PemFileWithAnEncryptedKey) {
  // The key is encrypted with the same password that the record carries; a wrong one would leave
  // the client without a usable key.
  UseCertificate(kCertStorePem, Write("alice.pem", alice_.CertificatePem() + alice_.KeyPem("pem secret")),
                 "pem secret");
  Connect(Record());
  ExpectAccepted();
  const std::u16string trace = Trace();
  EXPECT_TRUE(Contains(trace, u"SSL> Using SSLCertificate Property\r\nSSL> StoreType = CST_PEMKEY_FILE\r\n"));
  EXPECT_TRUE(Contains(trace, u"SSL> Client->SetSSLCertStorePassword(\"xxxx\")\r\n"));
  // The mask line alone would not prove that the password is absent elsewhere in the trace.
  EXPECT_FALSE(Contains(trace, u"pem secret"));
}

TEST_F(SectcpClientCertificateTest, Pkcs12File) {
  UseCertificate(kCertStoreP12, Write("alice.p12", alice_.Pkcs12("p12 secret")), "p12 secret");
  Connect(Record());
  ExpectAccepted();
  EXPECT_TRUE(Contains(Trace(), u"SSL> StoreType = CST_PFXFILE\r\n"));
}

TEST_F(SectcpClientCertificateTest, AStoreOfTheUserWithTheSubject) {
  // The key is stored unencrypted here, matching the empty password in the description below.
  WriteToStore("Personal", "alice.pem", alice_.CertificatePem() + alice_.KeyPem());
  UseCertificate(kCertStoreSystem, "Personal", "", "CN=Alice, O=Quillon Tests");
  Connect(Record());
  ExpectAccepted();
  EXPECT_TRUE(Contains(Trace(), u"SSL> Certificate subject: CN=Alice, O=Quillon Tests\r\n"));
}

TEST_F(SectcpClientCertificateTest, APublicKeyFileCannotServeAndNothingIsSent) {
  UseCertificate(kCertStoreDer, Write("alice.der", alice_.Der()));
  Connect(Record());
  // No pumping is needed: Connect itself raises both states, 1 on starting and 0 when the refusal
  // is reported.
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  EXPECT_EQ(L().GetLastError(handle_), ERROR_NOT_FOUND);
  EXPECT_NE(LastErrorText().find("private key"), std::string::npos) << LastErrorText();
}

TEST_F(SectcpClientCertificateTest, ADescriptionWithoutAStoreNamesNoCertificateAndTheServerRefuses) {
  Connect(Record());
  // Shows that the description was skipped altogether, so the failure that follows comes from the
  // server and not from a local refusal.
  EXPECT_FALSE(Contains(Trace(), u"StoreType"));
  ASSERT_TRUE(PumpUntilState(0));
  EXPECT_EQ(L().GetLastError(handle_), ql::net::kTlsClientCertificateRequired) << LastErrorText();
}

TEST_F(SectcpClientCertificateTest, TheOnlyCertificateInMyIsChosenWithoutAsking) {
  WriteToStore("My", "alice.pem", alice_.CertificatePem() + alice_.KeyPem());
  Connect(Record(true));
  ExpectAccepted();
  // With one candidate the choose event must not be raised.
  EXPECT_TRUE(recorder_.choices.empty());
  const std::u16string trace = Trace();
  // The empty line is expected: one trace text ends with a line break and the next begins with
  // one.
  EXPECT_TRUE(Contains(trace, u"SSL> Using Auto Certificate Selection\r\n\r\nSSL> AutoSelectCertificate()"));
  EXPECT_TRUE(Contains(trace, u"\r\nSSL>     Subject: CN=Alice, O=Quillon Tests\r\nSSL>     Issuer: "));
  EXPECT_TRUE(Contains(trace, u"\r\nSSL> Certificate subject: CN=Alice, O=Quillon Tests\r\n"));
}

class SectcpSeveralCertificatesTest : public SectcpClientCertificateTest {
 protected:
  void SetUp() override {
    SectcpClientCertificateTest::SetUp();
    if (HasFatalFailure()) return;
    // Written out of alphabetical order, while the choice test expects Alice, Bob, Carol, so the
    // offered order cannot simply be the order of writing.
    for (const char* name : {"Bob", "Alice", "Carol Longname"}) {
      const ql::testing::TestCredential credential = ca_.Issue(ClientRequest(name));
      WriteToStore("My", std::string(name) + ".pem", credential.CertificatePem() + credential.KeyPem());
    }
  }
};

TEST_F(SectcpSeveralCertificatesTest, TheUserChoosesAmongThem) {
  // Set before connecting, because the choose event is raised from within Connect.
  recorder_.answer = "CN=Carol Longname, O=Quillon Tests";
  Connect(Record(true));
  ASSERT_EQ(recorder_.choices.size(), 1u);
  EXPECT_EQ(recorder_.choices[0],
            "CN=Alice, O=Quillon Tests\x01"
            "CN=Bob, O=Quillon Tests\x01"
            "CN=Carol Longname, O=Quillon Tests");
  // The longest subject has 34 characters, so the answer buffer must report 35 with the null.
  EXPECT_EQ(recorder_.answerSizes[0], std::string("CN=Carol Longname, O=Quillon Tests").size() + 1);
  ExpectAccepted();
  EXPECT_TRUE(Contains(Trace(), u"SSL> Certificate subject: CN=Carol Longname, O=Quillon Tests\r\n"));
}

TEST_F(SectcpSeveralCertificatesTest, WithoutAnAnswerNothingIsAttempted) {
  Connect(Record(true));
  EXPECT_EQ(recorder_.choices.size(), 1u);
  // Gives a late event the chance to show up before the test claims there was none.
  PumpBriefly();
  // No state at all, not 1 and 0: Connect returns before it enters the connecting state.
  EXPECT_TRUE(recorder_.states.empty());
  EXPECT_EQ(L().Status(handle_), 0);
}

}  // namespace
}  // namespace ql::sectcp::test
