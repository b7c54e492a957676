// The state and handlers of the three printer configuration dialogs (page
// set-up, advanced options, paper position), without a toolkit: a view
// shows the lists and selections and forwards the user's choices.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/configbinding.h"

namespace ql::printing {

using ListEntries = std::vector<std::string>;
using Selection = std::optional<size_t>;

// The first entry that begins with text, or none.
Selection SelectByPrefix(const ListEntries& entries, const std::string& text);
// "from" to "to" as decimal numbers, one entry each.
ListEntries NumberEntries(int32_t from, int32_t to, int32_t step = 1);

// The unit the margins are shown in.
struct DisplayUnit {
  bool inches = false;
  double twipsPerUnit = 565.7264;
  double step = 0.1;
};
DisplayUnit UnitFor(int32_t measurementSystem);

class PageSetupModel {
 public:
  enum class List { Size, Cpl, Lpp, Left, Right, Top, Bottom };

  explicit PageSetupModel(PrinterConfigBinding& printer);

  // Applies the format, fills the lists, selects the current values and
  // keeps the format for Cancel.
  void Initialise();

  static std::string RoundToStep(double value, double step);

  const ListEntries& Entries(List list) const;
  Selection Selected(List list) const { return selected_[Index(list)]; }
  // The user chose an entry of a list: the list's handler runs.
  void Choose(List list, size_t entry);

  std::optional<int32_t> ReadCpl() const;
  std::optional<int32_t> ReadLpp() const;
  // Recomputes both maxima; whether CPL and LPP fit them.
  bool UpdateMaxima();
  void BestFit();

  int32_t MaximumCpl() const { return maxCpl_; }
  int32_t MaximumLpp() const { return maxLpp_; }
  const DisplayUnit& Unit() const { return unit_; }
  bool Platen80() const { return platen80_; }
  bool Platen132() const { return platen132_; }
  void CheckPlaten(int32_t columns);
  bool ContinueLines() const { return continueLines_; }
  bool ContinuePages() const { return continuePages_; }
  void SetContinueLines(bool on) { continueLines_ = on; }
  void SetContinuePages(bool on) { continuePages_ = on; }

  // Advanced...: the two Continue boxes are stored first because the
  // advanced dialog edits the same properties; after it they are reloaded.
  void BeforeAdvanced();
  void AfterAdvanced();

  // OK: true when the dialog closes. askContinue answers the warning
  // that CPL or LPP exceed the maxima (true for Yes).
  bool Ok(const std::function<bool()>& askContinue);
  void Cancel();

 private:
  static size_t Index(List list) { return static_cast<size_t>(list); }
  std::optional<int32_t> ReadNumber(List list) const;
  void MarginChosen(List list);
  void SelectFormat();

  PrinterConfigBinding& printer_;
  DisplayUnit unit_;
  ListEntries sizes_, cpls_, lpps_, margins_;
  std::array<Selection, 7> selected_{};
  int32_t maxCpl_ = 0;
  int32_t maxLpp_ = 0;
  bool platen80_ = false;
  bool platen132_ = false;
  bool continueLines_;
  bool continuePages_;
};

class AdvancedModel {
 public:
  // Radio positions in their group order: Ignore, Apply and Save, Apply.
  static int32_t RadioForHostFormatting(int32_t value);
  static std::optional<int32_t> HostFormattingForRadio(int32_t position);

  explicit AdvancedModel(PrinterConfigBinding& printer);

  const ListEntries& MinutesEntries() const { return minutes_; }
  Selection minutes;
  bool allCaps, spaceLines, spaceChars, continueLines, continuePages, inhibitSeparator, logging;
  int32_t hostFormattingRadio;  // -1 when none is checked
  std::u16string logFileName;

  void PrintTestPage() { printer_.PrintTestPage(); }
  void Ok();

 private:
  PrinterConfigBinding& printer_;
  ListEntries minutes_;
};

class PaperPositionModel {
 public:
  explicit PaperPositionModel(PrinterConfigBinding& printer);

  const ListEntries& RowEntries() const { return rows_; }
  const ListEntries& ColumnEntries() const { return columns_; }
  Selection row, column;
  std::u16string message;

  void Print();
  void Ok();

 private:
  PrinterConfigBinding& printer_;
  ListEntries rows_, columns_;
};

}  // namespace ql::printing
