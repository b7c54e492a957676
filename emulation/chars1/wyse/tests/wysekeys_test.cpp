// The Wyse keyboard: what each key sends in the character and eight-bit key
// code sets, the sets switched by the host per session, the keys compared
// with the wy60 terminfo entry, the default map from PC keys, and the
// session's own strings winning over the module's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/tput.h"
#include "wyse/wysekeys.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

using ql::testing::Tput;

// What one key press sends.
std::string KeySends(WyseHarness& wyse, int32_t key) {
  const size_t before = wyse.Sent().size();
  wyse.PressKey(key);
  return wyse.Sent().substr(before);
}

std::string Soh(char c) { return std::string("\x01") + c + "\r"; }

struct KeyCase {
  int32_t key;
  std::string characterCodes;
  std::string eightBit;
};

// Every key of the module's tables: the common keys send the same in both
// sets; keys without an eight-bit code send nothing there.
std::vector<KeyCase> KeyCases() {
  std::vector<KeyCase> cases = {
      {1, "\x1b", "\x1b"},       {13, "\t", "\t"},           {78, "\b", "\b"},        {80, "\r", "\r"},
      {3, "\x1bT", "\x1bT"},     {7, "\x1bY", "\x1bY"},      {8, "\x1br", "\x1br"},   {11, "\x1bK", "\x1bK"},
      {12, "\x1bJ", "\x1bJ"},    {14, "\x1bI", "\x1bI"},     {98, "\x1b" "7", "\x1b" "7"},
      {15, "\x0b", "\xd3"},      {16, "\n", "\xd2"},         {17, "\x0c", "\xd1"},    {18, "\b", "\xd0"},
      {6, "\x1bW", "\xdd"},      {4, "\x1e", "\xd4"},        {5, "\x1bq", "\xf5"},    {61, ".", "\xce"},
      {62, "\r", "\xba"},        {63, "-", "\xcd"},          {64, "+", ""},           {65, "/", ""},
      {66, "*", ""},             {67, "\x1br", "\xf5"},      {68, "\x1bT", "\xb1"},   {69, "\n", "\xd2"},
      {70, "\x1bK", "\xb3"},     {71, "\b", "\xd0"},         {72, "5", "\xb5"},       {73, "\x0c", "\xd1"},
      {74, "\x1e", "\xd4"},      {75, "\x0b", "\xd3"},       {76, "\x1bJ", "\xb9"},   {77, "\x7f", "\xce"},
      {91, "\x1bQ", ""},         {92, "\x1bW", ""},          {93, "\x1b" "E", ""},    {94, "\x1bR", ""},
  };
  for (int32_t i = 0; i < 16; ++i) {
    cases.push_back({19 + i, Soh(char('@' + i)), i < 12 ? std::string(1, char(0x80 + i)) : ""});
    cases.push_back({35 + i, Soh(char(0x60 + i)), i < 12 ? std::string(1, char(0x90 + i)) : ""});
  }
  for (int32_t i = 0; i < 10; ++i) cases.push_back({51 + i, std::string(1, char('0' + i)), std::string(1, char(0xb0 + i))});
  for (int32_t i = 0; i < 12; ++i) {
    cases.push_back({100 + i, std::string(1, char(0x80 + i)), std::string(1, char(0x80 + i))});
    cases.push_back({120 + i, std::string(1, char(0x90 + i)), std::string(1, char(0x90 + i))});
  }
  for (int32_t i = 0; i < 4; ++i) {
    cases.push_back({112 + i, "", ""});
    cases.push_back({132 + i, "", ""});
  }
  // Keys in no table send nothing.
  for (int32_t key : {2, 9, 10, 79, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90}) cases.push_back({key, "", ""});
  return cases;
}

TEST(WyseKeys, EveryKeyInBothCodeSets) {
  WyseHarness wyse;
  const std::vector<KeyCase> cases = KeyCases();
  for (const KeyCase& c : cases) EXPECT_EQ(KeySends(wyse, c.key), c.characterCodes) << "key " << c.key;
  wyse.Feed("\x1b~3");
  EXPECT_TRUE(wyse.Terminal().KeySetEnabled(kEightBitSet));
  EXPECT_FALSE(wyse.Terminal().KeySetEnabled(kCharacterCodeSet));
  for (const KeyCase& c : cases) EXPECT_EQ(KeySends(wyse, c.key), c.eightBit) << "eight-bit key " << c.key;
  wyse.Feed("\x1b~2");
  for (const KeyCase& c : cases) EXPECT_EQ(KeySends(wyse, c.key), c.characterCodes) << "back, key " << c.key;
}

TEST(WyseKeys, EachSessionKeepsItsOwnCodeSet) {
  WyseHarness first;
  WyseHarness second;
  first.Feed("\x1b~3");
  EXPECT_EQ(KeySends(first, kKeyF1), "\x80");
  EXPECT_EQ(KeySends(second, kKeyF1), Soh('@'));
  EXPECT_EQ(KeySends(second, 15), "\x0b");
}

TEST(WyseKeys, CodeSetSurvivesAReset) {
  WyseHarness wyse;
  wyse.Feed("\x1b~3");
  wyse.Terminal().Reset(0, 0, 0);
  EXPECT_EQ(KeySends(wyse, 15), "\xd3");
  EXPECT_TRUE(wyse.Terminal().KeySetEnabled(kSpareKeySet)) << "the reset switches the empty table on";
}

TEST(WyseKeys, SessionStringWinsUntilTheHostClearsThem) {
  WyseHarness wyse;
  wyse.Session().SetKeyString(kKeyF1, u"mine", 4);
  EXPECT_EQ(KeySends(wyse, kKeyF1), "mine");
  wyse.Feed("\x1b~3");
  EXPECT_EQ(KeySends(wyse, kKeyF1), "mine") << "over every module table";
  wyse.Feed("\x1b" "cU");
  EXPECT_EQ(KeySends(wyse, kKeyF1), "\x80") << "the module default again, the set kept";
}

TEST(WyseKeys, HostClearOfKeysIsNotAWyse50Control) {
  WyseHarness wyse;
  wyse.Terminal().personality = TWyseProperties::kWyse50;
  wyse.Session().SetKeyString(kKeyF1, u"mine", 4);
  wyse.Feed("\x1b" "cU");
  EXPECT_EQ(KeySends(wyse, kKeyF1), "mine");
}

// The keys a host program reads through the wy60 entry.
TEST(WyseKeys, MatchTheWy60Entry) {
  WyseHarness wyse;
  struct Capability {
    const char* name;
    int32_t key;
  };
  std::vector<Capability> capabilities = {
      {"kcuu1", 15}, {"kcud1", 16}, {"kcuf1", 17}, {"kcub1", 18}, {"khome", 4},  {"kbs", 78},
      {"kcbt", 14},  {"kdch1", 6},  {"kich1", 91}, {"kdl1", 94},  {"kil1", 93},  {"kel", 3},
      {"ked", 7},    {"knp", 11},   {"kpp", 12},   {"kent", 98},
  };
  const std::vector<std::string> functionKeys = {"kf1",  "kf2",  "kf3",  "kf4",  "kf5",  "kf6",  "kf7",  "kf8",
                                                 "kf9",  "kf10", "kf11", "kf12", "kf13", "kf14", "kf15", "kf16"};
  for (size_t i = 0; i < functionKeys.size(); ++i)
    capabilities.push_back({functionKeys[i].c_str(), kKeyF1 + static_cast<int32_t>(i)});
  for (const Capability& c : capabilities) {
    const std::string expected = Tput("wy60", c.name);
    ASSERT_FALSE(expected.empty()) << c.name;
    EXPECT_EQ(KeySends(wyse, c.key), expected) << c.name;
  }
}

// PC keys as the kernel delivers them reach the module's keys.
TEST(WyseKeys, DefaultMapFromPcKeys) {
  WyseHarness wyse;
  struct PcCase {
    uint16_t pcKey;
    std::string sends;
  };
  const PcCase cases[] = {
      {0x0070, Soh('@')},        // F1
      {0x0170, Soh('`')},        // Shift F1
      {0x0470, Soh('L')},        // Alt F1: F13
      {0x0570, Soh('l')},        // Alt Shift F1: Shift F13
      {0x0270, "\x80"},          // Control F1
      {0x4026, "\x0b"},          // Up Arrow
      {0x0026, "\x0b"},          // keypad Up Arrow
      {0x4024, "\x1e"},          // Home
      {0x4424, ""},              // Alt Home: Shift Home, no string
      {0x4423, "\x1bY"},         // Alt End: Shift End
      {0x4022, "\x1bK"},         // Page Down
      {0x0009, "\t"},            // Tab
      {0x0109, "\x1bI"},         // Shift Tab
      {0x400D, "\r"},            // keypad Enter
      {0x0062, "2"},             // keypad 2
      {0x002E, "\x7f"},          // keypad Delete
      {0x426F, "\x1bQ"},         // Control keypad /: Insert Character
      {0x046A, "\x1bR"},         // Alt keypad *: Delete Line
      {0x0253, "\x1b" "7"},      // Control S: Send
  };
  for (const PcCase& c : cases) {
    const size_t before = wyse.Sent().size();
    wyse.PressPcKey(c.pcKey);
    EXPECT_EQ(wyse.Sent().substr(before), c.sends) << std::hex << c.pcKey;
  }
}

TEST(WyseKeys, NamesAndTables) {
  const auto names = KeyNames();
  ASSERT_EQ(names.size(), kKeyCount + 1);
  EXPECT_EQ(std::u16string(names[0].name), u"Auxiliary Print Toggle");
  EXPECT_EQ(names[kKeyCount].id, -1);
  // F1 first, then F10's group, F1's other forms after F16's.
  EXPECT_EQ(std::u16string(names[11].name), u"F1");
  EXPECT_EQ(std::u16string(names[12].name), u"F10");
  EXPECT_EQ(std::u16string(names[13].name), u"Control F10");
  EXPECT_EQ(std::u16string(names[40].name), u"Control F1");
  EXPECT_EQ(std::u16string(names[kKeyCount - 1].name), u"Up Arrow");
  bool padPageDown = false;
  for (const EmKeyListEntry& entry : names.first(kKeyCount))
    if (entry.id == 70) padPageDown = std::u16string(entry.name) == u"Num Pad Pg Dn ";
  EXPECT_TRUE(padPageDown) << "the name keeps its trailing blank";
  EXPECT_EQ(KeyMap().size(), 127u);
  EXPECT_EQ(KeyMap().back().pcKey, 0);
  const auto rows = KeyDescriptions();
  ASSERT_EQ(rows.size(), kKeyCount + 1);
  for (size_t i = 0; i < kKeyCount; ++i) EXPECT_EQ(rows[i].id, names[i].id);
}

}  // namespace
}  // namespace ql::wyse::test
