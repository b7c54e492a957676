// The linux build: the Linux console's identity, keys, control sequences,
// character sets and properties, on the display kernel and in the kernel.
#include <gtest/gtest.h>

#include <string>

#include "api/emulationmessages.h"
#include "text/utf16.h"
#include "vtengine/vtcharsets.h"
#include "pckeytest.h"
#include "vtconfigurationtest.h"
#include "vtharness.h"
#include "vtkernelsession.h"
#include "testing/tput.h"
#include "vtlinux/linuxprofile.h"

namespace ql::vt::test {
namespace {

// Called inside the test bodies and not while the case tables are built, so the profile behind the
// descriptor has been made by then.
const EmModuleDescriptor& Linux() { return linux_console::Descriptor(); }

// Reads the profile's values back through a running engine: 25 rows, operating mode 51 and
// terminal id 0 come from its reset record, and the five maps from the shortened list of character
// maps.
TEST(LinuxConsole, Identity) {
  VtHarness vt(Linux());
  EXPECT_EQ(View(vt.Engine().ModuleName()), u"LINUX");
  EXPECT_EQ(vt.Engine().Name(), u"linux");
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Engine().OperatingMode, 51);
  EXPECT_EQ(vt.Engine().TermID, 0);
  EXPECT_EQ(vt.Engine().CharMaps().size(), 5u);
  EXPECT_EQ(vt.Engine().Charsets().g[0]->Name(), kAscii8Bit);
}

TEST(LinuxConsole, AnnouncesLinuxWhateverTheSettings) {
  VtHarness vt(Linux());
  // Both settings are moved away from their reset values, so the answer can only be right if it
  // comes from the profile's fixed terminal type.
  vt.Engine().TermID = 3;
  vt.Engine().OperatingMode = 52;
  TerminalInfoRecord record{};
  record.size = sizeof record;
  vt.Session().Message(kEmMsgTerminalType, 0, &record);
  // The length is given on both sides because the text holds NULs: two names of five characters,
  // each with its terminator, make 12. Without it the comparison would stop after the first name.
  EXPECT_EQ(std::u16string(record.names, 12), std::u16string(u"linux\0LINUX\0", 12));
  EXPECT_EQ(record.rows, 25);
}

TEST(LinuxConsole, NoDeviceAttributesAnswer) {
  VtHarness vt(Linux());
  // Four spellings of the request, the last with the 8-bit CSI. Its literal is split because c is
  // a hex digit and would otherwise be read into the escape.
  vt.Feed("\x1b[c\x1b[0c\x1b[?1c\x9b" "c");
  EXPECT_EQ(vt.Sent(), "");
  // The cursor report still gets its answer, which shows that the silence above belongs to device
  // attributes and not to replies in general.
  vt.Feed("\x1b[6n");
  EXPECT_EQ(vt.Sent(), "\x1b[1;1R");
}

// The expected row and column count from 0, while the sequences in the stream count from 1. Only
// the text of the top row is compared, so a case that writes nothing there expects an empty
// string.
struct SequenceCase {
  const char* name;
  std::string stream;
  int32_t row;
  int32_t column;
  std::string line0;
};

class LinuxSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LinuxSequences, Stream) {
  const SequenceCase& c = GetParam();
  VtHarness vt(Linux());
  vt.Feed(c.stream);
  EXPECT_EQ(vt.Cursor(), std::make_pair(c.row, c.column));
  EXPECT_EQ(vt.Line(0), c.line0);
}

// In the first case CSI 3;5H goes to row 2, column 4, and CSI 10G then moves to column 9 without
// leaving the row. Column 900 stops at 79, the last of 80. In the line-drawing case the first q
// becomes U+2500, three bytes in UTF-8, and the second q stays a letter once ASCII is back.
const SequenceCase kSequences[] = {
    {"ColumnAddressIsOneBased", "\x1b[3;5H\x1b[10G", 2, 9, ""},
    {"ColumnOneIsTheFirst", "abc\x1b[1Gx", 0, 1, "xbc"},
    {"ColumnPrivateForm", "\x1b[?20G", 0, 19, ""},
    {"ColumnEightBit", "\x9b" "7G", 0, 6, ""},
    {"ColumnClamps", "\x1b[900G", 0, 79, ""},
    {"PaletteResetIsIgnored", "a\x1b]Rb", 0, 2, "ab"},
    {"LineDrawing", "\x1b(0q\x1b(Bq", 0, 2, "\xe2\x94\x80q"},
    {"SupplementalInVt100ChangesNothing", "\x1b(<a", 0, 1, "a"},
    {"PercentFiveChangesNothing", "\x1b(%5a", 0, 1, "a"},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(ControlSequences, LinuxSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// The entry's "ed" (clear to end of screen), as ncurses sends it for every
// partial redraw: the rows above the cursor and the text before it stay.
TEST(LinuxConsole, EraseInDisplayWithoutParameterErasesFromTheCursor) {
  VtHarness vt(Linux());
  vt.Feed("top\r\nabove\r\nmiddle row\r\nbelow\r\nlast");
  // The capability counts from 0, so 2, 6 puts the cursor on the third row just after "middle".
  // The erase then takes " row" and the two rows below.
  vt.Feed(ql::testing::Tput("linux", "cup", 2, 6) + ql::testing::Tput("linux", "ed"));
  EXPECT_EQ(vt.Line(0), "top");
  EXPECT_EQ(vt.Line(1), "above");
  EXPECT_EQ(vt.Line(2), "middle");
  EXPECT_EQ(vt.Line(3), "");
  EXPECT_EQ(vt.Line(4), "");
  EXPECT_EQ(vt.Cursor(), std::make_pair(2, 6));
}

TEST(LinuxConsole, NoUserDefinedKeysAndNoStatusLine) {
  VtHarness vt(Linux());
  // Three requests that the console's table drops: a user key definition, the choice of a status
  // line type and the question for the supplemental set. The last would be answered on a terminal
  // that knows it, so the empty output matters too.
  vt.Feed("\x1bP1;1|17/41\x1b\\\x1b[1$~\x1b[&u");
  EXPECT_FALSE(vt.Session().GetKeyString(49, false));
  EXPECT_EQ(vt.Engine().StatusType, 0);
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Sent(), "");
}

TEST(LinuxConsole, ResetGivesTwentyFiveLines) {
  VtHarness vt(Linux());
  // The switch to 132 columns comes first, so the reset has a width to restore as well as a line
  // count.
  vt.Feed("\x1b[?3h\x1b" "c");
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Columns(), 80);
}

// After the reset that `reset` sends (rs1), a line longer than the screen
// goes on at the next row, as the entry's automatic margins say.
TEST(LinuxConsole, ResetKeepsTheLinesWrapping) {
  VtHarness vt(Linux());
  // Exactly 80 characters fill the row, and only the next one shows whether the terminal wraps.
  // With wrapping off, b and c would not reach the second row.
  vt.Feed(ql::testing::Tput("linux", "rs1") + std::string(80, 'a') + "bc");
  EXPECT_EQ(vt.Line(0), std::string(80, 'a'));
  EXPECT_EQ(vt.Line(1), "bc");
}

TEST(LinuxConsole, SeventyThreeKeys) {
  int32_t count = 0;
  bool has19 = false;
  // Ends at the entry with id -1, which is not counted: 6 editing keys, 36 function keys and the
  // 31 keys from 60 to 90 make 73.
  for (const EmKeyListEntry* name = linux_console::KeyNames(); name->id >= 0; ++name) {
    ++count;
    has19 = has19 || name->id == 19;
  }
  EXPECT_EQ(count, 73);
  EXPECT_FALSE(has19);
  int32_t pairs = 0;
  for (const KeyPair* pair = linux_console::KeyMap(); pair->pcKey != 0; ++pair) ++pairs;
  // Ten more than the names, because the six editing keys and the four arrows are each mapped
  // twice, with and without the extended bit.
  EXPECT_EQ(pairs, 83);
}

class LinuxKeys : public PcKeyTest {};

TEST_P(LinuxKeys, SendTheirStrings) { EXPECT_EQ(SentByTheKey(Linux()), GetParam().sent); }

// Selects conformance level 2, where the second parameter 2 asks for 8-bit controls. The key cases
// use it as their setup stream.
constexpr char kEightBit[] = "\x1b[62;2\"p";

// Each case gives a name, a stream fed before the key, the PC key and the bytes expected. Shift+F2
// is 0x171, which maps to key 21 and sends the string of F12. Backspace and the tilde key follow
// properties and not the fixed string table: before a configuration is loaded they send DEL and
// ESC.
const PcKeyCase kPcKeys[] = {
    {"F1", "", 0x70, "\x1b[[A"},
    {"F5", "", 0x74, "\x1b[[E"},
    {"F12", "", 0x7B, "\x1b[24~"},
    {"ShiftF2LikeF12", "", 0x171, "\x1b[24~"},
    {"ShiftF12", "", 0x17B, "\x1b[24~"},
    {"ControlF1LikeF1", "", 0x270, "\x1b[[A"},
    {"DeleteKey", "", 0x402E, "\x1b[3~"},
    {"HomeEightBit", kEightBit, 0x4024, "\x9b" "1~"},
    {"ShiftTab", "", 0x109, "\x1b[Z"},
    {"Up", "", 0x4026, "\x1b[A"},
    {"UpEightBit", kEightBit, 0x4026, "\x9b" "A"},
    {"UpVt52", "\x1b[?2l", 0x26, "\x1b" "A"},
    {"Keypad7Application", "\x1b=", 0x67, "\x1bOw"},
    {"KeypadEnter", "\x1b>", 0x400D, "\r"},
    {"ReturnNewLine", "\x1b[20h", 0x0D, "\r\n"},
    {"CtrlEnter", "", 0x20D, "\n"},
    {"AltPIsNotCompose", "", 0x450, ""},
    {"UpCursorApplication", "\x1b[?1h", 0x4026, "\x1bOA"},
    {"UpCursorApplicationEightBit", std::string(kEightBit) + "\x1b[?1h", 0x4026, "\x8f" "A"},
    {"UpCursorNormalAgain", "\x1b[?1h\x1b[?1l", 0x4026, "\x1b[A"},
    {"Keypad0Vt52Application", "\x1b[?2l\x1b=", 0x60, "\x1b?p"},
    {"F1Vt52NoString", "\x1b[?2l", 0x70, ""},
    {"KeypadEnterApplicationEightBit", std::string(kEightBit) + "\x1b=", 0x400D, "\x8f" "M"},
    {"KeypadEnterNewLine", "\x1b>\x1b[20h", 0x400D, "\r\n"},
    {"BackspaceBeforeALoadSendsDel", "", 0x08, "\x7f"},
    {"TildaKeyBeforeALoadSendsEsc", "", 0x1C0, "\x1b"},
    {"CtrlBackspaceIsErase", "", 0x208, "\x18"},
};

INSTANTIATE_TEST_SUITE_P(DefaultMap, LinuxKeys, ::testing::ValuesIn(kPcKeys), LinuxKeys::Name);

TEST(LinuxConsole, LocalKeysUseTheConsoleIds) {
  VtHarness vt(Linux());
  // Control+B maps to key 86, which the profile names as its break key, so the kernel gets a
  // break. Control+P maps to key 84 in the same way and prints the screen.
  vt.PressPcKey(0x242);
  EXPECT_EQ(vt.Kernel().breaks, 1);
  vt.Feed("text");
  vt.PressPcKey(0x250);
  EXPECT_NE(vt.Kernel().printed.find(u"text"), std::u16string::npos);
}

TEST(LinuxConsole, NoComposeAndNoMacroBypass) {
  VtHarness vt(Linux());
  vt.Engine().Compose = true;
  vt.Engine().MacrosBypassKbLock = true;
  // Locks the keyboard. Macro text would still pass if the property set above had an effect, but
  // the profile switches that feature off.
  vt.Feed("\x1b[2h");
  vt.Session().KeybString(u"m", 1, 0);
  EXPECT_EQ(vt.Sent(), "");
}

TEST(LinuxConsole, PropertyTable) {
  VtHarness vt(Linux());
  const TVTProperties& properties = vt.Engine();
  ASSERT_EQ(properties.Definitions().size(), 49u);
  EXPECT_EQ(View(properties.Definitions()[0].name), u"Autowrap");
  // The row's index 9 added to the first id, 100.
  EXPECT_EQ(properties.FindProperty(u"MacrosBypassKbLock")->id, 109);
  EXPECT_EQ(properties.FindProperty(u"Charmaps")->id, 148);
  EXPECT_EQ(properties.FindProperty(u"num_cols")->metadataFlags, 0u);
  EXPECT_EQ(properties.FindProperty(u"TermID")->metadataFlags, kPropMetaHidden);
  EXPECT_EQ(View(properties.FindProperty(u"TermID")->dialogGroup), u"Unused");
  ASSERT_EQ(properties.DialogGroups().size(), 2u);
  EXPECT_EQ(properties.DialogGroups()[0].hidden, 1);
  EXPECT_EQ(properties.DAResponseStr, u"?64;1;2;6;7;8;9;15;21");
}

// Designations under the console's rule, in VT100 mode (the mode after a
// reset), in VT300 mode and with national replacement sets.
enum class Under { kVt100, kVt100National, kVt300, kVt300National };

// The language is compared only when a case names one. The index g runs from 0 for the set
// designated with ( to 2 for the one designated with *.
struct DesignationCase {
  const char* name;
  Under under;
  std::string input;
  int32_t g;
  const char16_t* map;
  const char16_t* language = nullptr;
};

class LinuxDesignations : public ::testing::TestWithParam<DesignationCase> {};

TEST_P(LinuxDesignations, DesignateTheSet) {
  const DesignationCase& c = GetParam();
  VtHarness vt(Linux());
  // The modes are set before the case's own input, because the same designation can be accepted in
  // one mode and ignored in another. VT100 needs no sequence, as the engine starts in it.
  if (c.under == Under::kVt300 || c.under == Under::kVt300National) vt.Feed("\x1b[62;1\"p");
  if (c.under == Under::kVt100National || c.under == Under::kVt300National) vt.Feed("\x1b[?42h");
  vt.Feed(c.input);
  const TEmCharMap* map = vt.Engine().Charsets().g[c.g];
  // Stops the test here, before the null pointer would be used for the name.
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Name(), c.map);
  if (c.language) {
    EXPECT_EQ(vt.Engine().NationalLanguage(), c.language);
  }
}

// A case that changes nothing expects the set that was there at the start, 8-bit ASCII for G0 and
// G1. That is why AsciiIsEightBit first selects line drawing: otherwise a B that did nothing would
// pass as well.
const DesignationCase kDesignationCases[] = {
    {"AsciiIsEightBit", Under::kVt100, "\x1b(0\x1b(B", 0, kAscii8Bit},
    {"OneIsEightBitAscii", Under::kVt300, "\x1b)0\x1b)1", 1, kAscii8Bit},
    {"TwoInVt100", Under::kVt100, "\x1b(2", 0, kDecSpecialGraphics},
    {"TwoOnlyInVt100", Under::kVt300, "\x1b(2", 0, kAscii8Bit},
    {"ThreeIsLineDrawing", Under::kVt300, "\x1b*3", 2, kDecSpecialGraphics},
    {"SupplementalOutsideVt100", Under::kVt300, "\x1b)<", 1, kDecSupplemental},
    {"SupplementalNotInVt100", Under::kVt100, "\x1b)<", 1, kAscii8Bit},
    {"BritishInVt100", Under::kVt100, "\x1b(A", 0, kHostsNational, u"English (UK)"},
    {"BritishNationalInVt300", Under::kVt300National, "\x1b(A", 0, kHostsNational, u"English (UK)"},
    {"BritishMultinationalChangesNothing", Under::kVt300, "\x1b)A", 1, kAscii8Bit},
    {"FinnishFiveInVt300National", Under::kVt300National, "\x1b(5", 0, kHostsNational, u"Finnish"},
    {"FinnishFiveNotInVt100", Under::kVt100National, "\x1b(5", 0, kAscii8Bit},
    {"GermanInNationalMode", Under::kVt100National, "\x1b(K", 0, kHostsNational, u"German"},
    {"GermanMultinationalChangesNothing", Under::kVt300, "\x1b(K", 0, kAscii8Bit},
    {"NorwegianGraveAccent", Under::kVt300National, "\x1b*`", 2, kHostsNational, u"Norwegian/Danish"},
    {"NoIsoLatinNinetySix", Under::kVt300, "\x1b-A", 1, kAscii8Bit},
    {"PercentFiveChangesNothing", Under::kVt300, "\x1b)%5", 1, kAscii8Bit},
    {"PercentSixChangesNothing", Under::kVt300National, "\x1b(%6", 0, kAscii8Bit},
};

INSTANTIATE_TEST_SUITE_P(ConsoleRule, LinuxDesignations, ::testing::ValuesIn(kDesignationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The upper default set follows FavourDiacritics only; there is no ISO Latin
// set to prefer.
TEST(LinuxConsole, DefaultSetsIgnoreTheSupplementalSetting) {
  VtHarness vt(Linux());
  EXPECT_EQ(vt.Engine().Charsets().g[2]->Name(), kDecSupplemental);
  vt.Engine().SuppCharSet = 6;
  vt.Engine().FavourDiacritics = false;
  // The soft reset puts the default sets back, and only then does the changed FavourDiacritics
  // show: G2 goes from DEC Supplemental to line drawing. The value 6, ISO Latin in the property
  // table, plays no part.
  vt.Feed("\x1b[!p");
  EXPECT_EQ(vt.Engine().Charsets().g[0]->Name(), kAscii8Bit);
  EXPECT_EQ(vt.Engine().Charsets().g[2]->Name(), kDecSpecialGraphics);
}

// A changed SuppCharSet leaves the sets in force as they are.
TEST(LinuxConsole, NoSupplementalSwapOnASettingChange) {
  VtHarness vt(Linux());
  // Puts the German national set into G0, so that a swap caused by the new setting would be seen
  // as a change of its name.
  vt.Feed("\x1b[?42h\x1b(K");
  ASSERT_EQ(vt.Engine().Charsets().g[0]->Name(), kHostsNational);
  vt.Engine().SuppCharSet = 6;
  vt.Engine().ApplyProperties(false);
  EXPECT_EQ(vt.Engine().Charsets().g[0]->Name(), kHostsNational);
}

TEST(LinuxConsole, ResetIsTheVt100AndKeepsTheStatusType) {
  VtHarness vt(Linux());
  vt.Engine().StatusType = 21;
  vt.Engine().TermID = 7;
  vt.Feed("\x1b" "c");
  EXPECT_EQ(vt.Engine().TermID, 0);
  // The engine still composes this answer; the console only never sends it, since its dispatch
  // ignores the request.
  EXPECT_EQ(vt.Engine().DaAnswer(), u"?1;2");
  EXPECT_EQ(vt.Engine().OperatingMode, 51);
  EXPECT_EQ(vt.Engine().StatusType, 21);
  vt.Feed("text");
  vt.Engine().ClearScreen(0, 0, 0);
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
}

// The console keeps the eighth bit of host characters in VT100 mode.
TEST(LinuxConsole, EightBitHostCharactersInVt100Mode) {
  VtHarness vt(Linux());
  ASSERT_EQ(vt.Engine().OperatingMode, 51);
  // If the top bit were stripped, 0xC1 would come back as 0x41, the letter A.
  EXPECT_EQ(vt.Engine().FilterChar(0xC1, 0), 0xC1);
}

TEST(LinuxConsole, TheKeyboardLockDropsEveryKey) {
  VtHarness vt(Linux());
  vt.Feed("text\x1b[2h");
  // The list mixes keys that send something, F1 and Return, with Break and Print Screen, which act
  // locally. The text fed before the lock would make an unwanted print visible.
  for (uint16_t pcKey : {0x70, 0x242, 0x250, 0x0D})
    vt.PressPcKey(pcKey);
  vt.Session().KeybString(u"abc", 3, 0);
  EXPECT_EQ(vt.Sent(), "");
  EXPECT_EQ(vt.Kernel().breaks, 0);
  EXPECT_EQ(vt.Kernel().printed, u"");
}

TEST(LinuxConsole, LocalEchoShowsWhatIsTyped) {
  VtHarness vt(Linux());
  // Resetting mode 12 turns local echo on, so the typed text must reach both the host and the
  // screen.
  vt.Feed("\x1b[12l");
  vt.Session().KeybString(u"ls", 2, 0);
  vt.Feed("");
  EXPECT_EQ(vt.Sent(), "ls");
  EXPECT_EQ(vt.Line(0), "ls");
}

using LinuxConfiguration = VtConfigurationTest;

TEST_F(LinuxConfiguration, SaveWritesWhatLoadRead) {
  VtHarness vt(Linux());
  Load(vt, "v4cfg=1\r\nAutowrap=1\r\nInputmode=2\r\nBackspaceOn=1\r\nTildaEsc=0\r\nnum_cols=132\r\n");
  EXPECT_TRUE(vt.Engine().Autowrapping());
  EXPECT_TRUE(vt.Session().Utf8Input());
  EXPECT_EQ(vt.Columns(), 132);
  vt.PressPcKey(0x08);
  vt.PressPcKey(0x1C0);
  // Shows that the loaded BackspaceOn and TildaEsc took effect: the same two keys send DEL and ESC
  // before a load.
  EXPECT_EQ(vt.Sent(), "\b~");
  const std::string saved = Save(vt);
  for (const char* line : {"[VTProperties]\r\n", "Autowrap=1\r\n", "Inputmode=2\r\n", "BackspaceOn=1\r\n",
                           "TildaEsc=0\r\n", "num_cols=132\r\n", "v4cfg=1\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  VtHarness again(Linux());
  // Skips the section header, 14 characters and a line end of 2, because Load is given the
  // settings without it, as in the first call.
  Load(again, saved.substr(saved.find("[VTProperties]\r\n") + 16));
  EXPECT_EQ(again.Columns(), 132);
  EXPECT_TRUE(again.Session().Utf8Input());
}

// Typed and pasted text in UTF-8 mode goes out in its order, every
// character beyond ASCII in UTF-8: those of Latin-1 as well as the others.
TEST_F(LinuxConfiguration, TextInUtf8ModeGoesOutInOrderAndInUtf8) {
  VtHarness vt(Linux());
  Load(vt, "Inputmode=2\r\n");
  // Puts a line feed, Latin-1 letters and characters beyond Latin-1 between ASCII ones, so that
  // text sent in separate portions would show up out of order. The euro sign takes three bytes,
  // the alpha and the two accented letters two each.
  const std::u16string text = u"A\u20acB\nC\u03b1D \u00e2\u00fc!";
  vt.Session().KeybString(text.data(), static_cast<uint32_t>(text.size()), 0);
  EXPECT_EQ(vt.Sent(), "A\xe2\x82\xac" "B\nC\xce\xb1" "D \xc3\xa2\xc3\xbc!");
}

TEST_F(LinuxConfiguration, AnOldSizeIsConverted) {
  VtHarness vt(Linux());
  // There is no v4cfg line, which marks the size as the older form. Loading turns it into a custom
  // size of 30 by 100, and saving then writes v4cfg=1.
  Load(vt, "Lines=30\r\nColumns=100\r\n");
  EXPECT_TRUE(vt.Engine().CustomMode);
  EXPECT_EQ(vt.Rows(), 30);
  EXPECT_EQ(vt.Columns(), 100);
  EXPECT_NE(Save(vt).find("v4cfg=1\r\n"), std::string::npos);
}

using LinuxKernel = VtKernelSession;

TEST_F(LinuxKernel, TheKernelLoadsTheModule) {
  ASSERT_TRUE(Start("linux.dll"));
  EXPECT_EQ(KeyCount(), 73);
  // "here" starts in column 4 of the second row, and CSI 1G returns to column 0 of that row, so
  // the mark and three blanks stand before it.
  Feed("\x1b[2;5Hhere\x1b[1G>");
  EXPECT_EQ(Line(1), ">   here");
  // Key takes the emulation's own key id, 7 for F1, and not a PC key code.
  EXPECT_EQ(Key(7), "\x1b[[A");
}

}  // namespace
}  // namespace ql::vt::test
