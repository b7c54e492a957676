// Text forms of font values: the thirteen numbers of the logical font and
// its face name. The scale of a TFontSpec has no text form.
#pragma once

#include <cstddef>
#include <string>

#include "framework/fontspec.h"
#include "framework/textreader.h"

namespace ql {

// Height, width, escapement, orientation and weight in signed decimal, then
// italic, underline, strike-out, character set, output precision, clipping
// precision, quality and pitch-and-family in unsigned decimal, each followed
// by a blank; then the face name. The wide form writes the face name as an
// apostrophe, four upper-case hex digits per unit and an apostrophe; the
// narrow form writes its narrow text between double quotes (empty when it
// has no narrow form).
void WriteFontText(std::u16string& out, const LOGFONTW& font);
void WriteFontText(std::string& out, const LOGFONTW& font);

// Reads the thirteen numbers (the last eight keep their low 8 bits) and the
// face name (ReadFaceName, at most 31 units) into the logical font; the
// scale stays as it was. Reading stops at the first field that holds no
// number, leaving it and the later fields as they were.
void ParseFontSpec(ql::TextReader& in, TFontSpec& font);
// The same for the narrow form, whose face name has no hexadecimal form
// (ReadFaceNameA).
void ParseFontSpecA(ql::TextReader& in, TFontSpec& font);

// After blanks and tabs: a double quote starts a name that ends at the next
// double quote (consumed); an apostrophe starts a name of hex digits, four
// per unit, that ends at the next apostrophe (consumed) and is taken as it
// stands when any of them is not a hex digit; any other character starts a
// name that ends before the next blank. The end of the text gives an empty
// name. The result is cut to room - 1 units.
std::u16string ReadFaceName(ql::TextReader& in, size_t room);
// ReadFaceName without the hexadecimal form: an apostrophe is an ordinary
// character.
std::u16string ReadFaceNameA(ql::TextReader& in, size_t room);

}  // namespace ql
