// Host text to the printer: copy print beside the screen, transparent print
// instead of it, the page prints as transmissions to the printer, a printer
// that refuses, the kernel taking the printer (notification 5); the
// character filter's eighth bit, monitor mode and the host's resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/moduleexports.h"
#include "emulbase/printerjob.h"
#include "framework/kernelerrors.h"
#include "strat102/strat102profile.h"
#include "stratus/stratuscharsets.h"
#include "stratus/stratussequences.h"
#include "stratusharness.h"
#include "testing/tput.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

using ql::testing::Tput;

// Polls the base until the transmission ends.
void Drain(StratusHarness& f) {
  for (int poll = 0; poll < 50 && f.Terminal().Transmitting(); ++poll) f.Feed("");
  ASSERT_FALSE(f.Terminal().Transmitting());
}

// ESC A ends copy print as it arrives: the printer gets what came before
// the A, the screen every character but the sequence.
TEST(StratusPrinting, CopyPrintEndsAtEscA) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b@AB\x1b");
  EXPECT_EQ(f.Terminal().PrintMode(), kPrintModeCopy);
  EXPECT_EQ(f.Kernel().printOpens, std::vector<int32_t>{PrinterJob::kLines});
  f.Feed("A");
  EXPECT_EQ(f.Kernel().printCloses, 1) << "closed when the A arrives";
  f.Feed("C");
  EXPECT_EQ(f.Printed(), "AB\x1b");
  EXPECT_EQ(f.Line(1), "ABC");
  EXPECT_EQ(f.Terminal().PrintMode(), kPrintModeNone);
  EXPECT_EQ(f.Kernel().printOpens.size(), 1u);
}

TEST(StratusPrinting, APrintRequestDuringAnotherDoesNothing) {
  for (const char* request : {"\x1bP", "\x1bL", "\x1b`", "\x1b@"}) {
    StratusHarness f(strat102::Descriptor());
    f.Feed("\x1b@");
    f.Feed(request);
    EXPECT_EQ(f.Terminal().PrintMode(), kPrintModeCopy) << request + 1;
    EXPECT_FALSE(f.Terminal().Transmitting()) << request + 1;
    EXPECT_EQ(f.Kernel().printOpens.size(), 1u) << request + 1;
    EXPECT_EQ(f.Kernel().printCloses, 0) << request + 1;
  }
}

// A printer that refuses leaves the print mode off: transparent print's
// text stays on the screen.
TEST(StratusPrinting, ARefusingPrinterLeavesTheTextOnTheScreen) {
  StratusHarness f(strat102::Descriptor());
  f.Kernel().printerRefuses = true;
  f.Feed(Tput("tvi950", "mc5") + "shown" + Tput("tvi950", "mc4"));
  EXPECT_EQ(f.Terminal().PrintMode(), kPrintModeNone);
  EXPECT_EQ(f.Session().CurrentSequenceTable(), kParserNormal);
  EXPECT_EQ(f.Line(1), "shown");
  EXPECT_EQ(f.Printed(), "");
  EXPECT_EQ(f.Kernel().printCloses, 0);
}

// The entry's mc5 and mc4: the text between goes to the printer alone,
// other sequences with it; ESC ( s Pn H is swallowed.
TEST(StratusPrinting, TransparentPrintOfTheEntry) {
  StratusHarness f(strat102::Descriptor());
  f.Feed(Tput("tvi950", "mc5"));
  EXPECT_EQ(f.Kernel().printOpens, std::vector<int32_t>{PrinterJob::kTransparent});
  EXPECT_EQ(f.Session().CurrentSequenceTable(), kParserTransparentPrint);
  f.Feed("secret\r\n\x1bq\x1b(s12H\x07" "end" + Tput("tvi950", "mc4") + "X");
  EXPECT_EQ(f.Printed(), "secret\r\n\x1bq\x07" "end");
  EXPECT_EQ(f.Kernel().printCloses, 1);
  EXPECT_EQ(f.Line(1), "X");
  EXPECT_EQ(f.Line(2), "");
  EXPECT_EQ(f.Terminal().PrintMode(), kPrintModeNone);
}

// ESC P prints the page to the cursor with CR LF NUL line ends, ESC L
// without them; the print is a transmission to the printer, which the
// host learns of by ACK.
TEST(StratusPrinting, ThePagePrints) {
  const std::string firstRow = "AB" + std::string(78, ' ');
  const struct {
    std::string sequence;
    std::string printed;
  } kCases[] = {
      {Tput("tvi955", "mc0"), firstRow + std::string("\r\n\0", 3) + "CD " + std::string("\r\n\0", 3)},
      {"\x1bL", firstRow + "CD " + std::string("\r\n\0", 3)},
  };
  for (const auto& c : kCases) {
    StratusHarness f(strat102::Descriptor());
    f.Feed("AB\r\nCD" + c.sequence);
    EXPECT_EQ(f.Terminal().PrintMode(), c.sequence == "\x1bL" ? kPrintModePageAlternate : kPrintModePage);
    ASSERT_NO_FATAL_FAILURE(Drain(f));
    EXPECT_EQ(f.Printed(), c.printed);
    EXPECT_EQ(f.Kernel().printOpens.size(), 1u);
    EXPECT_EQ(f.Kernel().printCloses, 1);
    EXPECT_EQ(f.Sent(), "\x06");
    EXPECT_EQ(f.Terminal().PrintMode(), kPrintModeNone);
    EXPECT_EQ(f.Terminal().Page().cursorRow, 1) << "the cursor stays";
  }
}

// A page print while the host's transmission runs is refused before the
// printer opens.
TEST(StratusPrinting, APagePrintWaitsForNoTransmission) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("AB\x1b" "7\x1bP");
  EXPECT_EQ(f.Terminal().PrintMode(), kPrintModeNone);
  EXPECT_TRUE(f.Kernel().printOpens.empty());
  ASSERT_NO_FATAL_FAILURE(Drain(f));
  EXPECT_EQ(f.Sent(), "AB \r");
}

// Notification 5: the kernel took the printer; the print mode ends with
// no close of its own, and transparent print's parser mode goes.
TEST(StratusPrinting, TheKernelTakingThePrinter) {
  for (const char* start : {"\x1b@", "\x1b`"}) {
    StratusHarness f(strat102::Descriptor());
    f.Feed(start);
    f.Session().Notify(kEmNotifyPrinterReleased, 0, 0);
    EXPECT_EQ(f.Terminal().PrintMode(), kPrintModeNone) << start + 1;
    EXPECT_EQ(f.Kernel().printCloses, 0) << start + 1;
    EXPECT_EQ(f.Session().CurrentSequenceTable(), kParserNormal) << start + 1;
    f.Feed("after");
    EXPECT_EQ(f.Printed(), "") << start + 1;
    EXPECT_EQ(f.Line(1), "after") << start + 1;
    f.Feed("\x1b@");
    EXPECT_EQ(f.Kernel().printOpens.size(), 2u) << "a new job opens: " << start + 1;
  }
}

TEST(StratusPrinting, AResetClosesTheJob) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b`");
  f.Feed("\x1b~0");
  EXPECT_EQ(f.Printed(), "\x1b~0") << "in transparent print ESC ~ is printer data";
  f.Terminal().FullReset();
  EXPECT_EQ(f.Kernel().printCloses, 1);
  EXPECT_EQ(f.Session().CurrentSequenceTable(), kParserNormal);
  f.Feed("X");
  EXPECT_EQ(f.Line(1), "X");
}

// ---- the character filter -------------------------------------------------------

TEST(StratusPrinting, TheEighthBitOfHostCodes) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\xe9");
  const char16_t highSet = f.Char(1, 0);
  EXPECT_NE(highSet, u'i');
  ASSERT_EQ(f.SetFlag(u"BitMode", false), TE_OK);
  f.Feed("\x1b=  \xe9\xc1");
  EXPECT_EQ(f.Line(1), "iA");
  f.Feed("\x1b[=01h\x1b=  \xe9");
  EXPECT_EQ(f.Char(1, 0), highSet) << "ESC [ = 01 h turns BitMode on";
  f.Feed("\x1b$\x1b=  \xe9");
  EXPECT_EQ(f.Char(1, 0), f.Terminal().CharSet(kGraphicsSet).Map(u'i')) << "graphics mode takes seven bits";
}

// ---- monitor mode ---------------------------------------------------------------

TEST(StratusPrinting, MonitorMode) {
  const struct {
    const char* name;
    std::string bytes;
    int32_t glyphs;
    bool escapePending;
    bool monitoring;
  } kCases[] = {
      {"ESC ESC shows one glyph, the flag still set", "\x1b\x1b", 1, true, true},
      {"ESC X leaves showing nothing", "\x1bX", 0, false, false},
      {"ESC u leaves too", "\x1bu", 0, false, false},
      {"ESC with another shows both", "\x1bq", 1, false, true},
  };
  for (const auto& c : kCases) {
    StratusHarness f(strat102::Descriptor());
    f.Feed("\x1bU");
    EXPECT_EQ(f.Terminal().Page().mode.loadState, kLoadMonitor);
    const char16_t escapeGlyph = f.Terminal().CharSet(kMonitorModeSet).Map(0xB2);
    f.Feed(c.bytes);
    const std::u16string row = Utf8ToUtf16(f.Line(1));
    EXPECT_EQ(std::count(row.begin(), row.end(), escapeGlyph), c.glyphs) << c.name;
    EXPECT_EQ(f.Terminal().MonitorEscapePending(), c.escapePending) << c.name;
    EXPECT_EQ(f.Terminal().Page().mode.loadState == kLoadMonitor, c.monitoring) << c.name;
    EXPECT_EQ(f.Session().CurrentSequenceTable(), c.monitoring ? kParserMonitor : kParserNormal) << c.name;
  }
}

TEST(StratusPrinting, MonitorModeShowsControlsAndLeavesToTheModesMap) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1bU\r\x1b" "A\x1bX" "\x1b= %Z");
  const TEmCharMap& monitor = f.Terminal().CharSet(kMonitorModeSet);
  EXPECT_EQ(f.Char(1, 0), monitor.Map(0x0D));
  EXPECT_EQ(f.Char(1, 1), monitor.Map(0xB2));
  EXPECT_EQ(f.Char(1, 2), monitor.Map(u'A'));
  EXPECT_EQ(f.Char(1, 5), u'Z') << "sequences act again after monitor mode";
  f.Feed("\x1b$\x1bU\x1bX" "a");
  EXPECT_EQ(f.Char(1, 6), f.Terminal().CharSet(kGraphicsSet).Map(u'a')) << "graphics mode's map after monitor mode";
}

// ---- ESC ~ ----------------------------------------------------------------------

TEST(StratusPrinting, TheHostsResets) {
  for (const char* reset : {"\x1b~0", "\x1b~1"}) {
    StratusHarness f(strat102::Descriptor());
    f.Feed("\x1b" "B\x1bq\x1b|11mine\x19");
    ASSERT_TRUE(f.Terminal().BlockMode);
    f.Feed(reset);
    EXPECT_FALSE(f.Terminal().BlockMode) << reset + 1;
    EXPECT_FALSE(f.Terminal().InsertMode) << reset + 1;
    EXPECT_EQ(f.KeyString(70, false), u"(none)") << reset + 1;
  }
}

}  // namespace
}  // namespace ql::stratus::test
