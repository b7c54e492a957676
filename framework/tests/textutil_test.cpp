#include "framework/textutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "framework/qlexception.h"
#include "platform/ticks.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

// ---- copies -------------------------------------------------------------------

TEST(CopyText, BoundedCopiesTable) {
  struct Case {
    const char* source;
    size_t size;
    const char* expected;  // null: nothing written
  };
  const Case cases[] = {
      {"abcdef", 0, nullptr}, {"abcdef", 1, ""}, {"abcdef", 3, "ab"},  {"abcdef", 6, "abcde"},
      {"abcdef", 7, "abcdef"}, {"abc", 10, "abc"}, {"", 5, ""},         {nullptr, 5, ""},
      {nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source ? c.source : "(null)") + " size " + std::to_string(c.size));
    char narrow[12];
    std::memset(narrow, '#', sizeof narrow);
    EXPECT_EQ(CopyTextA(narrow, c.source, c.size), narrow);

    char16_t wide[12];
    std::fill(std::begin(wide), std::end(wide), u'#');
    const std::u16string source = c.source ? ql::Latin1ToUtf16(c.source) : u"";
    EXPECT_EQ(CopyTextW(wide, c.source ? source.c_str() : nullptr, c.size), wide);

    if (!c.expected) {
      EXPECT_EQ(narrow[0], '#');
      EXPECT_EQ(wide[0], u'#');
      continue;
    }
    EXPECT_STREQ(narrow, c.expected);
    EXPECT_EQ(std::u16string(wide), ql::Latin1ToUtf16(c.expected));
    // Nothing beyond the terminator is touched.
    const size_t end = std::strlen(c.expected) + 1;
    EXPECT_EQ(narrow[end], '#');
    EXPECT_EQ(wide[end], u'#');
  }
}

TEST(CopyText, UnboundedCopyIncludesTheTerminator) {
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(CopyTextUnbounded(buffer, u"abc"), buffer);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(buffer[4], u'#');
}

// ---- trimming -----------------------------------------------------------------

TEST(TrimString, Table) {
  struct Case {
    std::u16string text, expected;
  };
  const Case cases[] = {
      {u"", u""},
      {u"   ", u""},
      {u"abc", u"abc"},
      {u" \t\r\n\v\fabc def\t \n", u"abc def"},
      {u"\u00A0abc\u00A0", u"\u00A0abc\u00A0"},  // a no-break space is not white space
      {u"\u3000x", u"\u3000x"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimString(c.text), c.expected);
}

TEST(TrimToStatic, KeepsAtMost500UnitsInOneSharedBuffer) {
  const std::u16string longText(600, u'x');
  const char16_t* result = TrimToStatic(longText.c_str());
  EXPECT_EQ(std::u16string(result), std::u16string(500, u'x'));

  EXPECT_EQ(std::u16string(TrimToStatic(u"  \t ab c \r\n")), u"ab c");
  EXPECT_EQ(TrimToStatic(u"other"), result);  // the same buffer every time
  EXPECT_EQ(std::u16string(result), u"other");
  EXPECT_EQ(std::u16string(TrimToStatic(nullptr)), u"");
  EXPECT_EQ(std::u16string(TrimToStatic(u"   ")), u"");
}

TEST(TrimToStatic, CutsBeforeTrimmingTheEnd) {
  // Leading blanks do not count towards the 500; trailing blanks within the
  // 500 are removed after the cut.
  const std::u16string text = u"    " + std::u16string(498, u'x') + u"  y";
  EXPECT_EQ(std::u16string(TrimToStatic(text.c_str())), std::u16string(498, u'x'));
}

TEST(TrimToStatic, AcceptsItsOwnPreviousResult) {
  const char16_t* result = TrimToStatic(u"x  middle  ");
  EXPECT_EQ(std::u16string(TrimToStatic(result + 1)), u"middle");
}

// ---- parsing ------------------------------------------------------------------

TEST(ParseHexW, ReadsLeadingHexDigits) {
  struct Case {
    const char16_t* text;
    uint32_t value;
  };
  const Case cases[] = {
      {u"1f", 0x1F},       {u"  FF", 0xFF},           {u"0x1A", 0x1A},      {u"0X1a", 0x1A},
      {u"12zz", 0x12},     {u"ffffffff", 0xFFFFFFFF}, {u"-1", 0xFFFFFFFF}, {u"123456789", 0xFFFFFFFF},
      {u"g", 0},           {u"", 0},                  {u"0x", 0},           {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHexW(c.text), c.value) << ql::Utf16ToUtf8(ql::View(c.text));
}

TEST(ParseNumberW, HexAfter0xElseDecimal) {
  struct Case {
    const char16_t* text;
    int32_t value;
  };
  const Case cases[] = {
      {u"0x1f", 31},          {u"0X1F", 31},       {u"0xFFFFFFFF", -1},     {u"0x", 0},
      {u"0xzz", 0},           {u"  -42", -42},     {u"+7", 7},              {u"42abc", 42},
      {u"abc", 0},            {u"", 0},            {u" 0x10", 0},           {u"010", 10},
      {u"99999999999", std::numeric_limits<int32_t>::max()},
      {u"-99999999999", std::numeric_limits<int32_t>::min()},
      {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumberW(c.text), c.value) << ql::Utf16ToUtf8(ql::View(c.text));
}

TEST(FindCharIndex, FoldsToLowerCaseAndGivesZeroWhenAbsent) {
  const char16_t* table = u"0123456789abcdef";
  EXPECT_EQ(FindCharIndex(u'0', table), 0);
  EXPECT_EQ(FindCharIndex(u'9', table), 9);
  EXPECT_EQ(FindCharIndex(u'a', table), 10);
  EXPECT_EQ(FindCharIndex(u'F', table), 15);
  EXPECT_EQ(FindCharIndex(u'g', table), 0);
  EXPECT_EQ(FindCharIndex(u' ', table), 0);
  EXPECT_EQ(FindCharIndex(u'\u00C9', u"x\u00E9"), 1);
  EXPECT_EQ(FindCharIndex(u'a', u""), 0);
}

TEST(HexDigitValue, DigitsAndLetters) {
  const std::u16string digits = u"0123456789abcdefABCDEF";
  const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
  for (size_t i = 0; i < digits.size(); ++i) EXPECT_EQ(HexDigitValue(digits[i]), values[i]);
}

TEST(HexDigitValue, OtherCharactersThrow) {
  for (char16_t c : {u'g', u'G', u' ', u'/', u':', u'@', u'`', u'\0', u'\uFF10'}) {
    try {
      HexDigitValue(c);
      ADD_FAILURE() << "no exception for " << static_cast<int>(c);
    } catch (const QLException& e) {
      EXPECT_EQ(e.Text(), u"Invalid hex char");
      EXPECT_EQ(e.Code(), kInvalidHexCharCode);
    }
  }
}

// ---- the exception itself -------------------------------------------------------

TEST(QLException, CarriesTextAndCodeAndCopies) {
  const QLException empty;
  EXPECT_TRUE(empty.Text().empty());
  EXPECT_EQ(empty.Code(), 0);
  EXPECT_STREQ(empty.what(), "");

  QLException original(u"Datei \u00FCbersch\u0155itten", -380);
  QLException copy = original;
  EXPECT_EQ(copy.Text(), original.Text());
  EXPECT_EQ(copy.Code(), -380);
  EXPECT_STREQ(copy.what(), "Datei \xC3\xBC" "bersch\xC5\x95itten");

  QLException assigned;
  assigned = original;
  EXPECT_EQ(assigned.Code(), -380);
  EXPECT_STREQ(assigned.what(), original.what());

  try {
    throw QLException(u"failed", 402);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "failed");
  }
}

// ---- ticks --------------------------------------------------------------------

class TickCountPassedTest : public ::testing::Test {
 protected:
  void TearDown() override { ql::SetTickOffset(0); }

  // Puts the tick count at `now` (it then runs on from there).
  static void SetNow(DWORD now) {
    ql::SetTickOffset(0);
    ql::SetTickOffset(static_cast<int64_t>(now) - static_cast<int64_t>(GetTickCount64()));
  }
};

TEST_F(TickCountPassedTest, Table) {
  // Margins of many seconds keep the running clock out of the results.
  struct Case {
    DWORD start, end, now;
    bool passed;
  };
  const Case cases[] = {
      {100000, 200000, 150000, false},
      {100000, 200000, 250000, true},
      {100000, 100000, 150000, true},
      // The deadline lies past the wrap, the clock is not there yet.
      {0xFFFF0000, 0x00010000, 0xFFFF8000, false},
      {0xFFFF0000, 0x00010000, 0x00008000, false},
      {0xFFFF0000, 0x00010000, 0x00018000, true},
      // The clock wrapped after the deadline: it has passed.
      {0xFFFE0000, 0xFFFF0000, 0x00008000, true},
      {0xFFFE0000, 0xFFFF0000, 0xFFFE8000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.start << " " << c.end << " " << c.now);
    SetNow(c.now);
    EXPECT_EQ(TickCountPassed(c.start, c.end), c.passed);
  }
}

}  // namespace

}  // namespace ql::framework::test
