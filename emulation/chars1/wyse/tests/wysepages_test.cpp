// Page layouts and page selection, the state each page keeps, split
// screen with its two windows, and the width and height controls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

const std::string kEsc = "\x1b";

// Four pages of 24 lines in layout 0: page 0 has 24 lines and page 1 the
// other 72; ESC K goes there and back.
TEST(WysePages, LayoutZeroHasAShortAndALongPage) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "wJ");
  const WyseEx& terminal = wyse.Terminal();
  EXPECT_EQ(terminal.PageLayout(), 0);
  EXPECT_EQ(terminal.PageLines(0), 24);
  EXPECT_EQ(terminal.PageLines(1), 72);
  EXPECT_EQ(terminal.PageLines(2), 0);
  wyse.Feed(kEsc + "K");
  EXPECT_EQ(terminal.CurrentPage(), 1);
  EXPECT_EQ(terminal.PageLinesInUse(), 72);
  wyse.Feed(kEsc + "K");
  EXPECT_EQ(terminal.CurrentPage(), 0);
  wyse.Feed(kEsc + "J");
  EXPECT_EQ(terminal.CurrentPage(), 1) << "back is the other page too";
}

TEST(WysePages, TwoPagesInLayoutTwoAreOneLongPage) {
  WyseHarness wyse;
  wyse.SetIntProperty(u"nPages", 2);
  ASSERT_EQ(wyse.Terminal().PageCount(), 2);
  wyse.Feed(kEsc + "wH");
  EXPECT_EQ(wyse.Terminal().PageLines(0), 48);
  EXPECT_EQ(wyse.Terminal().PageLines(1), 0);
  wyse.Feed(kEsc + "w1");
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 0);
  // ESC w J needs four pages.
  wyse.Feed(kEsc + "wJ");
  EXPECT_EQ(wyse.Terminal().PageLayout(), 2);
}

struct SelectCase {
  std::string bytes;
  int32_t page;
};

TEST(WysePages, PageNumbersUnderLayoutOne) {
  for (const SelectCase& c : {SelectCase{kEsc + "w5", 1}, SelectCase{kEsc + "w3", 3}, SelectCase{kEsc + "wC", 1},
                              SelectCase{kEsc + "wB", 3}, SelectCase{kEsc + "wC" + kEsc + "wC", 2},
                              SelectCase{kEsc + "w@2" + At(4, 6), 2}, SelectCase{kEsc + "-3" + At(4, 6), 3}}) {
    WyseHarness wyse;
    wyse.Feed(c.bytes);
    EXPECT_EQ(wyse.Terminal().CurrentPage(), c.page) << c.bytes;
  }
  WyseHarness wyse;
  wyse.Feed(kEsc + "-2" + char(0x20 + 4) + char(0x20 + 6));
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 2);
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(4, 6)) << "the cursor placed on the page selected";
}

// Each page keeps its cursor, protect mode and write protect.
TEST(WysePages, ASwitchBackRestoresEachPagesState) {
  WyseHarness wyse;
  const WyseEx& terminal = wyse.Terminal();
  wyse.Feed("zero" + At(3, 5) + kEsc + ")" + kEsc + "&");
  wyse.Feed(kEsc + "w1");
  EXPECT_FALSE(terminal.ProtectMode());
  EXPECT_EQ(terminal.WriteProtect(), 0);
  EXPECT_EQ(wyse.DataLine(0), "") << "page 1 shown";
  wyse.Feed(At(7, 9) + "one");
  wyse.Feed(kEsc + "w0");
  EXPECT_EQ(wyse.DataLine(0), "zero");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(3, 5));
  EXPECT_TRUE(terminal.ProtectMode());
  EXPECT_EQ(terminal.WriteProtect(), Wyse::kWriteProtectOn);
  wyse.Feed(kEsc + "w1");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(7, 12));
  EXPECT_EQ(wyse.DataLine(7), "         one");
  EXPECT_FALSE(terminal.ProtectMode());
}

// The cell codes a page past the first shows are its own: protected text
// written there reads back protected where it stands, and the cells of
// the same place on page 0 stay as they were.
TEST(WysePages, ALaterPageReadsItsOwnCellCodes) {
  WyseHarness wyse;
  const WyseEx& terminal = wyse.Terminal();
  wyse.Feed(kEsc + "w1" + At(2, 0) + "ab" + kEsc + ")" + "cd" + kEsc + "(" + "ef");
  ASSERT_EQ(terminal.CurrentPage(), 1);
  for (int column = 0; column < 6; ++column) {
    const bool written = column == 2 || column == 3;
    EXPECT_EQ((terminal.CodeAt(2, column) & kCodeProtected) != 0, written) << "column " << column;
  }
  wyse.Feed(kEsc + "w0");
  EXPECT_EQ(terminal.CodeAt(2, 2) & kCodeProtected, 0u) << "page 0 keeps its own codes";
}

struct WrittenCase {
  const char* name;
  std::string bytes;
};

// The data rows' characters and attributes as the kernel shows them.
std::vector<std::pair<char16_t, CellAttr>> DataCells(const WyseHarness& wyse) {
  std::vector<std::pair<char16_t, CellAttr>> cells;
  for (int32_t row = 0; row < 24; ++row)
    for (int32_t column = 0; column < 80; ++column)
      cells.emplace_back(wyse.DataChar(row, column), wyse.DataAttr(row, column));
  return cells;
}

// A page drawn again from page memory (a switch away and back) shows every
// cell as the writes showed it: each writer's characters and attributes,
// protected text, an extent, the cells a scroll, an inserted line and an
// erase moved or left; cells no write reached since the reset keep the
// attribute of no flag and no colour the reset drew them with, and those
// a clear reached the clear's.
TEST(WysePages, APageDrawnAgainShowsItsCellsAsWritten) {
  for (const WrittenCase& c : {
           WrittenCase{"character attributes", At(2, 0) + "ab" + kEsc + "G4cd" + kEsc + "G2ef" + kEsc + "G0gh"},
           WrittenCase{"protected", At(3, 5) + kEsc + ")" + "pro" + kEsc + "(" + "un"},
           WrittenCase{"line extent", kEsc + "e3" + std::string(20, 'a') + At(0, 12) + kEsc + "G2" + At(0, 4) +
                                          kEsc + "G4"},
           WrittenCase{"scroll at the last cell",
                       At(1, 0) + kEsc + "G8under" + At(23, 0) + kEsc + "G4" + std::string(80, 'z') + "next"},
           WrittenCase{"inserted line", At(4, 0) + kEsc + "G2blink" + At(3, 0) + kEsc + "E"},
           WrittenCase{"erased line", At(5, 0) + kEsc + "G4reverse" + At(5, 3) + kEsc + "T"},
           WrittenCase{"embedded attributes", kEsc + "G4" + At(6, 0) + "emb" + kEsc + "`:"},
       }) {
    WyseHarness wyse;
    wyse.Feed(c.bytes);
    const auto written = DataCells(wyse);
    wyse.Feed(kEsc + "w1" + kEsc + "w0");
    ASSERT_EQ(wyse.Terminal().CurrentPage(), 0) << c.name;
    const auto drawn = DataCells(wyse);
    for (size_t cell = 0; cell < written.size(); ++cell) {
      EXPECT_EQ(drawn[cell].first, written[cell].first) << c.name << ", cell " << cell;
      EXPECT_EQ(drawn[cell].second, written[cell].second) << c.name << ", cell " << cell;
    }
  }
  // Page 1 as the reset left it, then written and cleared.
  WyseHarness wyse;
  wyse.Feed(kEsc + "w1" + At(20, 0) + "x" + kEsc + "w0" + kEsc + "w1");
  EXPECT_EQ(wyse.DataAttr(20, 1), CellAttr{}) << "blank since the reset";
  EXPECT_EQ(wyse.DataAttr(20, 0), ShownAttribute(0)) << "written";
  wyse.Feed("\x1a" + kEsc + "w0" + kEsc + "w1");
  EXPECT_EQ(wyse.DataAttr(20, 1), ShownAttribute(0)) << "cleared";
}

TEST(WysePages, ResetPagesClearsEveryPage) {
  WyseHarness wyse;
  wyse.Feed("zero" + kEsc + "w1" + "one" + kEsc + "&" + kEsc + "wG");
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 0);
  EXPECT_FALSE(wyse.Terminal().ProtectMode());
  EXPECT_EQ(wyse.DataLine(0), "");
  wyse.Feed(kEsc + "w1");
  EXPECT_EQ(wyse.DataLine(0), "");
}

// ESC x 1 SP gives a one-row upper window; both windows show the page.
TEST(WyseSplitScreen, ASpaceRowGivesAOneRowUpperWindow) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "x1 ");
  const WyseEx& terminal = wyse.Terminal();
  ASSERT_TRUE(terminal.SplitScreen());
  EXPECT_EQ(terminal.ActiveWindow(), 0);
  EXPECT_EQ(terminal.WindowRowsOf(0), 1);
  EXPECT_EQ(terminal.WindowTopOf(1), 1);
  EXPECT_EQ(terminal.WindowRowsOf(1), 23);
  EXPECT_EQ(terminal.WindowPage(0), terminal.WindowPage(1));
  // Text in the upper window also shows in the lower one, which shows the
  // same page.
  wyse.Feed("top");
  EXPECT_EQ(wyse.DataLine(0), "top");
  EXPECT_EQ(wyse.DataLine(1), "top");
}

TEST(WyseSplitScreen, EachWindowShowsItsPage) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "x3" + char(0x20 + 10));
  const WyseEx& terminal = wyse.Terminal();
  EXPECT_EQ(terminal.WindowRowsOf(0), 10);
  EXPECT_EQ(terminal.WindowRowsOf(1), 14);
  EXPECT_EQ(terminal.WindowPage(0), 0);
  EXPECT_EQ(terminal.WindowPage(1), 1);
  wyse.Feed("upper" + kEsc + "}" + "lower");
  EXPECT_EQ(terminal.ActiveWindow(), 1);
  EXPECT_EQ(terminal.CurrentPage(), 1);
  EXPECT_EQ(wyse.DataLine(0), "upper");
  EXPECT_EQ(wyse.DataLine(10), "lower");
  EXPECT_EQ(wyse.Cursor(), std::make_pair(11, 5));
  wyse.Feed(kEsc + "]" + "+");
  EXPECT_EQ(wyse.DataLine(0), "upper+");
  wyse.Feed(kEsc + "K");
  EXPECT_EQ(terminal.ActiveWindow(), 1) << "ESC K goes to the other window";
  // The split moves down and up a row.
  wyse.Feed(kEsc + "xP");
  EXPECT_EQ(terminal.WindowRowsOf(0), 11);
  EXPECT_EQ(terminal.WindowTopOf(1), 11);
  EXPECT_EQ(wyse.DataLine(11), "lower");
  wyse.Feed(kEsc + "xR" + kEsc + "xR");
  EXPECT_EQ(terminal.WindowRowsOf(0), 9);
  EXPECT_EQ(terminal.WindowRowsOf(1), 15);
  // Split screen off: one window of the whole screen.
  wyse.Feed(kEsc + "x@");
  EXPECT_FALSE(terminal.SplitScreen());
  EXPECT_EQ(terminal.WindowRowsOf(0), 24);
  EXPECT_EQ(terminal.WindowTop(), 0);
}

TEST(WyseSplitScreen, WindowControlsDoNothingWithoutSplitScreen) {
  WyseHarness wyse;
  wyse.Feed("text" + kEsc + "}" + kEsc + "]" + kEsc + "wE" + kEsc + "wF");
  EXPECT_EQ(wyse.Terminal().ActiveWindow(), 0);
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 0);
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 4));
  EXPECT_EQ(wyse.DataLine(0), "text");
}

struct SizeCase {
  std::string bytes;
  int32_t rows;
  int32_t columns;
};

TEST(WyseSizes, HeightAndWidthControls) {
  for (const SizeCase& c : {SizeCase{kEsc + "e)", 25, 80}, SizeCase{kEsc + "e*", 42, 80},
                            SizeCase{kEsc + "e+", 43, 80}, SizeCase{kEsc + "e+" + kEsc + "e(", 24, 80},
                            SizeCase{kEsc + "`;", 24, 132}, SizeCase{kEsc + "`;" + kEsc + "`:", 24, 80},
                            SizeCase{kEsc + "`;" + kEsc + "eF", 24, 80}}) {
    WyseHarness wyse;
    wyse.Feed(c.bytes);
    EXPECT_EQ(wyse.Terminal().ScreenRows(), c.rows) << c.bytes;
    EXPECT_EQ(wyse.Terminal().ScreenCols(), c.columns) << c.bytes;
    EXPECT_EQ(wyse.Columns(), c.columns) << c.bytes;
    EXPECT_EQ(wyse.Terminal().KernelRows(), wyse.Rows()) << c.bytes;
  }
}

// A width change keeps the text unless WidthChangeClear says otherwise.
TEST(WyseSizes, AWidthChangeKeepsOrClearsTheText) {
  WyseHarness wyse;
  wyse.Feed("kept\x1b`;");
  EXPECT_EQ(wyse.DataLine(0), "kept");
  wyse.Feed(At(0, 100) + "far" + "\x1b`:");
  EXPECT_EQ(wyse.DataLine(0), "kept");
  wyse.Feed("\x1b" "e/" "\x1b`;");
  EXPECT_EQ(wyse.DataLine(0), "");
}

TEST(WyseSizes, HeightControlsAreWyse60And350Only) {
  WyseHarness wyse;
  wyse.SetIntProperty(u"personality", TWyseProperties::kWyse50);
  wyse.Feed(kEsc + "e+");
  EXPECT_EQ(wyse.Terminal().ScreenRows(), 24);
}

}  // namespace
}  // namespace ql::wyse::test
