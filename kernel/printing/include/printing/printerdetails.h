// The printer a session's settings choose, as the print device takes it
// and as kernel message 4 hands it to the modules.
#pragma once

#include "platform/globalmemory.h"
#include "print/printdevice.h"
#include "printing/printerproperties.h"

namespace ql {

// The printer choice, with the default printer's name when the choice is
// the default printer or names no device, and its device-mode bytes.
ql::print::PrinterChoice ResolvePrinterChoice(const TPrinterProperty& printer, ql::print::PrintBackEnd& backEnd);
// The same with the default printer's name given (empty: the default
// printer is left to the one who prints).
ql::print::PrinterChoice ResolvePrinterChoice(const TPrinterProperty& printer, const std::u16string& defaultPrinter);

// A movable block of PrinterDetails (api/records.h) for the settings'
// printer and font; null when they print to a serial port or the memory
// cannot be had. The caller owns the block.
HGLOBAL BuildPrinterDetails(const TPrinterProperties& settings, ql::print::PrintBackEnd& backEnd);
HGLOBAL BuildPrinterDetails(const TPrinterProperties& settings, const std::u16string& defaultPrinter);

}  // namespace ql
