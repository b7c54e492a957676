// Text output in the console's settings: the wrap at the last column
// without scrolling or wrapping, a run longer than the screen, the
// overstrike's attribute, and NUL (the host's text alone is in
// tests/scripts/text.script).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console386harness.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"

namespace ql::console386::test {
namespace {

void SetFlag(Console386Harness& console, const char16_t* name, bool value) {
  ASSERT_EQ(console.Session().PropertySets().SetValue(name, kPropBoolean, &value), TE_OK);
}

TEST(Console386Text, WithoutAutoScrollTheBottomRowIsWrittenAgain) {
  Console386Harness console;
  SetFlag(console, u"AutoScroll", false);
  EXPECT_FALSE(console.Terminal().ScrollsAtMargin());
  console.Feed("top\x1b[25;1H" + std::string(80, 'x') + "yz\n");
  EXPECT_EQ(console.Line(0), "top");
  EXPECT_EQ(console.Line(24), "yz" + std::string(78, 'x'));
  EXPECT_EQ(console.Cursor(), std::make_pair(24, 2));
}

TEST(Console386Text, WithoutAutoWrapTheLastCharacterStaysInTheLastColumn) {
  for (const std::string& off : {std::string("\x1b[7l"), std::string()}) {
    Console386Harness console;
    if (off.empty()) SetFlag(console, u"AutoWrap", false);
    console.Feed(off + "\x1b[1;75H" + "abcdefghij");
    EXPECT_EQ(console.Line(0), std::string(74, ' ') + "abcdej") << off;
    EXPECT_EQ(console.Cursor(), std::make_pair(0, 79));
    console.Feed("k");
    EXPECT_EQ(console.Char(0, 79), u'k');
  }
}

TEST(Console386Text, ARunLongerThanTheScreenWraps) {
  Console386Harness console;
  std::string text;
  for (int32_t i = 0; i < 30 * 80; ++i) text += static_cast<char>('a' + i / 80 % 26);
  console.Feed(text);
  EXPECT_EQ(console.Line(0), std::string(80, 'g'));
  EXPECT_EQ(console.Line(23), std::string(80, 'd'));
  EXPECT_EQ(console.Cursor(), std::make_pair(24, 0));
}

TEST(Console386Text, UnderscoreBackspaceCharacterOverstrikes) {
  Console386Harness console;
  console.Feed("ab_\bx");
  EXPECT_EQ(console.Line(0), "abx");
  EXPECT_TRUE(console.Attr(0, 1) == kNormal);
  EXPECT_TRUE(console.Attr(0, 2) == Attribute(kCellUnderline, 0, 15)) << "underlined in the colours in force";
  EXPECT_EQ(console.Cursor(), std::make_pair(0, 3));
  EXPECT_EQ(console.Terminal().Attribute(), Console386::kNormalAttribute);
  console.Feed("y");
  EXPECT_TRUE(console.Attr(0, 3) == kNormal) << "one character only";
}

// However the host's writes split the text, a run of printable ASCII
// ending in an underscore leaves it waiting for the backspace of the next
// run; one inside a run is plain text.
TEST(Console386Text, AnUnderscoreEndingARunOverstrikesWithTheNext) {
  const std::vector<std::vector<std::string>> splits = {
      {"ab_\bx"}, {"ab_", "\bx"}, {"ab_", "\b", "x"}, {"a", "b_", "\bx"}};
  for (const std::vector<std::string>& writes : splits) {
    Console386Harness console;
    for (const std::string& write : writes) console.Feed(write);
    EXPECT_EQ(console.Line(0), "abx") << ::testing::PrintToString(writes);
    EXPECT_TRUE(console.Attr(0, 1) == kNormal) << ::testing::PrintToString(writes);
    EXPECT_TRUE(console.Attr(0, 2) == Attribute(kCellUnderline, 0, 15)) << ::testing::PrintToString(writes);
  }
  Console386Harness console;
  console.Feed("a_b");
  console.Feed("\bx");
  EXPECT_EQ(console.Line(0), "a_x");
  EXPECT_TRUE(console.Attr(0, 2) == kNormal) << "the underscore was not the run's last";
}

TEST(Console386Nulls, ANewSessionPassesNulsAsAColumn) {
  Console386Harness console;
  EXPECT_TRUE(console.Terminal().EnableNulls);
  console.Feed(std::string("a\0b\0\0c", 6));
  EXPECT_EQ(console.Line(0), "a b  c");
}

TEST(Console386Nulls, DroppedWhenSwitchedOff) {
  Console386Harness console;
  SetFlag(console, u"EnableNulls", false);
  console.Feed(std::string("a\0b\x1b[\0" "2Cc", 9));
  EXPECT_EQ(console.Line(0), "ab  c");
}

}  // namespace
}  // namespace ql::console386::test
