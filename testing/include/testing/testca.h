// A throw-away certification authority for TLS tests: it makes keys and
// certificates in memory and hands them out as PEM text and PKCS#12 files.
// Keys are P-256 EC keys, quick to make.
#pragma once

#include <openssl/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ql::testing {

struct CertificateRequest {
  std::string commonName;
  std::string organization = "Quillon Tests";
  // Subject alternative names.
  std::vector<std::string> dnsNames;
  std::vector<std::string> ipAddresses;
  // Extended key usage: client authentication, else server authentication.
  bool forClient = false;
  // Validity, in days from now.
  int validFromDays = -1;
  int validToDays = 30;
  // The serial number; 0: a random positive one.
  int64_t serial = 0;
};

// A certificate with its private key.
class TestCredential {
 public:
  TestCredential(std::shared_ptr<EVP_PKEY> key, std::shared_ptr<X509> certificate);

  std::string CertificatePem() const;
  // PKCS#8; encrypted with AES-256 when a password is given.
  std::string KeyPem(const std::string& password = {}) const;
  // A PKCS#12 file holding the key, the certificate and the further
  // certificates. Legacy encryption is what older systems write (RC2 for
  // the certificates, 3DES for the key, which OpenSSL 3 reads only with its
  // legacy provider); it is made without touching the process's own
  // OpenSSL setup.
  std::string Pkcs12(const std::string& password, bool legacyEncryption = false,
                     const std::vector<const TestCredential*>& further = {}) const;
  // The certificate in DER form.
  std::string Der() const;

  X509* Certificate() const { return certificate_.get(); }
  EVP_PKEY* Key() const { return key_.get(); }

 private:
  std::shared_ptr<EVP_PKEY> key_;
  std::shared_ptr<X509> certificate_;
};

class TestCa {
 public:
  explicit TestCa(const std::string& commonName = "Quillon Test CA");

  // The authority's own self-signed certificate and key.
  const TestCredential& Authority() const { return authority_; }
  std::string CertificatePem() const { return authority_.CertificatePem(); }
  // A certificate signed by the authority, with a new key.
  TestCredential Issue(const CertificateRequest& request) const;

 private:
  TestCredential authority_;
};

// A localhost server certificate: names "localhost" and 127.0.0.1.
CertificateRequest LocalhostServer();

}  // namespace ql::testing
