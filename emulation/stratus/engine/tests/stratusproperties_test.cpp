// The property set: its identity and defaults, the stored forms of its
// values through a saved and reloaded configuration, the derived insert
// character, the sizes the terminal has, and what a save writes after the
// resets changed settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "strat102/strat102profile.h"
#include "stratusharness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

using ql::testing::TempHome;
using ::testing::HasSubstr;
using ::testing::Not;

// Asks twice: the first call passes no buffer and a size of 0 and learns the needed size, the
// second fills a string of that size. The conversion goes through c_str(), so it ends at the first
// NUL and any zeros after the XML stay out of the result.
std::string Metadata(const TPropertySet& set) {
  uint64_t needed = 0;
  set.WriteMetadataXML(nullptr, 0, &needed);
  std::u16string xml(needed, u'\0');
  set.WriteMetadataXML(xml.data(), needed, &needed);
  return Utf16ToUtf8(xml.c_str());
}

// The metadata line of one property.
std::string MetadataOf(const TPropertySet& set, const std::string& name) {
  // Finds the element around a Name attribute by searching back to '<' and on to '>', so one tag
  // comes back and not its neighbours.
  const std::string xml = Metadata(set);
  // The closing quote is part of the search: without it a search for InsertChar would stop at
  // InsertCharOther, which comes earlier in the table.
  const size_t at = xml.find("Name=\"" + name + "\"");
  // A text no check looks for, so a missing property fails the HasSubstr checks with a readable
  // value.
  if (at == std::string::npos) return "(none)";
  const size_t start = xml.rfind('<', at);
  // The + 1 takes the '>' itself into the result.
  return xml.substr(start, xml.find('>', at) - start + 1);
}

// Pins the order of the tables as well as their content. Ids follow the position from 100 on:
// ScreenHeight is 100, InsertChar at index 8 is 108 and Charmaps at index 31 is 131. A property
// put in the middle therefore shifts the id of everything after it and fails here.
TEST(StratusPropertySet, IdentityGroupsAndDefinitionsInTableOrder) {
  const TviStratusProperties set(u"strat102", true);
  EXPECT_EQ(set.Name(), u"TviStratusProperties");
  EXPECT_EQ(set.HelpFile(), u"strat102");
  EXPECT_THAT(Metadata(set), HasSubstr("help_file=\"strat102\""));
  ASSERT_EQ(set.GroupCount(), 1);
  EXPECT_EQ(set.Groups()[0].section, u"") << "the one storage group's section has no name";
  const std::vector<std::u16string> kDialogGroups = {u"Main",
                                                     u"Main.Insert character",
                                                     u"Main.Setup",
                                                     u"Main.Responses",
                                                     u"Main.Responses.Answerback message",
                                                     u"Main.Responses.Terminal ID",
                                                     u"Character Mapping"};
  // ASSERT, not EXPECT: the loop indexes by the expected count, so a shorter list has to end the
  // test first.
  ASSERT_EQ(set.DialogGroups().size(), kDialogGroups.size());
  for (size_t i = 0; i < kDialogGroups.size(); ++i) EXPECT_EQ(set.DialogGroups()[i].name, kDialogGroups[i]);
  const std::vector<std::u16string> kNames = {
      u"ScreenHeight",  u"ScreenWidth",       u"CompatMode",      u"HalfDuplex",         u"AttrExtent",
      u"BackGround",    u"InsertSpace",       u"InsertCharOther", u"InsertChar",         u"BitMode",
      u"StatusLine",    u"Autowrap",          u"AutoScroll",      u"AutoPage",           u"EnhMode",
      u"HideMarkers",   u"InsertMode",        u"LocalEdit",       u"BlockMode",          u"PageMode",
      u"StripOutgoing", u"UpperInfoLine",     u"GraphicsPersist", u"OverwriteAfterMove", u"ProgKeyNullSubstitute",
      u"rirStatusLine", u"AnswerBackEnabled", u"AnswerBackMsg",   u"TerminalIDOverride", u"TerminalIDResponse",
      u"LanguageName",  u"Charmaps"};
  ASSERT_EQ(set.Definitions().size(), kNames.size());
  for (size_t i = 0; i < kNames.size(); ++i) {
    const TPropertyDef& definition = set.Definitions()[i];
    EXPECT_EQ(definition.name, kNames[i]);
    // The id is derived from the index, and the name goes into the failure message because the
    // number alone would not tell which row moved.
    EXPECT_EQ(definition.id, static_cast<int32_t>(100 + i)) << Utf16ToUtf8(kNames[i]);
    EXPECT_EQ(definition.group, 0);
    EXPECT_EQ(definition.notifyFlags, 0u);
    EXPECT_EQ(definition.metadataFlags & kPropMetaReadOnly, 0u);
  }
}

// Checks how the definitions describe their values. A set with both labels and values, such as the
// screen sizes, stores the value itself; one with labels alone stores the index, so CompatMode 1
// is tvi950 and AttrExtent 2 is page.
TEST(StratusPropertySet, KindsChoicesAndFlagWords) {
  const TviStratusProperties set(u"strat102", true);
  // A null in labels or values means that the definition has no such list. The rows are a
  // selection of the properties, with each of the typeName forms set, bool, int, string, stringset
  // and charmaps among them.
  const struct {
    const char16_t* name;
    int32_t kind;
    const char16_t* typeName;
    const char16_t* labels;
    const char16_t* values;
    uint32_t storeFlags;
    uint32_t metadataFlags;
  } kRows[] = {
      {u"ScreenHeight", kPropInteger, u"set", u"24,25,42,43", u"24,25,42,43", 0, 0},
      {u"ScreenWidth", kPropInteger, u"set", u"80,132", u"80,132", 0, 0},
      {u"CompatMode", kPropInteger, u"set", u"tele955,tvi950", nullptr, 0, 0},
      {u"HalfDuplex", kPropInteger, u"set", u"Full,Half", nullptr, 0, 0},
      {u"AttrExtent", kPropInteger, u"set", u"char,line,page", nullptr, 0, 0},
      {u"BackGround", kPropInteger, u"set", u"NUL,Space", nullptr, 0, 0},
      {u"InsertSpace", kPropBoolean, u"bool", nullptr, nullptr, 0, 0},
      {u"InsertCharOther", kPropInteger, u"int", nullptr, nullptr, 0, 0},
      {u"InsertChar", kPropInteger, u"int", nullptr, nullptr, 0x18, 0x02},
      {u"GraphicsPersist", kPropInteger, u"int", nullptr, nullptr, 0, 0},
      {u"AnswerBackMsg", kPropWideText, u"string", nullptr, nullptr, 0x20, 0},
      {u"TerminalIDResponse", kPropWideText, u"string", nullptr, nullptr, 0x20, 0},
      {u"LanguageName", kPropWideText, u"stringset", nullptr, nullptr, 0, 0},
      {u"Charmaps", kPropCharSetList, u"charmaps", nullptr, nullptr, 0, 0},
  };
  for (const auto& row : kRows) {
    const TPropertyDef* definition = set.FindProperty(row.name);
    // Ends the test before the pointer is used when a name is not in the set.
    ASSERT_NE(definition, nullptr) << Utf16ToUtf8(row.name);
    const std::string name = Utf16ToUtf8(row.name);
    EXPECT_EQ(definition->kind, row.kind) << name;
    EXPECT_EQ(std::u16string(definition->typeName), row.typeName) << name;
    // Null and the empty string count as the same here and in the next check, because a
    // std::u16string must not be built from a null pointer.
    EXPECT_EQ(std::u16string(definition->strings ? definition->strings : u""), row.labels ? row.labels : u"") << name;
    EXPECT_EQ(std::u16string(definition->values ? definition->values : u""), row.values ? row.values : u"") << name;
    EXPECT_EQ(definition->storeFlags, row.storeFlags) << name;
    EXPECT_EQ(definition->metadataFlags, row.metadataFlags) << name;
  }
  // The two texts whose store flag is 0x20 are the ones marked as encoded in the metadata;
  // LanguageName is a text too but has no flag, and its line must lack the mark.
  EXPECT_THAT(MetadataOf(set, "AnswerBackMsg"), HasSubstr("cencoded"));
  EXPECT_THAT(MetadataOf(set, "TerminalIDResponse"), HasSubstr("cencoded"));
  EXPECT_THAT(MetadataOf(set, "LanguageName"), Not(HasSubstr("cencoded")));
  // InsertChar is derived from two other properties, so it is hidden, while InsertSpace, one of
  // its two sources, stays visible.
  EXPECT_THAT(MetadataOf(set, "InsertChar"), HasSubstr("hidden=\"1\""));
  EXPECT_THAT(MetadataOf(set, "InsertSpace"), Not(HasSubstr("hidden")));
}

TEST(StratusPropertySet, Defaults) {
  const TviStratusProperties p(u"strat102", true);
  // By the label lists these indexes read: CompatMode 0 is tele955, HalfDuplex 0 is Full,
  // AttrExtent 2 is page and BackGround 1 is Space.
  EXPECT_EQ(Values(p.ScreenHeight, p.ScreenWidth, p.CompatMode, p.HalfDuplex, p.AttrExtent, p.BackGround),
            Values(24, 80, 0, 0, 2, 1));
  // InsertChar 32 is a space and agrees with InsertSpace being on by default; the two must be
  // changed together.
  EXPECT_EQ(Values(p.InsertCharOther, p.InsertChar, p.GraphicsPersist, p.ProgKeyNullSubstitute),
            Values(32, 32, 2000, 0));
  EXPECT_EQ(Values(p.InsertSpace, p.BitMode, p.StatusLine, p.Autowrap, p.AutoScroll, p.EnhMode, p.StripOutgoing,
                   p.UpperInfoLine, p.rirStatusLine),
            Values(true, true, true, true, true, true, true, true, true));
  EXPECT_EQ(Values(p.AutoPage, p.HideMarkers, p.InsertMode, p.LocalEdit, p.BlockMode, p.PageMode, p.OverwriteAfterMove,
                   p.AnswerBackEnabled, p.TerminalIDOverride),
            Values(false, false, false, false, false, false, false, false, false));
  // The joined text is empty only when all three are, so one check covers them.
  EXPECT_EQ(p.AnswerBackMsg + p.TerminalIDResponse + p.LanguageName, u"");
}

// ---- through the configuration file --------------------------------------------

class StratusFileTest : public ql::testing::TempHomeTest {
 protected:
  // A file of the one section with the lines given. Configuration files are
  // read through a cache by name: each case writes a file of its own.
  std::u16string WriteSession(const std::string& name, const std::string& lines) {
    // The header has an empty name because the storage group's section has none. The lines passed
    // in must bring their own line ends.
    Home().WriteFile(name, "[]\r\n" + lines);
    return Home().WidePath(name);
  }
  // Saves the session and returns the file's text as written, so the callers can check stored
  // forms and line ends and not just the values a reload would give.
  std::string Saved(StratusHarness& f, const std::string& name) {
    f.Session().Save(Home().WidePath(name).c_str());
    return TempHome::ReadFile(Home().Path(name));
  }
};

// Every stored property at a value other than its default, in the stored
// form of each: the sizes as themselves, CompatMode as the index of its
// label, the texts with their control characters encoded.
constexpr const char* kStoredLines[] = {
    "ScreenHeight=43",
    "ScreenWidth=132",
    "CompatMode=1",
    "HalfDuplex=1",
    "AttrExtent=0",
    "BackGround=0",
    "InsertSpace=0",
    "InsertCharOther=65",
    "BitMode=0",
    "StatusLine=0",
    "Autowrap=0",
    "AutoScroll=0",
    "AutoPage=1",
    "EnhMode=0",
    "HideMarkers=1",
    "InsertMode=1",
    "LocalEdit=1",
    "BlockMode=1",
    "PageMode=1",
    "StripOutgoing=0",
    "UpperInfoLine=0",
    "GraphicsPersist=500",
    "OverwriteAfterMove=1",
    "ProgKeyNullSubstitute=126",
    "rirStatusLine=0",
    "AnswerBackEnabled=1",
    "AnswerBackMsg=Hi\\x 1\\r",
    "TerminalIDOverride=1",
    "TerminalIDResponse=\\x1bid",
    "LanguageName=Deutsch",
};

// Goes round twice: in.qlc is loaded and saved as out.qlc, which a second session loads and saves
// as again.qlc. The first half proves each stored form is read and written, the second that a
// saved file is stable. InsertChar and Charmaps are the two properties without a line in the
// input.
TEST_F(StratusFileTest, EveryPropertySavedAndReloadedInItsStoredForm) {
  std::string lines;
  // Line ends are added here so that the same table can serve for the input and for the search in
  // the saved text.
  for (const char* line : kStoredLines) lines += std::string(line) + "\r\n";
  const std::u16string file = WriteSession("in.qlc", lines);
  StratusHarness f(strat102::Descriptor());
  f.Session().Load(file.c_str(), 0, 0);
  // A reference to the live terminal, so the checks read the fields the load has set.
  const TviStratusEx& t = f.Terminal();
  EXPECT_EQ(Values(t.ScreenHeight, t.ScreenWidth, t.CompatMode, t.HalfDuplex, t.AttrExtent, t.BackGround),
            Values(43, 132, 1, 1, 0, 0));
  // 65 is the code of 'A'; with InsertSpace on the result would be a space whatever
  // InsertCharOther held.
  EXPECT_EQ(t.InsertChar, 'A') << "derived from InsertSpace off and InsertCharOther";
  // The stored text Hi\x 1\r holds a code padded with a blank to two places: it decodes to H, i,
  // the character 1 and a carriage return, and the save has to write the same padding again.
  EXPECT_EQ(t.AnswerBackMsg, u"Hi\x01\r");
  EXPECT_EQ(t.TerminalIDResponse,
            u"\x1b"
            u"id");
  EXPECT_EQ(t.CompatibilityIndex(), TviStratus::kTvi950Identity);
  // LanguageName has to reach the session as the name of its character map set, not just the
  // terminal's field.
  EXPECT_EQ(f.Session().CharMapSet(), u"Deutsch");

  const std::string saved = Saved(f, "out.qlc");
  // The line end belongs to the search, so a stored 1 cannot be matched by a longer number such as
  // 10.
  for (const char* line : kStoredLines) EXPECT_THAT(saved, HasSubstr(std::string(line) + "\r\n")) << saved;
  // The equals sign keeps the line InsertCharOther=65, which must be there, from matching.
  EXPECT_THAT(saved, Not(HasSubstr("InsertChar="))) << "the character in force is never stored";

  // A new session, so nothing can be left over from the first one and the values must come from
  // out.qlc.
  StratusHarness g(strat102::Descriptor());
  g.Session().Load(Home().WidePath("out.qlc").c_str(), 0, 0);
  EXPECT_EQ(g.Terminal().AnswerBackMsg, u"Hi\x01\r");
  EXPECT_EQ(g.Terminal().TerminalIDResponse,
            u"\x1b"
            u"id");
  // Compares the whole text, which also holds the order of the lines and anything the table above
  // does not list.
  EXPECT_EQ(Saved(g, "again.qlc"), saved);
}

TEST_F(StratusFileTest, AStoredInsertCharHasNoEffect) {
  // 66 is 'B', which would show if the stored value were taken; InsertSpace=1 makes the result a
  // space.
  const std::u16string file = WriteSession("in.qlc", "InsertChar=66\r\nInsertSpace=1\r\n");
  StratusHarness f(strat102::Descriptor());
  f.Session().Load(file.c_str(), 0, 0);
  EXPECT_EQ(f.Terminal().InsertChar, ' ');
}

// The insert character in force comes from the two stored settings after a
// load or a write, and gives them back before a read or a save.
TEST_F(StratusFileTest, TheInsertCharacterBothWays) {
  // The rule in three cases: InsertSpace on gives a space and ignores InsertCharOther, InsertSpace
  // off gives the code in InsertCharOther, and 0 is a valid code there, not a sign that none is
  // set.
  const struct {
    const char* lines;
    int32_t insertChar;
  } kLoads[] = {
      {"InsertSpace=0\r\nInsertCharOther=0\r\n", 0},
      {"InsertSpace=0\r\nInsertCharOther=95\r\n", '_'},
      {"InsertSpace=1\r\nInsertCharOther=95\r\n", ' '},
  };
  int file = 0;
  for (const auto& load : kLoads) {
    StratusHarness f(strat102::Descriptor());
    // The counter gives in1.qlc, in2.qlc and in3.qlc; with one name for all, the cache could hand
    // a later case the lines of an earlier one.
    f.Session().Load(WriteSession("in" + std::to_string(++file) + ".qlc", load.lines).c_str(), 0, 0);
    EXPECT_EQ(f.Terminal().InsertChar, load.insertChar) << load.lines;
  }
  StratusHarness f(strat102::Descriptor());
  ASSERT_EQ(f.SetFlag(u"InsertSpace", false), TE_OK);
  ASSERT_EQ(f.SetNumber(u"InsertCharOther", 0), TE_OK);
  EXPECT_EQ(f.Terminal().InsertChar, 0) << "InsertSpace off with InsertCharOther 0 inserts NUL";
  // The host's insert character (set in force as its sequence does) is what
  // a read finds.
  f.Terminal().InsertChar = '*';
  // Starts at 0, so the '*' below can only have come from the read.
  int32_t other = 0;
  uint64_t size = sizeof other;
  // The read is what brings the stored settings up to date from InsertChar, so it has to come
  // before the checks of InsertSpace here and below.
  ASSERT_EQ(f.Session().PropertySets().GetValue(u"InsertCharOther", kPropInteger, &other, &size), TE_OK);
  EXPECT_EQ(other, '*');
  EXPECT_FALSE(f.Terminal().InsertSpace);
  // From '*' to a space: the next read turns InsertSpace on and leaves InsertCharOther at '*', so
  // turning InsertSpace off later has a character to go back to.
  f.Terminal().InsertChar = ' ';
  ASSERT_EQ(f.Session().PropertySets().GetValue(u"InsertCharOther", kPropInteger, &other, &size), TE_OK);
  EXPECT_TRUE(f.Terminal().InsertSpace);
  EXPECT_EQ(other, '*') << "a space leaves the other character as it was";
}

// A stored size the terminal does not have gives 24 rows or 80 columns, and
// a save writes those.
TEST_F(StratusFileTest, SizesTheTerminalLacksGive24And80) {
  // The choices are 24, 25, 42 and 43 rows and 80 and 132 columns. The first two files hold
  // numbers outside them, among them a negative one, and the last two hold valid sizes that must
  // come through unchanged.
  const struct {
    const char* lines;
    int32_t height;
    int32_t width;
  } kFiles[] = {
      {"ScreenHeight=50\r\nScreenWidth=100\r\n", 24, 80},
      {"ScreenHeight=200\r\nScreenWidth=-1\r\n", 24, 80},
      {"ScreenHeight=25\r\nScreenWidth=132\r\n", 25, 132},
      {"ScreenHeight=42\r\nScreenWidth=80\r\n", 42, 80},
  };
  int file = 0;
  for (const auto& stored : kFiles) {
    StratusHarness f(strat102::Descriptor());
    f.Session().Load(WriteSession("in" + std::to_string(++file) + ".qlc", stored.lines).c_str(), 0, 0);
    EXPECT_EQ(f.Terminal().ScreenHeight, stored.height) << stored.lines;
    EXPECT_EQ(f.Terminal().ScreenWidth, stored.width) << stored.lines;
    const std::string saved = Saved(f, "out" + std::to_string(file) + ".qlc");
    // The corrected size is what gets saved, so a file with ScreenHeight=50 reads ScreenHeight=24
    // after one load and save.
    EXPECT_THAT(saved, HasSubstr("ScreenHeight=" + std::to_string(stored.height) + "\r\n")) << saved;
    EXPECT_THAT(saved, HasSubstr("ScreenWidth=" + std::to_string(stored.width) + "\r\n")) << saved;
  }
  StratusHarness f(strat102::Descriptor());
  // The write reports success and the size is corrected afterwards: a caller cannot tell from the
  // result that 50 was not taken.
  ASSERT_EQ(f.SetNumber(u"ScreenHeight", 50), TE_OK);
  EXPECT_EQ(f.Terminal().ScreenHeight, 24) << "a configuration write is held to the sizes too";
}

// Indexes 0 to 2 pass through, and anything outside falls to 0. 2 is kept although the property
// offers two labels, 0 and 1, so the range here is wider than the list of choices.
TEST_F(StratusFileTest, TheCompatibilityIndexFromCompatMode) {
  const struct {
    int32_t compatMode;
    int32_t index;
  } kModes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
  int file = 0;
  for (const auto& mode : kModes) {
    StratusHarness f(strat102::Descriptor());
    const std::string name = "in" + std::to_string(++file) + ".qlc";
    f.Session().Load(WriteSession(name, "CompatMode=" + std::to_string(mode.compatMode) + "\r\n").c_str(), 0, 0);
    EXPECT_EQ(f.Terminal().CompatibilityIndex(), mode.index) << mode.compatMode;
  }
}

// A reset puts settings of its own into force; a save still writes the
// configured ones, and the live state stays.
TEST_F(StratusFileTest, ASaveAfterAResetWritesTheLoadedSettings) {
  // Values picked to differ from what the reset puts in force: three modes on against off,
  // Autowrap off against on, and the insert character 46, a full stop, against a space. A save
  // that took the live values would get every line wrong.
  const std::u16string file = WriteSession(
      "in.qlc", "InsertMode=1\r\nPageMode=1\r\nEnhMode=1\r\nAutowrap=0\r\nInsertSpace=0\r\nInsertCharOther=46\r\n");
  StratusHarness f(strat102::Descriptor());
  f.Session().Load(file.c_str(), 0, 0);
  f.Session().Reset(0, 0, 0);
  // Taken once and used before and after the save, so the later checks see whatever the save did
  // to the terminal.
  const TviStratusEx& t = f.Terminal();
  EXPECT_EQ(Values(t.InsertMode, t.PageMode, t.EnhMode, t.Autowrap), Values(false, false, false, true));
  EXPECT_EQ(t.InsertChar, ' ');
  // The save has to write the loaded values while the terminal runs with the reset's, so the two
  // sets must be held apart.
  const std::string saved = Saved(f, "out.qlc");
  for (const char* line : {"InsertMode=1\r\n", "PageMode=1\r\n", "EnhMode=1\r\n", "Autowrap=0\r\n", "InsertSpace=0\r\n",
                           "InsertCharOther=46\r\n"})
    EXPECT_THAT(saved, HasSubstr(line)) << saved;
  // The same check as before the save: a save that left the configured values in the live fields
  // would fail here.
  EXPECT_EQ(Values(t.InsertMode, t.PageMode, t.EnhMode, t.Autowrap), Values(false, false, false, true))
      << "the live state stays";
  EXPECT_EQ(t.InsertChar, ' ');
}

// A configuration write after a reset: what it wrote is configured and in
// force; what it left alone keeps the reset's value live and the loaded one
// for saves, also when the write gives the loaded value again.
TEST_F(StratusFileTest, AWriteAfterAResetLandsOnTheConfiguredSettings) {
  // Three writes, three cases. PageMode was loaded as 1 and is written as 0, so it changes;
  // BitMode is not in the file and goes from its default of on to off; InsertMode is written as
  // the 1 that was loaded, so nothing counts as changed.
  StratusHarness f(strat102::Descriptor());
  f.Session().Load(WriteSession("in.qlc", "InsertMode=1\r\nPageMode=1\r\n").c_str(), 0, 0);
  f.Session().Reset(0, 0, 0);
  ASSERT_EQ(f.SetFlag(u"PageMode", false), TE_OK);
  ASSERT_EQ(f.SetFlag(u"BitMode", false), TE_OK);
  ASSERT_EQ(f.SetFlag(u"InsertMode", true), TE_OK);
  // The reset had already turned PageMode off, so this holds without the write too; the PageMode=0
  // in the saved text is what proves that the write reached the configured settings.
  EXPECT_FALSE(f.Terminal().PageMode);
  EXPECT_FALSE(f.Terminal().BitMode);
  EXPECT_FALSE(f.Terminal().InsertMode) << "a write of the loaded value leaves the reset's in force";
  const std::string saved = Saved(f, "out.qlc");
  EXPECT_THAT(saved, HasSubstr("PageMode=0\r\n"));
  EXPECT_THAT(saved, HasSubstr("BitMode=0\r\n"));
  // Live off and saved on at once: the reset's value and the configured one stay apart through a
  // write that changes other properties.
  EXPECT_THAT(saved, HasSubstr("InsertMode=1\r\n"));
}

}  // namespace
}  // namespace ql::stratus::test
