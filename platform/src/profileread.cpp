// The private-profile reads.
#include <algorithm>
#include <optional>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "profiledocument.h"
#include "profilefile.h"
#include "text/utf16.h"

namespace {

using ql::profile::Document;

// The file's lines; an unreadable file reads as empty, like a missing one,
// and so does one that cannot be read in the form it claims.
std::optional<Document> ReadDocument(LPCWSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  std::string bytes;
  if (ql::profile::ReadWholeFile(ql::FileSystemPath(fileName), bytes) != ql::profile::ReadResult::Read) bytes.clear();
  ql::ProfileEncoding encoding;
  std::u16string text;
  if (!ql::DecodeProfileText(bytes, encoding, text)) text.clear();
  return Document::Parse(text);
}

DWORD CopyValue(std::u16string_view value, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const DWORD copied = static_cast<DWORD>(std::min<size_t>(value.size(), size - 1));
  std::copy_n(value.begin(), copied, buffer);
  buffer[copied] = 0;
  return copied;
}

// Names each followed by a NUL, then a final NUL; cut to size - 2
// characters and two NULs when that does not fit.
DWORD CopyList(const std::vector<std::u16string>& names, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::u16string list;
  for (const std::u16string& name : names) {
    list += name;
    list += u'\0';
  }
  if (list.size() + 1 <= size) {
    std::copy(list.begin(), list.end(), buffer);
    buffer[list.size()] = 0;
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  std::copy_n(list.begin(), size - 2, buffer);
  buffer[size - 2] = 0;
  buffer[size - 1] = 0;
  return size - 2;
}

std::u16string_view WithoutQuotes(std::u16string_view value) {
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
    return value.substr(1, value.size() - 2);
  return value;
}

std::u16string_view WithoutTrailingSpace(std::u16string_view text) {
  while (!text.empty() && ql::IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName) {
  const std::optional<Document> document = ReadDocument(fileName);
  if (!document) return CopyValue(u"", buffer, size);
  if (!section) return CopyList(document->SectionNames(), buffer, size);
  if (!key) {
    std::vector<std::u16string> keys;
    for (const ql::profile::KeyValue& entry : document->Entries(ql::View(section))) keys.push_back(entry.key);
    return CopyList(keys, buffer, size);
  }
  const std::u16string* value = document->Value(ql::View(section), ql::View(key));
  if (!value) return CopyValue(WithoutTrailingSpace(ql::View(defaultValue)), buffer, size);
  return CopyValue(WithoutQuotes(*value), buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
  const std::optional<Document> document = ReadDocument(fileName);
  if (!document || !section || !key) return static_cast<UINT>(defaultValue);
  const std::u16string* value = document->Value(ql::View(section), ql::View(key));
  if (!value || WithoutQuotes(*value).empty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(ql::ParseInt32(WithoutQuotes(*value)));
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR fileName) {
  const std::optional<Document> document = ReadDocument(fileName);
  if (!document || !section) return CopyList({}, buffer, size);
  std::vector<std::u16string> lines;
  for (const ql::profile::KeyValue& entry : document->Entries(ql::View(section)))
    lines.push_back(entry.key + u"=" + entry.value);
  return CopyList(lines, buffer, size);
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR fileName) {
  const std::optional<Document> document = ReadDocument(fileName);
  return CopyList(document ? document->SectionNames() : std::vector<std::u16string>(), buffer, size);
}
