// The keyboard: the default strings, the lock, host-programmed keys and
// their chains, and Shift's label rows.
#include <gtest/gtest.h>

#include <string>

#include "addsharness.h"
#include "termvpa/addstables.h"

namespace ql::termvpa::test {
namespace {

// While the keyboard is locked every key beeps and sends nothing; typed
// text still reaches the host.
TEST(AddsKeys, ALockedKeyboardBeepsForEveryKey) {
  for (const char* lock : {"\x04", "\x1b" "5", "\x1b#"}) {
    AddsHarness adds;
    adds.Feed(lock);
    int32_t keys = 0;
    for (const EmKeyListEntry* entry = KeyNames(); entry->id >= 0; ++entry, ++keys) adds.PressKey(entry->id);
    EXPECT_EQ(keys, kKeyNameCount);
    EXPECT_EQ(adds.Sent(), "") << lock + 1;
    EXPECT_EQ(adds.Bells(), keys) << lock + 1;
    adds.Type(u"typed");
    EXPECT_EQ(adds.Sent(), "typed") << lock + 1;
  }
}

TEST(AddsKeys, DefaultStrings) {
  struct Expected {
    int32_t key;
    std::string sent;
  };
  const Expected expected[] = {
      {kKeyEnter, "\r"},          {kKeyBackspace, "\b"},       {kKeyUpArrow, "\x1a"},
      {kKeyDownArrow, "\n"},      {kKeyRightArrow, "\x06"},    {kKeyLeftArrow, "\x15"},
      {kKeyHome, "\x01"},         {kKeyShiftHome, "\x01"},     {kKeyShiftTab, "\x1bI"},
      {kKeyF1, "\x02" "1\r"},     {kKeyF16, "\x02" "0\r"},     {kKeyShiftF1, "\x02!\r"},
      {kKeyShiftF2, "\x02`\r"},   {kKeyShiftF16, "\x02 \r"},   {kKeyNumPad1, "1"},
      {kKeyReplace, "\x1bq"},     {kKeyShiftEscape, ""},
  };
  for (const Expected& key : expected) {
    AddsHarness adds;
    adds.PressKey(key.key);
    EXPECT_EQ(adds.Sent(), key.sent) << key.key;
  }
}

// From the PC keyboard through the default key map.
TEST(AddsKeys, PcKeys) {
  AddsHarness adds;
  adds.PressPcKey(0x0171, kNoCharacter, 1);  // Shift+F2
  adds.PressPcKey(0x0373, kNoCharacter, 3);  // Ctrl+Shift+F4: Shift F16
  adds.PressPcKey(0x4026);                   // Up
  adds.PressPcKey(0x4024);                   // Home
  EXPECT_EQ(adds.Sent(), "\x02`\r\x02 \r\x1a\x01");
}

// The index is the character's code: "0" is entry 48, Num Pad 1's.
TEST(AddsKeys, ProgrammingEntry48) {
  AddsHarness adds;
  adds.Feed("\x1b%01ntext\x19");
  EXPECT_EQ(adds.Terminal().ProgrammedKey(48).key, kKeyNumPad1);
  adds.PressKey(kKeyNumPad1);
  EXPECT_EQ(adds.Sent(), "text");
  EXPECT_EQ(adds.Line(0), "");
}

// The key sends what the host programmed: a "%" is no key-text notation
// and a NUL does not end it.
TEST(AddsKeys, TheKeySendsExactlyWhatTheHostProgrammed) {
  using namespace std::string_literals;
  AddsHarness adds;
  adds.Feed("\x1b%01n50%x1b\0z\x19"s);
  adds.PressKey(kKeyNumPad1);
  EXPECT_EQ(adds.Sent(), "50%x1b\0z"s);
}

TEST(AddsKeys, AChainOfTwoEntries) {
  AddsHarness adds;
  adds.Feed("\x1b%011first\x19\x1b%11nsecond\x19");
  adds.PressKey(kKeyNumPad1);
  EXPECT_EQ(adds.Sent(), "firstsecond");
}

// A chain that comes back to an entry it ran ends there.
TEST(AddsKeys, ALoopingChainEnds) {
  AddsHarness adds;
  adds.Feed("\x1b%011a\x19\x1b%110b\x19");
  adds.PressKey(kKeyNumPad1);
  EXPECT_EQ(adds.Sent(), "ab");
  adds.PressKey(kKeyNumPad2);
  EXPECT_EQ(adds.Sent(), "abba");
}

// A next index outside the table ends the chain.
TEST(AddsKeys, ANextIndexPastTheTableEndsTheChain) {
  AddsHarness adds;
  adds.Feed("\x1b%01~only\x19");
  adds.PressKey(kKeyNumPad1);
  EXPECT_EQ(adds.Sent(), "only");
}

// Bit 1: the string is obeyed as host data, before further host data.
TEST(AddsKeys, AProgrammedKeyRunsLocally) {
  AddsHarness adds;
  adds.Feed("\x1b%02nlocal\x0c" "clear\x19");
  adds.PressKey(kKeyNumPad1);
  EXPECT_EQ(adds.Sent(), "");
  adds.Feed("!");
  EXPECT_EQ(adds.Line(0), "clear!");
}

// Releasing Shift writes the unshifted labels, blank as they are; pressing
// it the shifted ones while the host asked for them.
TEST(AddsKeys, ShiftWritesTheLabelRows) {
  AddsHarness adds;
  adds.Feed("\x1b" "fmessage\r");
  adds.PressPcKey(0x10, kNoCharacter, 1);
  EXPECT_EQ(adds.Line(24), " message");
  adds.ReleasePcKey(0x10, 0);
  EXPECT_EQ(adds.Line(24), "");
  adds.Feed("\x1bz\x7f\x1b" "fagain\r");
  EXPECT_TRUE(adds.Terminal().ShiftedLabels());
  adds.PressPcKey(0x10, kNoCharacter, 1);
  EXPECT_EQ(adds.Line(24), "");
}

}  // namespace
}  // namespace ql::termvpa::test
