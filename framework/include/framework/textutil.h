// Bounded text copies, trimming, small parsers and the tick-count test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32types.h"

namespace ql {

// Copy at most size - 1 characters, stopping at the source's NUL, and always
// terminate when size > 0; size 0 writes nothing. A null source copies as
// empty text. Return the destination.
char* CopyTextA(char* destination, const char* source, size_t size);
char16_t* CopyTextW(char16_t* destination, const char16_t* source, size_t size);
// Plain copy including the NUL; the destination must be large enough.
char16_t* CopyTextUnbounded(char16_t* destination, const char16_t* source);

// The text without leading and trailing white space.
std::u16string TrimString(std::u16string_view text);

// Units TrimToStatic keeps at most.
constexpr size_t kTrimToStaticUnits = 500;
// Trims a text into one static buffer shared by every caller (null gives an
// empty text): leading white space is skipped, at most 500 units of the rest
// are kept, then trailing white space is removed. Each call overwrites the
// previous result; not for use from two threads at once.
const char16_t* TrimToStatic(const char16_t* text);

// Value of the leading hexadecimal digits as a "%x" scan reads them (white
// space, a sign, an optional "0x"); 0 when there are none or for null.
uint32_t ParseHexW(const char16_t* text);
// ParseHexW of the rest when the text starts with "0x" or "0X"; otherwise its
// decimal value (white space and a sign allowed, saturating at the 32-bit
// limits, 0 without digits or for null).
int32_t ParseNumberW(const char16_t* text);

// Index of the character, folded to lower case, in the NUL-terminated table;
// 0 when absent (the same as for the first entry).
int FindCharIndex(char16_t c, const char16_t* table);

// Error code of the failure HexDigitValue raises.
constexpr int32_t kInvalidHexCharCode = 20;
// 0-9 for "0"-"9", 10-15 for "A"-"F" and "a"-"f"; any other character throws
// QLException "Invalid hex char".
int HexDigitValue(char16_t c);

// True once the tick count has reached `end`, the deadline of an interval
// that began at `start`. Measured from `start`, so right across the wrap of
// the 32-bit tick counter; intervals must stay below 2^31 ms.
bool TickCountPassed(DWORD start, DWORD end);
// The same against a tick count read already.
constexpr bool TickCountPassed(DWORD start, DWORD end, DWORD now) {
  return static_cast<DWORD>(now - start) >= static_cast<DWORD>(end - start);
}

}  // namespace ql
