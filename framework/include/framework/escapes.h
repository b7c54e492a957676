// The two text forms that keep awkward characters out of profiles: the
// quoted-hex form of profile texts and the backslash escape form of property
// values.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// A text starting with an apostrophe holds, up to the next apostrophe or the
// end, hexadecimal digits in groups of four, most significant first; each
// group (a shorter last one too) is one UTF-16 unit. Any other text, and one
// with a character that is not a hex digit, is returned unchanged.
std::u16string DecodeQuotedHex(std::u16string_view text);

// Backslash escapes: "\\" for a backslash, "\b" "\t" "\n" "\f" "\r" for 8, 9,
// 10, 12 and 13, and "\x" with two lower-case hex digits (blank-padded: unit 1
// is "\x 1") for the other control units. Every other unit is copied.
std::u16string EscapeText(std::u16string_view text);

// A backslash followed by b, f, n, r or t gives 8, 12, 10, 13 or 9; "\x" and
// two further characters give the unit 16 x first + second, each digit read
// through FindCharIndex (so upper-case digits count, and the blank before a
// single digit, like any character that is not a digit, counts as 0); "\x"
// with fewer than two characters after it gives "x"; a backslash before any
// other character gives that character, and one at the very end stays.
// Everything else is copied.
std::u16string UnescapeText(std::u16string_view text);

}  // namespace ql
