// The row controls: line locks and what they take out of the host rows,
// line sizes up to the status row, a character shown literally, the load
// of the answerback, and protect mode's start.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "freedomharness.h"

namespace ql::freedom::test {
namespace {

using Position = std::pair<int32_t, int32_t>;

// A locked row stays on the display but leaves the line map, the list of rows the host can
// address. At, RowCount and LastRow therefore count in line map rows, while Text, LineAttr and
// Cursor use display rows, and DisplayRow leads from the first to the second. The tests move the
// cursor with the At string, give a control and compare both views. Cursor is read after a Poll.
// The answerback tests use the helper here, which reads the buffer up to its first NUL.
std::u16string AnswerbackText(const FreedomHarness& f) { return f.Terminal().Answerback().data(); }

TEST(FreedomLineLock, ALockedRowLeavesTheHostRows) {
  FreedomHarness f;
  f.LabelRows();
  // The lock takes row 10 out of the map: 25 rows become 24, the last host row goes from 23 to 22,
  // and map row 10 now leads to display row 11.
  f.Feed(At(10, 3) + "\x1b!1");
  EXPECT_EQ(f.Screen(), [] {
    FreedomHarness g;
    g.LabelRows();
    return g.Screen();
  }()) << "the screen does not change";
  EXPECT_EQ(f.Terminal().RowCount(), 24);
  EXPECT_EQ(f.Terminal().LastRow(), 22);
  EXPECT_EQ(f.Terminal().CellFlag(10, 0), 0x80);
  EXPECT_EQ(f.Terminal().DisplayRow(10), 11);
  f.Poll();
  EXPECT_EQ(f.Cursor(), (Position{11, 3})) << "the cursor's row is now shown on display row 11";

  // With kStop a line feed on the last host row does nothing, so the bottom of the shortened map
  // can be tested without a scroll.
  f.Terminal().AutoScroll = TFreedomProperties::kStop;
  f.Feed(At(23, 0));
  EXPECT_EQ(f.At(), (Position{22, 0})) << "addressing stops at the last host row";
  f.Feed(At(21, 0) + "\n");
  EXPECT_EQ(f.At(), (Position{22, 0}));
  f.Feed("\n");
  EXPECT_EQ(f.At(), (Position{22, 0}));
  f.Poll();
  EXPECT_EQ(f.Cursor(), (Position{23, 0}));

  // A scroll copies the host rows past the locked one.
  f.Terminal().AutoScroll = TFreedomProperties::kScroll;
  // The cursor is on the last host row, so this line feed scrolls. Display row 9 takes its text
  // from row 11, the next row in the map, and row 23 is emptied.
  f.Feed("\n");
  EXPECT_EQ(f.Text(9), "row11");
  EXPECT_EQ(f.Text(10), "row10") << "the locked row stays";
  EXPECT_EQ(f.Text(11), "row12");
  EXPECT_EQ(f.Text(22), "row23");
  EXPECT_EQ(f.Text(23), "");
  // So do line insertion and a reverse scroll.
  f.Feed(At(9, 0) + "\x1b" "E");
  EXPECT_EQ(f.Text(9), "");
  EXPECT_EQ(f.Text(10), "row10");
  EXPECT_EQ(f.Text(11), "row11");
  // 0x1E homes the cursor and ESC j on the top row scrolls down. The empty row 9 moves to row 11
  // and "row11" from row 11 to row 12, while row 10 keeps its text.
  f.Feed("\x1e\x1bj");
  EXPECT_EQ(f.Text(0), "");
  EXPECT_EQ(f.Text(1), "row01");
  EXPECT_EQ(f.Text(9), "row09");
  EXPECT_EQ(f.Text(10), "row10");
  EXPECT_EQ(f.Text(12), "row11") << "the rows below went on past the locked row";
}

TEST(FreedomLineLock, ResetKeepsTheCursorOnItsDisplayRow) {
  FreedomHarness f;
  f.Feed(At(10, 3) + "\x1b!1" + At(22, 5));
  ASSERT_EQ(f.Terminal().DisplayRow(22), 23);
  // Unlocking gives the map all 25 rows again. The cursor's map row must change from 22 to 23, or
  // it would jump up one display row.
  f.Feed("\x1b!2");
  EXPECT_EQ(f.Terminal().RowCount(), 25);
  EXPECT_EQ(f.At(), (Position{23, 5}));
  EXPECT_EQ(f.Terminal().CellFlag(10, 0), 0);
  EXPECT_EQ(f.Terminal().DisplayRow(11), 11);
  f.Feed("\x1b!x");
  EXPECT_EQ(f.Terminal().RowCount(), 25) << "other parameters do nothing";
}

TEST(FreedomLineLock, LocksStopWhenOneHostRowIsLeft) {
  FreedomHarness f;
  // Each lock takes out the row then at the top of the map. 23 of the 30 count, 25 - 23 = 2, and
  // the rest must leave the last host row and the status row alone.
  for (int i = 0; i < 30; ++i) f.Feed(At(0, 0) + "\x1b!1");
  EXPECT_EQ(f.Terminal().RowCount(), 2);
  EXPECT_EQ(f.Terminal().LastRow(), 0);
  // With the last host row at 0, scrolls, line insertion, line sizes, tabs and clears run on a
  // range of a single row and must not change the row count.
  f.Feed("text\n\x1bj\x1b" "E\x1bR\x1b\x0c" "2\x1b\x0c" "2\t\x1bI\x1bY\x1b*");
  EXPECT_EQ(f.Terminal().RowCount(), 2);
  f.Feed("\x1b!2");
  EXPECT_EQ(f.Terminal().RowCount(), 25);
}

TEST(FreedomLineSize, DoubleHeightUpToTheStatusRow) {
  FreedomHarness f;
  f.Feed(At(5, 0) + "\x1b\x0c" "1" + At(6, 0) + "\x1b\x0c" "0");
  EXPECT_EQ(f.LineAttr(5), 1);
  EXPECT_EQ(f.LineAttr(6), 0);
  // Parameter 2 makes a pair: size 3 on the cursor's row and 5 on the row below, where the cursor
  // then goes. From row 23 the lower half is the status row 24.
  f.Feed(At(23, 4) + "\x1b\x0c" "2");
  EXPECT_EQ(f.LineAttr(23), 3);
  EXPECT_EQ(f.LineAttr(24), 5);
  EXPECT_EQ(f.At(), (Position{24, 4})) << "from the last host row to the status row";
  // There is no row for a lower half here, so the status row's 5 is replaced by 3 and the cursor
  // stays.
  f.Feed("\x1b\x0c" "2");
  EXPECT_EQ(f.LineAttr(24), 3);
  EXPECT_EQ(f.At(), (Position{24, 4})) << "no row below the status row";
  f.Feed("\x1b\x0c" "9");
  EXPECT_EQ(f.LineAttr(24), 3) << "other parameters do nothing";
  // The cursor on the status row keeps every row index in the line map.
  f.Feed("x\x1bQ\x1bW\x1bT\x1bY\x1b" "E\x1bR\x1bI\t\b\x0c\n\x1bj\x1b\x15" "1");
  f.Poll();
  f.Feed(At(3, 3));
  EXPECT_EQ(f.At(), (Position{3, 3}));
}

TEST(FreedomLineSize, TheStatusRowWithALockedRow) {
  FreedomHarness f;
  // With one row locked the map has 24 entries, so the status row is map row 23 but still display
  // row 24.
  f.Feed(At(10, 0) + "\x1b!1" + At(22, 0) + "\x1b\x0c" "2");
  EXPECT_EQ(f.At(), (Position{23, 0})) << "the line map's status entry";
  EXPECT_EQ(f.LineAttr(24), 5);
  f.Feed("\x1b\x0c" "2");
  EXPECT_EQ(f.At(), (Position{23, 0})) << "never past the line map";
  // A lock given from the status entry still takes a row out, 24 to 23, and the cursor ends on the
  // last host row, 21, with its column kept.
  f.Feed("ab\x1b!1");
  f.Poll();
  EXPECT_EQ(f.Terminal().RowCount(), 23);
  EXPECT_EQ(f.At(), (Position{21, 2}));
}

TEST(FreedomDisplayCharacter, BelIsWrittenNotRung) {
  FreedomHarness f;
  f.Feed(At(2, 2) + "\x1b" "F\x07");
  EXPECT_EQ(f.Char(2, 2), u'\x07');
  EXPECT_EQ(f.At(), (Position{2, 3}));
  EXPECT_EQ(f.Bells(), 0);
  // ESC $ selects the graphics set, which the character after ESC F bypasses.
  f.Feed("\x1b$\x1b" "F" "a");
  EXPECT_EQ(f.Char(2, 3), u'a') << "not through the character map";
  f.Feed(At(2, 0) + "\x1bq\x1b" "F" "Z");
  EXPECT_EQ(f.Text(2), "Z  \x07" "a") << "insert mode opens a position first";
}

TEST(FreedomAnswerback, LoadsUpToTheDelimiter) {
  struct Case {
    size_t length;
    size_t kept;
  };
  for (const Case& c : {Case{0, 0}, Case{12, 12}, Case{255, 255}, Case{256, 255}, Case{300, 255}}) {
    std::string text;
    // Carriage returns are mixed in to show that controls are stored; the delimiter "~" never
    // occurs in the text.
    for (size_t i = 0; i < c.length; ++i) text += static_cast<char>(i % 7 == 3 ? '\r' : 'a' + i % 26);
    FreedomHarness f;
    // The text is cut in two so that the load has to go on from one host read to the next.
    f.Feed("\x1b\x05~" + text.substr(0, text.size() / 2));
    f.Feed(text.substr(text.size() / 2) + "~after");
    const std::u16string expected(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(c.kept));
    EXPECT_EQ(AnswerbackText(f), expected) << c.length;
    // The last of the 256 elements stays NUL even for longer texts, so the text always has an end.
    EXPECT_EQ(f.Terminal().Answerback()[255], u'\0') << c.length;
    EXPECT_EQ(f.Text(0), "after") << "the delimiter ends the load: " << c.length;
  }
}

TEST(FreedomAnswerback, AnotherLoadReplacesTheText) {
  FreedomHarness f;
  f.Feed("\x1b\x05|long text|\x1b\x05|ab|");
  EXPECT_EQ(AnswerbackText(f), u"ab");
  // CR and 0x1E would move the cursor if they were executed; it stays at (5,5).
  f.Feed(At(5, 5) + "\x1b\x05\x1b" "x\r\x1e" "\x1b");
  EXPECT_EQ(AnswerbackText(f), u"x\r\x1e") << "controls are text, ESC the delimiter here";
  EXPECT_EQ(f.At(), (Position{5, 5}));
}

TEST(FreedomProtectMode, OnEndsPageModeAndSkips) {
  FreedomHarness f;
  f.Fields({{3, 5, 9}});
  // ESC & starts protect mode with the cursor on the protected cell (0,0), so it moves on to the
  // first cell of the only field, (3,5).
  f.Feed("\x1b'\x1bN" + At(0, 0) + "\x1b&");
  EXPECT_FALSE(f.Terminal().PageMode);
  EXPECT_EQ(f.At(), (Position{3, 5}));
}

}  // namespace
}  // namespace ql::freedom::test
