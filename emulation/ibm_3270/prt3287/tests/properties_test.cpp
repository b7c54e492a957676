// The printer's property set: its fresh values, loading and saving it in
// the session configuration, and the page formats kept in step with it.
#include <gtest/gtest.h>

#include <string>

#include "prt3287session.h"
#include "testing/temphome.h"

namespace ql::ibm3270::test {
namespace {

TEST(PrinterProperties, AFreshSetHoldsTheDefaults) {
  PrinterSession s;
  const Prt3287PropertyValues& v = s.Printer().Values();
  EXPECT_EQ(v.PointSize, 6);
  EXPECT_EQ(v.CharactersPerLine, 80);
  EXPECT_EQ(v.LinesPerPage, 66);
  // The margins of both orientations share one default, so a single loop covers all eight.
  for (const int32_t margin : {v.LeftMargin, v.RightMargin, v.TopMargin, v.BottomMargin, v.LandscapeLeftMargin,
                               v.LandscapeRightMargin, v.LandscapeTopMargin, v.LandscapeBottomMargin})
    EXPECT_EQ(margin, 1414);
  EXPECT_EQ(v.PlatenWidth, 132);
  EXPECT_EQ(v.LandscapePlatenWidth, 132);
  EXPECT_EQ(v.HostFormatting, 1);
  EXPECT_TRUE(v.InhibitSeparatorPage);
  EXPECT_TRUE(v.ContinuePages);
  EXPECT_TRUE(v.DBCSInputModeFollowsScreen);
  EXPECT_TRUE(v.InsertModePersist);
  EXPECT_EQ(v.DBCSCodePage, 37);
  EXPECT_EQ(v.DBCSPrimaryCodePage, 37);
  EXPECT_EQ(v.DBCSAltCodePage, 950);
  // The emulation names its own log file, which lands in the log directory.
  EXPECT_EQ(v.fLogFileName, u"prt3287.log");
  EXPECT_FALSE(v.ContinueLines || v.AllCaps || v.ScsMode || v.DoDebug || v.SuppressTruncationMarker);
  EXPECT_EQ(v.TimeOut, 0);
  EXPECT_TRUE(v.PositionMessage.empty());
  EXPECT_EQ(s.Printer().Name(), u"Prt3287Properties");
  // Entries without a name and hidden ones are skipped, so the count is of the properties a user
  // gets to see. Adding a visible property to the table, or hiding one, changes this number.
  size_t shown = 0;
  for (const TPropertyDef& definition : TPrt3287Properties::PropertyTable())
    if (definition.name && !(definition.metadataFlags & kPropMetaHidden)) ++shown;
  EXPECT_EQ(shown, 4u);
}

class PrinterPropertyFiles : public ql::testing::TempHomeTest {};

// Two places hold the size: the property values keep the 200 just as it was read, while the page
// formats used for printing fall back to 12. The 0 for landscape is out of range as well and gives
// the alternate format the same 12.
TEST_F(PrinterPropertyFiles, APointSizeOutOfRangeIsKeptInTheFileAndPrintsAtTwelve) {
  // The keys are not always the field names: PointSize is stored as "Point Size" and ContinueLines
  // as "Continue Lines", and the section is named after the emulation.
  Home().WriteFile("printer.qlc",
                   "[prt3287]\r\nPoint Size=200\r\nLandscapeFontSize=0\r\nContinue Lines=1\r\nInsertModePersist=0\r\n");
  const std::u16string file = Home().WidePath("printer.qlc");
  PrinterSession s;
  s.harness.Session().Load(file.c_str(), 0, 0);
  EXPECT_EQ(s.Printer().Values().PointSize, 200);
  EXPECT_EQ(s.Printer().CurrentFormat().pointSize, 12);
  EXPECT_EQ(s.Printer().AlternateFormat().pointSize, 12);
  EXPECT_TRUE(s.Printer().PrinterSettings().continueLines);
  EXPECT_TRUE(s.Printer().Values().InsertModePersist) << "a value placed in the file by hand is not read";

  // The values loaded stay after EmSetDefaults; the engine's format is saved.
  s.Printer().SetDefaults(0, 0, 0);
  // Saving takes the size from the page format, so the file gets 12 although 200 was loaded.
  // InsertModePersist is missing from the saved file, just as its value was passed over on
  // loading.
  s.harness.Session().Save(Home().WidePath("saved.qlc").c_str());
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  EXPECT_NE(saved.find("[prt3287]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Point Size=12"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Continue Lines=1"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("InsertModePersist"), std::string::npos) << saved;
}

}  // namespace
}  // namespace ql::ibm3270::test
