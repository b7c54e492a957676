// The keys against the ibm3164 terminfo entry: in Echo mode each PC key
// sends what the entry says the key sends (the turnaround character CR).
#include <gtest/gtest.h>

#include <string>

#include "term3164harness.h"
#include "testing/tput.h"

namespace ql::term3164::test {
namespace {

using ql::testing::Tput;

struct EntryKey {
  const char* capability;
  uint16_t pcKey;
};

// Without this, gtest would print a failing key as raw bytes. The cases are given no names of
// their own, so the capability is what identifies one.
std::ostream& operator<<(std::ostream& out, const EntryKey& k) { return out << k.capability; }

constexpr EntryKey kEntryKeys[] = {
    {"kcuu1", 0x4026}, {"kcud1", 0x4028}, {"kcuf1", 0x4027}, {"kcub1", 0x4025}, {"khome", 0x4024},
    {"kbs", 0x0008},   {"kcbt", 0x4023},  {"kclr", 0x4021},  {"kdch1", 0x402E}, {"kdl1", 0x422E},
    {"kil1", 0x042D},  {"ked", 0x4222},   {"kel", 0x4022},
};

class Term3164EntryKeys : public ::testing::TestWithParam<EntryKey> {};

TEST_P(Term3164EntryKeys, SendWhatTheEntrySays) {
  Term3164Harness t;
  t.PressPcKey(GetParam().pcKey);
  EXPECT_EQ(t.Sent(), Tput("ibm3164", GetParam().capability));
}

INSTANTIATE_TEST_SUITE_P(Ibm3164Entry, Term3164EntryKeys, ::testing::ValuesIn(kEntryKeys));

// The low byte runs from 0x70 to 0x7B and starts over after F12 with 0x100 added: F12 is 0x7B, F13
// is 0x170 and F24 is 0x17B. A harness for each key keeps one key's output out of the next
// comparison.
TEST(Term3164EntryFunctionKeys, F1ToF24) {
  for (int32_t n = 1; n <= 24; ++n) {
    Term3164Harness t;
    const auto pcKey = static_cast<uint16_t>((n > 12 ? 0x100 : 0) + 0x70 + (n - 1) % 12);
    t.PressPcKey(pcKey);
    EXPECT_EQ(t.Sent(), Tput("ibm3164", "kf" + std::to_string(n))) << n;
  }
}

TEST(Term3164EntryFunctionKeys, InsertKeyByItsSetting) {
  Term3164Harness insSp;
  ASSERT_EQ(insSp.SetInteger(u"InsertKey", 1), 0);
  insSp.PressPcKey(0x402D);
  EXPECT_EQ(insSp.Sent(), Tput("ibm3164", "kich1"));

  // InsertKey keeps its default here: the key sends nothing and switches insert mode on in the
  // terminal itself.
  Term3164Harness toggle;
  toggle.PressPcKey(0x402D);
  EXPECT_EQ(toggle.Sent(), "");
  EXPECT_TRUE(toggle.Terminal().InsertOn());
}

}  // namespace
}  // namespace ql::term3164::test
