// The control functions the 97801 adds to the engine's: direct addressing,
// the cursor and screen controls, the saved position and the lines,
// scrolling with the scroll-at-cursor flag, backward tabulation, reports,
// 7-bit and 8-bit controls, the keyboard lock, the host's function-key
// definitions and the sequences it discards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "api/screenrecords.h"
#include "vtengine/vtkeystrings.h"
#include "vtharness.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801::test {
namespace {

using ql::vt::testing::Attribute;
using ql::vt::testing::VtHarness;

// Host data, then where the cursor is and what rows 0 and 1 show.
struct CursorCase {
  const char* name;
  std::string stream;
  // Counted from 0, while the host's sequences count from 1: CSI 3;7H is row 2, column 6.
  int32_t row;
  int32_t column;
  // A case that gives no text still requires the row to be empty.
  std::string line0 = "";
  std::string line1 = "";
};

void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }

class Term97801Cursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(Term97801Cursor, Stream) {
  const CursorCase& c = GetParam();
  VtHarness vt(Descriptor());
  vt.Feed(c.stream);
  EXPECT_EQ(vt.Cursor(), std::make_pair(c.row, c.column));
  EXPECT_EQ(vt.Line(0), c.line0);
  EXPECT_EQ(vt.Line(1), c.line1);
}

// FS is followed by row and column, each with 0x20 added: "!" is 1, and "~" is 94 and clamps to 23
// or 79. In origin mode the row counts from the region's top, so "!" in rows 5 to 10 is row 5 from
// 0. A row saved outside that region comes back clamped to its bottom, 9. Backward tabs from
// column 20 stop at 16, 8 and 0. With CSI 11u set, scrolling up takes the rows down to the cursor
// and scrolling down those from the cursor on; CSI 10u or a soft reset ends this.
const CursorCase kCursorCases[] = {
    {"FsAddressing", "\x1c!!", 1, 1},
    {"FsHome", "\x1b[5;5H\x1c  ", 0, 0},
    {"FsInOriginMode", "\x1b[5;10r\x1b[?6h\x1c!#", 5, 3},
    {"FsClamps", "\x1c~~", 23, 79},
    {"SaveAndRestore", "\x1b[3;7H\x1b[s\x1b[H\x1b[u", 2, 6},
    {"ExplicitZeroDoesNotSave", "\x1b[3;7H\x1b[s\x1b[9;9H\x1b[0s\x1b[H\x1b[u", 2, 6},
    {"RestoreBeforeAnySaveIsHome", "\x1b[3;7H\x1b[u", 0, 0},
    {"RestoreClampsInOriginMode", "\x1b[20;2H\x1b[s\x1b[5;10r\x1b[?6h\x1b[u", 9, 1},
    {"BackTab", "\x1b[1;21H\x1b[Z", 0, 16},
    {"BackTabTwice", "\x1b[1;21H\x1b[2Z", 0, 8},
    {"BackTabPastTheFirstStop", "\x1b[1;21H\x1b[9Z", 0, 0},
    {"BackTabAtColumnZero", "\x1b[Z", 0, 0},
    {"BackTabWithoutStops", "\x1b[3g\x1b[1;21H\x1b[Z", 0, 0},
    {"BackTabNeverRight", "\x1b[3g\x1b[1;3H\x1bH\x1b[1;2H\x1b[Z", 0, 0},
    {"ScrollUpCountsLines", "a\r\nb\r\nc\x1b[2S", 2, 1, "c"},
    {"ScrollDown", "a\r\nb\x1b[T", 1, 1, "", "a"},
    {"ScrollUpAtTheCursor", "a\r\nb\r\nc\x1b[2;1H\x1b[11u\x1b[S", 1, 0, "b"},
    {"ScrollDownFromTheCursor", "a\r\nb\x1b[1;1H\x1b[11u\x1b[2;1H\x1b[T", 1, 0, "a"},
    {"ScrollFlagOffAgain", "a\r\nb\x1b[11u\x1b[10u\x1b[1;1H\x1b[T", 0, 0, "", "a"},
    {"SoftResetEndsScrollingAtTheCursor", "a\r\nb\x1b[11u\x1b[!p\x1b[1;1H\x1b[T", 0, 0, "", "a"},
    {"ScrollUpPastTheRangeErasesIt", "a\r\nb\x1b[100S", 1, 1},
    {"KeyboardLockAndUnlock", "\x1b`\x1b" "bx", 0, 1, "x"},
    {"TerminalReportIsSilent", "x\x1b[5t\x1b[3y\x1b[7vy", 0, 2, "xy"},
    {"DiscardedParameterZ", "A\x1b[3zB", 0, 2, "AB"},
    {"DiscardedZ", "A\x1b[zB", 0, 2, "AB"},
    {"DiscardedQString", "A\x1bQAtext\x1b\\B", 0, 2, "AB"},
    {"DiscardedQStringEightBit", "A\x91" "Atext\x9c" "B", 0, 2, "AB"},
    {"FunctionKeyDefinitionIsNotShown", "A\x1bR" "Ca0xyz\x1b\\B", 0, 2, "AB"},
};

INSTANTIATE_TEST_SUITE_P(Controls, Term97801Cursor, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Term97801, ScrollUpAtTheCursorMovesOnlyRowsAboveIt) {
  VtHarness vt(Descriptor());
  // Writes each digit into the row of the same number, so a moved row can be recognised by its
  // text.
  for (char row = '0'; row <= '5'; ++row) vt.Feed(std::string(1, row) + "\r\n");
  // The cursor is in row 3 from 0, and that row belongs to the range. Rows 0 to 3 move up by two,
  // leaving "2", "3" and two blank rows, while rows 4 and 5 stay.
  vt.Feed("\x1b[4;1H\x1b[11u\x1b[2S");
  EXPECT_EQ(vt.Line(0), "2");
  EXPECT_EQ(vt.Line(1), "3");
  EXPECT_EQ(vt.Line(2), "");
  EXPECT_EQ(vt.Line(3), "");
  EXPECT_EQ(vt.Line(4), "4");
  EXPECT_EQ(vt.Line(5), "5");
}

TEST(Term97801, HundredLinesEraseTheWholeScreen) {
  VtHarness vt(Descriptor());
  // Addresses every row directly, so filling the last one does not scroll the screen.
  for (int row = 0; row < 24; ++row) vt.Feed("\x1b[" + std::to_string(row + 1) + ";1Hrow");
  // A count larger than the screen erases everything and is not ignored.
  vt.Feed("\x1b[100S");
  for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(vt.Line(row), "") << row;
}

TEST(Term97801, AutoscrollOffWrapsToTheRegionTop) {
  VtHarness vt(Descriptor());
  // The line feed in the last row goes to row 0 and keeps column 4, which is why "top" appears
  // after four blanks. "last" staying in row 23 shows that nothing scrolled.
  vt.Feed("\x1b[8u\x1b[24;1Hlast\n" "top");
  EXPECT_FALSE(vt.Engine().Autoscroll);
  EXPECT_EQ(vt.Line(0), "    top");
  EXPECT_EQ(vt.Line(23), "last");
  vt.Feed("\x1b[9u");
  EXPECT_TRUE(vt.Engine().Autoscroll);
}

TEST(Term97801, LinesFollowTheHostUnlessDisabled) {
  for (bool disabled : {false, true}) {
    VtHarness vt(Descriptor());
    // Set before the host's request, since the check is made when the sequence arrives. When
    // disabled, the size stays at 24 rows for both requests.
    vt.Engine().CtmDisableLines = disabled;
    vt.Feed("kept\x1b[0u");
    EXPECT_EQ(vt.Rows(), disabled ? 24 : 25) << disabled;
    EXPECT_EQ(vt.Line(0), "kept") << disabled;
    vt.Feed("\x1b[1u");
    EXPECT_EQ(vt.Rows(), 24) << disabled;
    EXPECT_EQ(vt.Line(0), "kept") << disabled;
  }
}

TEST(Term97801, CustomSizeTakesTheLines) {
  VtHarness vt(Descriptor());
  vt.Engine().CustomMode = true;
  // Custom mode has to be applied first. The host's line count then goes into the custom_lines
  // property as well as to the screen.
  vt.Engine().ApplyProperties(true);
  vt.Feed("\x1b[0u");
  EXPECT_EQ(vt.Engine().custom_lines, 25);
  EXPECT_EQ(vt.Rows(), 25);
}

TEST(Term97801, CursorPositionReport) {
  VtHarness vt(Descriptor());
  // Each answer is FS, row and column with 0x20 added: home gives two spaces, and row 2, column 4
  // gives 0x22 and 0x24. The third request shows that ESC SP G does not change the form.
  vt.Feed("\x1b[5p\x1b[3;5H\x1b[5p\x1b G\x1b[5p");
  EXPECT_EQ(vt.Sent(), "\x1c  \x1c\x22\x24\x1c\x22\x24");
}

TEST(Term97801, CursorLook) {
  struct Case {
    const char* stream;
    uint8_t visible;
    uint8_t blink;
    int32_t shape;
  };
  // The functions come in pairs: 6 hides and 7 shows, 12 makes a line and 11 a block, 14 stops the
  // blinking and 13 starts it. Function 9 changes nothing here. The second half of a pair is
  // tested after the first, so there is something to undo.
  const Case cases[] = {
      {"\x1b[6p", 0, 1, kCursorFullBlock},   {"\x1b[6p\x1b[7p", 1, 1, kCursorFullBlock},
      {"\x1b[12p", 1, 1, kCursorHorizontalLine}, {"\x1b[12p\x1b[11p", 1, 1, kCursorFullBlock},
      {"\x1b[14p", 1, 0, kCursorFullBlock},  {"\x1b[14p\x1b[13p", 1, 1, kCursorFullBlock},
      {"\x1b[9p", 1, 1, kCursorFullBlock},
  };
  for (const Case& c : cases) {
    VtHarness vt(Descriptor());
    // A visible, blinking block is set first, so each case starts from a known look whatever the
    // default is.
    CursorDetailsRecord start{1, 1, kCursorFullBlock, 0, 0};
    vt.Kernel().SetCursorDetails(&start);
    vt.Feed(c.stream);
    CursorDetailsRecord details{};
    vt.Kernel().GetCursorDetails(&details);
    EXPECT_EQ(details.visible, c.visible) << c.stream;
    EXPECT_EQ(details.blink, c.blink) << c.stream;
    // EXPECT_EQ takes its arguments by reference, which a possibly misaligned packed member cannot
    // supply.
    const int32_t shape = details.shape;  // of a packed record
    EXPECT_EQ(shape, c.shape) << c.stream;
  }
}

// The cells keep their characters and other attribute bits; the blink bit
// and the colours white on black are written.
TEST(Term97801, BlinkFillWithAStatusLine) {
  VtHarness vt(Descriptor());
  // Opens a status line the host can write, puts bold "ab" on blue into the screen and "st" into
  // the status line, then returns to the screen.
  vt.Feed("\x1b[2$~\x1b[1;44mab\x1b[0m\x1b[1$}st\x1b[0$}");
  // Without a parameter the fill reaches both parts: bold 0x04 gains blink 0x01 and becomes 0x05,
  // and the blue background is replaced by black.
  vt.Feed("\x1b[p");
  EXPECT_EQ(vt.Line(0), "ab");
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0x05, 0, 15));
  EXPECT_EQ(vt.Attr(23, 79), Attribute(0x01, 0, 15));
  EXPECT_EQ(vt.Line(24), "st");
  EXPECT_EQ(vt.Attr(24, 0), Attribute(0x01, 0, 15));
  // 3 clears the blink in the status line only, leaving the screen at 0x05.
  vt.Feed("\x1b[3p");
  EXPECT_EQ(vt.Attr(24, 0), Attribute(0, 0, 15));
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0x05, 0, 15));
  // 1 clears it on the screen, where the bold bit remains.
  vt.Feed("\x1b[1p");
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0x04, 0, 15));
  // 2 sets it again in the status line and does not touch the screen.
  vt.Feed("\x1b[2p");
  EXPECT_EQ(vt.Attr(24, 1), Attribute(0x01, 0, 15));
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0x04, 0, 15));
  EXPECT_EQ(vt.Line(24), "st");
}

TEST(Term97801, BlinkFillWithoutAStatusLineCoversTheScreen) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1b[7mab\x1b[0p");
  EXPECT_EQ(vt.Line(0), "ab");
  EXPECT_EQ(vt.Attr(0, 1), Attribute(0x11, 0, 15));
  EXPECT_EQ(vt.Attr(23, 0), Attribute(0x01, 0, 15));
  // With no status line these two have nothing to act on, and the screen must not be taken in its
  // place: the cell keeps 0x11, reverse 0x10 with blink 0x01.
  vt.Feed("\x1b[3p\x1b[2p");
  EXPECT_EQ(vt.Attr(0, 1), Attribute(0x11, 0, 15));
}

TEST(Term97801, ReverseTheCellAtTheCursor) {
  VtHarness vt(Descriptor());
  // Adds the reverse bit 0x10 to the bold 0x04 of the cell under the cursor. The stored colours
  // are not exchanged, and the neighbouring cell is unchanged.
  vt.Feed("\x1b[1;31mab\x1b[1;2H\x1b[10p");
  EXPECT_EQ(vt.Line(0), "ab");
  EXPECT_EQ(vt.Attr(0, 1), Attribute(0x14, 0, 4));
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0x04, 0, 4));
}

TEST(Term97801, Reports) {
  struct Case {
    const char* stream;
    std::string sent;
  };
  // The frame follows CSI 21y and CSI 20y, not ESC SP G: after 21y the reply runs from 0x90 to
  // 0x9C and reports 8, while after ESC SP G alone it stays in 7-bit form. "\x90" stands apart
  // from "22y8" so that the hex escape does not take in the digits.
  const Case cases[] = {
      {"\x1b[2t", "\x1bPtA\x1b\\"},
      {"\x1b G\x1b[2t", "\x1bPtA\x1b\\"},
      {"\x1b[4y", "\x1bP4y830116\x1b\\"},
      {"\x1b[22y", "\x1bP22y7\x1b\\"},
      {"\x1b[21y\x1b[22y", "\x90" "22y8\x9c"},
      {"\x1b G\x1b[20y\x1b[22y", "\x1bP22y7\x1b\\"},
  };
  for (const Case& c : cases) {
    VtHarness vt(Descriptor());
    vt.Feed(c.stream);
    EXPECT_EQ(vt.Sent(), c.sent) << c.stream;
  }
}

TEST(Term97801, EightBitControlsSwitchTheKeyTables) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1b[21y");
  EXPECT_EQ(vt.Engine().ControlBits, 8);
  // One control sequence swaps the edit and cursor key strings together. The 7-bit edit table must
  // go off as the 8-bit one comes on, and CSI 20y brings it back.
  EXPECT_TRUE(vt.Engine().KeyTableEnabled(kEditKeyStrings8));
  EXPECT_FALSE(vt.Engine().KeyTableEnabled(kEditKeyStrings7));
  EXPECT_TRUE(vt.Engine().KeyTableEnabled(kCursorStrings8));
  vt.Feed("\x1b[20y");
  EXPECT_EQ(vt.Engine().ControlBits, 7);
  EXPECT_TRUE(vt.Engine().KeyTableEnabled(kEditKeyStrings7));
}

TEST(Term97801, ControlSwitchesCanBeDisabled) {
  VtHarness vt(Descriptor());
  // No ApplyProperties is needed: the setting holds as soon as it is written, and the number of
  // bits stays at 7.
  vt.Engine().DisableModeNBitsSequences = true;
  vt.Feed("\x1b[21y");
  EXPECT_EQ(vt.Engine().ControlBits, 7);
}

TEST(Term97801, KeyboardLockDropsKeys) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1b`");
  EXPECT_TRUE(vt.Engine().KeyboardLocked);
  // Both paths are tried, a function key and typed characters, and neither may send anything.
  vt.PressPcKey(0x70).Type(u"abc");
  EXPECT_EQ(vt.Sent(), "");
  vt.Feed("\x1b" "b");
  vt.PressPcKey(0x70);
  // Only the F1 pressed after unlocking is sent, so keys pressed under the lock are dropped and
  // not kept for later.
  EXPECT_EQ(vt.Sent(), "\x1b@");
}

// The host defines F3 (identifier "a", level "0"), then removes it.
TEST(Term97801, FunctionKeyDefinitions) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1bR" "Ca0xyz\x1b\\");
  EXPECT_EQ(vt.KeyString(3, false), u"xyz");
  vt.PressPcKey(0x72);
  EXPECT_EQ(vt.Sent(), "xyz");
  // A definition with empty text removes the session's string, and the key falls back to its
  // default, ESC B.
  vt.Feed("\x1bR" "Ca0\x1b\\");
  EXPECT_EQ(vt.KeyString(3, false), u"(none)");
  EXPECT_EQ(vt.KeyString(3, true), u"\x1b" u"B");
}

TEST(Term97801, FunctionKeyDefinitionCases) {
  struct Case {
    const char* stream;
    int32_t key;
    std::u16string string;
  };
  // The letter gives the key and the level adds 30: "a" at level 0 is key 3 and at level 1 key 33,
  // and "q" at level 1 is 17 plus 30, or 47. The last four define nothing: a first letter other
  // than "C", level 2, the identifier "o" and a missing level.
  const Case cases[] = {
      {"\x1bR" "C\x03" "0F1\x1b\\", 1, u"F1"},
      {"\x1bR" "C`0F2\x1b\\", 2, u"F2"},
      {"\x1bR" "Cv0F22\x1b\\", 22, u"F22"},
      {"\x1bR" "Ca1text\x1b\\", 33, u"text"},
      {"\x1bR" "Cq1\x01\x02\x1b\\", 47, u"\x01\x02"},
      {"\x92" "Cn0eight\x9c", 16, u"eight"},
      {"\x1bR" "Da0xyz\x1b\\", 3, u"(none)"},
      {"\x1bR" "Ca2xyz\x1b\\", 3, u"(none)"},
      {"\x1bR" "Co0xyz\x1b\\", 3, u"(none)"},
      {"\x1bR" "Ca\x1b\\", 3, u"(none)"},
  };
  for (const Case& c : cases) {
    VtHarness vt(Descriptor());
    vt.Feed(c.stream);
    EXPECT_EQ(vt.KeyString(c.key, false), c.string) << c.stream;
    // Neither an accepted nor a rejected definition may leave its text on the screen.
    EXPECT_EQ(vt.Line(0), "") << c.stream;
  }
}

}  // namespace
}  // namespace ql::vt::term97801::test
