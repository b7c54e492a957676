// The VT settings in the session configuration file: load, save, the old
// size conversion, and what the host changed at run time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/controlchars.h"
#include "text/utf16.h"
#include "vtconfigurationtest.h"
#include "vtengine/vtproperties.h"
#include "vtengine/vtstandard.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

using VtProperties = VtConfigurationTest;

TEST_F(VtProperties, TheTableHasFortyNineProperties) {
  VtHarness vt;
  const auto definitions = vt.Engine().Definitions();
  ASSERT_EQ(definitions.size(), 49u);
  for (size_t i = 0; i < definitions.size(); ++i) EXPECT_EQ(definitions[i].id, static_cast<int32_t>(100 + i));
  EXPECT_EQ(View(definitions[33].name), u"Status type");
  EXPECT_EQ(vt.Engine().Name(), u"strat105");
  EXPECT_EQ(vt.Engine().DefaultSection(), u"VTProperties");
  for (const char16_t* hidden : {u"num_lines", u"Lines", u"Columns", u"v4cfg", u"CustomDApar1", u"CustomDApar2",
                                 u"CustomDAres1", u"CustomDAres2", u"Autoscroll"})
    EXPECT_EQ(vt.Engine().FindProperty(hidden)->metadataFlags, kPropMetaHidden) << Utf16ToUtf8(hidden);
}

// A new configuration's DA answer is the answer of its default terminal id.
TEST(VtPropertyDefaults, TheDaAnswerIsThatOfTheDefaultTerminalId) {
  const VtProfile profile = StandardProfile();
  const TVTProperties properties(profile.properties);
  EXPECT_EQ(properties.TermID, 3);
  EXPECT_EQ(properties.DAResponseStr, u"?62;1;2;6;7;8;9");
}

TEST_F(VtProperties, LoadAppliesTheSettings) {
  VtHarness vt;
  Load(vt,
       "CustomMode=1\r\ncustom_lines=30\r\ncustom_cols=100\r\nv4cfg=1\r\nAnswerback=hi\\r\r\n"
       "ControlBits=8\r\nAutowrap=1\r\nStatus type=21\r\n");
  EXPECT_EQ(vt.Engine().Columns(), 100);
  EXPECT_EQ(vt.Engine().Rows(), 30);
  EXPECT_EQ(vt.Rows(), 31);
  EXPECT_EQ(vt.Line(30).substr(0, 9), " (01,001)");
  EXPECT_TRUE(vt.Engine().Autowrapping());
  EXPECT_FALSE(vt.Session().HasChanged());
  vt.Feed("\x05\x1b[5n");
  EXPECT_EQ(vt.Sent(), "hi\r\x9b" "0n");
}

TEST_F(VtProperties, AHostWritableStatusLineIsReservedEmpty) {
  VtHarness vt;
  Load(vt, "Status type=22\r\n");
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Line(24), "");
}

struct OldSize {
  const char* settings;
  bool custom;
  int32_t rows;
  int32_t columns;
};

TEST_F(VtProperties, AnOldSizeIsConvertedOnce) {
  const OldSize cases[] = {
      {"Lines=30\r\nColumns=100\r\n", true, 30, 100},
      {"Lines=24\r\nColumns=80\r\n", false, 24, 80},
      {"Lines=150\r\nColumns=10\r\n", true, 100, 20},
      {"Lines=30\r\nColumns=100\r\nv4cfg=1\r\n", false, 24, 80},
  };
  for (const OldSize& c : cases) {
    VtHarness vt;
    Load(vt, c.settings);
    EXPECT_EQ(vt.Engine().CustomMode, c.custom) << c.settings;
    EXPECT_EQ(vt.Engine().Rows(), c.rows) << c.settings;
    EXPECT_EQ(vt.Engine().Columns(), c.columns) << c.settings;
    EXPECT_TRUE(vt.Engine().v4cfg);
    EXPECT_NE(Save(vt).find("v4cfg=1\r\n"), std::string::npos);
  }
}

TEST_F(VtProperties, SaveWritesWhatLoadRead) {
  VtHarness vt;
  Load(vt, "OperatingMode=51\r\nAnswerback=abc\r\nCustomDApar1=3\r\nCustomDAres1=x\r\nPrintFF=1\r\nv4cfg=1\r\n");
  const std::string saved = Save(vt);
  for (const char* line : {"[VTProperties]\r\n", "OperatingMode=51\r\n", "Answerback=abc\r\n", "CustomDApar1=3\r\n",
                           "CustomDAres1=x\r\n", "PrintFF=1\r\n", "TermID=3\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  VtHarness again;
  Load(again, saved.substr(saved.find("[VTProperties]\r\n") + 16));
  EXPECT_EQ(again.Engine().OperatingMode, 51);
  again.Feed("\x1b[3c");
  EXPECT_EQ(again.Sent(), "x");
}

TEST_F(VtProperties, SettingsTheHostChangedAreSaved) {
  VtHarness vt;
  Load(vt, "v4cfg=1\r\n");
  vt.Feed("\x1b[1$~\x1b[?18h\x1b[?19h");
  const std::string saved = Save(vt);
  EXPECT_NE(saved.find("Status type=21\r\n"), std::string::npos);
  EXPECT_NE(saved.find("PrintFF=1\r\n"), std::string::npos);
  EXPECT_NE(saved.find("PrintExtent=27\r\n"), std::string::npos);
}

// A host cannot leave a saved session with its keyboard locked.
TEST_F(VtProperties, RunTimeModesOfTheHostAreNotSaved) {
  VtHarness vt;
  Load(vt, "v4cfg=1\r\nInsert=1\r\n");
  vt.Feed("\x1b[2h\x1b[12l\x1b[4l\x1b[20h");
  EXPECT_TRUE(vt.Engine().KeyboardLocked);
  const std::string saved = Save(vt);
  for (const char* line : {"KeyboardLocked=0\r\n", "LocalEcho=0\r\n", "Insert=1\r\n", "NewLine=0\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_TRUE(vt.Engine().KeyboardLocked);
  EXPECT_FALSE(vt.Engine().Insert);
}

struct ModeKeyCase {
  const char* settings;
  std::u16string backspace;
  std::u16string tilde;
};

TEST_F(VtProperties, TheKeysThatFollowSettingsAfterALoad) {
  const ModeKeyCase cases[] = {
      {"v4cfg=1\r\n", {kDel}, {kEsc}},
      {"v4cfg=1\r\nBackspaceOn=1\r\nTildaEsc=0\r\n", u"\b", u"~"},
  };
  for (const ModeKeyCase& c : cases) {
    VtHarness vt;
    Load(vt, c.settings);
    EXPECT_EQ(vt.Session().GetKeyString(31, true).value(), c.backspace) << c.settings;
    EXPECT_EQ(vt.Session().GetKeyString(69, true).value(), c.tilde) << c.settings;
    EXPECT_EQ(vt.Session().GetKeyString(70, true).value(), c.tilde == u"~" ? u"`" : std::u16string{kEsc}) << c.settings;
  }
}

// The resets put BackspaceOn and TildaEsc back to their defaults, and the
// keys follow at once; a soft reset keeps the loaded settings and keys.
TEST_F(VtProperties, TheKeysThatFollowSettingsAfterAReset) {
  struct Case {
    const char* name;
    std::function<void(VtHarness&)> reset;
    std::u16string backspace;
    std::u16string tilde;
  };
  const Case cases[] = {
      {"HardResetOfTheHost", [](VtHarness& vt) { vt.Feed("\x1b" "c"); }, {kDel}, {kEsc}},
      {"Defaults", [](VtHarness& vt) { vt.Engine().SetDefaults(0, 0, 0); }, {kDel}, {kEsc}},
      {"SoftResetOfTheHost", [](VtHarness& vt) { vt.Feed("\x1b[!p"); }, u"\b", u"~"},
      {"SoftReset", [](VtHarness& vt) { vt.Engine().Reset(0, 0, 0); }, u"\b", u"~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VtHarness vt;
    Load(vt, "v4cfg=1\r\nBackspaceOn=1\r\nTildaEsc=0\r\n");
    c.reset(vt);
    EXPECT_EQ(vt.Session().GetKeyString(31, true).value_or(u"none"), c.backspace);
    EXPECT_EQ(vt.Session().GetKeyString(69, true).value_or(u"none"), c.tilde);
  }
}

TEST_F(VtProperties, ChangingBackspaceOnAloneTakesEffect) {
  VtHarness vt;
  Load(vt, "v4cfg=1\r\n");
  bool on = true;
  EXPECT_EQ(vt.Session().PropertySets().SetValue(u"BackspaceOn", kPropBoolean, &on), 0);
  vt.Engine().GroupAfterSet();
  EXPECT_EQ(vt.Session().GetKeyString(31, true).value(), u"\b");
}

TEST_F(VtProperties, TheDialogsAreOfferedTheMapsAndLanguages) {
  VtHarness vt;
  vt.Engine().SetValueList(u"Charmaps", u"ASCII,to host");
  vt.Engine().SetValueList(u"LanguageName", u"English,German");
  vt.Engine().SetValueList(u"NoSuchProperty", u"x");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"Charmaps")->strings), u"ASCII,to host");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"LanguageName")->strings), u"English,German");
}

TEST_F(VtProperties, TheKernelReachesThePropertiesByName) {
  VtHarness vt;
  int32_t value = 0;
  EXPECT_EQ(vt.Session().PropertySets().GetValue(u"TermID", kPropInteger, &value, nullptr), 0);
  EXPECT_EQ(value, 3);
}

}  // namespace
}  // namespace ql::vt::test
