// Certificate files on arbitrary contents (PEM text, else PKCS#12), as a
// file of the user's store and as a file named on its own: the first byte
// chooses the password that opens them (none, a wrong one, "secret"); the
// rest is the file. Both readings must give the same
// certificates, each described completely: digests and the serial number in
// upper-case hexadecimal, its encoding, names without control characters.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "platform/net/certificateinfo.h"
#include "platform/net/certstore.h"
#include "scratchfile.h"

namespace ql::fuzz {

namespace {

bool UpperHex(const std::string& digits, size_t length) {
  if (length != 0 && digits.size() != length) return false;
  for (const char digit : digits)
    if (!((digit >= '0' && digit <= '9') || (digit >= 'A' && digit <= 'F'))) return false;
  return !digits.empty();
}

bool HasControl(const std::u16string& name) {
  for (const char16_t unit : name)
    if (unit < 0x20 || unit == 0x7F) return true;
  return false;
}

void Check(const std::vector<ql::net::CertificateInfo>& certificates) {
  for (const ql::net::CertificateInfo& certificate : certificates) {
    if (!UpperHex(certificate.sha1Fingerprint, 40) || !UpperHex(certificate.sha256Fingerprint, 64))
      Fail("a digest that is not upper-case hexadecimal");
    if (!UpperHex(certificate.serialNumber, 0)) Fail("a serial number that is not upper-case hexadecimal");
    if (certificate.encoded.empty()) Fail("a certificate without its encoding");
    if (HasControl(certificate.subject) || HasControl(certificate.issuer)) Fail("a name with a control character");
  }
}

bool Same(const std::vector<ql::net::CertificateInfo>& a, const std::vector<ql::net::CertificateInfo>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].encoded != b[i].encoded || a[i].subject != b[i].subject) return false;
  return true;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The user's configuration directory is the scratch directory, whose
  // store "fuzz" holds the one file.
  static const ScratchFile file("quillon/certstores/fuzz/input");
  static const bool configured = setenv("XDG_CONFIG_HOME", file.Directory().c_str(), 1) == 0;
  if (!configured) Fail("no configuration directory");
  const char16_t* passwords[] = {u"", u"wrong", u"secret"};
  const char16_t* password = passwords[data[0] % 3];
  file.Write(data + 1, size - 1);

  std::vector<ql::net::CertificateInfo> read;
  const int error = ql::net::ReadCertificates(file.NarrowPath(), read, password);
  if (error != 0 && !read.empty()) Fail("certificates beside an error");
  Check(read);
  std::vector<ql::net::CertificateInfo> listed;
  if (ql::net::ListCertificates(u"fuzz", listed, password) != 0) Fail("the store is not listed");
  Check(listed);
  if (!Same(read, listed)) Fail("the store lists other certificates than the file holds");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
