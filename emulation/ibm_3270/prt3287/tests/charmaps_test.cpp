// The built-in character maps as the module lists them.
#include <gtest/gtest.h>

#include "prt3287/charmaps.h"
#include "prt3287session.h"

namespace ql::ibm3270::test {
namespace {

// Pins the names, order and selected entries of the character maps, first through a session's
// module and then through the default tables directly. The names are compared exactly, including
// the double blank in "ASCII  to EBCDIC".
TEST(CharMaps, TheSessionListsTheFiveMapsByName) {
  PrinterSession s;
  const auto maps = s.Printer().CharMaps();
  ASSERT_EQ(maps.size(), 5u);
  const char16_t* names[] = {u"Standard character set", u"ASCII  to EBCDIC", u"EBCDIC to ASCII",
                             u"SCS EBCDIC to ASCII", u"3270 EBCDIC to ASCII"};
  for (size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(maps[i]->Name(), names[i]);
}

TEST(CharMaps, TheEbcdicMapsAgreeOnPrintableCodesAndDifferWhereTheyShould) {
  struct Case {
    uint8_t code;
    // Sixteen bits wide because some entries, such as 0x010A, do not fit in a byte.
    uint16_t trace, scs, buffer;
  };
  // Code 0x21 separates all three maps: 0x00 in the trace map, 0x7E in the SCS map and 0x0121 in
  // the 3270 map. Code 0x00 is a dash in the first two but a blank in the third.
  const Case cases[] = {
      {0xC1, 'A', 'A', 'A'},         {0x81, 'a', 'a', 'a'},          {0xF0, '0', '0', '0'},
      {0x4A, 0xA2, 0xA2, 0xA2},      {0x6A, '|', '|', '|'},          {0x40, ' ', ' ', ' '},
      {0x00, '-', '-', ' '},         {0xFF, 0x7E, 0x7E, ' '},        {0x25, 0x010A, 0x010A, 0x010A},
      {0x21, 0x00, 0x7E, 0x0121},    {0x31, 0x00, 0x7E, ' '},        {0x04, 0x00, 0x7E, 0x7E},
      {0x41, 0x7E, 0x7E, 0x7E},      {0x07, 0x7F, 0x7F, 0x7F},       {0x35, 0x011E, 0x011E, 0x011E},
  };
  for (const Case& c : cases) {
    // Names the failing code, which the expectations in the loop would not show by themselves.
    SCOPED_TRACE(c.code);
    EXPECT_EQ(PrinterCharMapDefaults(PrinterCharMap::kEbcdicToAscii)[c.code], c.trace);
    EXPECT_EQ(PrinterCharMapDefaults(PrinterCharMap::kScsEbcdicToAscii)[c.code], c.scs);
    EXPECT_EQ(PrinterCharMapDefaults(PrinterCharMap::k3270EbcdicToAscii)[c.code], c.buffer);
  }
}

TEST(CharMaps, AsciiToEbcdicAndTheStandardSet) {
  const auto& toEbcdic = PrinterCharMapDefaults(PrinterCharMap::kAsciiToEbcdic);
  EXPECT_EQ(toEbcdic['A'], 0xC1);
  // Both '[' and 0xA2 lead to 0x4A, while the way back from 0x4A gives 0xA2, so '[' does not
  // survive a round trip.
  EXPECT_EQ(toEbcdic['['], 0x4A);
  EXPECT_EQ(toEbcdic['|'], 0x6A);
  EXPECT_EQ(toEbcdic[0x7F], 0x07);
  EXPECT_EQ(toEbcdic[0xA2], 0x4A);
  // A character without an EBCDIC counterpart gives 0x00.
  EXPECT_EQ(toEbcdic[0x80], 0x00);
  const auto& standard = PrinterCharMapDefaults(PrinterCharMap::kStandard);
  EXPECT_EQ(standard[0x01], 0x0101);
  EXPECT_EQ(standard['A'], 'A');
  EXPECT_EQ(standard[0x80], 0xC7);
  EXPECT_EQ(standard[0x9E], 0x0120);
  EXPECT_EQ(standard[0xC0], 0x0135);
  EXPECT_EQ(standard[0xE1], 0xDF);
  EXPECT_EQ(standard[0xFE], 0x016E);
  EXPECT_EQ(standard[0xFF], 0x20);
}

}  // namespace
}  // namespace ql::ibm3270::test
