// The control sequences and text output: the terminal's edge cases as one
// table, each a host stream and what the screen, the cursor, the current
// attribute and the host show afterwards; then every entry of the tables.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ansiharness.h"
#include "framework/controlchars.h"

namespace ql::ansi::test {
namespace {

using Check = std::function<void(AnsiHarness&)>;

// One row of the table. Setup and stream go into the same console, in that order, and the check
// runs once after both, so a row that expects something unchanged has to create it in its setup.
struct EdgeCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // Fed first, then the stream under test.
  std::string setup;
  std::string stream;
  // Must not be empty: the test calls it unconditionally, and calling an empty std::function
  // throws.
  Check check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EdgeCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Row and column count from 0, while the sequences count from 1: "\x1b[5H" is checked as row 4,
// column 0. A cursor waiting to wrap is still at column 79.
Check CursorAt(int32_t row, int32_t column) {
  // Captures by value, because the check runs long after this function has returned and its
  // parameters are gone.
  return [=](AnsiHarness& ansi) { EXPECT_EQ(ansi.Cursor(), std::make_pair(row, column)); };
}

// Attributes are written as flags, background, foreground, with colours in PC order: "\x1b[31;42m"
// gives Attribute(0, 2, 4), where red is 4 and not the 1 of the sequence.
Check AttributeIs(CellAttr attribute) {
  return [=](AnsiHarness& ansi) { EXPECT_TRUE(ansi.Terminal().Attribute() == attribute); };
}

// Compares the whole row, with leading blanks counted and trailing ones left out of the text.
// Erasing columns 0 to 2 of "row 2" leaves "    2", and a cleared row is "". A mismatch prints the
// full screen.
Check LineIs(int32_t row, std::string text) {
  return [=](AnsiHarness& ansi) { EXPECT_EQ(ansi.Line(row), text) << ansi.Screen(); };
}

Check All(std::initializer_list<Check> checks) {
  // Copies the checks into a vector, since the array behind an initializer_list ends with the
  // expression that made it.
  return [list = std::vector<Check>(checks)](AnsiHarness& ansi) {
    // The checks use EXPECT, which doesn't stop the test, so one run reports each one that fails.
    for (const Check& check : list) check(ansi);
  };
}

// Eight rows labelled "row 0" to "row 7" at their starts, the cursor home.
const std::string kLabelledRows = "row 0\r\nrow 1\r\nrow 2\r\nrow 3\r\nrow 4\r\nrow 5\r\nrow 6\r\nrow 7\x1b[H";

// Some expectations need working out. Five lines down from row 22 scroll by all 5, though one row
// was left, so "row 5" lands on top. One "#" and 65535 repeats make 65536 characters, or 819 full
// rows and 16 over, hence 16 on the bottom row. Erasing 5 cells from column 78 takes 2 there and 3
// in the next row. Two tabs from column 9 reach 16, then 24. Literals are split after an escape
// such as "\x1b" when a hex digit like E follows, because the compiler would otherwise read it
// into the escape.
const EdgeCase kEdgeCases[] = {
    {"NormalThenBold", "\x1b[31;4m", "\x1b[0;1m", AttributeIs(Attribute(kCellBold, 0, 7))},
    {"BoldThenNormal", "\x1b[31;4m", "\x1b[1;0m", AttributeIs(kNormal)},
    {"NoParametersIsNormal", "\x1b[31;4m", "\x1b[m", AttributeIs(kNormal)},
    {"NoParameterClearsAFlag", "\x1b[1;4;5;7;21m", "\x1b[22;24;25;27;8m",
     AttributeIs(
         Attribute(kCellBold | kCellUnderline | kCellBlink | kCellReverse | Ansi::kSecondUnderline, 0, 7))},
    {"ColoursThroughTheColourMap", "", "\x1b[31;42m", AttributeIs(Attribute(0, 2, 4))},
    {"DefaultColoursTakeTheNormalOnes", "\x1b[1;36;45m", "\x1b[39;49m", AttributeIs(Attribute(kCellBold, 0, 7))},
    {"EraseDisplayClearsAndHomes", kLabelledRows + "\x1b[5;5H", "\x1b[2J", All({CursorAt(0, 0), LineIs(3, "")})},
    {"EraseBelowFromHomeErasesAllWithoutMoving", kLabelledRows, "\x1b[0J", All({CursorAt(0, 0), LineIs(0, "")})},
    {"EraseAboveKeepsTheRestOfTheRow", kLabelledRows + "\x1b[3;3H", "\x1b[1J",
     All({CursorAt(2, 2), LineIs(1, ""), LineIs(2, "    2"), LineIs(3, "row 3")})},
    {"EraseInLineBothHalves", kLabelledRows + "\x1b[2;3H", "\x1b[0;1K", All({LineIs(1, ""), LineIs(2, "row 2")})},
    {"DeleteOnTheLastColumnDeletesNothing", "\x1b[1;79Hxy", "\x1b[P", LineIs(0, std::string(78, ' ') + "xy")},
    {"DeleteAWholeLineLeavesItsLastCharacter",
     "\x1b[1;80Hz\x1b[1;1H"
     "abc",
     "\x1b[1;1H\x1b[80P", LineIs(0, "z")},
    {"NextLinePastTheBottomScrollsByTheFullCount", kLabelledRows + "\x1b[23;4H", "\x1b[5E",
     All({CursorAt(23, 0), LineIs(0, "row 5"), LineIs(2, "row 7"), LineIs(3, "")})},
    {"RowAbsoluteToTheLastRow", "", "\x1b[24d", CursorAt(23, 0)},
    {"RowAbsoluteZeroIsTheFirstRow", "\x1b[10;10H", "\x1b[0d", CursorAt(0, 9)},
    {"CursorPositionReport", "\x1b[3;10H", "\x1b[6n",
     [](AnsiHarness& ansi) { EXPECT_EQ(ansi.Sent(), "\x1b[003;010R"); }},
    {"PrivateAutowrapOffAsTheAnsiForm", "", "\x1b[?7l",
     [](AnsiHarness& ansi) { EXPECT_FALSE(ansi.Terminal().AutoWrap); }},
    {"ColumnModeGivesAClearedWideScreen", kLabelledRows, "\x1b[3h",
     [](AnsiHarness& ansi) {
       EXPECT_EQ(ansi.Columns(), 132);
       // Only the width changes; the height stays at 24.
       EXPECT_EQ(ansi.Rows(), 24);
       // The setup filled this row, so an empty one shows that changing the width also cleared the
       // screen.
       EXPECT_EQ(ansi.Line(0), "");
     }},
    {"PrivateColumnModeToo", "\x1b[3h", "\x1b[?3l", [](AnsiHarness& ansi) { EXPECT_EQ(ansi.Columns(), 80); }},
    {"HomeWithoutParameters", "\x1b[5;5H", "\x1b[H", CursorAt(0, 0)},
    {"HomeWithEmptyParameters", "\x1b[5;5H", "\x1b[;H", CursorAt(0, 0)},
    {"RowOnly", "", "\x1b[5H", CursorAt(4, 0)},
    {"RowColumnPositionCountsZeroAsOne", "\x1b[5;5H", "\x1b[0;0f", CursorAt(0, 0)},
    {"LastColumnKeepsTheCursor", "\x1b[1;80H", "A", All({CursorAt(0, 79), LineIs(0, std::string(79, ' ') + "A")})},
    {"PendingWrapMovesToTheNextRow", "\x1b[1;80HA", "B", All({CursorAt(1, 1), LineIs(1, "B")})},
    {"PendingWrapScrollsAtTheBottom", "top\x1b[24;80HA", "B",
     All({CursorAt(23, 1), LineIs(23, "B"), LineIs(22, std::string(79, ' ') + "A"), LineIs(0, "")})},
    {"CarriageReturnEndsThePendingWrap", "\x1b[1;80HA", "\rB", All({CursorAt(0, 1), LineIs(1, "")})},
    {"LineFeedEndsThePendingWrap", "\x1b[1;80HA", "\nB",
     All({CursorAt(1, 79), LineIs(1, std::string(79, ' ') + "B"), LineIs(2, "")})},
    {"WithoutAutowrapTheLastColumnIsOverwritten", "\x1b[7l\x1b[1;79H", "xyz",
     All({CursorAt(0, 79), LineIs(0, std::string(78, ' ') + "xz"), LineIs(1, "")})},
    {"UnderlinedBlankHasNoFlagsWithGaps", "\x1b[1;4;7;5;32m", " ",
     [](AnsiHarness& ansi) {
       // The stream's blank is already in column 0 when the setting changes, so the row holds
       // blanks written under both values. Moving this line before the first feed would lose that
       // comparison.
       ansi.Terminal().NoGapsInUnderlines = false;
       ansi.Feed(" x");
       // The new blank loses all four flags, not just the underline, but keeps its green
       // foreground.
       EXPECT_TRUE(ansi.Attr(0, 1) == Attribute(0, 0, 2));
       // 0x17 has four bits set, for the four flags that 1;4;7;5 in the setup turned on.
       EXPECT_TRUE(ansi.Attr(0, 0) == Attribute(0x17, 0, 2)) << "written before the setting changed";
       // The x after the blank has all the flags again: the blank was written without them, but
       // the current attribute was not changed.
       EXPECT_TRUE(ansi.Attr(0, 2) == Attribute(0x17, 0, 2));
     }},
    {"RepeatWritesTheLastCharacterAgain", "", "ab\x1b[3b", LineIs(0, "abbbb")},
    {"RepeatZeroOrNoneIsOnce", "", "a\x1b[b\x1b[0b", LineIs(0, "aaa")},
    {"RepeatBeforeAnyCharacterWritesNothing", "", "\x1b[5b", CursorAt(0, 0)},
    {"RepeatWrapsLikeText", "\x1b[1;79H", "x\x1b[3b", All({LineIs(0, std::string(78, ' ') + "xx"), LineIs(1, "xx")})},
    {"HugeRepeatFillsTheScreen", "", "#\x1b[65535b",
     All({LineIs(0, std::string(80, '#')), LineIs(22, std::string(80, '#')), LineIs(23, std::string(16, '#')),
          CursorAt(23, 16)})},
    {"EraseCharactersGoOnIntoTheNextRow", kLabelledRows + "\x1b[1;79H", "\x1b[5X",
     All({LineIs(0, "row 0"), LineIs(1, "    1")})},
    {"EraseCharactersPastTheEndStopAtIt", "\x1b[24;70Hsome text!", "\x1b[24;75H\x1b[20X",
     LineIs(23, std::string(69, ' ') + "some")},
    {"InsertCharactersPushTheRestRight", "abcdef\x1b[1;3H", "\x1b[2@", All({LineIs(0, "ab  cdef"), CursorAt(0, 2)})},
    {"InsertModeWritesAhead", "abcdef\x1b[1;3H\x1b[4h", "XY", All({LineIs(0, "abXYcdef"), CursorAt(0, 4)})},
    {"InsertLineHomesTheColumn", kLabelledRows + "\x1b[2;4H", "\x1b[2L",
     All({LineIs(1, ""), LineIs(3, "row 1"), CursorAt(1, 0)})},
    {"DeleteLineKeepsTheCursor", kLabelledRows + "\x1b[2;4H", "\x1b[2M", All({LineIs(1, "row 3"), CursorAt(1, 3)})},
    {"ScrollUpAndDownMoveTheWholeScreen", kLabelledRows, "\x1b[2S\x1b[T", All({LineIs(0, ""), LineIs(1, "row 2")})},
    {"TabsEveryEightColumns", "", "\tA\x1b[2IB",
     All({LineIs(0, std::string(8, ' ') + "A" + std::string(15, ' ') + "B"), CursorAt(0, 25)})},
    {"TabPastTheLastStopGoesToTheLastColumn", "\x1b[1;75H", "\t", CursorAt(0, 79)},
    {"BackTabStopsAtColumnZero", "\x1b[1;20H", "\x1b[5Z", CursorAt(0, 0)},
    {"ClearedTabsLeaveTheLastColumn", "\x1b[3g", "\t", CursorAt(0, 79)},
    {"SetTabIsFound", "\x1b[3g\x1b[1;5H\x1bH\x1b[1;1H", "\t", CursorAt(0, 4)},
    {"ColumnAbsolute", "\x1b[3;3H", "\x1b[7`", CursorAt(2, 6)},
    {"CursorColumnZeroIsTheFirstColumn", "\x1b[3;3H", "\x1b[0G", CursorAt(2, 0)},
    {"MovesStopAtTheEdges", "\x1b[3;3H", "\x1b[9A\x1b[99D", CursorAt(0, 0)},
    {"ReverseIndexScrollsAtTheTop", kLabelledRows, "\x1bM", All({LineIs(0, ""), LineIs(1, "row 0"), CursorAt(0, 0)})},
    {"NextLineIsCarriageReturnAndIndex", "\x1b[3;3H",
     "\x1b"
     "E",
     CursorAt(3, 0)},
    {"LineFeedWithNewLineMode", "\x1b[20h\x1b[3;3H", "\n", CursorAt(3, 0)},
    {"FormFeedClearsAndHomes", kLabelledRows + "\x1b[5;5H", "\f", All({LineIs(0, ""), CursorAt(0, 0)})},
    {"BackspaceStopsAtColumnZero", "", "\b", CursorAt(0, 0)},
    {"BellRings", "", "\a", [](AnsiHarness& ansi) { EXPECT_EQ(ansi.Bells(), 1); }},
    {"IgnoredSequencesShowNothing", "", "\x1bJ\x1b[5e\x1b[2 A\x1b)0x", LineIs(0, "x")},
    {"EightBitCsi", "",
     "\x9b"
     "5;5H",
     CursorAt(4, 4)},
};

class AnsiEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// Each case builds its own console, so modes, tab stops and colours set by one row can't reach
// another.
TEST_P(AnsiEdgeTest, Sequence) {
  const EdgeCase& c = GetParam();
  AnsiHarness ansi;
  // The two feeds act as one continuous stream. The pending-wrap rows depend on this: the setup's
  // "A" in column 79 leaves the wrap waiting, and the "B" of the second feed carries it out.
  ansi.Feed(c.setup).Feed(c.stream);
  c.check(ansi);
}

// The generator puts the row's name in place of an index, giving
// Edges/AnsiEdgeTest.Sequence/NormalThenBold, so a single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Edges, AnsiEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::ansi::test
