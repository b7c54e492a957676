// What a certificate says about itself, as the certificate store lists it and
// as a TLS client reports its peer's.
#pragma once

#include <cstdint>
#include <string>

namespace ql::net {

struct CertificateInfo {
  // Distinguished names, most specific part first, parts separated by ", "
  // ("CN=host.example, O=Example, C=GB"); special characters and control
  // characters are escaped with a backslash.
  std::u16string subject;
  std::u16string issuer;
  // The serial number in upper-case hexadecimal digits.
  std::string serialNumber;
  // Validity in seconds since 1970-01-01 00:00 UTC.
  int64_t notBefore = 0;
  int64_t notAfter = 0;
  // Digests of the encoded certificate, upper-case hexadecimal digits.
  std::string sha1Fingerprint;
  std::string sha256Fingerprint;
  // The certificate in its binary (DER) encoding.
  std::string encoded;
};

}  // namespace ql::net
