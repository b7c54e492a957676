// The library's multibyte texts are Latin-1, byte for unit.
#pragma once

#include <string>
#include <string_view>

namespace sectcp {

// "?" stands for a character Latin-1 lacks.
std::string ToMultibyte(std::u16string_view text);

}  // namespace sectcp
