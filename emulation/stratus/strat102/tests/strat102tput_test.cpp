// The STRAT102 keys against the key capabilities of the system's terminfo
// entries for the TeleVideo 950 and 955 (ncurses-term), whose identities the
// terminal shares.
#include <gtest/gtest.h>

#include <string>

#include "strat102/strat102profile.h"
#include "stratus/stratuskeys.h"
#include "stratusharness.h"
#include "testing/tput.h"

namespace ql::stratus::test {
namespace {

using ql::testing::Tput;

struct KeyCapability {
  const char* capability;
  int16_t key;
};

// The editing keys of both entries and those only the 955's has.
constexpr KeyCapability kSharedKeys[] = {
    {"kcuu1", 14}, {"kcud1", 12}, {"kcuf1", 18}, {"kcub1", 16}, {"khome", 10}, {"kbs", 2},    {"kcbt", 22},
    {"kclr", 25},  {"kdch1", 32}, {"kdl1", 36},  {"kel", 39},   {"ked", 41},   {"kich1", 30}, {"kil1", 34},
};
constexpr KeyCapability kTvi955Keys[] = {
    {"khts", 21}, {"ktbc", 57}, {"kctab", 23}, {"knp", 50}, {"kpp", 51},
};

void ExpectKeysSendTheEntrys(const char* entry, std::span<const KeyCapability> keys) {
  for (const KeyCapability& key : keys) {
    StratusHarness f(strat102::Descriptor());
    f.PressKey(key.key);
    EXPECT_EQ(f.Sent(), Tput(entry, key.capability)) << entry << " " << key.capability;
  }
}

TEST(Strat102TputKeys, F1ToF11SendTheEntrysFunctionKeys) {
  for (const char* entry : {"tvi950", "tvi955"}) {
    for (int n = 1; n <= 11; ++n) {
      StratusHarness f(strat102::Descriptor());
      f.PressPcKey(static_cast<uint16_t>(0x70 + n - 1));
      EXPECT_EQ(f.Sent(), Tput(entry, "kf" + std::to_string(n))) << entry << " F" << n;
    }
  }
}

TEST(Strat102TputKeys, EditingKeysSendTheEntrysKeys) {
  ExpectKeysSendTheEntrys("tvi950", kSharedKeys);
  ExpectKeysSendTheEntrys("tvi955", kSharedKeys);
  ExpectKeysSendTheEntrys("tvi955", kTvi955Keys);
}

}  // namespace
}  // namespace ql::stratus::test
