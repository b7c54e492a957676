// The 25th row: the terminal status line, the user line and its entry,
// the blank row, the poll that hands the kernel the cursor, and the width.
#include <gtest/gtest.h>

#include <string>

#include "freedomharness.h"

namespace ql::freedom::test {
namespace {

const std::string kBar = "\u2502";

// The status line of a new session: fields four blanks, three blanks,
// "DUPE", "EDT" with "L", four, four and four blanks, "FDX", four blanks.
std::string NewSessionStatus(const std::string& row = "01", const std::string& column = "001") {
  // The position ends at column 14, the nine bars stand at 15, 20, 24, 29, 34, 39, 44, 49 and 53,
  // and the last blank is column 57, so the fields take 58 columns.
  return " PRC = 0 " + row + " " + column + kBar + "    " + kBar + "   " + kBar + "DUPE" + kBar + "EDTL" + kBar +
         "    " + kBar + "    " + kBar + "    " + kBar + "FDX" + kBar + "    ";
}

TEST(FreedomStatusLine, ANewSessionShowsTheTerminalStatusLine) {
  FreedomHarness f;
  f.Poll();
  EXPECT_EQ(f.Rows(), 25);
  EXPECT_EQ(f.Columns(), 80);
  // The padding is counted in columns, 80 - 58 = 22. The string's size would not do, since a bar
  // is one column but three bytes in UTF-8.
  const std::string expected = NewSessionStatus() + std::string(80 - 58, ' ');
  EXPECT_EQ(f.StatusRow(), expected);
  EXPECT_EQ(f.Attr(24, 0).flags, 0x10u);
  EXPECT_EQ(f.Attr(24, 79).flags, 0x10u);
  const auto& text = f.Terminal().StatusText();
  EXPECT_EQ(text[15], u'\u2502');
  EXPECT_EQ(text[57], u' ');
}

TEST(FreedomStatusLine, TheCursorAndThePositionReachTheKernelAtThePoll) {
  FreedomHarness f;
  f.Poll();
  // 329 = 4 * 80 + 9, so the text wraps four times and stops at row 4, column 9, counted from 0.
  // The status line counts from 1 and shows 05 010 after the poll.
  f.Feed(std::string(329, 'x'));
  EXPECT_EQ(f.Terminal().CursorRow(), 4);
  EXPECT_EQ(f.Terminal().CursorColumn(), 9);
  EXPECT_EQ(f.Cursor(), std::make_pair(0, 0)) << "not before the poll";
  EXPECT_EQ(f.StatusRow().substr(0, 15), " PRC = 0 01 001");
  f.Poll();
  EXPECT_EQ(f.Cursor(), std::make_pair(4, 9));
  EXPECT_EQ(f.StatusRow().substr(0, 15), " PRC = 0 05 010");
  EXPECT_FALSE(f.Terminal().StatusDirty());
}

TEST(FreedomUserLine, EntryShowsTheWordAndTheStatusLineComesBack) {
  FreedomHarness f;
  // The literal is split because f is a hex digit and would otherwise join the \x1b escape.
  f.Feed("\x1b" "fhello\r");
  EXPECT_EQ(f.Text(24), "hello");
  EXPECT_EQ(f.Terminal().Modes().DisplayMode(), ModeFlags::kNormal);
  f.Feed("after");
  EXPECT_EQ(f.Text(0), "after") << "text after CR is host text again";
  f.Feed("\x1bh");
  f.Poll();
  EXPECT_EQ(f.StatusRow().substr(0, 9), " PRC = 0 ");
}

TEST(FreedomUserLine, APositionKeepsTheEarlierCharactersBeforeIt) {
  FreedomHarness f;
  f.Feed("\x1b" "fabcdefgh\r");
  // The byte after the tab gives the position as its distance from a space: '(' is 0x28, and 0x28
  // - 0x20 = 8 is the cell after abcdefgh. X goes there and the entry column becomes 9.
  f.Feed("\x1b" "f\t(X");
  EXPECT_EQ(f.Text(24), "abcdefghX");
  EXPECT_EQ(f.Terminal().StatusColumn(), 9);
}

TEST(FreedomUserLine, EntryEndsAtThe79thCharacterOn80Columns) {
  FreedomHarness f;
  // No CR is sent: the 79th character itself ends the entry, so Z goes to the host's screen and
  // index 79 keeps its NUL.
  f.Feed("\x1b" "f" + std::string(79, 'u'));
  EXPECT_EQ(f.Terminal().Modes().DisplayMode(), ModeFlags::kNormal);
  EXPECT_EQ(f.Text(24), std::string(79, 'u'));
  f.Feed("Z");
  EXPECT_EQ(f.Text(0), "Z");
  EXPECT_EQ(f.Terminal().UserStatusLine()[79], u'\0');
}

TEST(FreedomUserLine, APositionOutsideTheLineStoresNothing) {
  FreedomHarness f;
  f.Feed("\x1b" "fkeep\r");
  const auto before = f.Terminal().UserStatusLine();
  // "\x1f" is below a space: position -1. "~" is position 94.
  for (const char* position : {"\x1f", "\x10", "~"}) {
    f.Feed(std::string("\x1b" "f\t") + position + "XYZ\r");
    EXPECT_EQ(f.Terminal().UserStatusLine(), before) << int{position[0]};
    EXPECT_EQ(f.Terminal().Modes().DisplayMode(), ModeFlags::kNormal);
  }
  f.Feed("\x1bg");
  EXPECT_EQ(f.Text(24), "keep");
}

TEST(FreedomStatusRow, BlankUserLineAndTheWidth) {
  FreedomHarness f;
  f.Feed("\x1b" "fuser\r");
  f.Feed("\x1b\x0e");
  EXPECT_EQ(f.Text(24), "");
  EXPECT_EQ(f.Attr(24, 0).flags, 0u);
  f.Feed("\x1bh");
  f.Poll();
  EXPECT_EQ(f.StatusRow().substr(0, 9), " PRC = 0 ") << "ESC h is what shows the status line again";
  f.Feed("\x1bg");
  EXPECT_EQ(f.Text(24), "user");
  f.Feed("\x1bh");
  // Protected writing leaves a non-zero shadow in columns 0 and 1, without which the check for a
  // cleared shadow after the width change would prove nothing.
  f.Feed("\x1b)AB\x1b(");
  EXPECT_NE(f.Terminal().CellFlag(0, 0), 0);
  f.Kernel().ClearMessages();
  f.Feed("\x1b\x16" "1");
  EXPECT_EQ(f.Columns(), 132);
  EXPECT_EQ(f.Terminal().Width, 132);
  EXPECT_EQ(f.Terminal().CellFlag(0, 0), 0) << "the shadow is cleared";
  EXPECT_EQ(f.StatusRow().substr(0, 9), " PRC = 0 ") << "and the status line redrawn";
  ASSERT_EQ(f.KernelMessages().size(), 1u);
  EXPECT_EQ(f.KernelMessages()[0].first, 59u);
  // Rows are in the low half and columns in the high half: 132 * 65536 + 25 = 8650777, with the
  // status row counted among the 25.
  EXPECT_EQ(f.Kernel().messageRecords[0], 25 | 132 << 16);
  f.Kernel().ClearMessages();
  // C lands in column 2, behind the place of AB, and leaves a shadow there that a second clearing
  // would wipe.
  f.Feed("\x1b)C");
  f.Feed("\x1b\x16" "1");
  EXPECT_TRUE(f.KernelMessages().empty()) << "the same width again does nothing";
  EXPECT_NE(f.Terminal().CellFlag(0, 2), 0);
  f.Feed("\x1b\x16" "0");
  EXPECT_EQ(f.Columns(), 80);
}

}  // namespace
}  // namespace ql::freedom::test
