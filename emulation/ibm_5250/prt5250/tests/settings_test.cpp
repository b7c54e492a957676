// The engine's settings in a configuration file: the page formats loaded
// from and saved to their properties, the point size kept in range, and
// the measurement system of the locale.
#include <gtest/gtest.h>

#include "enginefixture.h"
#include "platform/profile.h"
#include "prt5250/printengine.h"
#include "testing/temphome.h"

namespace ql::ibm5250::test {
namespace {

// Each test writes a small profile file, loads it into a fresh EngineSession through EngineLoad,
// then checks the printer's two page formats or the file EngineSave produces. The property table
// is checked on its own for its numbering and hidden entries. The locale tests set environment
// variables and read the measurement system back. The temporary home behind both fixtures holds
// the files and variables.
class EngineSettings : public ql::testing::TempHomeTest {};

TEST_F(EngineSettings, APointSizeOutsideTwoToOneHundredFiftyLoadsAsTwelve) {
  for (const char* size : {"1", "200"}) {
    // Both sizes lie just or far outside the range, and both formats get the same bad one. The 132
    // characters per line differ from the 80 used when the key is absent, so they show that a
    // rejected size does not stop the rest of the section from loading.
    Home().WriteFile("printer.qlc", std::string("[prt5250]\r\nPoint Size=") + size + "\r\nLandscapeFontSize=" + size +
                                        "\r\nCharacters Per Line=132\r\n");
    EngineSession s;
    EngineLoad(s.Key(), Home().WidePath("printer.qlc").c_str());
    EXPECT_EQ(s.Printer().ActiveFormat().pointSize, 12) << size;
    EXPECT_EQ(s.Printer().AlternateFormat().pointSize, 12) << size;
    EXPECT_EQ(s.Printer().ActiveFormat().charactersPerLine, 132) << size;
  }
  EngineSession s;
  // A size within the range, and other than 12, shows that the fallback is not applied to every
  // load.
  Home().WriteFile("good.qlc", "[prt5250]\r\nPoint Size=10\r\n");
  EngineLoad(s.Key(), Home().WidePath("good.qlc").c_str());
  EXPECT_EQ(s.Printer().ActiveFormat().pointSize, 10);
}

TEST_F(EngineSettings, SavingWritesBothFormatsUnderTheirProperties) {
  Home().WriteFile("printer.qlc",
                   "[prt5250]\r\nPoint Size=9\r\nLines Per Page=60\r\nLeft Margin=700\r\nLandscapeFontSize=8\r\n"
                   "LandscapeCPL=150\r\nLandscapeBottomMargin=500\r\n");
  EngineSession s;
  EngineLoad(s.Key(), Home().WidePath("printer.qlc").c_str());
  // Saving to a second file means that every value read below was written by EngineSave and not
  // left over from the input.
  const std::u16string saved = Home().WidePath("saved.qlc");
  EngineSave(s.Key(), saved.c_str());
  const auto value = [&](const char16_t* key) {
    // A missing key reads as -1, which no expectation below accepts; the cast turns the unsigned
    // result back into that -1.
    return static_cast<int32_t>(GetPrivateProfileIntW(u"prt5250", key, -1, saved.c_str()));
  };
  EXPECT_EQ(value(u"Point Size"), 9);
  // Not in the loaded file: keys left out are saved with the format's default, here 80, as are the
  // 1414 margins and the 66 landscape lines.
  EXPECT_EQ(value(u"Characters Per Line"), 80);
  EXPECT_EQ(value(u"Lines Per Page"), 60);
  EXPECT_EQ(value(u"Left Margin"), 700);
  EXPECT_EQ(value(u"Right Margin"), 1414);
  EXPECT_EQ(value(u"Top Margin"), 1414);
  EXPECT_EQ(value(u"Bottom Margin"), 1414);
  EXPECT_EQ(value(u"LandscapeFontSize"), 8);
  EXPECT_EQ(value(u"LandscapeCPL"), 150);
  EXPECT_EQ(value(u"LandscapeLPP"), 66);
  EXPECT_EQ(value(u"LandscapeBottomMargin"), 500);
}

TEST(EngineProperties, TheTableHasTwentyEightOptionsTheLastThreeHidden) {
  int32_t id = 100;
  int shown = 0;
  for (const TPropertyDef& definition : TPrt5250Properties::PropertyTable()) {
    if (!definition.name) continue;
    // Ids must follow one another in table order from 100; entries without a name are skipped and
    // use up no id. With 28 options the last id is 127 and the counter ends at 128, and 125 to 127
    // are the hidden ones.
    EXPECT_EQ(definition.id, id++);
    EXPECT_EQ(std::u16string(definition.dialogGroup), u"Options");
    if (!(definition.metadataFlags & kPropMetaHidden)) ++shown;
    EXPECT_EQ((definition.metadataFlags & kPropMetaHidden) != 0, definition.id >= 125) << definition.id;
  }
  EXPECT_EQ(id, 128);
  EXPECT_EQ(shown, 25);
  EngineSession s;
  EXPECT_EQ(s.Printer().Name(), u"Prt5250Properties");
  EXPECT_EQ(s.Printer().Values().HostFormatting, 1);
  EXPECT_TRUE(s.Printer().Values().ContinuePages);
  EXPECT_TRUE(s.Printer().Values().InhibitSeparatorPage);
}

class Measurement : public ql::testing::TempHomeTest {};

TEST_F(Measurement, TheLocaleTerritoryGivesInchesOrCentimetres) {
  struct Case {
    const char* measurement;
    const char* all;
    const char* lang;
    std::optional<int32_t> expected;
  };
  // LC_MEASUREMENT and LC_ALL each win over LANG: en_GB over en_US gives 0, my_MM over de_DE gives
  // 1. A suffix such as ".UTF-8" or "@euro" does not hide the territory, and "C", having none,
  // gives no answer.
  for (const Case& c : {Case{nullptr, nullptr, "en_US.UTF-8", 1}, Case{nullptr, nullptr, "de_DE.UTF-8", 0},
                        Case{nullptr, nullptr, nullptr, std::nullopt}, Case{nullptr, nullptr, "C", std::nullopt},
                        Case{"en_GB.UTF-8", nullptr, "en_US.UTF-8", 0}, Case{nullptr, "my_MM", "de_DE", 1},
                        Case{nullptr, nullptr, "en_LR@euro", 1}}) {
    Home().SetVariable("LC_MEASUREMENT", c.measurement);
    Home().SetVariable("LC_ALL", c.all);
    Home().SetVariable("LANG", c.lang);
    EXPECT_EQ(MeasurementSystem(), c.expected) << (c.lang ? c.lang : "(none)");
  }
  Home().SetVariable("LANG", "en_US.UTF-8");
  // Even with a territory set, this other key of the section yields the caller's default.
  EXPECT_EQ(static_cast<int32_t>(GetProfileIntW(u"intl", u"sDecimal", -7)), -7);
}

}  // namespace
}  // namespace ql::ibm5250::test
