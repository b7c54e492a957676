// Concrete host bytes for a sequence pattern (see emulbase/sequencetable.h):
// every form it matches with sample parameters, so that tests can feed each
// pattern of a table and see which handler it reaches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql::vt::testing {

// The byte strings the pattern matches: CSI, DCS, ST and OSC in their 7-bit
// and 8-bit forms (the forms never mixed in one string), each character of
// a class once, "X*" repeated no times, Pn "1", Pm "1;2", Pt "text" and Pc a
// blank.
std::vector<std::string> ExpandPattern(std::string_view pattern);

// A control (framework/controlchars.h) as the one byte host streams carry.
std::string Byte(char16_t control);

}  // namespace ql::vt::testing
