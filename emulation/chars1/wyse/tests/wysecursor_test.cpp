// Cursor movement inside the current page: addressing, line feeds at the
// last line in each scroll mode and with auto page, the view through a page
// longer than the screen, tab stops, backspace wrap, locked lines, fields
// and protected cells.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

struct CursorCase {
  const char* name;
  std::string bytes;
  int32_t line;
  int32_t column;
  // The first page line the window shows; -1 when it does not matter.
  int32_t topRow = -1;
  int32_t page = 0;
};

class WyseCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(WyseCursor, EndsWhereTheTerminalPutsIt) {
  const CursorCase& c = GetParam();
  WyseHarness wyse;
  wyse.Feed(c.bytes);
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(c.line, c.column));
  EXPECT_EQ(wyse.Terminal().CurrentPage(), c.page);
  if (c.topRow >= 0) {
    EXPECT_EQ(wyse.Terminal().TopRow(), c.topRow);
  }
  // The kernel's cursor shows the same cell (the status row above).
  EXPECT_EQ(wyse.Cursor(), std::make_pair(wyse.Terminal().CursorRow() + 1, c.column));
}

const std::string kEsc = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Moves, WyseCursor,
    ::testing::Values(
        CursorCase{"AddressRowAndColumn", At(5, 10), 5, 10},
        // A row character below SP keeps the row and still moves the column.
        CursorCase{"AddressRowBelowSpace", At(5, 10) + kEsc + "=\x1f(", 5, 8},
        CursorCase{"AddressColumnOutside", At(5, 10) + kEsc + "=(\x7f", 8, 10},
        CursorCase{"AddressDecimal", kEsc + "a10R20C", 9, 19},
        CursorCase{"AddressRowOnly", At(3, 7) + kEsc + "[" + char(0x20 + 12), 12, 7},
        CursorCase{"HomeRs", At(3, 7) + "\x1e", 0, 0},
        CursorCase{"HomeEscBrace", At(3, 7) + kEsc + "{", 0, 0},
        // LF at the last line: Scroll stays on it, Loop goes to line 0, auto
        // page to line 0 of the next page, the column kept.
        CursorCase{"LineFeedScroll", At(23, 4) + "\n", 23, 4, 0},
        CursorCase{"LineFeedLoop", kEsc + "N" + At(23, 4) + "\n", 0, 4},
        CursorCase{"LineFeedAutoPage", kEsc + "d+" + At(23, 4) + "\n", 0, 4, 0, 1},
        CursorCase{"EtbIsALineFeed", At(2, 4) + "\x17", 3, 4},
        // VT on line 0 goes to the last line of the page, here a 48-line
        // page of layout 2, the view following.
        CursorCase{"VtFromLineZero", "\x0b", 23, 0},
        CursorCase{"VtFromLineZeroOfALongPage", kEsc + "wH" + "\x0b", 47, 0, 24},
        CursorCase{"LineFeedsThroughALongPage", kEsc + "wH" + std::string(30, '\n'), 30, 0, 7},
        // HT with no stop does nothing; with a stop at 8 from column 10 it
        // goes to column 8 of the next line.
        CursorCase{"TabWithoutStops", At(2, 10) + "\t", 2, 10},
        CursorCase{"TabToAStop", At(2, 8) + kEsc + "1" + At(2, 3) + "\t", 2, 8},
        CursorCase{"TabPastTheLastStop", At(2, 8) + kEsc + "1" + At(2, 10) + "\t", 3, 8},
        CursorCase{"EscITabs", At(2, 8) + kEsc + "1" + At(2, 3) + kEsc + "i", 2, 8},
        CursorCase{"BackTab", At(2, 8) + kEsc + "1" + At(2, 30) + kEsc + "I", 2, 8},
        CursorCase{"BackTabBeforeTheFirstStop", At(2, 8) + kEsc + "1" + At(2, 3) + kEsc + "I", 1, 8},
        CursorCase{"StopsCleared", At(2, 8) + kEsc + "1" + kEsc + "0" + At(2, 3) + "\t", 2, 3},
        CursorCase{"StopCleared", At(2, 8) + kEsc + "1" + kEsc + "2" + At(2, 3) + "\t", 2, 3},
        // BS at column 0 wraps to the last column of the line above, from
        // line 0 to the last line of the page.
        CursorCase{"BackspaceWrap", At(5, 0) + "\b", 4, 79},
        CursorCase{"BackspaceWrapFromLineZero", "\b", 23, 79},
        CursorCase{"BackspaceWrapFromLineZeroOfALongPage", kEsc + "wH\b", 47, 79, 24},
        CursorCase{"FormFeedWraps", At(5, 79) + "\x0c", 6, 0},
        CursorCase{"UnitSeparator", At(5, 9) + "\x1f", 6, 0},
        CursorCase{"SynStopsAtTheLastLine", At(23, 9) + "\x16", 23, 9},
        CursorCase{"ReverseLineFeedStops", kEsc + "N" + kEsc + "j", 0, 0},
        CursorCase{"CarriageReturn", At(5, 9) + "\r", 5, 0},
        // ESC grave H locks line 5 and moves below it; LF and VT then pass
        // over it.
        CursorCase{"LockMovesDown", At(5, 3) + kEsc + "`H", 6, 3},
        CursorCase{"LineFeedOverALockedLine", At(5, 3) + kEsc + "`H" + At(4, 3) + "\n", 6, 3},
        CursorCase{"VtOverALockedLine", At(5, 3) + kEsc + "`H" + "\x0b", 4, 3},
        CursorCase{"UnlockedAgain", At(5, 3) + kEsc + "`H" + kEsc + "`I" + At(4, 3) + "\n", 5, 3}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return info.param.name; });

TEST(WyseCursorScroll, LineFeedAtTheLastLineScrollsInScrollModeOnly) {
  WyseHarness wyse;
  wyse.Feed("top" + At(23, 0) + "bottom\n");
  EXPECT_EQ(wyse.DataLine(22), "bottom");
  EXPECT_EQ(wyse.DataLine(0), "");
  wyse.Feed("\x1bN" + At(23, 0) + "last\n");
  EXPECT_EQ(wyse.DataLine(23), "last") << "Loop mode does not scroll";
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 4));
}

TEST(WyseCursorScroll, ReverseLineFeedScrollsDownInScrollMode) {
  WyseHarness wyse;
  wyse.Feed("first\r\x1bj");
  EXPECT_EQ(wyse.DataLine(0), "");
  EXPECT_EQ(wyse.DataLine(1), "first");
}

TEST(WyseCursorScroll, CrTranslationAddsALineFeed) {
  WyseHarness wyse;
  wyse.Terminal().CRXlate = true;
  wyse.Feed(At(3, 5) + "\r");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(4, 0));
}

TEST(WyseCursorScroll, AutoPageCarriesTheCursorToEachPageInTurn) {
  WyseHarness wyse;
  wyse.Feed("\x1b" "d+" + At(23, 0) + "one\n" + At(23, 0) + "two\n");
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 2);
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 3));
  wyse.Feed("\x1b" "d*" + At(23, 0) + "\n");
  EXPECT_EQ(wyse.Terminal().CurrentPage(), 2) << "auto page off";
}

// Protect mode: typed characters and tabs keep off protected cells; the
// host still addresses them.
class WyseFields : public ::testing::Test {
 protected:
  // Line 2: an unprotected field at 10-19 between protected cells.
  WyseFields() {
    wyse.Feed(At(2, 0) + "\x1b)" + std::string(10, 'P') + "\x1b(" + std::string(10, 'u') + "\x1b)" +
              std::string(10, 'P') + "\x1b(" + std::string(5, 'v') + "\x1b&");
  }
  WyseHarness wyse;
};

TEST_F(WyseFields, ProtectModeMovesTheCursorOffAProtectedCell) {
  EXPECT_TRUE(wyse.Terminal().ProtectMode());
  EXPECT_EQ(wyse.Terminal().ScrollModeInUse(), TWyseProperties::kScrollLoop);
  wyse.Feed(At(2, 3));
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 3)) << "host data addresses any cell";
  wyse.Feed("x");
  EXPECT_EQ(wyse.DataLine(2), "PPPPPPPPPPxuuuuuuuuuPPPPPPPPPPvvvvv") << "the writer skips to the field";
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 11));
}

TEST_F(WyseFields, TabsGoFromFieldToField) {
  wyse.Feed(At(2, 12) + "\t");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 30));
  wyse.Feed("\x1bI");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 10));
  wyse.Feed(At(2, 33) + "\x1bI");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 10)) << "to the start of the field before";
  // Before the first field the search wraps round the screen to the last
  // field, which runs on from column 35 through the blank screen.
  wyse.Feed(At(2, 12) + "\x1bI");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 30));
}

TEST_F(WyseFields, TypedTextLandsInTheFieldNotOnProtectedCells) {
  // A character queued as local input is processed like host data but not
  // as host data.
  for (const char16_t c : At(2, 3)) wyse.Session().QueueInputChar(c);
  wyse.Feed("");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 10)) << "on from the protected cell to the field";
}

TEST_F(WyseFields, ProtectModeOffRestoresTheScrollMode) {
  wyse.Feed("\x1b'");
  EXPECT_FALSE(wyse.Terminal().ProtectMode());
  EXPECT_EQ(wyse.Terminal().ScrollModeInUse(), TWyseProperties::kScrollScroll);
}

}  // namespace
}  // namespace ql::wyse::test
