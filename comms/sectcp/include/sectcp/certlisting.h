// The certificate listing of the library: texts handed to the caller as one
// buffer of NUL-terminated texts ended by an empty one, the caller first
// learning the size needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ql::sectcp {

// The names of the user's certificate stores.
std::vector<std::string> CertificateStoreNames();
// The subjects of a store's certificates; none for a store that is not
// there.
std::vector<std::string> CertificateSubjects(const std::string& store);

// 0 with the texts in the buffer and the length set to their bytes with
// their NULs; -1 with the length set to the size needed when the length
// (the buffer's size) is smaller or there is no buffer; -1 for a null
// length.
int32_t HandOutTexts(const std::vector<std::string>& texts, char* buffer, uint64_t* length);

}  // namespace ql::sectcp
