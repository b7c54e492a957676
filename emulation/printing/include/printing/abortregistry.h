// The print devices of the printer sessions and who answers their abort
// procedure: one procedure serves every device, and finds the session's
// page output by its device (a process may run several printer sessions,
// each with its own device).
#pragma once

#include "print/printdevice.h"

namespace ql::printing {

class PrintAbortHandler {
 public:
  virtual ~PrintAbortHandler() = default;
  // Whether the document goes on; code is 0, or SP_OUTOFDISK when its
  // output cannot be written.
  virtual bool ContinuePrinting(int code) = 0;
};

// Sets PrinterAbortProc as the device's abort procedure, answered by the
// handler until the device is unregistered.
void RegisterPrintDevice(ql::print::PrintDevice& device, PrintAbortHandler& handler);
void UnregisterPrintDevice(ql::print::PrintDevice& device);

// A device nobody registered (or none) cancels its document.
BOOL PrinterAbortProc(ql::print::PrintDevice* device, int code);

}  // namespace ql::printing
