// The system's print device: pages drawn with cairo into a PDF document,
// written to a "FILE:" output's file or sent to the CUPS queue as one job
// when the document ends.
#pragma once

#include <memory>

#include "print/printdevice.h"

namespace ql::print {

std::unique_ptr<PrintDevice> CreateCairoPrintDevice(const PrinterChoice& printer);

}  // namespace ql::print
