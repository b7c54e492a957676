// Printing through the display kernel's printer: transparent print with its
// CR and LF conversions, copy print beside the screen, the page print from
// page memory, and a printer that refuses its job.
#include <gtest/gtest.h>

#include <string>

#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

// Each test feeds host bytes, or passes key commands, to a fresh harness and then compares two
// sides: the text the fake kernel collected in `printed`, with its lists of opens and closes, and
// the text on the screen. Transparent print sends data to the printer alone, copy print sends it
// to both, and a page print reads cells already on the page. A mode holds its printer job open
// until DC4, a sequence, a key or a reset ends it, whereas a page print opens and closes its own
// job. `printed` gathers across jobs, so tests clear it between two prints.
const std::string kEsc = "\x1b";

TEST(WyseTransparentPrint, CanUnlessEnhancedAndEscDHash) {
  WyseHarness wyse;
  wyse.Terminal().Enhanced = true;
  // The literal is split because A is a hex digit: "\x18A" would be read as one longer escape.
  wyse.Feed("\x18" "A");
  EXPECT_FALSE(wyse.Terminal().TransparentPrint()) << "CAN ignored with Enhanced";
  EXPECT_EQ(wyse.DataLine(0), "A");
  wyse.Feed(kEsc + "d#" + "B");
  EXPECT_TRUE(wyse.Terminal().TransparentPrint());
  EXPECT_EQ(wyse.Kernel().printed, u"B");
  EXPECT_EQ(wyse.DataLine(0), "A");

  WyseHarness plain;
  plain.Feed("\x18" "C");
  EXPECT_TRUE(plain.Terminal().TransparentPrint()) << "CAN without Enhanced";
  EXPECT_EQ(plain.Kernel().printed, u"C");
}

TEST(WyseTransparentPrint, ConvertedLineEndsAndDc4EndsIt) {
  struct Case {
    int32_t convertCr;
    int32_t convertLf;
    std::u16string printed;
  };
  // The rows fit one reading for both settings: 0 passes the character, 1 drops it, 2 sends CR LF
  // and 3 sends LF CR. So {2, 3} turns CR into \r\n and LF into \n\r.
  const Case cases[] = {
      {0, 2, u"ABC\r\r\n"},
      {1, 0, u"ABC\n"},
      {3, 1, u"ABC\n\r"},
      {2, 3, u"ABC\r\n\n\r"},
  };
  for (const Case& c : cases) {
    WyseHarness wyse;
    wyse.Terminal().ConvertCR = c.convertCr;
    wyse.Terminal().ConvertLF = c.convertLf;
    wyse.Feed(kEsc + "d#" + "ABC\r\n");
    EXPECT_EQ(wyse.Kernel().printed, c.printed) << c.convertCr << "/" << c.convertLf;
    EXPECT_EQ(wyse.DataLine(0), "") << "nothing shown";
    EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 0));
    wyse.Feed("\x14" "XY");
    EXPECT_FALSE(wyse.Terminal().TransparentPrint());
    EXPECT_EQ(wyse.DataLine(0), "XY") << "data shows again after DC4";
    EXPECT_EQ(wyse.Kernel().printed, c.printed);
    // The assert stops the test before the index below could read an empty list. The recorded
    // value is 1 for transparent print and 0 for copy print.
    ASSERT_EQ(wyse.Kernel().printOpens.size(), 1u);
    EXPECT_EQ(wyse.Kernel().printOpens[0], 1);
    EXPECT_EQ(wyse.Kernel().printCloses, 1);
  }
}

TEST(WyseTransparentPrint, EscTEndsItAndUnknownSequencesArePrinted) {
  WyseHarness wyse;
  // ESC = normally takes two characters as a cursor address. Here its bytes reach the printer
  // unchanged, ESC included, while ESC T is obeyed and not printed. Z lands in column 0 because
  // the cursor never moved.
  wyse.Feed(kEsc + "d#" + kEsc + "=Q" + kEsc + "T" + "Z");
  EXPECT_EQ(wyse.Kernel().printed, u"\x1b=Q");
  EXPECT_EQ(wyse.DataLine(0), "Z");
}

TEST(WyseTransparentPrint, ARefusingPrinterLeavesTheDataOnTheScreen) {
  WyseHarness wyse;
  wyse.Kernel().printerRefuses = true;
  // Tries all three ways to print in turn: transparent, page and copy. Each is refused, so ABC and
  // D are shown as plain data and the DC4s have nothing to close.
  wyse.Feed(kEsc + "d#" + "ABC" + "\x14" + kEsc + "P" + "\x12" "D" "\x14");
  EXPECT_FALSE(wyse.Terminal().TransparentPrint());
  EXPECT_FALSE(wyse.Terminal().PrinterOpen());
  EXPECT_EQ(wyse.DataLine(0), "ABCD");
  EXPECT_EQ(wyse.Kernel().printed, u"");
  EXPECT_EQ(wyse.Kernel().printCloses, 0) << "nothing opened, nothing closed";
}

TEST(WyseCopyPrint, TheShownTextAndLineEndsArePrinted) {
  WyseHarness wyse;
  wyse.Feed("\x12" "AB\r\nC");
  EXPECT_TRUE(wyse.Terminal().CopyPrint());
  EXPECT_EQ(wyse.Kernel().printed, u"AB\r\nC");
  EXPECT_EQ(wyse.DataLine(0), "AB");
  EXPECT_EQ(wyse.DataLine(1), "C");
  wyse.Feed(kEsc + "P");
  EXPECT_EQ(wyse.Kernel().printed, u"AB\r\nC") << "no page print during copy print";
  wyse.Feed("\x14" "D");
  EXPECT_FALSE(wyse.Terminal().CopyPrint());
  EXPECT_EQ(wyse.Kernel().printed, u"AB\r\nC");
  EXPECT_EQ(wyse.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(wyse.Kernel().printCloses, 1);
}

TEST(WyseCopyPrint, AuxiliaryModeControls) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "d%" + "A");
  EXPECT_TRUE(wyse.Terminal().AuxMode());
  EXPECT_TRUE(wyse.Terminal().CopyPrint());
  ASSERT_EQ(wyse.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(wyse.Kernel().printOpens[0], 0);
  wyse.Feed(kEsc + "d$");
  EXPECT_FALSE(wyse.Terminal().AuxMode());
  EXPECT_FALSE(wyse.Terminal().CopyPrint());
  EXPECT_EQ(wyse.Kernel().printCloses, 1);
  // DC2 opens a second job, and ESC d! closes it although it turns auxiliary mode on. That job
  // printed nothing but still counts as a close.
  wyse.Feed("\x12" + kEsc + "d!");
  EXPECT_TRUE(wyse.Terminal().AuxMode());
  EXPECT_FALSE(wyse.Terminal().CopyPrint());
  EXPECT_FALSE(wyse.Terminal().PrinterOpen());
  EXPECT_EQ(wyse.Kernel().printCloses, 2);
  wyse.Feed(kEsc + "d ");
  EXPECT_FALSE(wyse.Terminal().AuxMode());
  EXPECT_EQ(wyse.Kernel().printed, u"A");
}

TEST(WysePagePrint, FormattedToTheCursor) {
  WyseHarness wyse;
  wyse.Feed("ABC" + At(1, 4));
  wyse.Feed(kEsc + "P");
  const std::u16string& printed = wyse.Kernel().printed;
  ASSERT_EQ(printed.size(), 85u + 2u);
  EXPECT_EQ(printed.substr(0, 3), u"ABC");
  EXPECT_EQ(printed.substr(80, 2), u"\r\n");
  EXPECT_EQ(printed.find(u"\r\n", 82), std::u16string::npos) << "one line end";
  EXPECT_EQ(printed.substr(82), u"     ");
  EXPECT_EQ(wyse.Kernel().printCloses, 1);
  EXPECT_FALSE(wyse.Terminal().PrinterOpen());
}

TEST(WysePagePrint, UnformattedAndProtectedCellsBlank) {
  WyseHarness wyse;
  // "AB", then "CD" written protected, then "E", the cursor after it.
  wyse.Feed("AB" + kEsc + ")" + "CD" + kEsc + "(" + "E");
  wyse.Feed(kEsc + "@");
  // Two letters, two blanks for the protected CD, E, and the blank cell under the cursor in column
  // 5 make six characters.
  EXPECT_EQ(wyse.Kernel().printed, u"AB  E ") << "through the cursor cell";
  wyse.Kernel().printed.clear();
  wyse.Feed(At(1, 1) + kEsc + "p");
  const std::u16string& printed = wyse.Kernel().printed;
  ASSERT_EQ(printed.size(), 82u) << "no line ends";
  EXPECT_EQ(printed.substr(0, 5), u"ABCDE");
}

// The live codes of the current page count from its first cell: protected
// cells of a later page print blank as on the first.
TEST(WysePagePrint, ProtectedCellsBlankOnALaterPage) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "K");
  ASSERT_EQ(wyse.Terminal().CurrentPage(), 1);
  wyse.Feed("AB" + kEsc + ")" + "CD" + kEsc + "(" + "E");
  wyse.Feed(kEsc + "@");
  EXPECT_EQ(wyse.Kernel().printed, u"AB  E ");
}

// Selection 1 with the lower window active prints the upper window's rows
// as shown, a line end, then the lower window's page from its top row.
TEST(WysePagePrint, SelectionOnePrintsTheUpperWindowFirst) {
  WyseHarness wyse;
  // The row travels as a character offset by 0x20, so 2 is sent as 0x22 and the upper window gets
  // two rows.
  wyse.Feed(kEsc + "x3" + char(0x20 + 2));
  wyse.Feed("upper\r\nu2" + kEsc + "}" + "lower");
  ASSERT_EQ(wyse.Terminal().ActiveWindow(), 1);
  wyse.Feed(kEsc + "d'" + kEsc + "P");
  // Pads to the full 80 columns. The text must not be longer, or the unsigned subtraction wraps.
  const auto row = [](std::u16string text) { return text + std::u16string(80 - text.size(), u' '); };
  EXPECT_EQ(wyse.Kernel().printed, row(u"upper") + u"\r\n" + row(u"u2") + u"\r\n" + u"lower ");
  wyse.Kernel().printed.clear();
  wyse.Feed(kEsc + "d&" + kEsc + "p");
  EXPECT_EQ(wyse.Kernel().printed, u"lower ") << "selection 0: the current page from its start";
}

TEST(WysePrinting, AResetClosesThePrinterAndEndsEveryMode) {
  WyseHarness wyse;
  // The selection is set first, while sequences still act as commands; once transparent print is
  // on, a sequence can go to the printer as text.
  wyse.Feed(kEsc + "d'" + kEsc + "d#" + "A");
  EXPECT_EQ(wyse.Terminal().PrintSelection(), 1);
  wyse.Terminal().Reset(0, 0, 0);
  EXPECT_FALSE(wyse.Terminal().TransparentPrint());
  EXPECT_FALSE(wyse.Terminal().PrinterOpen());
  EXPECT_EQ(wyse.Terminal().PrintSelection(), 0);
  EXPECT_EQ(wyse.Kernel().printCloses, 1);
  wyse.Feed("B");
  EXPECT_EQ(wyse.DataLine(0), "B");
  EXPECT_EQ(wyse.Kernel().printed, u"A");
}

}  // namespace
}  // namespace ql::wyse::test

namespace ql::wyse::test {
namespace {

TEST(WysePrintKeys, AuxiliaryPrintToggleAndPrint) {
  WyseHarness wyse;
  PcKeyEvent event{};
  wyse.Feed("AB");
  ASSERT_TRUE(wyse.Terminal().FilterKey(event, kKeyAuxiliaryPrint));
  EXPECT_TRUE(wyse.Terminal().CopyPrint());
  ASSERT_EQ(wyse.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(wyse.Kernel().printOpens[0], 0);
  wyse.Feed("C");
  wyse.Terminal().FilterKey(event, kKeyAuxiliaryPrint);
  EXPECT_FALSE(wyse.Terminal().CopyPrint());
  EXPECT_EQ(wyse.Kernel().printCloses, 1);
  // AB was on the screen before copying began, so only C was copied.
  EXPECT_EQ(wyse.Kernel().printed, u"C");

  wyse.Kernel().printed.clear();
  wyse.Terminal().FilterKey(event, kKeyPrint);
  const std::u16string& printed = wyse.Kernel().printed;
  // The whole page: its lines with a line end between each two.
  const size_t lines = static_cast<size_t>(wyse.Terminal().PageLines(0));
  // A page of 24 lines, for example, would give 24 * 80 + 23 * 2 = 1966 characters: no line end
  // follows the last line, and the cursor does not cut the print short.
  EXPECT_EQ(printed.size(), lines * 80 + (lines - 1) * 2);
  EXPECT_EQ(printed.substr(0, 4), u"ABC ");
  EXPECT_EQ(wyse.Kernel().printCloses, 2);
  EXPECT_EQ(wyse.Sent(), "");
}

}  // namespace
}  // namespace ql::wyse::test
