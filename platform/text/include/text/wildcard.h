// Matching names against wildcards: "*" stands for any run of characters,
// "?" for any one, and every other character matches itself regardless of
// case (ASCII and Latin-1 letters fold as ToLower does).
#pragma once

#include <string_view>

namespace ql {

bool MatchesWildcard(std::u16string_view name, std::u16string_view wildcard);
// The same for narrow text, byte by byte.
bool MatchesWildcard(std::string_view name, std::string_view wildcard);

}  // namespace ql
