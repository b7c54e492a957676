// Text forms of colour values: the colour kind of property sets and the
// colour override, a custom value of the window settings.
#pragma once

#include <cstdint>
#include <string>

#include "framework/textreader.h"
#include "platform/win32types.h"

namespace ql {

// The colour as lower-case hexadecimal, at least six digits ("0000ff" for
// pure red, whose colour reference is 0x0000FF).
void WriteColourText(std::u16string& out, COLORREF colour);
void WriteColourText(std::string& out, COLORREF colour);
// The text read as a hexadecimal number (white space, an optional "0x");
// 0 when it holds none.
COLORREF ReadColourText(ql::TextReader& in);

// A colour that replaces a system colour while its flag is set; the value of
// custom properties of type name "TColourOvr".
struct TColourOvr {
  COLORREF colour;
  uint8_t overridden;
};
static_assert(sizeof(TColourOvr) == 8);

// "0" when the flag is clear, whatever the colour; otherwise "1" followed
// straight by the colour reference as stored (blue in the high byte) in
// lower-case hexadecimal without leading zeros ("1ff" for red).
void WriteColourOverride(std::u16string& out, const TColourOvr& value);
// Reads the flag digit (after white space) and, when it is 1, the colour that
// follows as a hexadecimal number. A flag of 0 clears the flag and keeps the
// colour. A text without a flag digit, and a set flag without a colour, leave
// the whole value as it was.
void ReadColourOverride(ql::TextReader& in, TColourOvr& value);

}  // namespace ql
