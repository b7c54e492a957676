// The termvt build: its identity, keys, answers, user-defined keys and
// property table, on the display kernel.
#include <gtest/gtest.h>

#include <string>

#include "api/emulationmessages.h"
#include "testing/temphome.h"
#include "text/utf16.h"
#include "vttermvt/termvtprofile.h"
#include "pckeytest.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

TEST(TermVt, Identity) {
  VtHarness vt(termvt::Descriptor());
  EXPECT_EQ(View(vt.Engine().ModuleName()), u"TERMVT");
  EXPECT_EQ(vt.Engine().Name(), u"termvt");
  EXPECT_EQ(vt.Engine().Profile().variant, 7);
  EXPECT_EQ(vt.Engine().OperatingMode, 52);
  EXPECT_EQ(vt.Engine().TermID, 7);
  EXPECT_EQ(vt.Engine().CharMaps().size(), 7u);
}

TEST(TermVt, AnswersAsAVt420) {
  VtHarness vt(termvt::Descriptor());
  // The same request goes out twice, with ESC SP G between them. The first answer therefore starts
  // with ESC [ and the second with the single byte 0x9B.
  vt.Feed("\x1b[c\x1b G\x1b[c");
  EXPECT_EQ(vt.Sent(), "\x1b[?64;1;2;6;7;8;9;15;21c\x9b?64;1;2;6;7;8;9;15;21c");
  TerminalInfoRecord record{};
  record.size = sizeof record;
  vt.Session().Message(kEmMsgTerminalType, 0, &record);
  // The names are separated by NUL characters, so the comparison gives the length outright: 5 + 1
  // + 9 + 1 = 16. Without it the string would end after vt420.
  EXPECT_EQ(std::u16string(record.names, 16), std::u16string(u"vt420\0DEC-VT420\0", 16));
  vt.Engine().OperatingMode = 50;
  // Clearing the record keeps the first answer from passing for the second; it also clears the
  // size, which has to be set again.
  record = {};
  record.size = sizeof record;
  vt.Session().Message(kEmMsgTerminalType, 0, &record);
  EXPECT_EQ(std::u16string(record.names, 14), std::u16string(u"vt52\0DEC-VT52\0", 14));
}

TEST(TermVt, SeventyTwoKeys) {
  int32_t count = 0;
  for (const EmKeyListEntry* name = termvt::KeyNames(); name->id >= 0; ++name) {
    // The counter goes up before the comparison, so the ids must be 1, 2, 3 and so on, without
    // gaps or repeats.
    EXPECT_EQ(name->id, ++count);
  }
  EXPECT_EQ(count, 72);
  EXPECT_EQ(View(termvt::KeyNames()[6].name), u"Gold Key   (PF1)");
  EXPECT_EQ(View(termvt::KeyNames()[45].name), u"Paste\t\t(NP ,)");
  int32_t pairs = 0;
  for (const KeyPair* pair = termvt::KeyMap(); pair->pcKey != 0; ++pair) ++pairs;
  // There are more pairs than keys because some keys have two PC keys, such as Find on both Home
  // codes.
  EXPECT_EQ(pairs, 86);
  EXPECT_EQ(termvt::KeyDescriptions().size(), 73u);
  EXPECT_EQ(termvt::KeyDescriptions()[0].key, 1u);
}

class TermVtKeys : public PcKeyTest {};

// PC keys through the default key map to the host.
TEST_P(TermVtKeys, SendTheirStrings) { EXPECT_EQ(SentByTheKey(termvt::Descriptor()), GetParam().sent); }

constexpr char kEightBit[] = "\x1b G";
constexpr char kVt52[] = "\x1b[?2l";

// Rows hold the test name, the host bytes fed first, the PC key and the expected string. Some rows
// feed two modes to show which one wins: in VT52 mode Up sends ESC A even with cursor application
// mode set. A literal is split after an escape when the next character is a hex digit, as in
// "\x9b" "3~".
const PcKeyCase kPcKeys[] = {
    {"DeleteSendsRemove", "", 0x402E, "\x1b[3~"},
    {"DeleteEightBit", kEightBit, 0x402E, "\x9b" "3~"},
    {"HomeSendsFind", "", 0x4024, "\x1b[1~"},
    {"F1SendsPf1", "", 0x70, "\x1bOP"},
    {"NumLockSendsPf1", "", 0x90, "\x1bOP"},
    {"F6", "", 0x75, "\x1b[17~"},
    {"AltF7IsHelp", "", 0x476, "\x1b[28~"},
    {"AltF8IsDo", "", 0x477, "\x1b[29~"},
    {"AltF9IsF17", "", 0x478, "\x1b[31~"},
    {"AltF12IsF20EightBit", kEightBit, 0x47B, "\x9b" "34~"},
    {"ShiftTabIsBackTab", "", 0x109, "\x1b[Z"},
    {"ShiftF6HasNoDefault", "", 0x175, ""},
    {"Up", "", 0x4026, "\x1b[A"},
    {"UpKeypadKeyEightBit", kEightBit, 0x26, "\x9b" "A"},
    {"UpVt52", kVt52, 0x4026, "\x1b" "A"},
    {"F6Vt52", kVt52, 0x75, ""},
    {"Keypad5Numeric", "\x1b>", 0x65, "5"},
    {"Keypad5Application", "\x1b=", 0x65, "\x1bOu"},
    {"Keypad5ApplicationEightBit", std::string(kEightBit) + "\x1b=", 0x65, "\x8fu"},
    {"Keypad5Vt52Application", std::string(kVt52) + "\x1b=", 0x65, "\x1b?u"},
    {"KeypadEnterApplication", "\x1b=", 0x400D, "\x1bOM"},
    {"KeypadEnterNewLine", "\x1b>\x1b[20h", 0x400D, "\r\n"},
    {"Return", "", 0x0D, "\r"},
    {"ReturnNewLine", "\x1b[20h", 0x0D, "\r\n"},
    {"CtrlEnterIsLinefeed", "", 0x20D, "\n"},
    {"CtrlBackspaceIsErase", "", 0x208, "\x18"},
    {"Tab", "", 0x09, "\t"},
    {"UpCursorApplication", "\x1b[?1h", 0x4026, "\x1bOA"},
    {"UpCursorApplicationEightBit", std::string(kEightBit) + "\x1b[?1h", 0x4026, "\x8f" "A"},
    {"UpCursorApplicationVt52", std::string(kVt52) + "\x1b[?1h", 0x4026, "\x1b" "A"},
    {"Pf1EightBit", kEightBit, 0x70, "\x8f" "P"},
    {"Keypad0Vt52Numeric", std::string(kVt52) + "\x1b>", 0x60, "0"},
    {"KeypadEnterNumeric", "\x1b>", 0x400D, "\r"},
    {"KeypadEnterApplicationEightBit", std::string(kEightBit) + "\x1b=", 0x400D, "\x8f" "M"},
};

INSTANTIATE_TEST_SUITE_P(DefaultMap, TermVtKeys, ::testing::ValuesIn(kPcKeys), TermVtKeys::Name);

TEST(TermVt, UserDefinedKeysProgramShiftF6ToShiftF20) {
  VtHarness vt(termvt::Descriptor());
  // 27 and 30 are no selectors of this build. Their definitions are dropped, and the one after
  // them still counts: 34/44 gives key 63 the letter D.
  vt.Feed("\x1bP1;1|23/41;27/42;30/43;34/44\x1b\\");
  EXPECT_EQ(vt.Session().GetKeyString(54, false).value(), u"A");
  EXPECT_EQ(vt.Session().GetKeyString(63, false).value(), u"D");
  // The range stops at 62 because key 63 was defined above; key 54 is passed over for the same
  // reason.
  for (int32_t key = 49; key <= 62; ++key)
    if (key != 54) {
      EXPECT_FALSE(vt.Session().GetKeyString(key, false)) << key;
    }
  // 0x17A is Shift with F11 (0x7A), which the key map leads to key 54.
  vt.PressPcKey(0x17A);
  EXPECT_EQ(vt.Sent(), "A");
}

TEST(TermVt, MacrosPassTheKeyboardLockWhenAllowed) {
  for (bool bypass : {false, true}) {
    VtHarness vt(termvt::Descriptor());
    vt.Engine().MacrosBypassKbLock = bypass;
    // CSI 2 h locks the keyboard. The typed letter must be lost in both rounds, and only the macro
    // text depends on the setting.
    vt.Feed("\x1b[2h");
    vt.PressPcKey(0x41, u'a');
    vt.Session().KeybString(u"macro", 5, 0);
    EXPECT_EQ(vt.Sent(), bypass ? "macro" : "") << bypass;
  }
}

TEST(TermVt, ComposeKeyIsAltP) {
  VtHarness vt(termvt::Descriptor());
  vt.PressPcKey(0x450);
  vt.PressPcKey(0x4C, u'l');
  vt.PressPcKey(0x3D, u'=');
  // 0xA3 is the pound sign in ISO Latin-1. The two keys themselves must not reach the host.
  EXPECT_EQ(vt.Sent(), "\xa3");
}

// The pair is looked up in the main table, then in the table of the user's
// supplemental set.
TEST(TermVt, ComposePairsFollowTheSupplementalSet) {
  struct Case {
    int32_t suppCharSet;
    uint16_t first;
    uint16_t second;
    std::string sent;
    // A pair found in neither table sends nothing and rings once.
    int32_t bells;
  };
  // T H appears under both sets: it gives 0xDE with ISO Latin and only a bell with DEC
  // Supplemental. O E gives 0xD7, its place in DEC Supplemental; in ISO Latin-1 that code is the
  // multiplication sign.
  const Case cases[] = {
      {5, 0x41, 0x45, "\xc6", 0},  // A E
      {6, 0x54, 0x48, "\xde", 0},  // T H, ISO Latin
      {5, 0x54, 0x48, "", 1},      // T H, not a DEC Supplemental pair
      {5, 0x4F, 0x45, "\xd7", 0},  // O E, DEC Supplemental
  };
  for (const Case& c : cases) {
    VtHarness vt(termvt::Descriptor());
    vt.Engine().SuppCharSet = c.suppCharSet;
    vt.PressPcKey(0x450);
    // Setting bit 0x20 turns the key code into the lower-case letter, 0x41 into 0x61, and yet the
    // capital ligature or letter is expected.
    for (uint16_t pcKey : {c.first, c.second})
      vt.PressPcKey(pcKey, static_cast<uint16_t>(pcKey | 0x20));
    EXPECT_EQ(vt.Sent(), c.sent) << c.suppCharSet << ' ' << c.first;
    EXPECT_EQ(vt.Kernel().bells, c.bells) << c.suppCharSet << ' ' << c.first;
  }
}

TEST(TermVt, LocalEchoShowsWhatIsTyped) {
  VtHarness vt(termvt::Descriptor());
  // Resetting mode 12 turns local echo on, so the text must reach both the host and the screen.
  vt.Feed("\x1b[12l");
  vt.Session().KeybString(u"dir", 3, 0);
  // No host bytes are added; the call gives the engine a turn before the screen is read.
  vt.Feed("");
  EXPECT_EQ(vt.Sent(), "dir");
  EXPECT_EQ(vt.Line(0), "dir");
}

TEST(TermVt, PropertyRowsOfTheBuild) {
  VtHarness vt(termvt::Descriptor());
  const TVTProperties& properties = vt.Engine();
  EXPECT_EQ(properties.Definitions().size(), 49u);
  EXPECT_EQ(properties.FindProperty(u"num_lines")->metadataFlags, 0u);
  EXPECT_EQ(View(properties.FindProperty(u"custom_lines")->min), u"6");
  EXPECT_EQ(View(properties.FindProperty(u"custom_lines")->max), u"101");
  EXPECT_EQ(View(properties.FindProperty(u"custom_cols")->min), u"20");
  EXPECT_EQ(View(properties.FindProperty(u"custom_cols")->max), u"300");
  // The row with id 113 was renamed, so a search by the engine's name finds nothing.
  EXPECT_EQ(properties.FindProperty(u"Inputmode"), nullptr);
  EXPECT_EQ(properties.FindProperty(u"Character set mode")->id, 113);
  EXPECT_EQ(View(properties.FindProperty(u"OperatingMode")->strings), u"VT52,VT100,VT400");
  EXPECT_EQ(View(properties.FindProperty(u"PrintExtent")->description), u"Print extent");
  EXPECT_EQ(View(properties.FindProperty(u"Status type")->description), u"Status display");
  EXPECT_EQ(properties.TermID, 7);
  EXPECT_EQ(properties.DAResponseStr, u"?64;1;2;6;7;8;9;15;21");
}

class TermVtConfiguration : public ::ql::testing::TempHomeTest {};

TEST_F(TermVtConfiguration, TheCharacterSetModeHasItsOwnKey) {
  const std::string file =
      Home().WriteFile("old.qlc", "[VTProperties]\r\nv4cfg=1\r\nInputmode=2\r\n");
  VtHarness vt(termvt::Descriptor());
  vt.Session().Load(Utf8ToUtf16(file).c_str(), 0, 0);
  // The old key is passed over without an error and the mode keeps its value of 0.
  EXPECT_EQ(vt.Engine().Inputmode, 0);
  const std::string newer =
      Home().WriteFile("new.qlc", "[VTProperties]\r\nv4cfg=1\r\nCharacter set mode=2\r\n");
  // The second file is loaded into the same session, so the mode is seen to change from 0 to 2,
  // which is UTF-8 input.
  vt.Session().Load(Utf8ToUtf16(newer).c_str(), 0, 0);
  EXPECT_EQ(vt.Engine().Inputmode, 2);
  EXPECT_TRUE(vt.Session().Utf8Input());
  const std::string saved = Home().WriteFile("saved.qlc", "");
  vt.Session().Save(Utf8ToUtf16(saved).c_str());
  const std::string text = ::ql::testing::TempHome::ReadFile(saved);
  EXPECT_NE(text.find("Character set mode=2\r\n"), std::string::npos) << text;
  // Saving must write the new key alone; a line under the old one would be ignored at the next
  // load.
  EXPECT_EQ(text.find("Inputmode"), std::string::npos) << text;
}

}  // namespace
}  // namespace ql::vt::test
