// The secure TCP library's listing of a certificate store, on a store file
// of arbitrary contents (PEM text, else PKCS#12): the caller first learns
// the size, then gets one NUL-terminated text per certificate of the
// store, ended by an empty one, each the certificate's subject as the
// platform's listing gives it (in Latin-1, "?" for what it lacks); a
// buffer one byte short is refused with the size again; and the store is
// among the listed stores.
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "platform/net/certstore.h"
#include "scratchfile.h"
#include "sectcp/certlisting.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

// The texts of a listing buffer of `length` bytes (its final NUL left out),
// split at their NULs.
std::vector<std::string> Texts(const std::string& buffer, uint64_t length) {
  std::vector<std::string> texts;
  size_t start = 0;
  while (start < length) {
    const size_t end = buffer.find('\0', start);
    if (end == std::string::npos || end >= length) Fail("a text without its NUL");
    texts.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  // The user's configuration directory is the scratch directory, whose
  // store "fuzz" holds the one file.
  static const ScratchFile file("quillon/certstores/fuzz/input");
  static const bool configured = setenv("XDG_CONFIG_HOME", file.Directory().c_str(), 1) == 0;
  if (!configured) Fail("no configuration directory");
  file.Write(data, size);

  const std::vector<std::string> subjects = sectcp::CertificateSubjects("fuzz");
  uint64_t length = 0;
  if (sectcp::HandOutTexts(subjects, nullptr, &length) != -1) Fail("no size asked for first");
  const uint64_t needed = length;
  std::string buffer(needed, 'x');
  if (sectcp::HandOutTexts(subjects, buffer.data(), &length) != 0) Fail("the size asked for is refused");
  if (length + 1 != needed || buffer[length] != '\0') Fail("a listing not ended by an empty text");
  const std::vector<std::string> texts = Texts(buffer, length);
  if (texts.size() != subjects.size()) Fail("a subject with a NUL in it");
  uint64_t shorter = needed - 1;
  if (sectcp::HandOutTexts(subjects, buffer.data(), &shorter) != -1 || shorter != needed)
    Fail("a buffer too small taken");

  std::vector<ql::net::CertificateInfo> certificates;
  ql::net::ListCertificates(u"fuzz", certificates);
  if (certificates.size() != texts.size()) Fail("other certificates than the store holds");
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i] != Utf16ToLatin1Lossy(certificates[i].subject)) Fail("a subject other than the certificate's");

  bool listed = false;
  for (const std::string& store : sectcp::CertificateStoreNames()) listed = listed || store == "fuzz";
  if (!listed) Fail("the store is not listed");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
