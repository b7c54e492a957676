// The listing of the user's certificate stores and of a store's
// certificates: the caller first learns the size it needs.
#include <gtest/gtest.h>

#include <string>

#include "sectcptesting.h"

namespace ql::sectcp::test {
namespace {

class SectcpListingTest : public SectcpTest {
 protected:
  void WriteToStore(const std::string& store, const std::string& name, const std::string& bytes) const {
    Home().WriteFile(".config/quillon/certstores/" + store + "/" + name, bytes);
  }
};

TEST_F(SectcpListingTest, StoresTheLengthFirstThenTheTexts) {
  WriteToStore("My", "a.pem", ca_.CertificatePem());
  WriteToStore("Root", "a.pem", ca_.CertificatePem());
  uint64_t length = 0;
  EXPECT_EQ(L().GetCertStores(nullptr, &length), -1);
  EXPECT_EQ(length, 9u);
  std::string buffer(length, 'x');
  EXPECT_EQ(L().GetCertStores(buffer.data(), &length), 0);
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(buffer, std::string("My\0Root\0\0", 9));

  uint64_t small = 8;
  EXPECT_EQ(L().GetCertStores(buffer.data(), &small), -1);
  EXPECT_EQ(small, 9u);
  EXPECT_EQ(L().GetCertStores(buffer.data(), nullptr), -1);
}

TEST_F(SectcpListingTest, CertificatesOfAStoreBySubject) {
  ql::testing::CertificateRequest request;
  request.commonName = "Alice";
  request.forClient = true;
  const ql::testing::TestCredential alice = ca_.Issue(request);
  WriteToStore("My", "alice.pem", alice.CertificatePem() + alice.KeyPem());
  uint64_t length = 0;
  EXPECT_EQ(L().GetCertificates("My", nullptr, &length), -1);
  const std::string expected = std::string("CN=Alice, O=Quillon Tests") + '\0' + '\0';
  EXPECT_EQ(length, expected.size());
  std::string buffer(length + 5, 'x');
  length = buffer.size();
  EXPECT_EQ(L().GetCertificates("My", buffer.data(), &length), 0);
  EXPECT_EQ(length, expected.size() - 1);
  EXPECT_EQ(buffer, expected + std::string(5, '\0')) << "the whole buffer is cleared";
}

TEST_F(SectcpListingTest, AnEmptyOrMissingStoreListsNothing) {
  Home().WriteFile(".config/quillon/certstores/Empty/.keep", "");
  for (const char* store : {"Empty", "Missing", "../escape"}) {
    uint64_t length = 0;
    EXPECT_EQ(L().GetCertificates(store, nullptr, &length), -1) << store;
    EXPECT_EQ(length, 1u) << store;
    char buffer = 'x';
    EXPECT_EQ(L().GetCertificates(store, &buffer, &length), 0) << store;
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(buffer, '\0');
  }
}

}  // namespace
}  // namespace ql::sectcp::test
