// The keyboard and the character sets: the keys' names, default strings and
// PC keys as the base uses them, and the sets the display map is made of.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "console386/console386tables.h"
#include "console386harness.h"
#include "emulbase/charmap.h"

namespace ql::console386::test {
namespace {

// Checks the key tables for consistency, then the bytes a key press sends and the characters a
// host code shows. The first key test walks the tables directly. The others drive a console
// harness, pressing PC keys or feeding host data and reading back what was sent or how a code
// translates. The harness keeps what was sent and the terminal keeps its programmed keys and
// chosen set, so the order of calls within a test matters.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kExtended = 0x4000;
constexpr uint16_t kVkF1 = 0x70;

TEST(Console386Keys, TheTablesCoverEveryKeyOnce) {
  std::set<int32_t> named;
  std::u16string_view previous;
  int32_t count = 0;
  for (const EmKeyListEntry* entry = KeyNames(); entry->id >= 0; ++entry, ++count) {
    EXPECT_TRUE(named.insert(entry->id).second) << entry->id;
    // Strictly less, by UTF-16 code unit: two equal names fail as well, and so would an empty
    // first name.
    EXPECT_LT(previous, std::u16string_view(entry->name)) << "sorted by name";
    previous = entry->name;
  }
  EXPECT_EQ(count, kKeyCount);
  EXPECT_EQ(*named.begin(), 1);
  // kKeyCount distinct ids with 1 the lowest and kKeyCount the highest leave no gap, so the ids
  // are exactly 1 to kKeyCount.
  EXPECT_EQ(*named.rbegin(), kKeyCount);
  std::set<int32_t> mapped;
  // Several PC keys may lead to one emulation key; the set folds them, so this proves that each
  // named key can be reached, not that its mapping is unique.
  for (const KeyPair* pair = KeyMap(); pair->pcKey != 0; ++pair) mapped.insert(pair->emulationKey);
  EXPECT_EQ(mapped, named);
  std::set<int32_t> strings;
  for (const KeyStringEntry& entry : KeyStrings()) strings.insert(entry.key);
  EXPECT_EQ(strings, named);
  // One entry more than the keys, for the closing id of -1. The assertion stops the test before
  // the indexing below could run past the end.
  ASSERT_EQ(KeyDescriptions().size(), static_cast<size_t>(kKeyCount + 1));
  EXPECT_EQ(KeyDescriptions()[0].id, KeyNames()[0].id);
  EXPECT_EQ(KeyDescriptions()[kKeyCount].id, -1);
}

// PC keys pressed as the kernel passes them, and the bytes the host gets.
TEST(Console386Keys, PcKeysSendTheirStrings) {
  // A PC key is a virtual key code with its modifier bits or'ed in: Shift+F12 is 0x100 | (0x70 +
  // 11) = 0x17B.
  const struct {
    uint16_t pcKey;
    std::string sent;
  } kKeys[] = {
      {kVkF1, "\x1bOP"},
      {kVkF1 + 10, "\x1bOZ"},
      {kVkF1 + 11, "\x1bOA"},
      {kShift | kVkF1, "\x1bOp"},
      {kShift | (kVkF1 + 11), "\x1bOa"},
      {kAlt | kVkF1, "\xb2"},
      {kAlt | (kVkF1 + 11), "\xc8"},
      {kCtrl | kVkF1, "\xb1"},
      {kCtrl | (kVkF1 + 11), "\xc7"},
      {0x1B, "\x1b"},
      {0x0D, "\r"},
      {kCtrl | 0x0D, "\n"},
      {0x08, "\b"},
      {kCtrl | 0x08, "\x7f"},
      {0x09, "\t"},
      {kShift | 0x09, "\x1b[Z"},
      {kExtended | 0x24, "\x1b[H"},
      {kExtended | 0x23, "\x1b[Y"},
      {kExtended | 0x2D, "\x1b[@"},
      {kExtended | 0x2E, "\x7f"},
      {kExtended | 0x26, "\x1b[A"},
      {kExtended | 0x28, "\x1b[B"},
      {kExtended | 0x25, "\x1b[D"},
      {kExtended | 0x27, "\x1b[C"},
      {kExtended | 0x21, "\x1b[V"},
      {kExtended | 0x22, "\x1b[U"},
      {kCtrl | 0x67, "\x1b[!H"},
      {kCtrl | 0x61, "\x1b[!Y"},
      {kCtrl | 0x64, "\x1b[!D"},
      {kCtrl | 0x66, "\x1b[!C"},
  };
  for (const auto& key : kKeys) {
    // A new console for each key, as Sent() accumulates over presses.
    Console386Harness console;
    console.PressPcKey(key.pcKey);
    EXPECT_EQ(console.Sent(), key.sent) << std::hex << key.pcKey;
  }
}

TEST(Console386Keys, AProgrammedF1WinsOverTheDefaultWhileShiftF1Stays) {
  Console386Harness console;
  console.Feed("\x1bQ0'xyz'");
  console.PressPcKey(kVkF1).PressPcKey(kShift | kVkF1);
  EXPECT_EQ(console.Sent(), "xyz\x1bOp");
  console.Session().Reset(0, 0, 0);
  console.PressPcKey(kVkF1);
  // The whole output so far: "xyz" and ESC O p from before the reset, then the "xyz" of the press
  // after it.
  EXPECT_EQ(console.Sent(), "xyz\x1bOpxyz") << "programmed strings survive a reset";
}

TEST(Console386Sets, NamesAndRanges) {
  Console386Harness console;
  const std::span<TEmCharMap* const> maps = console.Terminal().CharMaps();
  // Must hold before the loop, which indexes kSets by the number of maps.
  ASSERT_EQ(maps.size(), 4u);
  // The low set ends at code 25 (0 + 26 - 1), the high set at 255, and the other two both cover 32
  // to 127, so they compete for the same codes.
  const struct {
    const char16_t* name;
    uint16_t first;
    size_t count;
  } kSets[] = {{u"Low character set", 0, 26},
               {u"High character set", 128, 128},
               {u"Normal character set", 32, 96},
               {u"Graphics set", 32, 96}};
  for (size_t i = 0; i < maps.size(); ++i) {
    EXPECT_EQ(maps[i]->Name(), kSets[i].name);
    EXPECT_EQ(maps[i]->DefaultFirst(), kSets[i].first);
    EXPECT_EQ(maps[i]->Defaults().size(), kSets[i].count);
  }
}

TEST(Console386Sets, TheDisplayMapOfAFreshSession) {
  // 0x1A and 0x1F lie past the low set's 26 codes and show as themselves.
  const struct {
    uint8_t code;
    char16_t shown;
  } kCodes[] = {
      {0x01, 0x263A}, {0x07, 0xE28A}, {0x19, 0x2193}, {0x1A, 0x001A}, {0x1F, 0x001F}, {0x41, u'A'},
      {0x7F, 0x007F}, {0x80, 0x00C7}, {0x88, 0x00E8}, {0x9F, 0x0083}, {0xB3, 0x0128}, {0xE1, 0x00DF},
      {0xFA, 0x002E}, {0xFE, 0x016E}, {0xFF, 0x0020},
  };
  Console386Harness console;
  // The int makes a failure print the code as a number, not as a character.
  for (const auto& c : kCodes) EXPECT_EQ(console.Terminal().Translate(c.code), c.shown) << int{c.code};
}

TEST(Console386Sets, TheGraphicsSet) {
  const struct {
    uint8_t code;
    char16_t shown;
  } kCodes[] = {
      {0x20, 0xE26D}, {0x2F, 0xE24D}, {0x30, 0x2591}, {0x33, 0x2502}, {0x44, 0x2500}, {0x5A, 0x250C},
      {0x5F, 0x2580}, {0x60, 0x03B1}, {0x61, 0xE26B}, {0x70, 0x2261}, {0x7A, 0x2563}, {0x7F, 0xE287},
  };
  Console386Harness console;
  // Puts the graphics set in force for 0x20 to 0x7F; the table checks both ends of that range.
  console.Feed("\x1b[12m");
  for (const auto& c : kCodes) EXPECT_EQ(console.Terminal().Translate(c.code), c.shown) << int{c.code};
  EXPECT_EQ(console.Terminal().Translate(0x80), 0x00C7) << "the upper half stays";
  console.Feed("\x1b[10m");
  // The same code showed 0x2591 under the graphics set, so this proves the switch back.
  EXPECT_EQ(console.Terminal().Translate(0x30), u'0');
}

}  // namespace
}  // namespace ql::console386::test
