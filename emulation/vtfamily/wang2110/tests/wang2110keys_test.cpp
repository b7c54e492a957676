// The 2110's keyboard: PC keys through the default key map to the key-string
// tables, the Wang and the VT-style function keys, the scancode mode with
// its prefixes and break codes, and the keys the host defines.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "pckeytest.h"
#include "text/utf16.h"
#include "vtharness.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::wang2110::test {
namespace {

using ql::vt::test::PcKeyCase;
using ql::vt::test::PcKeyTest;
using ql::vt::test::VtHarness;

// Builds terminals from Descriptor() and compares the exact bytes that their keys send. Two tables
// cover single keys: one presses PC key codes through the default map, the other presses emulation
// keys by number with the Wang strings on or off. The remaining tests mostly string presses,
// releases and host data together, because prefixes, break codes, table switching and host-defined
// strings depend on what came before. Each VtHarness is local to one test or loop pass, so no mode
// carries over, while Sent() accumulates within it.
constexpr char kEightBit[] = "\x1b[>27h";
// The > matters: ESC [ 20 h without it is new line mode, in which Return sends CR LF. Ending the
// sequence in l instead of h leaves scancode mode.
constexpr char kScancodes[] = "\x1b[>20h";
// State bits passed along with a press. PC key codes hold the same bits shifted left by 8, so keep
// the two in step: Shift and Ctrl with Space is key 0x320 with state 0x3.
constexpr uint32_t kShiftState = 0x1;
constexpr uint32_t kCtrlState = 0x2;
constexpr uint32_t kAltState = 0x4;
// Win32 virtual-key codes, for pressing and releasing a modifier as a key of its own; they are not
// state bits.
constexpr uint16_t kShiftKey = 0x10;
constexpr uint16_t kCtrlKey = 0x11;
constexpr uint16_t kAltKey = 0x12;

class Wang2110Keys : public PcKeyTest {};

TEST_P(Wang2110Keys, SendTheirStrings) { EXPECT_EQ(SentByTheKey(Descriptor()), GetParam().sent); }

// A key code is the virtual key plus 0x100 for Shift, 0x200 for Ctrl, 0x400 for Alt and 0x4000 for
// an extended key, so 0x442D is Alt with the extended Insert key. With 8-bit controls, ESC N and a
// character shrink to that character plus 0x80: the Shift break code ESC N M (0x4D) becomes 0xCD.
// Literals such as "\x9b" "2~" are split because a hex escape would swallow a following hex digit.
const PcKeyCase kPcKeys[] = {
    {"F1", "", 0x70, "\x1bOP"},
    {"F1EightBit", kEightBit, 0x70, "\x8fP"},
    {"F5", "", 0x74, "\x1b[16~"},
    {"F13IsCtrlF1", "", 0x270, "\x1b[25~"},
    {"ShiftF9", "", 0x178, "\x1b[1~"},
    {"ShiftF5HasNoString", "", 0x174, ""},
    {"Insert", "", 0x402D, "\x1b[2~"},
    {"InsertFromTheKeypad", "", 0x2D, "\x1b[2~"},
    {"InsertEightBit", kEightBit, 0x402D, "\x9b" "2~"},
    {"Remove", "", 0x402E, "\x1b[3~"},
    {"Help", "", 0x27B, "\x1b[28~"},
    {"Cancel", "", 0x13, "\x1b[37~"},
    {"EraseLine", "", 0x408, "\x1b[K"},
    {"Erase", "", 0x208, "\x7f"},
    {"BackspaceSendsDelByDefault", "", 0x08, "\x7f"},
    {"CtrlReturn", "", 0x20D, "\n"},
    {"Return", "", 0x0D, "\r"},
    {"ReturnNewLine", "\x1b[20h", 0x0D, "\r\n"},
    {"NumpadEnter", "", 0x400D, "\r"},
    {"NumpadEnterApplication", "\x1b=", 0x400D, "\x1bOM"},
    {"Keypad5", "", 0x65, "5"},
    {"Keypad5Application", "\x1b=", 0x65, "\x1bOu"},
    {"Keypad5ApplicationEightBit", std::string(kEightBit) + "\x1b=", 0x65, "\x8fu"},
    {"KeypadPlusIsTheComma", "", 0x6B, ","},
    {"Up", "", 0x4026, "\x1b[A"},
    {"UpEightBit", kEightBit, 0x4026, "\x9b" "A"},
    {"Left", "", 0x4025, "\x1b[D"},
    {"ShiftedUpHasNoString", "", 0x4126, ""},
    {"Tab", "", 0x09, "\t"},
    {"BackTab", "", 0x109, "\x1b[Z"},
    {"TildaSendsEscByDefault", "", 0x1C0, "\x1b"},
    {"LeftQuoteSendsEscByDefault", "", 0xC0, "\x1b"},
    {"ScancodeInsert", kScancodes, 0x402D, "r"},
    {"ScancodeShiftedInsert", kScancodes, 0x442D, "+r\x1bNM"},
    {"ScancodeShiftedInsertEightBit", std::string(kScancodes) + kEightBit, 0x442D, "+r\xcd"},
    {"ScancodeF1", kScancodes, 0x70, "\x1bN0"},
    {"ScancodeF1EightBit", std::string(kScancodes) + kEightBit, 0x70, "\xb0"},
    {"ScancodeShiftF1", kScancodes, 0x170, "+\x1bN0\x1bNM"},
    {"ScancodeTilda", kScancodes, 0x1C0, "0"},
    {"ScancodeTildaEightBit", std::string(kScancodes) + kEightBit, 0x1C0, "+2\xcd"},
    {"ScancodeLeftQuoteEightBit", std::string(kScancodes) + kEightBit, 0xC0, "2"},
    {"ScancodeEraseLineEightBit", std::string(kScancodes) + kEightBit, 0x408, "5;\xd7"},
    {"ScancodeShiftedGlEightBit", std::string(kScancodes) + kEightBit, 0x5DD, "+t\xcd"},
    {"ScancodeCtrlReturn", kScancodes, 0x20D, "$T\x1bNV"},
    {"ScancodeCtrlReturnEightBit", std::string(kScancodes) + kEightBit, 0x20D, "$T\xd6"},
    {"ScancodeModeOffAgain", std::string(kScancodes) + "\x1b[>20l", 0x402D, "\x1b[2~"},
};

INSTANTIATE_TEST_SUITE_P(DefaultMap, Wang2110Keys, ::testing::ValuesIn(kPcKeys), Wang2110Keys::Name);

// Emulation keys the map gives no PC key, and those whose strings the modes
// choose.
struct EmulationKeyCase {
  // Ends up in the test's name, so it must be unique and hold only what GoogleTest accepts there,
  // such as letters and digits.
  const char* name;
  std::string modes;
  bool wangPrivateKeys;
  // Function keys are numbered in sequence: Fn is 32 + n and Shift Fn is 48 + n, so F5 is 37 and
  // Shift F16 is 64.
  int32_t key;
  std::string sent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would print the case as raw bytes.
void PrintTo(const EmulationKeyCase& c, std::ostream* out) { *out << c.name; }

class Wang2110EmulationKeys : public ::testing::TestWithParam<EmulationKeyCase> {};

// WangPrivateKeys takes effect when the key tables are next installed: here
// by a soft reset.
TEST_P(Wang2110EmulationKeys, Send) {
  const EmulationKeyCase& c = GetParam();
  VtHarness vt(Descriptor());
  vt.Engine().WangPrivateKeys = c.wangPrivateKeys;
  // The reset comes last because it picks the Wang table by the control width then in force. It
  // leaves the width and scancode mode as they were, so the modes still hold when the key is
  // pressed.
  vt.Feed(c.modes).Feed("\x1b" "a");
  vt.PressKey(c.key);
  EXPECT_EQ(vt.Sent(), c.sent);
}

// A Wang function key sends its key number less 32: key 48 gives ESC [ 16 p. Scancode cases expect
// scancodes even though the VT-style strings are selected.
const EmulationKeyCase kEmulationKeys[] = {
    {"WangF1", "", true, 33, "\x1b[1p"},
    {"WangF5", "", true, 37, "\x1b[5p"},
    {"WangF16", "", true, 48, "\x1b[16p"},
    {"WangShiftF16", "", true, 64, "\x1b[32p"},
    {"WangReset", "", true, 82, "\x1b[99p"},
    {"WangInsert", "", true, 1, "\x1b["},
    {"WangRemove", "", true, 3, "\x7f"},
    {"WangHelp", "", true, 13, "\x1b[p"},
    {"WangF1EightBit", kEightBit, true, 33, "\x9b" "1p"},
    {"WangInsertEightBit", kEightBit, true, 1, "\x9b"},
    {"VtF1", "", false, 33, "\x1bOP"},
    {"VtF5", "", false, 37, "\x1b[16~"},
    {"VtResetHasNoString", "", false, 82, ""},
    {"VtInsert", "", false, 1, "\x1b[2~"},
    {"ControlCancel", "", false, 17, "\x1b[38~"},
    {"ScancodeReset", kScancodes, false, 82, "\x1b$d\x1bNM\x1bNV\""},
    {"ScancodeResetEightBit", std::string(kScancodes) + kEightBit, false, 82, "\x1b$d\xcd\xd6\""},
    {"ScancodeControlCancelEightBit", std::string(kScancodes) + kEightBit, false, 17, "4\"\xd6"},
    {"ScancodeTabEightBit", std::string(kScancodes) + kEightBit, false, 83, "\xa1"},
};

INSTANTIATE_TEST_SUITE_P(Keys, Wang2110EmulationKeys, ::testing::ValuesIn(kEmulationKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Once WangPrivateKeys is off again, the next installation gives the
// VT-style keys back.
TEST(Wang2110, WangPrivateKeysOffAgain) {
  VtHarness vt(Descriptor());
  vt.Engine().WangPrivateKeys = true;
  vt.Feed("\x1b" "a");
  vt.Engine().WangPrivateKeys = false;
  vt.Feed("\x1b" "a");
  vt.PressKey(33);
  EXPECT_EQ(vt.Sent(), "\x1bOP");
  EXPECT_FALSE(vt.Engine().KeyTableEnabled(kWangKeyStrings7));
  EXPECT_FALSE(vt.Engine().KeyTableEnabled(kWangKeyStrings8));
}

// The control width switches the VT-style tables and leaves the Wang ones.
TEST(Wang2110, ControlWidthSwitchesTheVtStyleTables) {
  VtHarness vt(Descriptor());
  vt.Engine().WangPrivateKeys = true;
  // The mode change follows the installation on purpose: the 7-bit Wang table has to stay enabled
  // although the control width is now 8-bit.
  vt.Feed("\x1b" "a\x1b[>27h");
  EXPECT_TRUE(vt.Engine().KeyTableEnabled(kWangKeyStrings7));
  EXPECT_FALSE(vt.Engine().KeyTableEnabled(kWangKeyStrings8));
  EXPECT_TRUE(vt.Engine().KeyTableEnabled(kOwnKeyTables + 2));
  EXPECT_FALSE(vt.Engine().KeyTableEnabled(kOwnKeyTables + 1));
  // A second reset installs the tables afresh, and only now does the 8-bit Wang table replace the
  // 7-bit one.
  vt.Feed("\x1b" "a");
  EXPECT_TRUE(vt.Engine().KeyTableEnabled(kWangKeyStrings8));
  EXPECT_FALSE(vt.Engine().KeyTableEnabled(kWangKeyStrings7));
}

TEST(Wang2110, ScancodeShiftPrefixAndBreak) {
  for (const bool eightBit : {false, true}) {
    VtHarness vt(Descriptor());
    vt.Feed(kScancodes).Feed(eightBit ? kEightBit : "");
    // Pressing Shift sends nothing yet. The prefix "+" goes out with the first key that has a
    // scancode, here "_" for the A key.
    vt.PressPcKey(kShiftKey, kNoCharacter, kShiftState).PressPcKey(0x141, u'A', kShiftState);
    EXPECT_EQ(vt.Sent(), "+_") << eightBit;
    EXPECT_TRUE(vt.Engine().ModifierPrefixSent());
    // The state of 0 says that no modifier is held any more, which brings the break code and
    // clears the prefix flag.
    vt.ReleasePcKey(kShiftKey, 0);
    EXPECT_EQ(vt.Sent(), eightBit ? "+_\xcd" : "+_\x1bNM") << eightBit;
    EXPECT_FALSE(vt.Engine().ModifierPrefixSent());
  }
}

TEST(Wang2110, ScancodeCtrlAndAltPrefixes) {
  VtHarness vt(Descriptor());
  vt.Feed(kScancodes);
  vt.PressPcKey(kCtrlKey, kNoCharacter, kCtrlState).PressPcKey(0x241, 0x01, kCtrlState).ReleasePcKey(kCtrlKey, 0);
  vt.PressPcKey(kAltKey, kNoCharacter, kAltState).PressPcKey(0x431, u'1', kAltState).ReleasePcKey(kAltKey, 0);
  // Ctrl+A gives the same "_" as Shift+A did: the scancode names the key, and only the prefix (4
  // or 5) and the break code (V or W) tell the modifiers apart.
  EXPECT_EQ(vt.Sent(), "4_\x1bNV5~\x1bNW");
}

// With several modifiers the last in the order Shift, Ctrl, Alt gives the
// prefix; every one released sends its break code.
TEST(Wang2110, ScancodeSeveralModifiers) {
  VtHarness vt(Descriptor());
  vt.Feed(kScancodes);
  const uint32_t both = kShiftState | kCtrlState;
  // One release with state 0 ends both modifiers, so both break codes follow, Shift's M before
  // Ctrl's V, although only Ctrl's prefix "4" was sent.
  vt.PressPcKey(0x320, u' ', both).ReleasePcKey(kCtrlKey, 0);
  EXPECT_EQ(vt.Sent(), "4<\x1bNM\x1bNV");
}

TEST(Wang2110, ScancodeReleaseWithoutAPrefixedKeySendsNothing) {
  VtHarness vt(Descriptor());
  vt.Feed(kScancodes);
  vt.PressPcKey(kShiftKey, kNoCharacter, kShiftState).ReleasePcKey(kShiftKey, 0);
  // A key sent through its emulation key sets no prefix.
  vt.PressPcKey(kAltKey, kNoCharacter, kAltState).PressPcKey(0x442D, kNoCharacter, kAltState).ReleasePcKey(kAltKey, 0);
  // The string of the emulation key already holds its own Shift prefix and break code. Had the
  // press set the prefix flag, releasing Alt would add ESC N W.
  EXPECT_EQ(vt.Sent(), "+r\x1bNM");
}

// Outside scancode mode Shift sends nothing.
TEST(Wang2110, ShiftOutsideScancodeMode) {
  VtHarness vt(Descriptor());
  vt.PressPcKey(kShiftKey, kNoCharacter, kShiftState).PressPcKey(0x141, u'A', kShiftState).ReleasePcKey(kShiftKey, 0);
  EXPECT_EQ(vt.Sent(), "A");
}

TEST(Wang2110, ScancodeModeDropsWhatHasNoScancode) {
  VtHarness vt(Descriptor());
  vt.Feed(kScancodes);
  vt.PressPcKey(0x406F, u'/');  // keypad divide: an extended key without an emulation key
  vt.PressPcKey(0xE2, u'<');    // a key without a scancode
  // Typed text comes without key codes, so there is no scancode to send for it.
  vt.Type(u"pasted text");
  EXPECT_EQ(vt.Sent(), "");
  // Shows that the silence above was not a dead keyboard. The "<" is the scancode of Space, not
  // the character of the key dropped before.
  vt.PressPcKey(0x20, u' ');
  EXPECT_EQ(vt.Sent(), "<");
}

TEST(Wang2110, KeyTables) {
  int32_t names = 0;
  // The list ends at a negative id, which is not counted, so the last name has index 83.
  for (const EmKeyListEntry* name = KeyNames(); name->id >= 0; ++name) ++names;
  EXPECT_EQ(names, 84);
  EXPECT_EQ(View(KeyNames()[0].name), u"Back Tab");
  EXPECT_EQ(View(KeyNames()[83].name), u"Up arrow");
  int32_t pairs = 0;
  for (const KeyPair* pair = KeyMap(); pair->pcKey != 0; ++pair) ++pairs;
  EXPECT_EQ(pairs, 92);
  // ASSERT rather than EXPECT, because the lines below index into the table and must not run on a
  // shorter one. The last entry, 0xFFFFFFFF, is the end mark.
  ASSERT_EQ(KeyDescriptions().size(), 85u);
  EXPECT_EQ(KeyDescriptions()[0].key, 84u);
  EXPECT_EQ(KeyDescriptions()[84].key, 0xFFFFFFFFu);
  ASSERT_EQ(KeyStrings().size(), 18u);
  // The conditional binds more loosely than ||, so 1 is expected for tables 0 and 8 and 0 for the
  // other sixteen.
  for (size_t table = 0; table < KeyStrings().size(); ++table)
    EXPECT_EQ(KeyStrings()[table].enabled, table == 0 || table == 8 ? 1 : 0) << table;
  EXPECT_EQ(Scancodes().keys7.size(), 84u);
  EXPECT_EQ(Scancodes().keys8.size(), 84u);
  EXPECT_EQ(Scancodes().pcKeys.size(), 47u);
}

// DEC keys 17 to 21 and 23 to 28 are Shift F6 to Shift F16; a clear
// removes them all.
TEST(Wang2110, UserDefinedKeys) {
  VtHarness vt(Descriptor());
  // Each entry is a DEC key number, a slash and the string in hex, so 17/41 puts "A" on Shift F6.
  // Number 22 is skipped: 21 is emulation key 58 and 23 is 59.
  vt.Feed("\x1bP1;1|17/41;21/42;23/43;28/44\x1b\\");
  EXPECT_EQ(vt.KeyString(54, false), u"A");
  EXPECT_EQ(vt.KeyString(58, false), u"B");
  EXPECT_EQ(vt.KeyString(59, false), u"C");
  EXPECT_EQ(vt.KeyString(64, false), u"D");
  // 0x175 is Shift F6, which shows that the definition reaches the PC key through the map as well.
  vt.PressPcKey(0x175);
  EXPECT_EQ(vt.Sent(), "A");
  // A first parameter of 0 clears every definition, while the 1 used above replaces only the keys
  // listed.
  vt.Feed("\x1bP0;1|\x1b\\");
  for (int32_t key : {54, 58, 59, 64}) EXPECT_EQ(vt.KeyString(key, false), u"(none)") << key;
}

}  // namespace
}  // namespace ql::vt::wang2110::test
