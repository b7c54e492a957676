// Writing and the cursor: wrapping at the margin, the status row, the
// moves with their ends, tabs, addressing, text the sequences leave, the
// eighth bit and a reset's size.
#include <gtest/gtest.h>

#include <string>

#include "prime250harness.h"

namespace ql::prime250::test {
namespace {

using Cursor = std::pair<int32_t, int32_t>;

TEST(Prime250Writing, AutowrapAtTheLastColumnAndRow) {
  Prime250Harness prime;
  prime.Feed("\x1b" "0!p" "AB");
  EXPECT_EQ(prime.Line(0), std::string(79, ' ') + "A");
  EXPECT_EQ(prime.Line(1), "B");
  EXPECT_EQ(prime.Cursor(), Cursor(1, 1));
  // On the last row the screen scrolls up.
  prime.Feed("\x1b" "0!!top\x1b" "08pZ");
  EXPECT_EQ(prime.Cursor(), Cursor(23, 0));
  EXPECT_EQ(prime.Line(22), std::string(79, ' ') + "Z");
  EXPECT_EQ(prime.Line(0), "B");
}

TEST(Prime250Writing, WithoutAutowrapTheLastColumnIsOverwritten) {
  Prime250Harness prime;
  prime.Set(u"Autowrap", 0);
  prime.Feed("\x1b" "0!oXYZW");
  EXPECT_EQ(prime.Line(0), std::string(78, ' ') + "XW");
  EXPECT_EQ(prime.Line(1), "");
  EXPECT_EQ(prime.Cursor(), Cursor(0, 79));
  // CSI 9 l turns it back on, CSI 9 h off.
  prime.Feed("\x1b[9l\x1b" "0!pAB");
  EXPECT_EQ(prime.Line(1), "B");
  prime.Feed("\x1b[9h\x1b" "0#pCD");
  EXPECT_EQ(prime.Line(2), std::string(79, ' ') + "D");
}

TEST(Prime250Writing, TextOnTheStatusRowDoesNotWrap) {
  Prime250Harness prime;
  prime.Feed("\x1b$V" + std::string(85, 'h'));
  EXPECT_EQ(prime.Cursor(), Cursor(24, 79));
  EXPECT_EQ(prime.StatusLine(), std::string(80, 'h'));
  EXPECT_EQ(prime.Line(0), "");
}

// The cursor's moves, each from where the bytes before it put it.
TEST(Prime250Writing, CursorMoves) {
  struct Case {
    const char* bytes;
    Cursor cursor;
  };
  const Case cases[] = {
      // CursorLeft by n moves by n mod columns.
      {"\x1b" "0%+\x1b[85D", {4, 5}},
      {"\x1b" "0%+\x1b[80D", {4, 10}},
      {"\x1b" "0%#\x1b[5D", {3, 77}},
      {"\x1b" "0!!\x08", {0, 79}},
      {"\x1b" "0%!\x08", {3, 79}},
      {"\x1b" "0%o\x1b[5C", {5, 3}},
      {"\x1b" "08o\x1b[5C", {23, 3}},
      // CursorRight has no such reduction.
      {"\x1b" "0%!\x1b[85C", {5, 5}},
      {"\x1b" "0%%\x1b[1d", {0, 4}},
      {"\x1b" "0%%\x1b[0d", {0, 4}},
      {"\x1b" "0%%\x1b[d", {0, 4}},
      {"\x1b" "0%%\x1b[>d", {0, 4}},
      {"\x1b" "0%%\x1b[30d", {4, 4}},
      {"\x1b" "0%%\x1b[24d", {23, 4}},
      {"\x1b" "0%%\x1b[30G", {4, 29}},
      {"\x1b" "0%%\x1b[90G", {4, 4}},
      {"\x1b" "0%%\x1b[0G", {4, 0}},
      {"\x1b" "0%%\x1b[3;7H", {2, 6}},
      {"\x1b" "0%%\x1b[0;0f", {0, 0}},
      {"\x1b" "0%%\x1b[H", {0, 0}},
      {"\x1b" "0%%\x1b$A", {0, 0}},
      {"\x1b" "0%%\x1b$B", {0, 0}},
      {"\x1b" "0%%\x1b[2E", {6, 0}},
      {"\x1b" "0%%\x1b[2F", {2, 0}},
      {"\x1b" "0%%\x1b[9A", {0, 4}},
      {"\x1b" "0%%\x1b[30B", {23, 4}},
      {"\x1b" "0%%\x1bM\x1bM", {2, 4}},
      {"\x1b" "0!%\x1bM", {0, 4}},
      {"\x1b" "08%\x1b" "D", {23, 4}},
      // ESC E on the last row does nothing; elsewhere it starts the next row.
      {"\x1b" "08%\x1b" "E", {23, 4}},
      {"\x1b" "0%%\x1b" "E", {5, 0}},
      // Addressing: "!" is 1, a space or less is clamped.
      {"\x1b" "0%%\x1b" "0!!", {0, 0}},
      {"\x1b" "0%%\x1b" "0  ", {0, 0}},
      {"\x1b" "0\x7f\x7f", {23, 79}},
      // Control characters inside a character parameter are parameters.
      {"\x1b" "0%%\x1b" "0\r\n", {0, 0}},
      // ESC $ O saves, ESC $ Q restores.
      {"\x1b" "0&(\x1b$O\x1b" "0!!\x1b$Q", {5, 7}},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.Feed(c.bytes);
    EXPECT_EQ(prime.Cursor(), c.cursor) << ::testing::PrintToString(std::string(c.bytes));
  }
}

// A place saved on a larger screen comes back held to the smaller one.
TEST(Prime250Writing, RestoreAfterTheScreenShrank) {
  Prime250Harness prime;
  prime.Feed("\x1b[3N\x1b[27;120H\x1b$O\x1b[1N\x1b$Q");
  EXPECT_EQ(prime.Cursor(), Cursor(23, 79));
  prime.Feed("\x1b[3N\x1b$V\x1b[1N\x1b$U");
  EXPECT_EQ(prime.Cursor(), Cursor(0, 0));
}

TEST(Prime250Writing, LineFeedScrollsOnTheLastRow) {
  Prime250Harness prime;
  prime.Feed("first\x1b" "08!last\n");
  EXPECT_EQ(prime.Cursor(), Cursor(23, 4));
  EXPECT_EQ(prime.Line(22), "last");
  EXPECT_EQ(prime.Line(0), "");
  // CSI 20 h adds a carriage return.
  prime.Feed("\x1b[20hx\n");
  EXPECT_EQ(prime.Cursor(), Cursor(23, 0));
}

TEST(Prime250Writing, Tabs) {
  struct Case {
    const char* bytes;
    Cursor cursor;
  };
  const Case cases[] = {
      {"\t", {0, 8}},
      {"\x1b" "0!)\t", {0, 16}},
      // Stops at 80 and above lie outside the screen.
      {"\x1b" "0!i\t", {1, 8}},
      {"\x1b" "0!p\t", {1, 8}},
      {"\x1b" "08p\t", {23, 8}},
      {"\x1b[5I", {0, 8}},
      // CSI Z wraps back to the row above, or row 0's last stop.
      {"\x1b" "0%$\x1b[Z", {3, 72}},
      {"\x1b" "0!$\x1b[Z", {0, 72}},
      {"\x1b" "0!3\x1b[2Z", {0, 8}},
      // ESC H and CSI 0 W set a stop, CSI 2 W clears it, CSI 5 W all.
      {"\x1b" "0!$\x1bH\x1b" "0!!\t", {0, 3}},
      {"\x1b" "0!$\x1b[0W\x1b" "0!!\t", {0, 3}},
      {"\x1b" "0!)\x1b[2W\x1b" "0!!\t", {0, 16}},
      {"\x1b[5W\x1b" "0!$\t", {0, 3}},
      {"\x1b[5W\x1b" "0!$\x1b[Z", {0, 3}},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.Feed(c.bytes);
    EXPECT_EQ(prime.Cursor(), c.cursor) << ::testing::PrintToString(std::string(c.bytes));
  }
  Prime250Harness wide;
  wide.Feed("\x1b[3N\x1b" "0!\x9e\t");
  EXPECT_EQ(wide.Cursor(), Cursor(0, 128));
  wide.Feed("\t");
  EXPECT_EQ(wide.Cursor(), Cursor(1, 8));
}

// What reaches the screen as text: a sequence broken off, a sequence the
// table lacks, DEL, NUL and the eighth bit.
TEST(Prime250Writing, TextTheSequencesLeave) {
  struct Case {
    const char* bytes;
    size_t length;
    std::u16string row;
  };
  const Case cases[] = {
      {"\x1b[5\x1b[H", 7, u"\x1b[H"},
      {"\x1bY", 2, u"Y"},
      {"\x1b[5z", 4, u"z"},
      {"a\x7f" "b", 3, u"a\x2592" "b"},
      {"a\0b", 3, u"ab"},
      {"\x1b[7m\x1b" "0!!x\x1b[mx", 14, u"xx"},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.Feed({c.bytes, c.length});
    std::u16string row;
    for (int32_t column = 0; column < static_cast<int32_t>(c.row.size()); ++column) row += prime.Char(0, column);
    EXPECT_EQ(row, c.row) << ::testing::PrintToString(std::string(c.bytes, c.length));
  }
}

TEST(Prime250Writing, TheEighthBit) {
  Prime250Harness kept;
  kept.Feed("\xc1");
  // Kept, it is no printable code and reaches the screen alone through the
  // display map.
  EXPECT_EQ(kept.Char(0, 0), u'\xc1');
  EXPECT_EQ(kept.Cursor(), Cursor(0, 1));
  Prime250Harness stripped;
  stripped.Set(u"Strip8thBit", 0);
  stripped.Feed("\xc1");
  EXPECT_EQ(stripped.Line(0), "A");
}

TEST(Prime250Writing, RepeatLastCharAfterAnSgr) {
  Prime250Harness prime;
  prime.Feed("q\x1b[4m\x1b[3b");
  EXPECT_EQ(prime.Line(0), "qqqq");
  EXPECT_EQ(prime.Attr(0, 0), kPlain);
  EXPECT_EQ(prime.Attr(0, 1), Attribute(kCellUnderline, 0, 15));
  prime.Feed("\x1b[0b");
  EXPECT_EQ(prime.Line(0), "qqqqq");
}

TEST(Prime250Writing, InsertModeWithTheScreenExtent) {
  Prime250Harness prime;
  prime.Feed("\x1b[9h\x1b" "0!o12\x1b" "0\"o34\x1b" "08o56\x1b[9l\x1b" "0!nX\x1b[4hI");
  // The last character of each row goes on to the start of the next; the
  // screen's last cell is lost.
  EXPECT_EQ(prime.Line(0), std::string(77, ' ') + "XI1");
  EXPECT_EQ(prime.Line(1), "2" + std::string(78, ' ') + "3");
  EXPECT_EQ(prime.Line(2), "4");
  EXPECT_EQ(prime.Line(23), std::string(79, ' ') + "5");
  // With the line extent (CSI 1 Q) the row alone shifts.
  prime.Feed("\x1b[1Q\x1b" "0%!ab\x1b" "0%!J");
  EXPECT_EQ(prime.Line(4), "Jab");
  EXPECT_EQ(prime.Line(5), "");
}

TEST(Prime250Writing, AResetReturnsTo24By80) {
  Prime250Harness prime;
  prime.Set(u"ScreenHeight", 30).Set(u"ScreenWidth", 100);
  ASSERT_EQ(prime.Rows(), 31);
  prime.Feed("\x1b" "c");
  EXPECT_EQ(prime.Rows(), 25);
  EXPECT_EQ(prime.Columns(), 80);
  EXPECT_EQ(prime.Get(u"ScreenWidth"), 80);
  EXPECT_EQ(prime.Get(u"ScreenHeight"), 24);
  EXPECT_EQ(prime.Sent(), "\x10");
}

}  // namespace
}  // namespace ql::prime250::test
