// The control functions of the 2110: REP, the attribute fill, the ANSI modes
// without DEC private modes, the Wang private modes, the secondary device
// attributes, soft reset by ESC "a", DC1 and the form feed that may clear.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "vtharness.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::wang2110::test {
namespace {

using ql::vt::test::Attribute;
using ql::vt::test::VtHarness;

// Host data, then what row 0 shows and where the cursor is.
struct TextCase {
  const char* name;
  std::string stream;
  std::string line0;
  // Counted from 0, as is the column, while the positions in the host data count from 1.
  int32_t row;
  int32_t column;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class Wang2110Text : public ::testing::TestWithParam<TextCase> {};

TEST_P(Wang2110Text, Stream) {
  const TextCase& c = GetParam();
  VtHarness vt(Descriptor());
  vt.Feed(c.stream);
  EXPECT_EQ(vt.Line(0), c.line0);
  EXPECT_EQ(vt.Cursor(), std::make_pair(c.row, c.column));
  // None of these streams may draw an answer from the emulation.
  EXPECT_EQ(vt.Sent(), "");
}

// A missing or zero REP count repeats nothing, and neither does 65535, which is -1 as a signed
// 16-bit number. In RepeatStopsAtTheRowEndWithoutAutowrap the "x" lands in column 77, the repeats
// fill 78 and 79, and the rest stay in 79. A plain form feed keeps the column: "AB" leaves it at
// 2, so "C" is written in row 1 and the cursor ends at 3. With mode 22 on, the form feed clears
// and homes, and "C" starts row 0.
const TextCase kTextCases[] = {
    {"RepeatAfterX", "x\x1b[3b", "xxxx", 0, 4},
    {"RepeatTheLastOfARun", "xy\x1b[2b", "xyyy", 0, 4},
    {"RepeatWithoutCount", "x\x1b[b", "x", 0, 1},
    {"RepeatZero", "x\x1b[0b", "x", 0, 1},
    {"RepeatNegative", "x\x1b[65535b", "x", 0, 1},
    {"RepeatTwiceKeepsTheCharacter", "x\x1b[1b\x1b[1b", "xxx", 0, 3},
    {"RepeatInGraphics", "\x1b(0q\x1b[2b", "\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80", 0, 3},
    {"RepeatBeforeAnyTextWritesNothingVisible", "\x1b[3b", "", 0, 0},
    {"RepeatStopsAtTheRowEndWithoutAutowrap", "\x1b[1;78Hx\x1b[5b",
     "                                                                             xxx", 0, 79},
    {"Dc1IsSwallowed", "A\x11" "B", "AB", 0, 2},
    {"SoftResetByEscA", "\x1b[4hAB\x1b[1;1H\x1b" "aC", "CB", 0, 1},
    {"QuestionMarkFourIsInsert", "AB\x1b[1;1H\x1b[?4hC", "CAB", 0, 1},
    {"DecPrivateModesDoNothing", "\x1b[?6h\x1b[?25l\x1b[?3hA", "A", 0, 1},
    {"FormFeedIsALineFeed", "AB\x0c" "C", "AB", 1, 3},
    {"FormFeedClearsInItsMode", "AB\x1b[>22h\x0c" "C", "C", 0, 1},
    {"FormFeedModeOff", "AB\x1b[>22h\x1b[>22l\x0c" "C", "AB", 1, 3},
    {"PrivateInsertMode", "AB\x1b[1;1H\x1b[>4hC", "CAB", 0, 1},
    {"PrivateInsertModeOff", "AB\x1b[1;1H\x1b[>4h\x1b[>4lC", "CB", 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Controls, Wang2110Text, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fill gives the cells of the region the current attribute and leaves
// their characters; the cursor ends on the region's last cell, kept on the
// screen.
struct FillCase {
  const char* name;
  std::string position;
  std::string fill;
  // The last cell that must carry the attribute; the cursor position is given separately below.
  int32_t lastRow;
  int32_t lastColumn;
  int32_t cursorRow;
  int32_t cursorColumn;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class Wang2110Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Wang2110Fill, TakesTheAttribute) {
  const FillCase& c = GetParam();
  VtHarness vt(Descriptor());
  // The order matters: bold is switched on after the text is written and the cursor placed, so
  // only the fill can make a cell bold.
  vt.Feed("first\x1b[2;1Hsecond").Feed(c.position).Feed("\x1b[1m").Feed(c.fill);
  EXPECT_EQ(vt.Line(0), "first");
  EXPECT_EQ(vt.Line(1), "second");
  EXPECT_EQ(vt.Attr(c.lastRow, c.lastColumn).flags, kCellBold);
  // The cell after the region must be untouched, which can be checked only when the row has one.
  if (c.lastColumn + 1 < vt.Columns()) {
    EXPECT_EQ(vt.Attr(c.lastRow, c.lastColumn + 1).flags, 0u);
  }
  EXPECT_EQ(vt.Cursor(), std::make_pair(c.cursorRow, c.cursorColumn));
}

// The count is the distance from the cursor to the last cell, in rows of 80 and remaining columns.
// 85 is 1 row and 5 columns, so from (0,0) it ends at (1,5). 5000 is 62 rows and 40 columns; the
// row is held at 23 and the column stays 40. No count is a distance of 0, the cursor's own cell.
const FillCase kFills[] = {
    {"EightyFiveFromHome", "\x1b[H", "\x1b[85#q", 1, 5, 1, 5},
    {"FiveThousandStopsAtTheLastRow", "\x1b[H", "\x1b[5000#q", 23, 40, 23, 40},
    {"NoCountIsTheCursorCell", "\x1b[2;3H", "\x1b[#q", 1, 2, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(AttributeFill, Wang2110Fill, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

// The region's end lies beyond the last column; the display model refuses
// such a region whole, and the cursor stops at the last column.
TEST(Wang2110, FillBeyondTheLastColumn) {
  VtHarness vt(Descriptor());
  // Starting from column 70, 20 more columns reach column 90. The excess is not carried into the
  // next row, so the region is refused and the text keeps its plain attribute.
  vt.Feed("\x1b[3;71Htext\x1b[3;71H\x1b[1m\x1b[20#q");
  EXPECT_EQ(vt.Cursor(), std::make_pair(2, 79));
  EXPECT_EQ(vt.Line(2).substr(70), "text");
  EXPECT_EQ(vt.Attr(2, 70).flags, 0u);
}

TEST(Wang2110, FillFromHomeCoversTheRowsBetween) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1b[1m\x1b[85#q");
  EXPECT_EQ(vt.Attr(0, 0).flags, kCellBold);
  // Column 79 is bold although the region ends in column 5 of the next row: the fill runs along
  // the rows and is not a rectangle.
  EXPECT_EQ(vt.Attr(0, 79).flags, kCellBold);
  EXPECT_EQ(vt.Attr(1, 0).flags, kCellBold);
  EXPECT_EQ(vt.Attr(2, 0).flags, 0u);
}

TEST(Wang2110, AutowrapOnlyThroughThePrivateMode) {
  VtHarness vt(Descriptor());
  // Autowrap must start off, or the next check could not show that ESC [ ?7h has no effect.
  ASSERT_FALSE(vt.Engine().Autowrapping());
  vt.Feed("\x1b[?7h");
  EXPECT_FALSE(vt.Engine().Autowrapping());
  vt.Feed("\x1b[>9h");
  EXPECT_TRUE(vt.Engine().Autowrapping());
  vt.Feed("\x1b[>9l");
  EXPECT_FALSE(vt.Engine().Autowrapping());
}

TEST(Wang2110, DecPrivateModesChangeNothing) {
  VtHarness vt(Descriptor());
  // On a DEC terminal these select application cursor keys, national character sets and VT52 mode.
  // Each check below watches one of the three.
  vt.Feed("\x1b[?1h\x1b[?42h\x1b[?2l");
  EXPECT_EQ(vt.Engine().CursorApp, 0);
  EXPECT_TRUE(vt.Engine().Multinational());
  EXPECT_EQ(vt.Engine().OperatingMode, kWang2110AMode);
}

// Host data and the exact bytes that must come back; an empty string means no answer at all.
struct AnswerCase {
  const char* name;
  std::string stream;
  std::string sent;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class Wang2110Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Wang2110Answers, Sent) {
  const AnswerCase& c = GetParam();
  VtHarness vt(Descriptor());
  vt.Feed(c.stream);
  EXPECT_EQ(vt.Sent(), c.sent);
}

// Switches reports to 8-bit controls, so an answer begins with 0x9B in place of ESC [.
constexpr char kEightBit[] = "\x1b[>27h";

// The answers to ">c" and ">0c" follow the control mode, while the one to ">1c" begins with 0x9B
// even with 7-bit controls. A parameter that merely starts with zero, such as "05" or "0;1",
// matches neither form and gets nothing. "\x9b" is split from "1;1R" because the digit would be
// read as part of the escape.
const AnswerCase kAnswers[] = {
    {"SecondaryAttributes", "\x1b[>c", "\x1b[>1;10;0c"},
    {"SecondaryAttributesZero", "\x1b[>0c", "\x1b[>1;10;0c"},
    {"SecondaryAttributesEightBit", std::string(kEightBit) + "\x1b[>c", "\x9b>1;10;0c"},
    {"FixedSecondaryAttributes", "\x1b[>1c", "\x9b>1;10;0c"},
    {"FixedSecondaryAttributesEightBit", std::string(kEightBit) + "\x1b[>1c", "\x9b>1;10;0c"},
    {"ParametersFromZeroAreNotRecognised", "\x1b[>0;1c\x1b[>05c", ""},
    {"ReportsGoEightBitAfterMode27", std::string(kEightBit) + "\x1b[6n", "\x9b" "1;1R"},
    {"Mode27Reset", "\x1b[>27h\x1b[>27l\x1b[6n", "\x1b[1;1R"},
    {"StatusSelectionIsNotRecognised", "\x1b[1$}\x1b[2$~\x1b[&u", ""},
};

INSTANTIATE_TEST_SUITE_P(Controls, Wang2110Answers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Wang2110, Mode27SwitchesWhateverDisableModeNBitsSequences) {
  VtHarness vt(Descriptor());
  // Set first to show that mode 27 changes ControlBits in both directions in spite of it.
  vt.Engine().DisableModeNBitsSequences = true;
  vt.Feed("\x1b[>27h");
  EXPECT_EQ(vt.Engine().ControlBits, 8);
  vt.Feed("\x1b[>27l");
  EXPECT_EQ(vt.Engine().ControlBits, 7);
}

// The kernel's cursor: visible, blinking, shape.
std::tuple<int, int, int32_t> CursorOf(VtHarness& vt) {
  // Starts zeroed; the display fills it in through the reference.
  CursorDetailsRecord details{};
  vt.Kernel().Display().GetCursorDetails(details);
  const int32_t shape = details.shape;
  return {details.visible, details.blink, shape};
}

TEST(Wang2110, CursorModes) {
  VtHarness vt(Descriptor());
  // Blink and shape as they are at the start; the steps that must not change them expect these
  // same values.
  const auto [visible, blink, shape] = CursorOf(vt);
  ASSERT_EQ(visible, 1);
  struct Step {
    const char* stream;
    std::tuple<int, int, int32_t> cursor;
  };
  // The steps run in order on one session, each from the cursor the last one left. Mode 5 hides
  // the cursor when set and shows it when reset. The third and last steps hide it first, to show
  // that setting mode 2 and resetting mode 3 make it visible again. Mode 2 switches blinking; mode
  // 3 chooses between the full block and the horizontal line.
  const Step steps[] = {
      {"\x1b[>5h", {0, blink, shape}},
      {"\x1b[>5l", {1, blink, shape}},
      {"\x1b[>5h\x1b[>2h", {1, 1, shape}},
      {"\x1b[>2l", {1, 0, shape}},
      {"\x1b[>3h", {1, 0, kCursorFullBlock}},
      {"\x1b[>5h\x1b[>3l", {1, 0, kCursorHorizontalLine}},
  };
  for (const Step& step : steps) {
    vt.Feed(step.stream);
    // The message skips the first character, ESC, so that a failure prints readable text.
    EXPECT_EQ(CursorOf(vt), step.cursor) << step.stream + 1;
  }
}

TEST(Wang2110, ScancodeModeOnAndOffAgain) {
  VtHarness vt(Descriptor());
  // Checks the setting alone; that a key then sends its scancode is checked with a real host in
  // the kernel test.
  vt.Feed("\x1b[>20h");
  EXPECT_TRUE(vt.Engine().ScancodeMode);
  vt.Feed("\x1b[>20l");
  EXPECT_FALSE(vt.Engine().ScancodeMode);
}

TEST(Wang2110, PrivateNewLineModeSwitchesTheReturnKey) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1b[>21h");
  EXPECT_TRUE(vt.Engine().NewLine);
  // Key 31 is Return: new line mode adds a line feed to its carriage return.
  EXPECT_EQ(vt.KeyString(31, true), u"\r\n");
  vt.Feed("\x1b[>21l");
  EXPECT_FALSE(vt.Engine().NewLine);
  EXPECT_EQ(vt.KeyString(31, true), u"\r");
}

// One sequence may set several modes.
TEST(Wang2110, PrivateModesInOneSequence) {
  VtHarness vt(Descriptor());
  // The parameters are separate modes, not one value: 4 is insert, 9 autowrap and 22 the clearing
  // form feed, each with its own check.
  vt.Feed("\x1b[>4;9;22h");
  EXPECT_TRUE(vt.Engine().Insert);
  EXPECT_TRUE(vt.Engine().Autowrapping());
  EXPECT_TRUE(vt.Engine().FormFeedClears());
}

TEST(Wang2110, SoftResetLeavesTheFormFeedMode) {
  VtHarness vt(Descriptor());
  // Insert mode is set as well, to show that ESC "a" really did reset something while it left mode
  // 22 on. Only the hard reset further down ends that mode.
  vt.Feed("\x1b[>22h\x1b[4h\x1b" "a");
  EXPECT_FALSE(vt.Engine().Insert);
  EXPECT_TRUE(vt.Engine().FormFeedClears());
  vt.Feed("\x1b" "c");
  EXPECT_FALSE(vt.Engine().FormFeedClears());
}

}  // namespace
}  // namespace ql::vt::wang2110::test
