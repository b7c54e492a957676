// The control characters and sequences of the normal table on the display
// model: cursor positioning in its forms, SGR, the wrap at the last row and
// column, tabs, the scrolling and clamping moves, erasing, the reports, the
// SCO colour sequences, the screen fill, unmatched sequences and the
// character filter.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "api/displaymessages.h"
#include "scoconsoleharness.h"

namespace ql::scoconsole::test {
namespace {

using Position = std::pair<int32_t, int32_t>;

// Joins the rows with CR LF but puts none after the last one, so Labelled(24) fills a 24-row
// screen exactly and leaves its first row in place. Labelled(2) gives "row 0\r\nrow 1"; a closing
// line feed on the last row would scroll the screen before a test begins.
std::string Labelled(int32_t rows) {
  std::string text;
  for (int32_t row = 0; row < rows; ++row) text += "row " + std::to_string(row) + (row + 1 < rows ? "\r\n" : "");
  return text;
}

// ---- the cursor ------------------------------------------------------------------

struct CursorCase {
  const char* name;
  // A std::string, so the bytes to feed can hold control characters and be built from pieces.
  std::string host;
  // Row and column counted from 0, while CUP with two parameters counts from 1.
  Position cursor;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class ScoCursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(ScoCursorTest, EndsAt) {
  ScoConsoleHarness sco;
  // 11;11 counted from 1 is (10, 10) counted from 0, which leaves room for relative moves in each
  // direction before a clamp or a wrap comes in.
  sco.Feed("\x1b[11;11H").Feed(GetParam().host);
  EXPECT_EQ(sco.Cursor(), GetParam().cursor);
  // The position is read a second time from the terminal itself, so the display's cursor and the
  // emulation's own row and column must agree after the moves.
  EXPECT_EQ(std::make_pair(sco.Terminal().Row(), sco.Terminal().Column()), GetParam().cursor);
}

// From (10, 10).
const CursorCase kCursorCases[] = {
    {"CupWithoutParameters", "\x1b[H", {0, 0}},
    {"CupWithTwoEmptyParameters", "\x1b[;H", {0, 0}},
    {"CupWithZeros", "\x1b[0;0H", {0, 0}},
    // One parameter is the row counted from 0.
    {"CupWithOneParameter", "\x1b[5H", {5, 0}},
    {"CupWithRowAndColumn", "\x1b[5;1H", {4, 0}},
    {"CupEightBitAndF", "\x9b" "3;4f", {2, 3}},
    {"CupClampedToTheScreen", "\x1b[99;300H", {23, 79}},
    {"UpDownRightLeft", "\x1b[2A\x1b[3B\x1b[4C\x1b[1D", {11, 13}},
    {"ZeroCountsAsOne", "\x1b[0A\x1b[0C", {9, 11}},
    {"RightAlsoA", "\x1b[5a", {10, 15}},
    {"DownAlsoE", "\x1b[2e", {12, 10}},
    {"UpStopsAtTheTop", "\x1b[40A", {0, 10}},
    {"LeftModuloTheWidth", "\x1b[85D", {10, 5}},
    {"LeftStopsAtColumnZero", "\x1b[15D", {10, 0}},
    {"ColumnAbsoluteFromZero", "\x1b[3`", {10, 3}},
    {"RowAbsoluteFromZero", "\x1b[3d", {3, 10}},
    {"PrecedingLineScrolling", "\x1b[2F", {8, 0}},
    {"PrecedingLineClamped", "\x1b[20G", {0, 0}},
    {"NextLine", "\x1b[3E", {13, 0}},
    {"SaveAndRestore", "\x1b[s\x1b[H\x1b[u", {10, 10}},
    {"SaveAndRestoreWithAttributes", "\x1b" "7\x1b[H\x1b" "8", {10, 10}},
    {"BackspaceInColumnZeroGoesUp", "\x1b[4;1H\b", {2, 0}},
    {"BackspaceAtHomeStays", "\x1b[H\b", {0, 0}},
    {"BackspaceInTheLine", "\b\b", {10, 8}},
    {"CarriageReturn", "\r", {10, 0}},
    {"LineFeedKeepsTheColumn", "\n\x0b", {12, 10}},
    {"TabForward", "\t", {10, 16}},
    // The last tab zone: the first stop of the next line.
    {"TabInTheLastZone", "\x1b[11;76H\t", {11, 8}},
    {"BackTabTwice", "\x1b[11;20H\x1b[2Z", {10, 8}},
    {"BackTabWrapsToTheLastStopAbove", "\x1b[11;4H\x1b[Z", {9, 72}},
    {"TabSetAndClear", "\x1b[11;4H\x1bH\x1b[11;1H\t\x1b[g\x1b[11;1H\t", {10, 8}},
    {"AllTabsCleared", "\x1b[3g\t", {10, 10}},
    {"IndexDoesNotScroll", "\x1b[24;1H\x1b" "D", {23, 0}},
    {"ReverseIndexDoesNotScroll", "\x1b[1;1H\x1bM", {0, 0}},
};

// The case name becomes part of the test name, so names must be unique within the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moves, ScoCursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ESC D and ESC M stop at the edge; ESC E and LF scroll the screen.
TEST(ScoScrolling, IndexAndReverseIndexClampNextLineAndLineFeedScroll) {
  const struct {
    // The host bytes first place the cursor on the edge row and then make the move; top and bottom
    // are the texts expected afterwards in rows 0 and 23.
    const char* host;
    const char* top;
    const char* bottom;
  } kCases[] = {
      {"\x1b[24;1H\x1b" "D", "row 0", "row 23"},
      {"\x1b[1;1H\x1bM", "row 0", "row 23"},
      {"\x1b[24;1H\x1b" "E", "row 1", ""},
      {"\x1b[24;1H\n", "row 1", ""},
      {"\x1b[1;1H\x1b[F", "", "row 22"},
  };
  for (const auto& c : kCases) {
    ScoConsoleHarness sco;
    // All 24 rows carry their own number, so a scroll by one shows at both ends: upwards row 0
    // reads "row 1" and row 23 is blank, downwards row 0 is blank and row 23 reads "row 22".
    sco.Feed(Labelled(24)).Feed(c.host);
    EXPECT_EQ(sco.Line(0), c.top) << c.host;
    EXPECT_EQ(sco.Line(23), c.bottom) << c.host;
  }
}

TEST(ScoScrolling, ATabOnTheLastRowScrolls) {
  ScoConsoleHarness sco;
  // Column 76 is 75 counted from 0, past the last tab stop at 72, so the tab goes on to the stop
  // at column 8 of the next line. On the last row that line exists only after a scroll, hence the
  // X behind eight blanks in row 23.
  sco.Feed(Labelled(24)).Feed("\x1b[24;76H\tX");
  EXPECT_EQ(sco.Line(0), "row 1");
  EXPECT_EQ(sco.Line(22), "row 23");
  EXPECT_EQ(sco.Line(23), "        X");
}

TEST(ScoModes, CarriageReturnAndLineFeedModes) {
  ScoConsoleHarness sco;
  // With mode ?44 a carriage return also moves down a line: from (4, 4) it ends at (5, 0), not (4,
  // 0).
  sco.Feed("\x1b[5;5H\x1b[?44h\r");
  EXPECT_EQ(sco.Cursor(), std::make_pair(5, 0));
  // ?44 is switched off first so that the result comes from ?45 alone, under which a line feed
  // also returns to column 0.
  sco.Feed("\x1b[?44l\x1b[5;5H\x1b[?45h\n");
  EXPECT_EQ(sco.Cursor(), std::make_pair(5, 0));
  // With both modes off the line feed keeps the column, so (4, 4) becomes (5, 4).
  sco.Feed("\x1b[?45l\x1b[5;5H\n");
  EXPECT_EQ(sco.Cursor(), std::make_pair(5, 4));
}

// ---- text and the wrap -------------------------------------------------------------

TEST(ScoText, WrapOnTheLastRowScrollsAtOnce) {
  ScoConsoleHarness sco;
  // The 80 characters fill the last row exactly. The wrap comes with the 80th and does not wait
  // for an 81st, so the screen has already scrolled: the x row is in row 22, "top" is gone and the
  // cursor stands at (23, 0).
  sco.Feed("top\x1b[24;1H").Feed(std::string(80, 'x'));
  EXPECT_EQ(sco.Line(22), std::string(80, 'x'));
  EXPECT_EQ(sco.Line(23), "");
  EXPECT_EQ(sco.Line(0), "");
  EXPECT_EQ(sco.Cursor(), std::make_pair(23, 0));
}

TEST(ScoText, WrapOnContinuesOnTheNextRow) {
  ScoConsoleHarness sco;
  // Column 79 is 78 counted from 0: a and b take columns 78 and 79, then c and d start the next
  // row and leave the cursor at (1, 2).
  sco.Feed("\x1b[1;79Habcd");
  EXPECT_EQ(sco.Line(0), std::string(78, ' ') + "ab");
  EXPECT_EQ(sco.Line(1), "cd");
  EXPECT_EQ(sco.Cursor(), std::make_pair(1, 2));
}

TEST(ScoText, WrapOffKeepsTheLastCharacterInTheLastColumn) {
  ScoConsoleHarness sco;
  // a and b take columns 77 and 78; c, d, e and f are each written to column 79 over the one
  // before, so f remains and the cursor does not leave the row.
  sco.Feed("\x1b[?7l\x1b[1;78Habcdef");
  EXPECT_EQ(sco.Line(0), std::string(77, ' ') + "abf");
  EXPECT_EQ(sco.Line(1), "");
  EXPECT_EQ(sco.Cursor(), std::make_pair(0, 79));
  // Wrapping is switched on again: x goes to the last column of row 1 and y to the start of row 2.
  sco.Feed("\x1b[?7h\x1b[2;80Hxy");
  EXPECT_EQ(sco.Line(2), "y");
}

// Bytes outside sequences that no entry takes show through the display map;
// an ESC before an unknown character is dropped.
TEST(ScoText, UnmatchedBytesAreShown) {
  ScoConsoleHarness sco;
  // 0xC4 goes through the display map to the horizontal line U+2500, while 0x01 and 0x7F keep
  // their own codes and still take a cell each.
  sco.Feed("a\x1bxb\xc4\x01\x7f");
  EXPECT_EQ(sco.Char(0, 0), u'a');
  EXPECT_EQ(sco.Char(0, 1), u'x');
  EXPECT_EQ(sco.Char(0, 2), u'b');
  EXPECT_EQ(sco.Char(0, 3), u'\u2500');
  EXPECT_EQ(sco.Char(0, 4), u'\x01');
  EXPECT_EQ(sco.Char(0, 5), u'\x7f');
}

// CSI g with 6 or more shows the character of that code.
TEST(ScoText, TabClearWithACodeShowsTheCharacter) {
  ScoConsoleHarness sco;
  // 65 shows an A and 196, which is 0xC4, the horizontal line. The 1 between them shows nothing,
  // so the two characters are adjacent.
  sco.Feed("\x1b[65g\x1b[1g\x1b[196g");
  EXPECT_EQ(sco.Line(0), "A\xe2\x94\x80");
}

TEST(ScoFilter, NulIsDroppedAndCanAbandonsTheSequence) {
  ScoConsoleHarness sco;
  // The length is given because the text holds NUL bytes, at which a plain C string would end. CAN
  // drops the unfinished ESC [ 5, so X is shown and not taken as the final byte of an erase. The
  // NUL inside the last sequence is skipped and CSI 2 C still moves two columns. The literal is
  // split there because \0 followed by 2 would read as one octal escape.
  sco.Feed(std::string("a\0b\x1b[5\x18X\x1b[\0" "2Cc", 14));
  EXPECT_EQ(sco.Line(0), "abX  c");
}

// ---- erasing, inserting and deleting ---------------------------------------------------

struct ScreenCase {
  const char* name;
  std::string host;
  // Rows counted from 0 with their expected text; rows that are not listed are not compared.
  std::vector<std::pair<int32_t, std::string>> lines;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScoEditTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScoEditTest, LeavesTheRows) {
  ScoConsoleHarness sco;
  // The 80 dots and 80 colons overwrite rows 0 and 1 from edge to edge, so an erase or a shift
  // there shows at an exact column. Rows 2 to 5 keep their labels, and the wrap after the colons
  // leaves the cursor at (2, 0) for cases that do not place it.
  sco.Feed(Labelled(6)).Feed("\x1b[1;1H" + std::string(80, '.') + std::string(80, ':')).Feed(GetParam().host);
  for (const auto& [row, text] : GetParam().lines) EXPECT_EQ(sco.Line(row), text) << "row " << row << "\n" << sco.Screen();
}

// Erasing from the start includes the cursor's cell: at column 2 of "row 2" it blanks columns 0 to
// 2, which leaves four blanks and the 2. Erasing characters keeps the rest in place ("r   2"),
// while deleting pulls it left ("r 2"). Inserting and deleting lines moves whole rows even though
// the cursor stands in column 3.
const ScreenCase kEditCases[] = {
    {"EraseToEndOfScreen", "\x1b[2;3H\x1b[J", {{0, std::string(80, '.')}, {1, "::"}, {2, ""}, {5, ""}}},
    {"EraseFromStartOfScreen", "\x1b[2;3H\x1b[1J", {{0, ""}, {1, "   " + std::string(77, ':')}, {2, "row 2"}}},
    {"EraseScreen", "\x1b[2;3H\x1b[2J", {{0, ""}, {1, ""}, {5, ""}}},
    {"EraseToEndOfLine", "\x1b[3;3H\x1b[K", {{2, "ro"}, {3, "row 3"}}},
    {"EraseFromStartOfLine", "\x1b[3;3H\x1b[1K", {{2, "    2"}}},
    {"EraseLine", "\x1b[3;3H\x1b[2K", {{2, ""}, {1, std::string(80, ':')}}},
    {"EraseCharactersWithoutDigitsNothing", "\x1b[3;2H\x1b[X", {{2, "row 2"}}},
    {"EraseCharacters", "\x1b[3;2H\x1b[2X", {{2, "r   2"}}},
    // From the second-last column on into the next row.
    {"EraseCharactersIntoTheNextRow", "\x1b[1;79H\x1b[3X", {{0, std::string(78, '.')}, {1, " " + std::string(79, ':')}}},
    {"InsertCharacters", "\x1b[3;2H\x1b[2@", {{2, "r  ow 2"}}},
    {"DeleteCharacters", "\x1b[3;2H\x1b[2P", {{2, "r 2"}}},
    {"InsertLines", "\x1b[3;4H\x1b[2L", {{2, ""}, {3, ""}, {4, "row 2"}, {5, "row 3"}}},
    {"DeleteLines", "\x1b[3;4H\x1b[2M", {{2, "row 4"}, {3, "row 5"}, {4, ""}}},
    {"ScrollUp", "\x1b[2S", {{0, "row 2"}, {3, "row 5"}, {4, ""}}},
    {"ScrollUpWithoutCount", "\x1b[S", {{0, std::string(80, ':')}}},
    {"ScrollDown", "\x1b[2T", {{0, ""}, {1, ""}, {2, std::string(80, '.')}}},
    {"FormFeed", "\f", {{0, ""}, {2, ""}}},
    {"EscCClearsAsFormFeeds", "\x1b" "c", {{0, ""}, {2, ""}}},
};

INSTANTIATE_TEST_SUITE_P(Edits, ScoEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoEdit, ScreenFillThenUpFive) {
  ScoConsoleHarness sco;
  // The fill covers all 24 rows but leaves the cursor at (19, 4), so the later move up by five
  // ends in row 14.
  sco.Feed("\x1b[20;5H\x1b#8");
  for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(sco.Line(row), std::string(80, 'E')) << row;
  EXPECT_TRUE(sco.Attr(3, 3) == Attribute(0, 0, 15));
  EXPECT_EQ(sco.Cursor(), std::make_pair(19, 4));
  sco.Feed("\x1b[5A");
  EXPECT_EQ(sco.Cursor(), std::make_pair(14, 4));
  // ESC # 3 is taken without effect on the text: neither its digit nor a change of the row shows.
  sco.Feed("\x1b#3");
  EXPECT_EQ(sco.Line(0), std::string(80, 'E'));
}

// ---- SGR ------------------------------------------------------------------------

struct SgrCase {
  const char* name;
  std::string host;
  CellAttr attribute;
};

void PrintTo(const SgrCase& c, std::ostream* os) { *os << c.name; }

class ScoSgrTest : public ::testing::TestWithParam<SgrCase> {};

TEST_P(ScoSgrTest, WritesWithTheAttribute) {
  ScoConsoleHarness sco;
  // The X lands in the first cell and carries whatever attribute the sequences before it left in
  // force.
  sco.Feed(GetParam().host).Feed("X");
  const CellAttr cell = sco.Attr(0, 0);
  const CellAttr& expected = GetParam().attribute;
  // The braces turn the colours into int, as a byte-sized value would be streamed as a character.
  EXPECT_TRUE(cell == expected) << cell.flags << "/" << int{cell.colour1} << "/" << int{cell.colour2};
}

// Attribute takes the flags, the background and the foreground. SGR 2;f;b sets the colours in the
// other order, so 2;1;4 gives background 4 and foreground 1. The ANSI colours are renumbered: 31
// becomes foreground 4 and 44 becomes background 1. A new flag replaces the one before it, so 1;4
// ends as underline only.
const SgrCase kSgrCases[] = {
    {"BoldThenUnderlineLeavesUnderline", "\x1b[1;4m", Attribute(kCellUnderline, 0, 15)},
    {"ColoursWithoutTouchingFlags", "\x1b[1m\x1b[2;1;4m", Attribute(kCellBold, 4, 1)},
    {"ColourAbove15Stays", "\x1b[2;16;3m", Attribute(0, 3, 15)},
    {"ReverseWithColours", "\x1b[7;1;2m", Attribute(kCellReverse, 2, 1)},
    {"Blink", "\x1b[5m", Attribute(kCellBlink, 0, 15)},
    {"Hidden", "\x1b[8m", Attribute(kCellHidden, 0, 15)},
    {"HiddenAlso3", "\x1b[3m", Attribute(kCellHidden, 0, 15)},
    {"AnsiColours", "\x1b[31;44m", Attribute(0, 1, 4)},
    {"ResetTakesTheNormalPair", "\x1b[1;31;44m\x1b[m", kNormal},
    {"HostNormalColours", "\x1b[=3F\x1b[=5G\x1b[1m\x1b[0m", Attribute(0, 5, 3)},
    // The reverse pair keeps its foreground in the background byte.
    {"HostReverseColours", "\x1b[=2H\x1b[=6I\x1b[7m", Attribute(kCellReverse, 2, 6)},
    {"ReverseWithoutHostColoursKeepsTheColours", "\x1b[32m\x1b[7m", Attribute(kCellReverse, 0, 2)},
    {"GraphicColoursWithTheAlternateFont", "\x1b[=4J\x1b[=1K\x1b[11m", Attribute(0, 1, 4)},
    {"GraphicColoursNotInThePrimaryFont", "\x1b[=4J\x1b[=1K", kNormal},
    {"BlinkSequence", "\x1b[=1E", Attribute(kCellBlink, 0, 15)},
    {"BlinkSequenceOff", "\x1b[4m\x1b[=1E\x1b[=0E", Attribute(kCellUnderline, 0, 15)},
};

INSTANTIATE_TEST_SUITE_P(Renditions, ScoSgrTest, ::testing::ValuesIn(kSgrCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- reports --------------------------------------------------------------------

TEST(ScoReports, CursorPositionReport) {
  const struct {
    // The report counts from 1 and pads to three digits: CSI 5;12 H gives 005;012. The status
    // requests 5 and 0 get no reply.
    std::string host;
    std::string reply;
  } kCases[] = {
      {"\x1b[6n", "\x1b[001;001R"},
      {"\x1b[5;12H\x1b[6n", "\x1b[005;012R"},
      {"\x1b[24;80H\x1b[6n", "\x1b[024;080R"},
      {"\x1b[5n\x1b[0n", ""},
  };
  for (const auto& c : kCases) {
    // Sent() gathers everything since the harness was made, so each case needs its own.
    ScoConsoleHarness sco;
    sco.Feed(c.host);
    EXPECT_EQ(sco.Sent(), c.reply) << c.host;
  }
}

TEST(ScoReports, ColourQuery) {
  const struct {
    // The number before M picks the pair: 0 the normal colours, 1 the reverse ones, 2 the graphic
    // ones, and 3 answers "0 0". The reply is two decimal numbers with a space between and a line
    // feed at the end. A normal foreground set to 20 is reported as 7.
    std::string host;
    std::string reply;
  } kCases[] = {
      {"\x1b[=3F\x1b[=5G\x1b[=0M", "3 5\n"},
      {"\x1b[=0M", "15 0\n"},
      // The first number is the one of CSI = I, the second of CSI = H.
      {"\x1b[=2H\x1b[=12I\x1b[=1M", "12 2\n"},
      {"\x1b[=9J\x1b[=10K\x1b[=2M", "9 10\n"},
      {"\x1b[=3M", "0 0\n"},
      {"\x1b[=20F\x1b[=0M", "7 0\n"},
  };
  for (const auto& c : kCases) {
    ScoConsoleHarness sco;
    sco.Feed(c.host);
    EXPECT_EQ(sco.Sent(), c.reply) << c.host;
  }
}

TEST(ScoReports, AnswerbackOnEnquiry) {
  ScoConsoleHarness sco;
  // The first configuration does not mention the switch, so it is cleared by hand beforehand; the
  // answerback text alone must not produce a reply.
  sco.Terminal().SendAnswerback = false;
  sco.LoadConfiguration("[ScoConsole]\r\nAnswerback=hello\r\n");
  sco.Feed("\x05");
  EXPECT_EQ(sco.Sent(), "");
  sco.LoadConfiguration("[ScoConsole]\r\nAnswerback=hello\r\nSend Answerback=1\r\n");
  sco.Feed("\x05");
  EXPECT_EQ(sco.Sent(), "hello");
}

TEST(ScoReports, BellRings) {
  ScoConsoleHarness sco;
  sco.Feed("\a\a");
  EXPECT_EQ(sco.Bells(), 2);
}

// ---- modes and the size ----------------------------------------------------------------

TEST(ScoModes, ColumnsModeResizesAndTellsTheKernel) {
  ScoConsoleHarness sco;
  sco.Feed("kept\x1b[5;10H");
  // Drops the messages gathered so far, so that the count below covers only the mode change.
  sco.Kernel().ClearMessages();
  sco.Feed("\x1b[?3h");
  EXPECT_EQ(sco.Columns(), 132);
  EXPECT_EQ(sco.Rows(), 24);
  EXPECT_EQ(sco.Terminal().ScreenWidth, 132);
  EXPECT_EQ(sco.Line(0), "kept");
  EXPECT_EQ(sco.Cursor(), std::make_pair(4, 9));
  ASSERT_EQ(sco.KernelMessages().size(), 1u);
  EXPECT_EQ(sco.KernelMessages()[0].first, kDispMsgTerminalSize);
  // The width is in the high word and the number of rows in the low one: 132 * 65536 + 24 =
  // 8650776.
  EXPECT_EQ(sco.Kernel().messageRecords[0], LPARAM{(132 << 16) | 24});
  sco.Kernel().ClearMessages();
  // Setting the mode again keeps 132 columns, and 3 without the question mark is not the columns
  // mode, so neither sends a size message.
  sco.Feed("\x1b[?3h\x1b[3h");
  EXPECT_TRUE(sco.KernelMessages().empty()) << "nothing changed";
  // Column 130 does not exist at 80 columns, so the cursor is pulled back to column 79 in its row.
  sco.Feed("\x1b[1;130H\x1b[?3l");
  EXPECT_EQ(sco.Columns(), 80);
  EXPECT_EQ(sco.Cursor(), std::make_pair(0, 79)) << "the cursor stays on the screen";
}

TEST(ScoModes, WidthChangeClearClears) {
  ScoConsoleHarness sco;
  // With this setting the change of width blanks the screen, where the test above keeps its text.
  sco.Terminal().WidthChangeClear = true;
  sco.Feed("gone\x1b[?3h");
  EXPECT_EQ(sco.Line(0), "");
}

TEST(ScoModes, AutowrapMode) {
  ScoConsoleHarness sco;
  EXPECT_TRUE(sco.Terminal().WrapOn());
  sco.Feed("\x1b[?7l");
  EXPECT_FALSE(sco.Terminal().WrapOn());
  sco.Feed("\x1b[7h");
  EXPECT_FALSE(sco.Terminal().WrapOn()) << "without the question mark";
  // Each parameter of the list is applied, so 7 takes effect though it stands second.
  sco.Feed("\x1b[?1;7h");
  EXPECT_TRUE(sco.Terminal().WrapOn());
}

TEST(ScoCursorShape, ShapeVisibilityAndTheHiddenForm) {
  const struct {
    std::string host;
    uint8_t visible;
    // -1 means that the shape is not compared, as for the hidden cursor.
    int32_t shape;
  } kCases[] = {
      {"\x1b[=0;12C", 1, 1},  {"\x1b[=6;7C", 1, 2}, {"\x1b[=10;12C", 1, 3},
      {"\x1b[=14;12C", 0, -1}, {"\x1b[=14;12C\x1b[=10;12C", 1, 3},
  };
  for (const auto& c : kCases) {
    ScoConsoleHarness sco;
    // CSI = takes a start and an end line. A start beyond the end, as in 14;12, hides the cursor,
    // and a later 10;12 brings it back with shape 3.
    sco.Feed(c.host);
    CursorDetailsRecord details{};
    sco.Kernel().GetCursorDetails(&details);
    const int32_t visible = details.visible;
    const int32_t shape = details.shape;
    EXPECT_EQ(visible, c.visible) << c.host;
    if (c.shape >= 0) {
      EXPECT_EQ(shape, c.shape) << c.host;
    }
  }
}

// The ignored sequences leave no trace on the screen.
TEST(ScoIgnored, AcceptedSequencesShowNothing) {
  ScoConsoleHarness sco;
  sco.Feed("\x1b[=1L\x1b[=2g\x1b[=1;2B\x1b[=0A\x1b[=3D\x1b[5z\x1b[>1h\x1b[2q\x1b\\any text\x1b\\x");
  EXPECT_EQ(sco.Line(0), "x");
}

}  // namespace
}  // namespace ql::scoconsole::test
