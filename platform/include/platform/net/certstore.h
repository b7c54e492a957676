// The user's certificate stores: each store is a directory
// $XDG_CONFIG_HOME/quillon/certstores/<store>/ of PEM files (certificates,
// private keys, or both) and PKCS#12 files. Files whose names start with "."
// and files of neither kind are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/certificateinfo.h"
#include "platform/win32types.h"

namespace ql::net {

// The directory that holds the stores, without a trailing "/"; empty when the
// configuration directory is unknown (no home directory).
QL_PLATFORM_API std::string CertificateStoresDirectory();

// A store's directory; empty for a name that is not a store name (empty, "."
// or "..", or holding "/" or a NUL) or when CertificateStoresDirectory is.
QL_PLATFORM_API std::string CertificateStoreDirectory(std::u16string_view store);

// Names of the stores, sorted. Returns 0 (no stores directory yet lists no
// store) or ERROR_PATH_NOT_FOUND when the configuration directory is
// unknown.
QL_PLATFORM_API int ListCertificateStores(std::vector<std::u16string>& stores);

// The certificates of a store: its files in the order of their names, the
// certificates of a file in the file's order (in a PKCS#12 file, the one
// whose private key it holds comes first). A PKCS#12 file is read with the
// password (or none), and left out when that does not open it. Returns 0,
// ERROR_INVALID_NAME for an unusable store name, ERROR_PATH_NOT_FOUND when
// the store does not exist.
QL_PLATFORM_API int ListCertificates(std::u16string_view store, std::vector<CertificateInfo>& certificates,
                                     std::u16string_view password = {});

// The certificates of one PEM, PKCS#12 or DER file (a DER file holds one
// certificate in binary form), in the order above. Returns 0;
// ERROR_FILE_NOT_FOUND; kTlsBadPassword when the password does not open a
// PKCS#12 file; kTlsUnreadableCertificate for a file of none of the kinds.
// Stores list PEM and PKCS#12 files only.
QL_PLATFORM_API int ReadCertificates(const std::string& path, std::vector<CertificateInfo>& certificates,
                                     std::u16string_view password = {});

}  // namespace ql::net
