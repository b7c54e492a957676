// The keyboard: the key map as the base installs it, the key strings, the
// Auto LF rule of the Return key, and the keys against the system's
// terminfo entry "vip" (ncurses-base), which describes this terminal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "bull7800/bull7800keys.h"
#include "bull7800harness.h"
#include "emulbase/emulsession.h"
#include "testing/emulationscript.h"
#include "testing/tput.h"
#include "text/utf16.h"

namespace ql::bull::test {
namespace {

using ql::testing::EmulationScript;
using ql::testing::Tput;

TEST(Bull7800Keys, Script) {
  const EmulationScript script =
      EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/emulation/blockmode/bull7800/tests/scripts/keys.script");
  EXPECT_THAT(script.Run(Harness()), ::testing::IsEmpty());
}

TEST(Bull7800Keys, TheMapMatchesTheTerminalsOrder) {
  Bull7800Harness t;
  const KeyPair* map = KeyMap();
  int pairs = 0;
  while (map[pairs].pcKey != 0) ++pairs;
  EXPECT_EQ(pairs, 64) << "Local and Reset to Initial State, without a PC key, are left out";
  EXPECT_EQ(map[0].pcKey, 0x0021);
  EXPECT_EQ(map[0].emulationKey, kKeySetAttribute);
  EXPECT_EQ(map[pairs - 1].emulationKey, kKeyUpArrow);
  int names = 0;
  while (KeyNames()[names].id >= 0) ++names;
  EXPECT_EQ(names, kKeyCount);
  EXPECT_EQ(KeyNames()[0].id, kKeySetAttribute);
  EXPECT_EQ(KeyNames()[names - 1].id, kKeyUpArrow);
  EXPECT_EQ(KeyDescriptions().size(), static_cast<size_t>(kKeyCount + 1));
  EXPECT_EQ(KeyDescriptions()[names].id, -1);
}

// The key map as the base installs it: where keys share a PC key the
// first in the terminal's order wins; the keys without a keyboard key of
// their own are not reached.
TEST(Bull7800Keys, TheInstalledMapResolvesSharedKeys) {
  Bull7800Harness t;
  const struct {
    uint16_t pcKey;
    int16_t key;
  } kKeys[] = {
      {0x000D, kKeyReturn},          {0x4026, kKeyUpArrow},      {0x4023, kKeyEraseEndOfField},
      {0x4223, kKeyCharMode},        {0x0009, kKeyTab},          {0x0002, kKeyBreak},
      {0x0021, kKeySetAttribute},    {0x4021, 0},                {0x420D, kKeyControlTransmit},
      {0x0270, kKeyAutoLf},          {0x4123, kKeyTextMode},     {0x0000, 0},
  };
  for (const auto& key : kKeys) EXPECT_EQ(t.Session().KeyMap().Lookup(key.pcKey), key.key) << key.pcKey;
  EXPECT_EQ(t.Session().KeyMap().Count(), 64);
}

TEST(Bull7800Keys, ReturnFollowsAutoLf) {
  Bull7800Harness t;
  t.Terminal().Configuration().AutoLF = true;
  t.Terminal().ApplySettings();
  t.PressPcKey(0x0D);
  EXPECT_EQ(t.Sent(), "\r\n");
  t.Terminal().Configuration().AutoLF = false;
  t.Terminal().ApplySettings();
  t.PressPcKey(0x0D);
  EXPECT_EQ(t.Sent(), "\r\n\r");
}

// The key of each capability of the entry and the string the entry gives.
struct EntryKey {
  const char* capability;
  int16_t key;
};

constexpr EntryKey kEntryKeys[] = {
    {"kcuu1", kKeyUpArrow},       {"kcud1", kKeyDownArrow},      {"kcuf1", kKeyRightArrow},
    {"kcub1", kKeyLeftArrow},     {"khome", kKeyHome},           {"kbs", kKeyBackspace},
    {"kcbt", kKeyBackTab},        {"kclr", kKeyClear},           {"kdch1", kKeyDeleteCharacter},
    {"kdl1", kKeyDeleteLine},     {"kil1", kKeyInsertLine},      {"kel", kKeyEraseEndOfField},
    {"ked", kKeyEraseEndOfPage},  {"kich1", kKeyInsertMode},     {"krmir", kKeyInsertModeReset},
    {"ktbc", kKeyInitializeTabs}, {"kctab", kKeyClearTab},       {"khts", kKeySetTab},
    {"kind", kKeyScrollUp},       {"kri", kKeyScrollDown},
};

TEST(Bull7800Keys, TheKeysSendWhatTheVipEntrySays) {
  Bull7800Harness t;
  for (const EntryKey& entry : kEntryKeys)
    EXPECT_EQ(Utf16ToUtf8(t.KeyString(entry.key, true)), Tput("vip", entry.capability)) << entry.capability;
  for (int f = 0; f < 12; ++f) {
    const std::string plain = "kf" + std::to_string(f + 1);
    const std::string shifted = "kf" + std::to_string(f + 21);
    EXPECT_EQ(Utf16ToUtf8(t.KeyString(kKeyF1 + f, true)), Tput("vip", plain.c_str())) << plain;
    EXPECT_EQ(Utf16ToUtf8(t.KeyString(kKeyShiftF1 + f, true)), Tput("vip", shifted.c_str())) << shifted;
  }
}

}  // namespace
}  // namespace ql::bull::test
