// The status line: its fields, the clock, the position, its attribute
// areas and the host's user message.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "addsharness.h"
#include "api/cellattr.h"

namespace ql::termvpa::test {
namespace {

// FixedTime captures nothing, so a test passes its hour and minute through this variable, set
// before Tick reads the clock.
std::tm g_time{};

bool FixedTime(std::tm& time) {
  time = g_time;
  return true;
}

// Reports that no time is available. The clock text then stays empty, which keeps comparisons of
// the whole left area independent of the time of the run.
bool NoTime(std::tm&) { return false; }

// Columns 1 to 32 of the status line.
std::string LeftArea(const AddsHarness& adds) { return (adds.StatusLine() + std::string(33, ' ')).substr(1, 32); }

TEST(AddsStatusLine, TheClock) {
  struct Case {
    int hour;
    int minute;
    std::u16string shown;
  };
  // Midnight's hour is shown as 0 while noon's stays 12, and 13:05 becomes 1:05p. A one-digit hour
  // gets a leading blank, so the text always fills the six columns from 18.
  const Case cases[] = {{0, 0, u" 0:00a"}, {12, 0, u"12:00p"}, {13, 5, u" 1:05p"}, {9, 5, u" 9:05a"},
                        {0, 15, u" 0:15a"}, {12, 30, u"12:30p"}, {23, 59, u"11:59p"}};
  for (const Case& c : cases) {
    AddsHarness adds;
    g_time = {};
    g_time.tm_hour = c.hour;
    g_time.tm_min = c.minute;
    adds.Terminal().SetLocalTimeSource(&FixedTime);
    adds.Tick();
    EXPECT_EQ(adds.Terminal().ClockText(), c.shown) << c.hour << ":" << c.minute;
    EXPECT_EQ(adds.StatusLine().substr(18, 6), std::string(c.shown.begin(), c.shown.end()));
  }
  AddsHarness adds;
  adds.Terminal().SetLocalTimeSource(&NoTime);
  adds.Tick();
  EXPECT_EQ(adds.Terminal().ClockText(), u"");
}

TEST(AddsStatusLine, TheFields) {
  AddsHarness adds;
  adds.Terminal().SetLocalTimeSource(&NoTime);
  adds.Tick();
  const std::string position = "  1-  1 ";
  // LeftArea drops column 0, so eight blanks put FDX in columns 9 to 11 and the position starts at
  // column 25: 8 + 3 + 13 + 8 = 32.
  EXPECT_EQ(LeftArea(adds), std::string(8, ' ') + "FDX" + std::string(13, ' ') + position);
  adds.Feed("\x1bU");
  adds.Tick();
  EXPECT_EQ(LeftArea(adds), std::string(7, ' ') + "*FDX" + std::string(13, ' ') + position);
  // The literal is split because a hex escape would otherwise take the digit 3 as part of itself.
  adds.Feed("\x1bX\x1b" "3");
  adds.Tick();
  EXPECT_EQ(LeftArea(adds), std::string(8, ' ') + "FDX >AUX" + std::string(8, ' ') + position);
  adds.Feed("\x1b" "4");
}

TEST(AddsStatusLine, ThePositionOnAWideScreen) {
  AddsHarness adds;
  // This address counts from 1, as the status line does: row 24, column 132 is cursor (23, 131).
  adds.Feed("\x1b`;\x1b" "a24R132C");
  EXPECT_EQ(adds.Cursor(), std::make_pair(23, 131));
  adds.Tick();
  EXPECT_EQ(adds.Terminal().PositionText(), u" 24-132");
  EXPECT_EQ(adds.StatusLine().substr(25, 7), " 24-132");
}

TEST(AddsStatusLine, LockWinsOverCaps) {
  AddsHarness adds;
  adds.PressPcKey(0x14, kNoCharacter, 8);
  adds.Tick();
  EXPECT_EQ(adds.StatusLine().substr(1, 4), "CAPS");
  // The lock only covers the caps indicator: CAPS comes back on unlocking, without another key
  // press.
  adds.Feed("\x04");
  adds.Tick();
  EXPECT_EQ(adds.StatusLine().substr(1, 4), "LOCK");
  adds.Feed("\x02");
  adds.Tick();
  EXPECT_EQ(adds.StatusLine().substr(1, 4), "CAPS");
  adds.PressPcKey(0x14, kNoCharacter, 0);
  adds.Tick();
  EXPECT_EQ(adds.StatusLine().substr(1, 4), "    ");
}

// Redrawn after a change, not at every notification.
TEST(AddsStatusLine, RedrawnAfterAChange) {
  AddsHarness adds;
  adds.Tick();
  EXPECT_FALSE(adds.Terminal().StatusDirty());
  // A percent sign is code 37, and 37 - 32 gives row and column 5, shown counted from 1 as 6.
  adds.Feed("\x1bY%%");
  EXPECT_TRUE(adds.Terminal().StatusDirty());
  adds.Tick();
  EXPECT_EQ(adds.StatusLine().substr(25, 7), "  6-  6");
}

TEST(AddsStatusLine, TheUserMessageEndsBeforeTheLastColumn) {
  AddsHarness adds;
  // The message field runs from column 33 to 78, which is 46 characters. Of the 60 sent, 14 are
  // left over for the screen.
  const std::string message(60, 'm');
  adds.Feed("\x1b" "F" + message + "\r");
  adds.Tick();
  const std::string line = adds.StatusLine();
  EXPECT_EQ(line.size(), 79u);
  EXPECT_EQ(line.substr(33), std::string(46, 'm'));
  // What did not fit went on as host data.
  EXPECT_EQ(adds.Line(0), std::string(14, 'm'));
}

TEST(AddsStatusLine, AUserMessageMayArriveInPieces) {
  AddsHarness adds;
  // The message stays open across Feed calls until the carriage return, and an ESC inside it is
  // kept as text instead of starting a sequence.
  adds.Feed("\x1b" "FHel");
  adds.Feed("lo\x1b");
  adds.Feed("!\rafter");
  adds.Tick();
  EXPECT_EQ(adds.StatusLine().substr(33), "Hello\x1b!");
  EXPECT_EQ(adds.Line(0), "after");
  // An empty message clears the old one. The line then ends with the position's last digit in
  // column 31, hence 32 characters.
  adds.Feed("\x1b" "F\r");
  adds.Tick();
  EXPECT_EQ(adds.StatusLine().size(), 32u);
}

TEST(AddsStatusLine, TheAttributeAreas) {
  AddsHarness adds;
  const int32_t status = adds.Rows() - 1;
  EXPECT_EQ(adds.Attr(status, 0).flags, 0u);
  EXPECT_EQ(adds.Attr(status, 1).flags, kCellReverse | kCellDim);
  EXPECT_EQ(adds.Attr(status, 32).flags, kCellReverse | kCellDim);
  EXPECT_EQ(adds.Attr(status, 33).flags, kCellReverse | kCellDim);
  EXPECT_EQ(adds.Attr(status, 78).flags, kCellReverse | kCellDim);
  EXPECT_EQ(adds.Attr(status, 79).flags, 0u);
  // The first character picks the area, the second its attribute: 2 is columns 1 to 32, 3 is
  // columns 33 to 78. The change shows before any Tick, and the later redraw must keep it.
  adds.Feed("\x1b" "A24\x1b" "A38\x1b" "A94");
  EXPECT_EQ(adds.Attr(status, 1).flags, kCellReverse);
  EXPECT_EQ(adds.Attr(status, 33).flags, kCellUnderline);
  adds.Tick();
  EXPECT_EQ(adds.Attr(status, 1).flags, kCellReverse);
}

// Off, the status row is cleared and stays as it is; on again, the areas
// are drawn and the next notification writes the text.
TEST(AddsStatusLine, OffAndOnAgain) {
  AddsHarness adds;
  adds.Tick();
  const int32_t status = adds.Rows() - 1;
  adds.Feed("\x1b`c");
  EXPECT_FALSE(adds.Terminal().EnableStatusLine);
  EXPECT_EQ(adds.StatusLine(), "");
  EXPECT_EQ(adds.Attr(status, 1).flags, 0u);
  // Moving the cursor gives the next Tick a changed position to draw, so the empty line shows that
  // being off prevents the redraw.
  adds.Feed("\x1bY%%");
  adds.Tick();
  EXPECT_EQ(adds.StatusLine(), "");
  adds.Feed("\x1b`b");
  EXPECT_EQ(adds.Attr(status, 1).flags, kCellReverse | kCellDim);
  EXPECT_EQ(adds.StatusLine(), "");
  adds.Tick();
  EXPECT_EQ(adds.StatusLine().substr(9, 3), "FDX");
}

}  // namespace
}  // namespace ql::termvpa::test
