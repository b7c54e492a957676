// Printing through the kernel's printer: the screen, the cursor line,
// printer echo (host text printed and shown) and print-controller mode
// (host data only printed). Printing the host starts does not start when
// the kernel refuses the printer: the host's text then stays on the screen.
// One job serves echo and print controller while either is on; a print of
// rows meanwhile goes into it.
#include <new>

#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "framework/controlchars.h"
#include "qnx/qnx.h"
#include "qnx/qnxsequences.h"

namespace ql::qnx {

void QNX::PrintRows(int32_t first, int32_t last) {
  const auto width = static_cast<size_t>(Columns()) + 2;
  const size_t length = width * static_cast<size_t>(last - first + 1);
  try {
    printBuffer_.assign(length, ScreenOperations::kBlank);
  } catch (const std::bad_alloc&) {
    return;
  }
  for (int32_t row = first; row <= last; ++row) {
    char16_t* line = printBuffer_.data() + width * static_cast<size_t>(row - first);
    screen_.ReadRowText(row, Columns(), line, uint64_t{width - 2});
    line[width - 2] = kCr;
    line[width - 1] = kLf;
  }
  if (!printer_.Open(PrinterJob::kLines)) return;
  printer_.Write(printBuffer_.data(), length);
  ReleasePrinter();
}

void QNX::ReleasePrinter() {
  if (!printerEcho_ && !printController_) printer_.Close();
}

void QNX::StartPrinterEcho() {
  if (printer_.Open(PrinterJob::kTransparent)) printerEcho_ = true;
}

void QNX::EndPrinterEcho() {
  printerEcho_ = false;
  ReleasePrinter();
}

void QNX::StartPrintController() {
  if (printController_ || !printer_.Open(PrinterJob::kTransparent)) return;
  printController_ = true;
  Session().SelectSequenceTable(kPrintControllerTable);
  // An ESC without its X reaches the printer as it came.
  Session().SetSequenceMode(kSequenceModeShowSequence);
}

void QNX::EndPrintController() {
  printController_ = false;
  ReleasePrinter();
  Session().SelectSequenceTable(kNormalTable);
  Session().SetSequenceMode(kSequenceModeShowCharacter);
}

}  // namespace ql::qnx
