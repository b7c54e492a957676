// What the print manager asks of the session that owns it: its kernel
// events, its errors, the macro recorder, the emulation, the printer
// conversion tables and the trace.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/debuglog.h"
#include "framework/widecharmap.h"

namespace ql {

class PrintMngrOwner {
 public:
  // An event without data, queued for the host's thread.
  virtual void NotifyPrintEvent(int32_t event, uint64_t wParam) = 0;
  // NEV_PRINTDATA with a copy of the characters, queued likewise.
  virtual void NotifyPrintData(const char16_t* text, size_t count) = 0;
  // An error of the session (text null: the error's own text).
  virtual void PostPrintError(int32_t level, int32_t code, const char16_t* text, int32_t number) = 0;
  // A print job closed: the macro recorder, when it records, takes it.
  virtual void RecordPrintJobClosed() = 0;
  // The emulation hears that the printer settings changed.
  virtual void PrinterSettingsChanged() = 0;
  // The conversion table of a map selector: 0 " Printer", others
  // " Printer1".
  virtual const TWideCharMap& PrinterConversion(int32_t selector) const = 0;
  virtual TDebugLog* PrintTrace() = 0;

 protected:
  ~PrintMngrOwner() = default;
};

}  // namespace ql
