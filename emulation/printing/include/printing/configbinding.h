// What the printer configuration dialogs work on: one printer module's
// page format, its engine operations and the properties the dialogs edit.
// The 5250 print engine and the 3287 printer each implement it.
#pragma once

#include <cstdint>
#include <string>

#include "printing/pageformat.h"

namespace ql::printing {

class PrinterConfigBinding {
 public:
  virtual ~PrinterConfigBinding() = default;

  // The format the engine prints with, edited live, and the copy Cancel
  // restores it from.
  virtual PageFormat& ActiveFormat() = 0;
  virtual PageFormat& SavedFormat() = 0;

  // Applies the active format: fonts and the columns and lines that fit.
  virtual void ApplyFormat() = 0;
  virtual int32_t MaximumCpl() = 0;
  virtual int32_t MaximumLpp() = 0;
  // The columns (lines) that fit between two margins with the current
  // font; the engine keeps the answer as its maximum.
  virtual int32_t ColumnsThatFit(int32_t leftMargin, int32_t rightMargin) = 0;
  virtual int32_t LinesThatFit(int32_t topMargin, int32_t bottomMargin) = 0;
  // Makes the fonts for a point size; returns the size obtained, never
  // larger than asked, 0 below 1.
  virtual int32_t MakeFonts(int32_t pointSize) = 0;
  virtual int32_t BestFitFont(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top,
                              int32_t bottom) = 0;
  virtual void PrintTestPage() = 0;
  virtual void PrintMessage(const std::u16string& message, int32_t row, int32_t column) = 0;

  virtual std::u16string FontFaceName() = 0;
  // 1 portrait, 2 landscape.
  virtual int32_t Orientation() = 0;
  // The user's measurement system: 1 inches, 0 metric, -1 not set.
  virtual int32_t MeasurementSystem() = 0;

  // 80 or 132: the property for the 5250 engine, the engine's current
  // width for the 3287 printer.
  virtual int32_t PlatenWidth() = 0;
  virtual void SetPlatenWidth(int32_t columns) = 0;

  virtual bool ContinueLines() = 0;
  virtual void SetContinueLines(bool on) = 0;
  virtual bool ContinuePages() = 0;
  virtual void SetContinuePages(bool on) = 0;
  virtual bool AllCaps() = 0;
  virtual void SetAllCaps(bool on) = 0;
  virtual bool SpaceLines() = 0;
  virtual void SetSpaceLines(bool on) = 0;
  virtual bool SpaceChars() = 0;
  virtual void SetSpaceChars(bool on) = 0;
  virtual bool InhibitSeparatorPage() = 0;
  virtual void SetInhibitSeparatorPage(bool on) = 0;
  // 0 ignore, 1 apply, 2 apply and save the host's formatting.
  virtual int32_t HostFormatting() = 0;
  virtual void SetHostFormatting(int32_t value) = 0;
  // Minutes of host silence before a started job is flushed, 0 for none.
  virtual int32_t TimeOut() = 0;
  virtual void SetTimeOut(int32_t minutes) = 0;
  virtual bool Logging() = 0;
  virtual void SetLogging(bool on) = 0;
  virtual std::u16string LogFileName() = 0;
  virtual void SetLogFileName(const std::u16string& name) = 0;

  // The paper-positioning message and its zero-based row and column.
  virtual int32_t PositionRow() = 0;
  virtual int32_t PositionColumn() = 0;
  virtual std::u16string PositionMessage() = 0;
  virtual void SetPosition(int32_t row, int32_t column, const std::u16string& message) = 0;

  // Called when a dialog's OK stored its values (the 3287 module marks
  // its settings changed).
  virtual void Changed() {}
};

}  // namespace ql::printing
