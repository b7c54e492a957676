// The user's certificate stores: which stores and certificates they list,
// what the listing says of each certificate, and the files it reads.
#include <cstdio>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/net/certstore.h"
#include "platform/net/tlscodes.h"
#include "testing/temphome.h"
#include "testing/testca.h"
#include "text/utf16.h"

namespace ql::net::test {

namespace {

using ql::testing::CertificateRequest;
using ql::testing::TestCa;
using ql::testing::TestCredential;

// Only the name and the client use are set. The organization is left alone and shows up in the
// expected subjects as "O=Quillon Tests".
CertificateRequest Named(const std::string& commonName) {
  CertificateRequest request;
  request.commonName = commonName;
  request.forClient = true;
  return request;
}

// What the openssl program prints for "-<field>" of a certificate file,
// after the "=", without separators.
std::string OpensslField(const std::string& file, const std::string& options) {
  std::string output;
  FILE* pipe = popen(("openssl x509 -noout -in '" + file + "' " + options).c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  // A line such as "serial=1A2B" becomes "1A2B". With no output, find gives npos, npos + 1 wraps
  // to 0, and the result is an empty string.
  std::string value = output.substr(output.find('=') + 1);
  std::erase(value, ':');
  std::erase(value, '\n');
  return value;
}

// Reduces a listing to its subjects, so that one comparison covers which certificates are there
// and in which order.
std::vector<std::u16string> Subjects(const std::vector<CertificateInfo>& certificates) {
  std::vector<std::u16string> subjects;
  for (const CertificateInfo& certificate : certificates) subjects.push_back(certificate.subject);
  return subjects;
}

class CertStoreTest : public ql::testing::TempHomeTest {
 protected:
  // Puts a file into a store below the temporary home and returns its full path. Writing the first
  // file is also what brings the store into being.
  std::string WriteToStore(const std::string& store, const std::string& name, const std::string& bytes) {
    return Home().WriteFile(".config/quillon/certstores/" + store + "/" + name, bytes);
  }

  TestCa ca_;
};

TEST_F(CertStoreTest, StoresAreTheDirectoriesUnderTheConfigurationDirectory) {
  EXPECT_EQ(CertificateStoresDirectory(), Home().Path(".config/quillon/certstores"));
  EXPECT_EQ(CertificateStoreDirectory(u"My"), Home().Path(".config/quillon/certstores/My"));
  // The old entry shows that listing replaces the vector's contents instead of adding to them.
  std::vector<std::u16string> stores = {u"stale"};
  // Having no stores directory at all is success with an empty list, whereas asking for one store
  // that does not exist is an error.
  EXPECT_EQ(ListCertificateStores(stores), 0);
  EXPECT_TRUE(stores.empty()) << "no stores directory yet";

  WriteToStore("Root", "ca.pem", ca_.CertificatePem());
  // A store is any visible directory, even one without a certificate in it. The hidden directory
  // and the loose file below do not count.
  WriteToStore("My", "readme.txt", "not a certificate");
  WriteToStore(".hidden", "x.pem", ca_.CertificatePem());
  Home().WriteFile(".config/quillon/certstores/loose-file.pem", ca_.CertificatePem());
  WriteToStore("Zürich", "ca.pem", ca_.CertificatePem());
  EXPECT_EQ(ListCertificateStores(stores), 0);
  // The order is by name, not by creation: Root was written before My.
  EXPECT_EQ(stores, (std::vector<std::u16string>{u"My", u"Root", u"Zürich"}));
}

// A store name becomes one path component, so names that are empty, mean the current or parent
// directory, or contain a separator or a NUL are refused before any file is looked for. Otherwise
// a name could lead out of the stores directory.
TEST_F(CertStoreTest, StoreNamesThatAreNoDirectoryNamesAreRefused) {
  std::vector<CertificateInfo> certificates;
  // The explicit length of 3 keeps the NUL and the "b" after it; without it the string would end
  // at "a".
  const std::u16string names[] = {u"", u".", u"..", u"a/b", u"..\\x", std::u16string(u"a\0b", 3)};
  for (const std::u16string& name : names) {
    EXPECT_EQ(ListCertificates(name, certificates), ERROR_INVALID_NAME) << ql::Utf16ToUtf8(name);
    EXPECT_EQ(CertificateStoreDirectory(name), "");
  }
  // This name is well formed, so the error is about the missing directory and not about the name.
  EXPECT_EQ(ListCertificates(u"Missing", certificates), ERROR_PATH_NOT_FOUND);
}

TEST_F(CertStoreTest, ListingDescribesEachCertificate) {
  const TestCredential alice = ca_.Issue(Named("Alice"));
  // The file also holds the private key, which must not add an entry to the listing.
  const std::string file = WriteToStore("My", "alice.pem", alice.CertificatePem() + alice.KeyPem());
  std::vector<CertificateInfo> certificates;
  ASSERT_EQ(ListCertificates(u"My", certificates), 0);
  ASSERT_EQ(certificates.size(), 1u);
  const CertificateInfo& info = certificates[0];
  EXPECT_EQ(info.subject, u"CN=Alice, O=Quillon Tests");
  EXPECT_EQ(info.issuer, u"CN=Quillon Test CA, O=Quillon Tests");
  // The serial number and fingerprints are compared with what the openssl program reads from the
  // same file, so the expected values do not depend on the code under test.
  EXPECT_EQ(info.serialNumber, OpensslField(file, "-serial"));
  EXPECT_EQ(info.sha1Fingerprint, OpensslField(file, "-fingerprint -sha1"));
  EXPECT_EQ(info.sha256Fingerprint, OpensslField(file, "-fingerprint -sha256"));
  EXPECT_EQ(info.encoded, alice.Der());
  // Issued valid from a day ago for thirty days.
  const int64_t now = time(nullptr);
  // One day back and thirty ahead make 31 days.
  EXPECT_EQ(info.notAfter - info.notBefore, 31 * 86400);
  // The certificate was issued a little before now was read, so the start is compared with ten
  // minutes of tolerance.
  EXPECT_NEAR(static_cast<double>(info.notBefore), static_cast<double>(now - 86400), 600.0);
}

// A negative serial number (which certificates carry though RFC 5280
// forbids it) is the two's-complement bytes of its encoding: upper-case
// hexadecimal like every other, no minus sign.
TEST_F(CertStoreTest, SerialNumbersAreUpperCaseHexadecimal) {
  const struct {
    int64_t serial;
    const char* text;
  } cases[] = {{0x1A2B, "1A2B"}, {-1, "FF"}, {-128, "80"}, {-129, "FF7F"}, {-258, "FEFE"}, {-0x7FFF, "8001"}};
  for (const auto& c : cases) {
    CertificateRequest request = Named("Serial");
    request.serial = c.serial;
    // The same file is overwritten in each round, which is why the listing holds exactly one
    // certificate every time.
    WriteToStore("Serials", "serial.pem", ca_.Issue(request).CertificatePem());
    std::vector<CertificateInfo> certificates;
    ASSERT_EQ(ListCertificates(u"Serials", certificates), 0);
    ASSERT_EQ(certificates.size(), 1u);
    EXPECT_EQ(certificates[0].serialNumber, c.text) << c.serial;
  }
}

TEST_F(CertStoreTest, NamesKeepTheirCharactersAndEscapeSeparators) {
  CertificateRequest request = Named("Doe, John + Jürgen 東京");
  request.organization = "A=B";
  WriteToStore("My", "odd.pem", ca_.Issue(request).CertificatePem());
  std::vector<CertificateInfo> certificates;
  ASSERT_EQ(ListCertificates(u"My", certificates), 0);
  ASSERT_EQ(certificates.size(), 1u);
  // A comma or plus inside a value would read as a separator and gets a backslash. The equals sign
  // and the characters beyond ASCII stay as they are.
  EXPECT_EQ(certificates[0].subject, u"CN=Doe\\, John \\+ Jürgen 東京, O=A=B");
}

TEST_F(CertStoreTest, FilesAreListedInNameOrderAndPkcs12NeedsItsPassword) {
  const TestCredential alice = ca_.Issue(Named("Alice"));
  const TestCredential bob = ca_.Issue(Named("Bob"));
  const TestCredential carol = ca_.Issue(Named("Carol"));
  const TestCredential dave = ca_.Issue(Named("Dave"));
  // The files are written in reverse order of their names, so a listing in order of creation would
  // fail the comparison.
  WriteToStore("My", "d-dave.p12", dave.Pkcs12("secret", true));
  WriteToStore("My", "c-carol.p12", carol.Pkcs12(""));
  WriteToStore("My", "b-bob-and-alice.pem", bob.CertificatePem() + alice.CertificatePem());
  WriteToStore("My", "a-key-only.pem", alice.KeyPem());
  WriteToStore("My", "e-notes.txt", "no certificates here");
  WriteToStore("My", ".f-hidden.pem", alice.CertificatePem());

  std::vector<CertificateInfo> certificates;
  // Dave's file cannot be opened without its password, yet the listing succeeds and merely leaves
  // him out. Files without a certificate and the hidden file are passed over in the same way.
  ASSERT_EQ(ListCertificates(u"My", certificates), 0);
  // Bob comes before Alice because certificates within one file keep the file's order. Carol's
  // file has an empty password and opens without one being given.
  EXPECT_EQ(Subjects(certificates),
            (std::vector<std::u16string>{u"CN=Bob, O=Quillon Tests", u"CN=Alice, O=Quillon Tests",
                                         u"CN=Carol, O=Quillon Tests"}));
  ASSERT_EQ(ListCertificates(u"My", certificates, u"secret"), 0);
  EXPECT_EQ(Subjects(certificates).back(), u"CN=Dave, O=Quillon Tests") << "the password opens the legacy file";
}

TEST_F(CertStoreTest, ReadingOneFile) {
  const TestCredential alice = ca_.Issue(Named("Alice"));
  const std::string withChain = Home().WriteFile("alice.p12", alice.Pkcs12("pw", false, {&ca_.Authority()}));
  // These bytes form no PKCS #12 file, so the answer must be that the file is unreadable, not that
  // the password is wrong.
  const std::string garbage = Home().WriteFile("garbage.p12", std::string(300, '\x30'));
  std::vector<CertificateInfo> certificates;
  ASSERT_EQ(ReadCertificates(withChain, certificates, u"pw"), 0);
  EXPECT_EQ(Subjects(certificates),
            (std::vector<std::u16string>{u"CN=Alice, O=Quillon Tests", u"CN=Quillon Test CA, O=Quillon Tests"}))
      << "the certificate of the file's key comes first";
  EXPECT_EQ(ReadCertificates(withChain, certificates, u"wrong"), kTlsBadPassword);
  // Leaving out a needed password gives the same code as a wrong one, so a caller can ask for a
  // password in both cases.
  EXPECT_EQ(ReadCertificates(withChain, certificates), kTlsBadPassword);
  EXPECT_EQ(ReadCertificates(garbage, certificates), kTlsUnreadableCertificate);
  EXPECT_EQ(ReadCertificates(Home().Path("missing.pem"), certificates), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadCertificates(Home().Root(), certificates), kTlsUnreadableCertificate) << "a directory";
  // The first read had put two certificates here, so a failed read must leave the list empty
  // rather than keep old entries.
  EXPECT_TRUE(certificates.empty());
}

// A DER file holds one certificate; a store leaves DER files out, as the
// TLS client does.
TEST_F(CertStoreTest, OneFileInDerFormIsReadButNotListedInAStore) {
  const TestCredential alice = ca_.Issue(Named("Alice"));
  const std::string der = Home().WriteFile("alice.der", alice.Der());
  // A single extra byte makes the whole file unreadable, although a complete certificate precedes
  // it.
  const std::string trailing = Home().WriteFile("trailing.der", alice.Der() + "x");
  std::vector<CertificateInfo> certificates;
  ASSERT_EQ(ReadCertificates(der, certificates), 0);
  EXPECT_EQ(Subjects(certificates), (std::vector<std::u16string>{u"CN=Alice, O=Quillon Tests"}));
  EXPECT_EQ(certificates[0].encoded, alice.Der());
  EXPECT_EQ(ReadCertificates(trailing, certificates), kTlsUnreadableCertificate) << "bytes after the certificate";
  WriteToStore("My", "alice.der", alice.Der());
  // The skipped DER file is not an error: the store lists successfully, with nothing in it.
  ASSERT_EQ(ListCertificates(u"My", certificates), 0);
  EXPECT_TRUE(certificates.empty());
}

}  // namespace

}  // namespace ql::net::test
