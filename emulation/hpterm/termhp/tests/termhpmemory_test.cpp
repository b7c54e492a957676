// Display memory and the window over it: lines growing past the memory's
// end (lost, or printed with LOG TOP), memory lock and "MEMORY FULL",
// locked rows, clearing, inserting lines, paging, the display switched off
// and the width changed.
#include <gtest/gtest.h>

#include <string>

#include "api/moduleexports.h"
#include "termhp/hpkeys.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// Host lines "L0" to "L<count - 1>", each ended by CR LF.
std::string HostLines(int32_t first, int32_t count) {
  std::string text;
  for (int32_t k = first; k < first + count; ++k) text += "L" + std::to_string(k) + "\r\n";
  return text;
}

TEST(TermHpMemory, LinesPastTheEndAreLostFromTheTop) {
  TermHpHarness hp;
  hp.Feed(HostLines(0, 300));
  const HPEm& hpem = hp.Terminal();
  EXPECT_EQ(hpem.LastLine(), 255);
  EXPECT_EQ(hpem.TopLine(), 232);
  EXPECT_EQ(hpem.CursorLine(), 255);
  EXPECT_EQ(hp.MemoryText(0), "L45");
  EXPECT_EQ(hp.MemoryText(254), "L299");
  EXPECT_EQ(hp.Line(0), "L277");
  EXPECT_EQ(hp.Line(22), "L299");
  EXPECT_EQ(hp.Line(23), "");
  EXPECT_EQ(hp.Cursor(), std::pair(23, 0));
  EXPECT_EQ(hp.Printed(), "");
}

TEST(TermHpMemory, LogTopPrintsTheLostLinesInOrder) {
  TermHpHarness hp;
  hp.SetIntProperty(u"LogTop", 1);
  EXPECT_TRUE(hp.Terminal().PrinterOpen());
  hp.Feed(HostLines(0, 300));
  std::string expected;
  for (int32_t k = 0; k < 45; ++k) expected += "L" + std::to_string(k) + "\r\n";
  EXPECT_EQ(hp.Printed(), expected);
  // The kernel ending the job ends the log; the job is not closed twice.
  hp.Emulation().Notify(kEmNotifyPrintJobClosed);
  EXPECT_EQ(hp.IntProperty(u"LogTop"), 0);
  EXPECT_FALSE(hp.Terminal().PrinterOpen());
  hp.Feed(HostLines(300, 5));
  EXPECT_EQ(hp.Printed(), expected);
  EXPECT_EQ(hp.Kernel().printCloses, 0);
}

TEST(TermHpMemory, LogBottomPrintsEachLineALineFeedLeaves) {
  TermHpHarness hp;
  hp.SetIntProperty(u"LogBottom", 1);
  hp.Feed("one\r\ntwo\r\n");
  EXPECT_EQ(hp.Printed(), "one\r\ntwo\r\n");
  hp.SetIntProperty(u"LogBottom", 0);
  EXPECT_EQ(hp.Kernel().printCloses, 1);
  hp.Feed("three\r\n");
  EXPECT_EQ(hp.Printed(), "one\r\ntwo\r\n");
}

TEST(TermHpMemory, ARefusingPrinterLeavesTheLogOff) {
  TermHpHarness hp;
  hp.Kernel().printerRefuses = true;
  hp.SetIntProperty(u"LogBottom", 1);
  EXPECT_EQ(hp.IntProperty(u"LogBottom"), 0);
  EXPECT_FALSE(hp.Terminal().PrinterOpen());
  hp.Feed("one\r\ntwo\r\n");
  EXPECT_EQ(hp.Printed(), "");
  EXPECT_EQ(hp.Kernel().printCloses, 0);
  EXPECT_EQ(hp.Line(1), "two");
}

TEST(TermHpMemory, MemoryLockOnRowZeroRefusesLinesWhenFull) {
  TermHpHarness hp;
  hp.Feed("\x1bl");
  EXPECT_TRUE(hp.Terminal().MemoryFullMode());
  EXPECT_EQ(hp.Terminal().LockedRows(), 0);
  hp.Feed(HostLines(0, 300));
  EXPECT_EQ(hp.Line(24), "MEMORY FULL");
  EXPECT_EQ(hp.Line(25), "Press RETURN to clear");
  EXPECT_EQ(hp.Terminal().LastLine(), 255);
  EXPECT_EQ(hp.MemoryText(0), "L0");
  EXPECT_EQ(hp.MemoryText(255), "L255");
  // Nothing more enters memory while the message is up.
  hp.Feed("more");
  EXPECT_EQ(hp.MemoryText(255), "L255");
  hp.PressKey(kKeyReturn);
  hp.Feed("\x1bm");
  EXPECT_FALSE(hp.Terminal().MemoryLocked());
  EXPECT_FALSE(hp.Terminal().MemoryFullMode());
  hp.Feed("\r\nafter");
  EXPECT_EQ(hp.MemoryText(0), "L1");
  EXPECT_EQ(hp.MemoryText(255), "after");
}

TEST(TermHpMemory, LockedRowsStayWhileTheRestScrolls) {
  TermHpHarness hp;
  hp.Feed(HostLines(0, 5));
  EXPECT_EQ(hp.Cursor(), std::pair(5, 0));
  hp.Feed("\x1bl");
  EXPECT_FALSE(hp.Terminal().MemoryFullMode());
  EXPECT_EQ(hp.Terminal().LockedRows(), 5);
  hp.Feed(HostLines(5, 60));
  for (int32_t row = 0; row < 5; ++row) EXPECT_EQ(hp.Line(row), "L" + std::to_string(row)) << row;
  EXPECT_EQ(hp.Line(22), "L64");
  EXPECT_EQ(hp.Line(5), "L47");
  EXPECT_EQ(hp.Cursor(), std::pair(23, 0));
  // Rolled back to the top, memory is in order again.
  hp.Feed("\x1bH");
  for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(hp.Line(row), "L" + std::to_string(row)) << row;
  EXPECT_EQ(hp.Cursor(), std::pair(5, 0));
}

TEST(TermHpMemory, PagesMoveByTheRowsBelowTheLockedOnes) {
  TermHpHarness hp;
  hp.Feed(HostLines(0, 100));
  hp.Feed("\x1bH\x1b&a3Y\x1bl");
  ASSERT_EQ(hp.Terminal().LockedRows(), 3);
  hp.Feed("\x1bU");
  EXPECT_EQ(hp.Line(0), "L0");
  EXPECT_EQ(hp.Line(2), "L2");
  EXPECT_EQ(hp.Line(3), "L24");
  EXPECT_EQ(hp.Line(23), "L44");
  EXPECT_EQ(hp.Cursor(), std::pair(3, 0));
  hp.Feed("\x1bV");
  EXPECT_EQ(hp.Line(2), "L2");
  EXPECT_EQ(hp.Line(3), "L3");
  EXPECT_EQ(hp.Line(23), "L23");
  // Without locked rows a page is 24 lines, and the last page shows the
  // last line at the top at most.
  hp.Feed("\x1bm\x1bU");
  EXPECT_EQ(hp.Terminal().TopLine(), 24);
  EXPECT_EQ(hp.Line(0), "L24");
  hp.Feed("\x1bU\x1bU\x1bU\x1bU\x1bU");
  EXPECT_EQ(hp.Terminal().TopLine(), 100);
  EXPECT_EQ(hp.Line(0), "");
  hp.Feed("\x1bV");
  EXPECT_EQ(hp.Line(0), "L76");
}

TEST(TermHpMemory, RollUpAndDownMoveTheWindowByOneLine) {
  TermHpHarness hp;
  hp.Feed(HostLines(0, 30));
  EXPECT_EQ(hp.Terminal().TopLine(), 7);
  hp.Feed("\x1bT\x1bT");
  EXPECT_EQ(hp.Line(0), "L5");
  EXPECT_EQ(hp.Line(23), "L28");
  EXPECT_EQ(hp.Cursor(), std::pair(23, 0));
  hp.Feed("\x1bS");
  EXPECT_EQ(hp.Line(0), "L6");
  EXPECT_EQ(hp.Line(23), "L29");
  hp.Feed("\x1bH\x1bT");
  EXPECT_EQ(hp.Terminal().TopLine(), 0);
}

TEST(TermHpMemory, ClearDisplayAtHomeAndElsewhere) {
  TermHpHarness hp;
  hp.Feed("row0\r\nrow1\r\nrow2\r\nrow3");
  hp.Feed("\x1b&a1y2C\x1bJ");
  EXPECT_EQ(hp.Line(0), "row0");
  EXPECT_EQ(hp.Line(1), "ro");
  EXPECT_EQ(hp.Line(2), "");
  EXPECT_EQ(hp.Line(3), "");
  EXPECT_EQ(hp.Terminal().LastLine(), 1);
  // From column 0 of a row, the row above is the last in use.
  hp.Feed("\x1b&a1y0C\x1bJ");
  EXPECT_EQ(hp.Line(1), "");
  EXPECT_EQ(hp.Terminal().LastLine(), 0);
  hp.Feed("\x1bH\x1bJ");
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Terminal().LastLine(), 0);
  EXPECT_EQ(hp.Terminal().Memory().TextEnd(0), 0);
}

// A clear leaves alone the lines nothing was put in since the last one;
// a line that holds only an enhancement (moved below the cursor's line, so
// that the clear takes it as a whole line), text, edits, lines lost off
// the top or moved are cleared all the same. Each clear ends with every
// cell of memory as never written.
TEST(TermHpMemory, EveryClearLeavesNoCellWritten) {
  const std::string steps[] = {
      "\x1bH\x1b&dB\x1bL",                         // an enhancement alone, moved down a line
      "\x1b&a6y0Ctext\x1b&a6y2C\x1b&dJ",            // text and an enhancement
      "\x1b&a2y0C\x1bQab\x1bR\x1b&a2y0C\x1bP",     // a character inserted, then deleted
      "\x1b&a23y0C" + HostLines(0, 30),            // lines lost off the top
      "\x1b&a4y0Cab\x1bL\x1bL\x1bM",              // lines inserted and deleted
  };
  TermHpHarness hp;
  for (const std::string& step : steps) {
    hp.Feed(step + "\x1bH\x1bJ");
    const DisplayMemory& memory = hp.Terminal().Memory();
    for (int32_t line = 0; line < memory.Lines(); ++line)
      for (int32_t column = 0; column < memory.Columns(); ++column) {
        ASSERT_EQ(memory.Char(line, column), u'\0') << step << " line " << line << " column " << column;
        ASSERT_EQ(memory.Flags(line, column), 0u) << step << " line " << line << " column " << column;
        ASSERT_EQ(memory.Attr(line, column), EnhancementAttribute(0)) << step << " line " << line;
      }
  }
}

TEST(TermHpMemory, ClearLineKeepsTheEnhancementBeforeTheCursor) {
  TermHpHarness hp;
  hp.Feed("ab\x1b&dBcdef\x1b&a0y4C\x1bK");
  EXPECT_EQ(hp.Line(0), "abcd");
  EXPECT_EQ(hp.Terminal().Memory().Enhancement(0, 10), 2u);
  hp.Feed("gh");
  EXPECT_EQ(hp.Attr(0, 4).flags, kCellReverse);
  hp.Feed("\x1b&a0y0C\x1bK");
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Terminal().Memory().Enhancement(0, 4), 0u);
}

TEST(TermHpMemory, InsertAndDeleteLines) {
  TermHpHarness hp;
  hp.Feed("one\r\ntwo\r\nthree");
  // Below the last line in use an insert does nothing.
  hp.Feed("\x1b&a1y0C\x1b" "B\x1b" "B\x1b" "B\x1bL");
  EXPECT_EQ(hp.Cursor(), std::pair(4, 0));
  EXPECT_EQ(hp.Terminal().LastLine(), 2);
  EXPECT_EQ(hp.Line(2), "three");
  hp.Feed("\x1b&a1y3C\x1bL");
  EXPECT_EQ(hp.Line(1), "");
  EXPECT_EQ(hp.Line(2), "two");
  EXPECT_EQ(hp.Line(3), "three");
  EXPECT_EQ(hp.Terminal().LastLine(), 3);
  hp.Feed("\x1b&a0y2C\x1bM");
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Line(1), "two");
  EXPECT_EQ(hp.Line(2), "three");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
  EXPECT_EQ(hp.Terminal().LastLine(), 2);
}

TEST(TermHpMemory, InsertLineInAFullMemory) {
  TermHpHarness hp;
  hp.Feed(HostLines(0, 255));
  hp.Feed("L255");
  ASSERT_EQ(hp.Terminal().LastLine(), 255);
  // The top line of memory goes, the window moving up with the lines
  // above the cursor: the rows above it show what they showed.
  hp.Feed("\x1b&a10Y\x1bL");
  EXPECT_EQ(hp.MemoryText(0), "L1");
  EXPECT_EQ(hp.Terminal().TopLine(), 231);
  EXPECT_EQ(hp.Line(0), "L232");
  EXPECT_EQ(hp.Line(9), "L241");
  EXPECT_EQ(hp.Line(10), "");
  EXPECT_EQ(hp.Line(11), "L242");
  EXPECT_EQ(hp.Line(23), "L254");
  // In memory-full mode it is refused.
  hp.Feed("\x1bH\x1bl\x1b&a10Y\x1bL");
  EXPECT_EQ(hp.Line(24), "MEMORY FULL");
  EXPECT_EQ(hp.MemoryText(10), "L11");
}

TEST(TermHpMemory, TheDisplaySwitchedOffAndOn) {
  TermHpHarness hp;
  hp.Feed("shown");
  hp.Feed("\x1b&w13F");
  EXPECT_FALSE(hp.Terminal().DisplayEnabled());
  EXPECT_EQ(hp.Line(0), "");
  CursorDetailsRecord details{};
  hp.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(details.visible, 0);
  hp.Feed(" and hidden\r\nbelow");
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Line(1), "");
  hp.Feed("\x1b&w12F");
  EXPECT_TRUE(hp.Terminal().DisplayEnabled());
  EXPECT_EQ(hp.Line(0), "shown and hidden");
  EXPECT_EQ(hp.Line(1), "below");
  hp.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(details.visible, 1);
  EXPECT_EQ(hp.Cursor(), std::pair(1, 5));
}

TEST(TermHpMemory, AWidthOf132KeepsTheLinesText) {
  TermHpHarness hp;
  hp.Feed("first\r\nsecond");
  hp.Kernel().ClearMessages();
  hp.Feed("\x1b&w6f132X");
  EXPECT_EQ(hp.Columns(), 132);
  EXPECT_EQ(hp.ScreenSizesSent(), std::vector<LPARAM>{24 | (132 << 16)});
  EXPECT_EQ(hp.Line(0), "first");
  EXPECT_EQ(hp.Line(1), "second");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
  hp.Feed("\x1b&a0y125CX");
  EXPECT_EQ(hp.Line(0), "first" + std::string(120, ' ') + "X");
  // And back: the columns past 80 go.
  hp.Feed("\x1b&w6f80X");
  EXPECT_EQ(hp.Columns(), 80);
  EXPECT_EQ(hp.Line(0), "first");
  EXPECT_EQ(hp.Terminal().Memory().TextEnd(0), 80);
}

}  // namespace
}  // namespace ql::termhp::test
