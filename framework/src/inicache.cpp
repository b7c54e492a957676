#include "framework/inicache.h"

#include <algorithm>
#include <vector>

#include "framework/inifilecache.h"
#include "framework/stringconv.h"
#include "platform/profile.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The module's INI lock, held for the caller's scope.
TCritSecLock LockIni(const char16_t* name) { return TCritSecLock(&IniFileCache::Instance().Lock(), name, true); }

DWORD CopyValue(std::u16string_view value, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const DWORD copied = static_cast<DWORD>(std::min<size_t>(value.size(), size - 1));
  std::copy_n(value.begin(), copied, buffer);
  buffer[copied] = 0;
  return copied;
}

}  // namespace

DWORD IniReadString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                    LPCWSTR fileName) {
  const TCritSecLock lock = LockIni(u"IniReadString");
  if (!fileName) return CopyValue(u"", buffer, size);
  IniCacheFile& file = IniFileCache::Instance().GetFile(ql::CompleteFullPath(ql::View(fileName)));
  if (!section) return file.GetSectionNames(buffer, size);
  if (!key) return file.GetKeyNames(ql::View(section), buffer, size);
  const std::u16string* value = file.GetValue(ql::View(section), ql::View(key));
  return CopyValue(value ? std::u16string_view(*value) : ql::View(defaultValue), buffer, size);
}

DWORD IniReadStringM(LPCWSTR section, LPCWSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                     LPCWSTR fileName) {
  TStringConv wideDefault(defaultValue);
  std::vector<char16_t> wide(buffer ? size : 0);
  const DWORD result =
      IniReadString(section, key, wideDefault.Wide(), wide.data(), static_cast<DWORD>(wide.size()), fileName);
  if (wide.empty()) return result;
  // The answer's characters and the NUL after them: for a value the text cut
  // to size - 1 and terminated, for a list every name and the final NUL.
  const DWORD count = std::min<DWORD>(result, size - 1);
  WideToBytes(buffer, count, wide.data(), count);
  buffer[count] = 0;
  return result;
}

int IniReadInt(LPCWSTR section, LPCWSTR key, int defaultValue, LPCWSTR fileName) {
  const TCritSecLock lock = LockIni(u"IniReadInt");
  if (!fileName || !section || !key) return defaultValue;
  IniCacheFile& file = IniFileCache::Instance().GetFile(ql::CompleteFullPath(ql::View(fileName)));
  const std::u16string* value = file.GetValue(ql::View(section), ql::View(key));
  return value ? ql::ParseInt32(*value) : defaultValue;
}

bool IniWriteString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  const TCritSecLock lock = LockIni(u"IniWriteString");
  if (!fileName) return false;
  IniFileCache::Instance().RemoveFile(fileName);
  const std::u16string fullPath = ql::CompleteFullPath(ql::View(fileName));
  return WritePrivateProfileStringW(section, key, value, fullPath.c_str()) != FALSE;
}

bool IniWriteSecret(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  const TCritSecLock lock = LockIni(u"IniWriteSecret");
  if (!fileName) return false;
  IniFileCache::Instance().RemoveFile(fileName);
  const std::u16string fullPath = ql::CompleteFullPath(ql::View(fileName));
  return ql::WritePrivateProfileSecretW(section, key, value, fullPath.c_str()) != FALSE;
}

bool IniWriteSection(LPCWSTR section, LPCWSTR sectionText, LPCWSTR fileName) {
  const TCritSecLock lock = LockIni(u"IniWriteSection");
  if (!fileName) return false;
  IniFileCache::Instance().RemoveFile(fileName);
  const std::u16string fullPath = ql::CompleteFullPath(ql::View(fileName));
  return WritePrivateProfileSectionW(section, sectionText, fullPath.c_str()) != FALSE;
}

void IniCacheFlush(LPCWSTR fileName) {
  const TCritSecLock lock = LockIni(u"IniCacheFlush");
  if (!fileName) return;
  if (IniCacheFile* file = IniFileCache::Instance().FindFile(ql::CompleteFullPath(ql::View(fileName)))) file->Flush();
}

void IniCacheReload(LPCWSTR fileName) {
  const TCritSecLock lock = LockIni(u"IniCacheReload");
  if (!fileName) return;
  if (IniCacheFile* file = IniFileCache::Instance().FindFile(ql::CompleteFullPath(ql::View(fileName)))) file->Reload();
}

}  // namespace ql
