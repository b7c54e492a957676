// The profile store's interface and its INI side; the registry side is in
// profilestoreregistry.cpp.
#include "framework/profilestore.h"

#include <algorithm>

#include "framework/escapes.h"
#include "framework/fileio.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "text/utf16.h"

namespace {

constexpr char16_t kQuote = u'\'';
constexpr char16_t kUpperHexDigits[] = u"0123456789ABCDEF";

std::u16string QuotedHexForm(std::u16string_view text) {
  std::u16string stored;
  stored.reserve(text.size() * 4 + 2);
  stored += kQuote;
  for (const char16_t unit : text) {
    for (int shift = 12; shift >= 0; shift -= 4) stored += kUpperHexDigits[(unit >> shift) & 0xF];
  }
  stored += kQuote;
  return stored;
}

// A text starting with an apostrophe that the reader would decode into
// something else; in an INI file also units outside 32 to 255, which a line
// cannot keep, and a blank at the end, which the INI reader trims.
bool NeedsQuotedHex(std::u16string_view text, bool iniFile) {
  if (!text.empty() && text.front() == kQuote && DecodeQuotedHex(text) != text) return true;
  if (!iniFile) return false;
  if (!text.empty() && text.back() == u' ') return true;
  return std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit < 32 || unit > 255; });
}

// Decodes a quoted-hex text in the buffer in place (never longer than the
// stored form).
void DecodeInPlace(char16_t* buffer) {
  if (buffer[0] != kQuote) return;
  const std::u16string decoded = DecodeQuotedHex(ql::View(buffer));
  std::copy(decoded.begin(), decoded.end(), buffer);
  buffer[decoded.size()] = 0;
}

}  // namespace

TProfileStore::TProfileStore(int32_t kind) : kind_(kind) {}

TProfileStore::~TProfileStore() { CloseKeys(); }

void TProfileStore::SetKind(int32_t kind) {
  CloseKeys();
  kind_ = kind;
}

bool TProfileStore::Bound() const {
  return !fileName_.empty() && (kind_ == kProfileStoreIni || kind_ == kProfileStoreRegistry);
}

int32_t TProfileStore::Open(std::u16string_view name, bool mustExist) {
  switch (kind_) {
    case kProfileStoreIni:
      fileName_ = name;
      return mustExist && !FileExistsW(fileName_.c_str()) ? TE_CONFIG_FILE_ERROR : TE_OK;
    case kProfileStoreRegistry: {
      const size_t separator = name.find_last_of(u"\\/");
      fileName_ = separator == std::u16string_view::npos ? name : name.substr(separator + 1);
      CloseKeys();
      return TE_OK;
    }
    default:
      return TE_CONFIG_FILE_ERROR;
  }
}

uint32_t TProfileStore::ReadString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                   char16_t* buffer, uint32_t capacity) {
  if (!Bound() || !buffer || capacity == 0) return 0;
  const uint32_t length = IsRegistry() ? RegistryReadString(section, key, defaultValue, buffer, capacity)
                                       : IniReadString(section, key, defaultValue, buffer, capacity, fileName_.c_str());
  DecodeInPlace(buffer);
  return length;
}

uint32_t TProfileStore::ReadText(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                 std::u16string& text) {
  if (!Bound()) return 0;
  const uint32_t length = ReadString(section, key, defaultValue, textBuffer_.data(), kTextBufferUnits);
  text = textBuffer_.data();
  return length;
}

int32_t TProfileStore::WriteString(const char16_t* section, const char16_t* key, const char16_t* text) {
  if (!Bound()) return -1;
  if (!text) {
    if (IsRegistry()) return RegistryDeleteValue(section, key);
    return IniWriteString(section, key, nullptr, fileName_.c_str()) ? 1 : 0;
  }
  const std::u16string_view view(text);
  if (NeedsQuotedHex(view, !IsRegistry())) return WriteStoredForm(section, key, QuotedHexForm(view));
  return WriteStoredForm(section, key, view);
}

int32_t TProfileStore::WriteQuotedHex(const char16_t* section, const char16_t* key, std::u16string_view text) {
  if (!Bound()) return -1;
  return WriteStoredForm(section, key, QuotedHexForm(text));
}

int32_t TProfileStore::WriteSecret(const char16_t* section, const char16_t* key, std::u16string_view text,
                                   bool quotedHex) {
  if (!Bound()) return -1;
  const bool hex = quotedHex || NeedsQuotedHex(text, !IsRegistry());
  return WriteStoredForm(section, key, hex ? QuotedHexForm(text) : std::u16string(text), true);
}

int32_t TProfileStore::WriteStoredForm(const char16_t* section, const char16_t* key, std::u16string_view stored,
                                       bool secret) {
  if (IsRegistry()) return RegistrySetText(section, key, stored);
  const std::u16string text(stored);
  const bool written = secret ? IniWriteSecret(section, key, text.c_str(), fileName_.c_str())
                              : IniWriteString(section, key, text.c_str(), fileName_.c_str());
  return written ? 1 : 0;
}

int32_t TProfileStore::ReadInt(const char16_t* section, const char16_t* key, int32_t defaultValue, int32_t& result) {
  if (!Bound()) return 0;
  if (IsRegistry()) {
    RegistryReadInt(section, key, defaultValue, result);
  } else {
    result = IniReadInt(section, key, defaultValue, fileName_.c_str());
  }
  return 0;
}

int32_t TProfileStore::WriteInt(const char16_t* section, const char16_t* key, int32_t value) {
  if (!Bound()) return -1;
  if (IsRegistry()) return RegistrySetNumber(section, key, value);
  return IniWriteString(section, key, ql::ToString(value).c_str(), fileName_.c_str()) ? 1 : 0;
}

void TProfileStore::DeleteGroup(const char16_t* section) {
  if (!Bound()) return;
  if (IsRegistry()) {
    RegistryDeleteGroup(section);
  } else {
    IniWriteString(section, nullptr, nullptr, fileName_.c_str());
  }
}

uint32_t TProfileStore::GetKeyNames(const char16_t* section, char16_t* buffer, uint32_t capacity) {
  if (!Bound() || !buffer || capacity == 0) return 0;
  if (IsRegistry()) return RegistryGetKeyNames(section, buffer, capacity);
  return IniReadString(section, nullptr, nullptr, buffer, capacity, fileName_.c_str());
}
