#include "framework/propertyvaluecertificate.h"

#include <array>

#include "framework/stringconv.h"

namespace ql {

namespace {

constexpr std::array<std::u16string_view, 4> kStoreTypeNames = {u"CertStore", u"PEM", u"DER", u"P12"};

}  // namespace

void TSslCertificateProperty::WriteText(std::u16string& out) const {
  if (storeType == kCertStoreNone) return;
  WriteItem(out, u"Type", CertStoreTypeToText(storeType), false);
  if (!store.empty()) WriteItem(out, u"Store", store, false);
  if (!storePassword.empty()) WriteItem(out, u"StorePassword", storePassword, true);
  if (!subject.empty()) WriteItem(out, u"Subject", subject, false);
}

void TSslCertificateProperty::WriteText(std::string& out) const {
  std::u16string wide;
  WriteText(wide);
  TStringConv conv(wide.data(), wide.size());
  out += conv.Narrow();
}

void TSslCertificateProperty::ReadText(ql::TextReader& in) {
  storeType = CertStoreTypeFromText(FindItem(in, u"Type", false));
  store = FindItem(in, u"Store", false);
  storePassword = FindItem(in, u"StorePassword", true);
  subject = FindItem(in, u"Subject", false);
}

std::u16string_view CertStoreTypeToText(int32_t type) {
  if (type < kCertStoreSystem || type > kCertStoreP12) return {};
  return kStoreTypeNames[static_cast<size_t>(type - kCertStoreSystem)];
}

int32_t CertStoreTypeFromText(std::u16string_view text) {
  for (size_t i = 0; i < kStoreTypeNames.size(); ++i) {
    if (kStoreTypeNames[i] == text) return static_cast<int32_t>(i) + kCertStoreSystem;
  }
  return kCertStoreNone;
}

}  // namespace ql
