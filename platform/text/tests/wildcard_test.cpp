/*
 * Runs one table of names and wildcards through MatchesWildcard twice, as bytes and widened to
 * UTF-16, and expects the same answer from both.
 */
#include "text/wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace ql::text::test {

namespace {

struct WildcardCase {
  const char* name;
  const char* wildcard;
  bool matches;
};

// "abab" matches "*ab" only when the star passes over the "ab" at 0 for the one at 2; the last row
// needs case folding above ASCII.
constexpr WildcardCase kCases[] = {
    {"session.ini", "*.ini", true},   {"Session.INI", "*.ini", true}, {"session.ini", "*.in", false},
    {"a.b.ini", "*.ini", true},       {"abc", "a?c", true},           {"ac", "a?c", false},
    {"", "*", true},                  {"", "", true},                 {"x", "", false},
    {"aXbXc", "a*b*c", true},         {"abab", "*ab", true},          {"abac", "*ab", false},
    {"name", "name**", true},         {"\xC9t\xE9", "\xE9T\xC9", true},
};

TEST(Wildcard, MatchesNarrowAndWideAlike) {
  for (const WildcardCase& c : kCases) {
    const std::string name = c.name;
    const std::string wildcard = c.wildcard;
    EXPECT_EQ(ql::MatchesWildcard(name, wildcard), c.matches) << name << " / " << wildcard;
    std::u16string wide;
    std::u16string wideWildcard;
    // Without the step through unsigned char, a signed char 0xC9 would widen to 0xFFC9 instead of
    // 0x00C9.
    for (const char byte : name) wide += static_cast<char16_t>(static_cast<unsigned char>(byte));
    for (const char byte : wildcard) wideWildcard += static_cast<char16_t>(static_cast<unsigned char>(byte));
    EXPECT_EQ(ql::MatchesWildcard(wide, wideWildcard), c.matches) << name << " / " << wildcard;
  }
}

}  // namespace

}  // namespace ql::text::test
