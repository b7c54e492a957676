// The 97801's keyboard: PC keys through the default key map in 7-bit and
// 8-bit controls, the cursor keys in every mode, the keypad, compose, the
// keys the engine handles itself and the keys the host defines.
#include <gtest/gtest.h>

#include <string>

#include "pckeytest.h"
#include "text/utf16.h"
#include "vtharness.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801::test {
namespace {

using ql::vt::testing::PcKeyCase;
using ql::vt::testing::PcKeyTest;
using ql::vt::testing::VtHarness;

class Term97801Keys : public PcKeyTest {};

// One test runs for each row of kPcKeys; the whole of what the host receives must match, so a
// stray extra byte fails as surely as a missing one.
TEST_P(Term97801Keys, SendTheirStrings) { EXPECT_EQ(SentByTheKey(Descriptor()), GetParam().sent); }

// In the table below this changes only the application keypad: keypad 5 goes from ESC O u to 0x8F
// u, while F1, Up and the others keep their 7-bit strings.
constexpr char kEightBit[] = "\x1b[21y";
constexpr char kVt52[] = "\x1b[?2l";
// Up keeps ESC [ A under this mode, where the termvt build sends ESC O A.
constexpr char kCursorApplication[] = "\x1b[?1h";

// A row holds the test name, the host bytes fed first, the PC key and the expected string. The key
// is a virtual-key code plus 0x100 for Shift, 0x200 for Ctrl, 0x400 for Alt and 0x4000 for an
// extended key, so 0x4223 is Ctrl with the extended End key (0x23). Literals such as "\x1b" "A"
// are split because A to F are hex digits and would be read as part of the escape.
const PcKeyCase kPcKeys[] = {
    {"F1", "", 0x70, "\x1b@"},
    {"F1EightBit", kEightBit, 0x70, "\x1b@"},
    {"F13IsCtrlF1", "", 0x270, "\x1bM"},
    {"F13EightBit", kEightBit, 0x270, "\x1bM"},
    {"ShiftF1", "", 0x170, "\x1b "},
    {"ShiftF1EightBit", kEightBit, 0x170, "\x1b "},
    {"ShiftF13", "", 0x370, "\x1b,"},
    {"End", "", 0x4223, "\x04"},
    {"EndEightBit", kEightBit, 0x4223, "\x04"},
    {"DoubleZero", "", 0x460, "00"},
    {"DoubleZeroEightBit", kEightBit, 0x460, "00"},
    {"Help", "", 0x472, "\x1b>"},
    {"LowerF22", "", 0x479, "\x1bZ"},
    {"DeleteChar", "", 0x402E, "\x1b[P"},
    {"BackTab", "", 0x109, "\x1b[Z"},
    {"Up", "", 0x4026, "\x1b[A"},
    {"Down", "", 0x4028, "\x1b[B"},
    {"Left", "", 0x4025, "\x1b[D"},
    {"Right", "", 0x4027, "\x1b[C"},
    {"UpCursorApplication", kCursorApplication, 0x4026, "\x1b[A"},
    {"UpEightBit", kEightBit, 0x4026, "\x1b[A"},
    {"UpEightBitCursorApplication", std::string(kEightBit) + kCursorApplication, 0x4026, "\x1b[A"},
    {"UpVt52", kVt52, 0x4026, "\x1b" "A"},
    {"DownVt52", kVt52, 0x4028, "\x1b" "B"},
    {"LeftVt52", kVt52, 0x4025, "\x1b" "D"},
    {"RightVt52", kVt52, 0x4027, "\x1b" "C"},
    {"F1Vt52", kVt52, 0x70, ""},
    {"Keypad5", "", 0x65, "5"},
    {"Keypad5Application", "\x1b=", 0x65, "\x1bOu"},
    {"Keypad5ApplicationEightBit", std::string(kEightBit) + "\x1b=", 0x65, "\x8fu"},
    {"Keypad5Vt52Application", std::string(kVt52) + "\x1b=", 0x65, "\x1b?u"},
    {"KeypadPlusTypesItsCharacter", "\x1b>", 0x6B, "+"},
    {"KeypadEnter", "", 0x400D, "\r"},
    {"KeypadEnterApplication", "\x1b=", 0x400D, "\x1bOM"},
    {"Return", "", 0x0D, "\r"},
    {"ReturnNewLine", "\x1b[20h", 0x0D, "\r\n"},
    {"Linefeed", "", 0x20D, "\n"},
    {"Backspace", "", 0x08, "\b"},
    {"Tab", "", 0x09, "\t"},
    {"HoldScreenSendsNothing", "", 0x13, ""},
    {"AnswerbackKeySendsNothingWithoutAnAnswerback", "", 0x27A, ""},
    {"BreakSendsNothing", "", 0x37A, ""},
    {"PrintScreenSendsNothing", "", 0x27B, ""},
    {"CtrlPrintScreenSendsNothing", "", 0x37B, ""},
};

INSTANTIATE_TEST_SUITE_P(DefaultMap, Term97801Keys, ::testing::ValuesIn(kPcKeys), Term97801Keys::Name);

TEST(Term97801, KeyTables) {
  int32_t names = 0;
  // The list carries no length; a negative id ends it. The key map below ends in the same way, at
  // a pair whose PC key is 0.
  for (const EmKeyListEntry* name = KeyNames(); name->id >= 0; ++name) ++names;
  EXPECT_EQ(names, 101);
  EXPECT_EQ(View(KeyNames()[0].name), u"Answerback Key");
  EXPECT_EQ(KeyNames()[100].id, 100);
  int32_t pairs = 0;
  for (const KeyPair* pair = KeyMap(); pair->pcKey != 0; ++pair) ++pairs;
  EXPECT_EQ(pairs, 100);
  // This stops the test before entry 101 is read. There is one entry more than there are names,
  // and that last one has all key bits set.
  ASSERT_EQ(KeyDescriptions().size(), 102u);
  EXPECT_EQ(KeyDescriptions()[0].key, 131u);
  EXPECT_EQ(KeyDescriptions()[101].key, 0xFFFFFFFFu);
  EXPECT_EQ(KeyStrings().size(), 16u);
  EXPECT_EQ(KeyStrings()[1].strings.size(), 77u);
}

// Without the direct keypad, the keypad plus key is the terminal's comma.
TEST(Term97801, KeypadPlusIsTheCommaKey) {
  VtHarness vt(Descriptor());
  // With the setting left alone, the same mode and key send a plus, as the row
  // KeypadPlusTypesItsCharacter expects.
  vt.Engine().NoNumericKeyMap = false;
  vt.Feed("\x1b>").PressPcKey(0x6B);
  EXPECT_EQ(vt.Sent(), ",");
}

// No PC key reaches it; a user's mapping does.
TEST(Term97801, EndemarkerThroughAnEmulationKey) {
  VtHarness vt(Descriptor());
  // 135 is an emulation key number, not a PC key code with modifier bits.
  vt.PressKey(135);
  EXPECT_EQ(vt.Sent(), "\x1b]");
}

TEST(Term97801, LocalKeysActLocally) {
  VtHarness vt(Descriptor());
  vt.Feed("text");
  vt.PressPcKey(0x13).PressPcKey(0x37A).PressPcKey(0x27B).PressPcKey(0x37B);
  EXPECT_EQ(vt.Kernel().pauses, 1);
  EXPECT_EQ(vt.Kernel().breaks, 1);
  EXPECT_NE(vt.Kernel().printed.find(u"text"), std::u16string::npos);
  EXPECT_TRUE(vt.Engine().AutoPrinting());
  vt.Engine().Answerback = u"id";
  vt.Engine().GroupAfterSet();
  vt.PressPcKey(0x27A);
  // Nothing but the answerback may appear here, which also proves that the four keys pressed
  // before it sent nothing to the host.
  EXPECT_EQ(vt.Sent(), "id");
}

TEST(Term97801, ComposeOnAndOff) {
  VtHarness vt(Descriptor());
  ASSERT_TRUE(vt.Engine().Compose);
  vt.PressPcKey(0x450).PressPcKey(0x43, u'c').PressPcKey(0x4F, u'o');
  EXPECT_EQ(vt.Sent(), "\xa9");
  // A fresh terminal keeps the composed character out of the second check. With compose off, Alt P
  // sends a string of its own instead of starting a pair.
  VtHarness off(Descriptor());
  off.Engine().Compose = false;
  off.PressPcKey(0x450);
  EXPECT_EQ(off.Sent(), "\x1bz");
}

TEST(Term97801, HostDefinesShiftF3) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1bR" "Ca1text\x1b\\");
  vt.PressPcKey(0x172);
  EXPECT_EQ(vt.Sent(), "text");
}

// DEC key 35 is Shift F20; a clear removes Shift F6 to Shift F20 and keeps
// Shift F21 and Shift F22.
TEST(Term97801, UserDefinedKeys) {
  VtHarness vt(Descriptor());
  // Each pair is a DEC key number and its text in hex, so 35/41 gives key 50 the letter A.
  vt.Feed("\x1bP1;1|35/41;36/42;37/43;17/44\x1b\\");
  EXPECT_EQ(vt.KeyString(50, false), u"A");
  EXPECT_EQ(vt.KeyString(51, false), u"B");
  EXPECT_EQ(vt.KeyString(52, false), u"C");
  EXPECT_EQ(vt.KeyString(36, false), u"D");
  // 0x377 is Ctrl and Shift with F8 (0x77), the PC key for Shift F20.
  vt.PressPcKey(0x377);
  EXPECT_EQ(vt.Sent(), "A");
  // A first parameter of 0 clears before loading, and no pairs follow, so only the clearing shows.
  vt.Feed("\x1bP0;1|\x1b\\");
  EXPECT_EQ(vt.KeyString(50, false), u"(none)");
  EXPECT_EQ(vt.KeyString(36, false), u"(none)");
  EXPECT_EQ(vt.KeyString(51, false), u"B");
  EXPECT_EQ(vt.KeyString(52, false), u"C");
}

}  // namespace
}  // namespace ql::vt::term97801::test
