// The cursor: addressing in its three encodings, the scrolling area's top,
// save and restore, the cursor style, the advance after text at the right
// margin and the last row, the single-step controls, tab stops, and the
// field navigation of protect mode.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "freedomharness.h"

namespace ql::freedom::test {
namespace {

using Position = std::pair<int32_t, int32_t>;

// ESC = takes a row and a column byte, each 20 hex above its value, so "!" (21 hex) is 1 and "~"
// is 94, which is cut to row 23 or column 79. Bytes below 20 hex give 0. The form with R and C is
// decimal and counts from one, so 5R10C is (4, 9), and a 0 still gives 0. ESC - has one more byte
// in front, which makes no difference here. ESC [ changes only the row and ESC ] only the column.
TEST(FreedomAddressing, EncodingsClampAndParameters) {
  struct Case {
    std::string sequence;
    Position at;
  };
  const Case cases[] = {
      {"\x1b=!!", {1, 1}},
      {"\x1b=~~", {23, 79}},
      {"\x1b=\x01\x05", {0, 0}},
      {"\x1b\x1d" "5R10C", {4, 9}},
      {"\x1b\x1d" "0R0C", {0, 0}},
      {"\x1b\x1d" "12R5C", {11, 4}},
      {"\x1b\x1d" "99R200C", {23, 79}},
      {"\x1b-x!\"", {1, 2}},
      {"\x1b-0~~", {23, 79}},
      {At(7, 9) + "\x1b[%", {5, 9}},
      {At(7, 9) + "\x1b](", {7, 8}},
      {At(7, 9) + "\x1b]~", {7, 79}},
      {At(7, 9) + "\x1b[\x10", {0, 9}},
  };
  for (const Case& c : cases) {
    FreedomHarness f;
    f.Feed(c.sequence);
    EXPECT_EQ(f.At(), c.at) << c.sequence;
    f.Poll();
    EXPECT_EQ(f.Cursor(), c.at) << "the kernel's cursor follows at the poll: " << c.sequence;
  }
}

// The byte after 0 is the new top plus 20 hex, so "%" is row 5. After 1 it is added to the present
// top: "#" is 3, and 5 + 3 gives 8. A refused "~" still sends the cursor to the start of the top
// row in force, which is why it leaves (2, 2) for (8, 0).
TEST(FreedomAddressing, ScrollTopSetMovedAndRefused) {
  FreedomHarness f;
  f.Feed(At(9, 9) + "\x1bm0%x");
  EXPECT_EQ(f.Terminal().ScrollTop(), 5);
  EXPECT_EQ(f.At(), (Position{5, 0}));
  f.Feed("\x1bm1#x");
  EXPECT_EQ(f.Terminal().ScrollTop(), 8);
  EXPECT_EQ(f.At(), (Position{8, 0}));
  f.Feed(At(2, 2) + "\x1bm0~x");
  EXPECT_EQ(f.Terminal().ScrollTop(), 8) << "a top past row 22 is not taken";
  EXPECT_EQ(f.At(), (Position{8, 0}));
  f.Feed("\x1bm1/x");
  EXPECT_EQ(f.Terminal().ScrollTop(), 8) << "8 + 15 would leave no row below";
  // "6" stands for row 22, which would be a valid top, so the refusal can only come from the "2".
  f.Feed("\x1bm26x");
  EXPECT_EQ(f.Terminal().ScrollTop(), 8) << "only 0 and 1 choose how";
}

TEST(FreedomAddressing, SaveAndRestore) {
  FreedomHarness f;
  // The literal is split after \x15 because a hex escape takes in every hex digit that follows,
  // and the "1" would become part of it.
  f.Feed(At(3, 4) + "\x1b\x15" "1" + At(10, 10));
  EXPECT_EQ(f.Terminal().SavedCursor(), (CellPosition{3, 4}));
  f.Feed("\x1b\x15" "2");
  EXPECT_EQ(f.At(), (Position{3, 4}));
}

TEST(FreedomAddressing, CursorStyle) {
  struct Case {
    char p;
    uint8_t visible;
    uint8_t blink;
    int32_t shape;
  };
  for (const Case& c : {Case{'0', 0, 1, 0}, Case{'1', 1, 1, 1}, Case{'4', 1, 1, 1}, Case{'2', 1, 0, 1},
                        Case{'3', 1, 1, 3}}) {
    FreedomHarness f;
    // Each case starts from the same record, set directly in the kernel, so a field that a style
    // leaves alone has a known value. Style 0 shows this: it hides the cursor, but blink and shape
    // are still as they started.
    CursorDetailsRecord start{1, 1, 0, 0, 0};
    f.Kernel().Display().SetCursorDetails(start);
    f.Feed(std::string("\x1b.") + c.p);
    CursorDetailsRecord details{};
    f.Kernel().Display().GetCursorDetails(details);
    EXPECT_EQ(details.visible, c.visible) << c.p;
    EXPECT_EQ(details.blink, c.blink) << c.p;
    EXPECT_EQ(static_cast<int32_t>(details.shape), c.shape) << c.p;
  }
  FreedomHarness f;
  f.Feed("\x1b.3\x1b.9");
  CursorDetailsRecord details{};
  f.Kernel().Display().GetCursorDetails(details);
  EXPECT_EQ(static_cast<int32_t>(details.shape), 3) << "another p writes the record back unchanged";
}

// Row 4 "row04", row 5 "row05" and so on; the text "AB" written from the
// last cell of row 23, with the scrolling area from row 5.
TEST(FreedomAdvance, PastTheLastRowByAutoScroll) {
  struct Case {
    int32_t autoScroll;
    Position cursor;
    int32_t bRow;
    bool scrolled;
  };
  // "A" fills the last cell and "B" needs a new place. Mode 3 scrolls the area, so "A" ends up on
  // row 22 and "B" starts row 23. Mode 1 goes on at the scrolling area's top, row 5. Modes 0 and 2
  // return to the start of row 23 and overwrite its label. In all four the cursor ends in column
  // 1, just after "B".
  for (const Case& c : {Case{3, {23, 1}, 23, true}, Case{1, {5, 1}, 5, false}, Case{0, {23, 1}, 23, false},
                        Case{2, {23, 1}, 23, false}}) {
    FreedomHarness f;
    f.LabelRows();
    f.Feed("\x1bm0%x");
    f.Terminal().AutoScroll = c.autoScroll;
    f.Feed(At(23, 79) + "AB");
    EXPECT_EQ(f.At(), c.cursor) << c.autoScroll;
    EXPECT_EQ(f.Char(c.bRow, 0), u'B') << c.autoScroll;
    EXPECT_EQ(f.Text(4), "row04") << "above the area: " << c.autoScroll;
    if (c.scrolled) {
      EXPECT_EQ(f.Text(5), "row06");
      EXPECT_EQ(f.Text(22), "row23" + std::string(74, ' ') + "A");
    } else {
      EXPECT_EQ(f.Char(23, 79), u'A') << c.autoScroll;
      EXPECT_EQ(f.Text(6), "row06") << c.autoScroll;
    }
  }
}

TEST(FreedomAdvance, TruncateKeepsOverwritingTheLastColumn) {
  FreedomHarness f;
  f.Terminal().Truncate = true;
  // Each letter replaces the one before it in column 79, so only "c" remains. The cursor right at
  // the end stays there too, although without Truncate it would go on to (6, 0).
  f.Feed(At(5, 79) + "abc\x0c");
  EXPECT_EQ(f.Char(5, 79), u'c');
  EXPECT_EQ(f.Char(6, 0), u'\0');
  EXPECT_EQ(f.At(), (Position{5, 79}));
}

// Backspace in column 0 goes to the end of the row above, but stays put at (0, 0). Cursor up stops
// at the scrolling area's top: with the top on row 5, a cursor on that row does not move. The top
// is set before the cursor is placed, since setting it moves the cursor as well.
TEST(FreedomMovement, SingleSteps) {
  struct Case {
    std::string before;
    std::string control;
    Position at;
  };
  const Case cases[] = {
      {At(0, 0), "\b", {0, 0}},
      {At(5, 0), "\b", {4, 79}},
      {At(5, 7), "\b", {5, 6}},
      {At(5, 7), "\r", {5, 0}},
      {At(5, 7), "\n", {6, 7}},
      {At(5, 7), "\x1f", {6, 0}},
      {At(5, 7), "\x1e", {0, 0}},
      {At(5, 79), "\x0c", {6, 0}},
      {At(5, 7), "\x0b", {4, 7}},
      {"\x1bm0%x" + At(5, 7), "\x0b", {5, 7}},
      {At(23, 7), "\x16", {23, 7}},
      {At(22, 7), "\x16", {23, 7}},
      {At(5, 7), "\x1bj", {4, 7}},
  };
  for (const Case& c : cases) {
    FreedomHarness f;
    f.Feed(c.before + c.control);
    EXPECT_EQ(f.At(), c.at) << ::testing::PrintToString(c.control);
  }
}

// With the top on row 3, mode 1 carries the cursor from row 23 to row 3 and mode 3 scrolls rows 3
// to 23, while modes 0 and 2 leave everything in place. Column 6 is kept in each mode, and row 2
// lies above the area and must not change.
TEST(FreedomMovement, LineFeedOnTheLastRowByAutoScroll) {
  struct Case {
    int32_t autoScroll;
    int32_t row;
    bool scrolled;
  };
  for (const Case& c : {Case{0, 23, false}, Case{2, 23, false}, Case{1, 3, false}, Case{3, 23, true}}) {
    FreedomHarness f;
    f.LabelRows();
    f.Feed("\x1bm0#x");
    f.Terminal().AutoScroll = c.autoScroll;
    f.Feed(At(23, 6) + "\n");
    EXPECT_EQ(f.At(), (Position{c.row, 6})) << c.autoScroll;
    EXPECT_EQ(f.Text(2), "row02") << c.autoScroll;
    EXPECT_EQ(f.Text(3), c.scrolled ? "row04" : "row03") << c.autoScroll;
    EXPECT_EQ(f.Text(23), c.scrolled ? "" : "row23") << c.autoScroll;
  }
}

TEST(FreedomMovement, ReverseLineFeedOnTheScrollTop) {
  FreedomHarness f;
  f.LabelRows();
  // Setting the top has already put the cursor at (3, 0), so ESC j acts on the top row without
  // further addressing. Rows 3 to 22 move down by one and the old row 23 is lost.
  f.Feed("\x1bm0#x\x1bj");
  EXPECT_EQ(f.At(), (Position{3, 0}));
  EXPECT_EQ(f.Text(3), "");
  EXPECT_EQ(f.Text(4), "row03");
  EXPECT_EQ(f.Text(23), "row22");
  EXPECT_EQ(f.Text(2), "row02");
  FreedomHarness p;
  p.LabelRows();
  p.Feed("\x1bm0#x\x1b&\x1bj");
  EXPECT_EQ(p.At(), (Position{3, 0}));
  EXPECT_EQ(p.Text(3), "row03") << "protect mode does not scroll";
  EXPECT_EQ(p.Text(4), "row04");
}

// Tab stops at 8 and 16 only.
void TwoStops(FreedomHarness& f) { f.Feed("\x1b" "3" + At(0, 8) + "\x1b" "1" + At(0, 16) + "\x1b" "1"); }

// A tab with no stop to its right goes on to the first stop of the next row, so (4, 20) leads to
// (5, 8). Back tab does not leave its row: from column 5, with both stops to the right, it stays
// where it is. That differs from having no stops at all, where it goes to column 0.
TEST(FreedomTabs, StopsForwardAndBack) {
  struct Case {
    Position from;
    std::string control;
    Position at;
  };
  const Case cases[] = {
      {{4, 3}, "\t", {4, 8}},    {{4, 8}, "\t", {4, 16}},     {{4, 20}, "\t", {5, 8}},
      {{4, 20}, "\x1bI", {4, 16}}, {{4, 16}, "\x1bI", {4, 8}}, {{4, 5}, "\x1bI", {4, 5}},
  };
  for (const Case& c : cases) {
    FreedomHarness f;
    TwoStops(f);
    f.Feed(At(c.from.first, c.from.second) + c.control);
    EXPECT_EQ(f.At(), c.at) << c.from.first << "," << c.from.second << " " << ::testing::PrintToString(c.control);
  }
  FreedomHarness f;
  TwoStops(f);
  f.Feed(At(0, 8) + "\x1b" "2" + At(4, 3) + "\t");
  EXPECT_EQ(f.At(), (Position{4, 16})) << "ESC 2 cleared the stop at 8";
  f.Feed("\x1b" "3" + At(4, 30) + "\t");
  EXPECT_EQ(f.At(), (Position{4, 30})) << "without stops HT does not move";
  f.Feed("\x1bI");
  EXPECT_EQ(f.At(), (Position{4, 0})) << "without stops back tab goes to column 0";
}

TEST(FreedomTabs, TheDefaultStopsAreEveryEighthColumn) {
  FreedomHarness f;
  f.Feed("\t");
  EXPECT_EQ(f.At(), (Position{0, 8}));
  // The last default stop is column 72, so the tab from 75 goes to the next row. It lands on 8
  // because column 0 is not a stop.
  f.Feed(At(0, 75) + "\t");
  EXPECT_EQ(f.At(), (Position{1, 8})) << "the search comes round past column 79";
}

// Back tab from inside a field goes to that field's own start, as from 45 to 40, and from a start
// to the field before, as from 40 to 10. In protect mode a plain tab moves by fields like ESC i,
// going round from the last field to the first.
TEST(FreedomFields, FieldTabAndBackTab) {
  struct Case {
    int32_t column;
    std::string control;
    Position at;
  };
  const Case cases[] = {
      {12, "\x1bi", {2, 40}}, {40, "\x1bi", {2, 10}}, {40, "\x1bI", {2, 10}},
      {45, "\x1bI", {2, 40}}, {12, "\t", {2, 40}},    {45, "\t", {2, 10}},
  };
  for (const Case& c : cases) {
    FreedomHarness f;
    f.Fields({{2, 10, 19}, {2, 40, 49}});
    f.Feed(At(2, c.column) + c.control);
    EXPECT_EQ(f.At(), c.at) << c.column << " " << ::testing::PrintToString(c.control);
  }
  FreedomHarness f;
  f.Fields({{2, 10, 19}, {2, 40, 49}});
  // The three steps go from 12 to 40, round to 10, and to 40 again.
  f.Feed(At(2, 12) + "\x1bi\x1bi\x1bi");
  EXPECT_EQ(f.At(), (Position{2, 40})) << "round and on";
}

// One field begins on the first cell of the page and the other ends on the last, so the searches
// have to cope with both ends of the screen.
TEST(FreedomFields, FieldsAtTheScreenEdges) {
  FreedomHarness f;
  f.Fields({{0, 0, 4}, {23, 70, 79}});
  f.Feed(At(23, 72) + "\x1bi");
  EXPECT_EQ(f.At(), (Position{0, 0})) << "from the last field round to (0, 0)";
  f.Feed(At(0, 2) + "\x1bi");
  EXPECT_EQ(f.At(), (Position{23, 70}));
  f.Feed(At(0, 0) + "\x1bI");
  EXPECT_EQ(f.At(), (Position{0, 0})) << "back tab at (0, 0) on an unprotected cell stays";
  f.Feed(At(0, 3) + "\x1bI");
  EXPECT_EQ(f.At(), (Position{0, 0}));
}

TEST(FreedomFields, BackTabFromAProtectedHome) {
  FreedomHarness f;
  f.Fields({{2, 10, 19}});
  f.Feed(At(0, 0) + "\x1bI");
  EXPECT_EQ(f.At(), (Position{2, 10}));
  // Unlike the ordinary moves, back tab may leave the cursor on a protected cell: (0, 0) is
  // protected here.
  f.Feed(At(2, 10) + "\x1bI");
  EXPECT_EQ(f.At(), (Position{0, 0})) << "no field before it";
}

TEST(FreedomAddressing, WideScreenColumns) {
  FreedomHarness f;
  // After the switch to 132 columns "~" really means column 94 and is no longer cut to 79. Column
  // 131 is reached with the decimal form.
  f.Feed("\x1b\x16" "1\x1b=~~");
  EXPECT_EQ(f.At(), (Position{23, 94}));
  f.Feed("\x1b\x1d" "1R200C");
  EXPECT_EQ(f.At(), (Position{0, 131}));
}

TEST(FreedomFields, AFullyProtectedScreen) {
  for (const std::string control : {"\t", "\x1bi"}) {
    FreedomHarness f;
    f.Fields({});
    f.Feed(At(5, 5) + control);
    EXPECT_EQ(f.At(), (Position{0, 0})) << ::testing::PrintToString(control);
  }
  FreedomHarness f;
  f.Fields({});
  f.Feed(At(5, 5) + "\x1bI");
  EXPECT_EQ(f.At(), (Position{0, 0}));
  f.Feed("\r\b\x0c");
  EXPECT_EQ(f.At(), (Position{0, 0})) << "the skips find no unprotected cell";
}

TEST(FreedomFields, ESCiOutsideProtectModeDoesNothing) {
  FreedomHarness f;
  f.Feed(At(4, 4) + "\x1bi");
  EXPECT_EQ(f.At(), (Position{4, 4}));
}

TEST(FreedomFields, MovesSkipProtectedCells) {
  FreedomHarness f;
  f.Fields({{2, 10, 19}, {2, 40, 49}});
  // Column 20 is protected, so the cursor goes on to 40. The backspace then meets 39 and goes back
  // to 19. Where no field lies before the target, as for column 9 or for home, the search turns
  // forward and finds column 10.
  f.Feed(At(2, 19) + "\x0c");
  EXPECT_EQ(f.At(), (Position{2, 40})) << "cursor right skips forward";
  f.Feed("\b");
  EXPECT_EQ(f.At(), (Position{2, 19})) << "backspace skips backward";
  f.Feed(At(2, 10) + "\b");
  EXPECT_EQ(f.At(), (Position{2, 10})) << "nothing unprotected before: the next one after";
  f.Feed("\r");
  EXPECT_EQ(f.At(), (Position{2, 10}));
  f.Feed("\x1e");
  EXPECT_EQ(f.At(), (Position{2, 10}));
}

// ESC 1 in protect mode makes the cursor's column a protected blank down to
// row 23.
TEST(FreedomFields, SetTabInProtectModeProtectsTheColumn) {
  FreedomHarness f;
  f.Fields({{2, 10, 19}, {3, 10, 19}});
  f.Feed(At(2, 12) + "\x1b" "1");
  EXPECT_EQ(f.Terminal().CellFlag(2, 12), 0x10);
  EXPECT_EQ(f.Terminal().CellFlag(3, 12), 0x10);
  EXPECT_EQ(f.Terminal().CellFlag(2, 11), 0x00);
  EXPECT_EQ(f.Char(3, 12), u' ');
  // The cursor's own cell has just become protected, so the cursor moves on to the next open one.
  EXPECT_EQ(f.At(), (Position{2, 13}));
  // "x" goes into column 11, the protected column 12 is passed over, and "yz" follows in 13 and
  // 14.
  f.Feed(At(3, 11) + "xyz");
  EXPECT_EQ(f.Text(3).substr(10, 10), " x yz     ") << "the protected blank is skipped";
}

}  // namespace
}  // namespace ql::freedom::test
