// The SSL client certificate of property sets: where the certificate is kept
// and which one to use, with its one-line text form of name=value items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/propertyvaluebase.h"
#include "framework/textreader.h"

namespace ql {

// Store types: none, a certificate store of the system, or a file of the
// format named.
inline constexpr int32_t kCertStoreNone = 0;
inline constexpr int32_t kCertStoreSystem = 1;
inline constexpr int32_t kCertStorePem = 2;
inline constexpr int32_t kCertStoreDer = 3;
inline constexpr int32_t kCertStoreP12 = 4;

class TSslCertificateProperty : public TPropertyBase {
 public:
  int32_t storeType = kCertStoreSystem;
  // The store's name or the file's path.
  std::u16string store;
  std::u16string storePassword;
  // The subject of the certificate to use.
  std::u16string subject;

  // Nothing when the store type is 0. Otherwise the items Type, Store (when
  // not empty), StorePassword (scrambled, when not empty) and Subject (when
  // not empty), each followed by the separator.
  void WriteText(std::u16string& out) const;
  // The wide form's narrow text; empty when it has none.
  void WriteText(std::string& out) const;
  // Replaces every field from the items of the text; a missing item gives
  // an empty text or store type 0.
  void ReadText(ql::TextReader& in);
};

// "CertStore", "PEM", "DER" or "P12" for the store types 1 to 4; empty for
// any other value.
std::u16string_view CertStoreTypeToText(int32_t type);
// The store type of exactly one of those texts (case-sensitive); 0 for any
// other text.
int32_t CertStoreTypeFromText(std::u16string_view text);

}  // namespace ql
