// The engine around the host's text: wrapping at the margins with the roll
// modes, the host's NUL and 0x80 under the null handling, seven-bit data,
// the local keys, module message 8202 and printing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/moduleexports.h"
#include "api/records.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "termdg/dgtables.h"
#include "termdgharness.h"

namespace ql::termdg::test {
namespace {

// Rows 0-23 each filled with the row's letter, the cursor left at the
// bottom row's start.
std::string Rows() {
  std::string text;
  for (int row = 0; row < DGEm::kRows; ++row) {
    if (row > 0) text += "\r\n";
    text += std::string(5, static_cast<char>('a' + row));
  }
  return text + "\r";
}

TEST(DgText, TextAtTheRightMarginGoesOnAtTheLeftMarginOfTheNextLine) {
  DgHarness dg;
  dg.Terminal().SetMargins(10, 19);
  dg.Terminal().SetCursor(0, 15);
  dg.Feed("abcdefghijkl");
  EXPECT_EQ(dg.Line(0), std::string(15, ' ') + "abcde");
  EXPECT_EQ(dg.Line(1), std::string(10, ' ') + "fghijkl");
  EXPECT_EQ(dg.Cursor(), std::make_pair(1, 17));
  EXPECT_EQ(dg.ImageLine(1), std::string(10, ' ') + "fghijkl");
}

TEST(DgText, EightyCharactersWrapOntoTheNextRow) {
  DgHarness dg;
  dg.Feed(std::string(80, 'x') + "y");
  EXPECT_EQ(dg.Line(0), std::string(80, 'x'));
  EXPECT_EQ(dg.Line(1), "y");
  EXPECT_EQ(dg.Terminal().WindowLeft(), 0);
}

// What text past the last column of the bottom row does with each roll
// mode: row 0 and the bottom row after "XYZ" was written from column 78
// there, and the cursor.
struct RollCase {
  int32_t mode;
  std::string top;
  std::string bottom;
  std::pair<int32_t, int32_t> cursor;
};

const std::string kBottomRow = "xxxxx" + std::string(73, ' ') + "XY";

class DgRollModes : public ::testing::TestWithParam<RollCase> {};

TEST_P(DgRollModes, TextWrappingOffTheBottomRow) {
  DgHarness dg;
  dg.Terminal().AutoScroll = GetParam().mode;
  dg.Feed(Rows());
  dg.Terminal().SetCursor(23, 78);
  dg.Feed("XYZ");
  EXPECT_EQ(dg.Line(0), GetParam().top);
  EXPECT_EQ(dg.Line(23), GetParam().bottom);
  EXPECT_EQ(dg.Cursor(), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, DgRollModes,
    ::testing::Values(
        // Scroll: the screen moves up, Z on the new bottom row.
        RollCase{TDgProperties::kRollScroll, "bbbbb", "Z", {23, 1}},
        // Loop: Z at the top margin's start, nothing moves.
        RollCase{TDgProperties::kRollLoop, "Zaaaa", kBottomRow, {0, 1}},
        // Stop, and wrap (which moves on below the bottom margin, here the
        // last row): Z over the bottom row's start.
        RollCase{TDgProperties::kRollStop, "aaaaa", "Z" + kBottomRow.substr(1), {23, 1}},
        RollCase{TDgProperties::kRollWrap, "aaaaa", "Z" + kBottomRow.substr(1), {23, 1}}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return "Mode" + std::to_string(info.param.mode); });

// ---- host characters ---------------------------------------------------------

// Host data in pieces under a null handling, and the row it leaves.
struct NullCase {
  const char* name;
  int32_t handling;
  std::vector<std::string> pieces;
  std::string row;
};

class DgNullHandling : public ::testing::TestWithParam<NullCase> {};

TEST_P(DgNullHandling, TheHostsNulAndEightyHex) {
  DgHarness dg;
  dg.Set(u"NullHandlingX", GetParam().handling);
  for (const std::string& piece : GetParam().pieces) dg.Feed(piece);
  EXPECT_EQ(dg.Line(0), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DgNullHandling,
    ::testing::Values(NullCase{"NulInsideText", TDgProperties::kNullsNone, {std::string("ab\0cd", 5)}, "abcd"},
                      NullCase{"NoneDropsTheLone80", TDgProperties::kNullsNone, {"a\x80" "b"}, "ab"},
                      NullCase{"SingleDrops80", TDgProperties::kNullsSingle, {"a\x80\x80" "b"}, "ab"},
                      NullCase{"DoubleDropsAPair", TDgProperties::kNullsDouble, {"a\x80\x80" "b"}, "ab"},
                      // The lone 0x80 is parsed (and matches nothing), then
                      // the character after it.
                      NullCase{"DoubleGivesTheCharacterAfterALone80", TDgProperties::kNullsDouble, {"a\x80" "A"}, "aA"},
                      NullCase{"DoubleAcrossPieces", TDgProperties::kNullsDouble, {"a\x80", "A\x80", "\x80" "b"}, "aAb"}),
    [](const ::testing::TestParamInfo<NullCase>& info) { return std::string(info.param.name); });

TEST(DgHostCharacters, SevenBitDataStripsTheEighthBit) {
  DgHarness dg;
  dg.Feed("\xc1");
  EXPECT_NE(dg.Line(0), "A");
  dg.Set(u"DataBits", TDgProperties::kSevenBits);
  dg.Feed("\r\xc1" "b\xe3");
  EXPECT_EQ(dg.Line(0), "Abc");
}

// ---- keys ---------------------------------------------------------------------

TEST(DgKeys, TheWidthKeySwitchesBetweenEightyAndOneHundredThirtyFiveColumns) {
  DgHarness dg;
  dg.Feed("kept");
  dg.Kernel().ClearMessages();
  dg.PressKey(kKeyNc);
  EXPECT_EQ(dg.Columns(), 135);
  EXPECT_EQ(dg.Terminal().Columns(), 135);
  EXPECT_EQ(dg.Terminal().RightMargin(), 134);
  dg.PressKey(kKeyNc);
  EXPECT_EQ(dg.Columns(), 80);
  EXPECT_EQ(dg.Terminal().RightMargin(), 79);
  // The screen size to the kernel each time, and the text kept.
  const std::vector<std::pair<uint32_t, WPARAM>> sizes = {{kDispMsgTerminalSize, 0}, {kDispMsgTerminalSize, 0}};
  EXPECT_EQ(dg.KernelMessages(), sizes);
  ASSERT_EQ(dg.Kernel().messageRecords.size(), 2u);
  EXPECT_EQ(dg.Kernel().messageRecords[0], (135 << 16) | 24);
  EXPECT_EQ(dg.Kernel().messageRecords[1], (80 << 16) | 24);
  EXPECT_EQ(dg.Line(0), "kept");
  EXPECT_EQ(dg.Sent(), "");
}

TEST(DgKeys, WithWidthChangeClearTheWidthKeyClearsAndHomes) {
  DgHarness dg;
  const bool clear = true;
  dg.Session().PropertySets().SetValue(u"WidthChangeClear", kPropBoolean, &clear);
  dg.Feed("gone\r\nalso gone");
  dg.PressKey(kKeyNc);
  EXPECT_EQ(dg.Columns(), 135);
  EXPECT_EQ(dg.Screen(), std::string(24, '\n'));
  EXPECT_EQ(dg.Cursor(), std::make_pair(0, 0));
}

TEST(DgKeys, HomeMovesTheCursorInThe400ClassAndDoesNothingInThe200Class) {
  for (const int32_t personality : {210, 211, 216, 217, 410, 470}) {
    DgHarness dg;
    dg.Set(u"DGpers", personality);
    dg.Feed("\r\nabc");
    dg.PressKey(kKeyHome);
    EXPECT_EQ(dg.Cursor(), personality >= 410 ? std::make_pair(0, 0) : std::make_pair(1, 3)) << personality;
    EXPECT_EQ(dg.Sent(), "") << personality;
  }
}

// ---- module message 8202 ---------------------------------------------------------

TerminalInfoRecord EmptyRecord(uint16_t size) {
  TerminalInfoRecord record{};
  std::memset(&record, 0, sizeof(record));
  record.size = size;
  return record;
}

TEST(DgTerminalInfo, AnEmptyNameBecomesDgAndThePersonality) {
  DgHarness dg;
  TerminalInfoRecord record = EmptyRecord(528);
  EXPECT_EQ(dg.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  EXPECT_EQ(std::u16string(record.names), u"dg470");
  EXPECT_EQ(record.rows, 24);
  EXPECT_EQ(record.columns, 80);
  EXPECT_EQ(record.kind, 1);

  dg.Set(u"DGpers", 211);
  record = EmptyRecord(600);
  EXPECT_EQ(dg.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  EXPECT_EQ(std::u16string(record.names), u"dg211");
  EXPECT_EQ(record.size, 528);
}

TEST(DgTerminalInfo, ANameSetStaysAndASmallRecordIsLeftAlone) {
  DgHarness dg;
  TerminalInfoRecord named = EmptyRecord(528);
  std::u16string(u"d470-dg").copy(named.names, 7);
  named.rows = 30;
  named.columns = 90;
  EXPECT_EQ(dg.Message(kEmMsgTerminalType, 0, &named), TE_OK);
  EXPECT_EQ(std::u16string(named.names), u"d470-dg");
  EXPECT_EQ(named.rows, 30);
  EXPECT_EQ(named.columns, 90);

  TerminalInfoRecord small = EmptyRecord(527);
  EXPECT_EQ(dg.Message(kEmMsgTerminalType, 0, &small), TE_OK);
  EXPECT_EQ(small.size, 527);
  EXPECT_EQ(small.names[0], u'\0');
  EXPECT_EQ(small.rows, 0);
}

// ---- printing --------------------------------------------------------------------

TEST(DgPrinting, TextGoesOnlyToThePrinterAndItsEndSendsAck) {
  DgHarness dg;
  dg.Terminal().SetPrinting(true);
  ASSERT_TRUE(dg.Terminal().Printing());
  EXPECT_EQ(dg.Kernel().printOpens, std::vector<int32_t>{1});
  dg.Feed("printed\r\n\x1e" "F?6text");
  EXPECT_EQ(dg.Printed(), "printed\r\n\x1e" "F?6text");
  EXPECT_EQ(dg.Line(0), "");
  dg.Feed("\x1e" "Fa");
  EXPECT_FALSE(dg.Terminal().Printing());
  EXPECT_EQ(dg.Kernel().printCloses, 1);
  EXPECT_EQ(dg.Sent(), "\x06");
  dg.Feed("shown");
  EXPECT_EQ(dg.Line(0), "shown");
}

TEST(DgPrinting, ARefusingPrinterLeavesTheTextOnTheScreen) {
  DgHarness dg;
  dg.Kernel().printerRefuses = true;
  dg.Terminal().SetPrinting(true);
  EXPECT_FALSE(dg.Terminal().Printing());
  dg.Feed("on screen");
  EXPECT_EQ(dg.Line(0), "on screen");
  EXPECT_EQ(dg.Printed(), "");
}

TEST(DgPrinting, TheKernelEndingTheJobEndsPrinting) {
  DgHarness dg;
  dg.Terminal().SetPrinting(true);
  dg.Session().Notify(kEmNotifyPrintJobClosed, 0, 0);
  EXPECT_FALSE(dg.Terminal().Printing());
  EXPECT_EQ(dg.Kernel().printCloses, 0);
  EXPECT_EQ(dg.Sent(), "\x06");
  dg.Feed("shown");
  EXPECT_EQ(dg.Line(0), "shown");
}

}  // namespace
}  // namespace ql::termdg::test
