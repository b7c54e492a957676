// Display enhancements as field attributes kept in display memory, the
// line-drawing set switched by SO and SI, and display-functions mode.
#include <gtest/gtest.h>

#include <string>

#include "termhp/hpcharsets.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

TEST(TermHpEnhancements, TheTableMapsTheIndexBitsToCellFlags) {
  // The index bits are 1 blink, 2 reverse, 4 underline, 8 dim and 16 hidden, but the cell flags
  // are ordered differently, so an index cannot be used as flags. Index 3 gives 0x11, index 12
  // gives 0x0A, and 31 joins both with hidden's 0x80 to 0x9B.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0, 0}, {1, kCellBlink}, {2, kCellReverse}, {3, 0x11}, {4, kCellUnderline}, {8, kCellDim},
      {12, 0x0A}, {16, kCellHidden}, {31, 0x9B},
  };
  for (const auto& [index, flags] : cases) {
    const CellAttr attribute = EnhancementAttribute(index);
    EXPECT_EQ(attribute.flags, flags) << index;
    EXPECT_EQ(attribute.colour1, 0) << index;
    EXPECT_EQ(attribute.colour2, 15) << index;
  }
}

TEST(TermHpEnhancements, AnEnhancementRunsToTheNextChange) {
  TermHpHarness hp;
  hp.Feed("\x1b&dBabc\x1b&d@def");
  const DisplayMemory& memory = hp.Terminal().Memory();
  for (int32_t column = 0; column < 3; ++column) {
    EXPECT_EQ(hp.Attr(0, column).flags, kCellReverse) << column;
    // The letter's distance from '@' is the index: 'B' gives 2 and '@' gives 0.
    EXPECT_EQ(memory.Enhancement(0, column), 2u) << column;
  }
  // The text ends at column 5, but memory holds the enhancement for the full width of the line,
  // which is what later text in those cells picks up.
  for (int32_t column = 3; column < 80; ++column) EXPECT_EQ(memory.Enhancement(0, column), 0u) << column;
  EXPECT_EQ(hp.Attr(0, 3).flags, 0u);
  // Only the cells where a change was made carry the start flag, here 0 and 3. A run set further
  // left stops at the next such cell.
  EXPECT_NE(memory.Flags(0, 0) & kFlagEnhancementStart, 0u);
  EXPECT_NE(memory.Flags(0, 3) & kFlagEnhancementStart, 0u);
  // A cell never written takes the enhancement of where it lies.
  hp.Feed("\x1b&a0y1C\x1b&dD\x1b&a0y10Cx");
  // The underline set at column 1 ended at the start in column 3, so column 10 still has none.
  EXPECT_EQ(hp.Attr(0, 10).flags, 0u);
  hp.Feed("\x1b&a1y0C\x1b&dA\x1b&a1y10Cx");
  EXPECT_EQ(hp.Attr(1, 10).flags, kCellBlink);
  EXPECT_EQ(hp.Attr(1, 3).flags, kCellBlink) << "the gap filled with spaces shows it too";
}

TEST(TermHpEnhancements, ASetMidLineStopsAtALaterStart) {
  TermHpHarness hp;
  // The later start is made first: underline at 5, then reverse at 2. Reverse covers columns 2 to
  // 4 and must leave 5 onwards alone.
  hp.Feed("abcdefgh\x1b&a0y5C\x1b&dD\x1b&a0y2C\x1b&dB");
  EXPECT_EQ(hp.Line(0), "abcdefgh");
  EXPECT_EQ(hp.Attr(0, 1).flags, 0u);
  for (int32_t column = 2; column < 5; ++column) EXPECT_EQ(hp.Attr(0, column).flags, kCellReverse) << column;
  for (int32_t column = 5; column < 8; ++column) EXPECT_EQ(hp.Attr(0, column).flags, kCellUnderline) << column;
  EXPECT_EQ(hp.Terminal().Memory().Enhancement(0, 40), 4u);
}

TEST(TermHpEnhancements, AnyOtherLetterEndsTheEnhancementAndIsShown) {
  TermHpHarness hp;
  hp.Feed("\x1b&dJab\x1b&dZc");
  EXPECT_EQ(hp.Line(0), "abZc");
  // 'J' is 10 from '@', which is 8 + 2, so dim and reverse together.
  EXPECT_EQ(hp.Attr(0, 1).flags, kCellReverse | kCellDim);
  EXPECT_EQ(hp.Attr(0, 2).flags, 0u);
  EXPECT_EQ(hp.Attr(0, 3).flags, 0u);
  // Security: "S" alone, "s" with a letter; other letters after "s" do
  // nothing.
  hp.Feed("\x1b&dSx\x1b&dsBy\x1b&ds1z");
  EXPECT_EQ(hp.Attr(0, 4).flags, kCellHidden);
  EXPECT_EQ(hp.Attr(0, 5).flags, kCellHidden | kCellReverse);
  // The "1" after "s" is swallowed, not shown: z lands in column 6, right after y, with y's
  // enhancement unchanged.
  EXPECT_EQ(hp.Attr(0, 6).flags, kCellHidden | kCellReverse);
}

TEST(TermHpEnhancements, SetOverTextRepaintsOnlyItsAttributes) {
  TermHpHarness hp;
  hp.Feed("hello world\x1b&a0y6C\x1b&dD");
  EXPECT_EQ(hp.Line(0), "hello world");
  EXPECT_EQ(hp.Attr(0, 5).flags, 0u);
  EXPECT_EQ(hp.Attr(0, 6).flags, kCellUnderline);
  EXPECT_EQ(hp.Attr(0, 10).flags, kCellUnderline);
  // This looks at the painted screen, not at display memory, where the enhancement does run on
  // past the text.
  EXPECT_EQ(hp.Attr(0, 11).flags, 0u) << "cells without text are not painted";
  EXPECT_EQ(hp.Cursor(), std::pair(0, 6));
}

TEST(TermHpLineDrawing, ShiftOutDrawsTheRunThroughTheLineDrawingSet) {
  TermHpHarness hp;
  hp.Feed("ab\x0elqk\x0fxy");
  EXPECT_EQ(hp.Char(0, 0), u'a');
  EXPECT_EQ(hp.Char(0, 2), u'\u2556');
  EXPECT_EQ(hp.Char(0, 3), u'\u250c');
  EXPECT_EQ(hp.Char(0, 4), u'\u2556');
  EXPECT_EQ(hp.Char(0, 5), u'x');
  const DisplayMemory& memory = hp.Terminal().Memory();
  EXPECT_EQ(memory.Char(0, 2), u'l') << "memory keeps the character";
  EXPECT_NE(memory.Flags(0, 3) & kFlagLineDrawing, 0u);
  EXPECT_EQ(memory.Flags(0, 5) & kFlagLineDrawing, 0u);
  // SO over existing text redraws it; SI over it brings it back.
  hp.Feed("\x1b&a0y0C\x0e");
  // Shift out at column 0 redraws "ab" and stops at column 2, where the first shift out left its
  // own start.
  EXPECT_EQ(hp.Char(0, 0), u'\u2514');
  EXPECT_EQ(hp.Char(0, 1), u'\u253c');
  EXPECT_EQ(hp.Char(0, 2), u'\u2556');
  EXPECT_EQ(hp.Char(0, 5), u'x') << "a later start ends the run";
  // Neither shift moves the cursor, so this one also applies from column 0 and takes back just the
  // two cells.
  hp.Feed("\x0f");
  EXPECT_EQ(hp.Char(0, 0), u'a');
  EXPECT_EQ(hp.Char(0, 1), u'b');
  EXPECT_EQ(hp.Char(0, 2), u'\u2556');
}

TEST(TermHpLineDrawing, TheDrawingKeepsTheEnhancementOfItsCell) {
  TermHpHarness hp;
  // Shift out changes the character set only; the reverse begun at column 0 runs on through it.
  hp.Feed("\x1b&dBa\x0eq\x0f");
  EXPECT_EQ(hp.Attr(0, 1).flags, kCellReverse);
  EXPECT_EQ(hp.Char(0, 1), u'\u250c');
}

TEST(TermHpDisplayFunctions, ControlsAreShownAndCarriageReturnAlsoMoves) {
  TermHpHarness hp;
  const auto maps = hp.Terminal().CharMaps();
  // The expected glyphs come from the terminal's own map, so the test does not depend on which
  // symbols it holds.
  const auto& shown = *maps[static_cast<size_t>(kDisplayFunctionsMap)];
  hp.Feed("\x1bY");
  EXPECT_EQ(hp.IntProperty(u"DisplayFns"), 1);
  // Shown cell by cell this is a, BEL, ESC, &, d, B, CR in columns 0 to 6. The carriage return
  // then also starts the next line, so "b" lands on row 1 without a line feed.
  hp.Feed("a\a\x1b&dB\rb");
  EXPECT_EQ(hp.Bells(), 0);
  EXPECT_EQ(hp.Char(0, 0), u'a');
  EXPECT_EQ(hp.Char(0, 1), shown.Map(0x07));
  EXPECT_EQ(hp.Char(0, 2), shown.Map(0x1b));
  EXPECT_EQ(hp.Char(0, 3), u'&');
  EXPECT_EQ(hp.Char(0, 5), u'B');
  EXPECT_EQ(hp.Char(0, 6), shown.Map(0x0d));
  EXPECT_EQ(hp.Line(1), "b");
  EXPECT_EQ(hp.Attr(0, 3).flags, 0u) << "the sequence is shown, not acted on";
  // ESC Z is shown and ends the mode.
  hp.Feed("\x1bZ\a\r\n");
  EXPECT_EQ(hp.IntProperty(u"DisplayFns"), 0);
  EXPECT_EQ(hp.Bells(), 1);
  EXPECT_EQ(hp.Line(1), "b");
  EXPECT_EQ(hp.Cursor(), std::pair(2, 0));
}

TEST(TermHpDisplayFunctions, TheSettingSwitchesTheMode) {
  TermHpHarness hp;
  // The bell is the probe: in the mode BEL is displayed instead of rung.
  hp.SetIntProperty(u"DisplayFns", 1);
  hp.Feed("\a");
  EXPECT_EQ(hp.Bells(), 0);
  hp.SetIntProperty(u"DisplayFns", 0);
  hp.Feed("\a");
  EXPECT_EQ(hp.Bells(), 1);
}

}  // namespace
}  // namespace ql::termhp::test
