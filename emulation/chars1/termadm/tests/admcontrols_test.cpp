// The host controls: addressing, repeat, the personality switch and what
// each personality's table holds, form feed and pages, tabs, monitor mode
// and the LSI controls.
#include <gtest/gtest.h>

#include <string>

#include "admharness.h"
#include "emulbase/emulsession.h"
#include "termadm/admsequences.h"

namespace ql::termadm::test {
namespace {

TEST(AdmAddressing, CharactersGiveRowsAndColumns) {
  struct Case {
    std::string input;
    std::pair<int32_t, int32_t> cursor;
  };
  const Case cases[] = {
      {"\x1b=7o\x1b= \x20", {0, 0}},
      {"\x1b=7o", {23, 79}},
      // A row beyond "7" stays on the last row.
      {"\x1b=9 ", {23, 0}},
      // DLE: the column as two packed decimal digits.
      {"\x10y", {0, 79}},
      {"\x10" "B", {0, 42}},
      {"\x10" "5", {0, 35}},
      // VT: the row in the low five bits.
      {"\x1b=1 \x0b\x40", {0, 0}},
      {"\x0bW", {23, 0}},
      {"\x1b%W\x1b$y", {23, 79}},
  };
  for (const Case& c : cases) {
    AdmHarness adm;
    adm.Feed(c.input);
    EXPECT_EQ(adm.Cursor(), c.cursor) << c.input;
  }
}

TEST(AdmRepeat, RepeatsTheCharacterTheCountTimes) {
  AdmHarness adm;
  adm.Feed("\x1b" "e#*");
  EXPECT_EQ(adm.Line(0), "****");
  adm.Feed("\x1b" "e\x1f-");
  EXPECT_EQ(adm.Line(0), "****");
}

// What each personality's table holds: R-mode's full set, P- and W-mode
// only the controls and the common escapes.
TEST(AdmTables, EachPersonalityKnowsItsOwnSequences) {
  struct Case {
    char personality;
    std::string input;
    std::string line0;
  };
  const Case cases[] = {
      {'R', "ab\x1b" "E", ""},
      {'H', "ab\x1b" "E", ""},
      // In P-mode ESC E is dropped, the E too.
      {'P', "ab\x1b" "E", "ab"},
      {'W', "ab\x1b" "E", "ab"},
      {'R', "abc\x08", "ab"},
      {'H', "abc\x08" "d", "abd"},
      {'R', "ab\x1bX", "ab"},
      {'H', "ab\x1bX", std::string(80, 'E')},
      {'P', "\x1bOab", "ab"},
      {'R', "\x1bOab", " ab"},
  };
  for (const Case& c : cases) {
    AdmHarness adm;
    if (c.personality != 'R') adm.Personality(c.personality);
    adm.Feed(c.input);
    EXPECT_EQ(adm.Line(0), c.line0) << c.personality << " " << c.input;
  }
}

TEST(AdmPersonality, TheSwitchClearsShowsTheModeAndEnablesTheEscapeKeyButKeepsTheTable) {
  AdmHarness adm;
  adm.Feed("abc\x1b\x1bP");
  EXPECT_EQ(adm.Line(0), "");
  EXPECT_EQ(adm.StatusLine(), std::string(66, ' ') + "TERMADM P-mode");
  EXPECT_TRUE(adm.Terminal().EscapeKeyEnabled());
  EXPECT_EQ(adm.Session().CurrentSequenceTable(), kRTable);
  // Still R-mode's table: ESC E inserts a line.
  adm.Feed("x\x1b" "E");
  EXPECT_EQ(adm.Line(0), "");
  adm.Terminal().GroupAfterSet();
  EXPECT_EQ(adm.Session().CurrentSequenceTable(), kPTable);
  adm.Feed("\x1b\x1bW");
  EXPECT_FALSE(adm.Terminal().EscapeKeyEnabled());
  adm.Feed("\x1b\x1bQ");
  EXPECT_EQ(adm.Bells(), 1);
}

TEST(AdmPersonality, TheSwitchAlsoComesAsEscTildeOutsideLsiMode) {
  AdmHarness adm;
  adm.Feed("\x1b~H");
  EXPECT_EQ(adm.Terminal().ADMMode, TermAdm::kModeH);
}

TEST(AdmFormFeed, RModeShowsTheOtherPageClearedPModeClearsTheSamePage) {
  AdmHarness r;
  r.Feed("page0\x0c");
  EXPECT_EQ(r.Terminal().CurrentPage(), 1);
  EXPECT_EQ(r.Line(0), "");
  r.Feed("\x1b|");
  EXPECT_EQ(r.Line(0), "page0");

  AdmHarness p;
  p.Personality('P');
  p.Feed("page0\x0c");
  EXPECT_EQ(p.Terminal().CurrentPage(), 0);
  EXPECT_EQ(p.Line(0), "");
}

TEST(AdmLsi, SubClearsInLsiModeAndMovesUpElsewhere) {
  AdmHarness lsi;
  lsi.Terminal().ADMMode = TermAdm::kModeLsi;
  lsi.Terminal().GroupAfterSet();
  lsi.Feed("top\r\nx\x1a");
  EXPECT_EQ(lsi.Line(0), "");
  EXPECT_EQ(lsi.Line(1), "");
  EXPECT_EQ(lsi.Cursor(), std::make_pair(0, 0));

  AdmHarness r;
  r.Feed("top\r\nx\x1a");
  EXPECT_EQ(r.Line(1), "x");
  EXPECT_EQ(r.Cursor(), std::make_pair(0, 1));
}

TEST(AdmLsi, EscTildeSetsTheCursorOrRingsTheBell) {
  AdmHarness lsi;
  lsi.Terminal().ADMMode = TermAdm::kModeLsi;
  lsi.Terminal().GroupAfterSet();
  lsi.Feed("\x1b~0");
  CursorDetailsRecord details{};
  lsi.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int{details.visible}, 0);
  EXPECT_EQ(lsi.KernelMessages().back(), std::make_pair(66u, WPARAM{1}));
  lsi.Feed("\x1b~2");
  lsi.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int{details.visible}, 1);
  EXPECT_EQ(lsi.Bells(), 0);
  lsi.Feed("\x1b~5");
  EXPECT_EQ(lsi.Bells(), 1);
  EXPECT_EQ(lsi.Terminal().ADMMode, TermAdm::kModeLsi);
}

TEST(AdmTabs, TabAndBackTabMoveOnlyToStopsOnTheirSide) {
  AdmHarness adm;
  // The one stop at the cursor's column: a tab stays.
  adm.Feed("\x1b=  \x1b" "2" "\x1b" "1" "\t");
  EXPECT_EQ(adm.Cursor(), std::make_pair(0, 0));
  adm.Feed("\x1b=!4\x1b" "1" "\x1bI");
  EXPECT_EQ(adm.Cursor(), std::make_pair(1, 0));
  // The one stop at the cursor's column: a back-tab stays too.
  adm.Feed("\x1b=!4\x1b" "2" "\x1b" "1" "\x1bI");
  EXPECT_EQ(adm.Cursor(), std::make_pair(1, 20));
  adm.Feed("\x1b=! \t");
  EXPECT_EQ(adm.Cursor(), std::make_pair(1, 20));
}

TEST(AdmMonitor, MonitorModeShowsControlsUntilEscX) {
  AdmHarness adm;
  adm.Feed("\x1bU");
  EXPECT_EQ(adm.Session().CurrentSequenceTable(), kMonitorTable);
  adm.Feed("a\x1b" "E" "b\x1bX" "c\x1b" "E");
  EXPECT_EQ(adm.Session().CurrentSequenceTable(), kRTable);
  // The ESC E inside monitor mode was dropped, the one after it inserted
  // a line.
  EXPECT_EQ(adm.Line(1), "abc");
  EXPECT_EQ(adm.Line(0), "");
}

TEST(AdmWidth, TheHostSetsOneHundredThirtyTwoColumnsAndBack) {
  AdmHarness adm;
  adm.Feed("text\x1b`;");
  EXPECT_EQ(adm.Columns(), 132);
  EXPECT_EQ(adm.Terminal().Width, 132);
  EXPECT_EQ(adm.Line(0), "");
  EXPECT_EQ(adm.StatusLine(), std::string(118, ' ') + "TERMADM R-mode");
  EXPECT_EQ(adm.KernelMessages().back(), std::make_pair(59u, WPARAM{0}));
  adm.Feed("\x1b`:");
  EXPECT_EQ(adm.Columns(), 80);
}

}  // namespace
}  // namespace ql::termadm::test
