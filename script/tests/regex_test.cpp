#include "script/regex.h"

#include <gtest/gtest.h>

#include <string>

namespace ql::script {
namespace {

struct MatchCase {
  std::string pattern;
  std::string subject;
  size_t result;
};

TEST(RegexMatch, PatternsAgainstSubjects) {
  const MatchCase cases[] = {
      {"(?i)B", "abc", 2},
      {"^b", "abc", 0},
      {"x", "abc", 0},
      {"^\\x0a|\\x0f", "\nrest", 1},
      {"^\\x0a|\\x0f", "\x0frest", 1},
      {"^\\x0a|\\x0f", "r\x0f", 0},
      {"[^ab]", "b", 0},
      {"[^ab]", "c", 1},
      {"[a\\d]", "7", 1},
      {"[A-Z]", "q", 0},
      {"(?i)[A-Z]", "q", 1},
      {"a|b", "b", 1},
      {"(a)((b)c)", "abc", 3},
      {"ab*c", "ac", 0},
      {"ab*c", "abbc", 4},
      {"ab+", "abbb", 4},
      {"ab+?", "abbb", 2},
      {"ab$", "ab", 2},
      {"ab$", "abc", 0},
      {"a$b", "ab", 0},
      {"a$b", "a", 0},
      // An optional element does not help at the subject's end.
      {"ab?", "a", 0},
      {"ab?c", "ac", 2},
      {"ab?c", "abc", 3},
      {"\\d+", "ab123c", 5},
      {"\\s\\S", "a b", 3},
      {"\\x41\\x62", "zAb", 3},
      {"\\x4a", "J", 1},
      {"\\.\\*", "a.*", 3},
      {"a.c", "abc", 3},
      {"(ab)+", "ababx", 4},
      {"(a|bc)d", "bcd", 3},
      {"x(?i)", "x", 0},
      // Greedy repetition backs off to let the rest match.
      {"a.*c", "abcbc", 5},
      {"a.*?c", "abcbc", 3},
      {"\x1b\\[[a-zA-Z]", "ab\x1b[H", 5},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(RegexMatch(c.pattern, c.subject), c.result) << c.pattern << " on " << c.subject;
  }
}

TEST(RegexMatch, CapturesTheGroups) {
  RegexCapture captures[99];
  const std::string subject = "xxabc";
  EXPECT_EQ(RegexMatch("(a)((b)c)", subject, captures), 5u);
  EXPECT_EQ(std::string(captures[0].start, captures[0].length), "a");
  EXPECT_EQ(std::string(captures[1].start, captures[1].length), "bc");
  EXPECT_EQ(std::string(captures[2].start, captures[2].length), "b");
}

struct FaultCase {
  std::string pattern;
  std::string subject;
  const char* text;
};

std::string Repeated(const std::string& piece, int count, const std::string& last = "") {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text + last;
}

TEST(RegexMatch, FaultTexts) {
  const FaultCase cases[] = {
      {"()", "abc", kRegexNoMatch},
      {"a()", "abc", kRegexNoMatch},
      {"x", "abc", kRegexNoMatch},
      {"(a", "abc", kRegexUnbalancedBrackets},
      {"a)", "abc", kRegexUnbalancedBrackets},
      {"((a)", "abc", kRegexUnbalancedBrackets},
      {"*a", "abc", kRegexUnexpectedQuantifier},
      {"a|+b", "b", kRegexUnexpectedQuantifier},
      {"\\q", "abc", kRegexInvalidMetacharacter},
      {"\\xZ1", "abc", kRegexInvalidMetacharacter},
      {"a\\", "ab", kRegexInvalidMetacharacter},
      {"[\\d\\", "1", kRegexInvalidSet},
      {"[a|b]", "c", kRegexInternalError},
      // 100 bars give 101 alternatives; one more is refused.
      {Repeated("a|", 100, "b"), "b", nullptr},
      {Repeated("a|", 101, "b"), "b", kRegexTooManyBranches},
      // 99 groups are accepted with the whole pattern as the hundredth bracket.
      {Repeated("(a)", 99), Repeated("a", 99), nullptr},
      {Repeated("(a)", 100), Repeated("a", 100), kRegexTooManyBrackets},
  };
  for (const FaultCase& c : cases) {
    const char* error = "unset";
    const size_t result = RegexMatch(c.pattern, c.subject, nullptr, &error);
    if (c.text == nullptr) {
      EXPECT_GT(result, 0u) << c.pattern;
      EXPECT_EQ(error, nullptr) << c.pattern;
    } else {
      EXPECT_EQ(result, 0u) << c.pattern;
      ASSERT_NE(error, nullptr) << c.pattern;
      EXPECT_STREQ(error, c.text) << c.pattern;
    }
  }
}

TEST(RegexMatch, EmptySubjectNeverMatches) {
  for (const char* pattern : {"", "a", "a*", "^", "$", "a?", ".", "[^a]", "(a|b)", "^$"}) {
    const char* error = nullptr;
    EXPECT_EQ(RegexMatch(pattern, "", nullptr, &error), 0u) << pattern;
    EXPECT_STREQ(error, kRegexNoMatch) << pattern;
  }
}

TEST(RegexMatch, UnterminatedSetStopsAtThePatternsEnd) {
  // The set runs to the end: its members are a and b.
  EXPECT_EQ(RegexMatch("[ab", "xb"), 2u);
  EXPECT_EQ(RegexMatch("[", "x"), 0u);
  // An escape cut off by the end of the pattern reads nothing beyond it.
  EXPECT_EQ(RegexMatch("\\x4", "x4"), 0u);
}

// Repetitions nested eight deep backtrack through every split of the
// subject; the match gives up in bounded work.
TEST(RegexMatch, RunawayBacktrackingGivesUp) {
  const char* error = nullptr;
  EXPECT_EQ(RegexMatch(Repeated("a*", 8, "b"), std::string(30, 'a'), nullptr, &error), 0u);
  EXPECT_STREQ(error, kRegexNoMatch);
  // The same pattern still matches where little backtracking is needed.
  EXPECT_EQ(RegexMatch(Repeated("a*", 8, "b"), std::string(8, 'a') + "b"), 9u);
}

TEST(RegexMatch, ThePatternEndsAtItsFirstZeroByte) {
  EXPECT_EQ(RegexMatch(std::string("b\0z", 3), "abc"), 2u);
}

}  // namespace
}  // namespace ql::script
