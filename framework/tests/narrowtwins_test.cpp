#include "framework/narrowtwins.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/kernelerrors.h"

namespace ql::framework::test {

namespace {

constexpr uint64_t kNotWritten = 0xDEADBEEF;

TEST(WideOutBufferTest, FinishRules) {
  struct Case {
    const char* what;
    uint64_t callerSize;
    std::u16string workText;  // what the W twin left in the work buffer
    int32_t code;
    uint64_t reportedLength;
    int32_t result;
    uint64_t outLength;
    std::string callerBytes;  // the caller's buffer afterwards
  };
  const std::string untouched(8, '#');
  const Case cases[] = {
      {"fits", 8, std::u16string(u"abc\0", 4), 0, 4, 0, 4, std::string("abc\0####", 8)},
      {"fills the buffer", 8, std::u16string(u"abcdefg\0", 8), 0, 8, 0, 8, std::string("abcdefg\0", 8)},
      {"above 255 as low byte", 8, std::u16string(u"\u20AC\u00E9\0", 3), 0, 3, 0, 3, std::string("\xAC\xE9\0#####", 8)},
      {"too small, needs more than the work buffer", 8, u"", TE_BUFFTOOSMALL, 500, TE_BUFFTOOSMALL, 500, untouched},
      {"too small, length within the work buffer", 8, u"ab", TE_BUFFTOOSMALL, 2, TE_BUFFTOOSMALL, 2, "ab######"},
      {"other code passes unchanged", 8, u"abc", TE_INVALID_HANDLE, 3, TE_INVALID_HANDLE, kNotWritten, untouched},
      {"other code with nothing reported", 8, u"", TE_NODATA, 0, TE_NODATA, kNotWritten, untouched},
      {"size 0", 0, u"", 0, 5, 0, 5, untouched},
      {"size 0, too small", 0, u"", TE_BUFFTOOSMALL, 5, TE_BUFFTOOSMALL, 5, untouched},
      {"empty result", 8, u"", 0, 0, 0, 0, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string caller = untouched;
    TWideOutBuffer buffer(caller.data(), c.callerSize);
    ASSERT_EQ(buffer.Size(), c.callerSize);
    if (c.callerSize != 0) {
      ASSERT_NE(buffer.Data(), nullptr);
      EXPECT_EQ(buffer.Data()[c.callerSize - 1], u'\0');  // zero-filled
      ASSERT_LE(c.workText.size(), c.callerSize);
      std::copy(c.workText.begin(), c.workText.end(), buffer.Data());
    }
    uint64_t outLength = kNotWritten;
    EXPECT_EQ(buffer.Finish(c.code, c.reportedLength, &outLength), c.result);
    EXPECT_EQ(outLength, c.outLength);
    EXPECT_EQ(caller, c.callerBytes);
    EXPECT_EQ(buffer.Finish(c.code, c.reportedLength, nullptr), c.result);  // out length optional
  }
}

// A W twin with the usual contract: copies its text with the terminator when
// it fits, else answers TE_BUFFTOOSMALL; the needed length includes the
// terminator; a null buffer only asks for the length.
int32_t GetTextW(const std::u16string& text, char16_t* buffer, uint64_t capacity, uint64_t* needed) {
  *needed = text.size() + 1;
  if (!buffer || text.size() >= capacity) return TE_BUFFTOOSMALL;
  std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
  return 0;
}

int32_t GetTextM(const std::u16string& text, char* buffer, uint64_t capacity, uint64_t* needed) {
  TWideOutBuffer work(buffer, capacity);
  uint64_t length = 0;
  const int32_t code = GetTextW(text, work.Data(), work.Size(), &length);
  return work.Finish(code, length, needed);
}

TEST(WideOutBufferTest, NarrowTwinAnswersLikeTheWideTwin) {
  char buffer[8] = "#######";
  uint64_t needed = 0;
  EXPECT_EQ(GetTextM(u"h\u00E9llo", buffer, 8, &needed), 0);
  EXPECT_EQ(needed, 6u);
  EXPECT_STREQ(buffer, "h\xE9llo");

  std::memcpy(buffer, "#######", 8);
  EXPECT_EQ(GetTextM(u"hello", buffer, 5, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, 6u);
  EXPECT_STREQ(buffer, "#######");

  // A missing buffer asks for the length, whatever size comes with it.
  EXPECT_EQ(GetTextM(u"hello", nullptr, 100, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, 6u);
  EXPECT_EQ(TWideOutBuffer(nullptr, 100).Data(), nullptr);
}

TEST(ConvertCharsTest, CountsAndConvertsWithinTheTarget) {
  char narrow[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(ConvertWideChars(u"a\u20ACbc", 4, nullptr, 0), 4u);
  EXPECT_EQ(ConvertWideChars(u"a\u20ACbc", 4, narrow, 2), 4u);
  EXPECT_EQ(std::string(narrow, 4), "a\xAC##");

  char16_t wide[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(ConvertNarrowChars("\xFF\0z", 3, wide, 3), 3u);
  EXPECT_EQ(std::u16string(wide, 4), std::u16string(u"\u00FF\0z#", 4));
  EXPECT_EQ(ConvertNarrowChars("", 0, nullptr, 0), 0u);
}

TEST(MultiStringConvTest, NarrowListToWide) {
  TMultiStringConv list("a\0b\0\0", 5);
  ASSERT_EQ(list.WideLength(), 5u);
  ASSERT_NE(list.WideData(), nullptr);
  EXPECT_EQ(std::u16string(list.WideData(), 5), std::u16string(u"a\0b\0\0", 5));
  EXPECT_EQ(list.NarrowLength(), 5u);
  EXPECT_EQ(std::string(list.NarrowData(), 5), std::string("a\0b\0\0", 5));
}

TEST(MultiStringConvTest, WideListToNarrow) {
  TMultiStringConv list(u"\u00E9t\u00E9\0\u20AC\0\0", 7);
  ASSERT_EQ(list.NarrowLength(), 7u);
  EXPECT_EQ(std::string(list.NarrowData(), 7), std::string("\xE9t\xE9\0\xAC\0\0", 7));
  EXPECT_EQ(list.WideLength(), 7u);  // the given form stays as it was
  EXPECT_EQ(list.WideData()[4], u'\u20AC');
}

TEST(MultiStringConvTest, EmptyListsGiveNull) {
  for (TMultiStringConv list : {TMultiStringConv("", 0), TMultiStringConv(u"", 0),
                                TMultiStringConv(static_cast<const char*>(nullptr), 3)}) {
    EXPECT_EQ(list.WideData(), nullptr);
    EXPECT_EQ(list.WideLength(), 0u);
    EXPECT_EQ(list.NarrowData(), nullptr);
    EXPECT_EQ(list.NarrowLength(), 0u);
  }
}

TEST(MultiStringConvTest, ExplicitConversionFillsTheOtherForm) {
  TMultiStringConv fromNarrow("x\0", 2);
  fromNarrow.ConvertToWide();
  EXPECT_EQ(std::u16string(fromNarrow.WideData(), fromNarrow.WideLength()), std::u16string(u"x\0", 2));
  TMultiStringConv fromWide(u"\u0141\0", 2);
  fromWide.ConvertToNarrow();
  EXPECT_EQ(std::string(fromWide.NarrowData(), fromWide.NarrowLength()), std::string("\x41\0", 2));
}

}  // namespace

}  // namespace ql::framework::test
