/*
 * Lists the certificate stores and the subjects within one as Latin-1 texts, and packs such a list
 * into a caller's buffer as null-terminated texts.
 */
#include "sectcp/certlisting.h"

#include <cstring>

#include "platform/net/certstore.h"
#include "text/utf16.h"

namespace ql::sectcp {

std::vector<std::string> CertificateStoreNames() {
  std::vector<std::u16string> stores;
  ql::net::ListCertificateStores(stores);
  std::vector<std::string> names;
  for (const std::u16string& store : stores) names.push_back(ql::Utf16ToLatin1Lossy(store));
  return names;
}

std::vector<std::string> CertificateSubjects(const std::string& store) {
  std::vector<ql::net::CertificateInfo> certificates;
  ql::net::ListCertificates(ql::Latin1ToUtf16(store), certificates);
  std::vector<std::string> subjects;
  for (const ql::net::CertificateInfo& certificate : certificates) subjects.push_back(ql::Utf16ToLatin1Lossy(certificate.subject));
  return subjects;
}

int32_t HandOutTexts(const std::vector<std::string>& texts, char* buffer, uint64_t* length) {
  if (!length) return -1;
  uint64_t total = 0;
  for (const std::string& text : texts) total += text.size() + 1;
  // One more null closes the list: "ab" and "cde" total 3 + 4 = 7 and need 8. A failed call
  // reports the 8, a successful one the 7.
  const uint64_t needed = total + 1;
  if (!buffer || *length < needed) {
    *length = needed;
    return -1;
  }
  // Clearing the buffer supplies the nulls, as the loop copies only characters.
  std::memset(buffer, 0, *length);
  char* next = buffer;
  for (const std::string& text : texts) {
    std::memcpy(next, text.data(), text.size());
    next += text.size() + 1;
  }
  *length = total;
  return 0;
}

}  // namespace ql::sectcp
