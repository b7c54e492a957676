// The linux build: the Linux console's identity, keys, control sequences,
// character sets and properties, on the display kernel and in the kernel.
#include <gtest/gtest.h>

#include <string>

#include "framework/text/utf16.h"
#include "vtengine/vtcharsets.h"
#include "vtengine/vtterminaltype.h"
#include "vtharness.h"
#include "vtkernelsession.h"
#include "vtlinux/linuxprofile.h"

namespace ql::vt::testing {
namespace {

const EmModuleDescriptor& Linux() { return linux_console::Descriptor(); }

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
  vt.Engine().TermID = 3;
  vt.Engine().OperatingMode = 52;
  TerminalTypeRecord record{};
  record.size = sizeof record;
  vt.Session().Message(8202, 0, &record);
  EXPECT_EQ(std::u16string(record.names, 12), std::u16string(u"linux\0LINUX\0", 12));
  EXPECT_EQ(record.rows, 25u);
}

TEST(LinuxConsole, NoDeviceAttributesAnswer) {
  VtHarness vt(Linux());
  vt.Feed("\x1b[c\x1b[0c\x1b[?1c\x9b" "c");
  EXPECT_EQ(vt.Sent(), "");
  vt.Feed("\x1b[6n");
  EXPECT_EQ(vt.Sent(), "\x1b[1;1R");
}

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
    {"EraseInDisplayWithoutParameterErasesAll", "top\x1b[5;1H\x1b[J", 4, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(ControlSequences, LinuxSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinuxConsole, NoUserDefinedKeysAndNoStatusLine) {
  VtHarness vt(Linux());
  vt.Feed("\x1bP1;1|17/41\x1b\\\x1b[1$~\x1b[&u");
  EXPECT_FALSE(vt.Session().GetKeyString(49, false));
  EXPECT_EQ(vt.Engine().StatusType, 0);
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Sent(), "");
}

TEST(LinuxConsole, ResetGivesTwentyFiveLines) {
  VtHarness vt(Linux());
  vt.Feed("\x1b[?3h\x1b" "c");
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Columns(), 80);
}

TEST(LinuxConsole, SeventyThreeKeys) {
  int32_t count = 0;
  bool has19 = false;
  for (const EmulKeyName* name = linux_console::KeyNames(); name->key >= 0; ++name) {
    ++count;
    has19 = has19 || name->key == 19;
  }
  EXPECT_EQ(count, 73);
  EXPECT_FALSE(has19);
  int32_t pairs = 0;
  for (const KeyPair* pair = linux_console::KeyMap(); pair->pcKey != 0; ++pair) ++pairs;
  EXPECT_EQ(pairs, 83);
}

struct PcKeyCase {
  const char* name;
  std::string modes;
  uint16_t pcKey;
  std::string sent;
};

class LinuxKeys : public ::testing::TestWithParam<PcKeyCase> {};

TEST_P(LinuxKeys, SendTheirStrings) {
  const PcKeyCase& c = GetParam();
  VtHarness vt(Linux());
  vt.Feed(c.modes);
  vt.Session().KeybPress(PcKeyEvent{c.pcKey, ql::kNoCharacter, 0, ql::kKeyPressed, 0}, 0);
  EXPECT_EQ(vt.Sent(), c.sent);
}

constexpr char kEightBit[] = "\x1b[62;2\"p";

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
};

INSTANTIATE_TEST_SUITE_P(DefaultMap, LinuxKeys, ::testing::ValuesIn(kPcKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinuxConsole, LocalKeysUseTheConsoleIds) {
  VtHarness vt(Linux());
  vt.Session().KeybPress(PcKeyEvent{0x242, ql::kNoCharacter, 0, ql::kKeyPressed, 0}, 0);
  EXPECT_EQ(vt.Kernel().breaks, 1);
  vt.Feed("text");
  vt.Session().KeybPress(PcKeyEvent{0x250, ql::kNoCharacter, 0, ql::kKeyPressed, 0}, 0);
  EXPECT_NE(vt.Kernel().printed.find(u"text"), std::u16string::npos);
}

TEST(LinuxConsole, NoComposeAndNoMacroBypass) {
  VtHarness vt(Linux());
  vt.Engine().Compose = true;
  vt.Engine().MacrosBypassKbLock = true;
  vt.Feed("\x1b[2h");
  vt.Session().KeybString(u"m", 1, 0);
  EXPECT_EQ(vt.Sent(), "");
}

TEST(LinuxConsole, PropertyTable) {
  VtHarness vt(Linux());
  const TVTProperties& properties = vt.Engine();
  ASSERT_EQ(properties.Definitions().size(), 49u);
  EXPECT_EQ(View(properties.Definitions()[0].name), u"Autowrap");
  EXPECT_EQ(properties.FindProperty(u"MacrosBypassKbLock")->id, 109);
  EXPECT_EQ(properties.FindProperty(u"Charmaps")->id, 148);
  EXPECT_EQ(properties.FindProperty(u"num_cols")->metadataFlags, 0u);
  EXPECT_EQ(properties.FindProperty(u"TermID")->metadataFlags, kPropMetaHidden);
  EXPECT_EQ(View(properties.FindProperty(u"TermID")->dialogGroup), u"Unused");
  ASSERT_EQ(properties.DialogGroups().size(), 2u);
  EXPECT_EQ(properties.DialogGroups()[0].hidden, 1);
  EXPECT_EQ(properties.DAResponseStr, u"?64;1;2;6;7;8;9;15;21");
}

using LinuxKernel = VtKernelSession;

TEST_F(LinuxKernel, TheKernelLoadsTheModule) {
  ASSERT_TRUE(Start("linux.dll"));
  EXPECT_EQ(KeyCount(), 73);
  Feed("\x1b[2;5Hhere\x1b[1G>");
  EXPECT_EQ(Line(1), ">   here");
  EXPECT_EQ(Key(7), "\x1b[[A");
}

}  // namespace
}  // namespace ql::vt::testing
