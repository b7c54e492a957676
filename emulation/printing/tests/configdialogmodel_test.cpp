// The printer configuration dialogs' model on a small printer whose font
// steps and page geometry are plain arithmetic: a letter page, characters
// 12 twips wide and lines 20 twips high per point, fonts only at even
// sizes.
#include "printing/configdialogmodel.h"

#include <gtest/gtest.h>

#include "arithmeticprinter.h"

namespace ql::printing::test {
namespace {

using List = PageSetupModel::List;

std::optional<std::string> Shown(const PageSetupModel& model, List list) {
  const Selection entry = model.Selected(list);
  if (!entry) return std::nullopt;
  return model.Entries(list)[*entry];
}

void ChooseText(PageSetupModel& model, List list, const std::string& text) {
  const Selection entry = SelectByPrefix(model.Entries(list), text);
  ASSERT_TRUE(entry) << text;
  model.Choose(list, *entry);
}

TEST(PrinterConfigModel, MarginListsRunInTheUserUnitAndRoundTripAsShown) {
  struct Case {
    int32_t measure;
    int32_t storedTwips;
    std::optional<std::string> shownOnOpen;
    std::string chosen;
    int32_t storedAfter;
    std::optional<std::string> shownNextTime;
  };
  const Case cases[] = {
      {1, 720, "0.52", "0.52", 748, "0.52"},
      {1, 720, "0.52", "0.20", 288, "0.24"},
      {1, 720, "0.52", "8.00", 11520, std::nullopt},
      {0, 1414, "2.50", "0.10", 56, "0.10"},
      {0, 1414, "2.50", "20.00", 11314, "20.00"},
      {-1, 1414, "2.50", "2.50", 1414, "2.50"},
      {2, 1414, "2.50", "1.30", 735, "1.30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen + " with iMeasure " + std::to_string(c.measure));
    ArithmeticPrinter printer;
    printer.measure = c.measure;
    printer.active.leftMargin = c.storedTwips;
    PageSetupModel model(printer);
    model.Initialise();
    const ListEntries& margins = model.Entries(List::Left);
    ASSERT_EQ(margins.size(), 200u);
    EXPECT_EQ(margins.front(), c.measure == 1 ? "0.04" : "0.10");
    EXPECT_EQ(margins.back(), c.measure == 1 ? "8.00" : "20.00");
    EXPECT_EQ(Shown(model, List::Left), c.shownOnOpen);
    ChooseText(model, List::Left, c.chosen);
    EXPECT_EQ(printer.active.leftMargin, c.storedAfter);
    EXPECT_EQ(model.MaximumCpl(), std::max(0, 12240 - c.storedAfter - printer.active.rightMargin) / 72);
    PageSetupModel reopened(printer);
    reopened.Initialise();
    EXPECT_EQ(Shown(reopened, List::Left), c.shownNextTime);
  }
}

TEST(PrinterConfigModel, EveryCentimetreEntryShowsAgainAsChosen) {
  ArithmeticPrinter printer;
  printer.measure = 0;
  PageSetupModel model(printer);
  model.Initialise();
  for (size_t entry = 0; entry < model.Entries(List::Top).size(); ++entry) {
    model.Choose(List::Top, entry);
    PageSetupModel reopened(printer);
    reopened.Initialise();
    EXPECT_EQ(reopened.Selected(List::Top), entry) << model.Entries(List::Top)[entry];
  }
}

TEST(PrinterConfigModel, ListsAndSelectionsByPrefix) {
  ArithmeticPrinter printer;
  PageSetupModel model(printer);
  model.Initialise();
  EXPECT_EQ(model.Entries(List::Size).front(), "2");
  EXPECT_EQ(model.Entries(List::Size).back(), "149");
  EXPECT_EQ(model.Entries(List::Cpl).size(), 249u);
  EXPECT_EQ(model.Entries(List::Lpp).size(), 149u);
  EXPECT_EQ(Shown(model, List::Cpl), "80");
  EXPECT_EQ(Shown(model, List::Lpp), "66");
  EXPECT_EQ(Shown(model, List::Size), "6");
  EXPECT_TRUE(model.Platen80());
  EXPECT_FALSE(model.Platen132());
  EXPECT_EQ(PageSetupModel::RoundToStep(0.5, 0.04), "0.52");
  EXPECT_EQ(PageSetupModel::RoundToStep(0.49, 0.04), "0.52");
  EXPECT_EQ(SelectByPrefix({"0", "5", "70"}, "7"), 2u);
  EXPECT_EQ(SelectByPrefix({"0", "5", "70"}, "8"), std::nullopt);
  EXPECT_EQ(printer.saved, printer.active);
}

TEST(PrinterConfigModel, SizeStoresTheRealisedSizeAndTheMaximaFollow) {
  ArithmeticPrinter printer;
  PageSetupModel model(printer);
  model.Initialise();
  ChooseText(model, List::Size, "11");
  EXPECT_EQ(printer.active.pointSize, 10);
  EXPECT_EQ(Shown(model, List::Size), "10");
  EXPECT_EQ(model.MaximumCpl(), (12240 - 2 * 1414) / 120);
  EXPECT_EQ(model.MaximumLpp(), (15840 - 2 * 1414) / 200);
  // CPL and LPP change the format but not the maxima.
  ChooseText(model, List::Cpl, "132");
  ChooseText(model, List::Lpp, "90");
  EXPECT_EQ(printer.active.charactersPerLine, 132);
  EXPECT_EQ(printer.active.linesPerPage, 90);
  EXPECT_EQ(model.MaximumCpl(), (12240 - 2 * 1414) / 120);
  EXPECT_EQ(model.ReadCpl(), 132);
  EXPECT_EQ(model.ReadLpp(), 90);
}

TEST(PrinterConfigModel, BestFit) {
  {
    SCOPED_TRACE("the proposal equals the current size: nothing changes though CPL does not fit");
    ArithmeticPrinter printer;
    printer.active.charactersPerLine = 249;
    printer.bestFitAnswer = 6;
    PageSetupModel model(printer);
    model.Initialise();
    const int32_t maxCpl = model.MaximumCpl();
    model.BestFit();
    EXPECT_EQ(printer.active.pointSize, 6);
    EXPECT_EQ(model.MaximumCpl(), maxCpl);
  }
  {
    SCOPED_TRACE("a proposal too large steps down to the first size that fits");
    ArithmeticPrinter printer;
    printer.active.charactersPerLine = 132;
    printer.bestFitAnswer = 12;
    PageSetupModel model(printer);
    model.Initialise();
    model.BestFit();
    EXPECT_EQ(printer.active.pointSize, 4);  // 12, 10, 8, 6 leave fewer than 132 columns
    EXPECT_TRUE(model.UpdateMaxima());
    EXPECT_EQ(Shown(model, List::Size), "4");
  }
  {
    SCOPED_TRACE("margins that leave no room stop at size 1");
    ArithmeticPrinter printer;
    printer.active.leftMargin = printer.active.rightMargin = 6120;
    printer.bestFitAnswer = 8;
    PageSetupModel model(printer);
    model.Initialise();
    model.BestFit();
    EXPECT_EQ(printer.active.pointSize, 1);
    EXPECT_EQ(model.MaximumCpl(), 0);
    EXPECT_EQ(model.Selected(List::Size), std::nullopt);
  }
}

TEST(PrinterConfigModel, OkAndCancel) {
  ArithmeticPrinter printer;
  PageSetupModel model(printer);
  model.Initialise();
  const PageFormat opened = printer.active;
  ChooseText(model, List::Cpl, "249");
  model.CheckPlaten(132);
  model.SetContinueLines(true);
  int asked = 0;
  EXPECT_FALSE(model.Ok([&] { return ++asked, false; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(printer.platen, 132) << "set also when the user declines";
  EXPECT_FALSE(printer.continueLines);
  EXPECT_EQ(printer.changes, 0);
  // Cancel restores all seven values, not the platen width.
  ChooseText(model, List::Size, "12");
  ChooseText(model, List::Left, "1.00");
  ChooseText(model, List::Right, "1.00");
  ChooseText(model, List::Top, "1.00");
  ChooseText(model, List::Bottom, "1.00");
  ChooseText(model, List::Lpp, "10");
  EXPECT_NE(printer.active, opened);
  model.Cancel();
  EXPECT_EQ(printer.active, opened);
  EXPECT_EQ(printer.platen, 132);

  PageSetupModel again(printer);
  again.Initialise();
  EXPECT_TRUE(again.Platen132());
  again.SetContinuePages(true);
  EXPECT_TRUE(again.Ok([] { return ADD_FAILURE(), false; }));
  EXPECT_TRUE(printer.continuePages);
  EXPECT_EQ(printer.changes, 1);
  ChooseText(again, List::Cpl, "249");
  EXPECT_TRUE(again.Ok([] { return true; }));
}

TEST(PrinterConfigModel, AdvancedStoresTheContinueBoxesFirstAndACancelKeepsThem) {
  ArithmeticPrinter printer;
  PageSetupModel setup(printer);
  setup.Initialise();
  setup.SetContinueLines(true);
  setup.BeforeAdvanced();
  EXPECT_TRUE(printer.continueLines);
  AdvancedModel advanced(printer);
  EXPECT_TRUE(advanced.continueLines);
  advanced.continuePages = true;
  advanced.Ok();
  setup.AfterAdvanced();
  EXPECT_TRUE(setup.ContinuePages());
  setup.Cancel();
  EXPECT_TRUE(printer.continueLines);
  EXPECT_TRUE(printer.continuePages);
}

TEST(PrinterConfigModel, AdvancedMinutesAndHostFormatting) {
  struct Case {
    int32_t stored;
    std::optional<std::string> shown;
    int32_t storedOnOk;
  };
  for (const Case& c : {Case{15, "15", 15}, Case{7, "70", 70}, Case{301, std::nullopt, 0}, Case{0, "0", 0}}) {
    SCOPED_TRACE(c.stored);
    ArithmeticPrinter printer;
    printer.timeOut = c.stored;
    AdvancedModel advanced(printer);
    ASSERT_EQ(advanced.MinutesEntries().size(), 61u);
    EXPECT_EQ(advanced.MinutesEntries().back(), "300");
    EXPECT_EQ(advanced.minutes ? std::optional(advanced.MinutesEntries()[*advanced.minutes]) : std::nullopt, c.shown);
    advanced.Ok();
    EXPECT_EQ(printer.timeOut, c.storedOnOk);
  }
  // Radios in group order Ignore, Apply and Save, Apply store the value
  // their label names, and the stored value selects its radio.
  for (const auto& [value, radio] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{1, 2}}) {
    EXPECT_EQ(AdvancedModel::RadioForHostFormatting(value), radio);
    ArithmeticPrinter printer;
    printer.hostFormatting = 7;
    AdvancedModel advanced(printer);
    EXPECT_EQ(advanced.hostFormattingRadio, -1);
    advanced.hostFormattingRadio = radio;
    advanced.Ok();
    EXPECT_EQ(printer.hostFormatting, value);
  }
}

TEST(PrinterConfigModel, PaperPositionOpensOnTheStoredPlaceAndPrints) {
  ArithmeticPrinter printer;
  printer.active.charactersPerLine = 20;
  printer.row = 3;
  printer.column = 40;
  printer.message = u"ALIGN";
  printer.ApplyFormat();
  PaperPositionModel position(printer);
  EXPECT_EQ(position.ColumnEntries().size(), 20u);
  EXPECT_EQ(position.RowEntries().size(), std::min<size_t>(66, printer.maxLpp));
  EXPECT_EQ(position.row, 3u);
  EXPECT_EQ(position.column, 0u) << "a stored column past the list opens on 1";
  position.column = 5;
  position.Print();
  EXPECT_EQ(printer.printed, u"ALIGN");
  EXPECT_EQ(printer.printedRow, 3);
  EXPECT_EQ(printer.printedColumn, 5);
  EXPECT_EQ(printer.column, 40);
  position.message = u"HERE";
  position.Ok();
  EXPECT_EQ(printer.column, 5);
  EXPECT_EQ(printer.message, u"HERE");
}

}  // namespace
}  // namespace ql::printing::test
