// Characters between the host and the display, the colours of the fields,
// NVT key output, the code-table screen, the message wrappers and the
// keyboard layout the emulation starts with.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "term3270/term3270module.h"
#include "term3270session.h"

namespace ql::ibm3270::test {
namespace {

using CellOutput = Term3270Test;

TEST_F(CellOutput, CharTextShowsControlsWithACaret) {
  EXPECT_STREQ(Em().CharText(0xC1), " A");
  // Host 0x01 is the display character 0x01.
  EXPECT_STREQ(Em().CharText(0x01), "^A");
}

TEST_F(CellOutput, HostCharactersOfTypedCharacters) {
  EXPECT_EQ(Em().HostCharacterOf(u'A'), 0xC1);
  EXPECT_EQ(Em().HostCharacterOf(u'a'), 0x81);
  Apply([](Term3270Settings& s) {
    s.DBCSEnabled = true;
    s.DBCSPrimaryCodePage = 939;
  });
  // With the yen mapping a backslash is sent as the yen sign.
  EXPECT_EQ(Em().HostCharacterOf(u'\\'), Em().HostCharacterOf(0xA5));
  EXPECT_NE(Em().HostCharacterOf(0xA5), 0);
  EXPECT_TRUE(Em().IsDoubleByteDisplayChar(0x3000));
  EXPECT_FALSE(Em().IsDoubleByteDisplayChar(u'A'));
  uint8_t first = 0;
  uint16_t code = 0;
  ASSERT_TRUE(Em().DoubleByteHostCode(0x3000, first, code));
  EXPECT_EQ(code, 0x4040);
  EXPECT_EQ(first, 0x40);
  // The upper-case code page takes lower-case letters as upper case.
  Apply([](Term3270Settings& s) { s.DBCSPrimaryCodePage = 930; });
  Em().Settings3270().DBCSCodePage = 100930;
  EXPECT_EQ(Em().HostCharacterOf(u'a'), Em().HostCharacterOf(u'A'));
}

TEST_F(CellOutput, FieldsTakeTheColoursOfTheirKind) {
  Enter3270();
  // Unprotected, protected, intensified protected.
  Record("F5 C3 1D 40 C1 1D 60 C2 1D E8 C3");
  EXPECT_EQ(Row(0), " A B C");
  EXPECT_EQ(harness.Attr(0, 1).colour2, 10);
  EXPECT_EQ(harness.Attr(0, 3).colour2, 9);
  EXPECT_EQ(harness.Attr(0, 5).colour2, 15);
  // The last field runs on over the following rows.
  EXPECT_EQ(harness.Attr(10, 0).colour2, 15);
}

TEST_F(CellOutput, FieldsAndGraphicCharactersAtAnyColumnShowInTheirFieldsColours) {
  Enter3270();
  // A protected field from 0 with twelve letters, an intensified one whose
  // attribute lies at the odd column 13, a graphic character at 18 between
  // its letters, and an unprotected field that runs from row 1 into row 2.
  Record(
      "F5 C3 1D 60 C1 C2 C3 C4 C5 C6 C7 C8 C9 D1 D2 D3"
      " 1D E8 D4 D5 D6 D7 08 C5 D8 D9 E2 E3 E4 E5 E6 E7 E8 E9"
      " 11 C2 5B 1D 40 C1 C2 C3 C4 C5 C6 C7 C8 C9 D1");
  EXPECT_EQ(Cells(0, 0, 18), u" ABCDEFGHIJKL MNOP");
  EXPECT_EQ(Cells(0, 19, 10), u"QRSTUVWXYZ");
  EXPECT_EQ(Row(1), std::string(76, ' ') + "ABCD");
  EXPECT_EQ(Row(2), "EFGHIJ");
  struct Case {
    int32_t row;
    int32_t column;
    uint8_t colour;
  };
  for (const Case& c : {Case{0, 1, 9}, Case{0, 12, 9}, Case{0, 14, 15}, Case{0, 18, 15}, Case{0, 28, 15},
                        Case{0, 79, 15}, Case{1, 74, 15}, Case{1, 76, 10}, Case{2, 5, 10}, Case{23, 79, 10}}) {
    EXPECT_EQ(harness.Attr(c.row, c.column).colour2, c.colour) << c.row << "," << c.column;
  }
}

TEST_F(CellOutput, CharacterAttributesColourAndHighlightOnlyTheirCells) {
  Enter3270();
  // A protected field: A plain, B red, C red and blinking, then the
  // attributes reset for the rest.
  Record("F5 C3 1D 60 C1 28 42 F2 C2 28 41 F1 C3 28 00 00 C4 C5 C6 C7 C8 C9 D1 D2 D3");
  EXPECT_EQ(Cells(0, 0, 13), u" ABCDEFGHIJKL");
  struct Case {
    int32_t column;
    uint8_t colour;
    bool blinks;
  };
  for (const Case& c : {Case{1, 9, false}, Case{2, 4, false}, Case{3, 4, true}, Case{4, 9, false}, Case{12, 9, false}}) {
    const CellAttr cell = harness.Attr(0, c.column);
    EXPECT_EQ(cell.colour2, c.colour) << c.column;
    EXPECT_EQ((cell.flags & kCellBlink) != 0, c.blinks) << c.column;
  }
}

TEST_F(CellOutput, ACodePageOrMapChangedBetweenScreensShowsOnTheNext) {
  Enter3270();
  const std::string screen = "F5 C3 1D 60 4A 5A C1";
  Record(screen);
  EXPECT_EQ(Cells(0, 1, 3), u"\u00A2!A");
  // Code page 273 gives 4A and 5A other letters.
  Apply([](Term3270Settings& s) { s.DBCSPrimaryCodePage = 273; });
  Record(screen);
  EXPECT_EQ(Cells(0, 1, 3), u"\u00C4\u00DCA");
  // The standard map shows A as Z from the next screen on, and the letter
  // again once the map is back to its defaults.
  Em().CharMaps()[0]->SetValue(u'A', u'Z');
  Record(screen);
  EXPECT_EQ(Cells(0, 1, 3), u"\u00C4\u00DCZ");
  Em().CharMaps()[0]->ResetToDefault();
  Apply([](Term3270Settings& s) { s.DBCSPrimaryCodePage = 37; });
  Record(screen);
  EXPECT_EQ(Cells(0, 1, 3), u"\u00A2!A");
}

TEST_F(CellOutput, NvtKeysGoToTheHost) {
  EXPECT_TRUE(Em().NvtKeyOutput(u'x', 0));
  EXPECT_TRUE(Em().NvtKeyOutput(u'x', 1));
  EXPECT_TRUE(Em().NvtKeyOutput(u'x', 2));
  EXPECT_TRUE(Em().NvtKeyOutput(u'x', 5));
  EXPECT_EQ(harness.Sent(), "x\r\n\r\n");
}

TEST_F(CellOutput, TheCodeTableScreenHasTwoForms) {
  EXPECT_TRUE(Em().ToggleCodeTableScreen());
  // The first entry: display character 0x20 and its host code 0x40.
  EXPECT_EQ(Cells(0, 0, 9), u"20   40, ");
  EXPECT_EQ(Cells(1, 0, 4), u"21 !");
  EXPECT_FALSE(Em().ToggleCodeTableScreen());
  // Host code 0x40 and its display character.
  EXPECT_EQ(Cells(0, 0, 9), u"40   20, ");
  EXPECT_EQ(Cells(1, 0, 4), u"41  ");
}

TEST_F(CellOutput, MessageWrappersReachTheKernel) {
  harness.Kernel().messages.clear();
  Em().InsertModeNotice(true);
  Em().DeleteDisplayField(1, 2);
  Em().ModifyDisplayField(1, 2, 1, 9, 0x21, 0);
  Em().ScreenChangedNotice();
  std::vector<uint32_t> ids;
  for (const auto& [id, argument] : harness.KernelMessages()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{kDispMsgInsertMode, kDispMsgDeleteField, kDispMsgModifyField,
                                        kKernelMsgScreenChanged}));
  EXPECT_EQ(harness.KernelMessages().front().second, 1u);
}

TEST_F(CellOutput, APartitionAreaIsBlankedAndItsFieldsRemoved) {
  Enter3270();
  Record("F5 C3 11 40 40 1D 60 C1 C2");
  harness.Kernel().messages.clear();
  const CellAttr red{0, 0, 4};
  Em().ClearPartitionArea(*Em().CurrentPartition(), red);
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(harness.Attr(0, 2).colour2, 4);
  EXPECT_EQ(harness.KernelMessages().back().first, kDispMsgClearFieldRect);
}

// The layout of the keyboard decides whether double-byte input is offered.
TEST(KeyboardLayout, AJapaneseLayoutStartsWithDoubleByteInput) {
  const char* kept = getenv("LC_ALL");
  const std::optional<std::string> all = kept ? std::optional<std::string>(kept) : std::nullopt;
  const auto session = [] {
    testing::EmulationHarness harness(Term3270Descriptor());
    const auto& display = static_cast<const Em3270&>(harness.Emulation());
    return std::make_pair(display.DbcsKeyboard(), display.InputMethodType());
  };
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(session(), std::make_pair(true, 2));
  setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(session(), std::make_pair(false, 0));
  if (all) {
    setenv("LC_ALL", all->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace ql::ibm3270::test
