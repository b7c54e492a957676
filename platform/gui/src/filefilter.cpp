/*
 * Walks the filter list pair by pair and joins the pairs with bars, passing the patterns, but not
 * the descriptions, through CaseBlindPattern.
 */
#include "filefilter.h"

#include "text/utf16.h"

namespace ql::gui {
namespace {

// GTK's patterns match with case; names on Windows match without it.
std::u16string CaseBlindPattern(std::u16string_view pattern) {
  std::u16string blind;
  for (const char16_t c : pattern) {
    const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    // Digits, signs and letters outside ASCII come out equal in both forms and are copied
    // unchanged, so "*.7z" becomes "*.7[zZ]".
    if (lower == upper) {
      blind += c;
    } else {
      blind += {u'[', lower, upper, u']'};
    }
  }
  return blind;
}

}  // namespace

std::u16string WildcardOfFilter(const char16_t* filter) {
  std::u16string wildcard;
  for (const char16_t* at = filter; at && *at;) {
    const std::u16string_view description = View(at);
    // The view stops at the NUL, so one more unit leads to the next text.
    at += description.size() + 1;
    const std::u16string_view patterns = View(at);
    if (patterns.empty()) break;
    at += patterns.size() + 1;
    if (!wildcard.empty()) wildcard += u'|';
    wildcard += std::u16string(description) + u'|' + CaseBlindPattern(patterns);
  }
  return wildcard;
}

}  // namespace ql::gui
