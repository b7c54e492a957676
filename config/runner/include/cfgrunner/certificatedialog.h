// The client-certificate picker, dialog 147 "SSL Certificate": where the
// certificate lives (none, one of the user's certificate stores, or a PEM,
// DER or PKCS12 file), the store or file, its password, and one of its
// certificates, listed by common name. The listings come from the
// certificate stores of the platform through `MyCertMgr`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/propertyvaluecertificate.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

class TConfigRunner;

inline constexpr WORD kCertificateDialogId = 147;

// The controls of dialog 147.
namespace certificatedlg {
inline constexpr int kStoreTypeLabel = 1315;
inline constexpr int kStoreType = 1337;
inline constexpr int kStoreLabel = 1386;
inline constexpr int kStore = 1340;
inline constexpr int kFile = 1081;
inline constexpr int kBrowse = 1344;
inline constexpr int kFileLabel = 1385;
inline constexpr int kPassword = 1084;
inline constexpr int kPasswordLabel = 1316;
inline constexpr int kCertificate = 1154;
inline constexpr int kCertificateLabel = 1317;
}  // namespace certificatedlg

// The text after "CN=" up to the next comma, or the whole subject when it
// has no "CN=".
std::u16string CertCommonName(std::u16string_view subject);

// Lists the user's certificate stores and the certificates of a store or a
// file; each name found passes through its slot, which collects it.
class MyCertMgr {
 public:
  // The store names, sorted (none without a configuration directory).
  void ListStores();
  // The subjects of the certificates of the store (store type 1) or of the
  // file (types 2 to 4), in their order; none for type 0, for a store or
  // file that cannot be read or a password that does not open it.
  void ListCertificates(int32_t storeType, std::u16string_view store, std::u16string_view password);

  const std::vector<std::u16string>& Stores() const { return stores_; }
  const std::vector<std::u16string>& Subjects() const { return subjects_; }

 private:
  int OnCertificateListed(const std::u16string& subject);
  int OnStoreListed(const std::u16string& store);

  std::vector<std::u16string> stores_;
  std::vector<std::u16string> subjects_;
};

struct CertificateEntry {
  std::u16string subject;
  std::u16string commonName;
};

// The dialog's record for one run: the property edited in place (the
// caller drops it on Cancel), the runner for help, the file and store
// names being edited, and the certificates listed.
struct CertDialogState {
  CertDialogState(TSslCertificateProperty& property, TConfigRunner* runner);

  TSslCertificateProperty* property;
  TConfigRunner* runner;
  std::u16string fileName;
  std::u16string systemStoreName;
  MyCertMgr certificates;
  std::vector<CertificateEntry> listed;
};

const DialogTable& CertificateDialogTable();
// The store list and the file controls, which share one place.
std::span<const SharedPlace> CertificateSharedPlaces();

// IDOK with the property holding the new store type, store, password and
// subject; IDCANCEL.
INT_PTR RunCertificateDialog(HWND parent, CertDialogState& state);

}  // namespace ql::cfg
