// The status line: the indicator line, the host-writable line and the
// selection of the active display.
#include <gtest/gtest.h>

#include "api/cellattr.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

TEST(VtStatusLine, NoneByDefault) {
  VtHarness vt;
  EXPECT_EQ(vt.Rows(), 24);
  EXPECT_EQ(vt.Engine().StatusType, 0);
}

// The indicator prints the cursor one-based and zero-padded, while Cursor() counts from 0: moving
// to 5;12 gives "(05,012)" and the pair (4, 11). The status line is an extra row at index 24, so
// Rows() goes from 24 to 25.
TEST(VtStatusLine, IndicatorShowsTheCursorInReverseVideo) {
  VtHarness vt;
  vt.Feed("\x1b[1$~\x1b[5;12H");
  EXPECT_EQ(vt.Engine().StatusType, 21);
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Line(24), " (05,012)                      Printer:");
  EXPECT_EQ(vt.Attr(24, 0).flags, kCellReverse);
  EXPECT_EQ(vt.Attr(24, 79).flags, kCellReverse);
  EXPECT_EQ(vt.Cursor(), std::make_pair(4, 11));
  // Moving the cursor alone must redraw the indicator; no text is written here.
  vt.Feed("\x1b[24;80H");
  EXPECT_EQ(vt.Line(24).substr(0, 9), " (24,080)");
}

// The main display's cursor is kept while the status line is active. "main" starts at column 3 and
// leaves the cursor at 7, so "!" lands there after the switch back and the cursor ends at 8.
TEST(VtStatusLine, HostWritableLineTakesTextWhileActive) {
  VtHarness vt;
  vt.Feed("\x1b[2$~\x1b[3;4Hmain\x1b[1$}status\x1b[0$}!");
  EXPECT_EQ(vt.Engine().StatusType, 22);
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Line(24), "status");
  EXPECT_EQ(vt.Line(2), "   main!");
  EXPECT_EQ(vt.Cursor(), std::make_pair(2, 8));
}

TEST(VtStatusLine, TheCursorShowsOnTheStatusLine) {
  VtHarness vt;
  vt.Feed("\x1b[2$~\x1b[1$}ab\rc");
  EXPECT_TRUE(vt.Engine().OnStatusLine());
  EXPECT_EQ(vt.Cursor(), std::make_pair(24, 1));
  EXPECT_EQ(vt.Line(24), "cb");
}

// The cursor-left sequence does not move the cursor on the status line, so the first erase starts
// after "f" and removes nothing. Backspace does move it: three of them reach column 3, and the
// same erase then leaves "abc".
TEST(VtStatusLine, ErasingActsOnTheStatusLine) {
  VtHarness vt;
  vt.Feed("main\x1b[2$~\x1b[1$}abcdef\x1b[3D\x1b[K");
  EXPECT_EQ(vt.Line(24), "abcdef");
  vt.Feed("\b\b\b\x1b[K");
  EXPECT_EQ(vt.Line(24), "abc");
  vt.Feed("\r\x1b[2X");
  EXPECT_EQ(vt.Line(24), "  c");
  vt.Feed("\x1b[2K");
  EXPECT_EQ(vt.Line(24), "");
  EXPECT_EQ(vt.Line(0), "main");
}

// The selection is ignored both with no status line and with the indicator, so "x" and "y" both
// land on the main display.
TEST(VtStatusLine, SelectingTheStatusLineNeedsTheHostWritableType) {
  VtHarness vt;
  vt.Feed("\x1b[1$}x");
  EXPECT_FALSE(vt.Engine().OnStatusLine());
  EXPECT_EQ(vt.Line(0), "x");
  vt.Feed("\x1b[1$~\x1b[1$}y");
  EXPECT_FALSE(vt.Engine().OnStatusLine());
  EXPECT_EQ(vt.Line(0), "xy");
}

// The graphics set is designated while the status line is active, so "q" becomes a horizontal line
// there and stays a letter on the main display. The last "q" shows that the set is still in force
// on return.
TEST(VtStatusLine, EachDisplayKeepsItsCharacterSets) {
  VtHarness vt;
  vt.Feed("\x1b[2$~\x1b[1$}\x1b(0q\x1b[0$}q\x1b[1$}q");
  EXPECT_EQ(vt.Line(24), "\xe2\x94\x80\xe2\x94\x80");
  EXPECT_EQ(vt.Line(0), "q");
}

TEST(VtStatusLine, TypeNoneRemovesItAndReturnsTheCursor) {
  VtHarness vt;
  vt.Feed("\x1b[2$~\x1b[7;7H\x1b[1$}\x1b[0$~x");
  EXPECT_EQ(vt.Rows(), 24);
  EXPECT_FALSE(vt.Engine().OnStatusLine());
  EXPECT_EQ(vt.Line(6), "      x");
}

TEST(VtStatusLine, ClearScreenErasesTheStatusLineAndRedrawsTheIndicator) {
  VtHarness vt;
  vt.Feed("\x1b[1$~abc");
  vt.Session().ClearScreen(0, 0, 0);
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_EQ(vt.Line(24), " (01,001)                      Printer:");
}

TEST(VtStatusLine, AHardResetRemovesIt) {
  VtHarness vt;
  // The literal is split because "c" is a hex digit and would otherwise be read as part of the
  // \x1b escape.
  vt.Feed("\x1b[1$~\x1b" "c");
  EXPECT_EQ(vt.Engine().StatusType, 0);
  EXPECT_EQ(vt.Rows(), 24);
}

}  // namespace
}  // namespace ql::vt::test
