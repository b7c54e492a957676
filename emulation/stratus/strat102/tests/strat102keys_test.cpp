// The STRAT102 keyboard: its key names in the order the key lists show
// them, the second key table, the default key map, the four default
// key-string tables, and PC keys in with the bytes they send out.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "emulbase/emulsession.h"
#include "strat102/strat102profile.h"
#include "stratus/stratuskeys.h"
#include "stratusharness.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

const StratusKeyTables& Keys() { return strat102::kProfile.keys; }

// Scans the names up to the end entry, whose id is negative. The placeholder for an id without a
// name is what the string and map tests below compare with, so no real key may carry that text.
std::u16string NameOf(int32_t key) {
  for (const EmKeyListEntry* entry = Keys().names; entry->id >= 0; ++entry)
    if (entry->id == key) return entry->name;
  return u"(no name)";
}

// The key names' ids in the order the key lists show them.
constexpr int32_t kNameOrder[] = {
    2,   22,  32,  30,  56,  24,  110, 119, 120, 121, 122, 123, 124, 125, 111, 112, 113, 114, 115, 116, 117, 118, 12,
    6,   70,  79,  80,  81,  82,  83,  84,  85,  71,  72,  73,  74,  75,  76,  77,  78,  311, 302, 303, 304, 305, 306,
    307, 308, 309, 310, 225, 208, 203, 226, 317, 227, 207, 217, 322, 228, 205, 218, 229, 316, 202, 230, 360, 369, 370,
    371, 361, 362, 363, 364, 365, 366, 367, 368, 324, 323, 231, 232, 204, 234, 235, 236, 237, 219, 215, 210, 301, 318,
    238, 315, 239, 240, 241, 206, 213, 242, 221, 243, 220, 216, 211, 321, 319, 244, 320, 356, 209, 245, 201, 246, 212,
    247, 214, 248, 249, 250, 251, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339, 340, 341, 342, 343, 344, 345, 346,
    347, 348, 349, 350, 351, 352, 353, 354, 355, 10,  16,  60,  36,  38,  34,  4,   50,  58,  54,  40,  5,   51,  26,
    1,   18,  52,  3,   23,  33,  31,  57,  25,  13,  90,  99,  100, 101, 102, 103, 104, 105, 91,  92,  93,  94,  95,
    96,  97,  98,  11,  17,  37,  39,  35,  59,  55,  41,  27,  19,  53,  21,  15,  20,  14,
};
// Ties the list above to the engine's key count, so a key added on one side alone stops the build.
static_assert(std::size(kNameOrder) == kKeyCount);

TEST(Strat102Keys, NamesInTheListsOrderAndTheSecondTable) {
  size_t count = 0;
  for (const EmKeyListEntry* entry = Keys().names; entry->id >= 0; ++entry, ++count) {
    // Has to stop the test, not just report, because the next line indexes kNameOrder with count.
    ASSERT_LT(count, std::size(kNameOrder));
    EXPECT_EQ(entry->id, kNameOrder[count]) << count;
  }
  EXPECT_EQ(count, static_cast<size_t>(kKeyCount));
  // The descriptions hold one row more than the named keys: the end row. The loop below covers it
  // too, which is in bounds because the names have an end entry at the same index.
  ASSERT_EQ(Keys().descriptions.size(), count + 1);
  for (size_t i = 0; i < Keys().descriptions.size(); ++i) {
    const EmKeyDescriptionEntry& row = Keys().descriptions[i];
    EXPECT_EQ(row.id, Keys().names[i].id);
    EXPECT_EQ(std::u16string(row.text1) + row.text2, u"");
    // The OR is zero only when both values are, so one check covers the two fields.
    EXPECT_EQ(row.value1 | row.value2, 0u);
  }
  // The loops over the names stop at any negative id, but the end row must be exactly -1. With the
  // id comparison above, this pins the end entry of the names as well.
  EXPECT_EQ(Keys().descriptions.back().id, -1);
}

// Names are compared character for character, so blanks count: "Cursor Left " ends in one, and two
// stand before a remark in parentheses.
TEST(Strat102Keys, NamesAsTheTerminalLabelsThem) {
  const struct {
    int32_t key;
    const char16_t* name;
  } kNames[] = {
      {1, u"Return"},
      {16, u"Cursor Left "},
      {13, u"Shift Down Arrow"},
      {60, u"Linefeed"},
      {85, u"F16"},
      {105, u"Shifted F16"},
      {110, u"Control F1"},
      {201, u"FUNCT - < ~ >"},
      {202, u"FUNCT - < ! >"},
      {214, u"FUNCT - < | >"},
      {218, u"FUNCT - < \" >"},
      {225, u"FUNCT - < A >"},
      {226, u"FUNCT - < B >  (Cycle Back)"},
      {227, u"FUNCT - < C >  (Cycle)"},
      {230, u"FUNCT - < F >  (Line Feed)"},
      {231, u"FUNCT - < G >  (Goto)"},
      {234, u"FUNCT - < I >  (Interrupt)"},
      {237, u"FUNCT - < L >  (Line)"},
      {238, u"FUNCT - < M >  (Mark)"},
      {241, u"FUNCT - < P >  (No Pause)"},
      {243, u"FUNCT - < R >  (Redisplay)"},
      {246, u"FUNCT - < U >  (Underline)"},
      {251, u"FUNCT - < Z >"},
      {301, u"FUNCT - < ` >"},
      {302, u"FUNCT - < 11 >"},
      {310, u"FUNCT - < 19 >"},
      {311, u"FUNCT - < 0 >"},
      {317, u"FUNCT - < \\ >"},
      {330, u"FUNCT - < a >"},
      {356, u"FUNCT - < SPACE >"},
      {371, u"FUNCT - < F12 >"},
  };
  for (const auto& name : kNames) EXPECT_EQ(NameOf(name.key), name.name) << name.key;
}

// Every FUNCT key sends SOH, its character and CR, or LF for letters and
// digits; the character is the one its name shows (the digits' names read
// "1" before them, FUNCT with F1 to F12 the shifted digits' row).
TEST(Strat102Keys, EveryFunctKeySendsItsCharacter) {
  // Indexed by the F number less one: F1 gives "!", F10 gives ")" and F12, at index 11, gives "+".
  const std::u16string kFRow = u"!@#$%^&*()_+";
  StratusHarness f(strat102::Descriptor());
  int32_t functKeys = 0;
  for (const EmKeyListEntry* entry = Keys().names; entry->id >= 0; ++entry) {
    const std::u16string name = entry->name;
    if (!name.starts_with(u"FUNCT - < ")) continue;
    ++functKeys;
    // The prefix is 10 characters long, and the text runs from there to the next " >". A remark
    // after it is dropped: "FUNCT - < F >  (Line Feed)" leaves "F".
    const std::u16string inner = name.substr(10, name.find(u" >", 10) - 10);
    // The first character is right for one-character names, and the lines below replace it for the
    // longer ones. "19" becomes "9", and "F12" becomes "+". The size checks keep the plain keys
    // "1" and "F" out of those cases.
    char16_t character = inner[0];
    if (inner == u"SPACE") character = u' ';
    if (inner.size() == 2 && inner[0] == u'1') character = inner[1];
    if (inner.size() >= 2 && inner[0] == u'F') character = kFRow[std::stoul(Utf16ToUtf8(inner.substr(1))) - 1];
    // Judged on the character sent and not on the name: FUNCT with F1 sends "!" and so ends in CR,
    // while FUNCT with A ends in LF.
    const bool alphanumeric = (character >= u'0' && character <= u'9') || (character >= u'A' && character <= u'Z') ||
                              (character >= u'a' && character <= u'z');
    EXPECT_EQ(f.KeyString(entry->id, true), std::u16string({0x01, character, alphanumeric ? u'\n' : u'\r'}))
        << Utf16ToUtf8(name);
  }
  // The terms follow the id groups in kNameOrder: 201 to 221, 225 to 251 without 233, 301, 302 to
  // 311, 315 to 324, 330 to 355, 356, and 360 to 371, 107 keys in all. The loop skips a name whose
  // prefix differs, and this count is what would show it.
  EXPECT_EQ(functKeys, 21 + 26 + 1 + 10 + 10 + 26 + 1 + 12);
}

TEST(Strat102Keys, TheFourKeyStringTables) {
  const std::span<const DefaultKeyStringTable> tables = Keys().strings;
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(tables[0].strings.size(), 110u);
  EXPECT_EQ(tables[1].strings.size(), 41u);
  EXPECT_EQ(tables[2].strings.size(), 32u);
  EXPECT_EQ(tables[3].strings.size(), 32u);
  // The first three tables start enabled and the fourth does not. The last two hold the same keys,
  // so two strings would compete for each F key if both were on.
  EXPECT_EQ(Values(tables[0].enabled, tables[1].enabled, tables[2].enabled, tables[3].enabled),
            Values<uint16_t>(1, 1, 1, 0));
  // Table 1: keys 10 to 60 in id order; tables 2 and 3 the same 32 F keys.
  for (size_t i = 1; i < tables[1].strings.size(); ++i)
    EXPECT_LT(tables[1].strings[i - 1].key, tables[1].strings[i].key);
  EXPECT_EQ(tables[1].strings.front().key, 10);
  EXPECT_EQ(tables[1].strings.back().key, 60);
  for (size_t i = 0; i < 32; ++i) {
    EXPECT_EQ(tables[2].strings[i].key, tables[3].strings[i].key);
    // F1 to F16 are 70 to 85 and their shifted forms 90 to 105: index 15 gives 85, index 16 gives
    // 90 and index 31 gives 105.
    EXPECT_EQ(tables[2].strings[i].key, i < 16 ? 70 + i : 90 + i - 16);
  }
  // Every string belongs to a named key, and no key has two.
  std::set<uint16_t> keys;
  // The fourth table stays out because it repeats the keys of the third, and each insert would
  // then fail.
  for (size_t t = 0; t < 3; ++t)
    for (const KeyStringEntry& entry : tables[t].strings) {
      EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
      EXPECT_NE(NameOf(entry.key), u"(no name)") << entry.key;
    }
}

TEST(Strat102Keys, TheDefaultKeyMap) {
  std::set<uint16_t> pcKeys;
  std::set<int16_t> mapped;
  size_t pairs = 0;
  // A PC key of 0 ends the map, so 0 can't be mapped itself.
  for (const KeyPair* pair = Keys().map; pair->pcKey != 0; ++pair, ++pairs) {
    // A PC key may appear once, but several may lead to one terminal key, as 0x0125 and 0x4125
    // both do to key 17. That is why the pairs are counted apart from the set of mapped keys.
    EXPECT_TRUE(pcKeys.insert(pair->pcKey).second) << std::hex << pair->pcKey;
    EXPECT_NE(NameOf(pair->emulationKey), u"(no name)") << pair->emulationKey;
    mapped.insert(pair->emulationKey);
  }
  EXPECT_EQ(pairs, 183u);
  // Named keys that no PC key reaches by default, among them F16 (85) and Shifted F16 (105).
  const int16_t kUnmapped[] = {11, 21, 22, 23, 24, 25,  39,  40,  41,  50,  51,  52,  53, 56,
                               57, 82, 83, 84, 85, 102, 103, 104, 105, 122, 123, 124, 125};
  for (int16_t key : kUnmapped) EXPECT_EQ(mapped.count(key), 0u) << key;
}

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt,
// 0x4000 grey key.
TEST(Strat102Keys, PcKeysInAndBytesOut) {
  // Some strings are split after "\x01" because a hex escape takes in every hex digit that
  // follows: "\x01" and "B" written together would be one character. A key of 0 means the PC key
  // is unmapped, as 0x0441 is; 0x0270 is mapped, to Control F1, but that key sends nothing.
  const struct {
    uint16_t pcKey;
    int16_t key;
    std::string sent;
  } kCases[] = {
      {0x0070, 70, "\x01@\r"},
      {0x017B, 101, "\x01k\r"},
      {0x0270, 110, ""},
      {0x0431, 302,
       "\x01"
       "1\n"},
      {0x0430, 311,
       "\x01"
       "0\n"},
      {0x0531, 202, "\x01!\r"},
      {0x0530, 211, "\x01)\r"},
      {0x0125, 17, "\x1b[D"},
      {0x4125, 17, "\x1b[D"},
      {0x0128, 13, "\n"},
      {0x0025, 16, "\b"},
      {0x4024, 10, "\x1e"},
      {0x0442, 226,
       "\x01"
       "B\n"},
      {0x0641, 225,
       "\x01"
       "A\n"},
      {0x0441, 0, ""},
      {0x0542, 331,
       "\x01"
       "b\n"},
      {0x04C0, 301, "\x01`\r"},
      {0x05C0, 201, "\x01~\r"},
      {0x05DC, 214, "\x01|\r"},
      {0x0520, 356, "\x01 \r"},
      {0x0470, 360, "\x01!\r"},
      {0x047B, 371, "\x01+\r"},
      {0x001B, 6, "\x1b"},
      {0x000D, 1, "\r"},
      {0x010D, 60, "\n"},
      {0x410D, 59, "\r\n"},
      {0x4021, 38, "\x1bT"},
      {0x037A, 26, "\x1bP"},
  };
  for (const auto& keyCase : kCases) {
    // Sent() accumulates, so a new harness for each case keeps the bytes of one key apart from the
    // next.
    StratusHarness f(strat102::Descriptor());
    // Checking the lookup before the press tells a wrong mapping from a wrong string.
    EXPECT_EQ(f.Session().KeyMap().Lookup(keyCase.pcKey), keyCase.key) << std::hex << keyCase.pcKey;
    f.PressPcKey(keyCase.pcKey);
    EXPECT_EQ(f.Sent(), keyCase.sent) << std::hex << keyCase.pcKey;
  }
}

// F1 to F16 and Shifted F1 to Shifted F16 send the strings of the
// function-key set in force.
TEST(Strat102Keys, TheFunctionKeySets) {
  // In these samples the set 2 character is the set 1 character plus 0x10: "@" (0x40) becomes "P"
  // (0x50), and "o" (0x6F) becomes 0x7F.
  const struct {
    int16_t key;
    std::string set1;
    std::string set2;
  } kKeys[] = {
      {kKeyF1, "\x01@\r", "\x01P\r"},
      {kKeyF16, "\x01O\r", "\x01_\r"},
      {kKeyShiftedF1, "\x01`\r", "\x01p\r"},
      {kKeyShiftedF16, "\x01o\r", "\x01\x7f\r"},
  };
  for (const auto& key : kKeys) {
    StratusHarness f(strat102::Descriptor());
    f.PressKey(key.key);
    EXPECT_EQ(f.Sent(), key.set1) << key.key;
    f.Terminal().SelectFunctionKeySet(2);
    f.PressKey(key.key);
    EXPECT_EQ(f.Sent(), key.set1 + key.set2) << key.key;
    // The reset puts set 1 back but leaves the record of sent bytes, so the expected text keeps
    // growing.
    f.Terminal().FullReset();
    f.PressKey(key.key);
    EXPECT_EQ(f.Sent(), key.set1 + key.set2 + key.set1) << key.key << ": a reset selects set 1";
  }
}

// A string the host or the user gave a key hides its default, whichever
// table holds it.
TEST(Strat102Keys, ASessionStringHidesTheDefaultInEveryTable) {
  // F1 and Shifted F16 have a default in both function-key sets, so each key is pressed again
  // after the switch to set 2. A default showing through would replace one "mine" in the result.
  for (int16_t key : {kKeyEscape, kKeyFunctA, kKeyCursorHome, kKeyF1, kKeyShiftedF16}) {
    StratusHarness f(strat102::Descriptor());
    // The last argument is the length of the text, 4 for "mine", and must change with it.
    f.Session().SetKeyString(key, u"mine", 4);
    f.PressKey(key);
    f.Terminal().SelectFunctionKeySet(2);
    f.PressKey(key);
    EXPECT_EQ(f.Sent(), "minemine") << key;
  }
}

}  // namespace
}  // namespace ql::stratus::test
