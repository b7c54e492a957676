// The printer configuration dialogs' model on a 5250 printer session's
// print engine that prints into a PDF file: the page set-up edits the
// engine's active format with the fonts and room measured on that
// printer, the dialogs edit the engine's properties, its logging switch
// and its paper position, and the engine's save writes the settings.
#include "prt5250/prt5250configbinding.h"

#include <gtest/gtest.h>

#include <string>

#include "enginefixture.h"
#include "framework/propertydef.h"
#include "printing/configdialogmodel.h"
#include "prt5250/printengine.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ibm5250::test {
namespace {

using printing::AdvancedModel;
using printing::PageSetupModel;
using printing::PaperPositionModel;
using List = PageSetupModel::List;

// Runs the configuration dialogs' models against a working engine whose printer is a PDF file in a
// temporary home. A test makes a Prt5250ConfigBinding over the session's printer, drives a model
// through it, and looks for the result in the engine, in its property set or in the text of a
// saved file. SetUp names the unit of measurement and the printer first, because the margin
// entries and the measured maxima depend on them.
class EngineDialogs : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // Margins in inches.
    Home().SetVariable("LC_MEASUREMENT", "en_US.UTF-8");
    // The output lands in dialog.pdf, which the paper position test reads back.
    session.UsePrinter(u"", {}, u"FILE:" + Home().WidePath("dialog.pdf"));
  }

  SCSPrinter& Printer() { return session.Printer(); }

  // A property read through the engine's property set.
  template <typename T>
  T Property(const char16_t* name, int32_t kind) {
    // Starts from an empty value, so a failed read returns something defined and the expectation
    // names the property.
    T value{};
    EXPECT_EQ(Printer().GetValue(name, kind, &value), 0) << Utf16ToUtf8(name);
    return value;
  }

  static size_t Entry(const PageSetupModel& model, List list, const std::string& text) {
    const printing::Selection entry = printing::SelectByPrefix(model.Entries(list), text);
    EXPECT_TRUE(entry) << text;
    // A missing entry has already failed the test; index 0 only lets it run on.
    return entry.value_or(0);
  }

  std::string Saved() {
    const std::u16string file = Home().WidePath("saved.qlc");
    // Saves through the engine's own entry point, so SaveSettings copies the active format into
    // the properties before the file is read.
    EngineSave(session.Key(), file.c_str());
    return ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  }

  EngineSession session;
};

TEST_F(EngineDialogs, ThePageSetUpMeasuresThePrinterAndOkKeepsTheFormatForTheNextSave) {
  // Fixed here so that the check of Platen80 has a known start.
  Printer().Values().PlatenWidth = 80;
  Prt5250ConfigBinding binding(Printer());
  PageSetupModel model(binding);
  model.Initialise();
  ASSERT_NE(Printer().Device(), nullptr);
  const auto six = Printer().Device()->MeasureFont(6);
  ASSERT_TRUE(six);
  // 1414 is the left and right margin in twips, about 0.98 inch. The maximum is compared with the
  // same font measured directly on the device, so no number depends on the installed font.
  EXPECT_EQ(model.MaximumCpl(), six->Columns(1414, 1414));
  EXPECT_EQ(model.MaximumLpp(), six->Lines(1414, 1414));
  EXPECT_EQ(binding.FontFaceName(), u"Liberation Mono");
  EXPECT_TRUE(model.Platen80());

  model.Choose(List::Size, Entry(model, List::Size, "12"));
  const auto twelve = Printer().Device()->MeasureFont(12);
  ASSERT_TRUE(twelve);
  // The size is in the engine as soon as it is chosen, before OK.
  EXPECT_EQ(Printer().ActiveFormat().pointSize, twelve->pointSize);
  EXPECT_EQ(model.MaximumLpp(), twelve->Lines(1414, 1414));
  // 0.52 inch stores 748 twips.
  model.Choose(List::Left, Entry(model, List::Left, "0.52"));
  // 0.52 * 1440 is 748.8, and the fraction is dropped.
  EXPECT_EQ(Printer().ActiveFormat().leftMargin, 748);
  // The smaller left margin leaves more room for columns, so this maximum is measured again with
  // 748 on one side.
  EXPECT_EQ(model.MaximumCpl(), twelve->Columns(748, 1414));
  model.Choose(List::Lpp, Entry(model, List::Lpp, "40"));
  model.Choose(List::Cpl, Entry(model, List::Cpl, "60"));
  // 60 columns and 40 lines have to fit the page at 12 points before OK; on failure the message
  // shows the room there was.
  ASSERT_TRUE(model.UpdateMaxima()) << model.MaximumCpl() << " x " << model.MaximumLpp();
  model.CheckPlaten(132);
  model.SetContinueLines(true);
  ASSERT_TRUE(model.Ok([] { return false; }));
  EXPECT_EQ(Property<int32_t>(u"PlatenWidth", kPropInteger), 132);
  EXPECT_TRUE(Property<bool>(u"Continue Lines", kPropBoolean));

  const std::string saved = Saved();
  EXPECT_NE(saved.find("Point Size=" + std::to_string(twelve->pointSize)), std::string::npos) << saved;
  EXPECT_NE(saved.find("Left Margin=748"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Lines Per Page=40"), std::string::npos) << saved;
  EXPECT_NE(saved.find("PlatenWidth=132"), std::string::npos) << saved;
  // Read after the save, which is what copies the engine's left margin into the property.
  EXPECT_EQ(Property<int32_t>(u"Left Margin", kPropInteger), 748);

  // The next opening shows the margin as chosen.
  Prt5250ConfigBinding again(Printer());
  PageSetupModel reopened(again);
  reopened.Initialise();
  EXPECT_EQ(reopened.Selected(List::Left), printing::SelectByPrefix(reopened.Entries(List::Left), "0.52"));
}

// Choices reach the active format at once, so Cancel has to restore four margins, the size, the
// columns and the lines.
TEST_F(EngineDialogs, CancelPutsTheSevenValuesBackAndTheSaveWritesThem) {
  const printing::PageFormat before = Printer().ActiveFormat();
  Prt5250ConfigBinding binding(Printer());
  PageSetupModel model(binding);
  model.Initialise();
  for (const List list : {List::Left, List::Right, List::Top, List::Bottom})
    model.Choose(list, Entry(model, list, "2.00"));
  model.Choose(List::Size, Entry(model, List::Size, "30"));
  model.Choose(List::Cpl, Entry(model, List::Cpl, "30"));
  model.Choose(List::Lpp, Entry(model, List::Lpp, "30"));
  // Without this check the test would also pass if no choice had reached the engine.
  EXPECT_NE(Printer().ActiveFormat(), before);
  model.Cancel();
  EXPECT_EQ(Printer().ActiveFormat(), before);
  const std::string saved = Saved();
  EXPECT_NE(saved.find("Point Size=" + std::to_string(before.pointSize)), std::string::npos) << saved;
  EXPECT_NE(saved.find("Top Margin=1414"), std::string::npos) << saved;
}

TEST_F(EngineDialogs, TheAdvancedDialogStoresThePropertiesTheLoggingSwitchAndTheMinutes) {
  const struct {
    int32_t stored;
    const char* shown;
    int32_t kept;
  } cases[] = {{15, "15", 15}, {7, "70", 70}, {301, nullptr, 0}};
  // 15 selects its own entry. 7 selects "70", which begins with it, so OK stores 70. 301 matches
  // no entry, and OK stores 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Printer().Values().TimeOut = c.stored;
    Prt5250ConfigBinding binding(Printer());
    AdvancedModel advanced(binding);
    if (c.shown) {
      ASSERT_TRUE(advanced.minutes);
      EXPECT_EQ(advanced.MinutesEntries()[*advanced.minutes], c.shown);
    } else {
      EXPECT_FALSE(advanced.minutes);
    }
    advanced.Ok();
    EXPECT_EQ(Property<int32_t>(u"Time Out", kPropInteger), c.kept);
  }
  Prt5250ConfigBinding binding(Printer());
  AdvancedModel advanced(binding);
  EXPECT_EQ(advanced.hostFormattingRadio, 2) << "Apply, the default";
  EXPECT_FALSE(advanced.logging);
  // The start values are checked above, so the stored 0 and the logging switch must come from
  // these edits.
  advanced.hostFormattingRadio = 0;
  advanced.spaceLines = true;
  advanced.inhibitSeparator = false;
  advanced.logging = true;
  advanced.logFileName = u"engine.log";
  advanced.Ok();
  EXPECT_EQ(Property<int32_t>(u"Host Formatting", kPropInteger), 0);
  EXPECT_TRUE(Property<bool>(u"Space Lines", kPropBoolean));
  EXPECT_FALSE(Property<bool>(u"InhibitSeparatorPage", kPropBoolean));
  EXPECT_EQ(Property<std::u16string>(u"PrinterLogFile", kPropWideText), u"engine.log");
  // No data has been processed, so the switch was set by the dialog's OK and not by ProcessPrint.
  EXPECT_TRUE(Printer().Tracing());
  const std::string saved = Saved();
  EXPECT_NE(saved.find("Space Lines=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("PrinterLogFile=engine.log"), std::string::npos) << saved;
}

TEST_F(EngineDialogs, ThePaperPositionPrintsOnThePrinterAndIsKeptByTheEngine) {
  Prt5250ConfigBinding binding(Printer());
  PageSetupModel setup(binding);
  setup.Initialise();
  PaperPositionModel position(binding);
  EXPECT_EQ(position.row, printing::Selection(0));
  position.row = 3;
  position.column = 7;
  position.message = u"ALIGN HERE";
  position.Print();
  // Print works before OK: the message is in the file although the position has not been stored
  // yet.
  EXPECT_NE(PdfText(Home().Path("dialog.pdf")).find("ALIGN HERE"), std::string::npos);
  position.Ok();
  EXPECT_EQ(Printer().Position().row, 3);
  EXPECT_EQ(Printer().Position().column, 7);
  // A new model on the same binding starts from what the engine kept, where the first one started
  // at row 0.
  PaperPositionModel reopened(binding);
  EXPECT_EQ(reopened.row, printing::Selection(3));
  EXPECT_EQ(reopened.column, printing::Selection(7));
  EXPECT_EQ(reopened.message, u"ALIGN HERE");
  AdvancedModel(binding).PrintTestPage();
  // The test page starts with a space followed by these characters.
  EXPECT_NE(PdfText(Home().Path("dialog.pdf")).find("!\"#$"), std::string::npos);
  // The message and the test page each open and end a job.
  EXPECT_EQ(Printer().Jobs(), 2);
}

}  // namespace
}  // namespace ql::ibm5250::test
