#include "framework/stringconv.h"

#include <gtest/gtest.h>

#include <string>

namespace ql::framework::test {

namespace {

TEST(StringConv, NarrowHighBytesBecomeLatin1Units) {
  std::string bytes;
  for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  TStringConv conv(bytes.c_str());
  ASSERT_EQ(conv.WideLength(), 128u);
  const char16_t* wide = conv.Wide();
  for (int i = 0; i < 128; ++i) EXPECT_EQ(wide[i], 0x80 + i);
  EXPECT_EQ(wide[128], u'\0');
  EXPECT_EQ(conv.Narrow(), bytes);
}

TEST(StringConv, WideLatin1BecomesItsBytes) {
  TStringConv conv(u"caf\u00E9 \u00FF");
  EXPECT_EQ(std::string(conv.Narrow()), "caf\xE9 \xFF");
  EXPECT_EQ(conv.NarrowLength(), 6u);
  EXPECT_EQ(conv.WideLength(), 6u);
}

TEST(StringConv, WideTextAboveLatin1HasNoNarrowForm) {
  for (const char16_t* text : {u"\u0100", u"abc\u20AC", u"\U0001F600"}) {
    TStringConv conv(text);
    EXPECT_STREQ(conv.Narrow(), "");
    EXPECT_EQ(conv.NarrowLength(), 0u);
    EXPECT_EQ(std::u16string(conv.Wide()), text);
  }
}

TEST(StringConv, NullTextsAreEmpty) {
  const char* nullNarrow = nullptr;
  const char16_t* nullWide = nullptr;
  TStringConv convs[] = {TStringConv(nullNarrow), TStringConv(nullWide), TStringConv(nullNarrow, 5),
                         TStringConv(nullWide, 5)};
  for (TStringConv& conv : convs) {
    EXPECT_STREQ(conv.Narrow(), "");
    EXPECT_EQ(conv.Wide()[0], u'\0');
    EXPECT_EQ(conv.NarrowLength(), 0u);
    EXPECT_EQ(conv.WideLength(), 0u);
  }
}

TEST(StringConv, LengthConstructorsTakeExactlyThatMany) {
  TStringConv narrow("abcdef", 3);
  EXPECT_EQ(std::u16string(narrow.Wide()), u"abc");
  TStringConv wide(u"abcdef", 4);
  EXPECT_EQ(std::string(wide.Narrow()), "abcd");

  TStringConv withNul("a\0b", 3);
  EXPECT_EQ(withNul.WideLength(), 3u);
  EXPECT_EQ(withNul.Wide()[2], u'b');
}

TEST(StringConv, ConvertsEachSideOnce) {
  TStringConv conv("text");
  const char16_t* first = conv.Wide();
  EXPECT_EQ(conv.Wide(), first);
  EXPECT_EQ(conv.WideLength(), 4u);
  EXPECT_EQ(conv.Wide(), first);
}

TEST(WideToBytes, LowByteOfEveryUnitAndTheFullLength) {
  const std::u16string units = u"A\u00E9\u0141\uFF20z";
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  EXPECT_EQ(WideToBytes(buffer, sizeof buffer, units.data(), units.size()), 5u);
  EXPECT_EQ(std::string(buffer, 6), std::string("A\xE9\x41\x20z#"));
}

TEST(WideToBytes, WritesOnlyWhatFits) {
  const std::u16string units = u"abcdef";
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  EXPECT_EQ(WideToBytes(buffer, 3, units.data(), units.size()), 6u);
  EXPECT_EQ(std::string(buffer, 4), "abc#");
  EXPECT_EQ(WideToBytes(buffer, 0, units.data(), units.size()), 6u);
  EXPECT_EQ(buffer[0], 'a');
  EXPECT_EQ(WideToBytes(nullptr, 100, units.data(), units.size()), 6u);
  EXPECT_EQ(WideToBytes(buffer, sizeof buffer, units.data(), 0), 0u);
  EXPECT_EQ(WideToBytes(buffer, sizeof buffer, nullptr, 3), 0u);
}

TEST(NarrowBufferWideLength, CountsTheTerminator) {
  EXPECT_EQ(NarrowBufferWideLength(""), 1u);
  EXPECT_EQ(NarrowBufferWideLength("abc"), 4u);
  EXPECT_EQ(NarrowBufferWideLength("\x80\xFF"), 3u);
  EXPECT_EQ(NarrowBufferWideLength(nullptr), 0u);
}

}  // namespace

}  // namespace ql::framework::test
