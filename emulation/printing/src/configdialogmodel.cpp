/*
 * Keeps the state of the page set-up, advanced and paper-position dialogs as list entries and
 * selected indexes, and exchanges it with the printer through PrinterConfigBinding. Page set-up
 * edits the active format in place: Initialise applies it, fills the lists and saves a copy,
 * Choose and BestFit change it, and Cancel copies the saved one back, so Initialise has to run
 * first. The other two models read the printer's settings when they are built and store the user's
 * choices in Ok.
 */
#include "printing/configdialogmodel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ql::printing {
namespace {

std::string TwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::optional<int32_t> WholeNumber(const std::string& text) {
  int32_t value = 0;
  // from_chars stops at the first character that is no digit, so trailing text is ignored; a
  // number too large for 32 bits gives none.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end == text.data()) return std::nullopt;
  return value;
}

Selection ExactEntry(const ListEntries& entries, const std::string& text) {
  const auto found = std::find(entries.begin(), entries.end(), text);
  if (found == entries.end()) return std::nullopt;
  return static_cast<size_t>(found - entries.begin());
}

}  // namespace

// The first match wins, so the order of the entries matters: in a list counting up from 1, "8"
// finds 8 before 80.
Selection SelectByPrefix(const ListEntries& entries, const std::string& text) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].starts_with(text)) return i;
  return std::nullopt;
}

// Both ends are included, so 0 to 300 by 5 gives 61 entries. The step must be above 0 for the loop
// to end; a start past the end gives an empty list.
ListEntries NumberEntries(int32_t from, int32_t to, int32_t step) {
  ListEntries entries;
  for (int32_t n = from; n <= to; n += step) entries.push_back(std::to_string(n));
  return entries;
}

DisplayUnit UnitFor(int32_t measurementSystem) {
  if (measurementSystem == 1) return {true, 1440.0, 0.04};
  // Each value other than 1 lands here, including the -1 the device binding returns when the
  // system has no setting.
  return {false, 565.7264, 0.1};
}

PageSetupModel::PageSetupModel(PrinterConfigBinding& printer)
    : printer_(printer), continueLines_(printer.ContinueLines()), continuePages_(printer.ContinuePages()) {}

// Counts the whole steps in the value's hundredths and adds one step. For 1414 twips at 565.7264 a
// unit the value is 2.4994, so 249 / 10 = 24 steps, and 24 * 0.1 + 0.1 gives "2.50".
std::string PageSetupModel::RoundToStep(double value, double step) {
  const auto hundredths = static_cast<int64_t>(std::trunc(100 * value));
  const auto stepHundredths = static_cast<int64_t>(std::trunc(100 * step));
  return TwoDecimals(static_cast<double>(hundredths / stepHundredths) * step + step);
}

void PageSetupModel::Initialise() {
  // Comes before the lists and maxima are read: the device binding makes the font here and may
  // store a smaller point size in the format.
  printer_.ApplyFormat();
  unit_ = UnitFor(printer_.MeasurementSystem());
  cpls_ = NumberEntries(1, 249);
  lpps_ = NumberEntries(1, 149);
  sizes_ = NumberEntries(2, 149);
  maxCpl_ = printer_.MaximumCpl();
  maxLpp_ = printer_.MaximumLpp();
  CheckPlaten(printer_.PlatenWidth());
  margins_.clear();
  double sum = 0;
  for (int i = 0; i < 200; ++i) {
    // The sum runs from 0.10 to 20.00 in steps of 0.1, or from 0.04 to 8.00 in steps of 0.04. Two
    // decimals hide the rounding error that builds up and give the same spelling as RoundToStep,
    // which the prefix match relies on.
    sum += unit_.step;
    margins_.push_back(TwoDecimals(sum));
  }
  SelectFormat();
  // Copied after ApplyFormat, so Cancel goes back to the point size the printer obtained, not the
  // one stored before the dialog opened.
  printer_.SavedFormat() = printer_.ActiveFormat();
}

void PageSetupModel::SelectFormat() {
  const PageFormat& format = printer_.ActiveFormat();
  selected_[Index(List::Cpl)] = SelectByPrefix(cpls_, std::to_string(format.charactersPerLine));
  selected_[Index(List::Lpp)] = SelectByPrefix(lpps_, std::to_string(format.linesPerPage));
  // The size list starts at 2: a size below it (best fit ends at 1) is no
  // entry, and a prefix match would show 10 for it.
  selected_[Index(List::Size)] = ExactEntry(sizes_, std::to_string(format.pointSize));
  const auto shown = [&](int32_t twips) {
    return SelectByPrefix(margins_, RoundToStep(twips / unit_.twipsPerUnit, unit_.step));
  };
  selected_[Index(List::Left)] = shown(format.leftMargin);
  selected_[Index(List::Right)] = shown(format.rightMargin);
  selected_[Index(List::Top)] = shown(format.topMargin);
  selected_[Index(List::Bottom)] = shown(format.bottomMargin);
}

// A width other than 80 or 132 leaves both flags off, and Ok then stores 80.
void PageSetupModel::CheckPlaten(int32_t columns) {
  platen132_ = columns == 132;
  platen80_ = columns == 80;
}

const ListEntries& PageSetupModel::Entries(List list) const {
  switch (list) {
    case List::Size: return sizes_;
    case List::Cpl: return cpls_;
    case List::Lpp: return lpps_;
    default: return margins_;
  }
}

// None stands for no selection as well as for an entry of 0, so callers keep the format's value in
// both cases.
std::optional<int32_t> PageSetupModel::ReadNumber(List list) const {
  const Selection entry = selected_[Index(list)];
  if (!entry) return std::nullopt;
  const std::optional<int32_t> value = WholeNumber(Entries(list)[*entry]);
  if (!value || *value == 0) return std::nullopt;
  return value;
}

std::optional<int32_t> PageSetupModel::ReadCpl() const { return ReadNumber(List::Cpl); }
std::optional<int32_t> PageSetupModel::ReadLpp() const { return ReadNumber(List::Lpp); }

// Measures with the font last made, so after a change of size MakeFonts has to be called first.
// The result tells whether the format's counts fit within both maxima.
bool PageSetupModel::UpdateMaxima() {
  const PageFormat& format = printer_.ActiveFormat();
  maxCpl_ = printer_.ColumnsThatFit(format.leftMargin, format.rightMargin);
  maxLpp_ = printer_.LinesThatFit(format.topMargin, format.bottomMargin);
  return format.charactersPerLine <= maxCpl_ && format.linesPerPage <= maxLpp_;
}

void PageSetupModel::Choose(List list, size_t entry) {
  if (entry >= Entries(list).size()) return;
  selected_[Index(list)] = entry;
  PageFormat& format = printer_.ActiveFormat();
  switch (list) {
    case List::Size:
      if (const auto size = ReadNumber(List::Size)) {
        format.pointSize = printer_.MakeFonts(*size);
        UpdateMaxima();
        // The printer may obtain a smaller size than the one chosen, so the selection moves to the
        // obtained size; at size 1, which the list lacks, nothing stays selected.
        selected_[Index(List::Size)] = ExactEntry(sizes_, std::to_string(format.pointSize));
      }
      break;
    case List::Cpl:
      if (const auto cpl = ReadCpl()) format.charactersPerLine = *cpl;
      break;
    case List::Lpp:
      if (const auto lpp = ReadLpp()) format.linesPerPage = *lpp;
      break;
    default: MarginChosen(list);
  }
}

void PageSetupModel::MarginChosen(List list) {
  // Reads the selection without testing it, which holds because Choose has just set it to an index
  // inside the list.
  const double value = std::strtod(margins_[*selected_[Index(list)]].c_str(), nullptr);
  if (!std::isfinite(value)) return;
  // The fraction of a twip is dropped: 2.50 * 565.7264 = 1414.3 is stored as 1414, which
  // RoundToStep shows as 2.50 again.
  const auto twips = static_cast<int32_t>(std::trunc(value * unit_.twipsPerUnit));
  PageFormat& format = printer_.ActiveFormat();
  switch (list) {
    case List::Left: format.leftMargin = twips; break;
    case List::Right: format.rightMargin = twips; break;
    case List::Top: format.topMargin = twips; break;
    default: format.bottomMargin = twips;
  }
  // Side margins affect the columns and top and bottom margins the lines, so just the maximum that
  // can have changed is measured again.
  if (list == List::Left || list == List::Right)
    maxCpl_ = printer_.ColumnsThatFit(format.leftMargin, format.rightMargin);
  else
    maxLpp_ = printer_.LinesThatFit(format.topMargin, format.bottomMargin);
}

void PageSetupModel::BestFit() {
  PageFormat& format = printer_.ActiveFormat();
  const int32_t cpl = ReadCpl().value_or(format.charactersPerLine);
  const int32_t lpp = ReadLpp().value_or(format.linesPerPage);
  int32_t candidate = printer_.BestFitFont(cpl, lpp, format.leftMargin, format.rightMargin, format.topMargin,
                                           format.bottomMargin);
  if (candidate == format.pointSize) return;
  // Each round takes the size obtained minus one; at size 1 there is no
  // smaller font, so the search ends there with the maxima shown.
  for (;;) {
    const int32_t obtained = printer_.MakeFonts(std::max(candidate, 1));
    format.pointSize = obtained;
    const bool fits = UpdateMaxima();
    if (fits || obtained <= 1) break;
    // If size 9 leaves room for 78 characters and 80 are wanted, the next round asks for 8.
    candidate = obtained - 1;
  }
  selected_[Index(List::Size)] = ExactEntry(sizes_, std::to_string(format.pointSize));
}

// AdvancedModel reads these two settings from the printer when it is built, so the choices still
// pending here are written first; AfterAdvanced then takes over what that dialog stored.
void PageSetupModel::BeforeAdvanced() {
  printer_.SetContinueLines(continueLines_);
  printer_.SetContinuePages(continuePages_);
}

void PageSetupModel::AfterAdvanced() {
  continueLines_ = printer_.ContinueLines();
  continuePages_ = printer_.ContinuePages();
}

bool PageSetupModel::Ok(const std::function<bool()>& askContinue) {
  const PageFormat& format = printer_.ActiveFormat();
  const bool fits = maxCpl_ >= format.charactersPerLine && maxLpp_ >= format.linesPerPage;
  // The question is asked just when a count exceeds its maximum; a refusal returns before the
  // continue settings are stored and Changed is called.
  const bool proceed = fits || askContinue();
  printer_.SetPlatenWidth(platen132_ ? 132 : 80);
  if (!proceed) return false;
  printer_.SetContinueLines(continueLines_);
  printer_.SetContinuePages(continuePages_);
  printer_.Changed();
  return true;
}

void PageSetupModel::Cancel() { printer_.ActiveFormat() = printer_.SavedFormat(); }

// Values 1 and 2 swap places: value 1 is the button at position 2 and value 2 the one at position
// 1. An unknown value gives -1, which selects no button.
int32_t AdvancedModel::RadioForHostFormatting(int32_t value) {
  switch (value) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return -1;
  }
}

std::optional<int32_t> AdvancedModel::HostFormattingForRadio(int32_t position) {
  switch (position) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return std::nullopt;
  }
}

AdvancedModel::AdvancedModel(PrinterConfigBinding& printer)
    : allCaps(printer.AllCaps()),
      spaceLines(printer.SpaceLines()),
      spaceChars(printer.SpaceChars()),
      continueLines(printer.ContinueLines()),
      continuePages(printer.ContinuePages()),
      inhibitSeparator(printer.InhibitSeparatorPage()),
      logging(printer.Logging()),
      hostFormattingRadio(RadioForHostFormatting(printer.HostFormatting())),
      logFileName(printer.LogFileName()),
      printer_(printer),
      minutes_(NumberEntries(0, 300, 5)) {
  minutes = SelectByPrefix(minutes_, std::to_string(printer.TimeOut()));
}

void AdvancedModel::Ok() {
  printer_.SetAllCaps(allCaps);
  // With no valid button selected the printer keeps its host formatting setting, so an unknown
  // value survives Ok.
  if (const auto value = HostFormattingForRadio(hostFormattingRadio)) printer_.SetHostFormatting(*value);
  printer_.SetInhibitSeparatorPage(inhibitSeparator);
  printer_.SetLogging(logging);
  printer_.SetSpaceChars(spaceChars);
  printer_.SetSpaceLines(spaceLines);
  printer_.SetContinueLines(continueLines);
  printer_.SetContinuePages(continuePages);
  // The selection is an index, not a number of minutes: entry 3 is "15". No selection stores 0.
  printer_.SetTimeOut(minutes && *minutes < minutes_.size() ? WholeNumber(minutes_[*minutes]).value_or(0) : 0);
  printer_.SetLogFileName(logFileName);
  printer_.Changed();
}

PaperPositionModel::PaperPositionModel(PrinterConfigBinding& printer) : message(printer.PositionMessage()), printer_(printer) {
  const PageFormat& format = printer.ActiveFormat();
  // Positions are offered up to the smaller of the format's count and what fits on the page; when
  // either is 0 the list is empty and nothing is selected.
  columns_ = NumberEntries(1, std::min(format.charactersPerLine, printer.MaximumCpl()));
  rows_ = NumberEntries(1, std::min(format.linesPerPage, printer.MaximumLpp()));
  // Opens on the stored position when the lists hold it, else on "1".
  const auto open = [](const ListEntries& entries, int32_t index) -> Selection {
    if (entries.empty()) return std::nullopt;
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? static_cast<size_t>(index) : 0;
  };
  row = open(rows_, printer.PositionRow());
  column = open(columns_, printer.PositionColumn());
}

void PaperPositionModel::Print() {
  // Rows and columns travel as list indexes, so 0 means the entry "1", and -1 means that nothing
  // is selected.
  printer_.PrintMessage(message, row ? static_cast<int32_t>(*row) : -1, column ? static_cast<int32_t>(*column) : -1);
}

void PaperPositionModel::Ok() {
  printer_.SetPosition(row ? static_cast<int32_t>(*row) : -1, column ? static_cast<int32_t>(*column) : -1, message);
  printer_.Changed();
}

}  // namespace ql::printing
