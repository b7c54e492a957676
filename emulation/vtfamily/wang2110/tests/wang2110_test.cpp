// The wang2110 build: its identity, answers, defaults, property table and
// the sections a configuration keeps its settings in.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "api/emulationmessages.h"
#include "emulbase/charmap.h"
#include "text/utf16.h"
#include "vtconfigurationtest.h"
#include "vtharness.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::wang2110::test {
namespace {

using ql::vt::test::VtHarness;

TEST(Wang2110, Identity) {
  VtHarness vt(Descriptor());
  EXPECT_EQ(View(vt.Engine().ModuleName()), u"WANG2110");
  EXPECT_EQ(vt.Engine().Name(), u"wang2110");
  EXPECT_EQ(View(Descriptor().Description.name), u"WANG 2110");
  EXPECT_EQ(vt.Engine().Profile().variant, 2);
  EXPECT_TRUE(Descriptor().EmSwitchShiftState);
  const std::u16string names[] = {u"HostsNational", u"ASCII", u"ASCII (8bit)", u"DEC Special Graphics",
                                  u"DEC Supplemental"};
  const auto maps = vt.Engine().CharMaps();
  // The loop below indexes names by the engine's map count, so the test must stop here if that
  // count is not five; a sixth map would read past the array.
  ASSERT_EQ(maps.size(), 5u);
  for (size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(maps[i]->Name(), names[i]) << i;
}

// A new configuration holds the 2110's mode; the reset of a session runs the
// 2110A's.
TEST(Wang2110, DefaultsAndReset) {
  // Built straight from the profile's properties, without an engine, so these are the values
  // before any reset has run.
  const TVTProperties fresh(kProfile.properties);
  EXPECT_EQ(fresh.OperatingMode, kWang2110Mode);
  EXPECT_EQ(fresh.TermID, 9);
  EXPECT_EQ(fresh.DAResponseStr, u"?77;2;1");
  EXPECT_FALSE(fresh.ScancodeMode);
  EXPECT_FALSE(fresh.Compose);

  VtHarness vt(Descriptor());
  // StatusType is the one setting here that must survive SetDefaults, so it is given a value
  // beforehand and compared with the same value afterwards.
  vt.Engine().StatusType = TVTProperties::kStatusIndicator;
  // Modes 20 and 22 turn on scancodes and the clearing form feed. Without them the checks on
  // ScancodeMode and FormFeedClears() would pass even if SetDefaults left both alone.
  vt.Feed("\x1b[>20h\x1b[>22h");
  vt.Engine().SetDefaults(0, 0, 0);
  EXPECT_EQ(vt.Engine().OperatingMode, kWang2110AMode);
  EXPECT_EQ(vt.Engine().TermID, 9);
  EXPECT_EQ(vt.Engine().ControlBits, 7);
  EXPECT_TRUE(vt.Engine().Compose);
  EXPECT_FALSE(vt.Engine().ScancodeMode);
  EXPECT_FALSE(vt.Engine().WangPrivateKeys);
  EXPECT_FALSE(vt.Engine().FormFeedClears());
  EXPECT_EQ(vt.Engine().StatusType, TVTProperties::kStatusIndicator);
  EXPECT_EQ(vt.Rows(), 24);
  // The answer is DAResponseStr between the control sequence introducer and "c": "?77;2;1" goes
  // out as ESC [ ?77;2;1c, in the 7-bit form because ControlBits is 7.
  vt.Feed("\x1b[c");
  EXPECT_EQ(vt.Sent(), "\x1b[?77;2;1c");
}

// One pair of terminal id and operating mode, and the names the terminal-type message must report
// for it.
struct TerminalTypeCase {
  const char* name;
  int32_t termId;
  int32_t operatingMode;
  // Two names one after the other, each with its closing NUL. The NULs are part of the value, so
  // the table gives explicit lengths: "wang2110" and "WANG-2110A" make 8 + 1 + 10 + 1 = 20.
  std::u16string names;
};

class Wang2110TerminalType : public ::testing::TestWithParam<TerminalTypeCase> {};

TEST_P(Wang2110TerminalType, Names) {
  const TerminalTypeCase& c = GetParam();
  VtHarness vt(Descriptor());
  // The fields are written directly, so ApplyProperties has to follow before the engine is asked
  // for its names.
  vt.Engine().TermID = c.termId;
  vt.Engine().OperatingMode = c.operatingMode;
  vt.Engine().ApplyProperties(false);
  TerminalInfoRecord record{};
  // The record states its own size and is otherwise zero before the message fills it in.
  record.size = sizeof record;
  vt.Message(kEmMsgTerminalType, 0, &record);
  // The length is passed because a string made from the pointer alone would end at the first NUL
  // and leave the second name unchecked.
  EXPECT_EQ(std::u16string(record.names, c.names.size()), c.names);
}

// The id alone does not decide: TermID 9 gives WANG-2110A in kWang2110AMode but DEC-VT52 in mode
// 50.
const TerminalTypeCase kTerminalTypes[] = {
    {"Wang2110A", 9, kWang2110AMode, std::u16string(u"wang2110\0WANG-2110A\0", 20)},
    {"Wang2110", 8, kWang2110Mode, std::u16string(u"wang2110\0WANG-2110\0", 19)},
    {"Vt102", 2, 51, std::u16string(u"vt102\0DEC-VT102\0", 16)},
    {"Vt52", 9, 50, std::u16string(u"vt52\0DEC-VT52\0", 14)},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TermId, Wang2110TerminalType, ::testing::ValuesIn(kTerminalTypes),
                         [](const auto& info) { return std::string(info.param.name); });

// The live answer follows DAResponseStr, not the terminal id; a hard reset
// brings back the 2110A's.
TEST(Wang2110, TheDaAnswerFollowsDaResponseStr) {
  VtHarness vt(Descriptor());
  // 2 is VT102 in the TermID property, yet the answer must stay the 2110A's.
  vt.Engine().TermID = 2;
  vt.Engine().GroupAfterSet();
  vt.Feed("\x1b[c");
  EXPECT_EQ(vt.Sent(), "\x1b[?77;2;1c");
  vt.Engine().DAResponseStr = u"?6";
  vt.Engine().GroupAfterSet();
  // Three requests in one feed: a device attributes query, ESC "c" for the hard reset, and the
  // query again. The literal is split because "c" is a hexadecimal digit and would otherwise be
  // read as part of \x1b.
  vt.Feed("\x1b[c\x1b" "c\x1b[c");
  // Sent() keeps everything sent since the harness was made, so the answer from the first query
  // heads the expected string.
  EXPECT_EQ(vt.Sent(), "\x1b[?77;2;1c\x1b[?6c\x1b[?77;2;1c");
}

TEST(Wang2110, SuppCharSetSixChangesNothing) {
  VtHarness vt(Descriptor());
  // A copy, not a reference, so it keeps the sets as they were before the property and the soft
  // reset.
  const CharsetState before = vt.Engine().Charsets();
  vt.Engine().SuppCharSet = 6;
  vt.Engine().ApplyProperties(false);
  vt.Feed("\x1b" "a");
  EXPECT_EQ(vt.Engine().Charsets(), before);
  EXPECT_EQ(vt.Engine().Translate(0xE9), u'\u00E9');
}

TEST(Wang2110, ClearScreenErasesTheScreenOnlyAndHomes) {
  VtHarness vt(Descriptor());
  vt.Engine().StatusType = TVTProperties::kStatusHostWritable;
  // Text goes in the first and the last row, which leaves the cursor in row 23. Both ends of the
  // screen and the move home can then be seen to change.
  vt.Feed("top\x1b[24;1Hbottom");
  vt.Engine().ClearScreen(0, 0, 0);
  EXPECT_EQ(vt.Line(0), "");
  EXPECT_EQ(vt.Line(23), "");
  EXPECT_EQ(vt.Rows(), 24);
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
}

TEST(Wang2110, PropertyTable) {
  VtHarness vt(Descriptor());
  const auto definitions = vt.Engine().Definitions();
  ASSERT_EQ(definitions.size(), 50u);
  // The ids run without a gap in table order, 100 for the first to 149 for the fiftieth. A
  // property inserted in the middle shifts the id of each one after it.
  for (size_t i = 0; i < definitions.size(); ++i) EXPECT_EQ(definitions[i].id, static_cast<int32_t>(100 + i)) << i;
  const struct {
    const char16_t* name;
    int32_t id;
  } placed[] = {{u"num_lines", 100}, {u"KeydefsLocked", 128}, {u"ScancodeMode", 129}, {u"MacrosBypassKbLock", 130},
                {u"Autoscroll", 146}, {u"Compose", 147},       {u"LanguageName", 148}, {u"Charmaps", 149}};
  for (const auto& p : placed) EXPECT_EQ(vt.Engine().FindProperty(p.name)->id, p.id) << Utf16ToUtf8(p.name);
  const TPropertyDef* lines = vt.Engine().FindProperty(u"num_lines");
  EXPECT_EQ(View(lines->strings), u"24,25");
  EXPECT_EQ(View(lines->values), u"24,25");
  EXPECT_EQ(lines->metadataFlags, 0u);
  // Strings and values are parallel lists matched by position: VT52 is 50, VT100 is 51, WANG2110
  // is 54 and WANG2110A is 55. A change to one list needs the same change in the other.
  EXPECT_EQ(View(vt.Engine().FindProperty(u"OperatingMode")->strings), u"VT52,VT100,WANG2110,WANG2110A");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"OperatingMode")->values), u"50,51,54,55");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"TermID")->strings), u"VT102,WANG2110,WANG2110A");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"TermID")->values), u"2,8,9");
  for (const char16_t* name : {u"Autowrap", u"Answerback", u"ControlBits", u"TermID", u"PrintExtent", u"PrintFF",
                               u"SuppCharSet"})
    EXPECT_EQ(vt.Engine().FindProperty(name)->description, nullptr) << Utf16ToUtf8(name);
  EXPECT_EQ(View(vt.Engine().FindProperty(u"Status type")->description), u"Status display");
  const TPropertyDef* scancodes = vt.Engine().FindProperty(u"ScancodeMode");
  EXPECT_EQ(scancodes->kind, kPropBoolean);
  EXPECT_EQ(View(scancodes->description), u"Scancode mode");
  EXPECT_EQ(View(scancodes->dialogGroup), u"Keyboard Configuration");
  const TPropertyDef* compose = vt.Engine().FindProperty(u"Compose");
  EXPECT_EQ(View(compose->dialogGroup), u"Advanced.Miscellaneous");
  EXPECT_EQ(compose->metadataFlags, kPropMetaHidden);
  EXPECT_EQ(View(compose->description), u"Compose Enabled");
  // The group is the index into Groups(), which decides the section a setting is saved in: 1 for
  // the miscellaneous page, 0 for the other pages.
  for (const TPropertyDef& definition : definitions)
    EXPECT_EQ(definition.group, View(definition.dialogGroup) == u"Advanced.Miscellaneous" ? 1 : 0)
        << Utf16ToUtf8(View(definition.name));
  ASSERT_EQ(vt.Engine().Groups().size(), 2u);
  EXPECT_EQ(vt.Engine().Groups()[0].section, u"Wang2110");
  EXPECT_EQ(vt.Engine().Groups()[1].section, u"IclVt220");
}

// A configuration keeps the miscellaneous settings in "IclVt220", the others
// in "Wang2110".
class Wang2110Configuration : public ql::vt::test::VtConfigurationTest {
 protected:
  // The file's sections, each with its lines.
  static std::map<std::string, std::string> Sections(const std::string& text) {
    std::map<std::string, std::string> sections;
    // Points into the map while more sections are added; std::map does not move its elements, so
    // the pointer stays valid.
    std::string* current = nullptr;
    size_t at = 0;
    while (at < text.size()) {
      // A last line without CR LF makes find return npos, which the minimum turns into the end of
      // the text.
      const size_t end = std::min(text.find("\r\n", at), text.size());
      const std::string line = text.substr(at, end - at);
      if (!line.empty() && line.front() == '[') {
        // Drops the two brackets: "[Wang2110]" has 10 characters, and 8 are taken from position 1.
        // A header that comes twice continues the same entry.
        current = &sections[line.substr(1, line.size() - 2)];
      } else if (current && !line.empty()) {
        *current += line + "\n";
      }
      // Steps over CR LF. After an unterminated last line this lies past the end, which ends the
      // loop.
      at = end + 2;
    }
    return sections;
  }
};

TEST_F(Wang2110Configuration, SettingsAreSplitBetweenTwoSections) {
  VtHarness vt(Descriptor());
  // OperatingMode 51, ScancodeMode 1 and WangPrivateKeys 1 differ from what SetDefaults leaves, so
  // finding them later shows that both sections were read.
  const std::string file = Home().WriteFile(
      "wang.qlc", "[Wang2110]\r\nv4cfg=1\r\nOperatingMode=51\r\nScancodeMode=1\r\n[IclVt220]\r\nWangPrivateKeys=1\r\n"
                  "ResetClear=0\r\nCompose=1\r\n");
  ASSERT_EQ(vt.Session().Load(Utf8ToUtf16(file).c_str(), 0, 0), 0);
  EXPECT_EQ(vt.Engine().OperatingMode, 51);
  EXPECT_TRUE(vt.Engine().ScancodeMode);
  EXPECT_TRUE(vt.Engine().WangPrivateKeys);
  EXPECT_FALSE(vt.Engine().ResetClear);
  EXPECT_TRUE(vt.Engine().Compose);

  const auto sections = Sections(Save(vt));
  // Both sections must exist before at() is called, which throws for a missing key.
  ASSERT_TRUE(sections.count("Wang2110"));
  ASSERT_TRUE(sections.count("IclVt220"));
  const std::string& wang = sections.at("Wang2110");
  const std::string& icl = sections.at("IclVt220");
  for (const char* name : {"NoNumericKeyMap", "StripCharValue", "StripPrinting", "StripSingleChar", "WangPrivateKeys",
                           "ResetClear", "FavourDiacritics", "DisableModeNBitsSequences", "CodePage", "BackspaceOn",
                           "Autoscroll", "Compose"}) {
    const std::string key = std::string(name) + "=";
    // The key has to start the section or follow a line break; a plain search would also accept it
    // as the tail of a longer name.
    EXPECT_EQ(icl.find(key) == 0 || icl.find("\n" + key) != std::string::npos, true) << name;
    EXPECT_EQ(wang.find(key) == 0 || wang.find("\n" + key) != std::string::npos, false) << name;
  }
  // TermID and num_lines were not in the loaded file, so saving also writes settings the file did
  // not mention.
  for (const char* line : {"OperatingMode=51\n", "ScancodeMode=1\n", "TermID=9\n", "num_lines=24\n"})
    EXPECT_NE(wang.find(line), std::string::npos) << line;
  EXPECT_NE(icl.find("WangPrivateKeys=1\n"), std::string::npos);
  EXPECT_FALSE(sections.count("VTProperties"));
}

}  // namespace
}  // namespace ql::vt::wang2110::test
