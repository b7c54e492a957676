#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ibmcodepages/singlebyte.h"

namespace ql::ibmcodepages::test {
namespace {

TEST(SingleByteTables, AreSortedAndFoundByCodePage) {
  const auto tables = SingleByteTables();
  ASSERT_EQ(tables.size(), 34u);
  EXPECT_TRUE(std::is_sorted(tables.begin(), tables.end(),
                             [](const auto& a, const auto& b) { return a.codePage < b.codePage; }));
  for (const auto& table : tables) EXPECT_EQ(FindSingleByteTable(table.codePage), &table);
  EXPECT_EQ(FindSingleByteTable(0), nullptr);
  EXPECT_EQ(FindSingleByteTable(932), nullptr);
  EXPECT_EQ(FindSingleByteTable(99999), nullptr);
}

// Decoding and encoding must be inverse: no two host bytes share a
// character, and no two printable host bytes share a printer byte.
TEST(SingleByteTables, MapEveryCharacterAndPrinterByteOnce) {
  for (const auto& table : SingleByteTables()) {
    SCOPED_TRACE(table.codePage);
    std::set<char16_t> characters;
    std::set<uint8_t> printerBytes;
    int mapped = 0;
    for (int host = 0; host < 256; ++host) {
      const char16_t c = (*table.toUnicode)[host];
      if (c) {
        ++mapped;
        EXPECT_TRUE(characters.insert(c).second) << "host byte " << host;
      }
      const uint8_t pc = (*table.toPc)[host];
      if (pc != '?' || c == u'?') {
        EXPECT_TRUE(printerBytes.insert(pc).second) << "host byte " << host;
      }
    }
    EXPECT_GE(mapped, 180);
    EXPECT_EQ((*table.toPc)[0xFF], '?');
    EXPECT_EQ((*table.toUnicode)[0x40], u' ');
  }
}

struct SpotValue {
  int32_t codePage;
  uint8_t host;
  char16_t unicode;
};

TEST(SingleByteTables, HoldThePublishedCharacters) {
  const SpotValue values[] = {
      {37, 0x04, 0x009C},  {37, 0x41, 0x00A0},  {37, 0xC1, u'A'},     {37, 0xF0, u'0'},     {37, 0x15, 0x0085},
      {37, 0x25, 0x000A},  {273, 0x4A, 0x00C4}, {285, 0x5B, 0x00A3},  {500, 0x4A, u'['},    {1047, 0xAD, u'['},
      {1047, 0x15, 0x0085}, {1140, 0x9F, 0x20AC}, {1141, 0x9F, 0x20AC}, {1155, 0x9F, 0x20AC},
      {924, 0x9F, 0x20AC}, {924, 0x6A, 0x0160}, {1047, 0x9F, 0x00A4}, {833, 0xE0, 0x20A9},  {833, 0x42, 0xFFA0},
      {833, 0x41, 0x0000}, {930, 0x81, 0xFF71}, {930, 0x0E, 0x000E},  {939, 0x81, u'a'},    {1025, 0xC1, u'A'},
      {875, 0x41, 0x0391}, {424, 0x41, 0x05D0}, {870, 0x42, 0x00E2},
  };
  for (const auto& value : values) {
    const auto* table = FindSingleByteTable(value.codePage);
    ASSERT_NE(table, nullptr) << value.codePage;
    EXPECT_EQ((*table->toUnicode)[value.host], value.unicode) << value.codePage << " host " << int(value.host);
  }
}

// 924 is 1047's layout with the ISO 8859-15 characters in place of their
// ISO 8859-1 counterparts: it differs in exactly eight characters.
TEST(SingleByteTables, Latin9DiffersFrom1047InEightCharacters) {
  const auto& latin9 = *FindSingleByteTable(924)->toUnicode;
  const auto& latin1 = *FindSingleByteTable(1047)->toUnicode;
  int differences = 0;
  for (int host = 0; host < 256; ++host) differences += latin9[host] != latin1[host];
  EXPECT_EQ(differences, 8);
}

// A code page 37 printer byte is the Latin-1 image of the character, except
// host 0xFF, which prints nothing.
TEST(SingleByteTables, PrinterBytesOf37AreLatin1) {
  const auto* table = FindSingleByteTable(37);
  for (int host = 0; host < 0xFF; ++host) EXPECT_EQ((*table->toPc)[host], (*table->toUnicode)[host]) << host;
  EXPECT_EQ((*table->toPc)[0xFF], '?');
}

TEST(SingleByteTables, PrinterBytesFollowTheScriptsPcCodePage) {
  EXPECT_EQ(FindSingleByteTable(1140)->pcCodePage, 1252);
  EXPECT_EQ((*FindSingleByteTable(1140)->toPc)[0x9F], 0x80);  // the euro in 1252
  EXPECT_EQ(FindSingleByteTable(1025)->pcCodePage, 1251);
  EXPECT_EQ((*FindSingleByteTable(1025)->toPc)[0xC1], 'A');
  EXPECT_EQ(FindSingleByteTable(930)->pcCodePage, 932);
  EXPECT_EQ((*FindSingleByteTable(930)->toPc)[0x81], 0xB1);  // half-width katakana A
  EXPECT_EQ((*FindSingleByteTable(833)->toPc)[0x42], '?');   // no half-width jamo
}

}  // namespace
}  // namespace ql::ibmcodepages::test
