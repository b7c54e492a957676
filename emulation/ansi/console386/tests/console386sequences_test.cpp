// The control sequences: the terminal's edge cases as tables, each a host
// stream and what the cursor, the current attribute, the screen and the
// host show afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console386harness.h"
#include "console386/console386tables.h"

namespace ql::console386::test {
namespace {

// ---- cursor moves ---------------------------------------------------------------------

struct CursorCase {
  // Doubles as the test's name suffix, so it must be unique within the table and made of letters
  // and digits, as GoogleTest requires.
  const char* name;
  std::string stream;
  // Counts from 0, while the addresses in the streams count from 1. Moving up past the top wraps
  // once: from ESC [ 3 ; 1 H, row 2, five up is -3, and adding 25 gives 22. A move that is still
  // negative after that stops at 0, as 30 up from row 0 does.
  int32_t row;
  // Also from 0. Columns beyond the width wrap within the same row: address 100 is index 99, less
  // 80 is 19, and five to the left of index 2 is -3, which becomes 77. Rows beyond the last one
  // stop there instead.
  int32_t column;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

// Column and row addresses count from 1, as the entry "at386" sends them.
const CursorCase kCursorCases[] = {
    {"MissingColumnIsTheFirst", "\x1b[5;10H\x1b[3H", 2, 0},
    {"PositionWithoutParametersIsHome", "\x1b[5;10H\x1b[H", 0, 0},
    {"PositionZeroCountsAsOne", "\x1b[5;10H\x1b[0;0H", 0, 0},
    {"PositionEmptyRow", "\x1b[;7H", 0, 6},
    {"PositionRowStopsAtTheLast", "\x1b[99;5H", 24, 4},
    {"PositionColumnWraps", "\x1b[2;100H", 1, 19},
    {"PositionByF", "\x1b[7;8f", 6, 7},
    {"EightBitCsi", "\x9b" "5;10H", 4, 9},
    {"QuestionMarkBeforeTheParameters", "\x1b[?5;10H", 4, 9},
    {"ColumnOmitted", "\x1b[5;10H\x1b[G", 4, 0},
    {"ColumnZero", "\x1b[5;10H\x1b[0G", 4, 0},
    {"ColumnOne", "\x1b[5;10H\x1b[1G", 4, 0},
    {"ColumnTwo", "\x1b[5;10H\x1b[2G", 4, 1},
    {"ColumnByBackquote", "\x1b[5;10H\x1b[30`", 4, 29},
    {"ColumnBeyondTheWidthWraps", "\x1b[5;10H\x1b[85G", 4, 4},
    {"RowOmitted", "\x1b[5;10H\x1b[d", 0, 9},
    {"RowZero", "\x1b[5;10H\x1b[0d", 0, 9},
    {"Row24", "\x1b[5;10H\x1b[24d", 23, 9},
    {"RowStopsAtTheLast", "\x1b[5;10H\x1b[40d", 24, 9},
    {"RightWrapsWithinTheRow", "\x1b[1;79H\x1b[5C", 0, 3},
    {"RightByA", "\x1b[1;79H\x1b[5a", 0, 3},
    {"RightZeroCountsAsOne", "\x1b[0C", 0, 1},
    {"LeftWrapsWithinTheRow", "\x1b[4;3H\x1b[5D", 3, 77},
    {"UpPastTheTopWraps", "\x1b[3;1H\x1b[5A", 22, 0},
    {"UpTooFarStopsAtTheTop", "\x1b[1;1H\x1b[30A", 0, 0},
    {"UpWithinTheScreen", "\x1b[10;4H\x1b[3A", 6, 3},
    {"DownStopsAtTheLastRow", "\x1b[20;5H\x1b[10B", 24, 4},
    {"DownByE", "\x1b[20;5H\x1b[2e", 21, 4},
    {"NextLine", "\x1b[5;5H\x1b[2E", 6, 0},
    {"PrecedingLine", "\x1b[5;5H\x1b[2F", 2, 0},
    {"PrecedingLinePastTheTopWraps", "\x1b[2;5H\x1b[3F", 23, 0},
    {"NegativeCountDoesNothing", "\x1b[10;10H\x1b[40000A\x1b[40000C", 9, 9},
    {"CarriageReturn", "abc\r", 0, 0},
    {"LineFeedKeepsTheColumn", "abc\n", 1, 3},
    {"VerticalTabAsLineFeed", "abc\x0b", 1, 3},
    {"Tab", "\t", 0, 8},
    {"TabFromTheLastStopToTheNextRow", "\x1b[1;77H\t", 1, 8},
    {"GroupSeparatorTabsBack", "\x1b[1;20H\x1d", 0, 16},
    {"BackTab", "\x1b[1;20H\x1b[5Z", 0, 16},
    {"BackTabBeforeTheFirstStop", "\x1b[1;5H\x1b[Z", 0, 0},
    {"TabStopSet", "\x1b[1;5H\x1bH\r\t", 0, 4},
    {"TabStopCleared", "\x1b[1;9H\x1b[0g\r\t", 0, 16},
    {"AllTabStopsCleared", "\x1b[3g\t", 1, 0},
    {"ClearScreenHomes", "\x1b[5;5H\x1b" "c", 0, 0},
    {"FormFeedHomes", "\x1b[5;5H\f", 0, 0},
    {"TransparentSequencesMoveNothing", "\x1b[5;5H\x1b[=3A\x1b[U", 4, 4},
};

class Console386CursorTest : public ::testing::TestWithParam<CursorCase> {};

// Compares two positions, the cursor the display was given and the one the terminal keeps. A move
// that updates its own state without telling the display, or the reverse, fails here.
TEST_P(Console386CursorTest, EndsWhereTheConsoleLeavesIt) {
  Console386Harness console;
  console.Feed(GetParam().stream);
  EXPECT_EQ(console.Cursor(), std::make_pair(GetParam().row, GetParam().column));
  EXPECT_EQ(console.Terminal().Row(), GetParam().row);
  EXPECT_EQ(console.Terminal().Column(), GetParam().column);
}

// The last argument replaces the running number in the test names by the case's name, so that a
// single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Moves, Console386CursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Console386Cursor, TabFromColumn130Of132GoesToColumn8OfTheNextRow) {
  Console386Harness console;
  // Index 130 lies past the last stop of a 132-column row, 128, as the next would be 136. The tab
  // then goes to the first stop after column 0 of the next row, index 8, and not to the start of
  // that row.
  console.Feed("\x1b[3h\x1b[1;131H\t");
  EXPECT_EQ(console.Columns(), 132);
  EXPECT_EQ(console.Cursor(), std::make_pair(1, 8));
}

TEST(Console386Cursor, TabOnTheBottomRowScrolls) {
  Console386Harness console;
  // The same tab from index 76 of the bottom row has no next row to go to, so the screen moves up
  // by one and the label on the first row is lost.
  console.Feed("top\x1b[25;77H\t");
  EXPECT_EQ(console.Cursor(), std::make_pair(24, 8));
  EXPECT_EQ(console.Line(0), "");
}

TEST(Console386Cursor, HomeErasesOnlyWhenAskedAndOnlyForRowAndColumnOne) {
  // Runs the same stream with the setting off and on; the final ESC [ 1 ; 1 H is the one place
  // where the two may differ.
  for (bool erase : {false, true}) {
    Console386Harness console;
    console.Terminal().ClearScreenOnCursorHome = erase;
    // Three near misses in one stream: home without parameters, an H to row 1 but column 2, and
    // position 1 ; 1 by f instead of H. The text must survive them in both runs.
    console.Feed("kept\x1b[H\x1b[2;1Hrow 1\x1b[1;2H\x1b[1;1f");
    EXPECT_EQ(console.Line(0), "kept") << "ESC [ H and ESC [ 1 ; 1 f never erase";
    console.Feed("\x1b[1;1H");
    EXPECT_EQ(console.Line(0), erase ? "" : "kept");
    EXPECT_EQ(console.Line(1), erase ? "" : "row 1");
    EXPECT_EQ(console.Cursor(), std::make_pair(0, 0));
  }
}

// ---- renditions -------------------------------------------------------------------------

struct RenditionCase {
  const char* name;
  std::string stream;
  // The PC attribute byte: foreground in the low three bits, 0x08 for bright, background from 0x10
  // up, 0x80 for blink. Blue on red, ESC [ 34 ; 41 m, is 0x41, as the byte counts blue as 1 and
  // red as 4. Bright and blinking on the default 0x07 gives 0x8F.
  uint8_t attribute;
  // Reverse and underline are kept here and leave the colours in the byte unswapped. The default
  // of 0 means that a case without a value also checks that neither is set.
  uint32_t renditions = 0;
};

void PrintTo(const RenditionCase& c, std::ostream* os) { *os << c.name; }

const RenditionCase kRenditionCases[] = {
    {"BlackOnWhite", "\x1b[30;47m", 0x70},
    // Reverse video swaps the colours it shows, black on white by default.
    {"ReverseWithTheDefaultColours", "\x1b[7m", 0x07, kCellReverse},
    {"UnderlineKeepsTheColours", "\x1b[4m", 0x07, kCellUnderline},
    {"UnderlineWithReverseAndBright", "\x1b[4;7;1m", 0x0F, kCellUnderline | kCellReverse},
    {"UnderlineWithTheGraphicsSet", "\x1b[4;12m", 0x07, kCellUnderline},
    {"NormalEndsUnderlineAndReverse", "\x1b[4;7m\x1b[0m", 0x07},
    {"TheNormalSetKeepsTheRendition", "\x1b[7;1;4m\x1b[10m", 0x0F, kCellUnderline | kCellReverse},
    // The at386 entry's sgr for reverse, then a program's colours: white on
    // blue, shown reversed.
    {"TheEntrysReverseThenColours", "\x1b[10m\x1b[0;7;10m\x1b[37m\x1b[44m", 0x17, kCellReverse},
    {"ColourNamedBeforeNormalStays", "\x1b[31;0m", 0x04},
    {"UnderlineForgetsTheColour", "\x1b[31;4;0m", 0x07},
    {"BrightAndBlink", "\x1b[1;5m", 0x8F},
    {"Invisible", "\x1b[1;8m", 0x00},
    {"NoParameterIsNormal", "\x1b[1;34m\x1b[m", 0x07},
    {"BlueOnRed", "\x1b[34;41m", 0x41},
    {"ColoursAfterBright", "\x1b[33;44;1m", 0x1E},
    {"ThirtyEightAndFortyEightAreBlack", "\x1b[31;41m\x1b[38;48m", 0x00},
    {"NormalColoursSelected", "\x1b[=4F\x1b[=2G\x1b[0m", 0x24},
    {"ReverseColoursSelected", "\x1b[=1H\x1b[=6I\x1b[7m", 0x16, kCellReverse},
    {"GraphicColoursSelected", "\x1b[=14J\x1b[=1K\x1b[12m", 0x1E},
    {"SelectedColoursWaitForTheNextRendition", "\x1b[=4F", 0x07},
    {"ForegroundBeyondTheTableIsKept", "\x1b[=16F\x1b[0m", 0x07},
    {"NormalBackgroundBeyondEightIsKept", "\x1b[=8G\x1b[0m", 0x07},
    {"ReverseBackgroundTakesSixteen", "\x1b[=12I\x1b[7m", 0x0C, kCellReverse},
    {"GraphicRenditionOfGlyphMode", "\x1b[=3J\x1b[11m", 0x03},
    {"EndOfGlyphModeKeepsTheRendition", "\x1b[1m\x1b[11m\x1b[10m\x1b[1m", 0x0F},
};

class Console386RenditionTest : public ::testing::TestWithParam<RenditionCase> {};

TEST_P(Console386RenditionTest, SetsTheAttributeByte) {
  Console386Harness console;
  console.Feed(GetParam().stream);
  // Both sides are widened to int so that a failure prints numbers; a uint8_t would be printed as
  // a character.
  EXPECT_EQ(int{console.Terminal().Attribute()}, int{GetParam().attribute});
  EXPECT_EQ(console.Terminal().Renditions(), GetParam().renditions);
}

INSTANTIATE_TEST_SUITE_P(Sgr, Console386RenditionTest, ::testing::ValuesIn(kRenditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Console386Rendition, TheAttributeByteReachesTheCellThroughThePcPalette) {
  const struct {
    std::string stream;
    // Holds the flags, the background and then the foreground. The colours are palette numbers and
    // not those of the attribute byte: white is 7 in the byte and 15 in the cell, so black on
    // white is 15 and 0. Bright and blink arrive as flags beside an unchanged colour, as the blue
    // on green case shows.
    CellAttr cell;
  } kCases[] = {
      {"x", kNormal},
      {"\x1b[4mx", Attribute(kCellUnderline, 0, 15)},
      {"\x1b[1;5;34;42mx", Attribute(kCellBlink | kCellBold, 2, 1)},
      {"\x1b[30;47mx", Attribute(0, 15, 0)},
      {"\x1b[7mx", Attribute(kCellReverse, 0, 15)},
      {"\x1b[4;7mx", Attribute(kCellUnderline | kCellReverse, 0, 15)},
  };
  for (const auto& c : kCases) {
    Console386Harness console;
    console.Feed(c.stream);
    const CellAttr cell = console.Attr(0, 0);
    EXPECT_TRUE(cell == c.cell) << c.stream << ": " << cell.flags << "/" << int{cell.colour1} << "/"
                                << int{cell.colour2};
  }
}

// ---- erasing, inserting, deleting and scrolling -------------------------------------------

// Eight rows labelled "row 0" to "row 7" at their starts, the cursor home.
const std::string kLabelledRows = "row 0\r\nrow 1\r\nrow 2\r\nrow 3\r\nrow 4\r\nrow 5\r\nrow 6\r\nrow 7\x1b[H";

// Rows and cursor count from 0.
struct EditCase {
  const char* name;
  std::string stream;
  // Lists the rows worth checking, with trailing blanks left off; a row that is not listed is not
  // compared. An empty string therefore has to be written out where a row must be blank.
  std::vector<std::pair<int32_t, std::string>> lines;
  std::pair<int32_t, int32_t> cursor;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Built from kLabelledRows when the program starts, so that string must stay defined above the
// table. Erasing includes the cursor's cell: ESC [ 1 J at index 2 of "row 2" blanks the three
// letters and leaves the digit at index 4. Erasing characters has two cases at the end of a row: 5
// from column 79 stop there, while 82 from column 1 clear the row and two cells of the next.
const EditCase kEditCases[] = {
    {"EraseBelow", kLabelledRows + "\x1b[3;3H\x1b[J", {{1, "row 1"}, {2, "ro"}, {3, ""}, {7, ""}}, {2, 2}},
    {"EraseAbove", kLabelledRows + "\x1b[3;3H\x1b[1J", {{1, ""}, {2, "    2"}, {3, "row 3"}}, {2, 2}},
    {"EraseAllKeepsTheCursor", kLabelledRows + "\x1b[3;3H\x1b[2J", {{0, ""}, {7, ""}}, {2, 2}},
    {"EraseOtherIsNothing", kLabelledRows + "\x1b[3;3H\x1b[3J", {{0, "row 0"}, {2, "row 2"}}, {2, 2}},
    {"EraseLineToEnd", kLabelledRows + "\x1b[2;3H\x1b[K", {{1, "ro"}, {2, "row 2"}}, {1, 2}},
    {"EraseLineFromStart", kLabelledRows + "\x1b[2;3H\x1b[1K", {{1, "    1"}}, {1, 2}},
    {"EraseLineWhole", kLabelledRows + "\x1b[2;3H\x1b[2K", {{1, ""}, {0, "row 0"}}, {1, 2}},
    {"EraseCharactersZeroAndOneTheCursorCell", "abcdef\x1b[1;2H\x1b[X\x1b[1;4H\x1b[1X", {{0, "a c ef"}}, {0, 3}},
    {"EraseCharacters", "abcdef\x1b[1;2H\x1b[3X", {{0, "a   ef"}}, {0, 1}},
    {"EraseCharactersStopAtTheRowsEnd", "\x1b[1;79Hxy\x1b[2;1Hz\x1b[1;79H\x1b[5X", {{0, ""}, {1, "z"}}, {0, 78}},
    {"EraseCharactersIntoTheNextRow", "\x1b[2;1Habc\x1b[1;1H\x1b[82X", {{1, "  c"}}, {0, 0}},
    {"InsertCharacters", "abcdef\x1b[1;2H\x1b[3@XY", {{0, "aXY bcdef"}}, {0, 3}},
    {"DeleteCharacters", "abcdef\x1b[1;2H\x1b[2P", {{0, "adef"}}, {0, 1}},
    {"DeleteOnTheLastColumnDeletesNothing", "\x1b[1;79Hxy\x1b[1;80H\x1b[P", {{0, std::string(78, ' ') + "xy"}}, {0, 79}},
    {"InsertLines", kLabelledRows + "\x1b[3;4H\x1b[2L", {{1, "row 1"}, {2, ""}, {3, ""}, {4, "row 2"}, {9, "row 7"}}, {2, 3}},
    {"DeleteLines", kLabelledRows + "\x1b[3;4H\x1b[2M", {{1, "row 1"}, {2, "row 4"}, {5, "row 7"}, {6, ""}}, {2, 3}},
    {"DeleteMoreLinesThanRemain", kLabelledRows + "\x1b[24;1H\x1b[9M", {{7, "row 7"}, {23, ""}}, {23, 0}},
    {"ScrollUp", kLabelledRows + "\x1b[3S", {{0, "row 3"}, {4, "row 7"}, {5, ""}}, {0, 0}},
    {"ScrollDown", kLabelledRows + "\x1b[2T", {{0, ""}, {1, ""}, {2, "row 0"}}, {0, 0}},
    {"ClearScreen", kLabelledRows + "\x1b[5;5H\x1b" "c", {{0, ""}, {7, ""}}, {0, 0}},
};

class Console386EditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(Console386EditTest, LeavesTheScreen) {
  Console386Harness console;
  console.Feed(GetParam().stream);
  for (const auto& [row, text] : GetParam().lines) EXPECT_EQ(console.Line(row), text) << "row " << row << "\n" << console.Screen();
  // The position is part of every case, since most of these edits must leave the cursor where it
  // was.
  EXPECT_EQ(console.Cursor(), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(Screen, Console386EditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Console386Edit, ErasesUseTheNormalAttributeAndInsertsTheCurrentOne) {
  Console386Harness console;
  // The current rendition is underlined and reversed on blue. ESC [ K then erases the first row
  // from column 2, and ESC [ 1 @ opens a blank in front of xyz on the second row, which gives one
  // cell made by an erase and one made by an insert.
  console.Feed("abcdef\x1b[1;2H\x1b[4;7;44m\x1b[K\x1b[2;1Hxyz\x1b[2;1H\x1b[1@");
  EXPECT_TRUE(console.Attr(0, 3) == kNormal);
  // Blue is palette colour 1 and white 15. The inserted blank takes the colours and the reverse
  // flag, but an underline would draw a line under empty space.
  EXPECT_TRUE(console.Attr(1, 0) == Attribute(kCellReverse, 1, 15)) << "reversed like text, not underlined";
}

// ---- modes, sizes and character sets --------------------------------------------------

TEST(Console386Modes, HostModes) {
  Console386Harness console;
  console.Feed("\x1b[3h");
  EXPECT_EQ(console.Columns(), 132);
  EXPECT_EQ(console.Terminal().Rows(), 25);
  EXPECT_EQ(console.Terminal().DefaultMode, 80) << "the host's mode is no setting";
  console.Feed("\x1b[3l\x1b[7l");
  EXPECT_EQ(console.Columns(), 80);
  // The host's ESC [ 7 l changes the mode in force; the AutoWrap setting checked next stays on,
  // ready for the next reset.
  EXPECT_FALSE(console.Terminal().WrapsToNextLine());
  EXPECT_TRUE(console.Terminal().AutoWrap);
  // Two modes in one sequence: both parameters must be carried out, not just the first.
  console.Feed("\x1b[2;7h");
  EXPECT_TRUE(console.Terminal().KeyboardLocked());
  EXPECT_TRUE(console.Terminal().WrapsToNextLine());
  console.Feed("\x1b[2l");
  EXPECT_FALSE(console.Terminal().KeyboardLocked());
}

TEST(Console386Modes, CustomSizeFromTheHost) {
  const struct {
    std::string stream;
    int32_t rows, columns;
  } kCases[] = {{"\x1b[!30;100!", 31, 100}, {"\x1b[!2;500!", 6, 200}, {"\x1b[!90;10!", 80, 20}, {"\x1b[!;!", 6, 20}};
  for (const auto& c : kCases) {
    Console386Harness console;
    console.Feed("text" + c.stream);
    EXPECT_TRUE(console.Terminal().CustomMode) << c.stream;
    EXPECT_EQ(console.Terminal().Rows(), c.rows) << c.stream;
    EXPECT_EQ(console.Columns(), c.columns) << c.stream;
    // The terminal and the display can differ in height: with 6 rows the display still has 25, and
    // the rows below stay unused.
    EXPECT_EQ(console.Rows(), std::max(c.rows, 25)) << "the display keeps 25 rows at least";
    EXPECT_EQ(console.Line(0), "") << c.stream;
    // The settings take the limited size and not what the host sent: a request of 2 is stored as
    // 5, which gives the 6 rows again on the next load.
    EXPECT_EQ(console.Terminal().CustomHeight + 1, c.rows);
    EXPECT_EQ(console.Terminal().CustomWidth, c.columns);
  }
}

TEST(Console386Modes, AShortScreenScrollsWithinItsRows) {
  Console386Harness console;
  // A height of 5 makes 6 rows. The line feed on the sixth must scroll these six, although the
  // display has 25: "top" leaves the first row, and "last" stays on index 5 instead of going on to
  // index 6.
  console.Feed("\x1b[!5;20!top\x1b[6;1H\nlast");
  EXPECT_EQ(console.Terminal().Rows(), 6);
  EXPECT_EQ(console.Line(0), "");
  EXPECT_EQ(console.Line(5), "last");
  EXPECT_EQ(console.Line(6), "");
  EXPECT_EQ(console.Cursor(), std::make_pair(5, 4));
}

TEST(Console386Sets, GraphicsAndNormalSets) {
  Console386Harness console;
  // The same code is written under both sets. The first cell must keep its graphics character
  // after the switch back, so the translation happens when a character is written and not when it
  // is shown.
  console.Feed("\x1b[12m0\x1b[10m0");
  EXPECT_EQ(console.Char(0, 0), 0x2591);
  EXPECT_EQ(console.Char(0, 1), u'0');
  EXPECT_EQ(console.Terminal().Translate(0x30), u'0');
  EXPECT_EQ(console.Terminal().Translate(0xB3), 0x0128);
  EXPECT_EQ(console.Terminal().Translate(0xE1), 0x00DF);
  // Each set again, and twice over, as renditions repeat them.
  console.Feed("\x1b[12m0\x1b[12m0\x1b[10m\x1b[10m0\x1b[0;12m0");
  EXPECT_EQ(console.Char(0, 2), 0x2591);
  EXPECT_EQ(console.Char(0, 3), 0x2591);
  EXPECT_EQ(console.Char(0, 4), u'0');
  // Written after ESC [ 0 ; 12 m: the normal rendition in front must not cancel the set selected
  // later in the same sequence.
  EXPECT_EQ(console.Char(0, 5), 0x2591);
}

TEST(Console386Sets, ResetAndTheSettingsUndoTheGraphicsSet) {
  Console386Harness console;
  // Selects the graphics set without writing anything, so the translation after the reset is the
  // whole check.
  console.Feed("\x1b[12m");
  console.Session().Reset(0, 0, 0);
  EXPECT_EQ(console.Terminal().Translate(0x30), u'0');
}

// ---- ESC x and sequences that match nothing ------------------------------------------

TEST(Console386Unmatched, ShownAsTheirCharacters) {
  // Two behaviours meet here. A sequence begun with ESC [ or ESC Q that matches nothing is shown
  // whole, with its ESC. Before another character the ESC is dropped and that character is shown,
  // so ESC 7 leaves a 7, ESC ESC a single ESC, and ESC BEL the glyph of BEL without a ring.
  const struct {
    std::string stream;
    std::u16string shown;
  } kCases[] = {
      {"\x1b[5z", u"\x1b[5z"},
      {"\x1b[=C", u"\x1b[=C"},
      {"\x1b[=1C", u"\x1b[=1C"},
      {"\x1b[!5;5x", u"\x1b[!5;5x"},
      {"\x1bQx", u"\x1bQx"},
      {"\x1b" "7", u"7"},
      {"\x1b\x07", u"\xE28A"},
      {"\x1b\x1b", u"\x1b"},
      {"\x01\x7f", u"\x263A\x7f"},
  };
  for (const auto& c : kCases) {
    Console386Harness console;
    console.Feed(c.stream);
    std::u16string row;
    // Reads as many cells as are expected. Anything shown beyond them would be missed here and is
    // caught by the cursor check below.
    for (int32_t column = 0; column < static_cast<int32_t>(c.shown.size()); ++column) row += console.Char(0, column);
    EXPECT_EQ(row, c.shown) << c.stream;
    EXPECT_EQ(console.Cursor(), std::make_pair(0, static_cast<int32_t>(c.shown.size()))) << c.stream;
    EXPECT_EQ(console.Bells(), 0);
  }
}

// ---- glyph mode -----------------------------------------------------------------------

TEST(Console386Glyphs, ControlsShowTheirGlyphs) {
  Console386Harness console;
  // Nine controls and a letter. The literal is split before the A, a hex digit that would
  // otherwise join the escape. In glyph mode none of the controls may act, so the ten characters
  // must fill ten neighbouring cells of the first row.
  console.Feed("\x1b[11m\x07\r\n\t\f\x0b\x1d\x08\x01" "A");
  const char16_t kShown[] = {0xE28A, 0x266A, 0xE28D, 0xE28C, 0x2642, 0x2640, 0x001D, 0xE262, 0x263A, u'A'};
  for (int32_t column = 0; column < static_cast<int32_t>(std::size(kShown)); ++column)
    EXPECT_EQ(console.Char(0, column), kShown[column]) << column;
  EXPECT_EQ(console.Bells(), 0);
  EXPECT_TRUE(console.Terminal().GlyphMode());
  // ESC is still recognised in glyph mode, or the host could not leave it. After ESC [ 10 m the
  // BEL rings again, which makes the one bell expected below.
  console.Feed("\x1b[5;5Hx\x1b[10m\x07");
  EXPECT_EQ(console.Char(4, 4), u'x') << "sequences still work";
  EXPECT_FALSE(console.Terminal().GlyphMode());
  EXPECT_EQ(console.Bells(), 1);
}

TEST(Console386Glyphs, CharactersFromDelOnAreDroppedInGlyphMode) {
  Console386Harness console;
  // Each dropped character arrives alone and takes up a column, but not
  // 0xFF.
  console.Feed("\x1b[11m\x7f\x80" "a\xff");
  // DEL and 0x80 leave the two blanks, the letter is at index 2, and the cursor at 3 shows that
  // 0xFF took no column.
  EXPECT_EQ(console.Line(0), "  a");
  EXPECT_EQ(console.Cursor(), std::make_pair(0, 3));
}

TEST(Console386Glyphs, GlyphModeOpensAndClosesThePrinter) {
  Console386Harness console;
  console.Feed("\x1b[11m");
  // The printer is opened as soon as glyph mode starts, before any character arrives.
  EXPECT_EQ(console.Kernel().printOpens, std::vector<int32_t>{0});
  EXPECT_TRUE(console.Terminal().PrinterOpen());
  console.Feed("\x1b[10m");
  EXPECT_EQ(console.Kernel().printCloses, 1);
  EXPECT_EQ(console.Terminal().PrinterCount(), 0);
  // Repeated ends of glyph mode keep the count at 0, so the next start
  // opens the printer again.
  console.Feed("\x1b[10m\x1b[0;10m\x1b[11m");
  // A count that went below 0 with the two extra ends would be at 0 or less now, and the printer
  // would stay closed.
  EXPECT_EQ(console.Terminal().PrinterCount(), 1);
  EXPECT_EQ(console.Kernel().printOpens, (std::vector<int32_t>{0, 0}));
  // This notification has to end glyph mode by itself and close the printer with it. Together with
  // the close after the first ESC [ 10 m that makes two; the repeated ends have added none.
  console.Session().Notify(2, 0, 0);
  EXPECT_FALSE(console.Terminal().GlyphMode());
  EXPECT_EQ(console.Terminal().PrinterCount(), 0);
  EXPECT_EQ(console.Kernel().printCloses, 2);
}

TEST(Console386Glyphs, ARefusingPrinterLeavesGlyphModeWorking) {
  Console386Harness console;
  // Must be set before the stream, because ESC [ 11 m is what asks for the printer.
  console.Kernel().printerRefuses = true;
  console.Feed("\x1b[11m\x07\x1b[10m");
  EXPECT_EQ(console.Char(0, 0), 0xE28A);
  EXPECT_EQ(console.Kernel().printCloses, 0) << "a job the module did not open was closed";
}

// ---- function keys ----------------------------------------------------------------------

TEST(Console386FunctionKeys, ProgrammedByTheHost) {
  Console386Harness console;
  // The number counts from 0, so this is F1. The character after it, here a quote, delimits the
  // text and is not part of it.
  console.Feed("\x1bQ0'abc'");
  EXPECT_EQ(console.KeyString(kKeyF1, true), u"abc");
  // Shift+F1 is a key of its own and keeps its built-in string when F1 is redefined.
  console.PressKey(kKeyF1).PressKey(kKeyShiftF1);
  EXPECT_EQ(console.Sent(), "abc\x1bOp");
  EXPECT_EQ(console.Line(0), "");
}

TEST(Console386FunctionKeys, AnIndexOutOfRangeDefinesNothing) {
  Console386Harness console;
  // The last index is 11, for F12. With 12 the sequence ends at the opening quote, and the text
  // and its closing quote are shown as ordinary characters.
  console.Feed("\x1bQ12'abc'");
  EXPECT_EQ(console.Line(0), "abc'");
  // The neighbours of the refused index: F12 keeps its built-in string, and no string has appeared
  // for the key after it.
  EXPECT_EQ(console.KeyString(kKeyF1 + 11, true), u"\x1bOA");
  EXPECT_EQ(console.KeyString(kKeyF1 + 12, false), u"(none)");
}

TEST(Console386FunctionKeys, TextsUpToThirtyCharacters) {
  const std::string thirty(30, 'x');
  Console386Harness console;
  // Two definitions with different delimiters. The first has exactly 30 characters and is stored.
  // In the second the y is the 31st: it is swallowed and ends the definition, so the closing slash
  // is already plain text and appears in front of "tail".
  console.Feed("\x1bQ11|" + thirty + "|\x1bQ1/" + thirty + "y/tail");
  EXPECT_EQ(console.KeyString(kKeyF12, true), std::u16string(30, u'x'));
  EXPECT_EQ(console.KeyString(kKeyF1 + 1, true), u"\x1bOQ") << "a 31st character ends the text unstored";
  EXPECT_EQ(console.Line(0), "/tail");
}

TEST(Console386FunctionKeys, TextSplitOverCallsAndWithControls) {
  Console386Harness console;
  // The definition has to survive the end of a parser call, even right after an ESC. Inside the
  // text CR and ESC are stored like other characters: ESC c must not clear the screen here.
  console.Feed("\x1bQ2\"a\r").Feed("b\x1b").Feed("c\"next");
  EXPECT_EQ(console.KeyString(kKeyF1 + 2, true), u"a\rb\x1b" "c");
  EXPECT_EQ(console.Line(0), "next");
}

// ---- the screen sent to the host --------------------------------------------------------

TEST(Console386Transmission, OneRowPerParserCallThenHome) {
  Console386Harness console;
  // The request itself already sends the first row. The cursor is left at 3 ; 3, away from home,
  // so that its later move can be seen.
  console.Feed("first\r\nsecond\x1b[3;3H\x1b[2i");
  // Builds what the host receives for a row: the text filled up to 80 columns, then LF and NUL, 82
  // bytes together. The length given for the ending keeps the NUL. The text must not be longer
  // than 80, or the subtraction would wrap around.
  auto rowSent = [](const std::string& text) {
    return text + std::string(80 - text.size(), ' ') + std::string("\n\0", 2);
  };
  EXPECT_EQ(console.Sent(), rowSent("first"));
  // While rows are still to be sent the cursor stays where the host put it.
  EXPECT_EQ(console.Cursor(), std::make_pair(2, 2));
  std::string expected = rowSent("first") + rowSent("second");
  // One row is out before the loop, and its 24 empty calls send the other 24. Before call n adds
  // its row there must be 82 * n bytes, so a call that sends two rows or none fails at once. The
  // total is 25 * 82 = 2050 bytes.
  for (int32_t call = 1; call < 25; ++call) {
    EXPECT_EQ(console.Sent().size(), static_cast<size_t>(82 * call));
    console.Feed("");
  }
  for (int32_t row = 2; row < 25; ++row) expected += rowSent("");
  EXPECT_EQ(console.Sent(), expected);
  // Going home is the last step, made once the 25th row is sent.
  EXPECT_EQ(console.Cursor(), std::make_pair(0, 0));
  console.Feed("");
  EXPECT_EQ(console.Sent().size(), expected.size()) << "the transmission ended";
}

TEST(Console386Transmission, OtherValuesSendNothing) {
  Console386Harness console;
  // Covers 0, a missing value, 4 and 5; the value that starts a transmission is 2.
  console.Feed("\x1b[0i\x1b[i\x1b[4i\x1b[5i");
  // Transmissions advance with parser calls, so an empty call gives one started by mistake another
  // chance to show.
  console.Feed("");
  EXPECT_EQ(console.Sent(), "");
}

}  // namespace
}  // namespace ql::console386::test
