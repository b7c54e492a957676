// UTF-16 text helpers used everywhere in Quillon. None of them consults the
// C library's locale: conversions, character classes and case folding are
// fixed here, once, so that a GUI toolkit calling setlocale changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ql {

// ---- conversions -------------------------------------------------------

// Narrow text is Latin-1: each byte is the unit of the same value.
std::u16string Latin1ToUtf16(std::string_view text);
// True and the bytes when every unit is at most 255; false (out cleared)
// when any unit has no narrow form.
bool Utf16ToLatin1(std::u16string_view text, std::string& out);
// The unit's byte, and "?" for a unit above 255: for narrow texts that go
// out even where a character has no narrow form.
char ToLatin1Byte(char16_t unit);
std::string Utf16ToLatin1Lossy(std::u16string_view text);
// Each unit's low byte; used where the design writes "its low 8 bits".
std::string Utf16LowBytes(std::u16string_view text);

// UTF-8 to UTF-16; invalid or overlong sequences, surrogates encoded in
// UTF-8 and values above U+10FFFF each become U+FFFD. An ill-formed sequence
// is its lead byte with the continuation bytes that follow it, at most as
// many as the lead byte announces (a truncated sequence too); a byte that
// cannot start a sequence (a lone continuation byte, 0xF8 to 0xFF) is one
// on its own.
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// ---- NUL-terminated wide text ------------------------------------------

// Units before the terminator; 0 for null.
size_t Length(const char16_t* text);
// View of a NUL-terminated text; empty for null.
std::u16string_view View(const char16_t* text);

// ---- character classes (ASCII and Latin-1 only) ------------------------

// White space as the C library's "C" locale defines it: TAB, LF, VT, FF, CR
// and the blank.
bool IsSpace(char16_t c);
bool IsDigit(char16_t c);
bool IsHexDigit(char16_t c);
// Letters of ASCII and of Latin-1 (U+00C0 to U+00FF without the
// multiplication and division signs).
bool IsAlpha(char16_t c);
bool IsAlnum(char16_t c);
// Printable units: U+0020 to U+007E, and every unit from U+00A0 upwards that
// is not a surrogate or a non-character (U+FFFE, U+FFFF). Control units
// (below U+0020 and U+007F to U+009F) are not printable.
bool IsPrint(char16_t c);
// Printable bytes of the "C" locale: 0x20 to 0x7E.
bool IsPrintByte(unsigned char c);

// ---- case folding (ASCII and Latin-1) ------------------------------------

char16_t ToLower(char16_t c);
char16_t ToUpper(char16_t c);
char ToLowerByte(char c);
char ToUpperByte(char c);
std::u16string ToLowerCopy(std::u16string_view text);
std::u16string ToUpperCopy(std::u16string_view text);
// Comparison after folding both sides to lower case: <0, 0, >0.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);
int CompareNoCaseA(std::string_view a, std::string_view b);
bool EqualsNoCaseA(std::string_view a, std::string_view b);
// Equality with only the letters A to Z folded to a to z: names a file
// format compares so, whatever other letters they hold.
bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b);

// ---- numbers -------------------------------------------------------------

// Parses an integer the way the C library's strtol family does: leading
// white space, an optional sign, then digits of `base` (2 to 36; base 0
// takes "0x"/"0X" as hexadecimal, a leading 0 as octal, else decimal; base
// 16 also accepts a "0x" prefix). `consumed` (when given) receives the
// number of units read, 0 when no digits were found (and the result is 0).
// The value saturates at the int64 limits.
int64_t ParseInt64(std::u16string_view text, size_t* consumed = nullptr, int base = 10);
// As ParseInt64, saturating at the int32 limits (wcstol with a 32-bit long).
int32_t ParseInt32(std::u16string_view text, size_t* consumed = nullptr, int base = 10);
// As the C library's strtoul with a 32-bit result: a leading minus negates
// the value modulo 2^32; values above 0xFFFFFFFF saturate.
uint32_t ParseUInt32(std::u16string_view text, size_t* consumed = nullptr, int base = 10);
uint64_t ParseUInt64(std::u16string_view text, size_t* consumed = nullptr, int base = 10);
// Decimal floating point as strtod reads it (white space, sign, digits,
// point, exponent; "inf" and "nan"); 0 with consumed 0 when none.
double ParseDouble(std::u16string_view text, size_t* consumed = nullptr);

int64_t ParseInt64A(std::string_view text, size_t* consumed = nullptr, int base = 10);
int32_t ParseInt32A(std::string_view text, size_t* consumed = nullptr, int base = 10);
uint32_t ParseUInt32A(std::string_view text, size_t* consumed = nullptr, int base = 10);

// Decimal and hexadecimal text of integers.
std::u16string ToString(int64_t value);
std::u16string ToStringU(uint64_t value);
std::u16string ToHexString(uint64_t value, bool upperCase = false, int minDigits = 1);

}  // namespace ql
