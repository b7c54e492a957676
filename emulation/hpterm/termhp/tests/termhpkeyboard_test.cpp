// The keyboard in HP mode: the locked keyboard, caps lock, the keys acted
// on the screen or sent by the transmit-functions strap, ENTER, Tab and
// Select, the margin bell, the default key map and the hp70092 entry's
// key capabilities.
#include <gtest/gtest.h>

#include <string>

#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "api/moduleexports.h"
#include "platform/ticks.h"
#include "termhp/hpkeys.h"
#include "testing/tput.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

using ql::testing::Tput;

TEST(TermHpKeyboard, ALockedKeyboardRingsForEveryKeyButTheResets) {
  for (const EmKeyListEntry& name : KeyNames()) {
    // A negative id ends the part of the table that is tested; entries after it are not pressed.
    if (name.id < 0) break;
    // A fresh session for each key, so that a reset or a menu opened by one key cannot change the
    // result of the next.
    TermHpHarness hp;
    // With type-ahead on, a locked keyboard queues keys instead of ringing for them.
    hp.SetFlagProperty(u"TypeAhead", false);
    // The literal is split because c is a hex digit and would be taken into the escape. ESC c
    // locks the keyboard.
    hp.Feed("\x1b" "c");
    const int32_t bells = hp.Bells();
    hp.PressKey(name.id);
    const std::string what = Utf16ToUtf8(name.name);
    if (name.id == kKeySoftReset || name.id == kKeyHardReset) {
      EXPECT_FALSE(hp.Terminal().KeyboardLocked()) << what;
      EXPECT_EQ(hp.Sent(), "\x11") << what << ": the reset's DC1";
    } else if (name.id == kKeyClearTypeAhead) {
      // The one key that neither rings nor unlocks: it acts on the queue and leaves the lock
      // alone.
      EXPECT_EQ(hp.Bells(), bells) << what;
      EXPECT_TRUE(hp.Terminal().KeyboardLocked()) << what;
    } else {
      EXPECT_EQ(hp.Bells(), bells + 1) << what;
      EXPECT_EQ(hp.Sent(), "") << what;
      EXPECT_TRUE(hp.Terminal().KeyboardLocked()) << what;
    }
  }
}

TEST(TermHpKeyboard, CapsLockRaisesTheLettersAndSwallowsGraveAndTilde) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"CapsLocked", true);
  // Nine characters go in and seven come out. The braces and the bar become brackets and the
  // backslash, the last two characters are dropped, and "A" and "1" pass unchanged.
  hp.Type(u"{a}z|A1`~");
  EXPECT_EQ(hp.Sent(), "[A]Z\\A1");
}

TEST(TermHpKeyboard, TheArrowsMoveTheCursorUnlessTheStrapSendsThem) {
  TermHpHarness hp;
  hp.Feed("\x1b&a5y5C");
  hp.PressKey(kKeyUp);
  EXPECT_EQ(hp.Sent(), "");
  EXPECT_EQ(hp.Cursor(), std::make_pair(4, 5));
  // The strap is set in the same session, so the cursor's row 4 from the first press is the mark
  // that the second press must not move.
  hp.Feed("\x1b&s1A");
  hp.PressKey(kKeyUp);
  EXPECT_EQ(hp.Sent(), "\x1b" "A");
  EXPECT_EQ(hp.Cursor(), std::make_pair(4, 5)) << "the cursor moves only with the host's echo";
}

TEST(TermHpKeyboard, InsertCharSendsByTheModeOrTogglesIt) {
  TermHpHarness hp;
  hp.PressKey(kKeyInsertChar);
  EXPECT_EQ(hp.Sent(), "");
  EXPECT_EQ(hp.Terminal().Insert, 1);
  EXPECT_EQ(hp.Line(26), "                                                      Ins Char");
  hp.PressKey(kKeyInsertChar);
  EXPECT_EQ(hp.Terminal().Insert, 0);
  // The host turns on insert with wrap. The key has to end that mode too, not switch plain insert
  // on beside it.
  hp.Feed("\x1bN");
  hp.PressKey(kKeyInsertChar);
  EXPECT_FALSE(hp.Terminal().InsertWrap()) << "insert with wrap goes off";
  EXPECT_EQ(hp.Terminal().Insert, 0);

  hp.Feed("\x1b&s1A");
  hp.PressKey(kKeyInsertChar);
  EXPECT_EQ(hp.Sent(), "\x1bQ");
  // Sending ESC Q did not change the mode here; the host's own ESC Q does. Only then does the key
  // send ESC R, so what it sends follows the mode and not the number of presses.
  hp.Feed("\x1bQ");
  hp.PressKey(kKeyInsertChar);
  EXPECT_EQ(hp.Sent(), "\x1bQ\x1bR");
}

// Each key with a local action, acted on the screen with the strap off.
struct LocalKeyCase {
  // The host text sets up the screen and the cursor, the key is pressed once, then one row's text
  // and the cursor are compared.
  int32_t key;
  const char* host;
  int32_t row;
  const char* text;
  std::pair<int32_t, int32_t> cursor;
};

TEST(TermHpKeyboard, TheLocalActionsAreTheHostSequencesOwn) {
  // Inserting a line keeps the cursor's column, while deleting one returns it to column 0.
  // Clearing from the cursor leaves what stands before it: "abcdef" at column 2 keeps "ab". The
  // back tab goes from column 12 to the stop set at 8.
  const LocalKeyCase cases[] = {
      {kKeyClearLine, "abcdef\x1b&a2C", 0, "ab", {0, 2}},
      {kKeyClearDisplay, "one\r\ntwo\x1b&a0y1C", 1, "", {0, 1}},
      {kKeyInsertLine, "one\r\ntwo\x1b&a0y1C", 1, "one", {0, 1}},
      {kKeyDeleteLine, "one\r\ntwo\x1b&a0y1C", 0, "two", {0, 0}},
      {kKeyDeleteChar, "abc\x1b&a0C", 0, "bc", {0, 0}},
      {kKeyHome, "one\r\ntwo", 0, "one", {0, 0}},
      {kKeyDown, "one", 0, "one", {1, 3}},
      {kKeyLeft, "one", 0, "one", {0, 2}},
      {kKeyRight, "one", 0, "one", {0, 4}},
      {kKeyShiftTab, "\x1b&a8C\x1b" "1\x1b&a12C", 0, "", {0, 8}},
  };
  for (const LocalKeyCase& c : cases) {
    TermHpHarness hp;
    hp.Feed(c.host);
    hp.PressKey(c.key);
    // The strap is off in each case, so a key that sent its sequence as well as acting would fail
    // here.
    EXPECT_EQ(hp.Sent(), "") << c.key;
    EXPECT_EQ(hp.Line(c.row), c.text) << c.key;
    EXPECT_EQ(hp.Cursor(), c.cursor) << c.key;
  }
}

// With the strap on, these keys send the entry's strings.
struct EntryKeyCase {
  // The capability is the terminfo name whose string the key must send; the test holds no copy of
  // the strings themselves.
  int32_t key;
  const char* capability;
};

TEST(TermHpKeyboard, AfterSmkxTheKeysSendTheEntrysStrings) {
  const EntryKeyCase cases[] = {
      {kKeyUp, "kcuu1"},        {kKeyDown, "kcud1"},       {kKeyLeft, "kcub1"},     {kKeyRight, "kcuf1"},
      {kKeyHome, "khome"},      {kKeyHomeEnd, "kll"},      {kKeyPrev, "kpp"},       {kKeyNext, "knp"},
      {kKeyClearLine, "kel"},   {kKeyClearDisplay, "ked"}, {kKeyInsertLine, "kil1"}, {kKeyDeleteLine, "kdl1"},
      {kKeyDeleteChar, "kdch1"}, {kKeyInsertChar, "kich1"}, {kKeyScrollUp, "kind"},  {kKeyScrollDown, "kri"},
      {kKeyBackspace, "kbs"},
  };
  // One session serves all the cases, because with the strap on these keys send their strings and
  // leave the screen to the host.
  TermHpHarness hp;
  hp.Feed(Tput("hp70092", "smkx"));
  HostReplies sent(hp);
  for (const EntryKeyCase& c : cases) {
    hp.PressKey(c.key);
    EXPECT_EQ(sent.Next(), Tput("hp70092", c.capability)) << c.capability;
  }
  // Insert mode on: the key sends what ends it.
  hp.Feed(Tput("hp70092", "smir"));
  // The key that sent kich1 in the loop now sends krmir, because the entry's smir has put the
  // terminal in insert mode.
  hp.PressKey(kKeyInsertChar);
  EXPECT_EQ(sent.Next(), Tput("hp70092", "krmir"));
}

TEST(TermHpKeyboard, EnterInLocalModeShowsSourceEqualsDestination) {
  TermHpHarness hp;
  hp.SetIntProperty(u"Remote", 0);
  for (int32_t key : {kKeyLeftEnter, kKeyRightEnter}) {
    hp.PressKey(key);
    EXPECT_EQ(hp.Line(24), "Source = Destination");
    EXPECT_EQ(hp.Sent(), "");
    // Return takes the message down, so the second ENTER key has to bring it up afresh.
    hp.PressKey(kKeyReturn);
    EXPECT_FALSE(hp.Terminal().MessageShown());
  }
}

TEST(TermHpKeyboard, TheMarginBellRingsNineColumnsFromTheEdgeWhenTypingLocally) {
  TermHpHarness remote;
  remote.Feed("\x1b&a71C");
  remote.Type(u"x");
  EXPECT_EQ(remote.Bells(), 0) << "not in remote character mode";

  TermHpHarness hp;
  hp.SetIntProperty(u"Remote", 0);
  // ESC & k 1 D switches the bell on. The character typed in column 70 is silent, the one in 71
  // rings (80 - 9), and the one in 72 does not ring again.
  hp.Feed("\x1b&k1D\x1b&a70C");
  hp.Type(u"x");
  hp.Feed("");
  EXPECT_EQ(hp.Bells(), 0) << "column 70";
  hp.Type(u"y");
  hp.Feed("");
  EXPECT_EQ(hp.Bells(), 1) << "column 71";
  hp.Type(u"z");
  hp.Feed("");
  EXPECT_EQ(hp.Bells(), 1);
  // Columns 0 to 69 hold the spaces that filled the gap before the first typed character.
  EXPECT_EQ(hp.MemoryText(0).substr(70), "xyz");
  // Back on the ringing column with the bell switched off, so the count must stay at 1.
  hp.Feed("\x1b&k0D\x1b&a71C");
  hp.Type(u"w");
  EXPECT_EQ(hp.Bells(), 1);
}

TEST(TermHpKeyboard, TabIsSpacesSendsBlanksToTheNextStop) {
  TermHpHarness hp;
  hp.Feed("\x1b&a8C\x1b" "1\x1b&a2C");
  hp.PressKey(kKeyTab);
  EXPECT_EQ(hp.Sent(), "\t");
  hp.SetFlagProperty(u"TabIsSpaces", true);
  HostReplies sent(hp);
  // Drops the tab already sent, so the next reply holds the blanks alone.
  sent.Next();
  hp.PressKey(kKeyTab);
  // The tab sent before did not move the cursor from column 2, so the stop at 8 is 8 - 2 = 6
  // blanks away.
  EXPECT_EQ(sent.Next(), "      ");
  hp.Feed("\x1b&a9C");
  hp.PressKey(kKeyShiftTab);
  // From column 9 back to the stop at 8 is one backspace.
  EXPECT_EQ(sent.Next(), "\b");
  hp.Feed("\x1b&a20C");
  const int32_t bells = hp.Bells();
  hp.PressKey(kKeyTab);
  EXPECT_EQ(sent.Next(), "");
  EXPECT_EQ(hp.Bells(), bells + 1) << "no stop before the right margin";
}

TEST(TermHpKeyboard, TheNumericPadsTabIsTheKeyItStandsFor) {
  TermHpHarness hp;
  hp.PressKey(kKeyNumpadTab);
  EXPECT_EQ(hp.Sent(), "\t");
  // Any key id can stand here. Return makes the pad's Tab send a carriage return; Sent() still
  // begins with the tab from the first press.
  hp.Terminal().cfgNPTabDef = kKeyReturn;
  hp.PressKey(kKeyNumpadTab);
  EXPECT_EQ(hp.Sent(), "\t\r");
}

TEST(TermHpKeyboard, SelectInRemoteModeWaitsForThePrompt) {
  TermHpHarness hp;
  hp.LinkOver(u"telnet");
  hp.Feed("\x1b&a3y4C");
  hp.PressKey(kKeySelect);
  // The press only marks the reply as pending; the sequence goes out with the host's DC1, followed
  // by the carriage return that ends it over telnet.
  EXPECT_EQ(hp.Sent(), "");
  EXPECT_TRUE(hp.Terminal().WaitingForHost());
  hp.Feed("\x11");
  EXPECT_EQ(hp.Sent(), "\x1b&P\r");
  // Makes the numeric pad's ENTER act as Select, with the same wait for the prompt.
  hp.Feed("\x1b&k1]");
  hp.PressKey(kKeyRightEnter);
  hp.Feed("\x11");
  EXPECT_EQ(hp.Sent(), "\x1b&P\r\x1b&P\r") << "the numeric pad's ENTER as Select";
}

// PC keys through the default map.
TEST(TermHpKeyboard, TheDefaultMapFromPcKeys) {
  TermHpHarness hp;
  hp.Feed("\x1b&a5y5C");
  hp.PressPcKey(0x4026);  // Up, extended
  EXPECT_EQ(hp.Cursor(), std::make_pair(4, 5));
  hp.PressPcKey(0x0025);  // Left on the numeric pad
  EXPECT_EQ(hp.Cursor(), std::make_pair(4, 4));
  // No tab stops are set, so the back tab from column 4 stops at the left margin, column 0.
  hp.PressPcKey(0x0109, 0xFFFF, 1);  // Shift+Tab: the back tab
  EXPECT_EQ(hp.Cursor(), std::make_pair(4, 0));
  hp.PressPcKey(0x0454, 0xFFFF, 4);  // Alt+T: soft reset
  EXPECT_EQ(hp.Sent(), "\x11");
  hp.PressPcKey(0x000D, 0x0D);  // Enter: Return
  EXPECT_EQ(hp.Sent(), "\x11\r");
}

// Stop holds the screen by pausing the kernel's session: what the host
// sends meanwhile waits there and shows in its order after the release.
TEST(TermHpKeyboard, StopHoldsTheScreenThroughTheKernelsPause) {
  TermHpHarness hp;
  hp.PressKey(kKeyStop);
  EXPECT_TRUE(hp.Terminal().ScreenHeld());
  EXPECT_EQ(hp.Kernel().pauses, 1);
  EXPECT_EQ(hp.Sent(), "");
  // Fed while the screen is held. After the release "second" leaves the cursor at column 6, where
  // ESC K has nothing to clear, and the x at column 5 replaces the "d".
  hp.Feed("first\x1b&a2y0Csecond\x1bK\x1b&a5Cx");
  hp.PressKey(kKeyStop);
  EXPECT_FALSE(hp.Terminal().ScreenHeld());
  // The count takes in both calls to the kernel, the hold and the release.
  EXPECT_EQ(hp.Kernel().pauses, 2);
  EXPECT_EQ(hp.Line(0), "first");
  EXPECT_EQ(hp.Line(2), "seconx");
  EXPECT_EQ(hp.Cursor(), std::make_pair(2, 6));
}

// ---- type-ahead ----------------------------------------------------------------------------

// The kernel's poll, as it comes once the module asked for it.
void Poll(TermHpHarness& hp) { hp.Session().Notify(kEmNotifyPeriodic, 0, 0); }

TEST(TermHpTypeAhead, KeysTypedWhileLockedGoOutInOrderAfterTheUnlock) {
  TermHpHarness hp;
  hp.LinkOver(u"telnet");
  EXPECT_EQ(hp.Kernel().eventFlags[kEventFlagPeriodicNotify], 1);
  HostReplies sent(hp);
  hp.Feed("\x1b" "c");
  hp.Type(u"ab");
  hp.PressKey(kKeyReturn);
  hp.Type(u"c");
  EXPECT_EQ(sent.Next(), "");
  EXPECT_EQ(hp.Bells(), 0);
  // The queue holds a, b, Return and c: a key counts as one entry whether it was typed or pressed.
  EXPECT_EQ(hp.Terminal().TypeAheadCount(), 4u);
  Poll(hp);
  EXPECT_EQ(sent.Next(), "") << "still locked";
  hp.Feed("\x1b" "b");
  EXPECT_TRUE(hp.Terminal().ReleasePending());
  // The keyboard is already unlocked, but d still joins the queue; sent directly it would overtake
  // the four keys before it.
  hp.Type(u"d");
  EXPECT_EQ(sent.Next(), "") << "behind the keys typed ahead";
  for (const char* key : {"a", "b", "\r"}) {
    Poll(hp);
    EXPECT_EQ(sent.Next(), key);
  }
  EXPECT_TRUE(hp.Terminal().WaitingForHost()) << "a replayed Return waits for the host's prompt";
  EXPECT_EQ(hp.Line(26), "KB Lockd");
  // c and d are still queued, but the replayed Return has locked the keyboard again, so this poll
  // must not send them before the DC1.
  Poll(hp);
  EXPECT_EQ(sent.Next(), "");
  hp.Feed("\x11");
  EXPECT_FALSE(hp.Terminal().WaitingForHost());
  Poll(hp);
  Poll(hp);
  EXPECT_EQ(sent.Next(), "cd");
  EXPECT_EQ(hp.Terminal().TypeAheadCount(), 0u);
  hp.Type(u"e");
  EXPECT_EQ(sent.Next(), "e") << "straight out once the queue is empty";
}

TEST(TermHpTypeAhead, OneKeyATypeAheadDelay) {
  TermHpHarness hp;
  hp.SetIntProperty(u"TypeAheadDelay", 500);
  HostReplies sent(hp);
  hp.Feed("\x1b" "c");
  hp.Type(u"xy");
  hp.Feed("\x1b" "b");
  Poll(hp);
  EXPECT_EQ(sent.Next(), "") << "the delay since the queue was emptied";
  // Moves the clock forward without waiting. The key is due once 500 ticks have passed, and the
  // poll straight after it finds the count started again.
  ql::SetTickOffset(ql::TickOffset() + 500);
  Poll(hp);
  EXPECT_EQ(sent.Next(), "x");
  Poll(hp);
  EXPECT_EQ(sent.Next(), "");
  ql::SetTickOffset(ql::TickOffset() + 500);
  Poll(hp);
  EXPECT_EQ(sent.Next(), "y");
  // Takes back the two steps of 500. The offset belongs to the whole process, so leaving it would
  // shift the clock for tests that run later.
  ql::SetTickOffset(ql::TickOffset() - 1000);
}

TEST(TermHpTypeAhead, ALockBackStopsTheDrainAndTheResetsEmptyTheQueue) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.Feed("\x1b" "c");
  hp.Type(u"uvw");
  hp.Feed("\x1b" "b");
  Poll(hp);
  EXPECT_EQ(sent.Next(), "u");
  // v and w are still queued when the lock comes back; they stay there until the clear key throws
  // them away.
  hp.Feed("\x1b" "c");
  Poll(hp);
  EXPECT_EQ(sent.Next(), "") << "locked again without a release";
  hp.PressKey(kKeyClearTypeAhead);
  EXPECT_EQ(hp.Terminal().TypeAheadCount(), 0u);
  hp.Type(u"z");
  hp.Feed("\x1bg");
  EXPECT_EQ(hp.Terminal().TypeAheadCount(), 0u) << "the soft reset's";
  Poll(hp);
  // The z typed under the lock is gone: the reset unlocked the keyboard and sent its DC1, and the
  // poll found nothing to replay.
  EXPECT_EQ(sent.Next(), "\x11");
}

TEST(TermHpTypeAhead, AFullQueueRingsAndTheMessageSwitchesIt) {
  TermHpHarness hp;
  uint8_t state = 0;
  // The state is passed as one byte by address. Zero switches type-ahead off, and the kernel's
  // polling goes off with it.
  hp.Message(kEmMsgTypeahead, 1, &state);
  EXPECT_EQ(hp.Kernel().eventFlags[kEventFlagPeriodicNotify], 0);
  hp.SetIntProperty(u"TypeAheadSize", 2);
  state = 1;
  hp.Message(kEmMsgTypeahead, 1, &state);
  EXPECT_TRUE(hp.Terminal().TypeAhead);
  hp.Feed("\x1b" "c");
  // a and b fill the queue of two. c finds it full, so it rings and is dropped, and the two keys
  // already queued are kept.
  hp.Type(u"abc");
  EXPECT_EQ(hp.Terminal().TypeAheadCount(), 2u);
  EXPECT_EQ(hp.Bells(), 1) << "the third key is lost";
}

}  // namespace
}  // namespace ql::termhp::test
