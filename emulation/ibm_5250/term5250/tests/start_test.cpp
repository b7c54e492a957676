// The module's start and its own keys on the display kernel: the screen's
// properties, the record buffers, the Character Map Test screen and the
// Alternate Codepage key.
#include <gtest/gtest.h>

#include <string>

#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "term5250/charmaptest.h"
#include "term5250/term5250em.h"
#include "term5250/term5250keys.h"
#include "term5250/term5250module.h"
#include "testing/emulationharness.h"

namespace ql::ibm5250::test {
namespace {

class Start : public ::testing::Test {
 protected:
  Term5250EmEx& Em() { return static_cast<Term5250EmEx&>(harness.Emulation()); }
  int32_t SetInt(std::u16string_view name, int32_t value) {
    return harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
  }
  int32_t SetBool(std::u16string_view name, bool value) {
    return harness.Session().PropertySets().SetValue(name, kPropBoolean, &value);
  }
  // The cell of the test grid that holds the n-th code, as far as the
  // screen shows it (the last column has room for eight characters).
  std::u16string GridCell(int32_t n) {
    const int32_t row = n % kCharMapTestRows;
    const int32_t column = n / kCharMapTestRows * kCharMapTestCellWidth;
    std::u16string text;
    for (int32_t i = 0; i < kCharMapTestCellWidth && column + i < harness.Columns(); ++i) {
      text += harness.Char(row, column + i);
    }
    return text;
  }

  ql::testing::EmulationHarness harness{Term5250Descriptor()};
};

TEST_F(Start, TheScreenGetsTheColourNamesAndItsDefaultAttribute) {
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(harness.Kernel().screenProperties[0]);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->valueA, 1);
  EXPECT_EQ(record->valueB, 151);
  ASSERT_EQ(record->colourCount, 8);
  const auto* names = static_cast<const DisplayEntryNameRecord*>(record->colourTable);
  const std::pair<uint8_t, const char16_t*> expected[] = {{0, u"Black"}, {1, u"Blue"},      {2, u"Green"},
                                                          {5, u"Pink"},  {4, u"Red"},       {3, u"Turquoise"},
                                                          {7, u"White"}, {6, u"Yellow"}};
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(names[i].index, expected[i].first) << i;
    EXPECT_EQ(std::u16string_view(names[i].name), expected[i].second) << i;
  }
  EXPECT_TRUE(record->featureTable == nullptr);
  EXPECT_EQ(record->featureCount, 0);
  EXPECT_EQ(record->defaultAttribute.flags, 0u);
  EXPECT_EQ(record->defaultAttribute.colour1, 0);
  EXPECT_EQ(record->defaultAttribute.colour2, 7);
  EXPECT_EQ(record->flag, 1);
}

TEST_F(Start, TheRecordBuffersFollowThePacketSize) {
  struct Case {
    int32_t setting;
    int32_t kilobytes;
  };
  const Case cases[] = {{4, 4}, {16, 16}, {0, 1}, {33, 32}, {4, 4}};
  for (const Case& c : cases) {
    ASSERT_EQ(SetInt(u"MaxPacketSize", c.setting), TE_OK);
    EXPECT_EQ(Em().Settings5250().MaxPacketSize, c.kilobytes);
    EXPECT_EQ(Em().Buffers().Kilobytes(), c.kilobytes);
    EXPECT_EQ(Em().Buffers().PacketEntries(), static_cast<size_t>(c.kilobytes) * 1024);
    EXPECT_EQ(Em().Buffers().ReplyBytes(), static_cast<size_t>(c.kilobytes) * 2048);
  }
}

TEST_F(Start, ClearingPutsTheCursorAtTheSecondCellOfAClearScreen) {
  harness.Emulation().ClearScreen(0, 0, 0);
  EXPECT_EQ(harness.Cursor(), std::make_pair(0, 1));
  EXPECT_EQ(harness.Attr(3, 10).colour2, 2);
}

TEST_F(Start, TheCharacterMapTestShowsTheDisplaySideThenTheHostSide) {
  harness.PressKey(kKeyCharacterMapTest);
  EXPECT_EQ(harness.Line(0), "") << "only with the character test enabled";
  ASSERT_EQ(SetBool(u"DoDebug", true), TE_OK);

  harness.PressKey(kKeyCharacterMapTest);
  EXPECT_EQ(GridCell(0), u"20   40, ");
  EXPECT_EQ(GridCell('A' - 0x20), u"41 A c1, ");
  EXPECT_EQ(GridCell('0' - 0x20), u"30 0 f0, ");
  EXPECT_EQ(GridCell(215), CharMapTestCell(0xF7, Em().TranslateDisplayChar(0xF7), 0xF7).substr(0, 8));
  EXPECT_EQ(harness.Attr(0, 0).colour2, 2);

  harness.PressKey(kKeyCharacterMapTest);
  EXPECT_EQ(GridCell(0), u"40   20, ");
  EXPECT_EQ(GridCell(0xC1 - 0x40), u"c1 A 41, ");
  EXPECT_EQ(GridCell(0xF0 - 0x40), u"f0 0 30, ");
  EXPECT_EQ(GridCell(191), CharMapTestCell(0xFF, Em().TranslateHostChar(0xFF), Em().StandardMap().Map(0x9F)));
  EXPECT_EQ(GridCell(192), std::u16string(8, u' ')) << "the last column of the grid stays clear";

  harness.PressKey(kKeyCharacterMapTest);
  EXPECT_EQ(GridCell('A' - 0x20), u"41 A c1, ") << "the display side again";
}

TEST_F(Start, TheAlternateCodepageKeySwitchesTheJapanesePages) {
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 939), TE_OK);
  harness.PressKey(kKeyAlternateCodepage);
  EXPECT_EQ(Em().Settings5250().DBCSCodePage, 100939);
  EXPECT_EQ(Em().TranslateHostChar(0x41), 0xFF61);
  harness.PressKey(kKeyAlternateCodepage);
  EXPECT_EQ(Em().Settings5250().DBCSCodePage, 939);
  EXPECT_EQ(Em().TranslateHostChar(0x41), 0);
}

TEST_F(Start, TheDefaultKeyMapReachesTheModulesKeys) {
  ASSERT_EQ(SetBool(u"DoDebug", true), TE_OK);
  harness.PressPcKey(0x0270);  // Ctrl+F1
  EXPECT_EQ(GridCell('A' - 0x20), u"41 A c1, ");
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 930), TE_OK);
  harness.PressPcKey(0x0272);  // Ctrl+F3
  EXPECT_EQ(Em().Settings5250().DBCSCodePage, 100930);
}

TEST(Keys, NamesAndMapCoverTheFiftyEightKeys) {
  for (int32_t key = 1; key <= 58; ++key) {
    EXPECT_EQ(kTerm5250KeyNames[key - 1].id, key);
    EXPECT_TRUE(kTerm5250KeyNames[key - 1].name != nullptr);
  }
  EXPECT_EQ(kTerm5250KeyNames[58].id, -1);
  EXPECT_EQ(std::u16string_view(kTerm5250KeyNames[57].name), u"Alternate Codepage ");
  const std::pair<uint16_t, int16_t> cases[] = {
      {0x000D, 1},  {0x400D, 2},  {0x010D, 52}, {0x4021, 46}, {0x4022, 45}, {0x001B, 43}, {0x007B, 21},
      {0x0170, 22}, {0x017B, 33}, {0x006B, 47}, {0x006D, 48}, {0x0258, 54}, {0x0131, 53}, {0x4023, 56},
  };
  for (const auto& [pcKey, key] : cases) {
    const KeyPair* pair = kTerm5250KeyMap;
    while (pair->pcKey != 0 && pair->pcKey != pcKey) ++pair;
    EXPECT_EQ(pair->emulationKey, key) << std::hex << pcKey;
  }
  EXPECT_EQ(kTerm5250KeyMap[kTerm5250KeyMapCount].pcKey, 0);
}

}  // namespace
}  // namespace ql::ibm5250::test
