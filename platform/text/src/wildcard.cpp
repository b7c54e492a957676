#include "text/wildcard.h"

#include "text/utf16.h"

namespace ql {

namespace {

char16_t Folded(char16_t c) { return ToLower(c); }
char Folded(char c) { return ToLowerByte(c); }

// On a mismatch, lets the last "*" take one more character and tries again
// from there.
template <typename Char>
bool Matches(std::basic_string_view<Char> name, std::basic_string_view<Char> wildcard) {
  size_t n = 0;
  size_t w = 0;
  size_t starAt = std::basic_string_view<Char>::npos;
  size_t resumeAt = 0;
  while (n < name.size()) {
    if (w < wildcard.size() && wildcard[w] == Char('*')) {
      starAt = w++;
      resumeAt = n;
    } else if (w < wildcard.size() && (wildcard[w] == Char('?') || Folded(wildcard[w]) == Folded(name[n]))) {
      ++w;
      ++n;
    } else if (starAt != std::basic_string_view<Char>::npos) {
      w = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (w < wildcard.size() && wildcard[w] == Char('*')) ++w;
  return w == wildcard.size();
}

}  // namespace

bool MatchesWildcard(std::u16string_view name, std::u16string_view wildcard) { return Matches(name, wildcard); }

bool MatchesWildcard(std::string_view name, std::string_view wildcard) { return Matches(name, wildcard); }

}  // namespace ql
