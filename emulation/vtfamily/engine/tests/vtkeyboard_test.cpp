// Keys to host bytes across the keyboard modes, the keyboard lock, compose,
// the keys the engine handles itself and local echo.
#include <gtest/gtest.h>

#include <string>

#include "vtharness.h"

namespace ql::vt::test {
namespace {

// Presses keys in a VtHarness and compares the bytes that reach the host. The KeyCase rows drive
// one parameterized test: the host data in a row puts the terminal into its modes, then a single
// virtual key is pressed and just what it adds is compared. The other tests go through VirtualKey
// with emulation key numbers, KeybPress with PC key events or KeybString with text, and change
// state by host sequences or by writing engine properties. Each test builds its own harness, so no
// mode carries over from one to the next, but the sent bytes pile up within a harness.
struct KeyCase {
  const char* name;
  std::string modes;  // host data that sets the modes
  int32_t key;
  std::string sent;
};

class VtKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VtKeys, SendTheirStrings) {
  const KeyCase& c = GetParam();
  VtHarness vt;
  vt.Feed(c.modes);
  // Whatever the mode sequences made the engine send is left out, so an empty expected string
  // means that the key itself sent nothing.
  const size_t before = vt.Sent().size();
  vt.Session().VirtualKey(c.key, 0);
  EXPECT_EQ(vt.Sent().substr(before), c.sent);
}

// ESC space G turns on eight-bit controls: ESC [ shrinks to 0x9B and ESC O to 0x8F, as the F6 and
// F1 rows show.
constexpr char kEightBit[] = "\x1b G";
constexpr char kVt52[] = "\x1b[?2l";

// Literals are split after \x9b or \x1b where a hex digit follows, because a hex escape swallows
// every hex digit behind it: "\x9b17~" would be one oversized escape and not 0x9B and then 17~.
const KeyCase kKeyCases[] = {
    {"F6", "", 11, "\x1b[17~"},
    {"ShiftF6", "", 49, "\x1b[117~"},
    {"F6EightBit", kEightBit, 11, "\x9b" "17~"},
    {"FindEightBit", kEightBit, 1, "\x9b" "1~"},
    {"RemoveSendsDelete", kEightBit, 3, "\x7f"},
    {"F1", "", 7, "\x1bOP"},
    {"F1EightBit", kEightBit, 7, "\x8fP"},
    {"F17AndInsertHere", "", 22, "\x1b[2~"},
    {"Keypad5Numeric", "", 39, "5"},
    {"Keypad5Application", "\x1b=", 39, "\x1bOu"},
    {"Keypad5ApplicationEightBit", std::string(kEightBit) + "\x1b=", 39, "\x8fu"},
    {"EnterApplication", "\x1b=", 47, "\x1bOM"},
    {"EnterApplicationEightBit", std::string(kEightBit) + "\x1b=", 47, "\x8fM"},
    {"EnterNumeric", "", 47, "\r"},
    {"ReturnNewLine", "\x1b[20h", 32, "\r\n"},
    {"EnterNumericNewLine", "\x1b>\x1b[20h", 47, "\r\n"},
    {"ReturnAfterNewLineReset", "\x1b[20h\x1b[20l", 32, "\r"},
    {"UpWithEditTable", "", 26, "\x1b[A"},
    {"UpCursorApplicationStillEditTable", "\x1b[?1h", 26, "\x1b[A"},
    {"UpEightBit", kEightBit, 26, "\x9b" "A"},
    {"UpVt52", kVt52, 26, "\x1b" "A"},
    {"F1Vt52NoString", kVt52, 7, ""},
    {"Keypad0Vt52Application", std::string(kVt52) + "\x1b=", 34, "\x1b?p"},
    {"Keypad0Vt52Numeric", std::string(kVt52) + "\x1b=\x1b>", 34, "0"},
    {"UpBackFromVt52", std::string(kVt52) + "\x1b<", 26, "\x1b[A"},
    {"BackspaceBeforeALoadSendsDel", "", 31, "\x7f"},
    {"LinefeedKey", "", 33, "\n"},
    {"EraseKey", "", 30, "\x18"},
    {"TildaKeyBeforeALoadSendsEsc", "", 69, "\x1b"},
    {"TabKey", "", 71, "\t"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and free of
// spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(Keyboard, VtKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The kernel's key event for a PC key, with the emulation key its map chose.
PcKeyEvent PcKey(uint16_t pcKey, int16_t emulationKey = 0, uint16_t character = ql::kNoCharacter) {
  // The helper takes the emulation key before the character, the record holds them the other way
  // round.
  return PcKeyEvent{pcKey, character, emulationKey, ql::kKeyPressed, 0};
}

TEST(VtKeyboard, TheKeyboardLockDropsEveryKey) {
  VtHarness vt;
  vt.Feed("\x1b[2h");
  EXPECT_TRUE(vt.Engine().KeyboardLocked);
  // Key 11 (F6) sends a string; 66, 68 and 65 are handled by the engine itself (print, break,
  // answerback), so the break count and the printed text are checked along with the sent bytes.
  for (int32_t key : {11, 66, 68, 65}) vt.Session().VirtualKey(key, 0);
  vt.Session().KeybString(u"abc", 3, 0);
  EXPECT_EQ(vt.Sent(), "");
  EXPECT_EQ(vt.Kernel().breaks, 0);
  EXPECT_EQ(vt.Kernel().printed, u"");
  vt.Feed("\x1b[2l");
  // Locked input is dropped, not queued: after the unlock "abc" arrives once, from this call.
  vt.Session().KeybString(u"abc", 3, 0);
  EXPECT_EQ(vt.Sent(), "abc");
}

// The engine itself lets no macro pass the lock; builds may.
TEST(VtKeyboard, MacrosDoNotPassTheLockOfTheEngine) {
  VtHarness vt;
  vt.Engine().MacrosBypassKbLock = true;
  vt.Feed("\x1b[2h");
  vt.Session().KeybString(u"abc", 3, 0);
  EXPECT_EQ(vt.Sent(), "");
}

// Key 48 starts composing, and the next two characters are held back until the pair gives one
// byte: c and o give 0xA9, a and e give 0xC6. A finished pair ends composing, so 48 is pressed
// again for the second one.
TEST(VtKeyboard, ComposeSendsThePairsCharacter) {
  VtHarness vt;
  EXPECT_TRUE(vt.Engine().Compose);
  vt.Session().VirtualKey(48, 0);
  vt.Session().KeybPress(PcKey(0x43, 0, u'c'), 0);
  vt.Session().KeybPress(PcKey(0x4F, 0, u'o'), 0);
  EXPECT_EQ(vt.Sent(), "\xa9");
  vt.Session().VirtualKey(48, 0);
  vt.Session().KeybPress(PcKey(0x41, 0, u'a'), 0);
  vt.Session().KeybPress(PcKey(0x45, 0, u'e'), 0);
  EXPECT_EQ(vt.Sent(), "\xa9\xc6");
}

// A pair without a character is swallowed whole: neither q is sent, and the bell sounds once for
// the pair, not once for each key.
TEST(VtKeyboard, AnUnknownPairSoundsTheBell) {
  VtHarness vt;
  vt.Session().VirtualKey(48, 0);
  vt.Session().KeybPress(PcKey(0x51, 0, u'q'), 0);
  vt.Session().KeybPress(PcKey(0x51, 0, u'q'), 0);
  EXPECT_EQ(vt.Sent(), "");
  EXPECT_EQ(vt.Kernel().bells, 1);
}

TEST(VtKeyboard, AControlKeyEndsComposingAndActs) {
  VtHarness vt;
  vt.Session().VirtualKey(48, 0);
  // The event carries emulation key 32 (Return) and no character. It is sent as usual and cancels
  // composing, so the c and o after it go out as they are and not as 0xA9.
  vt.Session().KeybPress(PcKey(0x0D, 32), 0);
  EXPECT_EQ(vt.Sent(), "\r");
  vt.Session().KeybPress(PcKey(0x43, 0, u'c'), 0);
  vt.Session().KeybPress(PcKey(0x4F, 0, u'o'), 0);
  EXPECT_EQ(vt.Sent(), "\rco");
}

TEST(VtKeyboard, TheSupplementalSetChoosesTheSecondTable) {
  for (const auto& [supp, expected] : {std::pair{5, "\xd7"}, std::pair{6, "\xde"}}) {
    VtHarness vt;
    vt.Engine().SuppCharSet = supp;
    vt.Session().VirtualKey(48, 0);
    // Both events carry the character x, so the pair is told by its PC key codes: 0x4F and 0x45
    // with set 5, 0x54 and 0x48 with set 6.
    vt.Session().KeybPress(PcKey(supp == 5 ? 0x4F : 0x54, 0, u'x'), 0);
    vt.Session().KeybPress(PcKey(supp == 5 ? 0x45 : 0x48, 0, u'x'), 0);
    EXPECT_EQ(vt.Sent(), expected) << supp;
  }
}

// With composing off, key 48 starts no pair, so the c behind it is sent at once and not held back.
TEST(VtKeyboard, WithoutComposeTheComposeKeySendsNothing) {
  VtHarness vt;
  vt.Engine().Compose = false;
  vt.Session().VirtualKey(48, 0);
  vt.Session().KeybPress(PcKey(0x43, 0, u'c'), 0);
  EXPECT_EQ(vt.Sent(), "c");
}

TEST(VtKeyboard, TheKeypadSendsItsCharacterWhenNumeric) {
  VtHarness vt;
  // A fresh engine has KeypadApp at 1 although keypad 5 already sends "5"; ESC > brings the flag
  // to 0 as well.
  vt.Feed("\x1b>");
  vt.Session().KeybPress(PcKey(0x65, 39), 0);
  vt.Session().KeybPress(PcKey(0x90, 7), 0);
  // The first and the third event send "5" and "/"; the middle one, with emulation key 7, adds
  // nothing here.
  vt.Session().KeybPress(PcKey(0x406F, 8), 0);
  EXPECT_EQ(vt.Sent(), "5/");
  vt.Feed("\x1b=");
  vt.Session().KeybPress(PcKey(0x65, 39), 0);
  EXPECT_EQ(vt.Sent(), "5/\x1bOu");
}

TEST(VtKeyboard, LocalKeys) {
  VtHarness vt;
  // The property holds a backslash and an r; what key 65 sends ends in a real carriage return.
  vt.Engine().Answerback = u"id\\r";
  vt.Engine().GroupAfterSet();
  vt.Session().VirtualKey(65, 0);
  EXPECT_EQ(vt.Sent(), "id\r");
  vt.Session().VirtualKey(68, 0);
  EXPECT_EQ(vt.Kernel().breaks, 1);
  vt.Feed("screen");
  vt.Session().VirtualKey(66, 0);
  EXPECT_NE(vt.Kernel().printed.find(u"screen"), std::u16string::npos);
  while (vt.Engine().PrintJobRunning()) vt.Feed("");
  // The print job from key 66 is run to its end first. Key 67 then toggles auto print, on and off
  // again, and no printer may remain open afterwards.
  vt.Session().VirtualKey(67, 0);
  EXPECT_TRUE(vt.Engine().AutoPrinting());
  vt.Session().VirtualKey(67, 0);
  EXPECT_FALSE(vt.Engine().AutoPrinting());
  EXPECT_EQ(vt.Engine().PrinterOpenCount(), 0);
}

TEST(VtKeyboard, LocalEchoShowsWhatIsTyped) {
  VtHarness vt;
  // Mode 12 works in reverse: resetting it turns local echo on, setting it turns echo off.
  vt.Feed("\x1b[12l");
  EXPECT_TRUE(vt.Engine().LocalEcho);
  vt.Session().KeybString(u"hi", 2, 0);
  vt.Feed("");
  EXPECT_EQ(vt.Sent(), "hi");
  EXPECT_EQ(vt.Line(0), "hi");
  vt.Feed("\x1b[12h");
  vt.Session().KeybString(u"x", 1, 0);
  vt.Feed("");
  EXPECT_EQ(vt.Line(0), "hi");
}

TEST(VtKeyboard, NoLocalEchoWhileThePrinterControllerRuns) {
  VtHarness vt;
  // Echo is on when CSI 5 i starts the printer controller. The typed x must reach neither the
  // printer nor, after CSI 4 i, the screen.
  vt.Feed("\x1b[12l\x1b[5i");
  vt.Session().KeybString(u"x", 1, 0);
  vt.Feed("");
  EXPECT_EQ(vt.Kernel().printed, u"");
  vt.Feed("\x1b[4i");
  EXPECT_EQ(vt.Line(0), "");
}

// The euro sign becomes E2 82 AC in code page 65001 (UTF-8) and the single byte 80 in 1252. The
// second check sees both, since the sent bytes accumulate.
TEST(VtKeyboard, TypedCharactersBeyondTheByteRangeGoInTheCodePage) {
  VtHarness vt;
  vt.Engine().CodePage = 65001;
  vt.Session().KeybString(u"\u20ac", 1, 0);
  EXPECT_EQ(vt.Sent(), "\xe2\x82\xac");
  vt.Engine().CodePage = 1252;
  vt.Session().KeybString(u"\u20ac", 1, 0);
  EXPECT_EQ(vt.Sent(), "\xe2\x82\xac\x80");
}

}  // namespace
}  // namespace ql::vt::test
