// The printer configuration dialogs' model on a 3287 printer session that
// prints into a PDF file: the page set-up edits the engine's current
// format with the fonts and room measured on that printer, the advanced
// and paper-position dialogs edit the properties and the engine's working
// copies, the properties read back through the module's property message
// (as PropGetValueW asks them) and the session's save writes them.
#include "prt3287/prt3287configbinding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "api/modulemessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "printing/configdialogmodel.h"
#include "prt3287session.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

using printing::AdvancedModel;
using printing::PageSetupModel;
using printing::PaperPositionModel;
using List = PageSetupModel::List;

// Runs the dialog models against a real printer session through Prt3287ConfigBinding and checks
// each result from outside. Int, Bool and Text send the module's property message, and Saved
// writes the session file and reads it back. The tests thereby tell apart three moments: an edit
// in the model, its arrival in the properties or engine settings, and the OK that marks the
// session changed.
class PrinterDialogs : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // Margins in inches.
    Home().SetVariable("LC_MEASUREMENT", "en_US.UTF-8");
    session.UsePrinter(u"", u"FILE:" + Home().WidePath("dialog.pdf"));
  }

  Em3287& Printer() { return session.Printer(); }

  // A property as the kernel's PropGetValueW reads it from the module.
  template <typename T>
  T Property(const char16_t* name, int32_t kind) {
    // Value-initialised, so a failed request yields zero or false rather than an indeterminate
    // value.
    T value{};
    PropertyValueRequest request;
    request.name = name;
    request.kind = kind;
    request.value = &value;
    request.valueSize = sizeof value;
    EXPECT_EQ(session.harness.Message(kModuleMsgPropGetValue, 0, &request), TE_OK) << Utf16ToUtf8(name);
    return value;
  }
  int32_t Int(const char16_t* name) { return Property<int32_t>(name, kPropInteger); }
  bool Bool(const char16_t* name) { return Property<bool>(name, kPropBoolean); }
  std::u16string Text(const char16_t* name) {
    char16_t buffer[256] = {};
    PropertyValueRequest request;
    request.name = name;
    request.kind = kPropWideText;
    request.value = buffer;
    // The size is in bytes, 512 for the 256 UTF-16 units.
    request.valueSize = sizeof buffer;
    EXPECT_EQ(session.harness.Message(kModuleMsgPropGetValue, 0, &request), TE_OK) << Utf16ToUtf8(name);
    return buffer;
  }

  // Finds a list entry by the start of its text, so tests need not know its index. A missing entry
  // is reported as a failure and falls back to index 0, which lets the test run on.
  static size_t Entry(const PageSetupModel& model, List list, const std::string& text) {
    const printing::Selection entry = printing::SelectByPrefix(model.Entries(list), text);
    EXPECT_TRUE(entry) << text;
    return entry.value_or(0);
  }

  // Saves afresh on each call, so the text returned reflects the session at that moment.
  std::string Saved() {
    session.harness.Session().Save(Home().WidePath("saved.qlc").c_str());
    return ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  }

  PrinterSession session;
};

// Edits go straight into the printer's current format, so the properties show them before OK; only
// the changed mark waits for it.
TEST_F(PrinterDialogs, ThePageSetUpMeasuresThePrinterAndItsEditsReadBackAndAreSaved) {
  Prt3287ConfigBinding binding(Printer());
  PageSetupModel model(binding);
  model.Initialise();
  EXPECT_TRUE(model.Unit().inches);
  // The maxima are the room the printer gives the font of 6 points.
  const auto six = Printer().Device().MeasureFont(6);
  ASSERT_TRUE(six);
  // 1414 is the default margin on each side, in units of which 1440 make an inch.
  EXPECT_EQ(model.MaximumCpl(), six->Columns(1414, 1414));
  EXPECT_EQ(model.MaximumLpp(), six->Lines(1414, 1414));
  EXPECT_EQ(binding.FontFaceName(), u"Liberation Mono");
  EXPECT_FALSE(std::filesystem::exists(Home().Path("dialog.pdf"))) << "measuring starts no job";

  // A size the printer realises smaller stores the size obtained; the
  // maxima follow it.
  model.Choose(List::Size, Entry(model, List::Size, "10"));
  const auto ten = Printer().Device().MeasureFont(10);
  ASSERT_TRUE(ten);
  // The size kept is the one the device reports for a request of 10, which may be smaller.
  EXPECT_EQ(Printer().CurrentFormat().pointSize, ten->pointSize);
  EXPECT_LE(ten->pointSize, 10);
  EXPECT_EQ(model.MaximumCpl(), ten->Columns(1414, 1414));
  EXPECT_LT(model.MaximumCpl(), six->Columns(1414, 1414));
  model.Choose(List::Left, Entry(model, List::Left, "1.00"));
  model.Choose(List::Bottom, Entry(model, List::Bottom, "2.00"));
  // Only the left margin has moved to 1.00 inch, or 1440; the right one is still 1414. In the next
  // line the bottom margin of 2.00 inches is 2880.
  EXPECT_EQ(model.MaximumCpl(), ten->Columns(1440, 1414));
  EXPECT_EQ(model.MaximumLpp(), ten->Lines(1414, 2880));
  model.Choose(List::Cpl, Entry(model, List::Cpl, "60"));
  model.Choose(List::Lpp, Entry(model, List::Lpp, "50"));
  // 60 columns by 50 lines must fit at this point, or the OK further down would have to ask.
  ASSERT_TRUE(model.UpdateMaxima()) << model.MaximumCpl() << " x " << model.MaximumLpp();

  EXPECT_EQ(Int(u"Point Size"), ten->pointSize);
  EXPECT_EQ(Int(u"Left Margin"), 1440);
  EXPECT_EQ(Int(u"Bottom Margin"), 2880);
  EXPECT_EQ(Int(u"Characters Per Line"), 60);
  EXPECT_FALSE(session.harness.Session().HasChanged());
  // The callback answers No to the question asked when the format does not fit, so success here
  // shows that no such question stood in the way.
  ASSERT_TRUE(model.Ok([] { return false; }));
  EXPECT_TRUE(session.harness.Session().HasChanged()) << "OK marks the settings changed";
  const std::string saved = Saved();
  EXPECT_NE(saved.find("Point Size=" + std::to_string(ten->pointSize)), std::string::npos) << saved;
  EXPECT_NE(saved.find("Left Margin=1440"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Characters Per Line=60"), std::string::npos) << saved;
}

TEST_F(PrinterDialogs, CancelRestoresTheFormatButThePlatenWidthIsTheEnginesAndSetOnEveryOk) {
  // Written into the engine's settings only; the PlatenWidth property keeps its own value.
  Printer().PrinterSettings().platenWidth = 100;
  // A copy, since the edits below change the printer's format in place.
  const printing::PageFormat before = Printer().CurrentFormat();
  Prt3287ConfigBinding binding(Printer());
  PageSetupModel model(binding);
  model.Initialise();
  EXPECT_FALSE(model.Platen80() || model.Platen132()) << "neither radio for a width of 100";
  model.Choose(List::Size, Entry(model, List::Size, "40"));
  model.Choose(List::Top, Entry(model, List::Top, "3.00"));
  model.Choose(List::Cpl, Entry(model, List::Cpl, "200"));
  // 200 characters of 40 points do not fit: No keeps the dialog open, the
  // engine's width already set.
  EXPECT_FALSE(model.Ok([] { return false; }));
  // With neither radio set, OK stores 80 in place of the 100, even though the dialog then stays
  // open.
  EXPECT_EQ(Printer().PrinterSettings().platenWidth, 80);
  // GroupBeforeGet copies page formats but no platen width, so the engine's 80 does not show in
  // the property.
  EXPECT_EQ(Int(u"PlatenWidth"), 132) << "the property is not the dialog's";
  model.Cancel();
  EXPECT_EQ(Printer().CurrentFormat(), before);
  // The properties follow the restored format, so Cancel needs no separate step to undo them.
  EXPECT_EQ(Int(u"Point Size"), before.pointSize);
  EXPECT_EQ(Int(u"Top Margin"), before.topMargin);
  EXPECT_EQ(Int(u"Characters Per Line"), before.charactersPerLine);
  EXPECT_FALSE(session.harness.Session().HasChanged());
}

// Asking for fewer columns and lines leaves room for a font larger than 6 points; taking the room
// away must end the search at 1 instead of running on.
TEST_F(PrinterDialogs, BestFitOnThePrinterFitsTheColumnsAndLinesAndStopsAtOnePointWithoutRoom) {
  Prt3287ConfigBinding binding(Printer());
  PageSetupModel model(binding);
  model.Initialise();
  model.Choose(List::Cpl, Entry(model, List::Cpl, "40"));
  model.Choose(List::Lpp, Entry(model, List::Lpp, "33"));
  model.BestFit();
  const int32_t fitted = Printer().CurrentFormat().pointSize;
  EXPECT_GT(fitted, 6);
  EXPECT_GE(model.MaximumCpl(), 40);
  EXPECT_GE(model.MaximumLpp(), 33);
  // The size list has to move its selection along with the fitted size.
  EXPECT_EQ(model.Selected(List::Size), printing::SelectByPrefix(model.Entries(List::Size), std::to_string(fitted)));
  // Margins of 8 inches each leave no room on the page: the smallest font,
  // with the maxima shown.
  model.Choose(List::Left, Entry(model, List::Left, "8.00"));
  model.Choose(List::Right, Entry(model, List::Right, "8.00"));
  model.BestFit();
  // One point is below the minimum of 2 that GroupAfterSet accepts, but that limit applies when
  // properties are set, not to an edit of the current format.
  EXPECT_EQ(Printer().CurrentFormat().pointSize, 1);
  // No column fits even at the smallest size, and the maximum is reported as 0 rather than as a
  // negative number.
  EXPECT_EQ(model.MaximumCpl(), 0);
}

// Follows one value set through both dialogs: the page set-up hands its choices over, the advanced
// dialog stores them, and the page set-up takes them back.
TEST_F(PrinterDialogs, TheAdvancedDialogStoresThePropertiesAndTheEnginesWorkingCopies) {
  // The stored 7 selects the entry "70", whose text begins with 7, so OK writes back 70, as the
  // checks below expect.
  Printer().Values().TimeOut = 7;
  Prt3287ConfigBinding binding(Printer());
  PageSetupModel setup(binding);
  setup.Initialise();
  setup.SetContinueLines(true);
  // The advanced model reads the properties when it is built, so the choice of continuous lines
  // has to be stored before that.
  setup.BeforeAdvanced();
  EXPECT_TRUE(Bool(u"Continue Lines")) << "stored before the advanced dialog opens";
  AdvancedModel advanced(binding);
  EXPECT_TRUE(advanced.continueLines);
  ASSERT_TRUE(advanced.minutes);
  EXPECT_EQ(advanced.MinutesEntries()[*advanced.minutes], "70");
  advanced.allCaps = true;
  advanced.spaceChars = true;
  advanced.continuePages = false;
  // Radio index 1 is stored as the property value 2.
  advanced.hostFormattingRadio = 1;
  advanced.logging = true;
  advanced.logFileName = u"dialog.log";
  advanced.Ok();
  // Brings the advanced dialog's continuePages into the page set-up, which would otherwise still
  // show its earlier value.
  setup.AfterAdvanced();
  EXPECT_FALSE(setup.ContinuePages());
  // Cancelling the page set-up undoes its format edits but not what the advanced dialog's OK has
  // stored.
  setup.Cancel();

  EXPECT_TRUE(Bool(u"All Caps"));
  EXPECT_TRUE(Bool(u"Space Chars"));
  EXPECT_FALSE(Bool(u"Continue Pages")) << "Cancel of the page set-up keeps it";
  EXPECT_EQ(Int(u"Host Formatting"), 2) << "Apply and Save";
  EXPECT_EQ(Int(u"Time Out"), 70);
  EXPECT_TRUE(Bool(u"DoDebug"));
  EXPECT_EQ(Text(u"fLogFileName"), u"dialog.log");
  // The working copies are checked as well as the properties, since the printer's code reads
  // these.
  const Prt3287Settings& engine = Printer().PrinterSettings();
  EXPECT_TRUE(engine.allCaps && engine.spaceChars && engine.continueLines && engine.doDebug);
  EXPECT_FALSE(engine.continuePages);
  EXPECT_EQ(engine.hostFormatting, 2);
  EXPECT_EQ(engine.timeOut, 70);
  EXPECT_TRUE(session.harness.Session().HasChanged());
  const std::string saved = Saved();
  EXPECT_NE(saved.find("All Caps=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Time Out=70"), std::string::npos) << saved;
}

TEST_F(PrinterDialogs, ThePaperPositionPrintsItsMessageOnThePrinterAndOkStoresThePosition) {
  // Set before the model is built, because it takes its starting values in its constructor.
  Printer().Values().PositionRow = 2;
  Printer().Values().PositionMessage = u"ALIGN";
  Prt3287ConfigBinding binding(Printer());
  PageSetupModel setup(binding);
  setup.Initialise();
  PaperPositionModel position(binding);
  EXPECT_EQ(position.row, printing::Selection(2));
  EXPECT_EQ(position.message, u"ALIGN");
  position.row = 4;
  position.column = 9;
  position.message = u"HERE";
  // Prints the edited message before OK has stored it, so the page shows "HERE" and not "ALIGN".
  position.Print();
  EXPECT_NE(PdfText(Home().Path("dialog.pdf")).find("HERE"), std::string::npos);
  position.Ok();
  EXPECT_EQ(Int(u"Position Row"), 4);
  EXPECT_EQ(Int(u"Position Column"), 9);
  EXPECT_EQ(Text(u"Position Message"), u"HERE");
  EXPECT_TRUE(session.harness.Session().HasChanged());
  // The test page is a document of its own.
  AdvancedModel(binding).PrintTestPage();
  EXPECT_NE(PdfText(Home().Path("dialog.pdf")).find("!\"#$"), std::string::npos);
}

// A fixture of its own, because PrinterDialogs always selects a printer in SetUp and these checks
// need a session without one.
class PrinterDialogsWithoutPrinter : public ql::testing::TempHomeTest {};

TEST_F(PrinterDialogsWithoutPrinter, TheFormatsOwnColumnsAndLinesFitAndTheSizeAskedIsKept) {
  // No locale names a territory: no measurement system, centimetres.
  for (const char* name : {"LC_MEASUREMENT", "LC_ALL", "LANG"}) Home().SetVariable(name, nullptr);
  PrinterSession session;
  Prt3287ConfigBinding binding(session.Printer());
  EXPECT_EQ(binding.MeasurementSystem(), -1);
  PageSetupModel model(binding);
  model.Initialise();
  EXPECT_FALSE(model.Unit().inches);
  // With no device to measure, the limits are the format's own 80 columns and 66 lines.
  EXPECT_EQ(model.MaximumCpl(), 80);
  EXPECT_EQ(model.MaximumLpp(), 66);
  EXPECT_EQ(binding.FontFaceName(), u"Courier New");
  // The second argument is a list index, not a size: entry 10 is 12 points, which is kept as asked
  // because no device rounds it.
  model.Choose(PageSetupModel::List::Size, 10);
  EXPECT_EQ(session.Printer().CurrentFormat().pointSize, 12);
  EXPECT_TRUE(model.Ok([] { return false; }));
}

}  // namespace
}  // namespace ql::ibm3270::test
