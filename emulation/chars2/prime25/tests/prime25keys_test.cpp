// The keyboard: the default tables and their switches, Translate CR, the
// keypad, host-programmed keys kept byte for byte, and each session's
// tables its own.
#include <gtest/gtest.h>

#include <string>

#include "prime25harness.h"
#include "text/utf16.h"

namespace ql::prime25::test {
namespace {

constexpr uint16_t kPcF5 = 0x74;
constexpr uint16_t kPcShiftF5 = 0x174;
constexpr uint16_t kPcEnter = 0x0D;
constexpr uint16_t kPcKeypadPageUp = 0x21;
constexpr uint16_t kPcUp = 0x4026;
constexpr uint16_t kPcCtrlKeypadStar = 0x026A;

std::string SentBy(Prime25Harness& prime, uint16_t pcKey) {
  const size_t before = prime.Sent().size();
  prime.PressPcKey(pcKey);
  return prime.Sent().substr(before);
}

TEST(Prime25Keys, TheFunctionKeyTables) {
  struct Case {
    const char* control;
    uint16_t pcKey;
    std::string sent;
  };
  const Case cases[] = {
      {"", kPcF5, "\x02" "5\r"},
      {"", kPcShiftF5, "\x02%\r"},
      {"", kPcUp, "\x1a"},
      {"", kPcCtrlKeypadStar, "\x1bl"},
      {"\x1b~3", kPcF5, "\x84"},
      {"\x1b~3", kPcShiftF5, "\x94"},
      {"\x1b~3", kPcUp, "\xd3"},
      // Keys the 8-bit table lacks send nothing while it replaces the 7-bit one.
      {"\x1b~3", kPcCtrlKeypadStar, ""},
      {"\x1b~3\x1b~2", kPcF5, "\x02" "5\r"},
      // The main table stays whichever function-key table is on.
      {"\x1b~3", kPcEnter, "\r"},
  };
  for (const Case& c : cases) {
    Prime25Harness prime;
    prime.Feed(c.control);
    EXPECT_EQ(SentBy(prime, c.pcKey), c.sent) << c.control << " key " << c.pcKey;
  }
}

TEST(Prime25Keys, TranslateCr) {
  Prime25Harness prime;
  EXPECT_EQ(SentBy(prime, kPcEnter), "\r");
  prime.Set(u"CR\\LF", 1);
  EXPECT_EQ(SentBy(prime, kPcEnter), "\r\n");
  // A CR from the host feeds a line too.
  prime.Feed("\x1bY%%ab\rc");
  EXPECT_EQ(prime.Cursor(), std::make_pair(6, 1));
  prime.Set(u"CR\\LF", 0);
  EXPECT_EQ(SentBy(prime, kPcEnter), "\r");
}

TEST(Prime25Keys, TheKeypadWithoutNumLock) {
  Prime25Harness prime;
  EXPECT_EQ(SentBy(prime, kPcKeypadPageUp), "\x1bJ");
  const EmKeyListEntry* names = Descriptor().KeyNames;
  std::u16string name;
  for (; names->id >= 0; ++names)
    if (names->id == kKeyNumPadPgUp) name = names->name;
  EXPECT_EQ(name, u"Num Pad Pg Up");
}

// The host's text is the key's string as it came: "%" and all, outranking
// every default table.
TEST(Prime25Keys, HostProgrammedKeys) {
  Prime25Harness prime;
  prime.Feed("\x1bzALOGOUT\x7f\x1bzb50%\r1\x7f\x1bz 1234567890123456789012345678901234567890123456789012\x7f");
  for (const char* control : {"", "\x1b~3"}) {
    prime.Feed(control);
    prime.PressKey(kKeyF2);
    EXPECT_EQ(prime.Sent(), "LOGOUT") << control;
    prime.Kernel().sent.clear();
  }
  prime.PressKey(kKeyShiftF2 + 1);
  EXPECT_EQ(prime.Sent(), "50%\r1");
  prime.Kernel().sent.clear();
  prime.PressKey(kKeyShiftF1);
  EXPECT_EQ(prime.Sent(), "1234567890123456789012345678901234567890123456789");
  // A selector of no key programs nothing, and its text is not shown.
  prime.Feed("\x1bz!ignored\x7f");
  EXPECT_EQ(prime.Line(0), "");
}

// A reset ends a key's text or a status message the host had begun: what
// follows is shown.
TEST(Prime25Keys, AResetEndsWhatTheHostBegan) {
  for (const char* begun : {"\x1bzAPART", "\x1b" "Fmsg"}) {
    Prime25Harness prime;
    prime.Feed(begun);
    prime.Session().Reset(0, 0, 0);
    prime.Feed("shown\x7f");
    EXPECT_EQ(prime.Line(0), "shown") << begun;
    EXPECT_EQ(prime.KeyString(kKeyF1, false), u"(none)") << begun;
  }
}

TEST(Prime25Keys, TwoSessionsKeepTheirOwnTables) {
  Prime25Harness first;
  Prime25Harness second;
  first.Feed("\x1b~3");
  EXPECT_EQ(SentBy(first, kPcF5), "\x84");
  EXPECT_EQ(SentBy(second, kPcF5), "\x02" "5\r");
}

TEST(Prime25Keys, ALockedKeyboardSendsNothing) {
  Prime25Harness prime;
  prime.Feed("\x1b" "5");
  EXPECT_EQ(SentBy(prime, kPcF5), "");
  EXPECT_TRUE(prime.Terminal().KeyboardLocked());
  prime.Feed("\x1b" "6");
  EXPECT_EQ(SentBy(prime, kPcF5), "\x02" "5\r");
}

}  // namespace
}  // namespace ql::prime25::test
