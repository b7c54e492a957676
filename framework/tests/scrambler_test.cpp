#include "framework/scrambler.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"

namespace ql::framework::test {

namespace {

TEST(ScramblerTest, TextsOfLatin1CharactersComeBack) {
  std::u16string everyUnit;
  for (char16_t c = 0; c <= 255; ++c) everyUnit += c;
  const std::u16string values[] = {
      u"x", u"secret", u"pass word, with = signs", everyUnit, everyUnit + everyUnit, u"\u00E9t\u00E9 \u00FF"};
  for (const std::u16string& value : values) {
    SCOPED_TRACE(ql::Utf16ToUtf8(value));
    const std::u16string stored = ScrambleText(value);
    ASSERT_EQ(stored.size(), 4 + 2 * value.size());
    EXPECT_EQ(stored.substr(2, 2), u"q!");
    for (size_t i = 4; i < stored.size(); i += 2) {
      EXPECT_TRUE(stored[i] >= u'8' && stored[i] <= u'G');
      EXPECT_TRUE(stored[i + 1] >= u'c' && stored[i + 1] <= u'r');
    }
    EXPECT_EQ(UnscrambleText(stored), value);
  }
}

TEST(ScramblerTest, StoredFormIsFixed) {
  // Files written with these forms must read back: neither the key table
  // nor the layout may change.
  EXPECT_EQ(ScrambleText(u"secret"), u"V0q!Gc?fAeAo@m<g");
  EXPECT_EQ(UnscrambleText(u"V0q!Gc?fAeAo@m<g"), u"secret");
  EXPECT_EQ(ScrambleText(u""), u"");
}

TEST(ScramblerTest, CheckCharacters) {
  EXPECT_EQ(ScrambleCheck(u""), u"!!");
  // 1 + 64 * 2: low six bits 1, next six bits 2.
  EXPECT_EQ(ScrambleCheck(std::u16string(1, char16_t(1 + 64 * 2))), u"\"#");
  // The sum wraps at 16 bits: 0xFFFF + 2 = 1.
  EXPECT_EQ(ScrambleCheck(std::u16string{char16_t(0xFFFF), char16_t(2)}), u"\"!");
  EXPECT_EQ(ScrambleCheck(std::u16string(1, char16_t(0xFFFF))), u"``");
}

TEST(ScramblerTest, ValueWithoutNarrowFormIsStoredEmpty) {
  EXPECT_EQ(ScrambleBytes(u"\u20AC"), u"");
  EXPECT_EQ(ScrambleText(u"pass\u20AC"), u"!!q!");
  EXPECT_EQ(UnscrambleText(u"!!q!"), u"");
}

TEST(ScramblerTest, TextsThatAreNoStoredFormAreTakenAsTheyAre) {
  const std::u16string stored = ScrambleText(u"secret");
  const std::u16string plain[] = {
      u"",
      u"abc",
      u"abcd",
      u"!!q?",
      u"!!Q!",
      u"\"!q!",                                     // check of the empty text is "!!"
      stored.substr(0, 2) + u"x!" + stored.substr(4),  // marker wrong
      u"##" + stored.substr(2),                       // check wrong
      stored + u"8c",                                 // check no longer fits
  };
  for (const std::u16string& text : plain) {
    SCOPED_TRACE(ql::Utf16ToUtf8(text));
    EXPECT_EQ(UnscrambleText(text), text);
  }
}

TEST(ScramblerTest, UnscrambleToleratesAnyUnits) {
  // Pairs outside the produced ranges still give a byte each; a last odd
  // unit is ignored.
  EXPECT_EQ(UnscrambleBytes(u"").size(), 0u);
  EXPECT_EQ(UnscrambleBytes(std::u16string(u"\uFFFF\u0000z", 3)).size(), 1u);
  EXPECT_EQ(UnscrambleBytes(ScrambleBytes(u"ab") + u"8"), u"ab");
}

}  // namespace

}  // namespace ql::framework::test
