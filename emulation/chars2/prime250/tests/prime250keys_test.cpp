// The keyboard: the key-string groups the host's modes switch, the Insert
// key's two strings, the lock, the default key map and two sessions each
// with its own switches.
#include <gtest/gtest.h>

#include <string>

#include "prime250harness.h"

namespace ql::prime250::test {
namespace {

// What one key press sends. Bytes sent earlier, replies to the host's sequences included, are
// dropped first, so one harness can be asked about several keys.
std::string Sends(Prime250Harness& prime, int32_t key) {
  prime.Kernel().sent.clear();
  prime.PressKey(key);
  return prime.Sent();
}

TEST(Prime250Keys, GroupsTheHostSwitches) {
  struct Case {
    const char* bytes;
    int32_t key;
    std::string sent;
  };
  // An empty string shows what a new session sends. The two strings that open with ESC P differ
  // only in their third character: with "(" PF1 gains the carriage return as after CSI 18 h, with
  // "!" it loses it again.
  const Case cases[] = {
      {"", kKeyReturn, "\r"},
      {"\x1b[1h", kKeyReturn, "\r\n"},
      {"\x1b[1h\x1b[1l", kKeyReturn, "\r"},
      {"", kKeyUpArrow, "\x1b[A"},
      {"\x1b[13l", kKeyUpArrow, ""},
      {"\x1b[13l", kKeyHome, ""},
      {"\x1b[13l", kKeyPageDown, ""},
      {"\x1b[13l\x1b[13h", kKeyUpArrow, "\x1b[A"},
      {"", kKeyF1, "\x1bO!"},
      {"", kKeyPf1, "\x1bOA"},
      {"\x1b[18h", kKeyPf1, "\x1bOA\r"},
      {"\x1bP~\x21\x28~~~~\x1b\\", kKeyPf1, "\x1bOA\r"},
      {"\x1b[18h\x1bP~!!~~~~\x1b\\", kKeyPf1, "\x1bOA"},
      {"", kKeyPa1, "\x1bN!"},
      {"", kKeyCtrlShPf12, "\x1bOv"},
      {"", kKeyEscape, "\x1b"},
      {"\x1b$H", kKeyEscape, ""},
      {"\x1b$H\x1b$I", kKeyEscape, "\x1b"},
      {"", kKeyHelp, "\x1b_1\x1b\\"},
      {"", kKeyCtrlBs, "\x7f"},
      // The Insert key toggles insert mode.
      {"", kKeyInsert, "\x1b[4h"},
      {"\x1b[4h", kKeyInsert, "\x1b[4l"},
      {"\x1b[4h\x1b[4l", kKeyInsert, "\x1b[4h"},
  };
  for (const Case& c : cases) {
    // A new session for each case, since the modes a case switches would otherwise carry over to
    // the next.
    Prime250Harness prime;
    prime.Feed(c.bytes);
    EXPECT_EQ(Sends(prime, c.key), c.sent) << ::testing::PrintToString(std::string(c.bytes)) << " key " << c.key;
  }
}

TEST(Prime250Keys, TheDefaultKeyMap) {
  struct Case {
    uint16_t pcKey;
    std::string sent;
  };
  // The high byte selects among strings for one low byte: 0x0070 sends ESC O A, 0x0170 ESC O O and
  // 0x0470 ESC O !.
  const Case cases[] = {
      {0x0070, "\x1bOA"},     {0x0170, "\x1bOO"}, {0x027B, "\x1bOh"}, {0x0470, "\x1bO!"},
      {0x0061, "\x1b[V"},     {0x0068, "\x1b[A"}, {0x0109, "\x1b[Z"}, {0x402E, "\x1b[P"},
      {0x0060, "\x1b[4h"},    {0x400D, "\r"},     {0x0009, "\t"},     {0x0069, "\x1b$a"},
      // The cursor block sends what the keypad's keys of the same names do.
      {0x4026, "\x1b[A"},     {0x4028, "\x1b[B"}, {0x4025, "\x1b[D"}, {0x4027, "\x1b[C"},
      {0x4024, "\x1b$A"},     {0x4023, "\x1b[V"}, {0x402D, "\x1b[4h"}, {0x4021, "\x1b$a"}, {0x4022, "\x1b$b"},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.PressPcKey(c.pcKey);
    EXPECT_EQ(prime.Sent(), c.sent) << std::hex << c.pcKey;
  }
}

TEST(Prime250Keys, TheLockRefusesKeysWithACharacter) {
  Prime250Harness prime;
  prime.Feed("\x1b$F");
  prime.PressPcKey(0x000D, u'\r');
  EXPECT_EQ(prime.Sent(), "");
  EXPECT_EQ(prime.Bells(), 1);
  // A key without a character, and one without an emulation key, pass.
  prime.PressPcKey(0x0070);
  // Nothing clears the sent bytes in this test, so each expected string repeats what the presses
  // before it sent.
  EXPECT_EQ(prime.Sent(), "\x1bOA");
  prime.PressPcKey(0x0041, u'a');
  EXPECT_EQ(prime.Sent(), "\x1bOAa");
  prime.Feed("\x1b$G");
  prime.PressPcKey(0x000D, u'\r');
  EXPECT_EQ(prime.Sent(), "\x1bOAa\r");
}

TEST(Prime250Keys, TwoSessionsSwitchTheirOwnGroups) {
  // Both sessions live at once and only the first is fed, so a switch kept in common would show in
  // what the second sends.
  Prime250Harness first;
  Prime250Harness second;
  first.Feed("\x1b[18h\x1b[13l");
  EXPECT_EQ(Sends(first, kKeyPf1), "\x1bOA\r");
  EXPECT_EQ(Sends(second, kKeyPf1), "\x1bOA");
  EXPECT_EQ(Sends(second, kKeyUpArrow), "\x1b[A");
}

TEST(Prime250Keys, AUserStringWins) {
  Prime250Harness prime;
  // The length counts the four characters without the terminating NUL.
  prime.Session().SetKeyString(kKeyPf1, u"mine", 4);
  EXPECT_EQ(Sends(prime, kKeyPf1), "mine");
}

TEST(Prime250Keys, TheTables) {
  const auto names = KeyNames();
  ASSERT_EQ(names.size(), 200u);
  // The closing entry with id -1 is counted in the 200.
  EXPECT_EQ(names.back().id, -1);
  EXPECT_EQ(std::u16string_view(names.front().name), u"Back Tab");
  EXPECT_EQ(KeyDescriptions().size(), 200u);
  EXPECT_EQ(KeyMap().size(), 76u);
  EXPECT_EQ(KeyStringGroup(kFunctionKeysGroup).size(), 154u);
  EXPECT_EQ(KeyStringGroup(kFunctionKeysCrGroup).size(), 154u);
  // The three groups that start off agree with the empty cases above: Escape sends ESC, Return
  // sends no line feed and PF1 no carriage return.
  for (int32_t group = 0; group < kKeyGroupCount; ++group)
    EXPECT_EQ(KeyGroupInitiallyOn(group), group != kEscapeSilentGroup && group != kReturnNewLineGroup &&
                                              group != kFunctionKeysCrGroup)
        << group;
}

}  // namespace
}  // namespace ql::prime250::test
