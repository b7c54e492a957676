// A small printer for the configuration dialogs' tests whose font steps
// and page geometry are plain arithmetic: a letter page, characters 12
// twips wide and lines 20 twips high per point, fonts only at even sizes.
#pragma once

#include <algorithm>
#include <string>

#include "printing/configbinding.h"

namespace ql::printing::test {

class ArithmeticPrinter : public PrinterConfigBinding {
 public:
  PageFormat active, saved;
  int32_t measure = 1, platen = 80, hostFormatting = 0, timeOut = 0, row = 0, column = 0, orientation = 1;
  int32_t maxCpl = 0, maxLpp = 0, testPages = 0, changes = 0;
  bool continueLines = false, continuePages = false, allCaps = false, spaceLines = false, spaceChars = false,
       inhibit = false, logging = false;
  std::u16string logFile, message, printed;
  int32_t printedRow = -2, printedColumn = -2;
  int32_t bestFitAnswer = 0;

  PageFormat& ActiveFormat() override { return active; }
  PageFormat& SavedFormat() override { return saved; }
  void ApplyFormat() override {
    active.pointSize = MakeFonts(active.pointSize);
    ColumnsThatFit(active.leftMargin, active.rightMargin);
    LinesThatFit(active.topMargin, active.bottomMargin);
  }
  int32_t MaximumCpl() override { return maxCpl; }
  int32_t MaximumLpp() override { return maxLpp; }
  int32_t ColumnsThatFit(int32_t left, int32_t right) override {
    return maxCpl = active.pointSize < 1 ? 0 : std::max(0, 12240 - left - right) / (12 * active.pointSize);
  }
  int32_t LinesThatFit(int32_t top, int32_t bottom) override {
    return maxLpp = active.pointSize < 1 ? 0 : std::max(0, 15840 - top - bottom) / (20 * active.pointSize);
  }
  int32_t MakeFonts(int32_t size) override { return size < 1 ? 0 : size == 1 ? 1 : size - size % 2; }
  int32_t BestFitFont(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { return bestFitAnswer; }
  void PrintTestPage() override { ++testPages; }
  void PrintMessage(const std::u16string& text, int32_t r, int32_t c) override {
    printed = text;
    printedRow = r;
    printedColumn = c;
  }
  std::u16string FontFaceName() override { return u"Courier New"; }
  int32_t Orientation() override { return orientation; }
  int32_t MeasurementSystem() override { return measure; }
  int32_t PlatenWidth() override { return platen; }
  void SetPlatenWidth(int32_t c) override { platen = c; }
  bool ContinueLines() override { return continueLines; }
  void SetContinueLines(bool on) override { continueLines = on; }
  bool ContinuePages() override { return continuePages; }
  void SetContinuePages(bool on) override { continuePages = on; }
  bool AllCaps() override { return allCaps; }
  void SetAllCaps(bool on) override { allCaps = on; }
  bool SpaceLines() override { return spaceLines; }
  void SetSpaceLines(bool on) override { spaceLines = on; }
  bool SpaceChars() override { return spaceChars; }
  void SetSpaceChars(bool on) override { spaceChars = on; }
  bool InhibitSeparatorPage() override { return inhibit; }
  void SetInhibitSeparatorPage(bool on) override { inhibit = on; }
  int32_t HostFormatting() override { return hostFormatting; }
  void SetHostFormatting(int32_t v) override { hostFormatting = v; }
  int32_t TimeOut() override { return timeOut; }
  void SetTimeOut(int32_t m) override { timeOut = m; }
  bool Logging() override { return logging; }
  void SetLogging(bool on) override { logging = on; }
  std::u16string LogFileName() override { return logFile; }
  void SetLogFileName(const std::u16string& n) override { logFile = n; }
  int32_t PositionRow() override { return row; }
  int32_t PositionColumn() override { return column; }
  std::u16string PositionMessage() override { return message; }
  void SetPosition(int32_t r, int32_t c, const std::u16string& m) override {
    row = r;
    column = c;
    message = m;
  }
  void Changed() override { ++changes; }
};

}  // namespace ql::printing::test
