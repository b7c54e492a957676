// The status line: its nine fields, the character set and keyboard state
// fields, the alert attribute, the host's message and the host's own text
// on the status row.
#include <gtest/gtest.h>

#include <string>

#include "prime250harness.h"

namespace ql::prime250::test {
namespace {

using Cursor = std::pair<int32_t, int32_t>;

// The status row's text, the separators shown as "|".
std::string Fields(const Prime250Harness& prime) {
  std::string line = prime.StatusLine();
  std::string shown;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 3, "\xee\x88\x89") == 0) {
      shown += '|';
      i += 2;
    } else {
      shown += line[i];
    }
  }
  return shown;
}

TEST(Prime250Status, TheNineFields) {
  Prime250Harness prime;
  EXPECT_EQ(Fields(prime), "ONLINE  |DSR |CHAR  |1 PG |         |G0 |SYSTEM RDY |             |");
  EXPECT_EQ(prime.Attr(24, 0), kStatus);
  EXPECT_EQ(prime.Attr(24, 79), kStatus);
}

TEST(Prime250Status, ShiftOutAndShiftIn) {
  Prime250Harness prime;
  prime.Feed("\x0e" "A");
  EXPECT_EQ(Fields(prime).substr(37, 3), "G1 ");
  // G1 is the Alternate set.
  EXPECT_EQ(prime.Char(0, 0), u'\xc1');
  prime.Feed("\x0f" "A");
  EXPECT_EQ(Fields(prime).substr(37, 3), "G0 ");
  EXPECT_EQ(prime.Char(0, 1), u'A');
  // Designations take effect at the next shift.
  prime.Feed("\x1b$3\x1b$1\x0e" "A\x1b$2\x0f" "A");
  EXPECT_EQ(prime.Char(0, 2), u'A');
  EXPECT_EQ(prime.Char(0, 3), u'\xc1');
}

TEST(Prime250Status, KeyboardLocks) {
  Prime250Harness prime;
  prime.Feed("\x1b$F");
  EXPECT_EQ(Fields(prime).substr(41, 11), "SOFT LOCK  ");
  EXPECT_EQ(prime.Attr(24, 41), kAlert);
  EXPECT_EQ(prime.Attr(24, 51), kAlert);
  EXPECT_EQ(prime.Attr(24, 40), kStatus);
  EXPECT_EQ(prime.Attr(24, 52), kStatus);
  EXPECT_TRUE(prime.Terminal().KeyboardLocked());
  prime.Feed("\x1b$G");
  EXPECT_EQ(Fields(prime).substr(41, 11), "SYSTEM RDY ");
  EXPECT_EQ(prime.Attr(24, 41), kStatus);
  prime.Feed("\x1b`");
  EXPECT_EQ(Fields(prime).substr(41, 11), "KEYBD LOCK ");
  EXPECT_EQ(prime.Attr(24, 45), kAlert);
  // The next redraw paints the field in the status attribute again; the
  // text stays.
  prime.Feed("\x0f");
  EXPECT_EQ(prime.Attr(24, 45), kStatus);
  EXPECT_EQ(Fields(prime).substr(41, 11), "KEYBD LOCK ");
  prime.Feed("\x1b" "b");
  EXPECT_FALSE(prime.Terminal().KeyboardLocked());
}

TEST(Prime250Status, TheHostsMessage) {
  Prime250Harness prime;
  prime.Feed("\x1b:ABCDEFGHIJKLMNOPQRST\x1b\\");
  EXPECT_EQ(Fields(prime).substr(67), "ABCDEFGHIJKLM");
  prime.Feed("\x1b:\x1b\\");
  EXPECT_EQ(Fields(prime).size(), 67u);
}

TEST(Prime250Status, TheHostsTextOnTheStatusRow) {
  Prime250Harness prime;
  prime.Feed("\x1b" "0&&\x1b[4m\x1b$Vhost text");
  EXPECT_EQ(prime.StatusLine(), "host text");
  EXPECT_EQ(prime.Attr(24, 0), Attribute(kCellUnderline, 0, 15));
  EXPECT_EQ(prime.Attr(24, 20), kStatus);
  prime.Feed("\x1b$U");
  EXPECT_EQ(prime.Cursor(), Cursor(5, 5));
  EXPECT_EQ(prime.StatusLine(), "host text");
  prime.Feed("\x1b$T");
  EXPECT_EQ(Fields(prime).substr(0, 8), "ONLINE  ");
}

TEST(Prime250Status, LineFeedOnTheStatusRowScrolls) {
  Prime250Harness prime;
  prime.Feed("top\x1b$V\x1b[5C\n");
  EXPECT_EQ(prime.Cursor(), Cursor(23, 5));
  EXPECT_EQ(prime.Line(0), "");
  EXPECT_EQ(prime.Line(22), "");
}

TEST(Prime250Status, OnAWideScreen) {
  Prime250Harness prime;
  prime.Feed("\x1b[3N");
  EXPECT_EQ(prime.Columns(), 132);
  EXPECT_EQ(Fields(prime), "ONLINE  |DSR |CHAR  |1 PG |         |G0 |SYSTEM RDY |             |");
  EXPECT_EQ(prime.Char(27, 131), u' ');
  EXPECT_EQ(prime.Attr(27, 131), kStatus);
}

}  // namespace
}  // namespace ql::prime250::test
