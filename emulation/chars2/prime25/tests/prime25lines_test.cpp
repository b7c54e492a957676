// The label line and the status line: label positions at each width, the
// Shift key's labels, the indicators and the host's message.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "prime25harness.h"

namespace ql::prime25::test {
namespace {

constexpr uint16_t kPcShift = 0x10;
constexpr uint16_t kPcCapsLock = 0x14;
constexpr uint32_t kShiftState = 0x01;
constexpr uint32_t kCapsLockState = 0x08;

// Where a label of each selector starts, and how long it is.
TEST(Prime25Lines, LabelPositions) {
  struct Case {
    const char* columnsControl;
    char selector;
    size_t start;
    size_t length;
  };
  const Case cases[] = {
      {"", '0', 0, 9},   {"", '4', 41, 9},     {"", '7', 71, 9},     {"", '8', 0, 9},
      {"", '?', 71, 9},  {"\x1b`;", '0', 1, 7}, {"\x1b`;", '4', 34, 7}, {"\x1b`;", '8', 67, 7},
      {"\x1b`;", '?', 124, 7},
  };
  for (const Case& c : cases) {
    Prime25Harness prime;
    prime.Feed(c.columnsControl);
    prime.Feed(std::string("\x1bz") + c.selector + "ABCDEFGHIJKL\x7f");
    EXPECT_EQ(prime.LabelLine(), std::string(c.start, ' ') + std::string("ABCDEFGHIJKL").substr(0, c.length))
        << c.columnsControl << c.selector;
  }
  // Shifted selectors program the shifted line.
  Prime25Harness prime;
  prime.Feed("\x1bzXshift\x7f\x1bz0plain\x7f");
  EXPECT_EQ(prime.LabelLine(), "plain");
  prime.Feed("\x1bz0\r");
  EXPECT_EQ(prime.LabelLine(), "shift");
}

TEST(Prime25Lines, ShiftShowsTheShiftedLabels) {
  Prime25Harness prime;
  prime.Feed("\x1bz(unshifted\r\x1bz)shifted\r");
  EXPECT_EQ(prime.LabelLine(), "unshifted");
  prime.PressPcKey(kPcShift, kNoCharacter, kShiftState);
  EXPECT_EQ(prime.LabelLine(), "shifted");
  prime.ReleasePcKey(kPcShift, 0);
  EXPECT_EQ(prime.LabelLine(), "unshifted");
  // With the shifted labels off, Shift leaves the unshifted ones.
  prime.Feed("\x1bz\x7f");
  prime.PressPcKey(kPcShift, kNoCharacter, kShiftState);
  EXPECT_EQ(prime.LabelLine(), "unshifted");
  prime.ReleasePcKey(kPcShift, 0);
}

TEST(Prime25Lines, Indicators) {
  struct Case {
    const char* bytes;
    bool capsLock;
    std::string status;
  };
  const Case cases[] = {
      {"", false, "         FDX"},
      {"", true, " CAPS    FDX"},
      {"\x1b" "5", true, " LOCK    FDX"},
      {"\x1b&\x0e", false, "         FDX     PROT WPRT"},
      {"\x1b" "3", false, "         FDX >AUX"},
  };
  for (const Case& c : cases) {
    Prime25Harness prime;
    if (c.capsLock) prime.PressPcKey(kPcCapsLock, kNoCharacter, kCapsLockState);
    prime.Feed(c.bytes);
    prime.Tick();
    EXPECT_EQ(prime.StatusLine(), c.status) << c.bytes;
    EXPECT_FALSE(prime.Terminal().StatusDirty());
  }
}

// Drawn only on the periodic notification, with the fields' attributes
// under the text; off, the row is blank.
TEST(Prime25Lines, TheStatusLineIsDrawnOnThePoll) {
  Prime25Harness prime;
  prime.PressPcKey(kPcCapsLock, kNoCharacter, kCapsLockState);
  EXPECT_EQ(prime.StatusLine(), "");
  prime.Tick();
  EXPECT_EQ(prime.StatusLine(), " CAPS    FDX");
  EXPECT_EQ(prime.Attr(25, 1).flags, kCellReverse | kCellDim);
  EXPECT_EQ(prime.Attr(25, 40).flags, kCellReverse | kCellDim);
  EXPECT_EQ(prime.Attr(25, 79).flags, 0u);
  prime.Feed("\x1b" "A2\x30");
  EXPECT_EQ(prime.Attr(25, 1).flags, 0u);
  EXPECT_EQ(prime.Char(25, 1), u'C');
  prime.Set(u"StatusEnabled", 0);
  prime.Tick();
  EXPECT_EQ(prime.StatusLine(), "");
}

TEST(Prime25Lines, TheMessageLeavesTheLastTwoColumns) {
  Prime25Harness prime;
  prime.Feed("\x1b" "F" + std::string(60, 'm') + "after");
  prime.Tick();
  EXPECT_EQ(prime.StatusLine().substr(33), std::string(45, 'm'));
  EXPECT_EQ(prime.Line(0), std::string(15, 'm') + "after");
}

}  // namespace
}  // namespace ql::prime25::test
