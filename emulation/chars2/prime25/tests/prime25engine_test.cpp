// The engine: text output with its wrap, vertical motion by line mode with
// the label and status rows kept, protect mode, the resets and the start.
#include <gtest/gtest.h>

#include <string>

#include "prime25harness.h"

namespace ql::prime25::test {
namespace {

TEST(Prime25Engine, StartsAs24By80WithTheLabelAndStatusRowsBelow) {
  Prime25Harness prime;
  EXPECT_EQ(prime.Rows(), 26);
  EXPECT_EQ(prime.Columns(), 80);
  EXPECT_EQ(prime.Terminal().Rows(), 24);
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(prime.Terminal().LineMode(), TEmuPrime25Properties::kScroll);
}

// AutoWrap keeps the cursor on its row: after the last column comes
// column 0 of the same row.
TEST(Prime25Engine, WrapAtTheLastColumn) {
  struct Case {
    bool autoWrap;
    std::pair<int32_t, int32_t> cursor;
  };
  for (const Case& c : {Case{true, {5, 0}}, Case{false, {5, 79}}}) {
    Prime25Harness prime;
    prime.Terminal().AutoWrap = c.autoWrap;
    prime.Feed("\x1bY%n" "AB");
    EXPECT_EQ(prime.Cursor(), c.cursor) << c.autoWrap;
    EXPECT_EQ(prime.Line(6), "") << c.autoWrap;
    EXPECT_EQ(prime.Char(5, 78), u'A');
  }
}

// A line feed on the last row: SCROLL moves the text rows only, LOOP goes
// to row 0, STOP stays.
TEST(Prime25Engine, LineFeedOnTheLastRowByLineMode) {
  struct Case {
    const char* modeControl;
    int32_t row;
    const char* row22;
    const char* row23;
  };
  for (const Case& c : {Case{"\x1bO", 23, "last", ""}, Case{"\x1bN", 0, "", "last"}}) {
    Prime25Harness prime;
    prime.Feed("\x1bz(LABELS\r\x1b" "FHELLO\r");
    prime.Tick();
    prime.Feed(c.modeControl);
    prime.Feed("\x1bY7 last\n");
    EXPECT_EQ(prime.Cursor().first, c.row) << c.modeControl;
    EXPECT_EQ(prime.Line(22), c.row22) << c.modeControl;
    EXPECT_EQ(prime.Line(23), c.row23) << c.modeControl;
    EXPECT_EQ(prime.LabelLine(), "LABELS") << c.modeControl;
    EXPECT_NE(prime.StatusLine().find("HELLO"), std::string::npos) << c.modeControl;
  }
  Prime25Harness prime;
  prime.Feed("\x1bY7 last");
  prime.Terminal().TEmuPrime25Properties::AutoScroll = TEmuPrime25Properties::kStop;
  prime.Feed("\x1b'\n");
  EXPECT_EQ(prime.Cursor(), std::make_pair(23, 4));
  EXPECT_EQ(prime.Line(23), "last");
}

TEST(Prime25Engine, EverythingProtectedWritesNothingRingsAndHomes) {
  Prime25Harness prime;
  prime.Feed("\x1b,\x1bY%%\x1b&");
  const int32_t bells = prime.Bells();
  prime.Feed("x");
  EXPECT_EQ(prime.Screen(), std::string(24, '\n'));
  EXPECT_GT(prime.Bells(), bells);
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 0));
}

}  // namespace
}  // namespace ql::prime25::test
