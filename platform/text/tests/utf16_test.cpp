#include "text/utf16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ql::text::test {
namespace {

// ---- Latin-1 ---------------------------------------------------------------

TEST(Latin1, EveryByteIsTheUnitOfTheSameValue) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::u16string wide = Latin1ToUtf16(bytes);
  ASSERT_EQ(wide.size(), 256u);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(wide[b], static_cast<char16_t>(b));

  std::string back;
  ASSERT_TRUE(Utf16ToLatin1(wide, back));
  EXPECT_EQ(back, bytes);
}

TEST(Latin1, UnitAbove255HasNoNarrowForm) {
  std::string out = "stale";
  EXPECT_FALSE(Utf16ToLatin1(u"ab\u0100c", out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(Utf16ToLatin1(u"\U0001F600", out));
  EXPECT_TRUE(Utf16ToLatin1(u"", out));
  EXPECT_TRUE(out.empty());
}

TEST(Latin1, LossyFormPutsAQuestionMarkForEachUnitAbove255) {
  EXPECT_EQ(Utf16ToLatin1Lossy(u"caf\u00E9 \u0100\u20AC\xFF"), std::string("caf\xE9 ??\xFF"));
  // A character outside the BMP is two units, each without a narrow form.
  EXPECT_EQ(Utf16ToLatin1Lossy(u"a\U0001F600b"), "a??b");
  EXPECT_EQ(Utf16ToLatin1Lossy(u""), "");
  EXPECT_EQ(ToLatin1Byte(u'\x00'), '\0');
  EXPECT_EQ(ToLatin1Byte(u'\u0100'), '?');
}

TEST(Latin1, LowBytesKeepTheLowEightBits) {
  EXPECT_EQ(Utf16LowBytes(u"A\u0141\u00E9\uFF20"), std::string("A\x41\xE9\x20"));
}

// ---- UTF-8 -----------------------------------------------------------------

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u16string expected;
  bool valid;
};

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, GivesUnitsAndValidity) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected);
  EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decode,
    ::testing::Values(
        Utf8Case{"Empty", "", u"", true},
        Utf8Case{"Ascii", "Hello, world", u"Hello, world", true},
        Utf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3), true},
        Utf8Case{"TwoBytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9", true},
        Utf8Case{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC", true},
        Utf8Case{"LastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF", true},
        Utf8Case{"FirstAfterSurrogates", "\xEE\x80\x80", u"\uE000", true},
        Utf8Case{"FourBytesBecomeAPair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", true},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", true},
        Utf8Case{"TruncatedAtEnd", "ab\xE2\x82", u"ab\uFFFD", false},
        Utf8Case{"TruncatedBeforeAscii", "\xE2\x82z", u"\uFFFDz", false},
        Utf8Case{"TruncatedFourBytes", "\xF0\x9F\x98", u"\uFFFD", false},
        Utf8Case{"LeadByteAlone", "\xC3", u"\uFFFD", false},
        Utf8Case{"TwoTruncatedInARow", "\xC3\xE2\x82", u"\uFFFD\uFFFD", false},
        Utf8Case{"OverlongNul", "\xC0\x80", u"\uFFFD", false},
        Utf8Case{"OverlongSlash", "\xC1\xAF", u"\uFFFD", false},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD", false},
        Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", u"\uFFFD", false},
        Utf8Case{"LoneContinuation", "a\x80z", u"a\uFFFDz", false},
        Utf8Case{"TwoLoneContinuations", "\xBF\x80", u"\uFFFD\uFFFD", false},
        Utf8Case{"ExtraContinuation", "\xC3\xA9\xA9", u"\u00E9\uFFFD", false},
        Utf8Case{"EncodedHighSurrogate", "\xED\xA0\x80", u"\uFFFD", false},
        Utf8Case{"EncodedLowSurrogate", "\xED\xBF\xBF", u"\uFFFD", false},
        Utf8Case{"EncodedSurrogatePair", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD", false},
        Utf8Case{"AboveMaximum", "\xF4\x90\x80\x80", u"\uFFFD", false},
        Utf8Case{"LargestFourByteForm", "\xF7\xBF\xBF\xBF", u"\uFFFD", false},
        Utf8Case{"NeverALeadByte", "a\xFE\xFFz", u"a\uFFFD\uFFFDz", false},
        Utf8Case{"FiveByteForm", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Encode, Table) {
  struct Case {
    std::u16string text;
    std::string expected;
  };
  const Case cases[] = {
      {u"", ""},
      {u"plain", "plain"},
      {u"\u00E9", "\xC3\xA9"},
      {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
      {u"\uFFFF", "\xEF\xBF\xBF"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
      {u"a\xD83Dz", "a\xEF\xBF\xBDz"},              // unpaired high surrogate
      {u"a\xDE00z", "a\xEF\xBF\xBDz"},              // unpaired low surrogate
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // pair in the wrong order
      {u"end\xD83D", "end\xEF\xBF\xBD"},            // high surrogate at the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(c.text), c.expected);
  }
}

TEST(Utf8Encode, WellFormedTextRoundTrips) {
  std::u16string all;
  for (char32_t c = 1; c < 0xD800; c += 7) all += static_cast<char16_t>(c);
  for (char32_t c = 0xE000; c < 0x10000; c += 5) all += static_cast<char16_t>(c);
  all += u"\xD800\xDC00\xDBFF\xDFFF\xD83D\xDE00";
  const std::string utf8 = Utf16ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToUtf16(utf8), all);
}

// ---- NUL-terminated text -------------------------------------------------------

TEST(Terminated, LengthAndViewAcceptNull) {
  EXPECT_EQ(Length(nullptr), 0u);
  EXPECT_EQ(Length(u""), 0u);
  EXPECT_EQ(Length(u"abc"), 3u);
  EXPECT_TRUE(View(nullptr).empty());
  EXPECT_EQ(View(u"abc"), u"abc");
}

// ---- character classes ---------------------------------------------------------

TEST(CharacterClasses, Table) {
  struct Case {
    char16_t c;
    bool space, digit, hex, alpha, print;
  };
  const Case cases[] = {
      {u' ', true, false, false, false, true},       {u'\t', true, false, false, false, false},
      {u'\n', true, false, false, false, false},     {u'\v', true, false, false, false, false},
      {u'\f', true, false, false, false, false},     {u'\r', true, false, false, false, false},
      {0x08, false, false, false, false, false},     {0x0E, false, false, false, false, false},
      {u'0', false, true, true, false, true},        {u'9', false, true, true, false, true},
      {u'a', false, false, true, true, true},        {u'F', false, false, true, true, true},
      {u'g', false, false, false, true, true},       {u'Z', false, false, false, true, true},
      {u'~', false, false, false, false, true},      {0x7F, false, false, false, false, false},
      {0x85, false, false, false, false, false},     {0x9F, false, false, false, false, false},
      {0xA0, false, false, false, false, true},      {0xAA, false, false, false, false, true},
      {0xC0, false, false, false, true, true},       {0xD7, false, false, false, false, true},
      {0xDF, false, false, false, true, true},       {0xF7, false, false, false, false, true},
      {0xFF, false, false, false, true, true},       {0x0100, false, false, false, false, true},
      {0x3000, false, false, false, false, true},    {0xD800, false, false, false, false, false},
      {0xDFFF, false, false, false, false, false},   {0xFFFD, false, false, false, false, true},
      {0xFFFE, false, false, false, false, false},   {0xFFFF, false, false, false, false, false},
      {0xFF10, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(IsSpace(c.c), c.space);
    EXPECT_EQ(IsDigit(c.c), c.digit);
    EXPECT_EQ(IsHexDigit(c.c), c.hex);
    EXPECT_EQ(IsAlpha(c.c), c.alpha);
    EXPECT_EQ(IsAlnum(c.c), c.alpha || c.digit);
    EXPECT_EQ(IsPrint(c.c), c.print);
    if (c.c < 0x100) {
      EXPECT_EQ(IsPrintByte(static_cast<unsigned char>(c.c)), c.print && c.c < 0x7F);
    }
  }
}

// ---- case folding ---------------------------------------------------------------

TEST(CaseFolding, UnitTable) {
  struct Case {
    char16_t upper, lower;
  };
  // Pairs that fold into each other.
  const Case pairs[] = {{u'A', u'a'},   {u'Z', u'z'},   {0xC0, 0xE0}, {0xC9, 0xE9},
                        {0xD6, 0xF6},   {0xD8, 0xF8},   {0xDE, 0xFE}};
  for (const Case& c : pairs) {
    EXPECT_EQ(ToLower(c.upper), c.lower);
    EXPECT_EQ(ToUpper(c.lower), c.upper);
    EXPECT_EQ(ToLower(c.lower), c.lower);
    EXPECT_EQ(ToUpper(c.upper), c.upper);
    EXPECT_EQ(ToLowerByte(static_cast<char>(c.upper)), static_cast<char>(c.lower));
    EXPECT_EQ(ToUpperByte(static_cast<char>(c.lower)), static_cast<char>(c.upper));
  }
  // Units that stay as they are: neighbours of the letter ranges, the
  // multiplication and division signs, letters whose other case lies outside
  // Latin-1, and everything beyond Latin-1.
  for (char16_t c : {u'@', u'[', u'`', u'{', u'0', char16_t(0xB5), char16_t(0xD7), char16_t(0xDF), char16_t(0xF7),
                     char16_t(0xFF), char16_t(0x100), char16_t(0x101), char16_t(0x391), char16_t(0xFF21)}) {
    EXPECT_EQ(ToLower(c), c) << static_cast<int>(c);
    EXPECT_EQ(ToUpper(c), c) << static_cast<int>(c);
  }
  EXPECT_EQ(ToLowerCopy(u"MiXeD \u00C9T\u00C9 \u0100"), u"mixed \u00E9t\u00E9 \u0100");
  EXPECT_EQ(ToUpperCopy(u"MiXeD \u00E9t\u00E9 \u00FF"), u"MIXED \u00C9T\u00C9 \u00FF");
}

TEST(CaseFolding, Comparisons) {
  struct Case {
    std::u16string a, b;
    int sign;
  };
  const Case cases[] = {
      {u"", u"", 0},           {u"abc", u"ABC", 0},  {u"\u00C9t\u00E9", u"\u00E9T\u00C9", 0},
      {u"abc", u"abd", -1},    {u"abd", u"ABC", 1},  {u"ab", u"abc", -1},
      {u"abc", u"ab", 1},      {u"_", u"a", -1},     // '_' (0x5F) sorts before 'a', though after 'A'
      {u"Z", u"\u00E0", -1},   {u"\u0100", u"\u0101", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.a) + " / " + Utf16ToUtf8(c.b));
    const int result = CompareNoCase(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
    std::string a, b;
    if (Utf16ToLatin1(c.a, a) && Utf16ToLatin1(c.b, b)) {
      const int narrow = CompareNoCaseA(a, b);
      EXPECT_EQ((narrow > 0) - (narrow < 0), c.sign);
      EXPECT_EQ(EqualsNoCaseA(a, b), c.sign == 0);
    }
  }
  EXPECT_TRUE(StartsWithNoCase(u"DebugLog", u"debug"));
  EXPECT_TRUE(StartsWithNoCase(u"x", u""));
  EXPECT_FALSE(StartsWithNoCase(u"Deb", u"debug"));
  EXPECT_FALSE(StartsWithNoCase(u"DebugLog", u"log"));
}

TEST(CaseFolding, AsciiOnlyEquality) {
  EXPECT_TRUE(EqualsAsciiNoCase(u"KeyMap", u"kEYmAP"));
  EXPECT_TRUE(EqualsAsciiNoCase(u"", u""));
  EXPECT_FALSE(EqualsAsciiNoCase(u"\u00C9t\u00E9", u"\u00E9T\u00C9")) << "Latin-1 letters keep their case";
  EXPECT_FALSE(EqualsAsciiNoCase(u"[", u"{")) << "only letters fold";
  EXPECT_FALSE(EqualsAsciiNoCase(u"ab", u"abc"));
}

// ---- integers -------------------------------------------------------------------

struct IntCase {
  const char* text;
  int base;
  int64_t value;
  size_t consumed;
};

void ExpectInt32Table(std::initializer_list<IntCase> cases) {
  for (const IntCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" base " + std::to_string(c.base));
    size_t consumed = 99;
    EXPECT_EQ(ParseInt32(Latin1ToUtf16(c.text), &consumed, c.base), c.value);
    EXPECT_EQ(consumed, c.consumed);
    consumed = 99;
    EXPECT_EQ(ParseInt32A(c.text, &consumed, c.base), c.value);
    EXPECT_EQ(consumed, c.consumed);
  }
}

TEST(ParseInt32, Table) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  ExpectInt32Table({
      {"123", 10, 123, 3},
      {"  \t\r\n\v\f-42xyz", 10, -42, 10},
      {"+7", 10, 7, 2},
      {"007", 10, 7, 3},
      {"12 34", 10, 12, 2},
      // No digits: nothing consumed, even the white space and the sign.
      {"", 10, 0, 0},
      {"   ", 10, 0, 0},
      {"-", 10, 0, 0},
      {"+-1", 10, 0, 0},
      {"- 1", 10, 0, 0},
      {"abc", 10, 0, 0},
      // Bases and prefixes.
      {"0x1F", 16, 31, 4},
      {"0X1f", 0, 31, 4},
      {"1f", 16, 31, 2},
      {"-0x10", 16, -16, 5},
      {"0x1F", 10, 0, 1},
      {"0x", 16, 0, 1},
      {"0xg", 0, 0, 1},
      {"017", 0, 15, 3},
      {"08", 0, 0, 1},
      {"017", 10, 17, 3},
      {"101012", 2, 21, 5},
      {"zZ", 36, 35 * 36 + 35, 2},
      {"12", 1, 0, 0},
      {"12", 37, 0, 0},
      // Saturation; every digit is still consumed.
      {"2147483647", 10, kMax, 10},
      {"2147483648", 10, kMax, 10},
      {"-2147483648", 10, kMin, 11},
      {"-2147483649", 10, kMin, 11},
      {"99999999999999999999999", 10, kMax, 23},
      {"-99999999999999999999999", 10, kMin, 24},
      {"0x7fffffff", 16, kMax, 10},
      {"0x80000000", 16, kMax, 10},
  });
}

TEST(ParseInt64, SaturatesAtTheLimits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const IntCase cases[] = {
      {"9223372036854775807", 10, kMax, 19},  {"9223372036854775808", 10, kMax, 19},
      {"-9223372036854775808", 10, kMin, 20}, {"-9223372036854775809", 10, kMin, 20},
      {"18446744073709551616", 10, kMax, 20}, {"-0x8000000000000000", 16, kMin, 19},
      {"4294967296", 10, 4294967296, 10},     {"-1", 10, -1, 2},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    size_t consumed = 99;
    EXPECT_EQ(ParseInt64(Latin1ToUtf16(c.text), &consumed, c.base), c.value);
    EXPECT_EQ(consumed, c.consumed);
    EXPECT_EQ(ParseInt64A(c.text, nullptr, c.base), c.value);
  }
}

TEST(ParseUnsigned, NegativeWrapsAndLargeSaturates) {
  struct Case {
    const char* text;
    int base;
    uint64_t value32, value64;
  };
  constexpr uint64_t kMax32 = 0xFFFFFFFF;
  constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();
  const Case cases[] = {
      {"4294967295", 10, kMax32, 4294967295},
      {"4294967296", 10, kMax32, 4294967296},
      {"-1", 10, kMax32, kMax64},
      {"-4294967295", 10, 1, kMax64 - 4294967294},
      {"-4294967296", 10, kMax32, kMax64 - 4294967295},
      {"  +12", 10, 12, 12},
      {"ffffffff", 16, kMax32, 0xFFFFFFFF},
      {"0x100000000", 16, kMax32, 0x100000000},
      {"18446744073709551615", 10, kMax32, kMax64},
      {"18446744073709551616", 10, kMax32, kMax64},
      {"-18446744073709551616", 10, kMax32, kMax64},
      {"x", 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseUInt32(Latin1ToUtf16(c.text), nullptr, c.base), c.value32);
    EXPECT_EQ(ParseUInt32A(c.text, nullptr, c.base), c.value32);
    EXPECT_EQ(ParseUInt64(Latin1ToUtf16(c.text), nullptr, c.base), c.value64);
  }
}

TEST(ParseInt32, StopsAtUnitsBeyondAscii) {
  size_t consumed = 0;
  // A full-width digit is not a digit, and a no-break space is not white space.
  EXPECT_EQ(ParseInt32(u"12\uFF13", &consumed), 12);
  EXPECT_EQ(consumed, 2u);
  EXPECT_EQ(ParseInt32(u"\u00A05", &consumed), 0);
  EXPECT_EQ(consumed, 0u);
  EXPECT_EQ(ParseInt32(u"\u0131", &consumed, 36), 0);  // no letter beyond ASCII counts as a digit
  EXPECT_EQ(consumed, 0u);
}

// ---- floating point ----------------------------------------------------------------

TEST(ParseDouble, Table) {
  struct Case {
    const char* text;
    double value;
    size_t consumed;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"3.5", 3.5, 3},         {"  -2.5e3x", -2500, 8}, {"+.5", 0.5, 3},
      {"5.", 5, 2},            {"1e", 1, 1},            {"1e+", 1, 1},
      {"1E-2", 0.01, 4},       {"0x10", 0, 1},          {"inf", inf, 3},
      {"-Infinity", -inf, 9},  {"INFINITE", inf, 3},    {"1e400", inf, 5},
      {"-1e400", -inf, 6},     {"1e-400", 0, 6},        {"123456789e-320", 1.23456789e-312, 14},
      {"", 0, 0},              {"abc", 0, 0},           {".", 0, 0},
      {"+-1", 0, 0},           {"- 1", 0, 0},           {"1,5", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    size_t consumed = 99;
    EXPECT_EQ(ParseDouble(Latin1ToUtf16(c.text), &consumed), c.value);
    EXPECT_EQ(consumed, c.consumed);
  }
  size_t consumed = 0;
  EXPECT_TRUE(std::isnan(ParseDouble(u"nan(123)z", &consumed)));
  EXPECT_EQ(consumed, 8u);
  EXPECT_TRUE(std::signbit(ParseDouble(u"-0")));
}

// ---- text of numbers ----------------------------------------------------------------

TEST(NumberText, DecimalAndHex) {
  EXPECT_EQ(ToString(0), u"0");
  EXPECT_EQ(ToString(-42), u"-42");
  EXPECT_EQ(ToString(std::numeric_limits<int64_t>::min()), u"-9223372036854775808");
  EXPECT_EQ(ToStringU(std::numeric_limits<uint64_t>::max()), u"18446744073709551615");
  EXPECT_EQ(ToHexString(0), u"0");
  EXPECT_EQ(ToHexString(0xABCDEF), u"abcdef");
  EXPECT_EQ(ToHexString(0xABCDEF, true), u"ABCDEF");
  EXPECT_EQ(ToHexString(0x1F, false, 4), u"001f");
  EXPECT_EQ(ToHexString(0x12345, false, 2), u"12345");
  EXPECT_EQ(ToHexString(std::numeric_limits<uint64_t>::max(), true, 16), u"FFFFFFFFFFFFFFFF");
}

}  // namespace
}  // namespace ql::text::test
