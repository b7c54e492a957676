// The host controls as the host sends them: addressing and reports, the
// screen settings, graphics, monitor mode, transparent print, the page
// sends and prints, and key programming.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "addsharness.h"
#include "api/cellattr.h"
#include "api/moduleexports.h"
#include "termvpa/addstables.h"
#include "text/utf16.h"

namespace ql::termvpa::test {
namespace {

// ESC Y with the row and column offset by 32.
std::string At(int row, int column) {
  return std::string("\x1bY") + static_cast<char>(row + 32) + static_cast<char>(column + 32);
}

struct Case {
  const char* name;
  std::string host;
  std::function<void(AddsHarness&)> check;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

auto CursorAt(int32_t row, int32_t column) {
  return [=](AddsHarness& adds) { EXPECT_EQ(adds.Cursor(), std::make_pair(row, column)) << adds.Screen(); };
}

auto SentIs(std::string bytes) {
  return [=](AddsHarness& adds) { EXPECT_EQ(adds.Sent(), bytes); };
}

const Case kCases[] = {
    {"CursorReportAtTheLastCell", At(23, 79) + "\x1b?", SentIs("\x37\x6F\r")},
    {"DecimalReportAtTheLastCell", At(23, 79) + "\x1b" "b", SentIs("24R080C")},
    {"DecimalReportAtHome", "\x1b" "b", SentIs("01R001C")},
    {"PageCursorReport", At(2, 3) + "\x1b/", SentIs(std::string("0") + char(34) + char(35) + "\r")},
    {"EnquiryAnswersAck", "\x05", SentIs("\x06")},
    {"DecimalAddressWithoutNumbersHomes", At(5, 5) + "\x1b" "aRC", CursorAt(0, 0)},
    {"DecimalAddressRowFiveColumnZero", "\x1b" "a5R0C", CursorAt(4, 0)},
    {"DecimalAddressBothNumbers", "\x1b" "a12R40C", CursorAt(11, 39)},
    {"DecimalAddressClamped", "\x1b" "a99R200C", CursorAt(23, 79)},
    {"ColumnAddressReadsTwoDigits", "\x10\x25", CursorAt(0, 25)},
    {"ColumnAddressPastTheScreenIsIgnored", At(3, 7) + "\x10\x80", CursorAt(3, 7)},
    {"RowAddressTakesFiveBits", "\x0b\x2a", CursorAt(10, 0)},
    {"AddressWithALeadCharacter", "\x1b" "cx" + std::string(1, char(32 + 6)) + char(32 + 9), CursorAt(6, 9)},
    {"GraveWithAnotherCharacterWritesIt", At(1, 2) + "\x1b`Z",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(1), "  Z");
       EXPECT_EQ(adds.Cursor(), std::make_pair(1, 3));
     }},
    {"GraveSemicolonMakes132Columns", "\x1b`;",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Columns(), 132);
       EXPECT_EQ(adds.Terminal().Columns(), 132);
       EXPECT_EQ(adds.Rows(), 26);
     }},
    {"GraveColonMakes80ColumnsAgain", "\x1b`;\x1b`:", [](AddsHarness& adds) { EXPECT_EQ(adds.Columns(), 80); }},
    {"ColumnAddressOf132Columns", "\x1b`;\x10\x81", CursorAt(0, 81)},
    {"GraphicsSetOnShowsItsBoxCharacters", "\x1bH\x02!!",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Char(0, 0), 0x2564);
       EXPECT_EQ(adds.Char(0, 1), 0x2564);
       EXPECT_TRUE(adds.Terminal().GraphicsOn());
     }},
    {"GraphicsSetOff", "\x1bH\x02!\x1bH\x03!",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Char(0, 0), 0x2564);
       EXPECT_EQ(adds.Char(0, 1), u'!');
     }},
    {"OneGraphicsCharacter", "\x1bH!!",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Char(0, 0), 0x2564);
       EXPECT_EQ(adds.Char(0, 1), u'!');
       EXPECT_FALSE(adds.Terminal().GraphicsOn());
     }},
    {"MonitorModeShowsControls", "\x1bU\x1b" "A\r",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Char(0, 0), 0x2593);
       EXPECT_EQ(adds.Char(0, 1), u'A');
       EXPECT_EQ(adds.Char(0, 2), 0x2569);
       EXPECT_TRUE(adds.Terminal().MonitorMode());
     }},
    {"MonitorModeEndsWithEscU", "\x1bU\x1bu\x1bY%%x",
     [](AddsHarness& adds) {
       EXPECT_FALSE(adds.Terminal().MonitorMode());
       EXPECT_EQ(adds.Line(5), "     x");
     }},
    {"MonitorModeEndsWithEscX", "\x1bU\x1bX\x0cx",
     [](AddsHarness& adds) {
       EXPECT_FALSE(adds.Terminal().MonitorMode());
       EXPECT_EQ(adds.Line(0), "x");
     }},
    {"TabToTheNextStop", "ab\tX\x1bi" "Y", [](AddsHarness& adds) { EXPECT_EQ(adds.Line(0), "ab      X       Y"); }},
    {"TabFromTheLastStopGoesDown", At(0, 77) + "\tX",
     [](AddsHarness& adds) { EXPECT_EQ(adds.Line(1), "        X"); }},
    {"TabStopSetAndCleared", At(0, 3) + "\x1b" "1" + At(0, 8) + "\x1b" "2\r\tX\tY",
     [](AddsHarness& adds) { EXPECT_EQ(adds.Line(0), "   X            Y"); }},
    {"BackTab", At(4, 20) + "\x1bI", CursorAt(4, 16)},
    {"BackTabFromTheFirstStopGoesUp", At(4, 3) + "\x1bI", CursorAt(3, 72)},
    {"CursorLeftAtHomeGoesToTheLastCell", "\x08", CursorAt(23, 79)},
    {"CursorRightAtTheRowsEndGoesOn", At(2, 79) + "\x06", CursorAt(3, 0)},
    {"CursorUpLoopsWithoutScrolling", "top\x1a", CursorAt(23, 3)},
    {"NewLineLoopsInLoopMode", "\x1bN" + At(23, 5) + "\x1f", CursorAt(0, 0)},
    {"NewLineScrollsOnTheLastRow", "first" + At(23, 5) + "\x1fx",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(0), "");
       EXPECT_EQ(adds.Line(22), "");
       EXPECT_EQ(adds.Line(23), "x");
     }},
    {"LineFeedScrolls", "first" + At(23, 0) + "last\n",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(22), "last");
       EXPECT_EQ(adds.Cursor(), std::make_pair(23, 4));
     }},
    {"LineFeedLoopsInLoopMode", "\x1bN" + At(23, 2) + "\n", CursorAt(0, 2)},
    {"ReverseLineFeedScrollsDown", "top\x1bj",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(0), "");
       EXPECT_EQ(adds.Line(1), "top");
     }},
    {"EraseLine", "abcdef" + At(0, 2) + "\x1bK", [](AddsHarness& adds) { EXPECT_EQ(adds.Line(0), "ab"); }},
    {"ErasePage", "row0\r\nrow1\r\nrow2" + At(1, 2) + "\x1bk",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(0), "row0");
       EXPECT_EQ(adds.Line(1), "ro");
       EXPECT_EQ(adds.Line(2), "");
     }},
    {"ClearScreen", "abc\r\ndef\x1b*", [](AddsHarness& adds) { EXPECT_EQ(adds.Screen(), std::string(24, '\n')); }},
    {"InsertAndDeleteCharacter", "abcd\r\x1bQ\x1bQ" + At(0, 5) + "\x1bW",
     [](AddsHarness& adds) { EXPECT_EQ(adds.Line(0), "  abc"); }},
    {"InsertMode", "abcd\r\x1bqXY\x1br" "Z", [](AddsHarness& adds) { EXPECT_EQ(adds.Line(0), "XYZbcd"); }},
    {"InsertAndDeleteLine", "r0\r\nr1\r\nr2" + At(1, 1) + "\x1bM" + At(0, 0) + "\x1bl",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(0), "");
       EXPECT_EQ(adds.Line(1), "r1");
       EXPECT_EQ(adds.Line(2), "r2");
     }},
    {"FillTheScreen", "ab\x1b.#",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(0), std::string(80, '#'));
       EXPECT_EQ(adds.Line(23), std::string(80, '#'));
       EXPECT_EQ(adds.Cursor(), std::make_pair(0, 0));
     }},
    {"DoubleWidthLine", At(3, 4) + "\x1b\t1", [](AddsHarness& adds) { EXPECT_EQ(adds.LineAttr(3), 1); }},
    {"DoubleHeightHalves", At(3, 4) + "\x1b\t2" + At(4, 4) + "\x1b\t3",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.LineAttr(3), 3);
       EXPECT_EQ(adds.LineAttr(4), 5);
     }},
    {"LabelMessage", "\x1b" "fHello there\r",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Line(24), " Hello there");
       EXPECT_EQ(adds.Cursor(), std::make_pair(0, 0));
     }},
    {"IgnoredSequencesLeaveNoTrace", "\x1b" "C\x1b" "B\x1b" "J\x1b" "8\x1b" "9\x1b}\x1b]\x1b" "DF\x1b" "DH\x1b-1ab\x1bx1r\x1bx0X",
     [](AddsHarness& adds) { EXPECT_EQ(adds.Line(0), "X"); }},
    {"UnknownSequencesAreDropped", "\x1bvX\x1b" "eY", [](AddsHarness& adds) { EXPECT_EQ(adds.Line(0), "XY"); }},
    {"EighthBitIsDropped", "\xc1\xe2", [](AddsHarness& adds) { EXPECT_EQ(adds.Line(0), "Ab"); }},
    {"KeyboardLockAndUnlock", "\x04",
     [](AddsHarness& adds) {
       EXPECT_TRUE(adds.Terminal().KeyboardLocked());
       adds.Feed("\x1b\"");
       EXPECT_FALSE(adds.Terminal().KeyboardLocked());
       adds.Feed("\x1b#");
       EXPECT_TRUE(adds.Terminal().KeyboardLocked());
       adds.Feed("\x02");
       EXPECT_FALSE(adds.Terminal().KeyboardLocked());
     }},
    {"ProgramReplaceToSend", "\x1b%J1ntext\x19",
     [](AddsHarness& adds) {
       EXPECT_EQ(adds.Terminal().ProgrammedKey(74).key, kKeyReplace);
       EXPECT_EQ(adds.Terminal().ProgrammedKey(74).flags & ADDS::kProgramSend, ADDS::kProgramSend);
       EXPECT_EQ(adds.KeyString(kKeyReplace, false), u"text");
       adds.PressKey(kKeyReplace);
       EXPECT_EQ(adds.Sent(), "text");
     }},
    {"ProgramAnIndexPastTheTableChangesNothing", "\x1b%K1ntext\x19",
     [](AddsHarness& adds) {
       for (int32_t i = 0; i < kProgrammedKeyCount; ++i) EXPECT_EQ(adds.Terminal().ProgrammedKey(i).flags, 0) << i;
       EXPECT_EQ(adds.KeyString(kKeyReplace, false), u"(none)");
       EXPECT_EQ(adds.Line(0), "");
     }},
};

class AddsControls : public ::testing::TestWithParam<Case> {};

TEST_P(AddsControls, Host) {
  AddsHarness adds;
  adds.Feed(GetParam().host);
  GetParam().check(adds);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddsControls, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// ---- transparent print ---------------------------------------------------------------

// Every byte up to ESC 4 reaches the printer, other sequences included,
// and the screen stays as it was.
TEST(AddsTransparentPrint, EveryByteGoesToThePrinter) {
  AddsHarness adds;
  adds.Feed("screen");
  const std::string passed = "line one\r\n\x1bY  \x0c\x1bkx\x1b" "3\x07" "end";
  adds.Feed("\x1b" "3" + passed);
  EXPECT_TRUE(adds.Terminal().TransparentPrint());
  adds.Feed("\x1b" "4after");
  EXPECT_EQ(adds.Printed(), passed);
  EXPECT_EQ(adds.Line(0), "screenafter");
  EXPECT_EQ(adds.Bells(), 0);
  EXPECT_FALSE(adds.Terminal().TransparentPrint());
  EXPECT_FALSE(adds.Terminal().PrinterOpen());
  EXPECT_EQ(adds.Kernel().printOpens, std::vector<int32_t>{1});
  EXPECT_EQ(adds.Kernel().printCloses, 1);
}

// A refused printer: ESC 3 does not start and the data stays on the screen.
TEST(AddsTransparentPrint, ARefusedPrinterLeavesTheDataOnTheScreen) {
  AddsHarness adds;
  adds.Kernel().printerRefuses = true;
  adds.Feed("\x1b" "3shown\x1b" "4");
  EXPECT_FALSE(adds.Terminal().TransparentPrint());
  EXPECT_EQ(adds.Line(0), "shown");
  EXPECT_EQ(adds.Printed(), "");
}

// The kernel's notification that the printer closed ends transparent print
// without a close of the module's own.
TEST(AddsTransparentPrint, ThePrinterClosedNotificationEndsIt) {
  for (int32_t type : {kEmNotifyPrintJobClosed, kEmNotifyPrinterReleased}) {
    AddsHarness adds;
    adds.Feed("\x1b" "3printed");
    adds.Session().Notify(type, 0, 0);
    EXPECT_FALSE(adds.Terminal().TransparentPrint()) << type;
    EXPECT_FALSE(adds.Terminal().PrinterOpen()) << type;
    adds.Feed("shown");
    EXPECT_EQ(adds.Printed(), "printed") << type;
    EXPECT_EQ(adds.Line(0), "shown") << type;
    EXPECT_EQ(adds.Kernel().printCloses, 0) << type;
  }
}

// ---- sends and prints ------------------------------------------------------------------

std::string Row(std::string text) {
  text.resize(80, ' ');
  return text + "\r\n";
}

TEST(AddsSend, ThePageOneRowAStep) {
  AddsHarness adds;
  adds.Feed("first" + At(23, 0) + "last" + At(5, 5) + "\x1bs");
  EXPECT_TRUE(adds.Terminal().TransferRunning());
  EXPECT_EQ(adds.Sent(), Row("first"));
  adds.RunTransfers();
  EXPECT_FALSE(adds.Terminal().TransferRunning());
  std::string page = Row("first");
  for (int row = 1; row < 23; ++row) page += Row("");
  page += Row("last") + "\x06\x06";
  EXPECT_EQ(adds.Sent(), page);
  EXPECT_EQ(adds.Cursor(), std::make_pair(0, 0));
}

// In protect mode a protected run stands between ESC ) and ESC (; a page
// whose last field is protected ends inside the run.
TEST(AddsSend, ProtectedRunsInProtectMode) {
  AddsHarness adds;
  adds.Feed("ab\x0e" "PR\x0f" "cd" + At(23, 76) + "\x0e" "END\x0f" + At(23, 79) + "\x1bV\x1b&\x1bs");
  adds.RunTransfers();
  const std::string& sent = adds.Sent();
  ASSERT_GE(sent.size(), 10u);
  EXPECT_EQ(sent.substr(0, 10), "ab\x1b)PR\x1b(cd") << sent;
  EXPECT_EQ(sent.substr(sent.size() - 10), "\x1b)END \r\n\x06\x06") << sent;
  // The run opened on the last row is never closed.
  EXPECT_EQ(sent.find("\x1b(", 10), std::string::npos) << sent;
}

// ESC 7: the rows up to the cursor's, that one up to the cursor; in protect
// mode the cells before the cursor with their delimiters.
TEST(AddsSend, UpToTheCursor) {
  AddsHarness adds;
  adds.Feed("one\r\ntwo three" + At(1, 4) + "\x1b" "7");
  adds.RunTransfers();
  EXPECT_EQ(adds.Sent(), Row("one") + "two t\r\n\x06");
  EXPECT_EQ(adds.Cursor(), std::make_pair(2, 0));

  AddsHarness protectedPage;
  protectedPage.Feed("ab\x0e" "PR\x0f" "cd\x1b&" + At(0, 5) + "\x1b" "7");
  protectedPage.RunTransfers();
  EXPECT_EQ(protectedPage.Sent(), "ab\x1b)PR\x1b(c\r\n\x06");
}

TEST(AddsSend, UnprotectedCharactersOnly) {
  AddsHarness adds;
  adds.Feed("ab\x0e" "PR\x0f" "cd\x1b&\x1bS");
  adds.RunTransfers();
  std::string page = Row("abcd");
  for (int row = 1; row < 23; ++row) page += Row("");
  page += Row("") + "\x06";
  EXPECT_EQ(adds.Sent(), page);
}

// The base's send step waits while the host's output is blocked; host
// input is paused while a transfer runs and resumed at its end.
TEST(AddsSend, HostInputIsPausedWhileItRuns) {
  AddsHarness adds;
  adds.Feed("\x1bs");
  EXPECT_FALSE(adds.Session().HostInputEnabled());
  adds.RunTransfers();
  EXPECT_TRUE(adds.Session().HostInputEnabled());
}

TEST(AddsPrint, ThePageUpToTheCursor) {
  struct Variant {
    const char* control;
    std::string printed;
  };
  const std::string above = std::string("one") + std::string(77, ' ');
  const Variant variants[] = {
      {"\x1bP", above + "\r\ntw\r\n"},
      {"\x1bp", above + "tw\r\n"},
      {"\x1bL", above + "tw\r\n"},
      {"\x1b@", above + "tw"},
  };
  for (const Variant& variant : variants) {
    AddsHarness adds;
    adds.Feed("one\r\ntwo" + At(1, 2) + variant.control);
    adds.RunTransfers();
    EXPECT_EQ(adds.Printed(), variant.printed) << variant.control + 1;
    EXPECT_EQ(adds.Kernel().printOpens, std::vector<int32_t>{0}) << variant.control + 1;
    EXPECT_EQ(adds.Kernel().printCloses, 1) << variant.control + 1;
    EXPECT_EQ(adds.Line(1), "two");
  }
}

TEST(AddsPrint, ProtectedCellsAsBlanksInProtectMode) {
  AddsHarness adds;
  adds.Feed("ab\x0ePR\x0f" "cd\x1b&" + At(1, 0) + "\x1b@");
  adds.RunTransfers();
  EXPECT_EQ(adds.Printed(), "ab  cd" + std::string(74, ' '));
}

// A printer the kernel refuses prints nothing; the transfer still ends.
TEST(AddsPrint, ARefusedPrinterStillEnds) {
  AddsHarness adds;
  adds.Kernel().printerRefuses = true;
  adds.Feed("one\r\ntwo\x1bP");
  adds.RunTransfers();
  EXPECT_FALSE(adds.Terminal().TransferRunning());
  EXPECT_EQ(adds.Printed(), "");
  EXPECT_TRUE(adds.Session().HostInputEnabled());
}

}  // namespace
}  // namespace ql::termvpa::test
