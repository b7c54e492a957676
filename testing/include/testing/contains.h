// Whether a text holds a part: the check of the tests that look for a line
// or a message in what a peer, a server or a module wrote.
#pragma once

#include <string_view>

namespace ql::testing {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
inline bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

}  // namespace ql::testing
