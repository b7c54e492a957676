// Printing through the display kernel's printer: the cursor line of ESC z
// with its line ends and acknowledgement, transparent printing and its
// ends, the kernel's notifications and resets during it, and a printer that
// refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoconsoleharness.h"

namespace ql::scoconsole::test {
namespace {

// The cursor goes to row index 1, column index 3, so the line printed is abc: the character under
// the cursor and those after it are left out. The acknowledgement is the default CR whatever the
// line end is.
TEST(ScoPrintLine, EachLineEnd) {
  const struct {
    int32_t term;
    std::string printed;
  } kCases[] = {
      {TScoConsoleProperties::kTermNone, "abc"},   {TScoConsoleProperties::kTermCr, "abc\r"},
      {TScoConsoleProperties::kTermLf, "abc\n"},   {TScoConsoleProperties::kTermCrLf, "abc\r\n"},
      {TScoConsoleProperties::kTermLfCr, "abc\n\r"},
  };
  for (const auto& c : kCases) {
    ScoConsoleHarness sco;
    sco.Terminal().PrintLineTerm = c.term;
    sco.Feed("x\r\nabcdef\x1b[2;4H\x1bz");
    EXPECT_EQ(sco.Printed(), c.printed) << c.term;
    EXPECT_EQ(sco.Sent(), "\r") << c.term;
    EXPECT_EQ(sco.Kernel().printOpens, std::vector<int32_t>{0}) << c.term;
    EXPECT_EQ(sco.Kernel().printCloses, 0) << "the job stays open";
  }
}

// 0 turns the acknowledgement off without stopping the printing; other values are sent as one raw
// character.
TEST(ScoPrintLine, AcknowledgementCharacter) {
  for (int32_t ack : {0, 13, 6}) {
    ScoConsoleHarness sco;
    sco.Terminal().PrinterAckChar = ack;
    sco.Feed("ab\x1bz");
    EXPECT_EQ(sco.Sent(), ack == 0 ? std::string() : std::string(1, static_cast<char>(ack))) << ack;
    EXPECT_EQ(sco.Printed(), "ab") << ack;
  }
}

// At column 0 there is no text to read, and with no line end nothing is written at all. Once CR LF
// is set, each ESC z writes just those two characters.
TEST(ScoPrintLine, ColumnZeroPrintsOnlyTheLineEnd) {
  ScoConsoleHarness sco;
  sco.Feed("abc\r\x1bz");
  EXPECT_EQ(sco.Printed(), "");
  sco.Terminal().PrintLineTerm = TScoConsoleProperties::kTermCrLf;
  sco.Feed("\x1bz\x1bz");
  EXPECT_EQ(sco.Printed(), "\r\n\r\n");
  EXPECT_EQ(sco.Kernel().printOpens, std::vector<int32_t>{0}) << "one job for all of them";
}

TEST(ScoPrintLine, AtMost133Characters) {
  ScoConsoleHarness sco;
  // The width of 200 keeps the 150 characters on one row. The cursor is then at column 150, and
  // the limit cuts the print to 133. On 80 columns the line would wrap and the limit would not be
  // reached.
  sco.LoadConfiguration("[ScoConsole]\r\nScreen Width=200\r\n");
  std::string line;
  for (int i = 0; i < 150; ++i) line += static_cast<char>('a' + i % 26);
  sco.Feed(line + "\x1bz");
  EXPECT_EQ(sco.Printed(), line.substr(0, 133));
}

// The setting is checked first, so no job is opened and the host gets no acknowledgement.
TEST(ScoPrintLine, OffWithoutSpecialPrinting) {
  ScoConsoleHarness sco;
  sco.Terminal().SpecialPrinting = false;
  sco.Feed("ab\x1bz");
  EXPECT_EQ(sco.Printed(), "");
  EXPECT_EQ(sco.Sent(), "");
  EXPECT_TRUE(sco.Kernel().printOpens.empty());
}

// ---- transparent printing ----------------------------------------------------------

TEST(ScoTransparent, HostDataReachesThePrinter) {
  ScoConsoleHarness sco;
  // The literal is split so that the 2 does not become part of the hex escape before it.
  sco.Feed("\x1b[5iab\x1b[1mc\r\n\x9b" "2J");
  // The length is given because the text starts with NUL. NUL and CAN, which the filter drops in
  // normal operation, must reach the printer here.
  sco.Feed(std::string("\0\x18z", 3));
  // Neither sequence ends the printing, and neither is printed: they are missing from the 15 units
  // expected below, while ESC [1m, which the transparent table does not act on, is passed through
  // whole.
  sco.Feed("\x1b[14i\x1b[5i");
  EXPECT_TRUE(sco.Terminal().TransparentPrinting()) << "only 4 ends it";
  sco.Feed("\x1b[4ishown");
  EXPECT_EQ(sco.Kernel().printed, std::u16string(u"ab\x1b[1mc\r\n\x9b" "2J\0\x18z", 15));
  EXPECT_EQ(sco.Line(0), "shown");
  EXPECT_TRUE(sco.Terminal().Attribute() == kNormal) << "printed sequences do not act";
  EXPECT_FALSE(sco.Terminal().TransparentPrinting());
  EXPECT_EQ(sco.Kernel().printOpens, std::vector<int32_t>{1});
  EXPECT_EQ(sco.Kernel().printCloses, 1);
  EXPECT_FALSE(sco.Terminal().PrintJobOpen());
}

// Three sequences end the printing: ESC [4i, ESC [?4i and ESC a 0. Here the last two each close
// their job, but only ESC a 0 answers the host, hence a single CR.
TEST(ScoTransparent, TheMarkedEndAndTheEscAForms) {
  ScoConsoleHarness sco;
  sco.Feed("\x1b[5ione\x1b[?4itwo");
  EXPECT_EQ(sco.Printed(), "one");
  EXPECT_EQ(sco.Line(0), "two");
  sco.Feed("\r\n\x1b" "a1three\x1b" "a0four");
  EXPECT_EQ(sco.Printed(), "onethree");
  EXPECT_EQ(sco.Line(1), "four");
  EXPECT_EQ(sco.Sent(), "\r") << "ESC a 0 acknowledges";
  EXPECT_EQ(sco.Kernel().printCloses, 2);
}

TEST(ScoTransparent, EscAOnlyWithTransPrintOn) {
  ScoConsoleHarness sco;
  // With the setting off, ESC a 1 is swallowed without starting anything. During printing begun by
  // ESC [5i, ESC a 0 neither ends it, nor is printed, nor acknowledges; only ESC [4i stops it.
  sco.Terminal().TransPrintOn = false;
  sco.Feed("\x1b" "a1shown");
  EXPECT_FALSE(sco.Terminal().TransparentPrinting());
  EXPECT_EQ(sco.Line(0), "shown");
  sco.Feed("\x1b[5iprinted\x1b" "a0more\x1b[4i");
  EXPECT_EQ(sco.Printed(), "printedmore") << "ESC a 0 is taken and ignored";
  EXPECT_EQ(sco.Sent(), "");
}

// After either notification the host's data goes to the screen and sequences act again, as the
// bold X shows. The job itself is left open, and the reset closes it later.
TEST(ScoTransparent, TheKernelsNotificationsEndItAndTheJobStaysOpen) {
  for (int32_t notification : {5, 2}) {
    ScoConsoleHarness sco;
    sco.Feed("\x1b[5iprinted");
    sco.Session().Notify(notification, 0, 0);
    sco.Feed("shown\x1b[1mX");
    EXPECT_EQ(sco.Line(0), "shownX") << notification;
    EXPECT_EQ(sco.Attr(0, 5).flags, kCellBold) << notification;
    EXPECT_EQ(sco.Printed(), "printed") << notification;
    EXPECT_EQ(sco.Kernel().printCloses, 0) << notification;
    EXPECT_TRUE(sco.Terminal().PrintJobOpen()) << notification;
    sco.Session().Reset(0, 0, 0);
    EXPECT_EQ(sco.Kernel().printCloses, 1) << notification;
  }
}

TEST(ScoTransparent, AResetEndsIt) {
  ScoConsoleHarness sco;
  sco.Feed("top\x1b[5iprinted");
  sco.Session().Reset(0, 0, 0);
  EXPECT_EQ(sco.Kernel().printCloses, 1);
  // Had the transparent table stayed selected, these characters would have gone to the printer;
  // instead abc is shown and then erased.
  sco.Feed("abc\x1b[2J");
  EXPECT_EQ(sco.Line(0), "");
  EXPECT_EQ(sco.Printed(), "printed");
}

// ESC z's job carries on into transparent printing and closes at its end.
TEST(ScoTransparent, TheLineJobCarriesOn) {
  // ESC z opens the job as kind 0, and ESC [5i goes on in it without a second open. ESC [4i then
  // closes it, so both texts share one job.
  ScoConsoleHarness sco;
  sco.Feed("ab\x1bz\x1b[5icd\x1b[4i");
  EXPECT_EQ(sco.Printed(), "abcd");
  EXPECT_EQ(sco.Kernel().printOpens, std::vector<int32_t>{0});
  EXPECT_EQ(sco.Kernel().printCloses, 1);
}

// Printing off or another job open: the host's data stays on the screen.
TEST(ScoTransparent, ARefusingPrinterLeavesTheDataOnTheScreen) {
  ScoConsoleHarness sco;
  sco.Kernel().printerRefuses = true;
  // Each start is refused, so ab, cd and ef stay on the screen, and ESC z adds no text to the
  // printer.
  sco.Feed("\x1b[5iab\x1b[4icd\x1b" "a1ef\x1bz\x1b" "a0");
  // ESC a 0 is no sequence of the normal table: its last character shows.
  EXPECT_EQ(sco.Line(0), "abcdef0");
  EXPECT_FALSE(sco.Terminal().TransparentPrinting());
  EXPECT_EQ(sco.Printed(), "");
  EXPECT_TRUE(sco.Kernel().printOpens.empty());
  sco.Session().Reset(0, 0, 0);
  EXPECT_EQ(sco.Kernel().printCloses, 0) << "a job the module did not open was closed";
}

// The host never ends the printing here; closing the session has to release the printer.
TEST(ScoTransparent, TheSessionsCloseClosesTheJob) {
  ScoConsoleHarness sco;
  sco.Feed("\x1b[5iab");
  sco.Session().Close();
  EXPECT_EQ(sco.Kernel().printCloses, 1);
}

}  // namespace
}  // namespace ql::scoconsole::test
