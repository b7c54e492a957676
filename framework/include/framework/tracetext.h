// Printable forms of texts and data for trace lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win32types.h"

namespace ql {

// Units of the destination EscapeTraceText fills, the terminator included.
inline constexpr size_t kEscapeTraceUnits = 400;
// Count that makes EscapeTraceText read up to the text's NUL.
inline constexpr DWORD kEscapeToNul = 0xFFFFFFFF;

// A printable copy of a text (file names, host data) to put into a trace
// line: printable units are copied, every other unit becomes "\x" and four
// lower-case hexadecimal digits; a null text gives "(null)". The result is cut
// to kEscapeTraceUnits - 1 units and terminated. Returns the destination.
char16_t* EscapeTraceText(char16_t* destination, const char16_t* text, DWORD count);

// Elements of one row of a trace dump.
inline constexpr size_t kDumpRowElements = 16;

// One row of a trace dump: eight spaces, the index of the row's first
// element (hexadecimal, at least four digits), ":  ", sixteen cells of the
// element in hexadecimal (two digits for bytes, four for 16-bit units) and a
// space, or three spaces past the end, with one more space before the ninth
// cell; then "  |", each element as itself when printable else ".", a space
// past the end, and "|". `count` is at most kDumpRowElements.
std::u16string FormatDumpRow(size_t index, const uint8_t* bytes, size_t count);
std::u16string FormatDumpRow(size_t index, const char16_t* units, size_t count);

}  // namespace ql
