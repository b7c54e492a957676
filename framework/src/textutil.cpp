#include "framework/textutil.h"

#include "framework/qlexception.h"
#include "platform/ticks.h"
#include "text/utf16.h"

namespace ql {

namespace {

template <typename C>
C* CopyBounded(C* destination, const C* source, size_t size) {
  if (size == 0) return destination;
  size_t i = 0;
  if (source) {
    for (; i + 1 < size && source[i]; ++i) destination[i] = source[i];
  }
  destination[i] = C(0);
  return destination;
}

}  // namespace

char* CopyTextA(char* destination, const char* source, size_t size) {
  return CopyBounded(destination, source, size);
}

char16_t* CopyTextW(char16_t* destination, const char16_t* source, size_t size) {
  return CopyBounded(destination, source, size);
}

char16_t* CopyTextUnbounded(char16_t* destination, const char16_t* source) {
  size_t i = 0;
  for (; source[i]; ++i) destination[i] = source[i];
  destination[i] = u'\0';
  return destination;
}

std::u16string TrimString(std::u16string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && ql::IsSpace(text[begin])) ++begin;
  while (end > begin && ql::IsSpace(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

const char16_t* TrimToStatic(const char16_t* text) {
  // Room for the 500 units and their terminator.
  static char16_t buffer[kTrimToStaticUnits + 1];
  size_t length = 0;
  if (text) {
    while (ql::IsSpace(*text)) ++text;
    // Copied forwards, so a text that lies in the buffer itself is safe.
    for (; length < kTrimToStaticUnits && text[length]; ++length) buffer[length] = text[length];
  }
  while (length > 0 && ql::IsSpace(buffer[length - 1])) --length;
  buffer[length] = u'\0';
  return buffer;
}

uint32_t ParseHexW(const char16_t* text) { return ql::ParseUInt32(ql::View(text), nullptr, 16); }

int32_t ParseNumberW(const char16_t* text) {
  const std::u16string_view view = ql::View(text);
  if (ql::StartsWithNoCase(view, u"0x")) return static_cast<int32_t>(ParseHexW(text + 2));
  return ql::ParseInt32(view);
}

int FindCharIndex(char16_t c, const char16_t* table) {
  const char16_t lower = ql::ToLower(c);
  for (int i = 0; table[i]; ++i) {
    if (table[i] == lower) return i;
  }
  return 0;
}

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  throw QLException(u"Invalid hex char", kInvalidHexCharCode);
}

bool TickCountPassed(DWORD start, DWORD end) { return TickCountPassed(start, end, GetTickCount()); }

}  // namespace ql
