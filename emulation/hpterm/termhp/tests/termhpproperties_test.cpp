// The property set: its table, the values kept in range after a load, the
// user keys' text forms in and out of the file, the keyboard defaults a
// file never holds, and saves that write the settings of the last load or
// configuration change, not what the host changed.
#include <gtest/gtest.h>

#include <string>

#include "framework/controlchars.h"
#include "framework/propertydef.h"
#include "termhp/hpuserkeys.h"
#include "testing/temphome.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

class TermHpProperties : public ql::testing::TempHomeTest {
 protected:
  // Each load and save has a file of its own: the profile functions keep
  // what they read of a file.
  void Load(TermHpHarness& hp, const std::string& body) {
    const std::string name = "hp" + std::to_string(++files_) + ".qlc";
    Home().WriteFile(name, "[TermHp]\r\n" + body);
    hp.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }
  // The file a save writes.
  std::string Saved(TermHpHarness& hp) {
    const std::string name = "saved" + std::to_string(++files_) + ".qlc";
    hp.Session().Save(Home().WidePath(name).c_str());
    return ql::testing::TempHome::ReadFile(Home().Path(name));
  }
  static bool Holds(const std::string& file, const std::string& line) {
    return file.find(line + "\r\n") != std::string::npos || file.find(line + "\n") != std::string::npos;
  }

 private:
  int32_t files_ = 0;
};

const TPropertyDef* Definition(const TPropertySet& set, std::u16string_view name) {
  for (const TPropertyDef& definition : set.Definitions())
    if (definition.name && name == definition.name) return &definition;
  return nullptr;
}

TEST_F(TermHpProperties, TheTableHasItsNameGroupsAndEightyNineDefinitions) {
  TermHpHarness hp;
  HPEmEx& set = hp.Terminal();
  EXPECT_EQ(set.Name(), u"HpProperties");
  EXPECT_EQ(set.Definitions().size(), 89u);
  EXPECT_EQ(set.Definitions().front().id, 100);
  EXPECT_EQ(set.Definitions().back().id, 188);
  const TPropertyDef* trap = Definition(set, u"TrapRecogError");
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->metadataFlags, kPropMetaHidden);
  const TPropertyDef* returnDefault = Definition(set, u"cfgReturnDef1");
  ASSERT_NE(returnDefault, nullptr);
  EXPECT_EQ(returnDefault->storeFlags, kPropStoreNotLoaded | kPropStoreNotSaved | kPropStoreEscaped);
  EXPECT_EQ(Definition(set, u"ReturnDefn")->storeFlags, kPropStoreEscaped);
  EXPECT_NE(Definition(set, u"LF to CR/LF"), nullptr);
  EXPECT_NE(Definition(set, u"FnLabelB7"), nullptr);
}

struct RangeCase {
  const char* line;
  const char16_t* property;
  int32_t value;
};

TEST_F(TermHpProperties, LoadedNumbersOutsideTheirRangesGiveTheDefaults) {
  for (const RangeCase& c : {RangeCase{"BlockTerm=300", u"BlockTerm", 30}, RangeCase{"BlockTerm=-1", u"BlockTerm", 30},
                             RangeCase{"BlockTerm=4", u"BlockTerm", 4}, RangeCase{"FieldSep=256", u"FieldSep", 31},
                             RangeCase{"HostPromptText=0", u"HostPromptText", 17},
                             RangeCase{"HostPromptText=128", u"HostPromptText", 17},
                             RangeCase{"HostPromptText=62", u"HostPromptText", 62},
                             RangeCase{"StartCol=81", u"StartCol", 1}, RangeCase{"StartCol=0", u"StartCol", 1}}) {
    TermHpHarness hp;
    Load(hp, std::string(c.line) + "\r\n");
    EXPECT_EQ(hp.IntProperty(c.property), c.value) << c.line;
  }
}

TEST_F(TermHpProperties, SerialNumbersAreCutOrPaddedToTheirLengths) {
  TermHpHarness hp;
  Load(hp, "SerialNumber1=AB\r\nSerialNumber2=\r\nSerialNumber3=ABCDEFGHIJKLMNOPQRST\r\nUserTermID=\r\n");
  EXPECT_EQ(hp.Terminal().SerialNumber1, u"AB_______");
  EXPECT_EQ(hp.Terminal().SerialNumber2, u"___________");
  EXPECT_EQ(hp.Terminal().SerialNumber3, u"ABCDEFGHIJKLMN");
  EXPECT_EQ(hp.Terminal().UserTermID, u"70092");
  TermHpHarness fresh;
  EXPECT_EQ(fresh.Terminal().SerialNumber1.size(), 9u);
  EXPECT_EQ(fresh.Terminal().SerialNumber2.size(), 11u);
  EXPECT_EQ(fresh.Terminal().SerialNumber3.size(), 14u);
}

TEST_F(TermHpProperties, UserKeysAreDecodedFromTheFileAndEncodedIntoIt) {
  TermHpHarness hp;
  Load(hp,
       "FnString0=\\x1bp\r\nFnString1=\"a\\\\b\\rc\\x7\"\r\nFnLabelA0=\"  LIST  extra\"\r\nFnAttr0=Transmit\r\n"
       "FnAttr1=Local\r\nFnAttr2=Other\r\n");
  const UserKeyTable& keys = hp.Terminal().UserKeys();
  EXPECT_EQ(keys[0].string, u"\x1bp");
  EXPECT_EQ(keys[1].string, u"a\\b\rcx7") << "a backslash before another character stands for it";
  EXPECT_EQ(keys[0].label1, u"  LIST  ") << "at most eight characters";
  EXPECT_EQ(keys[0].type, UserKey::kTransmit);
  EXPECT_EQ(keys[1].type, UserKey::kLocal);
  EXPECT_EQ(keys[2].type, UserKey::kNormal);
  EXPECT_EQ(keys[3].string, u"\x1bs") << "a key the file leaves out keeps its default";

  // A string with a tab written by the configuration dialog.
  hp.SetTextProperty(u"FnString2", u"x\ty");
  EXPECT_EQ(hp.Terminal().UserKeys()[2].string, u"x\ty");
  const std::string file = Saved(hp);
  EXPECT_TRUE(Holds(file, "FnString2=\"x\\ty\"")) << file;
  EXPECT_TRUE(Holds(file, "FnString0=\"\\x1bp\"")) << file;
  EXPECT_TRUE(Holds(file, "FnLabelA0=\"  LIST  \"")) << file;
  EXPECT_TRUE(Holds(file, "FnAttr0=Transmit")) << file;
  EXPECT_TRUE(Holds(file, "FnAttr2=Normal")) << file;
}

TEST_F(TermHpProperties, TheKeyboardDefaultsAreNeverInTheFile) {
  TermHpHarness hp;
  Load(hp, "cfgNPTabDef=2\r\ncfgReturnDef1=65\r\nNumpadTab=2\r\n");
  EXPECT_EQ(hp.Terminal().cfgNPTabDef, 7) << "not loaded";
  EXPECT_EQ(hp.Terminal().cfgReturnDef1, 13);
  const std::string file = Saved(hp);
  EXPECT_EQ(file.find("cfgNPTabDef"), std::string::npos) << file;
  EXPECT_EQ(file.find("cfgReturnDef"), std::string::npos) << file;
  EXPECT_TRUE(Holds(file, "ReturnDefn=\\r")) << file;
  EXPECT_TRUE(Holds(file, "NumpadTab=2")) << file;
}

TEST_F(TermHpProperties, ReadingTheSettingsGivesTheLiveKeyboardState) {
  TermHpHarness hp;
  EXPECT_EQ(hp.TextProperty(u"ReturnDefn"), u"\\r") << "shown C-escaped";
  EXPECT_EQ(hp.IntProperty(u"NumpadTab"), THpProperties::kNumpadTab);
  EXPECT_EQ(hp.TextProperty(u"FnLabelA4"), u"\"   f5   \"");
  EXPECT_EQ(hp.TextProperty(u"FnString4"), u"\"\\x1bt\"");
}

// What a host changes is live state: a save writes the settings of the last
// load or configuration change.
TEST_F(TermHpProperties, ASaveWritesTheConfigurationNotTheHostsChanges) {
  TermHpHarness hp;
  Load(hp, "LocalEcho=1\r\n");
  hp.Feed("\x1b&w6f132X");
  EXPECT_EQ(hp.Terminal().DisplayWidth, 132);
  EXPECT_EQ(hp.Columns(), 132);
  std::string file = Saved(hp);
  EXPECT_TRUE(Holds(file, "DisplayWidth=80")) << file;
  EXPECT_TRUE(Holds(file, "LocalEcho=1")) << file;
  EXPECT_EQ(hp.Terminal().DisplayWidth, 132) << "the live width stays";
  // A configuration change of another setting keeps the host's width live
  // and saves only what was written.
  hp.SetIntProperty(u"BlockTerm", 4);
  EXPECT_EQ(hp.Columns(), 132);
  file = Saved(hp);
  EXPECT_TRUE(Holds(file, "BlockTerm=4")) << file;
  EXPECT_TRUE(Holds(file, "DisplayWidth=80")) << file;
  // The configuration's own width change is saved.
  hp.SetIntProperty(u"DisplayWidth", 132);
  EXPECT_TRUE(Holds(Saved(hp), "DisplayWidth=132"));
}

// The settings of the last load come back with a reset, with the user
// keys' defaults.
TEST_F(TermHpProperties, AResetBringsBackTheLoadedSettings) {
  TermHpHarness hp;
  Load(hp, "Spow=1\r\nBlockTerm=4\r\nUserTermID=2392A\r\n");
  HPEmEx& terminal = hp.Terminal();
  terminal.Spow = false;
  terminal.BlockTerm = 7;
  terminal.UserTermID = u"x";
  hp.Session().Reset(0, 0, 0);
  EXPECT_TRUE(terminal.Spow);
  EXPECT_EQ(terminal.BlockTerm, 4);
  EXPECT_EQ(terminal.UserTermID, u"2392A");
  EXPECT_EQ(terminal.UserKeys(), DefaultUserKeys());
}

}  // namespace
}  // namespace ql::termhp::test
