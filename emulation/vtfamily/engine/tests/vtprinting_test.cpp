// Printing through the kernel's printer callbacks: the cursor line, the
// screen and the region, auto print and the printer controller.
#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

std::string Printed(VtHarness& vt) {
  while (vt.Engine().PrintJobRunning()) vt.Feed("");
  return Utf16ToUtf8(vt.Kernel().printed);
}

std::string Row(const std::string& text, int32_t columns = 80) {
  return text + std::string(static_cast<size_t>(columns) - text.size(), ' ') + "\r\n";
}

TEST(VtPrinting, CursorLine) {
  VtHarness vt;
  vt.Feed("one\r\ntwo\x1b[?1i");
  EXPECT_EQ(Printed(vt), Row("two"));
  EXPECT_EQ(vt.Engine().PrinterOpenCount(), 0);
}

TEST(VtPrinting, ScreenOfTheRegionWithFormFeed) {
  VtHarness vt;
  vt.Feed("\x1b[5;10r\x1b[5;1Hfirst\x1b[10;1Hlast\x1b[?18h\x1b[0i");
  const std::string printed = Printed(vt);
  std::string expected = Row("first");
  for (int i = 0; i < 4; ++i) expected += Row("");
  expected += Row("last") + "\f";
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(vt.Engine().PrinterOpenCount(), 0);
}

TEST(VtPrinting, WholeScreenWithoutParameter) {
  VtHarness vt;
  vt.Feed("\x1b[5;10r\x1b[?19h\x1b[i");
  const std::string printed = Printed(vt);
  EXPECT_EQ(printed.size(), 24u * 82u);
  EXPECT_EQ(printed.find('\f'), std::string::npos);
}

TEST(VtPrinting, TheJobSendsARowAtATime) {
  VtHarness vt;
  vt.Feed("\x1b[?19h\x1b[0i");
  EXPECT_TRUE(vt.Engine().PrintJobRunning());
  EXPECT_EQ(vt.Kernel().printed.size(), 82u);
  vt.Feed("");
  EXPECT_EQ(vt.Kernel().printed.size(), 2u * 82u);
}

TEST(VtPrinting, ASecondRequestWhileAJobRunsIsIgnored) {
  VtHarness vt;
  vt.Feed("\x1b[?19h\x1b[0i\x1b[0i");
  EXPECT_EQ(Printed(vt).size(), 24u * 82u);
}

TEST(VtPrinting, AutoPrintPrintsEachLineBeforeTheLineFeed) {
  VtHarness vt;
  vt.Feed("\x1b[?5ia\nb\r\nc\x1b[?4i\nd\n");
  EXPECT_EQ(Printed(vt), Row("a") + Row(" b"));
  EXPECT_FALSE(vt.Engine().AutoPrinting());
  EXPECT_EQ(vt.Engine().PrinterOpenCount(), 0);
}

// One job for all the lines: the printer stays open while auto print is on.
TEST(VtPrinting, AutoPrintKeepsThePrinterOpen) {
  VtHarness vt;
  vt.Feed("\x1b[?5ia\n");
  EXPECT_EQ(vt.Engine().PrinterOpenCount(), 1);
  vt.Feed("\x1b[?4i\x1b[?4i");
  EXPECT_EQ(vt.Engine().PrinterOpenCount(), 0);
}

TEST(VtPrinting, AutoPrintOnTheLastRegionRowPrintsThenScrolls) {
  VtHarness vt;
  vt.Feed("\x1b[1;3r\x1b[3;1Hbottom\x1b[?5i\n\x1b[?4i");
  EXPECT_EQ(Printed(vt), Row("bottom"));
  EXPECT_EQ(vt.Line(1), "bottom");
}

TEST(VtPrinting, ControllerPassesHostDataUnchanged) {
  VtHarness vt;
  vt.Feed(std::string("\x1b[5iab\x1b[1mc\r\n\0\x7f", 15) + "\x1b[4ivisible");
  EXPECT_EQ(Printed(vt), std::string("ab\x1b[1mc\r\n\0\x7f", 11));
  EXPECT_EQ(vt.Line(0), "visible");
  EXPECT_FALSE(vt.Engine().PrinterControllerOn());
  EXPECT_EQ(vt.Engine().PrinterOpenCount(), 0);
}

TEST(VtPrinting, StrippingControllerDropsControlSequences) {
  VtHarness vt;
  vt.Engine().StripPrinting = true;
  vt.Feed("\x1b[5iab\x1b[1mc\x1b[4i");
  EXPECT_EQ(Printed(vt), "abc");
  EXPECT_FALSE(vt.Engine().PrinterControllerOn());
}

TEST(VtPrinting, Vt52ControllerEndsOnlyWithEscX) {
  VtHarness vt;
  vt.Feed("\x1b[?2l\x1bWab\x1b[4icd\x1bXshown");
  EXPECT_EQ(Printed(vt), "abcd");
  EXPECT_EQ(vt.Line(0), "shown");
}

TEST(VtPrinting, Vt52PrintFunctions) {
  VtHarness vt;
  vt.Feed("\x1b[?2lline\x1bV");
  EXPECT_EQ(Printed(vt), Row("line"));
  vt.Kernel().printed.clear();
  vt.Feed("\x1b^\n\x1b_\n");
  EXPECT_EQ(Printed(vt), Row("line"));
  vt.Kernel().printed.clear();
  vt.Feed("\x1b]");
  EXPECT_EQ(Printed(vt).size(), 24u * 82u);
}

TEST(VtPrinting, AClosedConnectionAndAResetEndTheController) {
  for (bool closeConnection : {true, false}) {
    VtHarness vt;
    vt.Feed("\x1b[5i");
    if (closeConnection) {
      vt.Session().Notify(2, 0, 0);
    } else {
      vt.Session().Reset(0, 0, 0);
    }
    vt.Feed("shown");
    EXPECT_EQ(vt.Line(0), "shown") << closeConnection;
    EXPECT_EQ(vt.Engine().PrinterOpenCount(), 0);
  }
}

}  // namespace
}  // namespace ql::vt::test
