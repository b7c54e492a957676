// The keyboard: the lock and the reset key, forced upper case, the key
// strings and the Escape key's set, and the keys that act locally.
#include <gtest/gtest.h>

#include <string>

#include "admharness.h"
#include "emulbase/emulsession.h"
#include "termadm/admtables.h"

namespace ql::termadm::test {
namespace {

constexpr uint16_t kPcEscape = 0x001B;
constexpr uint16_t kPcShiftEscape = 0x011B;
constexpr uint16_t kPcF5 = 0x0074;
constexpr uint16_t kPcShiftF1 = 0x0170;
constexpr uint16_t kPcEnd = 0x4023;
constexpr uint16_t kPcPageDown = 0x4022;
constexpr uint16_t kPcAltDelete = 0x442E;
constexpr uint16_t kPcDelete = 0x402E;
constexpr uint16_t kPcF9 = 0x0078;

// The reset key does more than unlock: it rings a second bell, takes KBD-LKD off the status line
// and sets tab stops where the session had none.
TEST(AdmKeyboard, ALockedKeyboardRingsAndTheResetKeyUnlocks) {
  AdmHarness adm;
  adm.Feed("\x1b#");
  adm.Type(u"a");
  EXPECT_EQ(adm.Sent(), "");
  EXPECT_EQ(adm.Bells(), 1);
  EXPECT_NE(adm.StatusLine().find("KBD-LKD"), std::string::npos);
  EXPECT_FALSE(adm.Session().Tabs().Any());
  adm.PressPcKey(kPcShiftEscape);
  EXPECT_EQ(adm.Bells(), 2);
  EXPECT_FALSE(adm.Terminal().KbdLocked);
  EXPECT_EQ(adm.StatusLine().find("KBD-LKD"), std::string::npos);
  // Column 0 gets no stop and none lies past 128, so the stops are 8, 16 and so on to 128.
  for (int32_t column = 0; column < 132; ++column)
    EXPECT_EQ(adm.Session().Tabs().IsSet(column), column > 0 && column <= 128 && column % 8 == 0) << column;
  adm.Type(u"b");
  EXPECT_EQ(adm.Sent(), "B");
}

// Sent() gathers everything since the session opened, so each expectation repeats the earlier
// characters and adds one. Only letters are folded: the digit in "q1" goes out as typed.
TEST(AdmKeyboard, LowerCaseIsSentAsUpperCaseUntilTheHostAllowsIt) {
  AdmHarness adm;
  adm.Type(u"q1");
  EXPECT_EQ(adm.Sent(), "Q1");
  adm.Feed("\x1b" "D");
  adm.Type(u"q");
  EXPECT_EQ(adm.Sent(), "Q1q");
  adm.Feed("\x1b" "A");
  adm.Type(u"z");
  EXPECT_EQ(adm.Sent(), "Q1qZ");
  // A reset goes back to the configured upper case.
  adm.Feed("\x1b" "D");
  adm.Session().Reset(0, 0, 0);
  adm.Type(u"y");
  EXPECT_EQ(adm.Sent(), "Q1qZY");
}

// The switch acts on the key at once, without the settings being applied. After the switch to
// W-mode the expected string is still one ESC, which means that this press added nothing.
TEST(AdmKeyboard, TheEscapeKeyFollowsTheHostsPersonalitySwitch) {
  AdmHarness adm;
  adm.PressPcKey(kPcEscape);
  EXPECT_EQ(adm.Sent(), "");
  adm.Feed("\x1b\x1bP");
  adm.PressPcKey(kPcEscape);
  EXPECT_EQ(adm.Sent(), "\x1b");
  adm.Feed("\x1b\x1bW");
  adm.PressPcKey(kPcEscape);
  EXPECT_EQ(adm.Sent(), "\x1b");
  adm.Feed("\x1b\x1bH");
  adm.PressPcKey(kPcEscape);
  EXPECT_EQ(adm.Sent(), "\x1b\x1b");
}

TEST(AdmKeyboard, KeyStrings) {
  struct Case {
    uint16_t pcKey;
    std::string sent;
  };
  // Shift+F1 sends the same string as F5, and the End key sends nothing. Each case opens its own
  // session, so Sent() holds that key's string alone.
  const Case cases[] = {
      {kPcF5, "#5\r"}, {kPcShiftF1, "#5\r"}, {0x0070, "#1\r"}, {0x0077, "#8\r"}, {kPcEnd, ""},
      {0x4026, "\x1a"}, {0x4028, "\n"},     {0x4027, "\x06"},  {0x4025, "\x15"}, {0x4024, "\x01"},
      {0x000D, "\r"},   {0x0009, "\t"},     {0x0008, "\x08"},
  };
  for (const Case& c : cases) {
    AdmHarness adm;
    adm.PressPcKey(c.pcKey);
    EXPECT_EQ(adm.Sent(), c.sent) << std::hex << c.pcKey;
  }
}

// The second press comes back to page 0 with its text intact. In P-mode the key is dropped
// altogether: no page change and nothing sent to the host.
TEST(AdmKeyboard, ThePageKeySwitchesPagesOnlyInRAndHMode) {
  AdmHarness r;
  r.Feed("page0");
  r.PressPcKey(kPcPageDown);
  EXPECT_EQ(r.Terminal().CurrentPage(), 1);
  EXPECT_EQ(r.Line(0), "");
  r.PressPcKey(kPcPageDown);
  EXPECT_EQ(r.Line(0), "page0");

  AdmHarness p;
  p.Personality('P');
  p.Feed("page0");
  p.PressPcKey(kPcPageDown);
  EXPECT_EQ(p.Terminal().CurrentPage(), 0);
  EXPECT_EQ(p.Line(0), "page0");
  EXPECT_EQ(p.Sent(), "");
}

TEST(AdmKeyboard, BreakOnlyWhileTheHostAllowsIt) {
  AdmHarness allowed;
  allowed.PressPcKey(kPcAltDelete);
  EXPECT_EQ(allowed.Kernel().breaks, 1);

  // Sent() is checked as well, so a refused break must not reach the host as characters either.
  AdmHarness refused;
  refused.Feed("\x1b[\x1bw");
  refused.PressPcKey(kPcAltDelete);
  EXPECT_EQ(refused.Kernel().breaks, 0);
  EXPECT_EQ(refused.Sent(), "");
}

TEST(AdmKeyboard, ClearKeyClearsTheFieldInRModeAndTheScreenInPMode) {
  AdmHarness r;
  // The address bytes 0x20 and 0x23 less 32 give row 0, column 3, the "D" inside the
  // half-intensity field. The key blanks the whole field, not just from the cursor on, and leaves
  // the cursor at its start, column 2.
  r.Feed("ab\x1b)CD\x1b(ef\x1b=\x20\x23");
  r.PressPcKey(kPcDelete);
  EXPECT_EQ(r.Line(0), "ab  ef");
  EXPECT_EQ(r.Cursor(), std::make_pair(0, 2));

  AdmHarness p;
  p.Personality('P');
  p.Feed("abc");
  p.PressPcKey(kPcDelete);
  EXPECT_EQ(p.Line(0), "");
}

TEST(AdmKeyboard, TheStatusKeyShowsTheStatusLineAgain) {
  AdmHarness adm;
  // The host's text replaces the mode text until the key brings it back: 66 blanks and 14
  // characters fill the 80 columns.
  adm.Feed("\x1bsnote\r");
  EXPECT_EQ(adm.StatusLine(), "note");
  adm.PressPcKey(kPcF9);
  EXPECT_EQ(adm.StatusLine(), std::string(66, ' ') + "TERMADM R-mode");
}

}  // namespace
}  // namespace ql::termadm::test
