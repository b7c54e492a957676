// The keys against the ibm3151 terminfo entry: in Echo mode each PC key
// sends what the entry says the key sends (the turnaround character CR).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "term3151harness.h"
#include "testing/tput.h"

namespace ql::term3151::test {
namespace {

using ql::testing::Tput;

struct EntryKey {
  const char* capability;
  uint16_t pcKey;
};

std::ostream& operator<<(std::ostream& out, const EntryKey& k) { return out << k.capability; }

constexpr EntryKey kEntryKeys[] = {
    {"kcuu1", 0x4026}, {"kcud1", 0x4028}, {"kcuf1", 0x4027}, {"kcub1", 0x4025}, {"khome", 0x4024},
    {"kbs", 0x0008},   {"kcbt", 0x0109},  {"kclr", 0x4021},  {"kdch1", 0x402E}, {"kdl1", 0x442E},
    {"kil1", 0x442D},  {"ked", 0x4422},   {"kel", 0x4022},
};

class Term3151EntryKeys : public ::testing::TestWithParam<EntryKey> {};

TEST_P(Term3151EntryKeys, SendWhatTheEntrySays) {
  Term3151Harness t;
  t.PressPcKey(GetParam().pcKey);
  EXPECT_EQ(t.Sent(), Tput("ibm3151", GetParam().capability));
}

INSTANTIATE_TEST_SUITE_P(Ibm3151Entry, Term3151EntryKeys, ::testing::ValuesIn(kEntryKeys));

TEST(Term3151EntryFunctionKeys, F1ToF24ByTheEntryAndF25ToF36WithoutIt) {
  for (int32_t n = 1; n <= 36; ++n) {
    Term3151Harness t;
    const auto pcKey = static_cast<uint16_t>((n > 24 ? 0x300 : n > 12 ? 0x100 : 0) + 0x70 + (n - 1) % 12);
    t.PressPcKey(pcKey);
    const std::string capability = "kf" + std::to_string(n);
    if (n <= 24) {
      EXPECT_EQ(t.Sent(), Tput("ibm3151", capability)) << n;
      continue;
    }
    // F25 to F36 send ESC QM a to ESC QM l and the turnaround character;
    // tput finds no such capability in the entry.
    EXPECT_EQ(t.Sent(), std::string("\x1b\"") + static_cast<char>('a' + n - 25) + "\r") << n;
    EXPECT_NE(std::system(("tput -Tibm3151 " + capability + " >/dev/null 2>&1").c_str()), 0) << capability;
  }
}

TEST(Term3151EntryFunctionKeys, InsertKeyByItsSetting) {
  Term3151Harness insertSpace;
  ASSERT_EQ(insertSpace.SetInteger(u"InsertKey", 1), 0);
  insertSpace.PressPcKey(0x402D);
  EXPECT_EQ(insertSpace.Sent(), Tput("ibm3151", "kich1"));

  Term3151Harness toggle;
  toggle.PressPcKey(0x402D);
  EXPECT_EQ(toggle.Sent(), "");
  EXPECT_TRUE(toggle.Terminal().Insert());
}

}  // namespace
}  // namespace ql::term3151::test
