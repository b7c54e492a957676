// The host controls: addressing and reports, attributes, transparent
// print, limited mode, the label line and the status message, each as the
// host sends it.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "prime25harness.h"

namespace ql::prime25::test {
namespace {

// Where each addressing control puts the cursor.
TEST(Prime25Controls, Addressing) {
  struct Case {
    const char* bytes;
    std::pair<int32_t, int32_t> cursor;
  };
  // ESC Y sends row and column as characters offset by 0x20: "%" (0x25) is 5 and "(" (0x28) is 8.
  // DEL would be 95 and is held to the last row and column, 23 and 79. ESC - and ESC w @ carry a
  // page character first, here "9", which leaves the position unaffected. ESC a counts from one,
  // so 5 and 10 become (4, 9). The column after DLE is read differently from that of ESC Y: 0x25
  // means column 25, its two hex digits taken as decimal ones.
  const Case cases[] = {
      {"\x1bY%%\x1bY  ", {0, 0}},
      {"\x1bY\x7f\x7f", {23, 79}},
      {"\x1b" "a5R10C", {4, 9}},
      {"\x1b" "a 5 R 10 C", {4, 9}},
      {"\x1b" "a  5  R  10  C", {4, 9}},
      {"\x1b-9%(", {5, 8}},
      {"\x1bw@9%(", {5, 8}},
      {"\x1bY%(\x0b\x23", {3, 8}},
      {"\x1bY%(\x10\x25", {5, 25}},
      {"\x1bY%(\x1b{", {0, 0}},
      {"\x1bY%(\x1e", {0, 0}},
      {"\x1bY%(\x1f", {6, 0}},
      {"\x1bY%(\x16", {6, 8}},
      {"\x1bY (\x1a", {23, 8}},
      {"\x1bY  \x08", {23, 79}},
      {"\x1bY!(\x08\x15", {1, 6}},
      {"\x1bY%o\x06", {6, 0}},
  };
  for (const Case& c : cases) {
    // A fresh terminal for each case keeps cursor, markers and modes from leaking into the next.
    Prime25Harness prime;
    prime.Feed(c.bytes);
    EXPECT_EQ(prime.Cursor(), c.cursor) << c.bytes;
  }
}

// The answers, byte for byte.
TEST(Prime25Controls, Reports) {
  struct Case {
    const char* bytes;
    std::string answer;
  };
  // ESC c answers counting from zero, unlike ESC a, which counts from one. ESC ? sends the
  // position back in the coding of ESC Y, so "#o" returns as it came, followed by CR. Literals are
  // split after \x1b wherever the next character is a hex digit, such as "c", because the compiler
  // would read it as part of the escape.
  const Case cases[] = {
      {"\x05", "\x06"},
      {"\x1b ", "50\r"},
      {"\x1b[0c", "50\r"},
      {"\x1b" "c", "000R000C"},
      {"\x1bY#o\x1b" "c", "003R079C"},
      {"\x1bY#o\x1b?", "#o\r"},
      {"\x1b/", "0"},
      {"\x1bw`", "0"},
  };
  for (const Case& c : cases) {
    Prime25Harness prime;
    prime.Feed(c.bytes);
    EXPECT_EQ(prime.Sent(), c.answer) << c.bytes;
  }
}

// ESC 0 and its aliases: the marker's code reaches the cells after it.
TEST(Prime25Controls, AttributeCodes) {
  struct Case {
    const char* bytes;
    uint32_t flags;
  };
  const Case cases[] = {
      {"\x1b" "0A", kCellDim},                  // alias of "p": code 16
      {"\x1b" "0p", kCellReverse | kCellUnderline},  // alias of "<": code 12
      {"\x1b" "04", kCellReverse},
      {"\x1b" "0x", kCellUnderline | kCellDim},  // code 24
      {"\x1b" "0\x7f", 0x9B},                    // code 31
      {"\x1b" "0@", 0},
  };
  for (const Case& c : cases) {
    Prime25Harness prime;
    prime.Feed(c.bytes);
    // Cell (0, 0) holds the marker itself, so its code first shows at (0, 1). SetAttribute defers
    // the span of a last marker, so the check at (23, 79) also proves that the repaint has been
    // carried out to the end of the screen.
    EXPECT_EQ(prime.Attr(0, 1).flags, c.flags) << c.bytes;
    EXPECT_EQ(prime.Attr(23, 79).flags, c.flags) << c.bytes;
    EXPECT_EQ(prime.Cursor(), std::make_pair(0, 1)) << c.bytes;
  }
  Prime25Harness prime;
  // "G" is no attribute code. SetAttribute would have left a marker and moved the cursor on, so
  // both checks show that it was not reached.
  prime.Feed("\x1b" "0G");
  EXPECT_TRUE(prime.Terminal().Markers().empty());
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 0));
}

// ESC ! x blanks the unprotected cells with code 24; protected cells keep
// their characters and attributes.
TEST(Prime25Controls, ClearUnprotectedWithAnAttribute) {
  Prime25Harness prime;
  // "open" fills cells 0 to 3, "PROT" cells 4 to 7 under write protection, and "more" cells 8 to
  // 11. Cell 10 therefore stands for the unprotected text behind the protected stretch, and cell 4
  // for the stretch itself.
  prime.Feed("open\x1b)PROT\x1b(more\x1b!x");
  EXPECT_EQ(prime.Line(0), "    PROT");
  EXPECT_EQ(prime.Attr(0, 0).flags, kCellUnderline | kCellDim);
  EXPECT_EQ(prime.Attr(0, 10).flags, kCellUnderline | kCellDim);
  EXPECT_EQ(prime.Attr(0, 4).flags, kCellDim);
  prime.Feed("\x1b!G");
  EXPECT_EQ(prime.Attr(0, 0).flags, kCellUnderline | kCellDim);
}

TEST(Prime25Controls, TransparentPrint) {
  Prime25Harness prime;
  prime.Feed("A\x1b" "3line\r\nnext\x1bY  \x1b" "4B");
  EXPECT_EQ(prime.Printed(), "line\r\nnext\x1bY  ");
  // "B" lands right after "A": the line ends and the ESC Y in the print data went to the printer
  // without moving the cursor.
  EXPECT_EQ(prime.Line(0), "AB");
  EXPECT_FALSE(prime.Terminal().TransparentPrint());
  EXPECT_EQ(prime.Kernel().printCloses, 1);

  // Refused by the kernel, the host's text stays on the screen.
  Prime25Harness refused;
  refused.Kernel().printerRefuses = true;
  // Since the mode was never entered, the main table is still in force when ESC 4 arrives. It has
  // no row of its own there and falls to "ESC Pc", which shows nothing.
  refused.Feed("\x1b" "3text\x1b" "4");
  EXPECT_EQ(refused.Line(0), "text");
  EXPECT_EQ(refused.Printed(), "");
  EXPECT_EQ(refused.Terminal().PrinterOpenCount(), 0);
}

// The kernel's end of the job ends transparent print.
TEST(Prime25Controls, TheKernelEndsTransparentPrint) {
  Prime25Harness prime;
  prime.Feed("\x1b" "3");
  // Without this the test could pass on a terminal that never began to print, as "shown" would
  // reach the screen anyway.
  ASSERT_TRUE(prime.Terminal().TransparentPrint());
  prime.Session().Notify(2, 0, 0);
  prime.Feed("shown");
  EXPECT_EQ(prime.Line(0), "shown");
  // The kernel has ended the job by itself, so the terminal must not send a close of its own.
  EXPECT_EQ(prime.Kernel().printCloses, 0);
}

TEST(Prime25Controls, LimitedModeTakesOnlyItsEnd) {
  Prime25Harness prime;
  // The first ESC Y falls within limited mode, so its "%%" shows from the home position. The
  // second comes after ESC X and works again, putting "z" at (5, 5).
  prime.Feed("\x1bU\x1bY%%x\x1bXy\x1bY%%z");
  EXPECT_EQ(prime.Cursor(), std::make_pair(5, 6));
  EXPECT_EQ(prime.Char(5, 5), u'z');
  EXPECT_EQ(prime.Char(0, 0), u'%');
  EXPECT_NE(prime.Line(0).find("y"), std::string::npos);
}

TEST(Prime25Controls, LabelsAndFunctionKeys) {
  Prime25Harness prime;
  prime.Feed("\x1bz5ABCDEFGHIJK\x7f");
  // Selector "5" is the sixth label, which starts at column 51 and has nine cells, so "J" and "K"
  // are cut off.
  EXPECT_EQ(prime.LabelLine(), std::string(51, ' ') + "ABCDEFGHI");
  // "U" minus "P" is 5, the same place on the shifted line. ESC z 5 with a CR at once then brings
  // that line up.
  prime.Feed("\x1bzUshifted\r\x1bz5\r");
  EXPECT_EQ(prime.LabelLine(), std::string(51, ' ') + "shifted");
  prime.Feed("\x1bz@dir\x7f");
  prime.PressKey(kKeyF1);
  EXPECT_EQ(prime.Sent(), "dir");
}

TEST(Prime25Controls, StatusMessage) {
  Prime25Harness prime;
  // The CR ends the message, so "X" is ordinary text again. It lands at (0, 0) because the message
  // never moved the cursor.
  prime.Feed("\x1b" "FHELLO\rX\x1bY!!Y");
  // The message only marks the status line as dirty; it is drawn on the tick, so reading it
  // earlier would miss the text.
  prime.Tick();
  const std::string status = prime.StatusLine();
  EXPECT_EQ(status.substr(33), "HELLO");
  EXPECT_EQ(prime.Line(0), "X");
  EXPECT_EQ(prime.Char(1, 1), u'Y');
  prime.Feed("\x1b" "F\r");
  prime.Tick();
  EXPECT_EQ(prime.StatusLine().find("HELLO"), std::string::npos);
}

TEST(Prime25Controls, GraphicsCharacters) {
  Prime25Harness prime;
  prime.Feed("\x1bH@\x1bHh" "a\x1b\x08" "\x1b" "1h_d\x1b" "2d");
  EXPECT_EQ(prime.Char(0, 0), u'\u250C');
  EXPECT_EQ(prime.Char(0, 1), u'\u253C');
  // ESC H converts a single character, so the "a" after it shows as itself.
  EXPECT_EQ(prime.Char(0, 2), u'a');
  EXPECT_EQ(prime.Char(0, 3), u' ');
  EXPECT_EQ(prime.Char(0, 4), u'\u253C');
  EXPECT_EQ(prime.Char(0, 5), u'\u2502');
  EXPECT_EQ(prime.Char(0, 6), u'd');
  EXPECT_TRUE(prime.Terminal().IsProtected(4));
  EXPECT_FALSE(prime.Terminal().IsProtected(6));
}

// The sequences recognised without effect take all their characters:
// nothing shows, the cursor stays, nothing is answered.
TEST(Prime25Controls, IgnoredSequencesAreTakenWhole) {
  const char* const cases[] = {
      "\x12",          "\x14",          "\x1b}",         "\x1bs",        "\x1b]",         "\x1bS",
      "\x1b" "B",      "\x1b@",         "\x1b" "9",      "\x1b" "8",     "\x1bxAq",       "\x1bx3q",
      "\x1bx1q",       "\x1bxCq",       "\x1bxR",        "\x1bxP",       "\x1bx@",        "\x1bx0",
      "\x1bhtext\r",  "\x1b" "DH\x1b" "B", "\x1b" "C\x1b" "DF", "\x1b" "C\x1b" "DH", "\x1b~x", "\x1b`8",
      "\x1b`@",        "\x1b" "d ",     "\x1b" "d+",     "\x1bwq",       "\x1b" "E",      "\x1bq",
  };
  for (const char* bytes : cases) {
    Prime25Harness prime;
    // Starting at (5, 5) rather than home makes a stray CR, home or cursor step visible.
    prime.Feed("\x1bY%%");
    prime.Feed(bytes);
    EXPECT_EQ(prime.Cursor(), std::make_pair(5, 5)) << bytes;
    // A sequence that stopped too early would leave its last characters on the screen before the
    // "X", and one still waiting for more would swallow it.
    prime.Feed("X");
    EXPECT_EQ(prime.Line(5), "     X") << bytes;
    // The whole screen is compared, 5 + 1 + 18 = 24 rows, so a stray character anywhere fails the
    // case.
    EXPECT_EQ(prime.Screen(), std::string(5, '\n') + "     X\n" + std::string(18, '\n')) << bytes;
    EXPECT_EQ(prime.Sent(), "") << bytes;
  }
}

TEST(Prime25Controls, ColumnsAndTheKernelsSize) {
  Prime25Harness prime;
  prime.Feed("text\x1b`;");
  EXPECT_EQ(prime.Columns(), 132);
  EXPECT_EQ(prime.Rows(), 26);
  EXPECT_EQ(prime.Line(0), "");
  // The host's switch is also written to the property, which follows the display and does not keep
  // its default of 80 columns.
  EXPECT_EQ(prime.Terminal().ScreenMode, 132);
  prime.Feed("\x1b`:");
  EXPECT_EQ(prime.Columns(), 80);
}

}  // namespace
}  // namespace ql::prime25::test
