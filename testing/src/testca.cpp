#include "testing/testca.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace ql::testing {

namespace {

constexpr long kSecondsPerDay = 86400;

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test CA: ") + what);
}

std::shared_ptr<EVP_PKEY> NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Require(key != nullptr, "key generation");
  return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<size_t>(length));
  BIO_free(bio);
  return text;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  Require(extension != nullptr, "extension");
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

void SetRandomSerial(X509* certificate) {
  unsigned char bytes[8];
  Require(RAND_bytes(bytes, sizeof bytes) == 1, "serial");
  bytes[0] &= 0x7F;
  BIGNUM* number = BN_bin2bn(bytes, sizeof bytes, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
  BN_free(number);
}

// A certificate for key, signed by issuerKey; a null issuer makes it
// self-signed.
std::shared_ptr<X509> MakeCertificate(const CertificateRequest& request, EVP_PKEY* key, X509* issuer,
                                      EVP_PKEY* issuerKey, bool authority) {
  std::shared_ptr<X509> certificate(X509_new(), X509_free);
  X509* x = certificate.get();
  X509_set_version(x, X509_VERSION_3);
  if (request.serial != 0) {
    Require(ASN1_INTEGER_set_int64(X509_get_serialNumber(x), request.serial) == 1, "serial");
  } else {
    SetRandomSerial(x);
  }
  X509_gmtime_adj(X509_getm_notBefore(x), request.validFromDays * kSecondsPerDay);
  X509_gmtime_adj(X509_getm_notAfter(x), request.validToDays * kSecondsPerDay);
  X509_set_pubkey(x, key);
  X509_NAME* name = X509_get_subject_name(x);
  const auto add = [&](const char* field, const std::string& value) {
    X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value.c_str()), -1,
                               -1, 0);
  };
  if (!request.organization.empty()) add("O", request.organization);
  add("CN", request.commonName);
  X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : x;
  AddExtension(x, signer, NID_subject_key_identifier, "hash");
  AddExtension(x, signer, NID_authority_key_identifier, "keyid:always");
  if (authority) {
    AddExtension(x, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(x, signer, NID_basic_constraints, "CA:FALSE");
    AddExtension(x, signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(x, signer, NID_ext_key_usage, request.forClient ? "clientAuth" : "serverAuth");
    std::string names;
    for (const std::string& dns : request.dnsNames) names += (names.empty() ? "" : ",") + ("DNS:" + dns);
    for (const std::string& ip : request.ipAddresses) names += (names.empty() ? "" : ",") + ("IP:" + ip);
    if (!names.empty()) AddExtension(x, signer, NID_subject_alt_name, names);
  }
  Require(X509_sign(x, issuerKey, EVP_sha256()) > 0, "signing");
  return certificate;
}

// A library context of its own with the legacy algorithms.
class LegacyContext {
 public:
  LegacyContext() : context_(OSSL_LIB_CTX_new()) {
    legacy_ = OSSL_PROVIDER_load(context_, "legacy");
    default_ = OSSL_PROVIDER_load(context_, "default");
    Require(legacy_ && default_, "legacy provider");
  }
  ~LegacyContext() {
    OSSL_PROVIDER_unload(legacy_);
    OSSL_PROVIDER_unload(default_);
    OSSL_LIB_CTX_free(context_);
  }
  OSSL_LIB_CTX* Get() const { return context_; }

 private:
  OSSL_LIB_CTX* context_;
  OSSL_PROVIDER* legacy_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
};

}  // namespace

TestCredential::TestCredential(std::shared_ptr<EVP_PKEY> key, std::shared_ptr<X509> certificate)
    : key_(std::move(key)), certificate_(std::move(certificate)) {}

std::string TestCredential::CertificatePem() const {
  BIO* out = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(out, certificate_.get());
  return BioText(out);
}

std::string TestCredential::KeyPem(const std::string& password) const {
  BIO* out = BIO_new(BIO_s_mem());
  const EVP_CIPHER* cipher = password.empty() ? nullptr : EVP_aes_256_cbc();
  PEM_write_bio_PKCS8PrivateKey(out, key_.get(), cipher, password.empty() ? nullptr : password.c_str(),
                                static_cast<int>(password.size()), nullptr, nullptr);
  return BioText(out);
}

std::string TestCredential::Der() const {
  unsigned char* der = nullptr;
  const int length = i2d_X509(certificate_.get(), &der);
  Require(length > 0, "encoding");
  std::string bytes(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
  OPENSSL_free(der);
  return bytes;
}

std::string TestCredential::Pkcs12(const std::string& password, bool legacyEncryption,
                                   const std::vector<const TestCredential*>& further) const {
  STACK_OF(X509)* others = sk_X509_new_null();
  for (const TestCredential* credential : further) sk_X509_push(others, credential->Certificate());
  PKCS12* p12 = nullptr;
  if (legacyEncryption) {
    const LegacyContext legacy;
    p12 = PKCS12_create_ex(password.c_str(), "test", key_.get(), certificate_.get(), others,
                           NID_pbe_WithSHA1And3_Key_TripleDES_CBC, NID_pbe_WithSHA1And40BitRC2_CBC, 2048, 1, 0,
                           legacy.Get(), nullptr);
  } else {
    p12 = PKCS12_create(password.c_str(), "test", key_.get(), certificate_.get(), others, 0, 0, 0, 0, 0);
  }
  sk_X509_free(others);
  Require(p12 != nullptr, "PKCS#12");
  unsigned char* der = nullptr;
  const int length = i2d_PKCS12(p12, &der);
  PKCS12_free(p12);
  Require(length > 0, "PKCS#12 encoding");
  std::string bytes(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
  OPENSSL_free(der);
  return bytes;
}

TestCa::TestCa(const std::string& commonName)
    : authority_([&] {
        CertificateRequest request;
        request.commonName = commonName;
        request.validToDays = 365;
        std::shared_ptr<EVP_PKEY> key = NewKey();
        std::shared_ptr<X509> certificate = MakeCertificate(request, key.get(), nullptr, key.get(), true);
        return TestCredential(key, certificate);
      }()) {}

TestCredential TestCa::Issue(const CertificateRequest& request) const {
  std::shared_ptr<EVP_PKEY> key = NewKey();
  std::shared_ptr<X509> certificate =
      MakeCertificate(request, key.get(), authority_.Certificate(), authority_.Key(), false);
  return TestCredential(key, certificate);
}

CertificateRequest LocalhostServer() {
  CertificateRequest request;
  request.commonName = "localhost";
  request.dnsNames = {"localhost"};
  request.ipAddresses = {"127.0.0.1"};
  return request;
}

}  // namespace ql::testing
