// The ANSI code page as Latin-1, through the text helpers.
#include "platform/codepages.h"

#include <algorithm>

#include "platform/errors.h"
#include "text/utf16.h"

namespace {

// The units or bytes a conversion takes: `count`, or up to and with the
// terminating NUL for -1; -1 for a count below -1.
template <typename Unit>
int SourceLength(const Unit* text, int count) {
  if (count >= 0) return count;
  if (count != -1) return -1;
  int length = 0;
  while (text[length] != 0) ++length;
  return length + 1;
}

// The common checks: the code page, the flags, the arguments.
bool Usable(UINT codePage, DWORD flags, const void* text, int length, const void* out, int size) {
  if (codePage != CP_ACP || flags != 0 || !text || length < 0 || size < 0 || (size > 0 && !out)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int count, LPSTR bytes, int size,
                        LPCSTR defaultChar, BOOL* usedDefault) {
  const int length = text ? SourceLength(text, count) : -1;
  if (!Usable(codePage, flags, text, length, bytes, size)) return 0;
  const char fallback = defaultChar ? *defaultChar : '?';
  bool defaulted = false;
  if (size > 0) {
    if (size < length) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    for (int i = 0; i < length; ++i) {
      const bool narrow = text[i] <= 0xFF;
      defaulted = defaulted || !narrow;
      bytes[i] = narrow ? ql::ToLatin1Byte(text[i]) : fallback;
    }
  } else {
    defaulted = std::any_of(text, text + length, [](char16_t unit) { return unit > 0xFF; });
  }
  if (usedDefault) *usedDefault = defaulted ? TRUE : FALSE;
  return length;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR bytes, int count, LPWSTR text, int size) {
  const int length = bytes ? SourceLength(bytes, count) : -1;
  if (!Usable(codePage, flags, bytes, length, text, size)) return 0;
  if (size == 0) return length;
  if (size < length) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (int i = 0; i < length; ++i) text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
  return length;
}
