#include "text/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <variant>

#include "text/utf16.h"

namespace ql::text::test {
namespace {

// ---- numbers compared with the C library ------------------------------------
// For the narrow numeric conversions whose meaning is the same in C and here,
// the result must equal snprintf's, and the wide engine must agree with the
// narrow one.

using CValue = std::variant<int, unsigned, long long, unsigned long long, size_t, double>;

struct CCase {
  const char* format;
  CValue value;
};

std::string CFormat(const char* format, const CValue& value) {
  return std::visit(
      [format](auto v) {
        char buffer[512];
        const int n = std::snprintf(buffer, sizeof buffer, format, v);
        return std::string(buffer, static_cast<size_t>(n));
      },
      value);
}

std::string OurFormat(const char* format, const CValue& value) {
  return std::visit([format](auto v) { return FormatA(format, v); }, value);
}

std::u16string OurWideFormat(const char* format, const CValue& value) {
  return std::visit([format](auto v) { return Format(Latin1ToUtf16(format), v); }, value);
}

void ExpectSameAsC(std::initializer_list<CCase> cases) {
  for (const CCase& c : cases) {
    const std::string expected = CFormat(c.format, c.value);
    SCOPED_TRACE(std::string(c.format) + " -> \"" + expected + "\"");
    EXPECT_EQ(OurFormat(c.format, c.value), expected);
    EXPECT_EQ(OurWideFormat(c.format, c.value), Latin1ToUtf16(expected));
  }
}

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr long long kLongLongMin = std::numeric_limits<long long>::min();
constexpr long long kLongLongMax = std::numeric_limits<long long>::max();

TEST(FormatLikeC, Integers) {
  ExpectSameAsC({
      {"%d", 0},           {"%d", 42},          {"%d", -42},          {"%d", kIntMin},      {"%d", kIntMax},
      {"%i", -7},          {"%5d", 42},         {"%-5d|", 42},        {"%05d", -42},        {"%+d", 42},
      {"%+d", 0},          {"% d", 42},         {"% d", -42},         {"%+ d", 42},         {"%+05d", 42},
      {"%-+5d|", 42},      {"%-05d|", 42},      {"%.3d", 7},          {"%.3d", -7},         {"%.0d", 0},
      {"%5.0d|", 0},       {"%+.0d", 0},        {"%8.3d", 42},        {"%-8.3d|", -42},     {"%08.3d", 42},
      {"%.d", 0},          {"%1d", 12345},      {"%u", 42u},          {"%u", -1},           {"%x", -1},
      {"%x", 255},         {"%X", 0xBEEF},      {"%#x", 255},         {"%#X", 255},         {"%#x", 0},
      {"%#10x", 255},      {"%#010x", 255},     {"%-#10x|", 255},     {"%#.6x", 255},       {"%08X", 0xABCu},
      {"%.0x", 0},         {"%#.0x", 0},        {"%o", 8},            {"%#o", 8},           {"%#o", 0},
      {"%#.0o", 0},        {"%#.3o", 8},        {"%#5o", 8},          {"%o", -1},           {"%hd", 65535},
      {"%hd", 32768},      {"%hu", 70000},      {"%hx", -1},          {"%hhd", 255},        {"%hhd", 128},
      {"%hhu", 511},       {"%hhx", 0x1FF},     {"%lld", kLongLongMin}, {"%lld", kLongLongMax}, {"%llu", -1LL},
      {"%llu", ~0ULL},     {"%llx", -1LL},      {"%#llX", 0xDEADBEEFCAFEULL}, {"%llo", 01234567012345670LL},
      {"%+20lld|", 123456789012LL}, {"%-20lld|", -123456789012LL}, {"%zu", size_t{12345678901}},
      {"%zx", ~size_t{0}}, {"%jd", kLongLongMin},
  });
}

TEST(FormatLikeC, FloatingPoint) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ExpectSameAsC({
      {"%f", 3.14159265},  {"%.2f", 3.14159},    {"%10.3f|", -3.14159}, {"%-10.3f|", 3.14159}, {"%+f", 1.5},
      {"% f", 1.5},        {"%010.2f", -3.5},    {"%+010.2f", 3.5},     {"%.0f", 2.5},         {"%.0f", 3.5},
      {"%.0f", 0.5},       {"%#.0f", 3.0},       {"%f", 1e300},         {"%.20f", 0.1},        {"%.3f", 1e-10},
      {"%f", -0.0},        {"%f", 0.0},          {"%.1f", 0.05},        {"%.2f", 2.675},       {"%f", 123456789.125},
      {"%e", 12345.678},   {"%.0e", 12345.678},  {"%#.0e", 12345.678},  {"%E", 0.000123},      {"%e", 0.0},
      {"%.3e", 9.9996},    {"%+.3e", 1e-300},    {"%e", 1e100},         {"%12.2e|", 5.5},      {"%-12.2E|", 5.5},
      {"%012.2e", -5.5},   {"%e", 4.9e-324},     {"%g", 0.0},           {"%g", -0.0},          {"%g", 0.0001},
      {"%g", 0.00001},     {"%g", 123456.0},     {"%g", 1234567.0},     {"%g", 100000.0},      {"%g", 1e6},
      {"%.3g", 3.14159},   {"%.3g", 1234.5},     {"%.0g", 25.0},        {"%.1g", 0.95},        {"%g", 9.9999995},
      {"%g", 0.000099999995}, {"%#g", 1.0},      {"%#.3g", 100.0},      {"%#.1g", 100.0},      {"%#g", 0.0},
      {"%G", 1e-10},       {"%G", 1.5e20},       {"%10.4g|", 3.14159},  {"%-10g|", 2.5},       {"%010g", -2.5},
      {"%+g", 2.5},        {"%.15g", 0.1},       {"%.17g", 0.1},        {"%g", 1e-5},          {"%g", 123.456},
      {"%a", 1.0},         {"%a", 0.1},          {"%a", 0.0},           {"%a", -2.5},          {"%A", 255.5},
      {"%.2a", 1.0},       {"%.1a", 1.5},        {"%.3a", 0.1},         {"%#a", 1.0},          {"%#.0a", 2.0},
      {"%012a", 1.0},      {"%-12a|", 1.0},      {"%+a", 3.0},          {"%a", 1e300},
      {"%f", inf},         {"%5f|", -inf},       {"%010f", inf},        {"%-6f|", inf},        {"%F", inf},
      {"%e", inf},         {"%E", -inf},         {"%g", inf},           {"%G", inf},           {"%a", inf},
      {"%f", nan},         {"%F", nan},          {"%+e", nan},          {"%G", nan},           {"%08.3f", nan},
  });
}

// ---- strings and characters ---------------------------------------------------

TEST(Format, WideAndNarrowStringsInWideOutput) {
  const std::u16string wide = u"w\u0141de";
  const std::string narrow = "n\xE9rrow";
  // Whatever the letter, a string prints as the string it is.
  for (const char16_t* format : {u"%s", u"%S", u"%ls", u"%hs", u"%ws", u"%hS", u"%lS"}) {
    SCOPED_TRACE(Utf16ToUtf8(format));
    EXPECT_EQ(Format(format, wide), u"w\u0141de");
    EXPECT_EQ(Format(format, narrow), u"n\u00E9rrow");
  }
  EXPECT_EQ(Format(u"[%s|%S]", u"a", "b"), u"[a|b]");
  EXPECT_EQ(Format(u"%s", std::u16string_view(u"view")), u"view");
  EXPECT_EQ(Format(u"%s", std::string_view("view")), u"view");
  EXPECT_EQ(Format(u"%s", std::u16string_view()), u"");
  EXPECT_EQ(Format(u"%s", std::string_view()), u"");
  char16_t mutableText[] = u"mutable";
  EXPECT_EQ(Format(u"%s", mutableText), u"mutable");
}

TEST(Format, WideStringsInNarrowOutputAreLatin1) {
  EXPECT_EQ(FormatA("%s", u"\u00E9t\u00E9 \u0141\U0001F600!"), "\xE9t\xE9 \?\?\?!");
  EXPECT_EQ(FormatA("%S|%ls|%s", u"a", u"b", "c"), "a|b|c");
  EXPECT_EQ(FormatA("%c%C", u'\u00FF', u'\u0100'), "\xFF?");
}

TEST(Format, StringWidthAndPrecisionCountUnits) {
  struct Case {
    const char16_t* format;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"[%8s]", u"[   \u00E9t\u00E9AB]"}, {u"[%-8s]", u"[\u00E9t\u00E9AB   ]"}, {u"[%.2s]", u"[\u00E9t]"},
      {u"[%6.2s]", u"[    \u00E9t]"},     {u"[%-6.2s]", u"[\u00E9t    ]"},     {u"[%.0s]", u"[]"},
      {u"[%3s]", u"[\u00E9t\u00E9AB]"},   {u"[%08s]", u"[   \u00E9t\u00E9AB]"}, {u"[%.10s]", u"[\u00E9t\u00E9AB]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.format, u"\u00E9t\u00E9AB"), c.expected) << Utf16ToUtf8(c.format);
    EXPECT_EQ(Format(c.format, "\xE9t\xE9" "AB"), c.expected) << Utf16ToUtf8(c.format);
  }
}

TEST(Format, NullStrings) {
  const char16_t* nullWide = nullptr;
  const char* nullNarrow = nullptr;
  EXPECT_EQ(Format(u"%s", nullWide), u"(null)");
  EXPECT_EQ(Format(u"%S", nullNarrow), u"(null)");
  EXPECT_EQ(Format(u"%s", nullptr), u"(null)");
  EXPECT_EQ(FormatA("%s", nullNarrow), "(null)");
  EXPECT_EQ(FormatA("%S", nullWide), "(null)");
  EXPECT_EQ(Format(u"[%8s]", nullWide), u"[  (null)]");
}

TEST(Format, Characters) {
  EXPECT_EQ(Format(u"%c", u'\u0141'), u"\u0141");
  EXPECT_EQ(Format(u"%c%C", 'A', u'B'), u"AB");
  EXPECT_EQ(Format(u"%c", '\xE9'), u"\u00E9");  // a narrow char is its Latin-1 unit
  EXPECT_EQ(Format(u"[%3c|%-3c]", u'x', u'y'), u"[  x|y  ]");
  EXPECT_EQ(Format(u"%c", 0x41), u"A");
  EXPECT_EQ(FormatA("%c", 'z'), "z");
  EXPECT_EQ(FormatA("%c", 0), std::string(1, '\0'));
}

// ---- integers: widths named by the length modifier ---------------------------

TEST(Format, IntegersAreCutToTheNamedWidth) {
  const int64_t big = 0x100000001;
  struct Case {
    const char16_t* format;
    FormatArg arg;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"%d", big, u"1"},
      {u"%ld", big, u"1"},
      {u"%I32d", big, u"1"},
      {u"%lld", big, u"4294967297"},
      {u"%I64d", big, u"4294967297"},
      {u"%zd", big, u"4294967297"},
      {u"%Id", big, u"4294967297"},
      {u"%Iu", big, u"4294967297"},
      {u"%jd", big, u"4294967297"},
      {u"%td", big, u"4294967297"},
      {u"%hd", 0x18000, u"-32768"},
      {u"%hhd", 0x1FF, u"-1"},
      {u"%hhu", -1, u"255"},
      {u"%x", -1, u"ffffffff"},
      {u"%lx", -1, u"ffffffff"},
      {u"%llx", -1, u"ffffffffffffffff"},
      {u"%I64X", -1, u"FFFFFFFFFFFFFFFF"},
      {u"%u", 4294967295u, u"4294967295"},
      {u"%d", 4294967295u, u"-1"},
      {u"%u", uint64_t{0x1FFFFFFFF}, u"4294967295"},
      {u"%lld", uint64_t{0xFFFFFFFFFFFFFFFF}, u"-1"},
      {u"%llu", uint64_t{0xFFFFFFFFFFFFFFFF}, u"18446744073709551615"},
      {u"%d", int16_t{-5}, u"-5"},
      {u"%u", uint8_t{200}, u"200"},
      {u"%d", true, u"1"},
      {u"%d", u'\u0141', u"321"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VFormat(c.format, std::span(&c.arg, 1)), c.expected) << Utf16ToUtf8(c.format);
  }
}

enum class Colour : uint8_t { Red = 1, Blue = 200 };
enum Plain { kMinusOne = -1 };

TEST(Format, EnumsPrintAsTheirValue) {
  EXPECT_EQ(Format(u"%d %d", Colour::Red, Colour::Blue), u"1 200");
  EXPECT_EQ(Format(u"%d %u", kMinusOne, kMinusOne), u"-1 4294967295");
}

// ---- pointers -------------------------------------------------------------------

TEST(Format, PointersAreSixteenUpperCaseDigits) {
  int object = 0;
  const auto address = reinterpret_cast<uintptr_t>(&object);
  EXPECT_EQ(Format(u"%p", &object), ToHexString(address, true, 16));
  EXPECT_EQ(Format(u"%p", reinterpret_cast<void*>(0x1234abcd)), u"000000001234ABCD");
  EXPECT_EQ(Format(u"%p", nullptr), u"0000000000000000");
  EXPECT_EQ(FormatA("[%20p]", reinterpret_cast<void*>(0xff)), "[    00000000000000FF]");
  EXPECT_EQ(FormatA("[%-18p]", reinterpret_cast<void*>(0xff)), "[00000000000000FF  ]");
  const char* text = "abc";
  EXPECT_EQ(FormatA("%p", text), FormatA("%p", static_cast<const void*>(text)));
}

// ---- '*', arguments and the format itself ------------------------------------

TEST(Format, StarTakesWidthAndPrecisionFromArguments) {
  EXPECT_EQ(Format(u"[%*d]", 5, 42), u"[   42]");
  EXPECT_EQ(Format(u"[%-*d]", 5, 42), u"[42   ]");
  EXPECT_EQ(Format(u"[%*d]", -5, 42), u"[42   ]");  // a negative width means left-aligned
  EXPECT_EQ(Format(u"[%.*f]", 2, 3.14159), u"[3.14]");
  EXPECT_EQ(Format(u"[%.*d]", -1, 42), u"[42]");  // a negative precision counts as none
  EXPECT_EQ(Format(u"[%*.*s]", 6, 3, u"abcdef"), u"[   abc]");
  EXPECT_EQ(Format(u"[%0*d]", 5, -42), u"[-0042]");
}

TEST(Format, ArgumentTypesDecideOverTheLetter) {
  EXPECT_EQ(Format(u"%s", 42), u"42");
  EXPECT_EQ(Format(u"%s", -42LL), u"-42");
  EXPECT_EQ(Format(u"%s", 4294967295u), u"4294967295");
  EXPECT_EQ(Format(u"%s", 2.5), u"2.5");
  EXPECT_EQ(Format(u"[%5s]", 42), u"[   42]");
  EXPECT_EQ(Format(u"%d", u"text"), u"text");
  EXPECT_EQ(Format(u"%x", "text"), u"text");
  EXPECT_EQ(Format(u"%f", 3), u"3.000000");
  EXPECT_EQ(Format(u"%.1f", 2.5f), u"2.5");
  EXPECT_EQ(Format(u"%d", 3.9), u"3");
  EXPECT_EQ(Format(u"%d", -3.9), u"-3");
  EXPECT_EQ(Format(u"%lld", 1e300), u"9223372036854775807");
  EXPECT_EQ(Format(u"%d", std::numeric_limits<double>::quiet_NaN()), u"0");
}

TEST(Format, MissingArgumentsPrintNothing) {
  EXPECT_EQ(Format(u"a%db"), u"ab");
  EXPECT_EQ(Format(u"%d-%d-%s", 1), u"1--");
  EXPECT_EQ(Format(u"[%*d]"), u"[]");
  EXPECT_EQ(Format(u"[%5s]"), u"[]");
}

TEST(Format, PlainTextAndOddDirectives) {
  EXPECT_EQ(Format(u""), u"");
  EXPECT_EQ(Format(u"no directives \u0141"), u"no directives \u0141");
  EXPECT_EQ(Format(u"100%%"), u"100%");
  EXPECT_EQ(Format(u"%d%%%d", 1, 2), u"1%2");
  EXPECT_EQ(Format(u"trailing %"), u"trailing %");
  EXPECT_EQ(Format(u"trailing %-5"), u"trailing %-5");
  EXPECT_EQ(Format(u"%y %d", 7), u"%y 7");  // unknown conversions stay as written
  EXPECT_EQ(Format(u"%\u0141%d", 7), u"%\u0141" u"7");
  int ignored = 0;
  EXPECT_EQ(Format(u"a%nb%d", &ignored, 7), u"ab7");  // %n writes nothing and takes its argument
  EXPECT_EQ(ignored, 0);
}

TEST(Format, HugeWidthIsLimited) {
  const std::u16string text = Format(u"%999999999d", 1);
  EXPECT_EQ(text.size(), 65536u);
  EXPECT_EQ(text.back(), u'1');
}

TEST(Format, TraceLineOfTheLog) {
  // The shape of a log-file line: seconds, milliseconds, ids, counts and
  // cut, right-aligned names.
  EXPECT_EQ(FormatA("%d.%.3d %u %8.8x %d : %8.8s  %4.4s : %s\n", 65, 123, 1234u, 42, 7, "api", "global", "text"),
            "65.123 1234 0000002a 7 :      api  glob : text\n");
  EXPECT_EQ(Format(u"\\x%4.4x", 13), u"\\x000d");
  EXPECT_EQ(Format(u"\\x%2x", 1), u"\\x 1");
}

}  // namespace
}  // namespace ql::text::test
