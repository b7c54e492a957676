// Printing and drawing: the printer controller of each table, a printer
// the kernel refuses, the print manager's stop, printer echo, and the
// boxes and line sizes the host draws.
#include <gtest/gtest.h>

#include <string>

#include "api/moduleexports.h"
#include "termp12harness.h"

namespace ql::termp12::test {
namespace {

struct PrintCase {
  const char* name;
  int32_t mode;
  std::string stream;
  std::string printed;
  std::string sent;
  std::string row0;
};

class P12Printer : public ::testing::TestWithParam<PrintCase> {};

TEST_P(P12Printer, PrintsBetweenItsControls) {
  TermP12Harness p12;
  p12.Set(u"Blank character", 32).Mode(GetParam().mode).Feed(GetParam().stream);
  EXPECT_EQ(p12.Printed(), GetParam().printed);
  EXPECT_EQ(p12.Sent(), GetParam().sent);
  EXPECT_EQ(p12.ShownLine(0), GetParam().row0);
  EXPECT_FALSE(p12.Terminal().TransparentPrintOn());
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), p12.Terminal().ModeTable());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, P12Printer,
    ::testing::Values(
        PrintCase{"McdpControlV", TermP12::kMcdp, "\x16printed\x05more\x17shown", "printedmore", "\x15\n\x15\n",
                  "shown"},
        PrintCase{"McdpEscRWithoutNak", TermP12::kMcdp, "\x1bRprinted\x1bTshown", "printed", "\x15\n", "shown"},
        // Unknown sequences inside are printed as they stand.
        PrintCase{"AnsiController", TermP12::kAnsi, "\x1b[5ia\x1b[2Jb\x1b[4ishown", "a\x1b[2Jb", "", "shown"},
        PrintCase{"EightBitEnd", TermP12::kAnsi, "\x1b[5iab\x9b" "4ishown", "ab", "", "shown"},
        PrintCase{"Mf40Controller", TermP12::kMf40, "\x1b" "FAprinted\x04shown", "printed", "", "shown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermP12Printing, ARefusedPrinterLeavesTheTextOnTheScreen) {
  TermP12Harness p12;
  p12.Kernel().printerRefuses = true;
  p12.Feed("\x16shown\x1b[<3iecho\x1b[<0i");
  EXPECT_FALSE(p12.Terminal().TransparentPrintOn());
  EXPECT_FALSE(p12.Terminal().PrinterEchoOn());
  EXPECT_EQ(p12.ShownLine(0), "shownecho");
  EXPECT_EQ(p12.Printed(), "");
}

TEST(TermP12Printing, PrinterEchoCopiesTextAndLineEnds) {
  TermP12Harness p12;
  p12.Feed("\x1b[<3ione\r\ntwo\x1b[<2ithree");
  EXPECT_EQ(p12.Printed(), "one\r\ntwo");
  EXPECT_EQ(p12.ShownLine(1), "twothree");
}

TEST(TermP12Printing, ThePrintManagersStopEndsTransparentPrint) {
  TermP12Harness p12;
  p12.Feed("\x16" "abc");
  p12.Session().Notify(kEmNotifyPrintJobClosed, 0, 0);
  EXPECT_FALSE(p12.Terminal().TransparentPrintOn());
  EXPECT_EQ(p12.Sent(), "\x15\n");
  p12.Set(u"P8pr_NAKMode", 0);
  p12.Feed("\x16" "abc\x17");
  EXPECT_EQ(p12.Sent(), "\x15\n");
}

TEST(TermP12Printing, BoxesMergeWhereTheyMeet) {
  TermP12Harness p12;
  // Left, top, right, bottom as characters from 32 on (c0 unused).
  p12.Feed("\x1b\x08" "BOX !!#$\x1b\x08" "BOX \"!\"$");
  EXPECT_EQ(p12.Char(1, 1), u'\u250c');
  // The second box's line crosses the first one's: all four directions.
  EXPECT_EQ(p12.Char(1, 2), u'\u253c');
  EXPECT_EQ(p12.Char(1, 3), u'\u2510');
  EXPECT_EQ(p12.Char(2, 1), u'\u2502');
  EXPECT_EQ(p12.Char(2, 2), u'\u2502');
  EXPECT_EQ(p12.Char(4, 1), u'\u2514');
  EXPECT_EQ(p12.Char(4, 2), u'\u253c');
  EXPECT_EQ(p12.Char(4, 3), u'\u2518');
}

TEST(TermP12Printing, LineSizesAndTheColumnOnDoubleWidthRows) {
  TermP12Harness p12;
  p12.Feed("\x1b[3;1H\x1b[1%|");
  EXPECT_EQ(p12.LineAttr(2), kLineDoubleWidth);
  p12.Feed("\x1b[5;1H\x1b[2%|");
  EXPECT_EQ(p12.LineAttr(4), kLineDoubleWidth | kLineDoubleHeightTop);
  EXPECT_EQ(p12.LineAttr(5), kLineDoubleWidth | kLineDoubleHeightBottom);
  // Onto a double-width row the column doubles; off it, it halves.
  p12.Feed("\x1b[2;1H\x1b[11G\x1b[B");
  EXPECT_EQ(p12.Cursor(), std::make_pair(2, 20));
  p12.Feed("\x1b[A");
  EXPECT_EQ(p12.Cursor(), std::make_pair(1, 10));
}

}  // namespace
}  // namespace ql::termp12::test
