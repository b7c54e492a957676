// Cursor movement, tabs, the scrolling region and screen editing, through
// the display model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

// Host bytes, then the first rows of the screen and the cursor.
struct ScreenCase {
  // Rows and columns here count from 0, while the sequences count from 1. Only the rows listed are
  // compared, from the top, so an empty list checks the cursor alone. Rows are given without their
  // trailing blanks.
  const char* name;
  std::string input;
  std::vector<std::string> rows;
  int32_t cursorRow;
  int32_t cursorColumn;
};

// gtest prints the parameter with this, so a failure shows the name of the case and not raw escape
// bytes.
std::ostream& operator<<(std::ostream& out, const ScreenCase& c) { return out << c.name; }

class VtScreenCase : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(VtScreenCase, LeavesTheScreenAndCursor) {
  const ScreenCase& c = GetParam();
  VtHarness vt;
  vt.Feed(c.input);
  for (size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(vt.Line(static_cast<int32_t>(row)), c.rows[row]) << row;
  EXPECT_EQ(vt.Cursor(), std::make_pair(c.cursorRow, c.cursorColumn));
}

// Fills rows 0 to 4 and leaves the cursor behind "five". The cases built on it address the cursor
// before the function they test.
const std::string kFiveLines = "one\r\ntwo\r\nthree\r\nfour\r\nfive";

// An X marks where the cursor stood, so the expected column is usually one further. With the
// region at rows 10 to 20, origin-mode row 5 is 9 + 4 = 13, and row 30 clamps to 19. In the last
// column the cursor stays at 79 after the X. Inserting 77 blanks at column 2 moves c to column 79;
// 78 would push everything off, so the rest is erased. Some literals are split after \x1b because
// a following D or E would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, VtScreenCase,
    ::testing::Values(
        // Origin-mode addressing counts from the region top, then clamps.
        ScreenCase{"CupInOriginModeCountsFromTheRegionTop", "\x1b[10;20r\x1b[?6h\x1b[5;10HX", {}, 13, 10},
        ScreenCase{"CupInOriginModeClampsIntoTheRegion", "\x1b[10;20r\x1b[?6h\x1b[30;1HX", {}, 19, 1},
        ScreenCase{"CupOneParameterIsTheRow", "\x1b[3HX", {"", "", "X"}, 2, 1},
        ScreenCase{"CupEmptyFirstParameterGivesTheColumn", "\x1b[;4HX", {"   X"}, 0, 4},
        ScreenCase{"CupZeroMeansOne", "\x1b[0;0HX", {"X"}, 0, 1},
        ScreenCase{"CupClampsToTheScreen", "\x1b[99;999HX", {}, 23, 79},
        ScreenCase{"CupWithMoreNumbersTakesTheFirstTwo", "\x1b[2;3;9HX", {"", "  X"}, 1, 3},
        ScreenCase{"CupOnADoubleWidthRowClampsToItsHalf", "\x1b#6\x1b[1;60HX", {std::string(39, ' ') + "X"}, 0, 39},
        ScreenCase{"CupToADoubleWidthRowClampsToItsHalf",
                   "\x1b[2;1H\x1b#6\x1b[1;60H\x1b[2;60HX",
                   {"", std::string(39, ' ') + "X"},
                   1,
                   39},
        ScreenCase{"BackspaceAtColumnZeroDoesNothing", "\bX", {"X"}, 0, 1},
        ScreenCase{"BackspaceMovesLeft", "ab\bX", {"aX"}, 0, 2},
        ScreenCase{"TabGoesToTheNextStop", "a\tb", {"a       b"}, 0, 9},
        ScreenCase{"TabPastTheLastStopGoesToTheLastColumn", "\x1b[1;75H\tX", {std::string(79, ' ') + "X"}, 0, 79},
        ScreenCase{
            "TabWithoutStopsGoesToTheLastColumn", "\x1b[3g\x1b[1;2H\x1b[3g\tX", {std::string(79, ' ') + "X"}, 0, 79},
        ScreenCase{"TabClearAtTheCursor", "\x1b[1;9H\x1b[g\x1b[1;1H\tX", {std::string(16, ' ') + "X"}, 0, 17},
        ScreenCase{"TabSetAtTheCursor", "\x1b[1;4H\x1bH\x1b[1;1H\tX", {"   X"}, 0, 4},
        ScreenCase{"CursorMovesClampAtTheEdges", "\x1b[5A\x1b[5DX\x1b[99B\x1b[99CY", {"X"}, 23, 79},
        ScreenCase{"CursorUpInOriginModeStopsAtTheRegionTop", "\x1b[5;10r\x1b[?6h\x1b[3;1H\x1b[9AX", {}, 4, 1},
        ScreenCase{"LineFeedKeepsTheColumn", "ab\ncd", {"ab", "  cd"}, 1, 4},
        ScreenCase{"NextLineReturnsTheCarriage",
                   "ab\x1b"
                   "Ecd",
                   {"ab", "cd"},
                   1,
                   2},
        ScreenCase{"IndexScrollsAtTheRegionBottom",
                   kFiveLines + "\x1b[2;4r\x1b[4;1H\x1b"
                                "D",
                   {"one", "three", "four", "", "five"},
                   3,
                   0},
        ScreenCase{"IndexBelowTheRegionStopsAtTheLastRow",
                   "\x1b[2;4r\x1b[24;1H\x1b"
                   "DX",
                   {},
                   23,
                   1},
        ScreenCase{"ReverseIndexScrollsAtTheRegionTop",
                   kFiveLines + "\x1b[2;4r\x1b[2;1H\x1bM",
                   {"one", "", "two", "three", "five"},
                   1,
                   0},
        ScreenCase{"ReverseIndexAboveTheRegionStopsAtRowZero", "\x1b[5;9r\x1b[1;1H\x1bMX", {"X"}, 0, 1},
        // DL and IL act only inside the region; DL always returns the
        // carriage.
        ScreenCase{"DeleteLineOutsideTheRegionReturnsTheCarriage", "abc\x1b[5;10r\x1b[1;3H\x1b[M", {"abc"}, 0, 0},
        ScreenCase{"InsertLineOutsideTheRegionDoesNothing", "abc\x1b[5;10r\x1b[1;3H\x1b[L", {"abc"}, 0, 2},
        ScreenCase{"DeleteLineShiftsTheRegionUp",
                   kFiveLines + "\x1b[1;4r\x1b[2;3H\x1b[M",
                   {"one", "three", "four", "", "five"},
                   1,
                   0},
        ScreenCase{"DeleteLinePastTheRegionBottomErases",
                   kFiveLines + "\x1b[1;4r\x1b[2;3H\x1b[9M",
                   {"one", "", "", "", "five"},
                   1,
                   0},
        ScreenCase{"InsertLineShiftsTheRegionDown",
                   kFiveLines + "\x1b[1;4r\x1b[2;3H\x1b[2L",
                   {"one", "", "", "two", "five"},
                   1,
                   2},
        ScreenCase{"DeleteCharacterShiftsLeft", "abcdef\x1b[1;2H\x1b[2P", {"adef"}, 0, 1},
        ScreenCase{"DeleteCharacterPastTheEndErases", "abcdef\x1b[1;3H\x1b[99P", {"ab"}, 0, 2},
        ScreenCase{"InsertCharacterShiftsRight", "abcdef\x1b[1;2H\x1b[2@", {"a  bcdef"}, 0, 1},
        ScreenCase{"InsertCharacterJustShortOfTheEndShifts",
                   "abcdef\x1b[1;3H\x1b[77@",
                   {"ab" + std::string(77, ' ') + "c"},
                   0,
                   2},
        ScreenCase{"InsertCharacterPastTheEndErasesTheRest", "abcdef\x1b[1;3H\x1b[78@", {"ab"}, 0, 2},
        ScreenCase{"InsertCharacterPushesCellsOffTheLine",
                   std::string(80, 'x') + "\x1b[1;1H\x1b[@",
                   {" " + std::string(79, 'x')},
                   0,
                   0},
        ScreenCase{"EraseCharacterStopsAtTheLineEnd", "abcdef\x1b[1;2H\x1b[3X", {"a   ef"}, 0, 1},
        ScreenCase{"EraseCharacterDefaultsToOne", "abcdef\x1b[1;2H\x1b[X", {"a cdef"}, 0, 1},
        ScreenCase{"EraseInLineToTheEnd", "abcdef\x1b[1;3H\x1b[K", {"ab"}, 0, 2},
        ScreenCase{"EraseInLineFromTheStart", "abcdef\x1b[1;3H\x1b[1K", {"   def"}, 0, 2},
        ScreenCase{"EraseInLineWhole", "abcdef\x1b[1;3H\x1b[2K", {""}, 0, 2},
        ScreenCase{"EraseInLineCodeModThreePicksTheRange", "abcdef\x1b[1;3H\x1b[4K", {"   def"}, 0, 2},
        ScreenCase{"EraseInDisplayToTheEnd", kFiveLines + "\x1b[2;2H\x1b[J", {"one", "t", "", "", ""}, 1, 1},
        ScreenCase{"EraseInDisplayFromTheStart", kFiveLines + "\x1b[2;2H\x1b[1J", {"", "  o", "three"}, 1, 1},
        ScreenCase{"EraseInDisplayWholeKeepsTheCursor", kFiveLines + "\x1b[2;2H\x1b[2J", {"", "", "", "", ""}, 1, 1},
        ScreenCase{"EraseInDisplayOtherCodesDoNothing", kFiveLines + "\x1b[2;2H\x1b[3J", {"one", "two"}, 1, 1},
        ScreenCase{"RegionResetHomesTheCursor", "\x1b[5;10r\x1b[5;5H\x1b[rX", {"X"}, 0, 1},
        ScreenCase{"ScreenAlignmentFillsWithE",
                   "\x1b[5;10r\x1b[?6h\x1b#8",
                   {std::string(80, 'E'), std::string(80, 'E')},
                   0,
                   0}));

TEST(VtBell, SoundsTheBaseBellAndMovesNothing) {
  VtHarness vt;
  // The second bell comes after private mode 2 is reset, which in DEC terminals selects VT52 mode,
  // so the control has to work in both modes. The cursor stays behind "ab".
  vt.Feed("ab\x07\x1b[?2l\x07");
  EXPECT_EQ(vt.Kernel().bells, 2);
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 2));
}

TEST(VtScrollingRegion, SetAndRefused) {
  struct Case {
    const char* input;
    int32_t top;
    int32_t bottom;
  };
  // Most cases set rows 5 to 10 first, so a refused request shows as 4 and 9 left in place.
  // Refused are a top not above the bottom (7;7), a bottom below the screen (1;25), a zero bottom
  // with a top given (3;0) and a third number. A missing top means the first row and a missing
  // bottom the last; 0;0 and no numbers at all give the whole screen.
  const Case cases[] = {
      {"\x1b[5;10r", 4, 9},
      {"\x1b[5;10r\x1b[3;0r", 4, 9},
      {"\x1b[5;10r\x1b[0;0r", 0, 23},
      {"\x1b[5;10r\x1b[;r", 0, 23},
      {"\x1b[5r", 4, 23},
      {"\x1b[;12r", 0, 11},
      {"\x1b[5;10r\x1b[7;7r", 4, 9},
      {"\x1b[5;10r\x1b[1;25r", 4, 9},
      {"\x1b[5;10r\x1b[1;2;3r", 4, 9},
      {"\x1b[5;10r\x1b[r", 0, 23},
  };
  for (const Case& c : cases) {
    VtHarness vt;
    vt.Feed(c.input);
    // The message skips the leading escape character, which would upset the test log.
    EXPECT_EQ(vt.Engine().RegionTop(), c.top) << c.input + 1;
    EXPECT_EQ(vt.Engine().RegionBottom(), c.bottom) << c.input + 1;
  }
}

TEST(VtScrollingRegion, LineFeedsScrollOnlyTheRegion) {
  VtHarness vt;
  // A line feed keeps the column, so the letters step right: a in column 0, b in 1, c in 2. The
  // feed after c is on row 3, the region's bottom, and drops a; the one after d drops b. That
  // leaves c on row 1, d on row 2 and row 3 blank, with the rows outside the region untouched.
  vt.Feed("top\x1b[2;4r\x1b[2;1Ha\nb\nc\nd\n\x1b[24;1Hbottom");
  EXPECT_EQ(vt.Line(0), "top");
  EXPECT_EQ(vt.Line(1), "  c");
  EXPECT_EQ(vt.Line(2), "   d");
  EXPECT_EQ(vt.Line(3), "");
  EXPECT_EQ(vt.Line(23), "bottom");
}

// A line feed at the region's bottom moves the protection marks of the
// region's cells with them, and only those.
TEST(VtScrollingRegion, ProtectionScrollsWithTheRegion) {
  VtHarness vt;
  // P is written at row 2, column 1, and the line feed on row 3 scrolls it to row 1. T and B lie
  // above and below the region, so their marks must not move.
  vt.Feed("\x1b[1\"qT\x1b[2;4r\x1b[3;2HP\x1b[24;1HB\x1b[0\"q\x1b[4;1H\n");
  EXPECT_TRUE(vt.Engine().IsProtected(0, 0));
  EXPECT_TRUE(vt.Engine().IsProtected(1, 1));
  EXPECT_FALSE(vt.Engine().IsProtected(2, 1));
  EXPECT_TRUE(vt.Engine().IsProtected(23, 0));
  // A selective erase spares only protected cells, so the letters that survive show that marks and
  // text moved together.
  vt.Feed("\x1b[?2J");
  EXPECT_EQ(vt.Line(0), "T");
  EXPECT_EQ(vt.Line(1), " P");
  EXPECT_EQ(vt.Line(2), "");
  EXPECT_EQ(vt.Line(23), "B");
}

TEST(VtSelectiveErase, KeepsProtectedCellsAndTheirProtection) {
  VtHarness vt;
  // Only the text between the two protection sequences is marked, so P, R and O hold columns 2 to
  // 4 and c in column 5 is open to erasure.
  vt.Feed("ab\x1b[1\"qPRO\x1b[0\"qcd\r\nline two\x1b[?2J");
  EXPECT_EQ(vt.Line(0), "  PRO");
  EXPECT_EQ(vt.Line(1), "");
  EXPECT_TRUE(vt.Engine().IsProtected(0, 2));
  EXPECT_FALSE(vt.Engine().IsProtected(0, 5));
  // The protection stays for the next selective erase; a plain one ends it.
  vt.Feed("\x1b[1;1H\x1b[?2K");
  EXPECT_EQ(vt.Line(0), "  PRO");
  vt.Feed("\x1b[2K");
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_FALSE(vt.Engine().IsProtected(0, 2));
}

TEST(VtSelectiveErase, InLineFromTheStartAndToTheEnd) {
  VtHarness vt;
  // The line is abXYcdef and the cursor is on column 6, the e. The erase takes in the cursor's own
  // cell, so a, b, c, d and e go, X and Y stay, and only f is left to the right. Parameter 2 ends
  // protection just as 0 does.
  vt.Feed("ab\x1b[1\"qXY\x1b[2\"qcdef\x1b[1;7H\x1b[?1K");
  EXPECT_EQ(vt.Line(0), "  XY   f");
  vt.Feed("\x1b[1;1H\x1b[?0K");
  EXPECT_EQ(vt.Line(0), "  XY");
}

// Codes 6 to 11 erase in the current attribute, 12 to 17 leave the
// attributes; codes from 3 up are never selective.
TEST(VtEraseInLine, ExtendedCodesPickTheAttribute) {
  VtHarness vt;
  // The code modulo 3 picks the range and the band it falls in picks the attribute: 8 % 3 = 2 is
  // the whole line, in the current attribute. Blue, SGR 44, is stored as background 1.
  vt.Feed("\x1b[44mabcdef\x1b[1;1H\x1b[8K");
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_EQ(vt.Attr(0, 3), Attribute(0, 1, 7));
  // 14 % 3 = 2 is again the whole line, but the text goes and its magenta background, stored as 5,
  // stays.
  vt.Feed("\x1b[0m\x1b[45mabc\x1b[1;1H\x1b[14K");
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0, 5, 7));
  // 5 % 3 = 2 erases the whole line, and the protected P goes with it in spite of the question
  // mark.
  vt.Feed("\x1b[1\"qP\x1b[1;1H\x1b[?5K");
  EXPECT_EQ(vt.Line(0), "");
}

TEST(VtEraseInLine, EraseFromTheStartEndsDoubleWidth) {
  VtHarness vt;
  // The cursor is on column 1, so a and b are erased, its own cell included, and the row falls
  // back to single width.
  vt.Feed("\x1b#6abcdef\x1b[1;2H\x1b[1K");
  EXPECT_EQ(vt.LineAttr(0), 0);
  EXPECT_EQ(vt.Line(0), "  cdef");
  // Erasing to the end from inside the row keeps its line attribute.
  vt.Feed("\x1b#6\x1b[1;3H\x1b[K");
  EXPECT_EQ(vt.LineAttr(0), 1);
}

TEST(VtEraseInDisplay, ErasesInTheClearAttribute) {
  VtHarness vt;
  // By default cleared cells take the plain attribute, even with a blue background selected.
  // ColourClear makes the next clear use the current one.
  vt.Feed("\x1b[44mabc\x1b[2J");
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0, 0, 7));
  vt.Engine().ColourClear = true;
  vt.Feed("\x1b[2J");
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0, 1, 7));
}

TEST(VtLineAttributes, DoubleWidthAndHeightRows) {
  VtHarness vt;
  // The final #9 selects no line attribute and has to leave the single-width row as #5 set it.
  vt.Feed("\x1b#3top\r\n\x1b#4bottom\r\n\x1b#6wide\r\n\x1b#5narrow\x1b#9");
  EXPECT_EQ(vt.LineAttr(0), 3);
  EXPECT_EQ(vt.LineAttr(1), 5);
  EXPECT_EQ(vt.LineAttr(2), 1);
  EXPECT_EQ(vt.LineAttr(3), 0);
  // A double-width row shows half the columns: moves and text stop there.
  vt.Feed("\x1b[3;1H\x1b[99CX");
  EXPECT_EQ(vt.Cursor(), std::make_pair(2, 39));
  EXPECT_EQ(vt.Char(2, 39), u'X');
  // Scrolling carries the line attributes with the rows.
  vt.Feed("\x1b[1;1H\x1b[M");
  EXPECT_EQ(vt.LineAttr(0), 5);
  EXPECT_EQ(vt.LineAttr(1), 1);
}

TEST(VtScreenAlignment, FillsTheScreenWithEAndResetsRowsAndRegion) {
  VtHarness vt;
  // Each state the alignment pattern must undo is set first: a double-width row, a protected cell,
  // a region, origin mode and a coloured attribute. Without them the checks below would pass on a
  // fresh screen.
  vt.Feed("\x1b#6\x1b[1\"qP\x1b[5;10r\x1b[?6h\x1b[1;31m\x1b#8");
  EXPECT_EQ(vt.Line(23), std::string(80, 'E'));
  EXPECT_EQ(vt.LineAttr(0), 0);
  EXPECT_EQ(vt.Attr(12, 40), Attribute(0, 0, 7));
  EXPECT_FALSE(vt.Engine().OriginMode());
  EXPECT_EQ(vt.Engine().RegionTop(), 0);
  EXPECT_EQ(vt.Engine().RegionBottom(), 23);
  EXPECT_FALSE(vt.Engine().IsProtected(0, 0));
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
}

TEST(VtScreenSize, ColumnModeSwitchesBetween80And132) {
  VtHarness vt;
  vt.Feed("text\x1b[?3h");
  EXPECT_EQ(vt.Columns(), 132);
  EXPECT_EQ(vt.Line(0), "");  // cleared: ColsModeClear is on after a reset
  vt.Feed("\x1b[1;200HX");
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 131));
  EXPECT_EQ(vt.Char(0, 131), u'X');
  // With the flag off, a change of width keeps the text, so the row written at 132 columns is
  // still there at 80.
  vt.Engine().ColsModeClear = false;
  vt.Feed("\x1b[2;1Hkept\x1b[?3l");
  EXPECT_EQ(vt.Columns(), 80);
  EXPECT_EQ(vt.Line(1), "kept");
  EXPECT_EQ(vt.Engine().num_cols, 80);
}

TEST(VtScreenSize, LinesModeAndCustomSize) {
  VtHarness vt;
  vt.Feed("\x1b[?40h");
  EXPECT_EQ(vt.Rows(), 25);
  // The numbers are rows, then columns, each clamped on its own: 3 rows become 5 and 1000 columns
  // become 600. The other ends show below, where 500 rows become 199 and 2 columns become 12.
  vt.Feed("abc\x1b[!3;1000!");
  EXPECT_EQ(vt.Rows(), 5);
  EXPECT_EQ(vt.Columns(), 600);
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_TRUE(vt.Engine().CustomMode);
  vt.Feed("\x1b[!500;2!");
  EXPECT_EQ(vt.Rows(), 199);
  EXPECT_EQ(vt.Columns(), 12);
  // The kernel hears of every size.
  EXPECT_EQ(vt.Kernel().messages.back().first, kDispMsgTerminalSize);
}

// Sizes from settings are clamped as sizes from the host are.
TEST(VtScreenSize, SettingsSizesAreClamped) {
  VtHarness vt;
  // The fields are written directly, as loaded settings would leave them, so they are out of range
  // until ApplyProperties turns them into a screen size.
  vt.Engine().num_lines = 1000;
  vt.Engine().num_cols = 3;
  vt.Engine().ApplyProperties(true);
  EXPECT_EQ(vt.Rows(), 199);
  EXPECT_EQ(vt.Columns(), 12);
  // Writing in the last cell shows that the screen really has the clamped size.
  vt.Feed("\x1b[199;12HX");
  EXPECT_EQ(vt.Char(198, 11), u'X');
}

// The protection map follows the screen through a resize that keeps it.
TEST(VtScreenSize, ProtectionFollowsTheCellsThroughAResize) {
  VtHarness vt;
  vt.Engine().ColsModeClear = false;
  // Column clearing is off, so P at row 2, column 5 and its mark have to outlast the switch to 132
  // columns.
  vt.Feed("\x1b[3;6H\x1b[1\"qP\x1b[0\"q\x1b[?3h");
  EXPECT_TRUE(vt.Engine().IsProtected(2, 5));
  // Q lies in a column that only the wider screen has. It was written unprotected, so the
  // selective erase takes it and leaves P.
  vt.Feed("\x1b[3;100HQ\x1b[?2J");
  EXPECT_EQ(vt.Char(2, 5), u'P');
  EXPECT_EQ(vt.Char(2, 99), u' ');
  // The screen narrows and then gains a 25th row; the mark stays on P and the new row starts
  // unprotected.
  vt.Feed("\x1b[?3l\x1b[?40h");
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_TRUE(vt.Engine().IsProtected(2, 5));
  EXPECT_FALSE(vt.Engine().IsProtected(24, 5));
}

TEST(VtScreenSize, CustomSizeMessageResizesWithoutClearing) {
  VtHarness vt;
  vt.Feed("keep");
  // Rows, then columns, with the same limits as the host's sequence: 3 becomes 5 and 1000 becomes
  // 600. Unlike that sequence, the message leaves the text on the screen.
  CustomSizeRecord size{3, 1000};
  EXPECT_EQ(vt.Session().Message(kEmMsgCustomSize, 0, &size), 500);
  EXPECT_EQ(vt.Rows(), 5);
  EXPECT_EQ(vt.Columns(), 600);
  EXPECT_EQ(vt.Line(0), "keep");
  EXPECT_TRUE(vt.Engine().CustomMode);
}

}  // namespace
}  // namespace ql::vt::test
