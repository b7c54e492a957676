// The text operations of the language's built-ins on 8-bit bytes:
// positions are 1-based, case folds A-Z only, white space is space, tab,
// line feed, vertical tab, form feed and carriage return.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql::script {

// The first or last count bytes, count clamped to 0 and the length.
std::string_view LeftOf(std::string_view text, int32_t count);
std::string_view RightOf(std::string_view text, int32_t count);
// From start (below 1 counts as 1) count bytes; a negative count takes
// the rest.
std::string_view MidOf(std::string_view text, int32_t start, int32_t count);
// The first position from start (0 or less counts as 1) where pattern
// occurs, 0 when none; fold ignores the case of letters.
int32_t FindText(std::string_view text, std::string_view pattern, int32_t start, bool fold);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
std::string_view TrimmedOf(std::string_view text, bool front, bool back);
// Unsigned byte comparison: negative, zero or positive.
int32_t CompareText(std::string_view left, std::string_view right, bool fold);
// The base-10 integer at the start (white space and a sign allowed),
// clamped to 32 bits; 0 when there is none.
int32_t LeadingInteger(std::string_view text);
// The text without line feeds, shift-ins and the ESC "[" or CSI sequences
// of one letter.
std::string StripVTSequences(std::string_view text);

}  // namespace ql::script
