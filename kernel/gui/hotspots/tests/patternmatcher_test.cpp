// A definition's pattern compiled and matched against the cells of a row:
// the five element kinds, the shortest "*" run, the row's end standing in
// for the last element, hidden cells and the three delimiter modes.
#include "guihotspots/patternmatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guihotspots/hotspot.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

// Row cells: the text, and a mark under each character ('h' hidden).
struct Row {
  std::u16string chars;
  // Runs parallel to chars, one attribute per character, because MatchAt is handed both arrays
  // with a single length.
  std::vector<CellAttr> attrs;
};

// Marks line up with the text by index, so " h " over "a-c" hides only the '-'. A mark string
// shorter than the text leaves the remaining cells visible, and marks past the end of the text are
// ignored.
Row MakeRow(std::u16string_view text, std::string_view hidden) {
  Row row{std::u16string(text), std::vector<CellAttr>(text.size(), kBlankAttr)};
  for (size_t i = 0; i < hidden.size() && i < text.size(); ++i) {
    // Sets the one bit and keeps whatever else the blank attribute carries; a space in the marks
    // is only a placeholder.
    if (hidden[i] == 'h') row.attrs[i].flags |= kCellHidden;
  }
  return row;
}

// One matcher is compiled twice with different settings, which also shows that a second Compile
// replaces the earlier elements instead of adding to them.
TEST(HotspotPatternMatcher, CompilesElementKinds) {
  HotSpot definition;
  definition.matchText = u"a*.b";
  definition.wildcards = true;
  // The literal holds three characters: a backslash, a '0' and a space. Compile is expected to
  // turn the first two into one NUL, leaving a set of two.
  definition.preChars = u"\\0 ";
  definition.postChars = u";";
  PatternMatcher matcher;
  matcher.Compile(definition);
  const auto& pattern = matcher.Pattern();
  // One element for the pre set, four for "a*.b" and one for the post set. The assertion ends the
  // test on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(pattern.size(), 6u);
  EXPECT_EQ(pattern[0].kind, kPatternCharacterSet);
  // The explicit length is needed: built from the pointer alone, the string would end at the
  // leading NUL and be empty.
  EXPECT_EQ(pattern[0].characterSet, std::u16string(u"\0 ", 2));
  EXPECT_EQ(pattern[1].kind, kPatternCharacterNoCase);
  EXPECT_EQ(pattern[1].character, u'a');
  EXPECT_EQ(pattern[2].kind, kPatternRun);
  EXPECT_EQ(pattern[3].kind, kPatternAnyCell);
  EXPECT_EQ(pattern[4].kind, kPatternCharacterNoCase);
  EXPECT_EQ(pattern[5].kind, kPatternCharacterSet);
  EXPECT_EQ(pattern[5].characterSet, u";");
  EXPECT_TRUE(matcher.HasPreChars() && matcher.HasPostChars());

  // With wildcards off, '*' and '.' compile as ordinary characters. The cleared sets contribute no
  // element, so the size falls from 6 to 4 and '*' moves from index 2 to index 1.
  definition.wildcards = false;
  definition.caseSensitive = 1;
  definition.preChars.clear();
  definition.postChars.clear();
  matcher.Compile(definition);
  ASSERT_EQ(matcher.Pattern().size(), 4u);
  for (const auto& element : matcher.Pattern()) EXPECT_EQ(element.kind, kPatternCharacter);
  EXPECT_EQ(matcher.Pattern()[1].character, u'*');
  EXPECT_FALSE(matcher.HasPreChars() || matcher.HasPostChars());
}

TEST(HotspotPatternMatcher, MatchesFromTheFirstCell) {
  const struct {
    const char* what;
    const char16_t* matchText;
    bool wildcards;
    int32_t caseSensitive;
    const char16_t* pre;
    const char16_t* post;
    // Mode 0 leaves the delimiters out of the offsets and the display text, and mode 1 keeps them
    // in both. Mode 2 has the offsets of mode 1 but shows blanks: "[abc]" is displayed as " abc ".
    // The matched text holds the delimiters in all three.
    int32_t mode;
    const char16_t* row;
    const char* hidden;
    // When this is false, the expected values after it are placeholders that the loop doesn't
    // read.
    bool found;
    // Cells consumed, delimiters included: " abc " gives 5 even in mode 0, where the offsets cover
    // only cells 1 to 3.
    int32_t count;
    int32_t start;
    // Inclusive, so "abc" matched from cell 0 ends at 2, not 3.
    int32_t end;
    const char16_t* matched;
    const char16_t* display;
  } cases[] = {
      {"plain text", u"abc", false, 0, u"", u"", 0, u"abcd", "", true, 3, 0, 2, u"abc", u"abc"},
      {"case folded", u"AbC", false, 0, u"", u"", 0, u"aBc", "", true, 3, 0, 2, u"aBc", u"aBc"},
      {"Latin-1 folded", u"\u00e9t\u00e9", false, 0, u"", u"", 0, u"\u00c9T\u00c9", "", true, 3, 0,
       2, u"\u00c9T\u00c9", u"\u00c9T\u00c9"},
      {"case sensitive", u"AbC", false, 1, u"", u"", 0, u"aBc", "", false, 0, 0, 0, u"", u""},
      {"first cell differs", u"abc", false, 0, u"", u"", 0, u"xabc", "", false, 0, 0, 0, u"", u""},
      {"abc found as ab at the row end", u"abc", false, 0, u"", u"", 0, u"ab", "", true, 2, 0, 1,
       u"ab", u"ab"},
      {"two elements left at the row end", u"abc", false, 0, u"", u"", 0, u"a", "", false, 0, 0, 0,
       u"", u""},
      {"pattern longer than the row", u"abcdef", false, 0, u"", u"", 0, u"abc", "", false, 0, 0, 0,
       u"", u""},
      {"final * takes the rest", u"ab*", true, 0, u"", u"", 0, u"abXYZ", "", true, 5, 0, 4,
       u"abXYZ", u"abXYZ"},
      {"shortest * run", u"a*c", true, 0, u"", u"", 0, u"aXcYc", "", true, 3, 0, 2, u"aXc",
       u"aXc"},
      {"* at the start", u"*c", true, 0, u"", u"", 0, u"XYcZ", "", true, 3, 0, 2, u"XYc", u"XYc"},
      {"* without wildcards is a character", u"a*c", false, 0, u"", u"", 0, u"aXc", "", false, 0,
       0, 0, u"", u""},
      {"'.' any one cell", u"a.c", true, 0, u"", u"", 0, u"a-c", "", true, 3, 0, 2, u"a-c",
       u"a-c"},
      {"'.' takes a hidden cell", u"a.c", true, 0, u"", u"", 0, u"a-c", " h ", true, 3, 0, 2,
       u"a-c", u"a-c"},
      {"hidden cell never a character", u"abc", false, 0, u"", u"", 0, u"abc", " h ", false, 0, 0,
       0, u"", u""},
      {"hidden cell never in a set", u"abc", false, 0, u" ", u"", 0, u" abc", "h", false, 0, 0, 0,
       u"", u""},
      {"hidden cell in a * run", u"a*c", true, 0, u"", u"", 0, u"aXc", " h ", true, 3, 0, 2,
       u"aXc", u"aXc"},
      {"delimiters excluded", u"abc", false, 0, u" ", u" ", 0, u" abc ", "", true, 5, 1, 3,
       u" abc ", u"abc"},
      {"delimiters included", u"abc", false, 0, u" ", u" ", 1, u" abc ", "", true, 5, 0, 4,
       u" abc ", u" abc "},
      {"delimiters drawn as blanks", u"abc", false, 0, u"[", u"]", 2, u"[abc]", "", true, 5, 0, 4,
       u"[abc]", u" abc "},
      {"either of a set", u"abc", false, 0, u"([", u")]", 1, u"[abc)", "", true, 5, 0, 4, u"[abc)",
       u"[abc)"},
      {"pre character missing", u"abc", false, 0, u" ", u"", 0, u"abc", "", false, 0, 0, 0, u"",
       u""},
      {"post set satisfied by the row end", u"abc", false, 0, u"", u" ", 1, u"abc", "", true, 3, 0,
       2, u"abc", u"abc"},
      {"row end for the post set leaves the last cell out", u"abc", false, 0, u" ", u" ", 0,
       u" abc", "", true, 4, 1, 2, u" abc", u"ab"},
      {"the blank after the match is consumed", u"abc", false, 0, u" ", u" ", 0, u" abc abc ", "",
       true, 5, 1, 3, u" abc ", u"abc"},
      {"empty pattern", u"", false, 0, u"", u"", 0, u"abc", "", false, 0, 0, 0, u"", u""},
      {"empty pattern, empty row", u"", false, 0, u"", u"", 0, u"", "", false, 0, 0, 0, u"", u""},
      {"no cells", u"a", false, 0, u"", u"", 0, u"", "", false, 0, 0, 0, u"", u""},
  };
  for (const auto& c : cases) {
    // All cases share the same assertions, so a failure can be told apart only by this name in its
    // message.
    SCOPED_TRACE(c.what);
    HotSpot definition;
    definition.matchText = c.matchText;
    definition.wildcards = c.wildcards;
    definition.caseSensitive = c.caseSensitive;
    definition.preChars = c.pre;
    definition.postChars = c.post;
    definition.delimiterMode = c.mode;
    // The matcher belongs to the definition it compiles. Both are new in each pass, so no state
    // carries over from one case to the next.
    PatternMatcher& matcher = definition.matcher;
    matcher.Compile(definition);
    const Row row = MakeRow(c.row, c.hidden);
    // A wrong answer here ends the whole test, and the cases after it don't run.
    ASSERT_EQ(matcher.MatchAt(row.chars.data(), row.attrs.data(), row.chars.size()), c.found);
    if (!c.found) continue;
    EXPECT_EQ(matcher.MatchState(), kPatternMatched);
    EXPECT_EQ(matcher.MatchedCount(), c.count);
    EXPECT_EQ(matcher.StartOffset(), c.start);
    EXPECT_EQ(matcher.EndOffset(), c.end);
    EXPECT_EQ(Utf16ToUtf8(matcher.MatchedText()), Utf16ToUtf8(c.matched));
    EXPECT_EQ(Utf16ToUtf8(matcher.DisplayText()), Utf16ToUtf8(c.display));
  }
}

// MatchElement takes an element index and returns how many elements to advance. For "aXc" against
// "a*c" the cells give 1, 0 and 2, which add up to the pattern's three elements.
TEST(HotspotPatternMatcher, StepsAndElementResults) {
  HotSpot definition;
  definition.matchText = u"a*c";
  definition.wildcards = true;
  PatternMatcher matcher;
  matcher.Compile(definition);
  const CellAttr plain = kBlankAttr;
  EXPECT_EQ(matcher.MatchElement(u'a', plain, 0), 1u);
  EXPECT_EQ(matcher.MatchElement(u'x', plain, 0), PatternMatcher::kNoElementMatch);
  // The "*" stays put on a cell the next element refuses and moves past
  // both on one it accepts.
  EXPECT_EQ(matcher.MatchElement(u'x', plain, 1), 0u);
  EXPECT_EQ(matcher.MatchElement(u'c', plain, 1), 2u);
  // Index 3 is one past the last element and must be refused.
  EXPECT_EQ(matcher.MatchElement(u'c', plain, 3), PatternMatcher::kNoElementMatch);

  // A match found, then one that fails: nothing of the first remains.
  const Row found = MakeRow(u"aXc", "");
  // Asserted because the checks after the failed match prove nothing unless there was an earlier
  // result to clear.
  ASSERT_TRUE(matcher.MatchAt(found.chars.data(), found.attrs.data(), found.chars.size()));
  const Row missed = MakeRow(u"bXc", "");
  EXPECT_FALSE(matcher.MatchAt(missed.chars.data(), missed.attrs.data(), missed.chars.size()));
  EXPECT_EQ(matcher.MatchState(), kPatternFailed);
  EXPECT_EQ(matcher.MatchedCount(), 0);
  EXPECT_TRUE(matcher.MatchedText().empty());
  // A step after the pattern is complete fails.
  ASSERT_TRUE(matcher.MatchAt(found.chars.data(), found.attrs.data(), found.chars.size()));
  // Step continues from the state MatchAt left. The 'c' is the very character that completed the
  // pattern, so the failure comes from the completed state and not from the character.
  EXPECT_EQ(matcher.Step(u'c', plain), kPatternFailed);
}

// A compiled pattern travels with a copy of its definition, while Parse drops it, so Compile has
// to run again after new settings are parsed.
TEST(HotspotPatternMatcher, CopiedAndParsedDefinitions) {
  HotSpot definition;
  definition.matchText = u"ab";
  definition.matcher.Compile(definition);
  const HotSpot copy = definition;
  EXPECT_EQ(copy.matcher.Pattern().size(), 2u);
  definition.Parse(u"x,0,3,0,0,0,0,0,xyz,");
  EXPECT_FALSE(definition.matcher.IsCompiled());
}

}  // namespace
}  // namespace ql::gui::test
