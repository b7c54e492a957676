// Sends and prints of the page, with the host's side captured: the four
// formats, the delimiters, the terminator and the cursor step, the chunks
// of a long area with host input paused until the cleanup, and the prints
// through the kernel's printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "freedomharness.h"
#include "text/utf16.h"

namespace ql::freedom::test {
namespace {

using namespace std::string_literals;

// Polls until the transfer is done; each poll runs at most one step. The
// sizes of what each poll sent, in order.
std::vector<size_t> RunTransfer(FreedomHarness& f) {
  std::vector<size_t> steps;
  for (int i = 0; i < 200 && f.Terminal().Modes().TransferState() != 0; ++i) {
    const size_t before = f.Sent().size();
    f.Feed("");
    steps.push_back(f.Sent().size() - before);
  }
  EXPECT_EQ(f.Terminal().Modes().TransferState(), 0u) << "the transfer ends";
  return steps;
}

TEST(FreedomSend, Format0OfTwoRowsOnANulScreen) {
  FreedomHarness f;
  f.Feed(At(0, 0) + "AB" + At(1, 0) + "CD" + At(1, 79) + "\x1b" "5");
  RunTransfer(f);
  EXPECT_EQ(f.Sent(), "AB\x1f" "CD\x1f\r");
  EXPECT_EQ(f.At(), std::make_pair(2, 0)) << "the cursor goes to the next row";
  EXPECT_TRUE(f.Session().HostInputEnabled());
}

TEST(FreedomSend, Format0InProtectModeSendsFieldsWithTheirNuls) {
  FreedomHarness f;
  f.Fields({{0, 10, 14}, {1, 0, 4}});
  f.Feed("\x1b:" + At(0, 10) + "AB" + At(1, 4));
  ASSERT_EQ(f.At(), std::make_pair(1, 4));
  f.Feed("\x1b" "5");
  RunTransfer(f);
  EXPECT_EQ(f.Sent(), "\x1c" "AB\0\0\0\x1c\x1f\0\0\0\0\0\r\x06"s);
  EXPECT_EQ(f.At(), std::make_pair(1, 4)) << "ACK instead of a cursor move";
}

TEST(FreedomSend, Format1BracketsProtectedRunsAndClosesBeforeTheEnd) {
  FreedomHarness f;
  f.Fields({{0, 0, 9},   {0, 12, 79}, {1, 0, 79},  {2, 0, 79},  {3, 0, 79},  {4, 0, 79},  {5, 0, 79},
            {6, 0, 79},  {7, 0, 79},  {8, 0, 79},  {9, 0, 79},  {10, 0, 79}, {11, 0, 79}, {12, 0, 79},
            {13, 0, 79}, {14, 0, 79}, {15, 0, 79}, {16, 0, 79}, {17, 0, 79}, {18, 0, 79}, {19, 0, 79},
            {20, 0, 79}, {21, 0, 79}, {22, 0, 79}, {23, 0, 69}});
  f.Feed("\x1b:" + At(0, 0) + "X");
  f.Feed("\x1bs");
  EXPECT_EQ(f.At(), std::make_pair(0, 0));
  RunTransfer(f);
  const std::string expected = "X\x1b)pp\x1b(\x1f" + std::string(22, '\x1f') + "\x1b)pppppppppp" + "\x1b(\r\x06";
  EXPECT_EQ(f.Sent(), expected);
}

TEST(FreedomSend, ALongAreaGoesInChunksWithHostInputPaused) {
  FreedomHarness f;
  f.Terminal().AutoScroll = TFreedomProperties::kStop;
  f.Feed(At(0, 0) + std::string(300, 'x') + At(3, 59) + "\x1b" "5");
  EXPECT_EQ(f.Sent(), "") << "the first step runs at the next poll";
  std::vector<size_t> steps;
  std::vector<bool> paused;
  while (f.Terminal().Modes().TransferState() != 0 && steps.size() < 50) {
    paused.push_back(!f.Session().HostInputEnabled());
    const size_t before = f.Sent().size();
    f.Feed("");
    steps.push_back(f.Sent().size() - before);
  }
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps[0], 125u);
  EXPECT_EQ(steps[1], 125u);
  for (size_t step : steps) EXPECT_LE(step, 125u);
  for (bool p : paused) EXPECT_TRUE(p) << "host input stays paused until the cleanup";
  EXPECT_TRUE(f.Session().HostInputEnabled());
  std::string expected;
  for (int row = 0; row < 3; ++row) expected += std::string(80, 'x') + "\x1f";
  expected += std::string(60, 'x') + "\r";
  EXPECT_EQ(f.Sent(), expected);
}

TEST(FreedomSend, AreasOfTheSendControls) {
  const std::string kOnTheStatusRow = At(22, 0) + "row22" + At(23, 0) + "last" + At(23, 2) + "\x1b\x0c" "2";
  struct Case {
    std::string screen;
    const char* control;
    std::string sent;
    std::pair<int32_t, int32_t> cursorAfter;
  };
  const Case cases[] = {
      // From the row's start to the cursor, NULs skipped.
      {At(4, 0) + "above" + At(5, 0) + "hello" + At(5, 9), "\x1b" "4", "hello\r", {6, 0}},
      {At(5, 0) + "hello" + At(5, 9), "\x1b" "6", "hello\r", {6, 0}},
      // One cell.
      {"Z" + At(0, 0), "\x1b" "5", "Z\r", {1, 0}},
      {At(0, 0) + "top" + At(23, 0) + "bottom" + At(10, 5), "\x1bS", "top" + std::string(23, '\x1f') + "bottom\r",
       {0, 0}},
      // The row-end pair, here CR LF.
      {"\x1bx1\r\n" + At(0, 0) + "AB" + At(1, 0) + "CD" + At(1, 79), "\x1b" "5", "AB\r\nCD\r\n\r", {2, 0}},
      // The end pair, here none.
      {"\x1bx4\0\0"s + "Q" + At(0, 0), "\x1b" "5", "Q", {1, 0}},
      // The cursor on the status row (the bottom half of a double-height
      // last row): the page ends with the last host row, sent once; the
      // status row is no line of the host's.
      {kOnTheStatusRow, "\x1b" "5", std::string(22, '\x1f') + "row22\x1flast\r", {24, 0}},
      {kOnTheStatusRow, "\x1b" "7", std::string(22, '\x1f') + "row22\x1flast\r", {24, 0}},
      {kOnTheStatusRow, "\x1b" "4", "", {24, 2}},
      {kOnTheStatusRow, "\x1b" "6", "", {24, 2}},
  };
  for (const Case& c : cases) {
    FreedomHarness f;
    f.Feed(c.screen);
    f.Kernel().sent.clear();
    f.Feed(c.control);
    EXPECT_GE(f.At().first, 0) << "the cursor row is never negative";
    RunTransfer(f);
    EXPECT_EQ(f.Sent(), c.sent) << c.control << " after " << c.screen;
    EXPECT_EQ(f.At(), c.cursorAfter) << c.control;
  }
}

TEST(FreedomSend, FromTheLastRowTheScreenScrolls) {
  FreedomHarness f;
  f.Feed(At(0, 0) + "first" + At(23, 0) + "last");
  f.Feed("\x1b" "4");
  RunTransfer(f);
  EXPECT_EQ(f.Sent(), "last\r");
  EXPECT_EQ(f.At(), std::make_pair(23, 0));
  EXPECT_EQ(f.Text(22), "last");
  EXPECT_EQ(f.Text(0), "");
}

TEST(FreedomSend, BlockModeLetsTheSendThrough) {
  FreedomHarness f;
  f.Feed("AB\x1b" "B");
  f.Feed("\x1b" "4");
  RunTransfer(f);
  EXPECT_EQ(f.Sent(), "AB\r");
}

TEST(FreedomSend, ASecondStartWhileOneRunsIsRefused) {
  FreedomHarness f;
  f.Feed("A" + At(0, 0) + "\x1b" "5");
  f.Terminal().SendStep();
  f.Terminal().SendLineAll();
  RunTransfer(f);
  EXPECT_EQ(f.Sent(), "A\r");
}

TEST(FreedomSend, AResetEndsARunningTransfer) {
  FreedomHarness f;
  f.Feed(std::string(200, 'y') + "\x1b" "5");
  f.Feed("");
  f.Terminal().Reset(0, 0, 0);
  EXPECT_TRUE(f.Session().HostInputEnabled());
  const size_t sent = f.Sent().size();
  f.Feed("");
  f.Feed("after");
  EXPECT_EQ(f.Sent().size(), sent);
  EXPECT_EQ(f.Text(0), "after");
}

// A key executed locally during a send, and a local command, leave host
// input paused until the send's cleanup.
TEST(FreedomSend, HostInputStaysPausedUntilTheCleanup) {
  FreedomHarness f;
  f.Feed("\x1b" "DH" + std::string(200, 'w') + "\x1b" "5");
  f.Feed("");
  f.PressKey(23);
  f.Feed("");
  EXPECT_FALSE(f.Session().HostInputEnabled()) << "the local execution ended, the send runs on";
  f.PressKey(kLocalEscKey);
  f.PressPcKey('C', u'C');
  f.Feed("");
  EXPECT_FALSE(f.Session().HostInputEnabled()) << "the local command ended, the send runs on";
  RunTransfer(f);
  EXPECT_TRUE(f.Session().HostInputEnabled());
}

TEST(FreedomSend, LocalModeStaysOfflineAfterASend) {
  FreedomHarness f;
  f.Feed("ab\x1b" "c");
  f.PressPcKey(0x1B);
  f.PressPcKey('4', u'4');
  f.Feed("");
  ASSERT_NE(f.Terminal().Modes().TransferState(), 0u);
  RunTransfer(f);
  EXPECT_FALSE(f.Session().HostInputEnabled());
  EXPECT_EQ(f.Sent(), "") << "local mode shows what it would send";
}

// A key the host programmed with ESC SYN 0 and executed locally narrows the
// screen in the middle of a send of the wide page: the send stays on it.
TEST(FreedomSend, ANarrowerScreenDuringASend) {
  FreedomHarness f;
  f.Feed("\x1b\x16" "1\x1b|13\x1b\x10\x16" "0\x19");
  ASSERT_EQ(f.Terminal().Width, 132);
  f.Feed(At(0, 0) + std::string(500, 'w') + "\x1bs");
  f.Feed("");
  ASSERT_GT(f.Terminal().TransferAt().column, 79) << "the first step stops beyond column 79 of the wide row";
  f.PressKey(1);
  f.Feed("");
  EXPECT_EQ(f.Terminal().Width, 80);
  EXPECT_LT(f.Terminal().TransferAt().column, 80) << "the send goes on within the narrower row";
  RunTransfer(f);
  EXPECT_EQ(f.Terminal().Width, 80);
  EXPECT_TRUE(f.Session().HostInputEnabled());
}

TEST(FreedomPrint, ThePageWithRowEnds) {
  FreedomHarness f;
  f.Feed(At(0, 0) + "one" + At(1, 0) + "two" + At(1, 79) + "\x1bP");
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kPagePrint);
  RunTransfer(f);
  EXPECT_EQ(f.Printed(), "one\r\n\0two\r\n\0\r\n\0"s);
  EXPECT_EQ(f.Sent(), "") << "a print sends nothing to the host";
  EXPECT_EQ(f.Kernel().printCloses, 1);
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kNoPrint);
  EXPECT_EQ(f.At(), std::make_pair(1, 79)) << "a print does not move the cursor";
  EXPECT_TRUE(f.Session().HostInputEnabled());
}

TEST(FreedomPrint, TheWholeScreenAndNoRowEnds) {
  FreedomHarness f;
  f.Feed(At(0, 0) + "one" + At(23, 0) + "end" + At(23, 79) + "\x1bP");
  RunTransfer(f);
  std::string expected = "one\r\n\0"s;
  for (int row = 1; row < 23; ++row) expected += "\r\n\0"s;
  expected += "end\r\n\0\r\n\0"s;
  EXPECT_EQ(f.Printed(), expected);
  f.Kernel().printed.clear();
  f.Feed("\x1bL");
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kPrint);
  RunTransfer(f);
  EXPECT_EQ(f.Printed(), "oneend\r\n\0"s);
  EXPECT_EQ(f.Kernel().printCloses, 2);
}

TEST(FreedomPrint, RefusedOrBusyPrinterStartsNothing) {
  FreedomHarness f;
  f.Kernel().printerRefuses = true;
  f.Feed("text\x1bP");
  EXPECT_EQ(f.Terminal().Modes().TransferState(), 0u);
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kNoPrint);
  EXPECT_TRUE(f.Session().HostInputEnabled());
  f.Kernel().printerRefuses = false;
  // Copy print on: ESC P changes nothing.
  f.Feed("\x1b@");
  ASSERT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kCopyPrint);
  f.Kernel().printed.clear();
  f.Feed("\x1bP");
  f.Feed("");
  EXPECT_EQ(f.Terminal().Modes().TransferState(), 0u);
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kCopyPrint);
  EXPECT_EQ(f.Printed(), "\x1bP") << "copy print passes the control on; no page is printed";
  // A send running: a print does not open the printer.
  f.Feed("\x1b" "A\x1b" "5");
  const size_t opens = f.Kernel().printOpens.size();
  f.Terminal().PrintPage();
  EXPECT_EQ(f.Kernel().printOpens.size(), opens);
  RunTransfer(f);
  EXPECT_EQ(f.Terminal().Modes().PrintMode(), ModeFlags::kNoPrint);
}

}  // namespace
}  // namespace ql::freedom::test
