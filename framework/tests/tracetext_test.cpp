#include "framework/tracetext.h"

#include <gtest/gtest.h>

#include <string>

namespace ql::framework::test {

namespace {

std::u16string Escape(const char16_t* text, DWORD count = kEscapeToNul) {
  char16_t destination[kEscapeTraceUnits];
  EXPECT_EQ(EscapeTraceText(destination, text, count), destination);
  return destination;
}

TEST(EscapeTraceText, EscapesWhatIsNotPrintable) {
  struct Case {
    const char16_t* text;
    DWORD count;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"a\tb", kEscapeToNul, u"a\\x0009b"},
      {u"line\r\n", kEscapeToNul, u"line\\x000d\\x000a"},
      {u"caf\u00e9 \u20ac", kEscapeToNul, u"caf\u00e9 \u20ac"},
      {u"\x7f\x9f", kEscapeToNul, u"\\x007f\\x009f"},
      {u"100% %s", kEscapeToNul, u"100% %s"},
      {u"abcdef", 3, u"abc"},
      {u"a\0b", 3, u"a\\x0000b"},
      {nullptr, kEscapeToNul, u"(null)"},
      {nullptr, 5, u"(null)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Escape(c.text, c.count), c.expected);
}

TEST(EscapeTraceText, CutsTheResultTo399Units) {
  const std::u16string printable(500, u'p');
  EXPECT_EQ(Escape(printable.c_str()), std::u16string(399, u'p'));
  // The cut may fall inside an escape.
  const std::u16string controls(100, u'\x01');
  const std::u16string escaped = Escape(controls.c_str());
  ASSERT_EQ(escaped.size(), 399u);
  EXPECT_EQ(escaped.substr(390), u"\\x0001\\x0");
}

TEST(FormatDumpRow, FullRowOfBytes) {
  uint8_t bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(0x3e + i);
  bytes[15] = 0x0a;
  EXPECT_EQ(ql::FormatDumpRow(0x10, bytes, 16),
            u"        0010:  3e 3f 40 41 42 43 44 45  46 47 48 49 4a 4b 4c 0a   |>?@ABCDEFGHIJKL.|");
}

TEST(FormatDumpRow, ShortRowsLeaveBlankCells) {
  const uint8_t bytes[] = {'a', 0xff, 0x00, 'z'};
  EXPECT_EQ(ql::FormatDumpRow(0x12345, bytes, 4),
            u"        12345:  61 ff 00 7a " + std::u16string(12 * 3 + 1, u' ') + u"  |a..z" +
                std::u16string(12, u' ') + u"|");
  const char16_t units[] = {u'A', u'\u00e9', u'\x01', u'\u4e2d', u'\xfffe'};
  EXPECT_EQ(ql::FormatDumpRow(0, units, 5),
            u"        0000:  0041 00e9 0001 4e2d fffe " + std::u16string(11 * 3 + 1, u' ') + u"  |A\u00e9.\u4e2d." +
                std::u16string(11, u' ') + u"|");
}

}  // namespace

}  // namespace ql::framework::test
