// Character maps as the GUI session loads them from a conversion file: runs
// of codes per key, the table's range, the file's version, and translated
// copies of text.
#include "framework/widecharmap.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

class WideCharMapFile : public ql::testing::TempHomeTest {
 protected:
  std::u16string Write(const std::string& text) {
    return ql::Utf8ToUtf16(Home().WriteFile("conversions.cmp", text));
  }
};

TEST_F(WideCharMapFile, KeysSwapCaseAndCoverTheirRunsOf128Codes) {
  const std::u16string file = Write("[Version]\nMajor=2\n[Swap]\n41=61 62\n61=41,42\n");
  TWideCharMap map;
  ASSERT_EQ(map.Load(file.c_str(), u"Swap"), TE_OK);
  EXPECT_EQ(map.TranslateString(u"ABab<C>"), u"abAB<C>");
  EXPECT_EQ(map.First(), 0x41);
  EXPECT_EQ(map.First() + map.Size() - 1, 0x61u + 128);
  for (uint32_t code = 0; code < 0x10000; ++code) {
    if (code == 0x41 || code == 0x42 || code == 0x61 || code == 0x62) continue;
    ASSERT_TRUE(map.IsUnchanged(static_cast<uint16_t>(code))) << code;
  }
}

TEST_F(WideCharMapFile, AVersionOtherThan2LoadsNothing) {
  for (const std::string version : {"[Version]\nMajor=1\n", ""}) {
    const std::u16string file = Write(version + "[S]\n41=61\n");
    TWideCharMap map;
    map.SetValue(0x30, 0x31);
    EXPECT_EQ(map.Load(file.c_str(), u"S"), TE_WRONGVER) << version;
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_EQ(map.TranslateString(u"0A"), u"0A");
  }
}

TEST_F(WideCharMapFile, CodesBeyondTheTableAreDropped) {
  const std::u16string file = Write("[Version]\nMajor=2\n[S]\nFFF0=1 2 3 4 5 6 7 8 9 A B C D E F 10 11 12\n");
  TWideCharMap map;
  ASSERT_EQ(map.Load(file.c_str(), u"S"), TE_OK);
  EXPECT_EQ(map.First(), 0xFFF0);
  EXPECT_EQ(map.Size(), 16u);
  EXPECT_EQ(map.Map(0xFFFF), 0x10);
  EXPECT_EQ(map.TranslateString(u"\xFFF0\xFFF1"), u"\x0001\x0002");
}

TEST(WideCharMap, ClearedMapsTranslateNothing) {
  TWideCharMap map;
  map.SetValue(u'a', u'b');
  EXPECT_EQ(map.TranslateString(u"a"), u"b");
  map.Clear();
  EXPECT_TRUE(map.IsUnchanged(u'a'));
  EXPECT_EQ(map.TranslateString(u"a"), u"a");
  EXPECT_EQ(map.TranslateString(u""), u"");
}

TEST(WideCharMap, RangesGrowAtTheFrontAsTheIdentity) {
  TWideCharMap map;
  map.SetRange(0x20, 5);
  EXPECT_EQ(map.First(), 0x20);
  ASSERT_EQ(map.Size(), 5u);
  map.SetRange(0x10, 4);
  EXPECT_EQ(map.First(), 0x10);
  ASSERT_EQ(map.Size(), 0x15u);
  for (size_t i = 0; i < map.Size(); ++i) EXPECT_EQ(map.Table()[i], 0x10 + i) << i;
}

}  // namespace
}  // namespace ql::framework::test
