// A terminal's own sequences, as the system's terminfo entries give them:
// what `tput -T<entry> <capability> <arguments…>` writes (ncurses-bin; the
// entries from ncurses-term). Tests draw screens with them as programs on a
// real host would, and compare keys with the entry's key capabilities.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace ql::testing {

// The bytes tput writes; a test failure and nothing when tput is missing,
// the entry unknown or the capability absent from it.
std::string TputOutput(std::string_view entry, std::string_view capability, const std::vector<std::string>& arguments);

inline std::string TputArgument(std::integral auto number) { return std::to_string(number); }
inline std::string TputArgument(std::string_view text) { return std::string(text); }

// Tput("ansi", "cup", 10, 20): numbers as tput takes them; a character
// argument (%c in the capability) is given by its code.
template <typename... Arguments>
std::string Tput(std::string_view entry, std::string_view capability, Arguments... arguments) {
  return TputOutput(entry, capability, {TputArgument(arguments)...});
}

}  // namespace ql::testing
