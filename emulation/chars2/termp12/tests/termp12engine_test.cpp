// The P12 from the host's side: addressing, the reports, the mode switches,
// the status line, the handshake and its timer, erasing, the deferred wrap
// and the markers, per mode where the modes differ.
#include <gtest/gtest.h>

#include <string>

#include "api/emulationmessages.h"
#include "platform/ticks.h"
#include "termp12harness.h"

namespace ql::termp12::test {
namespace {

using Pos = std::pair<int32_t, int32_t>;

struct CursorCase {
  const char* name;
  int32_t mode;
  std::string stream;
  Pos cursor;
};

class P12Cursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(P12Cursor, LandsWhereTheHostSends) {
  TermP12Harness p12;
  p12.Mode(GetParam().mode).Feed(GetParam().stream);
  EXPECT_EQ(p12.Cursor(), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, P12Cursor,
    ::testing::Values(CursorCase{"HomeWithNoNumbers", TermP12::kAnsi, "\x1b[10;10H\x1b[H", {0, 0}},
                      CursorCase{"ZeroColumnIsTheFirst", TermP12::kAnsi, "\x1b[5;0H", {4, 0}},
                      // 300 counts as 300 mod 256.
                      CursorCase{"ForwardByTheLowByte", TermP12::kAnsi, "\x1b[300C", {0, 44}},
                      CursorCase{"McdpBackTabWithoutNumberIsIgnored", TermP12::kMcdp, "\x1b[1;20H\x1b[Z", {0, 19}},
                      CursorCase{"McdpBackTabWithNumberMoves", TermP12::kMcdp, "\x1b[1;20H\x1b[1Z", {0, 16}},
                      CursorCase{"AnsiBackTabWithoutNumberMoves", TermP12::kAnsi, "\x1b[1;20H\x1b[Z", {0, 16}},
                      CursorCase{"McdpIndexIsIgnored", TermP12::kMcdp, "\x1b[3;5H\x1b" "D", {2, 4}},
                      CursorCase{"AnsiIndexMovesDown", TermP12::kAnsi, "\x1b[3;5H\x1b" "D", {3, 4}},
                      CursorCase{"McdpRowAndColumnCodes", TermP12::kMcdp, "\x0bK\x10\x25", {11, 25}},
                      CursorCase{"McdpHomeAndRight", TermP12::kMcdp, "\x1b[4;4H\x01\x06\x06", {0, 2}},
                      CursorCase{"Mf40RowAndColumn", TermP12::kMf40, "\x0b\x45\x10\x12", {5, 12}},
                      CursorCase{"TabStopsEveryEight", TermP12::kAnsi, "\t\t", {0, 16}},
                      CursorCase{"LineFeedOutsideTheRegionWrapsToItsBandTop", TermP12::kAnsi,
                                 "\x1b[10;20%v\x1b[24;1H\n", {20, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermP12Engine, CursorReportAndStatusReports) {
  TermP12Harness p12;
  p12.Mode(TermP12::kAnsi).Feed("\x1b[10;100H\x1b[6n");
  // Column 100 lies past the 80 columns: the report gives where it landed.
  EXPECT_EQ(p12.Sent(), "\x1b[10;80R");
  TermP12Harness wide;
  wide.Mode(TermP12::kAnsi).Feed("\x1b[?3h\x1b[10;100H\x1b[6n");
  EXPECT_EQ(wide.Sent(), "\x1b[10;100R");
  TermP12Harness locked;
  locked.Feed("\x1b[2h\x1b[<3n\x1b[2l\x1b[<3n\x1b[<1n\x1b[5n");
  EXPECT_EQ(locked.Sent(), "\x1b[<13;2;1n\x1b[<13;2;0n\x1b[<11;1;24;80;2n\x1b[0n");
  TermP12Harness identify;
  identify.Feed("\x1b[c\x1b[<1c\x1b[3c\x1b[9c");
  EXPECT_EQ(identify.Sent(), "\x1b[<10;12;6;6;30c\x1b[<11;1;25;132;7c\x1b[<13;1;1c");
}

TEST(TermP12Engine, TheAnsiSwitchRunsItsSetUpOnce) {
  TermP12Harness p12;
  p12.Feed("mcdp text\x1b[<12l");
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kAnsi);
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kAnsiTable);
  EXPECT_EQ(p12.ShownLine(0), "");
  p12.Feed("kept\x1b[<12l");
  EXPECT_EQ(p12.ShownLine(0), "kept");
  p12.Feed("\x1b[<12h");
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kMcdpTable);
  EXPECT_EQ(p12.ShownLine(0), "");
}

TEST(TermP12Engine, PrivateModes) {
  TermP12Harness p12;
  p12.Mode(TermP12::kAnsi).Feed("\x1b[%}status\x1b[1;1H\x1b[<8l");
  EXPECT_EQ(p12.Attr(24, 0).flags & kCellHidden, kCellHidden);
  p12.Feed("\x1b[<8h");
  EXPECT_EQ(p12.Attr(24, 0).flags & kCellHidden, 0u);
  // Origin mode addresses from the region's top.
  p12.Feed("\x1b[5;10%v\x1b[<6h\x1b[2;3H");
  EXPECT_EQ(p12.Cursor(), Pos(5, 2));
  p12.Feed("\x1b[<6l\x1b[<14h");
  EXPECT_EQ(p12.Columns(), 132);
  p12.Feed("\x1b[<14l");
  EXPECT_EQ(p12.Columns(), 80);
}

TEST(TermP12Engine, Mf40IsLeftForTheModeBeforeIt) {
  TermP12Harness p12;
  p12.Mode(TermP12::kAnsi).Feed("\x1b?");
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kMf40);
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kMf40Table);
  p12.Feed("\x1bX");
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kAnsi);
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kAnsiTable);
}

TEST(TermP12Engine, EraseCellsErasesAsManyAsAsked) {
  for (const int32_t mode : {TermP12::kAnsi, TermP12::kMcdp}) {
    TermP12Harness p12;
    p12.Mode(mode).Feed("abcdefgh\x1b[1;3H\x1b[2X");
    EXPECT_EQ(p12.ShownLine(0), "ab  efgh") << mode;
    p12.Feed("\x1b[1;1H\x1b[X");
    EXPECT_EQ(p12.ShownLine(0), " b  efgh") << mode;
  }
}

TEST(TermP12Engine, StatusLineTextStopsAtTheStatusWidthAndModeEndsOffRow23) {
  TermP12Harness p12;
  p12.Mode(TermP12::kAnsi).Feed("\x1b[%}" + std::string(80, 'S'));
  EXPECT_EQ(p12.StatusLine(), std::string(74, 'S'));
  EXPECT_TRUE(p12.Terminal().StatusMode());
  // Row 23 (0-based) keeps it; any other ends it.
  p12.Feed("\x1b[24;1H");
  EXPECT_TRUE(p12.Terminal().StatusMode());
  p12.Feed("\x1b[22;1Hrow");
  EXPECT_FALSE(p12.Terminal().StatusMode());
  EXPECT_EQ(p12.ShownLine(21), "row");
  // Status mode lasts while the cursor stays on row 23 (0-based).
  p12.Feed("\x1b[23;1H\x1b[10%}more\x1b[24;5Hx");
  EXPECT_EQ(p12.StatusLine().substr(10, 5), "morex");
}

TEST(TermP12Engine, CarriageReturnInAnsiStatusModeOnlyEndsIt) {
  TermP12Harness ansi;
  ansi.Mode(TermP12::kAnsi).Feed("\x1b[23;10H\x1b[%}st\r");
  EXPECT_FALSE(ansi.Terminal().StatusMode());
  EXPECT_EQ(ansi.Cursor(), Pos(22, 9));
  TermP12Harness mcdp;
  mcdp.Feed("\x1b[23;10H\x1b[%}st\r");
  EXPECT_EQ(mcdp.Cursor(), Pos(22, 0));
}

TEST(TermP12Engine, KeepStatusLineDecidesWhetherAClearBlanksRow24) {
  TermP12Harness p12;
  p12.Mode(TermP12::kAnsi).Feed("\x1b[%}STATUS\x1b[1;1Htext\x0c");
  EXPECT_EQ(p12.StatusLine(), "STATUS");
  EXPECT_EQ(p12.ShownLine(0), "");
  p12.Feed("\x1b[<12h");
  EXPECT_EQ(p12.StatusLine(), "");
}

TEST(TermP12Engine, McdpStatusLineWithMarkers) {
  TermP12Harness p12;
  p12.Feed("\xe3" "ab\x03" "Dcd\xe5");
  EXPECT_EQ(p12.StatusLine(), "ab cd");
  EXPECT_EQ(p12.Attr(24, 3).flags, kCellReverse);
  EXPECT_EQ(p12.Terminal().StatusFlag(2), kMarkerCell | 4);
  EXPECT_FALSE(p12.Terminal().StatusMode());
}

TEST(TermP12Engine, HandshakeAnswersThenTimesOutAndGivesUp) {
  TermP12Harness p12;
  p12.Feed("\x1b@\x03" "x");
  EXPECT_EQ(p12.Sent(), "\x06");
  EXPECT_TRUE(p12.Terminal().HandshakeActive());
  p12.Feed("\x03" "x");
  EXPECT_EQ(p12.Sent(), "\x06");
  p12.Feed("\x04");
  EXPECT_FALSE(p12.Terminal().HandshakeActive());
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kMcdpTable);

  // Left unanswered: NAK after five seconds, SUB four times, then nothing
  // more and the keyboard works again. The clock is moved, not waited on.
  const int64_t base = TickOffset();
  p12.Feed("\x1b@");
  p12.Tick();
  EXPECT_EQ(p12.Sent(), "\x06");
  std::string expected = "\x06";
  for (int32_t timeout = 1; timeout <= 6; ++timeout) {
    SetTickOffset(base + 5001 * timeout);
    p12.Tick();
    if (timeout == 1) expected += '\x15';
    if (timeout >= 2 && timeout <= 5) expected += '\x1a';
    EXPECT_EQ(p12.Sent(), expected) << timeout;
    EXPECT_EQ(p12.Terminal().HandshakeActive(), timeout < 6) << timeout;
  }
  SetTickOffset(base);
  p12.PressKey(kKeyF1);
  EXPECT_EQ(p12.Sent(), expected + "\x02" "01\r");
}

TEST(TermP12Engine, PrintRowsGivesTheRowsAsked) {
  TermP12Harness p12;
  p12.Feed("\x1b[1;1Hone\x1b[2;1Htwo\x1b[3;1Hthree\x1b[<1;2;3i");
  const std::string printed = p12.Printed();
  EXPECT_EQ(printed.substr(0, 3), "two");
  EXPECT_NE(printed.find("\n\rthree"), std::string::npos);
  EXPECT_EQ(printed.find("one"), std::string::npos);
}

TEST(TermP12Engine, DesignationsAndTheDisplayMap) {
  TermP12Harness p12;
  p12.Feed("$\x1b(%%B$\x1b(%C$");
  EXPECT_EQ(p12.Char(0, 0), u'$');
  EXPECT_EQ(p12.Char(0, 1), u'\u00a3');
  // ESC ( % C matches nothing: dropped, and the C too.
  EXPECT_EQ(p12.Char(0, 2), u'\u00a3');
  EXPECT_EQ(p12.Terminal().Designated(0), kMdcBritish);
  p12.Feed("\x1b(%%C");
  EXPECT_EQ(p12.Terminal().Designated(0), kMultinationalExtension);
  // The National Extension set in GR shows 0xD1 as A umlaut.
  TermP12Harness national;
  national.Feed("\xd1");
  EXPECT_EQ(national.Char(0, 0), u'\u00c4');
}

TEST(TermP12Engine, TheMultinationalSetInGrMakesItsCodesPrintable) {
  TermP12Harness p12;
  // With the National Extension set in GR, 0xA1 and 0xE9 reach the
  // sequence matcher and are dropped.
  p12.Feed("a\xa1\xe9" "b");
  EXPECT_EQ(p12.ShownLine(0), "ab");
  p12.Feed("\x1b)%%C\x1b~\xa1\xe9");
  EXPECT_EQ(p12.Char(0, 2), u'\u00a1');
  EXPECT_EQ(p12.Char(0, 3), u'\u00ed');
  // The MCDP controls among them show as the set's characters too.
  p12.Feed("\xe2\xe3\xe4\xe5\xe7");
  EXPECT_EQ(p12.Char(0, 4), u'\u00e6');
  EXPECT_EQ(p12.Char(0, 5), u'\u00e7');
  EXPECT_EQ(p12.Char(0, 8), u'\u00eb');
  // With the National set back in GR they act again: 0xE3 starts the
  // status line.
  p12.Feed("\x1b)%%A\xe3status");
  EXPECT_EQ(p12.StatusLine(), "status");
}

TEST(TermP12Engine, AnsiDefersTheWrapAtTheLastColumn) {
  TermP12Harness p12;
  p12.Mode(TermP12::kAnsi).Feed("\x1b[1;80HA");
  EXPECT_EQ(p12.Cursor(), Pos(0, 79));
  p12.Feed("B");
  EXPECT_EQ(p12.Char(1, 0), u'B');
  // A move in between cancels the wrap.
  p12.Feed("\x1b[5;80HC\x1b[5;80HD");
  EXPECT_EQ(p12.Char(4, 79), u'D');
  EXPECT_EQ(p12.Cursor(), Pos(4, 79));
}

TEST(TermP12Engine, McdpMarkersColourTheirFields) {
  TermP12Harness p12;
  p12.Feed("ab\x03" "Dcdef\x03" " gh");
  EXPECT_EQ(p12.ShownLine(0), "ab cdef gh");
  EXPECT_EQ(p12.Attr(0, 3).flags, kCellReverse);
  EXPECT_EQ(p12.Attr(0, 6).flags, kCellReverse);
  EXPECT_EQ(p12.Attr(0, 8).flags, 0u);
  // Writing over the second marker lets the reverse flow on.
  p12.Feed("\x1b[1;8HX");
  EXPECT_EQ(p12.Attr(0, 8).flags, kCellReverse);
  EXPECT_EQ(p12.Terminal().CellFlag(0, 7) & kMarkerCell, 0);
  // 0x84 is an attribute in MCDP: reverse from there on.
  p12.Feed("\x1b[2;1H\x84xy");
  EXPECT_EQ(p12.Attr(1, 1).flags, kCellReverse);
}

// Each rendition parameter's change, on and off: in ANSI's cell flags,
// added to the blink set before, and in the code of MCDP's embedded
// attribute (0x01 bright, 0x02 blink, 0x04 reverse, 0x10 underline), which
// starts from none in each sequence.
TEST(TermP12Engine, RenditionsByParameter) {
  struct Case {
    const char* parameters;
    uint32_t ansi;
    uint8_t mcdp;
  };
  const Case cases[] = {
      {"1", kCellBold | kCellBlink, 0x01},
      {"4", kCellUnderline | kCellBlink, 0x10},
      {"5", kCellBlink, 0x02},
      {"7", kCellReverse | kCellBlink, 0x04},
      {"1;4;5;7;22", kCellUnderline | kCellBlink | kCellReverse, 0x16},
      {"1;4;5;7;24;25", kCellBold | kCellReverse, 0x05},
      {"7;27;1", kCellBold | kCellBlink, 0x01},
      {"4;0;5", kCellBlink, 0x02},
      {"3;9;1", kCellBold | kCellBlink, 0x01},
  };
  for (const Case& c : cases) {
    TermP12Harness ansi;
    ansi.Mode(TermP12::kAnsi).Feed("\x1b[5m\x1b[" + std::string(c.parameters) + "mA");
    EXPECT_EQ(ansi.Attr(0, 0).flags, c.ansi) << c.parameters;
    TermP12Harness mcdp;
    mcdp.Feed("\x1b[5m\x1b[" + std::string(c.parameters) + "mA");
    EXPECT_EQ(mcdp.Terminal().CellFlag(0, 1), kMarkerCell | c.mcdp) << c.parameters;
  }
}

TEST(TermP12Engine, ErasingWithProtectionKeepsProtectedCells) {
  TermP12Harness p12;
  p12.Mode(TermP12::kAnsi).Feed("ab\x1b[32%{PROT\x1b[%{cd\x1b[6l\x1b[1;1H\x1b[K");
  EXPECT_EQ(p12.ShownLine(0), "  PROT");
  EXPECT_NE(p12.Terminal().CellFlag(0, 2) & kProtectedCell, 0);
  p12.Feed("\x1b[6h\x1b[1;1H\x1b[K");
  EXPECT_EQ(p12.ShownLine(0), "");
}

TEST(TermP12Engine, LineFeedOnTheRegionsLastRowScrollsOnlyTheRegion) {
  TermP12Harness p12;
  p12.Mode(TermP12::kAnsi).Feed("\x1b[1;1Htop\x1b[5;1Hfive\x1b[6;1Hsix\x1b[5;6%v\x1b[6;1H\n");
  EXPECT_EQ(p12.ShownLine(0), "top");
  EXPECT_EQ(p12.ShownLine(4), "six");
  EXPECT_EQ(p12.ShownLine(5), "");
  EXPECT_EQ(p12.Cursor(), Pos(5, 0));
}

TEST(TermP12Engine, ScreenSizesAreHeldToWhatTheFlagsHold) {
  struct Case {
    int32_t rows;
    int32_t columns;
    int32_t shownRows;
    int32_t shownColumns;
  };
  for (const Case& c : {Case{10, 300, 24, 80}, Case{90, 10, 25, 80}, Case{25, 132, 25, 132}}) {
    TermP12Harness p12;
    p12.Terminal().SetScreenSize(c.rows, c.columns);
    EXPECT_EQ(p12.Terminal().Rows(), c.shownRows) << c.rows;
    EXPECT_EQ(p12.Terminal().Columns(), c.shownColumns) << c.columns;
    EXPECT_EQ(p12.Rows(), c.shownRows + 1);
    // Every flag index the writers reach lies inside the arrays.
    p12.Feed("\x1b[99;200H" + std::string(300, 'x') + "\xe3" + std::string(200, '\x83'));
    EXPECT_LE(p12.Terminal().StatusColumn(), TermP12::kMaxColumns);
  }
  // A host's format of more than 24 rows and 131 columns gives 25 x 132.
  TermP12Harness format;
  format.Feed("\x1b[0;90;300%w\x1b%x");
  EXPECT_EQ(format.Terminal().Rows(), 25);
  EXPECT_EQ(format.Columns(), 132);
  // An apply with nothing pending does nothing.
  format.Feed("\x1b%x");
  EXPECT_EQ(format.Columns(), 132);
}

TEST(TermP12Engine, AResetAfterA25RowFormatGivesTheDisplay24RowsAgain) {
  TermP12Harness p12;
  p12.Feed("\x1b[0;25;80%w\x1b%x\x1b[25;10Hx");
  EXPECT_EQ(p12.Rows(), 26);
  p12.Feed("\x1b" "c");
  EXPECT_EQ(p12.Terminal().Rows(), 24);
  EXPECT_EQ(p12.Rows(), 25);
  EXPECT_EQ(p12.Cursor(), Pos(0, 0));
}

TEST(TermP12Engine, WidthFromTheDialogResizesWithoutClearing) {
  TermP12Harness p12;
  p12.Feed("kept");
  p12.Set(u"width", 132);
  EXPECT_EQ(p12.Columns(), 132);
  EXPECT_EQ(p12.ShownLine(0), "kept");
}

TEST(TermP12Engine, BlankCharacterRedrawsTheBlanks) {
  TermP12Harness p12;
  p12.Feed("a\x1b[1;5Hb");
  EXPECT_EQ(p12.Char(0, 2), u'\0');
  p12.Set(u"Blank character", 32);
  EXPECT_EQ(p12.Char(0, 2), u' ');
  EXPECT_EQ(p12.Terminal().BlankChar(), u' ');
  // A stored 20 from an older file reads as the space too.
  TermP12Harness old;
  old.Set(u"Blank character", 20);
  EXPECT_EQ(old.Terminal().BlankChar(), u' ');
  old.Set(u"Blank character", 0);
  EXPECT_EQ(old.Char(0, 2), u'\0');
}

TEST(TermP12Engine, TerminalTypeAndSize) {
  TermP12Harness p12;
  TerminalInfoRecord record{};
  EXPECT_EQ(p12.Message(kEmMsgTerminalType, 0, &record), 0);
  const int32_t rows = record.rows;
  const int32_t columns = record.columns;
  EXPECT_EQ(std::u16string(record.names), u"MCDONNELL-DOUGLAS-P12");
  EXPECT_EQ(rows, 24);
  EXPECT_EQ(columns, 80);
}

TEST(TermP12Engine, ModesSwitchedByTheHostAreNotSaved) {
  TermP12Harness p12;
  p12.Feed("\x1b[<12l\x1b[?3h");
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kAnsi);
  EXPECT_EQ(p12.Terminal().Configured().Value(p12.Terminal().MCDMode), TermP12::kMcdp);
  EXPECT_EQ(p12.Terminal().Configured().Value(p12.Terminal().width), 80);
  // The soft reset takes the configured settings back.
  p12.Feed("\x1b[&p");
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kMcdp);
  EXPECT_EQ(p12.Columns(), 80);
}

}  // namespace
}  // namespace ql::termp12::test
