// The keyboard and character-set tables: key names, the default key map
// and key strings, the second key table and the two character sets.
#include "qnx/qnxtables.h"

#include <gtest/gtest.h>

#include <string>

#include "emulbase/charmap.h"
#include "qnxharness.h"
#include "text/utf16.h"

namespace ql::qnx::test {
namespace {

// The checks together fix the exact set of ids. They rise strictly from above 0 to 125 and skip
// 71, 72, 73 and 113, and 125 - 4 is 121, the number of entries before the end mark, so no other
// id can be absent.
TEST(QnxKeys, OneHundredTwentyOneNamedKeys) {
  const std::span<const EmKeyListEntry> names = KeyNames();
  ASSERT_EQ(names.size(), 122u);
  // The end mark is the 122nd entry. The loop below stops before it, since -1 would break the
  // rising order.
  EXPECT_EQ(names.back().id, -1);
  int32_t previous = 0;
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    const int32_t id = names[i].id;
    EXPECT_GT(id, previous);
    EXPECT_TRUE(id != 71 && id != 72 && id != 73 && id != 113) << id;
    previous = id;
  }
  EXPECT_EQ(previous, 125);
  // These are positions in the list, not key ids. Up to position 69 the id is the position plus 1;
  // after the first gap it is the position plus 4, so position 70, "Num Pad 0", has id 74. Past
  // the second gap it is plus 5, and position 120 has id 125.
  const struct {
    size_t at;
    const char16_t* name;
  } kNames[] = {{0, u"Up arrow"},
                {4, u"PF1"},
                {22, u"F1"},
                {69, u"Alt F12"},
                {70, u"Num Pad 0"},
                {80, u"Delete"},
                {81, u"Linefeed"},
                {82, u"Num Ins"},
                {95, u"Num Pad Minus NL Off"},
                {108, u"Alt Ins"},
                {119, u"Ctrl Right Arrow"},
                {120, u"Alt Right Arrow"}};
  for (const auto& c : kNames) EXPECT_EQ(std::u16string(names[c.at].name), c.name) << c.at;
}

// The two tables run in parallel, end mark included: row i here must carry the id of name i. A key
// added to one needs a row at the same place in the other.
TEST(QnxKeys, SecondTableHasARowOfEmptyTextsPerKey) {
  const std::span<const EmKeyDescriptionEntry> rows = KeyDescriptions();
  ASSERT_EQ(rows.size(), 122u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, KeyNames()[i].id);
    EXPECT_EQ(std::u16string(rows[i].text1), u"");
    EXPECT_EQ(std::u16string(rows[i].text2), u"");
    // The OR is 0 only when both values are 0.
    EXPECT_EQ(rows[i].value1 | rows[i].value2, 0u);
  }
}

// Every key's default string, as the host receives it.
TEST(QnxKeys, DefaultStringsReachTheHostAsFfAndTheCode) {
  // Keyed by id, not by list position. Many rows are the two ends of a run in which id and code
  // rise together: key 23 sends 81 hex and key 32, nine further on, sends 8A. Some keys send plain
  // text without the FF byte, and key 85 is expected to send two characters, ^ and L.
  const struct {
    int32_t key;
    std::string sent;
  } kKeys[] = {
      {1, "\xff\xa1"},   {2, "\xff\xa9"},   {3, "\xff\xa4"},   {4, "\xff\xa6"},   {5, "\xff\xab"},   {10, "\xff\xaa"},
      {11, "\xff\xbb"},  {16, "\xff\xba"},  {17, "\xff\xcb"},  {22, "\xff\xca"},  {23, "\xff\x81"},  {32, "\xff\x8a"},
      {33, "\xff\xae"},  {34, "\xff\xaf"},  {35, "\xff\x8b"},  {44, "\xff\x94"},  {45, "\xff\xdb"},  {46, "\xff\xdc"},
      {47, "\xff\x95"},  {56, "\xff\x9e"},  {57, "\xff\xbe"},  {58, "\xff\xbf"},  {59, "\xff\xd1"},  {68, "\xff\xda"},
      {69, "\xff\xce"},  {70, "\xff\xcf"},  {85, "^L"},        {74, "0"},         {83, "9"},         {84, "\x7f"},
      {86, "\xff\xab"},  {87, "."},         {93, "\xff\xa5"},  {98, "\xff\xa3"},  {99, "\xff\xa7"},  {100, "\xff\xbb"},
      {106, "\xff\xb5"}, {111, "\xff\xb7"}, {112, "\xff\xcb"}, {117, "\xff\xc4"}, {123, "\xff\xc7"}, {124, "\xff\xb6"},
      {125, "\xff\xc6"},
  };
  for (const auto& c : kKeys) {
    // A new harness for each key, so what was sent holds that key's string alone.
    QnxHarness qnx;
    qnx.PressKey(c.key);
    EXPECT_EQ(qnx.Sent(), c.sent) << c.key;
  }
}

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
TEST(QnxKeys, TheDefaultMap) {
  // The modifier bits add to the key code: 0x17B is 0x100 + 0x7B, Shift with F12, and 0x4026 is
  // the extended up arrow. An empty string means the map sends nothing for that key. Where a PC
  // key is listed under two keys the first wins, so the order of the default map matters: 0x402E
  // sends FF AC, not the 7F of key 84.
  const struct {
    uint16_t pcKey;
    std::string sent;
  } kCases[] = {
      {0x70, "\xff\x81"},
      {0x7B, "\xff\xaf"},
      {0x170, "\xff\x8b"},
      {0x17B, "\xff\xdc"},
      {0x270, "\xff\x95"},
      {0x27B, "\xff\xbf"},
      {0x470, "\xff\xd1"},
      {0x47B, "\xff\xcf"},
      {0x4026, "\xff\xa1"},
      {0x4028, "\xff\xa9"},
      {0x4025, "\xff\xa4"},
      {0x4027, "\xff\xa6"},
      {0x402D, "\xff\xab"},
      {0x4024, "\xff\xa0"},
      {0x4021, "\xff\xa2"},
      {0x4023, "\xff\xa8"},
      {0x4022, "\xff\xaa"},
      {0x422D, ""},
      {0x4224, "\xff\xb0"},
      {0x4222, "\xff\xba"},
      {0x442D, "\xff\xcb"},
      {0x4422, "\xff\xca"},
      {0x208, "\x7f"},
      // The grey Delete is listed as PF4 first, then as Delete.
      {0x402E, "\xff\xac"},
      {0x422E, "\xff\xbc"},
      // The keypad digits are listed as digits first.
      {0x60, "0"},
      {0x65, "5"},
      {0x69, "9"},
      {0x6E, "."},
      {0x6D, "\xff\xa7"},
      {0x400D, "\xff\xa3"},
      {0x260, "\xff\xbb"},
      {0x26E, "\xff\xbc"},
      {0x266, "\xff\xb6"},
      {0x26D, "\xff\xb7"},
      {0x420D, "\xff\xb3"},
      {0x430, "\xff\xcb"},
      {0x436, "\xff\xc6"},
      {0x439, "\xff\xc2"},
      {0x46D, "\xff\xc7"},
      {0x440D, "\xff\xc3"},
      {0x30, ""},
  };
  for (const auto& c : kCases) {
    QnxHarness qnx;
    qnx.PressPcKey(c.pcKey);
    // Prints the code in hex, as the table writes it.
    EXPECT_EQ(qnx.Sent(), c.sent) << std::hex << c.pcKey;
  }
}

// ---- character sets --------------------------------------------------------------------

TEST(QnxCharSets, NamesAndRanges) {
  QnxHarness qnx;
  const std::span<TEmCharMap* const> maps = qnx.Terminal().CharMaps();
  // An ASSERT, since the lines below index both maps.
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0]->Name(), u"ASCII");
  EXPECT_EQ(maps[0]->First(), 24);
  // 24 + 232 is 256, so this set runs from code 18 hex, the first of the arrows, to FF. The
  // alternate set also ends at FF but starts at 20 hex.
  EXPECT_EQ(maps[0]->Size(), 232u);
  EXPECT_EQ(maps[1]->Name(), u"Alternate set");
  EXPECT_EQ(maps[1]->First(), 32);
  EXPECT_EQ(maps[1]->Size(), 224u);
}

// The expected values are those of the console where it departs from code page 437: 9C hex is the
// pound sign there and U+00AC here. Values from 0xE200 to 0xE35E lie in Unicode's private use
// area, so they have no standard glyph.
TEST(QnxCharSets, AsciiIsCodePage437WithTheConsolesExceptions) {
  QnxHarness qnx;
  const struct {
    uint8_t code;
    char16_t shown;
  } kCodes[] = {
      {0x18, 0x2191}, {0x19, 0x2193}, {0x1A, 0x2192}, {0x1C, 0x1C},   {0x41, u'A'},   {0x7F, 0x7F},   {0x80, 0x00C7},
      {0xB3, 0x2502}, {0xFB, 0x221A}, {0x88, 0x00E8}, {0x9C, 0x00AC}, {0x9E, 0xE287}, {0x9F, 0x0020}, {0xA6, 0xE288},
      {0xA7, 0xE289}, {0xA8, 0x00B8}, {0xA9, 0xE35E}, {0xAA, 0xE200}, {0xE3, 0x03A0}, {0xE6, 0x03C2}, {0xE7, 0x03B3},
      {0xE9, 0x03B8}, {0xEC, 0x03C9}, {0xEE, 0x0395}, {0xEF, 0x03B7}, {0xF6, 0xE203}, {0xF9, 0xE204}, {0xFA, 0x002E},
      {0xFE, 0xE205}, {0xFF, 0x0020}, {0x5F, u'_'},   {0x6C, u'l'},
  };
  for (const auto& c : kCodes) EXPECT_EQ(qnx.Terminal().Translate(c.code), c.shown) << std::hex << int{c.code};
}

TEST(QnxCharSets, AlternateSetDrawsLinesAndKeepsTheRest) {
  QnxHarness qnx;
  qnx.Feed("\x1b\x0f");
  // Letters without a drawing, such as b, and the codes from 80 hex on show as in the ASCII set.
  // Code 18 hex lies below this set's first code, 32, and comes back unchanged, where the ASCII
  // set gives an arrow.
  const struct {
    uint8_t code;
    char16_t shown;
  } kCodes[] = {
      {0x5F, 0x0020}, {0x60, 0x2666}, {0x61, 0x2592}, {0x62, u'b'},   {0x66, 0x00B0}, {0x67, 0x00B1}, {0x6A, 0x2518},
      {0x6B, 0x2510}, {0x6C, 0x250C}, {0x6D, 0x2514}, {0x6E, 0x253C}, {0x71, 0x2500}, {0x74, 0x251C}, {0x75, 0x2524},
      {0x76, 0x2534}, {0x77, 0x252C}, {0x78, 0x2502}, {0x79, 0x2264}, {0x7A, 0x2265}, {0x7B, 0x03A0}, {0x7C, u'|'},
      {0x7D, 0x00A3}, {0x7E, 0x002E}, {0x41, u'A'},   {0x80, 0x00C7}, {0xFF, 0x0020}, {0x18, 0x18},
  };
  for (const auto& c : kCodes) EXPECT_EQ(qnx.Terminal().Translate(c.code), c.shown) << std::hex << int{c.code};
}

}  // namespace
}  // namespace ql::qnx::test
