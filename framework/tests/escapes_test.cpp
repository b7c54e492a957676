/*
 * Checks three text conversions by tables: DecodeQuotedHex turns hex digits after an apostrophe
 * into UTF-16 units, EscapeText writes backslashes and control characters as escapes, and
 * UnescapeText reverses that. The round-trip tests then require UnescapeText(EscapeText(x)) to
 * equal x. The opposite order need not give back its input, since several escaped spellings stand
 * for one text.
 */
#include "framework/escapes.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"

namespace ql::framework::test {

namespace {

std::string Show(std::u16string_view text) { return ql::Utf16ToUtf8(text); }

// ---- quoted hex ------------------------------------------------------------------

TEST(DecodeQuotedHex, Table) {
  struct Case {
    std::u16string text, expected;
  };
  // Digits are taken in groups of four, one unit each; in 004100421 the ninth digit alone gives
  // 0x0001. A bad digit before the closing apostrophe returns the whole input unchanged, with no
  // partial result.
  const Case cases[] = {
      {u"'00410042'", u"AB"},
      {u"'00410042", u"AB"},                        // the closing apostrophe is optional
      {u"'0041'ignored", u"A"},                     // text after it is not read
      {u"'0041004G'", u"'0041004G'"},               // not a hex digit: unchanged
      {u"'0041 '", u"'0041 '"},
      {u"'00x1'", u"'00x1'"},
      {u"plain", u"plain"},                         // no apostrophe: unchanged
      {u" '0041'", u" '0041'"},
      {u"", u""},
      {u"'", u""},
      {u"''", u""},
      {u"'41", u"A"},                               // a short last group is a unit too
      {u"'004100421", u"AB\x01"},
      {u"'abcdEF01'", u"\xABCD\xEF01"},
      {u"'000D000A0009'", u"\r\n\t"},
      {u"'00e9D83DDE00'", u"\u00E9\xD83D\xDE00"},
      {u"'0000'", std::u16string(1, u'\0')},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeQuotedHex(c.text), c.expected) << Show(c.text);
}

// ---- escapes ---------------------------------------------------------------------

TEST(EscapeText, Table) {
  struct Case {
    std::u16string text, expected;
  };
  // The number after \x is padded to two places with a blank, not a zero: 0x0B becomes "\x b". The
  // fixed width keeps text that follows, such as "[0m", apart from the digits.
  const Case cases[] = {
      {u"", u""},
      {u"plain text ~!", u"plain text ~!"},
      {u"a\\b", u"a\\\\b"},
      {u"\b\t\n\f\r", u"\\b\\t\\n\\f\\r"},
      {std::u16string(1, u'\0'), u"\\x 0"},
      {u"\x01", u"\\x 1"},
      {u"\x0B", u"\\x b"},
      {u"\x1B[0m", u"\\x1b[0m"},
      {u"\x1F", u"\\x1f"},
      {u"\x7F", u"\\x7f"},
      {u"\x85\x9F", u"\\x85\\x9f"},
      {u"\u00A0\u00E9\u20AC\u3000", u"\u00A0\u00E9\u20AC\u3000"},
      // Units a two-digit escape cannot carry are copied.
      {u"\xD83D\xDE00", u"\xD83D\xDE00"},
      {u"\xDC00", u"\xDC00"},
      {u"\xFFFE\xFFFF", u"\xFFFE\xFFFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeText(c.text), c.expected) << Show(c.text);
}

TEST(UnescapeText, Table) {
  struct Case {
    std::u16string text, expected;
  };
  // A doubled backslash is used up as a pair, so an n after it stays a letter. After \x two
  // characters are taken, and "\x7fz" leaves the z alone.
  const Case cases[] = {
      {u"", u""},
      {u"plain", u"plain"},
      {u"\\b\\f\\n\\r\\t", u"\b\f\n\r\t"},
      {u"\\\\", u"\\"},
      {u"\\\\n", u"\\n"},
      {u"\\x1b", u"\x1B"},
      {u"\\x1B", u"\x1B"},          // upper-case digits count
      {u"\\x 1", u"\x01"},          // the padding blank counts as 0
      {u"\\x7fz", u"\x7Fz"},
      {u"\\xzz", std::u16string(1, u'\0')},  // non-digits count as 0
      {u"\\xff", u"\u00FF"},
      {u"\\x1", u"x1"},             // fewer than two characters after "\x"
      {u"\\x", u"x"},
      {u"a\\x9", u"ax9"},
      {u"\\q\\\"\\'", u"q\"'"},     // any other escaped character is itself
      {u"\\B", u"B"},
      {u"end\\", u"end\\"},         // a backslash at the very end stays
      {u"\\\u00E9", u"\u00E9"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnescapeText(c.text), c.expected) << Show(c.text);
}

TEST(Escapes, BackslashBeforeNRoundTrips) {
  // If the backslashes were not doubled, "\n" and "\t" in this path would come back as a line feed
  // and a tab.
  const std::u16string text = u"C:\\new\\table";
  EXPECT_EQ(EscapeText(text), u"C:\\\\new\\\\table");
  EXPECT_EQ(UnescapeText(EscapeText(text)), text);
}

TEST(Escapes, EveryUnitRoundTrips) {
  std::u16string all;
  // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the loop.
  for (char32_t c = 0; c <= 0xFFFF; ++c) all += static_cast<char16_t>(c);
  const std::u16string escaped = EscapeText(all);
  EXPECT_EQ(UnescapeText(escaped), all);
  for (char16_t c : escaped) {
    if (c < 0x100) {
      EXPECT_TRUE(ql::IsPrint(c)) << static_cast<int>(c);
    }
  }
}

TEST(Escapes, MixedTextsRoundTrip) {
  const std::u16string texts[] = {
      u"\\x41",   u"\\\\x 1", u"line1\r\nline2\ttab\x1b[1m", u"trailing\\", u"\\",
      u"\x01\x02\x03x",        u"\\n\n\\\n",
  };
  for (const std::u16string& text : texts) EXPECT_EQ(UnescapeText(EscapeText(text)), text) << Show(text);
}

}  // namespace

}  // namespace ql::framework::test
