// Reading the certificates and private keys of a PEM or PKCS#12 file.
#pragma once

#include <string>
#include <vector>

#include "opensslptr.h"

namespace ql::net {

struct CertificateFile {
  // In the file's order; in a PKCS#12 file the certificate of its private
  // key comes first.
  std::vector<X509Ptr> certificates;
  // The private keys the file gave up (decrypted with the password).
  std::vector<EvpPkeyPtr> keys;
  // The file holds a private key that the password did not open.
  bool lockedKey = false;
};

// Reads a file of either kind; the password (UTF-8) opens a PKCS#12 file
// and, when keys are wanted, encrypted PEM keys. Returns 0 or a code
// (ERROR_FILE_NOT_FOUND, kTlsBadPassword for a PKCS#12 file,
// kTlsUnreadableCertificate), with details in `detail`. Old PKCS#12
// encryption (RC2, 3DES) brings in OpenSSL's legacy provider.
int ReadCertificateFile(const std::string& path, const std::string& password, bool wantKeys, CertificateFile& out,
                        std::string& detail);

// Reads a file holding one certificate in binary (DER) form. Returns 0 or
// a code (ERROR_FILE_NOT_FOUND, kTlsUnreadableCertificate).
int ReadDerCertificateFile(const std::string& path, CertificateFile& out, std::string& detail);

}  // namespace ql::net
