// The files of a certificate store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql::net {

// Paths of the regular files in the store's directory that may hold
// certificates or keys, sorted by name. Returns 0, ERROR_INVALID_NAME or
// ERROR_PATH_NOT_FOUND (see ListCertificates).
int StoreFilePaths(std::u16string_view store, std::vector<std::string>& paths);

}  // namespace ql::net
