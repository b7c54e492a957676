// A small byte-oriented regular-expression matcher without a compiled
// automaton: one scan of the pattern finds its groups and alternatives,
// then the pattern text is walked directly against the subject. Syntax:
// "^" and "$" anchors, "." any byte, sets "[...]" (a leading "^" negates,
// "x-y" ranges), groups "(...)" (at most 99), alternatives "|" (at most
// 100 bars), "*", "+" and "?" after an item ("*?" and "+?" lazy), "\d",
// "\s", "\S", "\xHH" and a backslash before one of "^$().[]*+?|\"; a
// leading "(?i)" ignores case. "*" needs one repetition like "+".
//
// The matcher recurses only into groups; repetitions keep their
// backtracking state on an explicit stack. It never reads past the end of
// the pattern or of the subject, and a match that would backtrack for
// millions of steps gives up as "No match".
#pragma once

#include <cstddef>
#include <string_view>

namespace ql::script {

// The texts a match reports.
inline constexpr char kRegexNoMatch[] = "No match";
inline constexpr char kRegexUnexpectedQuantifier[] = "Unexpected quantifier";
inline constexpr char kRegexInvalidSet[] = "Invalid [] spec";
inline constexpr char kRegexInternalError[] = "Internal error";
inline constexpr char kRegexInvalidMetacharacter[] = "Invalid metacharacter";
inline constexpr char kRegexUnbalancedBrackets[] = "Unbalanced brackets";
inline constexpr char kRegexTooManyBrackets[] = "Too many (. Increase MAX_BRACKETS";
inline constexpr char kRegexTooManyBranches[] = "Too many |. Increase MAX_BRANCHES";

// What group k (from 1) matched most recently: entry k - 1.
struct RegexCapture {
  const char* start = nullptr;
  size_t length = 0;
};

// The offset just past the end of the first match (its start plus its
// length), 0 when nothing matches or the pattern is refused. The pattern
// ends at its first zero byte. captures, when given, holds room for 99
// groups. error, when given, receives null after a match, "No match" when
// the pattern is sound and nothing matched, else the fault's text.
size_t RegexMatch(std::string_view pattern, std::string_view subject, RegexCapture* captures = nullptr,
                  const char** error = nullptr);

}  // namespace ql::script
