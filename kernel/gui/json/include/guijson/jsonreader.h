// The lenient reader of JSON requests. Beyond strict JSON it accepts "#",
// "//" and "/* */" comments, more number forms and more string escapes,
// and a part of the text that does not form the value its first byte
// announces becomes null instead of failing. Reading a text examines only
// its outer brackets; every value inside is cut out and parsed when it is
// first read (JsonValue::Fetch).
#pragma once

#include <string>
#include <string_view>

#include "guijson/jsonvalue.h"

namespace ql {

// The unparsed root of a request text: JsonStrip, then JsonParseRoot.
// std::invalid_argument (empty message) when the text is not an array or an
// object from its first to its last byte.
JsonRef JsonParse(std::string_view source);

// The source without blanks outside strings; each comment as a segment
// "#" text "#"; inside strings a backslash before a quote is followed by the
// quote marker (byte 1) in place of the quote, so that every string ends
// at its next quote. The text ends early at the first byte outside strings
// that JSON cannot hold there (a control byte, a byte above 126, a "/"
// opening no comment) and at a NUL or a marker byte anywhere.
std::string JsonStrip(std::string_view source);

// The root of a stripped text: its leading comment segments become the
// root's comment; the rest must run from "[" to "]" or from "{" to "}"
// (else std::invalid_argument with an empty message).
JsonRef JsonParseRoot(std::string stripped);

// Decimal numbers with sign, point and exponent, octal numbers with a
// leading 0 and hexadecimal numbers with "0x".
bool JsonIsNumber(std::string_view text);

// The text with every backslash escape decoded; `escaped` tells whether
// there was one.
std::string JsonUnescape(std::string_view text, bool& escaped);

}  // namespace ql
