// The resets, the modes, the block-mode initialisation and the layout of
// screen formats and page counts.
#include <gtest/gtest.h>

#include <string>

#include "blockstore/memory.h"
#include "emulbase/emulsession.h"
#include "tandem653/tandem653sequences.h"
#include "tandem653harness.h"

namespace ql::tandem::test {
namespace {

// The memory row's characters as UTF-8, trailing blanks dropped.
std::string MemoryRow(const Tandem653Harness& t, int32_t row) {
  // Reads the store's memory instead of the screen, so pages that are not shown can be checked.
  // Rows run on through the pages: with 24 rows each, row 30 is row 6 of page 2.
  const block::BlockMemory& memory = *t.Store().Memory();
  std::string text;
  for (int32_t column = 0; column < memory.Columns(); ++column)
    text += static_cast<char>(memory.Character(row, column));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// Writes straight into memory, past the parser, the cursor and the fields, so a test can fill any
// page in either mode. The text must fit in one row.
void PutText(Tandem653Harness& t, int32_t row, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    t.Store().Memory()->PutChar(row, static_cast<int32_t>(i), static_cast<char16_t>(text[i]));
  // The window does not learn of characters put directly into memory; without the repaint the
  // screen would still show the old ones.
  t.Store().CurrentWindow()->RepaintAll();
}

// One layout request and its expected result. rows includes the status line, and statusColumn is
// 16 less than columns: 132 gives 116, 40 gives 24.
struct FormatCase {
  int32_t format;
  int32_t pages;
  int32_t rows;
  int32_t columns;
  int32_t statusColumn;
};

// Besides the real formats, the cases ask for format -1, which is laid out as 25 by 80, and for 0
// and 25 pages, which lie outside the range.
TEST(TandemLayout, EachFormatLaysOutPagesOfItsRowsLessOneAndTheStatusLineBelow) {
  const FormatCase cases[] = {
      {Tandem653Properties::kFormat28x132, 10, 28, 132, 116},
      {Tandem653Properties::kFormat25x40, 3, 25, 40, 24},
      {Tandem653Properties::kFormat28x66, 20, 28, 66, 50},
      {Tandem653Properties::kFormat25x80, 1, 25, 80, 64},
      {-1, 10, 25, 80, 64},
      {Tandem653Properties::kFormat28x132, 0, 28, 132, 116},
      {Tandem653Properties::kFormat28x132, 25, 28, 132, 116},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "format " << c.format << ", " << c.pages << " pages");
    Tandem653Harness t;
    Tandem653Em& terminal = t.Terminal();
    terminal.SetScreenFormat(c.format, c.pages);
    // The page count is brought into 1 to 20: 0 becomes 1 and 25 becomes 20.
    const int32_t pages = std::clamp(c.pages, 1, 20);
    EXPECT_EQ(t.Rows(), c.rows);
    EXPECT_EQ(t.Columns(), c.columns);
    // The status line takes a row of the screen but none of the memory: 10 pages of 28x132 make
    // 270 rows.
    EXPECT_EQ(t.Store().Memory()->Rows(), pages * (c.rows - 1));
    EXPECT_EQ(t.Store().Memory()->Columns(), c.columns);
    for (int32_t slot : {terminal.displayWindow, terminal.spareWindow}) {
      EXPECT_EQ(t.Store().Window(slot)->Height(), c.rows - 1);
      EXPECT_EQ(t.Store().Window(slot)->Width(), c.columns);
      EXPECT_EQ(t.Store().Window(slot)->PageKey(), 1);
    }
    EXPECT_EQ(terminal.statusRow, c.rows - 1);
    EXPECT_EQ(terminal.statusColumn, c.statusColumn);
    // The format is kept as it was asked for, so -1 stays -1 although the layout is that of 25x80.
    EXPECT_EQ(terminal.currentFormat, c.format);
    EXPECT_EQ(terminal.requestedFormat, c.format);
    EXPECT_EQ(terminal.currentPages, pages);
    EXPECT_EQ(terminal.NoOfPages, pages);
    // Pages are numbered from 1 and index this list directly, so it has one entry more than there
    // are pages.
    EXPECT_EQ(terminal.pagePositions.size(), static_cast<size_t>(pages) + 1);
    EXPECT_EQ(t.Shown(c.rows - 1), std::string(static_cast<size_t>(c.statusColumn), ' ') + "CONV");
    EXPECT_EQ(t.Disagreement(), "");
  }
}

TEST(TandemLayout, APageCountAloneResizesAndClearsTheMemory) {
  Tandem653Harness t;
  t.Feed("page one");
  // The format stays the same, so the new page count alone must cause the layout: 4 pages of 24
  // rows are 96 rows.
  t.Terminal().SetScreenFormat(Tandem653Properties::kFormat25x80, 4);
  EXPECT_EQ(t.Store().Memory()->Rows(), 96);
  EXPECT_EQ(t.Line(0), "");
  EXPECT_EQ(t.Columns(), 80);
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(TandemLayout, AMemoryTheStoreCannotHaveLeavesTheLayoutAndRings) {
  Tandem653Harness t;
  t.Feed("kept");
  // Exactly the cells of the present layout, 19200. Ten pages of 28x132 need 35640 and eleven of
  // 25x80 need 21120, so both requests below fail.
  t.Store().Memory()->LimitCells(24 * 80 * 10);
  t.Terminal().SetScreenFormat(Tandem653Properties::kFormat28x132, 10);
  EXPECT_EQ(t.Bells(), 1);
  EXPECT_EQ(t.Columns(), 80);
  // A refused layout must leave format, page count, memory and text as they were; a half-made
  // change would set the window against its memory.
  EXPECT_EQ(t.Terminal().currentFormat, Tandem653Properties::kFormat25x80);
  EXPECT_EQ(t.Store().Memory()->Rows(), 240);
  EXPECT_EQ(t.Line(0), "kept");
  t.Terminal().SetScreenFormat(Tandem653Properties::kFormat25x80, 11);
  EXPECT_EQ(t.Bells(), 2);
  EXPECT_EQ(t.Terminal().currentPages, 10);
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(TandemModes, BlockModeKeepsPageOneAndClearsTheOthers) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  terminal.NoOfPages = 3;
  // NoOfPages is just a setting until it is applied; then 3 pages of 24 rows give the 72 rows that
  // the row numbers below count on.
  terminal.ApplyConfiguration();
  ASSERT_EQ(t.Store().Memory()->Rows(), 72);
  PutText(t, 0, "first page");
  PutText(t, 30, "second page");
  PutText(t, 71, "third page");
  // A position other than the origin, so that its return to 0, 0 shows that the switch resets it.
  terminal.pagePositions[2] = {4, 5};
  terminal.ResetTerminal(Tandem653Em::kResetToBlock);
  EXPECT_TRUE(terminal.InBlockMode());
  EXPECT_EQ(terminal.requestedMode, Tandem653Properties::kBlock);
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kBlockTable);
  EXPECT_EQ(MemoryRow(t, 0), "first page");
  EXPECT_EQ(MemoryRow(t, 30), "");
  EXPECT_EQ(MemoryRow(t, 71), "");
  EXPECT_EQ(t.Line(0), "first page");
  EXPECT_EQ(terminal.pagePositions[2], (block::CellPosition{0, 0}));
  EXPECT_EQ(terminal.moveModeA, Tandem653Em::kBlockMoves);
  EXPECT_EQ(terminal.moveModeB, Tandem653Em::kBlockMoves);
  EXPECT_FALSE(terminal.protectSubmode);
  EXPECT_EQ(t.Shown(24), std::string(64, ' ') + "BLOCK");
  EXPECT_EQ(t.Disagreement(), "");
  // Only from conversational mode.
  PutText(t, 30, "again");
  // Already in block mode, the call must do nothing: clearing the later pages again would erase
  // row 30, which is on page 2.
  terminal.EnterBlockMode();
  EXPECT_EQ(MemoryRow(t, 30), "again");
}

TEST(TandemModes, ClearingWithoutKeepingThePageErasesEveryPage) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  terminal.NoOfPages = 3;
  terminal.ApplyConfiguration();
  // The switch comes before the texts are put, because it clears the pages after the first and
  // would erase row 50 itself.
  terminal.ResetTerminal(Tandem653Em::kResetToBlock);
  PutText(t, 0, "first page");
  PutText(t, 50, "third page");
  terminal.InsertMode = true;
  terminal.insertActive = true;
  t.Session().Tabs().Set(8);
  // Clears page 1 as well, unlike the switch to block mode, and puts back insert mode, the tabs
  // and the character classes.
  terminal.ClearTerminal(Tandem653Em::kClearRelayout);
  EXPECT_EQ(MemoryRow(t, 0), "");
  EXPECT_EQ(MemoryRow(t, 50), "");
  EXPECT_FALSE(terminal.InsertMode);
  EXPECT_FALSE(terminal.insertActive);
  EXPECT_FALSE(t.Session().Tabs().Any());
  EXPECT_EQ(terminal.charClasses, terminal.defaultCharClasses);
  for (int32_t page = 1; page <= 3; ++page) {
    // Each cleared page starts with an implicit protected field; the null check must stop the test
    // before the field is used.
    const block::BlockField* field = t.Store().Memory()->Fields().First(page);
    ASSERT_NE(field, nullptr) << page;
    EXPECT_TRUE(field->implicit);
    EXPECT_TRUE(field->isProtected);
  }
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(TandemModes, BackToConversationalModeFromTheHost) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  terminal.ResetTerminal(Tandem653Em::kResetToBlock);
  t.Feed("block text");
  // Set directly rather than by ESC W, to show that leaving block mode drops the submode.
  terminal.protectSubmode = true;
  const size_t sent = t.Sent().size();
  terminal.ResetTerminal(Tandem653Em::kResetToConversational);
  EXPECT_FALSE(terminal.InBlockMode());
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kConversationalTable);
  EXPECT_FALSE(terminal.protectSubmode);
  EXPECT_EQ(t.Line(0), "");
  // Compared with the length before the switch, as the ENQ CR of the start is already in Sent().
  EXPECT_EQ(t.Sent().size(), sent) << "no ENQ for the host's own switch";
  EXPECT_EQ(terminal.moveModeA, Tandem653Em::kConversationalMoves);
  EXPECT_EQ(t.Shown(24), std::string(64, ' ') + "CONV");
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(TandemResets, AProgramResetInBlockModeReturnsToConversationalModeAtTheNextApply) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  // The values differ from the defaults checked below (70 for BellColumn, 10 for NoOfPages), so
  // each check proves that the reset restored its setting.
  terminal.BellColumn = 12;
  terminal.ReturnFnKey = true;
  terminal.HalfDuplex = true;
  terminal.configL = 1;
  terminal.configU = 40;
  terminal.NoOfPages = 4;
  terminal.ApplyConfiguration();
  terminal.ResetTerminal(Tandem653Em::kResetToBlock);
  ASSERT_TRUE(terminal.InBlockMode());
  // Puts back the settings only. Mode, sequence table, page count and active half duplex follow
  // when the configuration is applied.
  terminal.ProgramReset();
  EXPECT_EQ(terminal.BellColumn, 70);
  EXPECT_EQ(terminal.NoOfPages, 10);
  EXPECT_FALSE(terminal.ReturnFnKey);
  EXPECT_FALSE(terminal.HalfDuplex);
  EXPECT_EQ(terminal.configL, 0);
  EXPECT_EQ(terminal.configU, 0);
  EXPECT_TRUE(terminal.InBlockMode()) << "until the settings are applied";
  terminal.ApplyConfiguration();
  EXPECT_FALSE(terminal.InBlockMode());
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kConversationalTable);
  EXPECT_EQ(terminal.currentPages, 10);
  EXPECT_FALSE(terminal.halfDuplexActive);
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(TandemResets, ASoftResetTakesTheWindowsColoursWhenItHasThem) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  terminal.currentAttribute = Attribute(0, 2, 11);
  terminal.SoftReset();
  EXPECT_EQ(terminal.currentAttribute, Attribute(0, 2, 11)) << "a kernel without a window keeps it";
  // The window has its own current attribute, which a soft reset brings into line with the
  // terminal's.
  EXPECT_EQ(t.Store().CurrentWindow()->CurrentAttribute(), Attribute(0, 2, 11));
  t.Kernel().windowAttribute = Attribute(0, 4, 7);
  // Locks the keyboard first, so the soft reset has a lock to lift and a status text to replace.
  terminal.LockKeyboard();
  EXPECT_EQ(t.Shown(24), std::string(64, ' ') + "KBD LOCKED");
  terminal.SoftReset();
  EXPECT_EQ(terminal.currentAttribute, Attribute(0, 4, 7));
  EXPECT_FALSE(terminal.keyboardLocked) << "page 1 is shown";
  EXPECT_EQ(t.Shown(24), std::string(64, ' ') + "CONV");
  EXPECT_EQ(t.Attr(24, 0), Attribute(0, 4, 7));
  // The status line's own record has 0x10 in its flags, while the cell read from the screen has 0;
  // only the colours are the same.
  EXPECT_EQ(terminal.statusAttributes[0], Attribute(0x10, 4, 7));
  EXPECT_EQ(terminal.statusText[0], u' ');
}

TEST(TandemResets, EveryResetOfTheTerminalAsksTheHostInConversationalModeOnly) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  // Each ENQ CR is two bytes, so the lengths below count the questions: 6 bytes are three and 8
  // are four.
  EXPECT_EQ(t.Sent(), "\x05\r");
  t.Session().Reset(0, 0, 0);
  EXPECT_EQ(t.Sent(), "\x05\r\x05\r");
  t.Session().SetDefaults(0, 0, 0);
  EXPECT_EQ(t.Sent(), "\x05\r\x05\r\x05\r");
  terminal.ResetTerminal(Tandem653Em::kResetSoft);
  EXPECT_EQ(t.Sent().size(), 6u) << "a soft reset sends nothing";
  terminal.ResetTerminal(Tandem653Em::kResetToBlock);
  // The switch to block mode before this sends nothing. This reset leaves block mode and asks,
  // while a switch to conversational mode by ResetTerminal stays silent.
  t.Session().Reset(0, 0, 0);
  EXPECT_EQ(t.Sent().size(), 8u) << "the emulation reset ends in conversational mode";
  EXPECT_FALSE(terminal.InBlockMode());
}

TEST(TandemResets, TheClearScreenOfTheKernelClearsThePageAndHomes) {
  Tandem653Harness t;
  t.Feed("some text");
  // The text has left the cursor at column 9, so the check for 0, 0 proves that it was moved home.
  t.Session().ClearScreen(0, 0, 0);
  EXPECT_EQ(t.Line(0), "");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(t.Disagreement(), "");
}

}  // namespace
}  // namespace ql::tandem::test
