// The strat105 build: the engine's own tables with its keyboard, on the
// display kernel and in the kernel.
#include <gtest/gtest.h>

#include <string>

#include "pckeytest.h"
#include "text/utf16.h"
#include "vtharness.h"
#include "vtkernelsession.h"
#include "vtstrat105/strat105profile.h"

namespace ql::vt::test {
namespace {

// ESC [ c is the host's request for device attributes, so the last check covers what the host is
// told, the others what the program sees.
TEST(Strat105, Identity) {
  VtHarness vt(strat105::Descriptor());
  EXPECT_EQ(View(vt.Engine().ModuleName()), u"STRAT105");
  EXPECT_EQ(vt.Engine().Name(), u"strat105");
  EXPECT_EQ(vt.Engine().Profile().variant, 8);
  vt.Feed("\x1b[c");
  EXPECT_EQ(vt.Sent(), "\x1b[?62;1;2;6;7;8;9c");
}

// The counts are fixed on purpose: ids 1 to 92 without 73 and 74 give 90. There are more pairs
// than keys because some keys have two PC keys, as 0x4028 and 0x28 both give 27.
TEST(Strat105, NinetyKeysAndTheirMap) {
  int32_t count = 0;
  for (const EmKeyListEntry* name = strat105::KeyNames(); name->id >= 0; ++name) {
    ++count;
    EXPECT_NE(name->id, 73);
    EXPECT_NE(name->id, 74);
  }
  EXPECT_EQ(count, 90);
  EXPECT_EQ(View(strat105::KeyNames()[0].name), u"Answerback Key");
  int32_t pairs = 0;
  for (const KeyPair* pair = strat105::KeyMap(); pair->pcKey != 0; ++pair) ++pairs;
  EXPECT_EQ(pairs, 104);
  // The second key table, walked as a host walks it: to the row of key -1.
  int32_t rows = 0;
  // The closing id -1 reads as UINT32_MAX in the unsigned key field.
  for (const VtKeyDescription* row = strat105::KeyDescriptions().data(); row->key != UINT32_MAX; ++row) ++rows;
  EXPECT_EQ(rows, 90);
  EXPECT_EQ(strat105::KeyDescriptions().size(), 91u);
}

class Strat105Keys : public PcKeyTest {};

TEST_P(Strat105Keys, SendTheirStrings) { EXPECT_EQ(SentByTheKey(strat105::Descriptor()), GetParam().sent); }

// Asks the terminal to send 8-bit controls, so ESC [ becomes the single byte 0x9B and ESC O
// becomes 0x8F.
constexpr char kEightBit[] = "\x1b G";

// Each row holds a name, what the host sends first, the PC key and the bytes expected. Literals
// such as "\x9b" "17~" are split because a hex escape would otherwise take in the digits after it.
const PcKeyCase kPcKeys[] = {
    {"F1", "", 0x70, "\x1bOP"},
    {"F5", "", 0x74, "\x1b[M"},
    {"F6", "", 0x75, "\x1b[17~"},
    {"F6EightBit", kEightBit, 0x75, "\x9b" "17~"},
    {"ShiftF6", "", 0x175, "\x1b[117~"},
    {"ShiftF1", "", 0x170, "\x1b[112~"},
    {"DeleteRemoveSendsDel", "", 0x402E, "\x7f"},
    {"GrayEndFirstInTheMap", "", 0x4023, "\x1b[1~"},
    {"AltF11IsF19", "", 0x47A, "\x1b[5~"},
    {"ShiftGrayUp", "", 0x4126, "\x1bp"},
    {"CtrlF10IsShiftF18", "", 0x279, "\x1b" "a"},
    {"UpCursorApplicationWithEditTable", "\x1b[?1h", 0x4026, "\x1b[A"},
    {"UpVt52", "\x1b[?2l", 0x4026, "\x1b" "A"},
    {"Keypad5Numeric", "\x1b>", 0x65, "5"},
    {"Keypad5Application", "\x1b=", 0x65, "\x1bOu"},
    {"KeypadEnterApplicationEightBit", std::string(kEightBit) + "\x1b=", 0x400D, "\x8fM"},
    {"ReturnNewLine", "\x1b[20h", 0x0D, "\r\n"},
    {"UpCursorApplicationEightBitWithEditTable", std::string(kEightBit) + "\x1b[?1h", 0x4026, "\x9b" "A"},
    {"UpCursorApplicationVt52", "\x1b[?1h\x1b[?2l", 0x4026, "\x1b" "A"},
    {"Keypad0Vt52Application", "\x1b[?2l\x1b=", 0x60, "\x1b?p"},
    {"F6Vt52NoString", "\x1b[?2l", 0x75, ""},
    {"KeypadEnterNewLine", "\x1b>\x1b[20h", 0x400D, "\r\n"},
};

// Google Test needs the generated names to be unique.
INSTANTIATE_TEST_SUITE_P(DefaultMap, Strat105Keys, ::testing::ValuesIn(kPcKeys), Strat105Keys::Name);

TEST(Strat105, ComposeKeyIsAltP) {
  VtHarness vt(strat105::Descriptor());
  vt.PressPcKey(0x450);
  vt.PressPcKey(0x43, u'c');
  vt.PressPcKey(0x4F, u'o');
  EXPECT_EQ(vt.Sent(), "\xa9");
}

TEST(Strat105, ComposeUnknownPairSoundsTheBell) {
  VtHarness vt(strat105::Descriptor());
  vt.PressPcKey(0x450);
  vt.PressPcKey(0x51, u'q');
  vt.PressPcKey(0x51, u'q');
  EXPECT_EQ(vt.Sent(), "");
  EXPECT_EQ(vt.Kernel().bells, 1);
}

// Resetting mode 12 turns local echo on, so the text must reach both the host and the screen.
TEST(Strat105, LocalEchoShowsWhatIsTyped) {
  VtHarness vt(strat105::Descriptor());
  vt.Feed("\x1b[12l");
  vt.Session().KeybString(u"run", 3, 0);
  vt.Feed("");
  EXPECT_EQ(vt.Sent(), "run");
  EXPECT_EQ(vt.Line(0), "run");
}

// In the definition 28/41 the value is hexadecimal, so selector 28 gives key 59 the string "A".
// Selector 29 must not spill over to key 60, which stays without a string.
TEST(Strat105, UserDefinedKeysProgramShiftF6ToShiftF16) {
  VtHarness vt(strat105::Descriptor());
  vt.Feed("\x1bP1;1|28/41;29/42\x1b\\");
  EXPECT_EQ(vt.Session().GetKeyString(59, false).value(), u"A");
  EXPECT_FALSE(vt.Session().GetKeyString(60, false));
}

using Strat105Kernel = VtKernelSession;

// Positions in ESC [ 2;3 H count from 1 and Line counts from 0, hence Line(1) and two leading
// blanks. Key takes an emulation key id, here 75 for F5.
TEST_F(Strat105Kernel, TheKernelLoadsTheModule) {
  ASSERT_TRUE(Start("strat105.dll"));
  EXPECT_EQ(KeyCount(), 90);
  Feed("\x1b[2;3Hok");
  EXPECT_EQ(Line(1), "  ok");
  EXPECT_EQ(Key(75), "\x1b[M");
}

}  // namespace
}  // namespace ql::vt::test
