// The STRAT103 keyboard: its key names in the order the key lists show
// them, the second key table, the default key map, the four default
// key-string tables, the designator lists, and the keys the terminal runs
// itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "strat103/strat103profile.h"
#include "stratus/stratusfunctkeys.h"
#include "stratus/stratuskeys.h"
#include "stratusharness.h"

namespace ql::stratus::test {
namespace {

const StratusKeyTables& Keys() { return strat103::kProfile.keys; }

// Walks the list up to the entry with a negative id. A key that is not listed gives the
// placeholder, which the table tests below compare against to catch keys without a name.
std::u16string NameOf(int32_t key) {
  for (const EmKeyListEntry* entry = Keys().names; entry->id >= 0; ++entry)
    if (entry->id == key) return entry->name;
  return u"(no name)";
}

// Both ends are included: IdRun(70, 77) gives eight ids.
std::vector<int32_t> IdRun(int32_t first, int32_t last) {
  std::vector<int32_t> ids;
  for (int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// The expected order is written out by hand and compared entry by entry with the profile's list,
// so adding, removing or moving a key name means changing it here as well.
TEST(Strat103Keys, NamesInTheListsOrderAndTheSecondTable) {
  std::vector<int32_t> order = {90, 7, 6, 108, 22, 105, 372, 69, 78, 79, 80};
  auto append = [&](std::vector<int32_t> ids) { order.insert(order.end(), ids.begin(), ids.end()); };
  append(IdRun(70, 77));
  // Function keys follow the text of their names, not their numbers: F1 (45), F10 to F12 (54 to
  // 56), F13 to F19 (120 to 126), then F2 (46), F20 (127) and F3 to F9 (47 to 53). The shifted
  // keys further down follow the same pattern from 57.
  append({23, 31, 9, 45, 54, 55, 56});
  append(IdRun(120, 126));
  append({46, 127});
  append(IdRun(47, 53));
  for (const EmKeyListEntry& funct : kFunctKeyNames) order.push_back(funct.id);
  append({86, 20, 21, 85, 107, 103, 104, 106, 32, 2, 10, 26, 3, 89, 28});
  append(IdRun(34, 44));
  append({11, 24, 17, 1, 33, 27, 25, 15, 8, 102, 57, 66, 67, 68});
  append(IdRun(130, 136));
  append({58, 137});
  append(IdRun(59, 65));
  append({4, 29, 18, 16, 101, 5, 30, 87, 88});
  ASSERT_EQ(order.size(), static_cast<size_t>(kStrat103KeyCount));
  size_t count = 0;
  for (const EmKeyListEntry* entry = Keys().names; entry->id >= 0; ++entry, ++count) {
    // Stops the test before order[count] would read past the end when the profile lists more keys
    // than expected.
    ASSERT_LT(count, order.size());
    EXPECT_EQ(entry->id, order[count]) << count;
  }
  EXPECT_EQ(count, order.size());
  // The second table has one row more than there are named keys: its last row pairs with the entry
  // that ends the name list, so the loop below may read names[count].
  ASSERT_EQ(Keys().descriptions.size(), count + 1);
  for (size_t i = 0; i < Keys().descriptions.size(); ++i) {
    const EmKeyDescriptionEntry& row = Keys().descriptions[i];
    EXPECT_EQ(row.id, Keys().names[i].id);
    EXPECT_EQ(std::u16string(row.text1) + row.text2, u"");
  }
}

// The blanks belong to the names and are compared exactly: two follow F1 before its bracket, and
// three end Control F9.
TEST(Strat103Keys, NamesWithTheirSpacing) {
  const struct {
    int32_t key;
    const char16_t* name;
  } kNames[] = {
      {2, u"Line feed"},           {20, u"Go To Left  (Home Keys)"}, {21, u"Go To Right (End Keys)"},
      {45, u"F1  (Repeat)"},       {54, u"F10 (Insert Saved)"},      {57, u"Shifted F1  (Regional)"},
      {66, u"Shifted F10 (Insert Default)"},                         {77, u"Control F9   "},
      {85, u"Go To Up   (Ctrl Home)"},                               {86, u"Go To Down (Ctrl End)"},
      {103, u"Insert / Overlay"},  {127, u"F20"},                    {137, u"Shifted F20"},
      {372, u"Clear Status"},      {316, u"FUNCT - < = >"},
  };
  for (const auto& name : kNames) EXPECT_EQ(NameOf(name.key), name.name) << name.key;
}

TEST(Strat103Keys, TheDefaultKeyMap) {
  std::set<uint16_t> pcKeys;
  size_t pairs = 0;
  // A pair whose PC key is 0 ends the map, so 0 cannot serve as a mapped key. The set's insert
  // fails on a repeated PC key, while several PC keys may share one emulation key.
  for (const KeyPair* pair = Keys().map; pair->pcKey != 0; ++pair, ++pairs) {
    EXPECT_TRUE(pcKeys.insert(pair->pcKey).second) << std::hex << pair->pcKey;
    EXPECT_NE(NameOf(pair->emulationKey), u"(no name)") << pair->emulationKey;
  }
  EXPECT_EQ(pairs, 224u);
}

TEST(Strat103Keys, TheFourKeyStringTables) {
  const std::span<const DefaultKeyStringTable> tables = Keys().strings;
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(tables[0].strings.size(), 210u);
  EXPECT_EQ(tables[1].strings.size(), 1u);
  EXPECT_EQ(tables[2].strings.size(), 32u);
  EXPECT_EQ(tables[3].strings.size(), 32u);
  // The fourth table is the one that starts disabled, although it has as many strings as the
  // third.
  EXPECT_EQ(Values(tables[0].enabled, tables[1].enabled, tables[2].enabled, tables[3].enabled),
            Values<uint16_t>(1, 1, 1, 0));
  // Table 0 may hold a key once only, and its keys must have names. The set is kept for the check
  // on the two later tables.
  std::set<uint16_t> inTable0;
  for (const KeyStringEntry& entry : tables[0].strings) {
    EXPECT_TRUE(inTable0.insert(entry.key).second) << entry.key;
    EXPECT_NE(NameOf(entry.key), u"(no name)") << entry.key;
  }
  // Tables 2 and 3 may only give strings to keys that table 0 also has. Table 1 is left out of
  // this check.
  for (size_t t = 2; t < 4; ++t)
    for (const KeyStringEntry& entry : tables[t].strings) EXPECT_EQ(inTable0.count(entry.key), 1u) << entry.key;
  // Rows 16 to 31 are the shifted half of the 32: row 16 is Shifted F1 and row 31 Shifted F16.
  EXPECT_EQ(tables[2].strings[16].key, 57);
  EXPECT_EQ(tables[2].strings[16].text, u"\x01 \r") << "table 2's Shifted F1";
  EXPECT_EQ(tables[3].strings[31].text, u"\x01\x7f\r") << "table 3's Shifted F16";
}

TEST(Strat103Keys, TheDesignatorLists) {
  EXPECT_EQ(Keys().editDesignators.count, 12);
  EXPECT_EQ(Keys().tvi950FunctionDesignators.count, 32);
  EXPECT_EQ(Keys().functionDesignators.count, 32);
  // The cases refer to the profile's own tables instead of copying them. One key can have
  // different designators in the two function lists: 56 is G in the TeleVideo 950 list and < in
  // the other, while L means 68 in both.
  const struct {
    const CodePairTable& table;
    char16_t designator;
    int16_t key;
  } kCases[] = {
      {Keys().editDesignators, u'A', 31},           {Keys().editDesignators, u's', 4},
      {Keys().editDesignators, u'F', 0},            {Keys().tvi950FunctionDesignators, u'G', 56},
      {Keys().tvi950FunctionDesignators, u'K', 123}, {Keys().tvi950FunctionDesignators, u'L', 68},
      {Keys().functionDesignators, u'<', 56},       {Keys().functionDesignators, u'@', 123},
      {Keys().functionDesignators, u'L', 68},       {Keys().functionDesignators, u'P', 133},
  };
  for (const auto& c : kCases) EXPECT_EQ(LookupCodePair(c.table, static_cast<int16_t>(c.designator)), c.key) << char(c.designator);
}

// Send Break (Shift+Ctrl+Tab) by feature bit 3, Pause, and Clear Status:
// its five bytes as they stand, also outside BitMode.
TEST(Strat103Keys, TheKeysTheTerminalRunsItself) {
  StratusHarness f(strat103::Descriptor());
  f.PressPcKey(0x309);
  EXPECT_EQ(f.Kernel().breaks, 1);
  // Turns the feature bit off. The same press must then ring the bell and leave the break count at
  // 1, since the counter runs on from the first press.
  f.Feed("\x1b[=014l");
  f.PressPcKey(0x309);
  EXPECT_EQ(f.Kernel().breaks, 1);
  EXPECT_EQ(f.Bells(), 1);
  f.PressPcKey(0x13);
  EXPECT_EQ(f.Kernel().pauses, 1);
  ASSERT_EQ(f.SetFlag(u"BitMode", false), TE_OK);
  // Key 372 is put on a PC key first so that a press can reach it. BitMode is off by then, yet the
  // bytes 9B and FE must arrive with their high bits intact.
  f.Session().KeyMap().SetMapping(0x0279, 372);
  f.PressPcKey(0x0279);
  EXPECT_EQ(f.Sent(), "\x9b\x5b\x31\x31\xfe");
}

// In local edit the editing keys act on the screen; Return, Line feed and
// Backspace still go to the host.
TEST(Strat103Keys, LocalEdit) {
  StratusHarness f(strat103::Descriptor());
  ASSERT_EQ(f.SetFlag(u"LocalEdit", true), TE_OK);
  f.Feed("AB");
  // After AB the cursor stands in column 2, so the Tab key has to carry it to the stop at column
  // 8.
  f.PressKey(5);
  f.Feed("");
  EXPECT_EQ(f.Terminal().Page().cursorColumn, 8) << "Tab";
  // Keys 1, 2 and 7 are Return, Line feed and Backspace. Their bytes collect in the order pressed,
  // so one comparison covers all three.
  f.PressKey(1);
  f.PressKey(2);
  f.PressKey(7);
  EXPECT_EQ(f.Sent(), "\r\n\b");
}

}  // namespace
}  // namespace ql::stratus::test
