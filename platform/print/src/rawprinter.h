// The spooler's handle of a printer for raw jobs: the bytes go to the
// CUPS queue as a raw document, or into a file (the job's output file, or
// a "FILE:" output).
#pragma once

#include <memory>

#include "print/printdevice.h"

namespace ql::print {

std::unique_ptr<PrinterHandle> CreateRawPrinter(const PrinterChoice& printer);

}  // namespace ql::print
