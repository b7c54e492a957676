// The status row: every indicator of the Extended type, the Standard
// type's cursor position, the host message field at each position, the
// status controls and the minute refresh under a moved clock.
#include <gtest/gtest.h>

#include <string>

#include "api/moduleexports.h"
#include "platform/ticks.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

const std::string kEsc = "\x1b";

void Poll(WyseHarness& wyse) { wyse.Terminal().PeriodicNotify(kEmNotifyPeriodic, 0, 0); }
std::string StatusRow(WyseHarness& wyse) { return wyse.Line(wyse.Terminal().StatusRow()); }

TEST(WyseStatusLine, EveryExtendedIndicator) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "`a");
  wyse.Feed(kEsc + "e&");
  // Page 2, protect mode, write protect, insert mode, then transparent print.
  wyse.Feed(kEsc + "K" + kEsc + "K" + kEsc + "&" + kEsc + ")" + kEsc + "q" + kEsc + "d#");
  Poll(wyse);
  const std::string row = StatusRow(wyse);
  EXPECT_EQ(row.substr(0, 4), "CAPS") << row;
  EXPECT_EQ(row.substr(5, 1), "2");
  EXPECT_EQ(row.substr(8, 3), "FDX");
  EXPECT_EQ(row.substr(12, 4), ">AUX");
  EXPECT_EQ(row.substr(17, 4), "PROT");
  EXPECT_EQ(row.substr(22, 4), "WPRT");
  EXPECT_EQ(row.substr(27, 3), "INS");
}

TEST(WyseStatusLine, LockOverCapsAndTheOtherModes) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "`a");
  wyse.Feed(kEsc + "e&");
  wyse.Feed("\x0f" + kEsc + "U" + kEsc + "B");
  Poll(wyse);
  std::string row = StatusRow(wyse);
  EXPECT_EQ(row.substr(0, 4), "LOCK") << row;
  EXPECT_EQ(row.substr(7, 1), "*") << "monitor mode";
  wyse.Feed(kEsc + "X" + kEsc + "d%");
  Poll(wyse);
  row = StatusRow(wyse);
  EXPECT_EQ(row.substr(12, 4), "=AUX") << row;
  EXPECT_EQ(row.substr(7, 1), " ");
}

TEST(WyseStatusLine, StandardCursorPosition) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "`b" + At(11, 39));
  Poll(wyse);
  EXPECT_EQ(StatusRow(wyse).substr(24, 7), " 12- 40");
}

// On one long page of 42-line screens the line number counts the page's
// lines, not the screen's rows: three digits, the column right-aligned.
TEST(WyseStatusLine, StandardCursorPositionDeepInALongPage) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "e*" + kEsc + "wI" + kEsc + "`b");
  ASSERT_GE(wyse.Terminal().PageLinesInUse(), 105);
  wyse.Feed(std::string(104, '\n') + "\r  ");
  ASSERT_EQ(wyse.Terminal().CursorLine(), 104);
  Poll(wyse);
  EXPECT_EQ(StatusRow(wyse).substr(24, 7), "105-  3");
}

TEST(WyseStatusLine, TheMinuteRefreshWithAMovedClock) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "`b");
  Poll(wyse);
  EXPECT_EQ(StatusRow(wyse).substr(24, 7), "  1-  1");
  // The row blanked, then the type back without marking the row dirty:
  // only the minute refresh paints it.
  wyse.Feed("ABCD");
  Poll(wyse);
  wyse.Feed(kEsc + "`c");
  wyse.Terminal().status = TWyseProperties::kStatusStandard;
  Poll(wyse);
  EXPECT_EQ(StatusRow(wyse), "");
  const int64_t offset = TickOffset();
  SetTickOffset(offset + 60000);
  Poll(wyse);
  SetTickOffset(offset);
  EXPECT_EQ(StatusRow(wyse).substr(24, 7), "  1-  5");
}

TEST(WyseStatusLine, HostMessageAtEachPosition) {
  {
    WyseHarness wyse;
    wyse.Feed(kEsc + "`a" + kEsc + "FHELLO\rX");
    Poll(wyse);
    const std::string row = StatusRow(wyse);
    EXPECT_EQ(row.substr(32, 5), "HELLO") << row;
    EXPECT_EQ(row.substr(8, 3), "FDX");
    EXPECT_EQ(wyse.DataLine(0), "X");
  }
  {
    WyseHarness wyse;
    wyse.SetIntProperty(u"StatusPosition", TWyseProperties::kStatusTopPlain);
    wyse.Feed(kEsc + "`a" + kEsc + "FHEL");
    wyse.Feed("LO\r");
    Poll(wyse);
    EXPECT_EQ(StatusRow(wyse), "HELLO") << "from column 0 without indicators, split over reads";
  }
  {
    WyseHarness wyse;
    wyse.Feed(kEsc + "`a" + kEsc + "F" + std::string(50, 'M') + "Z");
    Poll(wyse);
    EXPECT_EQ(StatusRow(wyse).substr(32), std::string(48, 'M'));
    EXPECT_EQ(wyse.DataLine(0), "MMZ") << "after a full field the text is host data";
  }
}

TEST(WyseStatusLine, StatusOffBlanksTheRow) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "`b" + kEsc + "FHI\r");
  Poll(wyse);
  wyse.Feed(kEsc + "`c");
  Poll(wyse);
  EXPECT_EQ(StatusRow(wyse), "");
  EXPECT_EQ(wyse.Terminal().status, TWyseProperties::kStatusNone);
  wyse.Feed(kEsc + "`a");
  Poll(wyse);
  EXPECT_EQ(StatusRow(wyse).substr(32, 2), "HI");
}

}  // namespace
}  // namespace ql::wyse::test
