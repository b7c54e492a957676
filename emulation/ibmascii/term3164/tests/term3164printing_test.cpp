// Printing: the row text rules (PrintNULL, PrintEOL, LineEnd, the time fill
// characters), ESC W and ESC ! W, pass-through with its nesting and its
// text printed instead of shown, a printer the kernel refuses, the
// kernel's end of the job, and the trace.
#include <gtest/gtest.h>

#include <string>

#include "api/moduleexports.h"
#include "term3164/term3164sequences.h"
#include "term3164harness.h"

namespace ql::term3164 {
namespace test {
namespace {

void Drain(Term3164Harness& t) {
  for (int32_t i = 0; i < 1000 && t.Terminal().TransferRunning(); ++i) t.Feed("");
}

TEST(Term3164Printing, NulCellsCloseUpOrGiveSpaces) {
  struct Case {
    bool printNull;
    const char* row;
  };
  for (const Case& c : {Case{false, "AB"}, Case{true, "A  B"}}) {
    Term3164Harness t;
    ASSERT_EQ(t.SetFlag(u"PrintNULL", c.printNull), 0);
    t.Feed("A" + At(0, 3) + "B" + "\x1bU");
    Drain(t);
    EXPECT_EQ(t.Printed(), std::string(c.row) + "\r\n") << c.printNull;
  }
}

TEST(Term3164Printing, ViewportWithLineEndsAndFill) {
  Term3164Harness t;
  ASSERT_EQ(t.SetInteger(u"TimeFillChars", 5), 0);
  t.Feed("top" + At(23, 0) + "end" + "\x1bW");
  Drain(t);
  // PrintNULL and PrintEOL are on: every row but the last ends in CR LF
  // and three DEL at most; the last in the final CR LF.
  std::string expected = "top";
  for (int32_t row = 0; row < 23; ++row) expected += (row == 0 ? "" : "") + std::string("\r\n\x7f\x7f\x7f");
  expected += "end\r\n";
  EXPECT_EQ(t.Printed(), expected);
}

TEST(Term3164Printing, FullRowWithoutPrintEol) {
  Term3164Harness t;
  ASSERT_EQ(t.SetFlag(u"PrintNULL", false), 0);
  ASSERT_EQ(t.SetFlag(u"PrintEOL", false), 0);
  ASSERT_EQ(t.SetInteger(u"LineEnd", 0), 0);
  t.Feed(std::string(80, 'x') + At(1, 0) + "short" + At(3, 0) + "\x1b!W");
  Drain(t);
  std::string expected = std::string(80, 'x') + "short\r";
  for (int32_t row = 2; row < 23; ++row) expected += "\r";
  EXPECT_EQ(t.Printed(), expected + "\r\n");
}

TEST(Term3164Printing, EscWRefusedFromTheKeyboard) {
  Term3164Harness t;
  t.SetInteger(u"OperatingMode", 1);
  t.Feed("\x1b!=!!x\x1b=");
  t.Session().StoreKeyString(kKeyF1, u"\x1bW", 2);
  t.PressKey(kKeyF1);
  t.Feed("");
  EXPECT_NE(t.StatusLine().find("INVALID KEY"), std::string::npos);
  EXPECT_EQ(t.Printed(), "");
}

TEST(Term3164Printing, PrintKeyPrintsThePage) {
  Term3164Harness t;
  t.SetInteger(u"OperatingMode", 1);
  t.SetFlag(u"PrintEOL", false);
  t.SetFlag(u"PrintNULL", false);
  t.Feed("pg");
  t.PressKey(kKeyPrint);
  t.Feed("");
  Drain(t);
  EXPECT_EQ(t.Printed().substr(0, 3), "pg\r");
  EXPECT_EQ(t.Sent(), "");
}

TEST(Term3164Printing, PassThroughNestsAndPrintsItsText) {
  Term3164Harness t;
  t.Feed("\x10\x12" "abc" "\x10\x12" "\x10\x14");
  EXPECT_EQ(t.Printed(), "abc\x10\x12\x10\x14");
  EXPECT_EQ(t.Terminal().RequestedTable(), kPrintPassThroughTable);
  EXPECT_EQ(t.Line(0), "");
  t.Feed("\x10\x14" "shown");
  EXPECT_EQ(t.Terminal().RequestedTable(), kMainTable);
  EXPECT_EQ(t.Line(0), "shown");
  EXPECT_EQ(t.Printed(), "abc\x10\x12\x10\x14");
}

TEST(Term3164Printing, RefusingPrinterKeepsTextOnScreen) {
  Term3164Harness t;
  t.Kernel().printerRefuses = true;
  t.Feed("\x10\x12" "abc" "\x1bU");
  Drain(t);
  EXPECT_EQ(t.Terminal().RequestedTable(), kMainTable);
  EXPECT_EQ(t.Line(0), "abc");
  EXPECT_EQ(t.Printed(), "");
}

TEST(Term3164Printing, KernelEndingTheJobEndsPassThrough) {
  Term3164Harness t;
  t.Feed("\x10\x12" "abc");
  ASSERT_EQ(t.Terminal().RequestedTable(), kPrintPassThroughTable);
  t.Emulation().Notify(kEmNotifyPrintJobClosed);
  t.Feed("shown");
  EXPECT_EQ(t.Line(0), "shown");
  const int32_t closes = t.Kernel().printCloses;
  t.Emulation().Stop();
  EXPECT_EQ(t.Kernel().printCloses, closes);
  t.Emulation().Start();
}

// In LOCAL the reply (state byte 0x58: printing, local) drains without
// reaching the host; in the main table the host has it.
TEST(Term3164Printing, StatusReportWithPassThroughOpen) {
  Term3164Harness local;
  local.PressKey(kKeyLocal);
  local.Feed("\x10\x12" "\x1b" "6");
  EXPECT_EQ(local.Sent(), "");
  EXPECT_EQ(local.Terminal().TransmitPending(0), 0u);

  Term3164Harness main;
  main.Feed("\x10\x12");
  main.Feed("\x10\x14" "\x1b" "6");
  EXPECT_EQ(main.Sent(), "\x1b" "6\x20\x40\r");
}

TEST(Term3164Printing, TransparentMode) {
  Term3164Harness off;
  ASSERT_EQ(off.SetFlag(u"EnableTransparent", false), 0);
  off.Feed("\x10\x02");
  EXPECT_FALSE(off.Terminal().TransparentMode());

  Term3164Harness on;
  on.Feed("\x10\x02");
  EXPECT_TRUE(on.Terminal().TransparentMode());
  EXPECT_EQ(on.StatusLine().substr(6, 6), "TRANSP");
  on.Feed("\x10\x03");
  EXPECT_FALSE(on.Terminal().TransparentMode());

  // From a local key string with the setting off: INVALID KEY.
  off.SetInteger(u"OperatingMode", 1);
  off.Feed("\x1b!=!!\x10\x02\x1b=");
  off.PressKey(kKeyF1);
  off.Feed("");
  EXPECT_NE(off.StatusLine().find("INVALID KEY"), std::string::npos);
}

TEST(Term3164Printing, TraceOfSentAndReceived) {
  Term3164Harness t;
  ASSERT_EQ(t.SetInteger(u"Trace", TTerm3164Properties::kTraceBoth), 0);
  t.PressKey(kKeyTrace);
  ASSERT_TRUE(t.Terminal().TraceOn());
  t.Feed("hi");
  t.Type(u"k");
  EXPECT_EQ(t.Printed(), "hik");
}

}  // namespace
}  // namespace test
}  // namespace ql::term3164
