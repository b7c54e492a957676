// Host bytes written readably in tests: hex pairs, and text in the EBCDIC
// of code page 37.
#pragma once

#include <string>
#include <string_view>

namespace ql::testing {

// The bytes of hex pairs, blanks between them ignored ("F5 C3 11").
std::string HexBytes(std::string_view hex);
// Text as EBCDIC bytes of code page 37; characters without a code become
// the substitute 0x3F.
std::string Ebcdic(std::string_view text);

}  // namespace ql::testing
