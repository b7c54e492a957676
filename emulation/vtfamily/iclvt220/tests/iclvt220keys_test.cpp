// The ICL VT220 Plus keyboard: PC keys through the default key map in 7-bit
// and 8-bit controls and the keypad modes, the local keys, the keys the host
// defines and clears, and the four sequence tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pckeytest.h"
#include "sequencecheck.h"
#include "text/utf16.h"
#include "vtharness.h"
#include "vticlvt220/iclvt220profile.h"

namespace ql::vt::iclvt220::test {
namespace {

using ql::vt::test::PcKeyCase;
using ql::vt::test::PcKeyTest;
using ql::vt::test::VtHarness;

class IclKeys : public PcKeyTest {};

TEST_P(IclKeys, SendTheirStrings) { EXPECT_EQ(SentByTheKey(Descriptor()), GetParam().sent); }

constexpr char kEightBit[] = "\x1b G";
constexpr char kApplication[] = "\x1b=";
constexpr char kCursorApplication[] = "\x1b[?1h";
constexpr char kVt52[] = "\x1b[?2l";

const PcKeyCase kPcKeys[] = {
    {"F1", "", 0x70, "\x1bOP"},
    {"F5", "", 0x74, "\x1b[16~"},
    {"F6", "", 0x75, "\x1b[17~"},
    {"F5EightBit", kEightBit, 0x74, "\x9b" "16~"},
    {"F11", "", 0x7A, "\x1b[28~"},
    {"ShiftF1", "", 0x170, "\x1b[11~"},
    {"ShiftF6HasNoString", "", 0x175, ""},
    {"AltF5", "", 0x474, "\x1b[35~"},
    {"AltF12", "", 0x47B, "\x1b[40~"},
    {"AltShiftF5", "", 0x574, "\x1b[37~"},
    {"Delete", "", 0x402E, "\x1b[3~"},
    {"DeleteOnTheKeypad", "", 0x2E, "\x1b[3~"},
    {"DeleteEightBit", kEightBit, 0x402E, "\x9b" "3~"},
    {"Home", "", 0x4024, "\x1b[1~"},
    {"ShiftTab", "", 0x109, "\x1b[Z"},
    {"AltEsc", "", 0x41B, "\x1bQ\x1b"},
    {"ShiftAltEsc", "", 0x51B, "\x1bQ\x1b"},
    {"AltEscEightBit", kEightBit, 0x41B, "\x91\x1b"},
    {"CtrlF1", "", 0x270, "\x1bR\x1bOP"},
    {"CtrlF5", "", 0x274, "\x1bR\x1b[16~"},
    {"CtrlF5EightBit", kEightBit, 0x274, "\x92\x9b" "16~"},
    {"CtrlLeft", "", 0x4225, "\x1bR\x1bOD"},
    {"CtrlRight", "", 0x4227, "\x1bR\x1bOC"},
    {"CtrlLeftEightBit", kEightBit, 0x4225, "\x92\x8f" "D"},
    {"CtrlRightEightBit", kEightBit, 0x4227, "\x92\x8f" "C"},
    {"CtrlKeypadEnter", "", 0x420D, "\x1bR\x1bOM"},
    {"CtrlKeypadDivide", "", 0x426F, "\x1bR\x1bOk"},
    {"Up", "", 0x4026, "\x1b[A"},
    {"UpEightBit", kEightBit, 0x4026, "\x9b" "A"},
    {"UpCursorApplication", kCursorApplication, 0x4026, "\x1bOA"},
    {"UpCursorApplicationEightBit", std::string(kEightBit) + kCursorApplication, 0x4026, "\x8f" "A"},
    {"LeftVt52", kVt52, 0x25, "\x1b" "D"},
    {"AltKeypadMinusNumeric", "", 0x46D, "-"},
    {"AltKeypadMinusApplication", kApplication, 0x46D, "\x1bOm"},
    {"KeypadMinusHasNoPair", kApplication, 0x6D, ""},
    {"Keypad5", "", 0x65, "5"},
    {"Keypad5Application", kApplication, 0x65, "\x1bOu"},
    {"Keypad5ApplicationEightBit", std::string(kEightBit) + kApplication, 0x65, "\x8fu"},
    {"Keypad5Vt52Application", std::string(kVt52) + kApplication, 0x65, "\x1b?u"},
    {"KeypadPlusApplication", kApplication, 0x6B, "\x1bOl"},
    {"KeypadEnter", "", 0x400D, "\r"},
    {"KeypadEnterApplication", kApplication, 0x400D, "\x1bOM"},
    {"Return", "", 0x0D, "\r"},
    {"ReturnNewLine", "\x1b[20h", 0x0D, "\r\n"},
    {"Linefeed", "", 0x20D, "\n"},
    {"Erase", "", 0x208, "\x18"},
    {"BackspaceBeforeASettingsChangeSendsDel", "", 0x08, "\x7f"},
    {"Tab", "", 0x09, "\t"},
    {"TildaBeforeASettingsChangeSendsEsc", "", 0x1C0, "\x1b"},
    {"LeftQuoteBeforeASettingsChangeSendsEsc", "", 0xC0, "\x1b"},
    {"PauseSendsNothing", "", 0x13, ""},
    {"CtrlPSendsNothing", "", 0x250, ""},
    {"CtrlShiftPSendsNothing", "", 0x350, ""},
    {"BreakSendsNothing", "", 0x57A, ""},
};

INSTANTIATE_TEST_SUITE_P(DefaultMap, IclKeys, ::testing::ValuesIn(kPcKeys), IclKeys::Name);

TEST(IclVt220Keys, Tables) {
  std::set<int32_t> ids;
  for (const EmKeyListEntry* name = KeyNames(); name->id >= 0; ++name) EXPECT_TRUE(ids.insert(name->id).second);
  EXPECT_EQ(ids.size(), 106u);
  EXPECT_EQ(View(KeyNames()[0].name), u"Alt Escape");
  EXPECT_EQ(KeyNames()[105].id, 80);
  std::set<uint16_t> pcKeys;
  int32_t previous = 0;
  size_t pairs = 0;
  for (const KeyPair* pair = KeyMap(); pair->pcKey != 0; ++pair, ++pairs) {
    EXPECT_TRUE(pcKeys.insert(pair->pcKey).second) << pair->pcKey;
    EXPECT_TRUE(ids.count(pair->emulationKey)) << pair->emulationKey;
    previous = pair->emulationKey;
  }
  EXPECT_EQ(pairs, 116u);
  EXPECT_EQ(previous, 80);
  ASSERT_EQ(KeyDescriptions().size(), 107u);
  EXPECT_EQ(KeyDescriptions()[0].key, 116u);
  EXPECT_EQ(KeyDescriptions()[106].key, 0xFFFFFFFFu);
  ASSERT_EQ(KeyStrings().size(), 16u);
  EXPECT_EQ(KeyStrings()[1].strings.size(), 61u);
  EXPECT_EQ(KeyStrings()[2].strings.size(), 61u);
}

TEST(IclVt220Keys, LocalKeysActLocally) {
  VtHarness vt(Descriptor());
  vt.Feed("text");
  vt.PressPcKey(0x13).PressPcKey(0x57A).PressPcKey(0x250).PressPcKey(0x350);
  EXPECT_EQ(vt.Kernel().pauses, 1);
  EXPECT_EQ(vt.Kernel().breaks, 1);
  EXPECT_NE(vt.Kernel().printed.find(u"text"), std::u16string::npos);
  EXPECT_TRUE(vt.Engine().AutoPrinting());
  EXPECT_EQ(vt.Sent(), "");
  vt.Engine().Answerback = u"id";
  vt.Engine().GroupAfterSet();
  vt.PressPcKey(0x57B);
  EXPECT_EQ(vt.Sent(), "id");
}

// Backspace (91), Tilda (114) and Left Quote (115) take their strings from
// BackspaceOn and TildaEsc.
TEST(IclVt220Keys, BackspaceAndTildaFollowTheirSettings) {
  VtHarness vt(Descriptor());
  vt.Engine().BackspaceOn = true;
  vt.Engine().TildaEsc = 0;
  vt.Engine().GroupAfterSet();
  vt.PressPcKey(0x08).PressPcKey(0x1C0).PressPcKey(0xC0);
  EXPECT_EQ(vt.Sent(), "\b~`");
  vt.Engine().BackspaceOn = false;
  vt.Engine().TildaEsc = 1;
  vt.Engine().GroupAfterSet();
  vt.PressPcKey(0x08).PressPcKey(0x1C0).PressPcKey(0xC0);
  EXPECT_EQ(vt.Sent(), "\b~`\x7f\x1b\x1b");
}

// Key 23 programs Alt Shift F1; keys 27 and 30 are not in the table and are
// skipped, the definitions after them still taken; 34 programs Alt Shift F10.
TEST(IclVt220Keys, HostDefinesItsFifteenKeys) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1bP1;1|23/41;27/42;30/43;34/44;17/45;28/46\x1b\\");
  EXPECT_EQ(vt.KeyString(51, false), u"A");
  EXPECT_EQ(vt.KeyString(60, false), u"D");
  EXPECT_EQ(vt.KeyString(26, false), u"E");
  EXPECT_EQ(vt.KeyString(31, false), u"F");
  vt.PressPcKey(0x570);
  EXPECT_EQ(vt.Sent(), "A");
  vt.PressPcKey(0x175);
  EXPECT_EQ(vt.Sent(), "AE");
}

// A clear removes exactly the fifteen keys: a string a user gave another key
// stays.
TEST(IclVt220Keys, AClearRemovesOnlyTheFifteenKeys) {
  VtHarness vt(Descriptor());
  const std::u16string mine = u"mine";
  for (int32_t key : {49, 50, 55, 56, 61, 62, 63})
    vt.Session().AddKeyString(key, mine.data(), static_cast<int32_t>(mine.size()));
  vt.Feed("\x1bP1;1|17/41;21/41;23/41;26/41;28/41;29/41;31/41;34/41\x1b\\");
  vt.Feed("\x1bP0;1|\x1b\\");
  for (int32_t key : {26, 27, 28, 29, 30, 31, 32, 51, 52, 53, 54, 57, 58, 59, 60})
    EXPECT_EQ(vt.KeyString(key, false), u"(none)") << key;
  for (int32_t key : {49, 50, 55, 56, 61, 62, 63}) EXPECT_EQ(vt.KeyString(key, false), mine) << key;
}

TEST(IclVt220Keys, FullResetRemovesTheUserKeysEvenLocked) {
  VtHarness vt(Descriptor());
  vt.Feed("\x1bP1;0|18/41;32/42\x1b\\");
  ASSERT_TRUE(vt.Engine().KeydefsLocked);
  ASSERT_EQ(vt.KeyString(27, false), u"A");
  vt.Feed("\x1b" "c");
  EXPECT_EQ(vt.KeyString(27, false), u"(none)");
  EXPECT_EQ(vt.KeyString(58, false), u"(none)");
  vt.PressPcKey(0x176);
  EXPECT_EQ(vt.Sent(), "");
}

TEST(IclVt220Sequences, EveryPatternReachesTheFunctionOfItsHandler) {
  EXPECT_GT(ql::vt::test::ExpectEveryPatternReachesItsFunction(Descriptor()), 300);
}

}  // namespace
}  // namespace ql::vt::iclvt220::test
