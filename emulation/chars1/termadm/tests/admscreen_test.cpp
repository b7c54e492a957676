// The screen operations: the wrap rules of the personalities, protected
// cells, character editing, attribute markers, fields, pages and the
// status text.
#include <gtest/gtest.h>

#include <string>

#include "admharness.h"
#include "api/cellattr.h"

namespace ql::termadm::test {
namespace {

std::string At(int row, int column) {
  return std::string("\x1b=") + static_cast<char>(row + 32) + static_cast<char>(column + 32);
}

// P- and W-mode address with VT and the row (from "@") and DLE and the
// column as two packed decimal digits.
std::string RowColumn(int row, int column) {
  return std::string("\x0b") + static_cast<char>(0x40 + row) + "\x10" +
         static_cast<char>((column / 10) * 16 + column % 10);
}

// A half-intensity field, protected once protect mode is on.
std::string HalfIntensity(const std::string& text) { return "\x1b)" + text + "\x1b("; }
const std::string kProtectOn = "\x1b&";

// ---- the last cell of the page ------------------------------------------------------------

TEST(AdmWrap, RModeWaitsInTheLastCellWhilePModeScrollsAtOnce) {
  AdmHarness r;
  r.Feed("top" + At(23, 79) + "x");
  EXPECT_EQ(r.Cursor(), std::make_pair(23, 0));
  EXPECT_TRUE(r.Terminal().PendingWrap());
  EXPECT_EQ(r.Line(0), "top");
  EXPECT_EQ(r.Line(23), std::string(79, ' ') + "x");
  r.Feed("y");
  EXPECT_EQ(r.Line(0), "");
  EXPECT_EQ(r.Line(22), std::string(79, ' ') + "x");
  EXPECT_EQ(r.Line(23), "y");
  EXPECT_EQ(r.Cursor(), std::make_pair(23, 1));

  AdmHarness p;
  p.Personality('P');
  p.Feed("top" + RowColumn(23, 79) + "x");
  EXPECT_FALSE(p.Terminal().PendingWrap());
  EXPECT_EQ(p.Line(0), "");
  EXPECT_EQ(p.Line(22), std::string(79, ' ') + "x");
  EXPECT_EQ(p.Cursor(), std::make_pair(23, 0));
}

// ---- cursor moves at the edges ---------------------------------------------------------------

TEST(AdmCursor, MovesAtTheEdgesPerPersonality) {
  struct Case {
    char personality;
    std::string input;
    std::pair<int32_t, int32_t> cursor;
  };
  const Case cases[] = {
      // Cursor left at the home cell goes to the last cell of the page.
      {'R', "\x15", {23, 79}},
      {'H', "\x08", {23, 79}},
      // Cursor up from row 0: R- and H-mode stay, P- and W-mode wrap.
      {'R', At(0, 7) + "\x1a", {0, 7}},
      {'H', At(0, 7) + "\x1a", {0, 7}},
      {'P', RowColumn(0, 7) + "\x1a", {23, 7}},
      {'W', RowColumn(0, 7) + "\x1a", {23, 7}},
      // ESC M never wraps.
      {'R', At(0, 7) + "\x1bM", {0, 7}},
  };
  for (const Case& c : cases) {
    AdmHarness adm;
    if (c.personality != 'R') adm.Personality(c.personality);
    adm.Feed(c.input);
    EXPECT_EQ(adm.Cursor(), c.cursor) << c.personality << " " << c.input;
  }
}

// ---- protected cells -----------------------------------------------------------------------------

// Within one piece of host data the kernel's cursor moves once, at its
// end: it then stands where the module's cursor is and where the same
// bytes, each a piece of its own, leave it, over the same screen.
TEST(AdmCursor, APieceOfHostDataLeavesTheCursorWhereItsBytesOneByOneDo) {
  struct Case {
    std::string input;
    std::pair<int32_t, int32_t> cursor;
  };
  const Case cases[] = {
      {At(3, 10) + "abc", {3, 13}},
      {At(2, 70) + "0123456789xy", {3, 2}},
      // R-mode waits on the last row; the next character scrolls.
      {At(23, 75) + "01234", {23, 0}},
      {At(23, 75) + "012345", {23, 1}},
      {At(4, 4) + "ab\r\n" + At(9, 9) + "\x1b+cd", {0, 2}},
      // Home lands on the protected field; protect mode skips the text past it.
      {At(0, 0) + HalfIntensity("field") + kProtectOn + "\x01" "ab", {0, 7}},
      // A width change within the piece, then an address past 80.
      {At(5, 5) + "text\x1b`;" + At(1, 90) + "z", {1, 91}},
      {"\x1b`;" + At(1, 90) + "z\x1b`:" + "ab", {0, 2}},
  };
  for (const Case& c : cases) {
    AdmHarness whole;
    whole.Feed(c.input);
    AdmHarness bytes;
    for (char byte : c.input) bytes.Feed(std::string(1, byte));
    EXPECT_EQ(whole.Cursor(), c.cursor) << c.input;
    EXPECT_EQ(whole.Cursor(), std::make_pair(whole.Terminal().Row(), whole.Terminal().Column())) << c.input;
    EXPECT_EQ(bytes.Cursor(), c.cursor) << c.input;
    EXPECT_EQ(whole.Screen(), bytes.Screen()) << c.input;
  }
}

TEST(AdmProtect, AHostCharacterBeforeAFieldSkipsItAndSendsCrOnlyWhenEnabled) {
  for (bool enableCr : {false, true}) {
    AdmHarness adm;
    adm.Terminal().EnableCR = enableCr;
    adm.Feed(At(0, 5) + HalfIntensity("PROT") + kProtectOn + At(0, 4) + "a");
    EXPECT_EQ(adm.Line(0), "    aPROT");
    EXPECT_EQ(adm.Cursor(), std::make_pair(0, 9)) << enableCr;
    EXPECT_EQ(adm.Sent(), enableCr ? "\r" : "") << enableCr;
  }
}

TEST(AdmProtect, AnAddressOnAFieldLandsAfterItWithoutCr) {
  AdmHarness adm;
  adm.Terminal().EnableCR = true;
  adm.Feed(At(0, 5) + HalfIntensity("PROT") + kProtectOn + At(0, 6));
  EXPECT_EQ(adm.Cursor(), std::make_pair(0, 9));
  EXPECT_EQ(adm.Sent(), "");
}

TEST(AdmProtect, InsertCharacterStopsBeforeAProtectedCell) {
  AdmHarness adm;
  adm.Feed(At(0, 70) + "abcde" + HalfIntensity("F") + "ghij" + kProtectOn + At(0, 70) + "\x1bQ");
  EXPECT_EQ(adm.Line(0), std::string(70, ' ') + " abcdFghij");
  EXPECT_EQ(adm.Terminal().Text(0, 71), u'a');
  EXPECT_EQ(adm.Terminal().Text(0, 75), u'F');
}

TEST(AdmProtect, ALineFeedOnTheLastRowDoesNotScroll) {
  AdmHarness adm;
  adm.Feed("top" + kProtectOn + At(23, 0) + "\n");
  EXPECT_EQ(adm.Cursor(), std::make_pair(23, 0));
  EXPECT_EQ(adm.Line(0), "top");
}

TEST(AdmProtect, EraseKeepsProtectedAndHalfIntensityCells) {
  AdmHarness adm;
  adm.Feed("ab" + HalfIntensity("CD") + "ef" + kProtectOn + At(0, 0) + "\x1bT");
  EXPECT_EQ(adm.Line(0), "  CD");
}

// ---- attribute markers ----------------------------------------------------------------------------

TEST(AdmMarkers, AReverseMarkerShowsBlankAndReversesToTheNextMarker) {
  AdmHarness adm;
  adm.Feed(At(0, 10) + "\x1bG2");
  EXPECT_EQ(adm.Cursor(), std::make_pair(0, 11));
  adm.Feed("abc" + At(0, 20) + "\x1bG0" + "d");
  EXPECT_EQ(adm.Line(0), std::string(11, ' ') + "abc" + std::string(7, ' ') + "d");
  EXPECT_EQ(adm.Attr(0, 10).flags, 0u);
  EXPECT_EQ(adm.Attr(0, 11).flags, kCellReverse);
  EXPECT_EQ(adm.Attr(0, 19).flags, kCellReverse);
  EXPECT_EQ(adm.Attr(0, 20).flags, 0u);
  EXPECT_EQ(adm.Attr(0, 21).flags, 0u);
  EXPECT_EQ(adm.Terminal().Cell(0, 10).flags, kAdmMarker | kAdmReverse);
}

TEST(AdmMarkers, WritingOverAMarkerTakesTheAttributeOnItsLeft) {
  AdmHarness adm;
  adm.Feed(At(0, 10) + "\x1bN" + "xy" + At(0, 10) + "z");
  EXPECT_EQ(adm.Line(0), std::string(10, ' ') + "zxy");
  EXPECT_EQ(adm.Attr(0, 11).flags, 0u);
  EXPECT_EQ(adm.Terminal().Cell(0, 11).flags & kAdmCodeMask, 0u);
}

TEST(AdmMarkers, ClearBlinkDropsBlinkMarkers) {
  AdmHarness adm;
  adm.Feed("\x1bN" + std::string("blink") + "\x1b" "9");
  EXPECT_EQ(adm.Attr(0, 1).flags, 0u);
  EXPECT_EQ(adm.Terminal().Cell(0, 0).flags & kAdmMarker, 0u);
}

// ---- fields ---------------------------------------------------------------------------------------

TEST(AdmFields, ClearDelimitedFieldFromTheHomeCellErasesToTheFirstEtx) {
  AdmHarness adm;
  adm.Feed("abc\x1bh" "def" "\x01" "\x1bo");
  EXPECT_EQ(adm.Char(0, 0), u' ');
  EXPECT_EQ(adm.Char(0, 2), u' ');
  EXPECT_EQ(adm.Terminal().Text(0, 3), 3);
  EXPECT_EQ(adm.Char(0, 4), u'd');
  EXPECT_EQ(adm.Cursor(), std::make_pair(0, 0));
}

TEST(AdmFields, ClearDelimitedFieldBetweenStxAndEtx) {
  AdmHarness adm;
  adm.Feed("ab\x1bg" "cde\x1bh" "fg" + At(0, 4) + "\x1bo");
  EXPECT_EQ(adm.Char(0, 0), u'a');
  EXPECT_EQ(adm.Char(0, 3), u' ');
  EXPECT_EQ(adm.Char(0, 5), u' ');
  EXPECT_EQ(adm.Char(0, 7), u'f');
  EXPECT_EQ(adm.Cursor(), std::make_pair(0, 3));
}

// ---- pages ----------------------------------------------------------------------------------------

TEST(AdmPages, EachPageKeepsItsTextCursorAndTabStops) {
  AdmHarness adm;
  adm.Feed("page0" + At(2, 16) + "\x1b" "1" "\x1bz");
  EXPECT_EQ(adm.Terminal().CurrentPage(), 1);
  EXPECT_EQ(adm.Line(0), "");
  EXPECT_FALSE(adm.Session().Tabs().Any());
  adm.Feed("page1\x1b|");
  EXPECT_EQ(adm.Line(0), "page0");
  EXPECT_EQ(adm.Cursor(), std::make_pair(2, 16));
  EXPECT_TRUE(adm.Session().Tabs().IsSet(16));
  adm.Feed("\x1bJ");
  EXPECT_EQ(adm.Line(0), "page1");
}

// Each cell is redrawn with its own half intensity.
TEST(AdmPages, ARedrawShowsEachCellsOwnHalfIntensity) {
  AdmHarness adm;
  adm.Feed("n" + HalfIntensity("h") + "\x1bz\x1b)\x1b|");
  EXPECT_EQ(adm.Attr(0, 0).flags, 0u);
  EXPECT_EQ(adm.Attr(0, 1).flags, kCellDim);
}

// ---- scrolling and lines ----------------------------------------------------------------------------

TEST(AdmLines, InsertAndDeleteLinesMoveTheCopyWithTheDisplay) {
  AdmHarness adm;
  adm.Feed("one\r\ntwo\r\nthree" + At(1, 2) + "\x1b" "E");
  EXPECT_EQ(adm.Screen().substr(0, 16), "one\n\ntwo\nthree\n\n");
  EXPECT_EQ(adm.Cursor(), std::make_pair(1, 0));
  adm.Feed("\x1bR\x1bR");
  EXPECT_EQ(adm.Line(1), "three");
  EXPECT_EQ(adm.Terminal().Text(1, 0), u't');
}

// ---- the status text ----------------------------------------------------------------------------------

TEST(AdmStatus, TheStatusTextEndsAtCr) {
  AdmHarness adm;
  adm.Feed("\x1bsHELLO\rafter");
  EXPECT_EQ(adm.StatusLine(), "HELLO");
  EXPECT_EQ(adm.Line(0), "after");
  EXPECT_FALSE(adm.Terminal().StatusLineShown());
}

TEST(AdmStatus, TextBeyondTheLineGoesToTheParserAgain) {
  AdmHarness adm;
  adm.Feed("\x1bs" + std::string(79, 'S') + "rest");
  EXPECT_EQ(adm.StatusLine(), std::string(79, 'S'));
  EXPECT_EQ(adm.Line(0), "rest");
}

TEST(AdmStatus, TheStatusLineShowsThePersonalityAndTheLock) {
  AdmHarness adm;
  EXPECT_EQ(adm.StatusLine(), std::string(66, ' ') + "TERMADM R-mode");
  adm.Feed("\x1b#");
  EXPECT_EQ(adm.StatusLine(), std::string(50, ' ') + "KBD-LKD" + std::string(9, ' ') + "TERMADM R-mode");
  adm.Feed("\x1b\"");
  EXPECT_EQ(adm.StatusLine(), std::string(66, ' ') + "TERMADM R-mode");
}

}  // namespace
}  // namespace ql::termadm::test
