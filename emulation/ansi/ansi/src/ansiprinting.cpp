// Printing through the kernel's printer: the screen, the cursor line and
// the printer controller, which passes host data to the printer. Printing
// the host starts does not start when the kernel refuses the printer: the
// host data then stays on the screen.
#include <new>

#include "ansi/ansi.h"
#include "ansi/ansisequences.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"

namespace ql::ansi {

void Ansi::PrintScreen() { PrintRows(0, Rows() - 1); }

void Ansi::PrintCursorLine() { PrintRows(row_, row_); }

void Ansi::PrintRows(int32_t first, int32_t last) {
  const auto width = static_cast<size_t>(Columns()) + 1;
  const size_t length = width * static_cast<size_t>(last - first + 1);
  try {
    printBuffer_.assign(length, ScreenOperations::kBlank);
  } catch (const std::bad_alloc&) {
    return;
  }
  for (int32_t row = first; row <= last; ++row) {
    char16_t* line = printBuffer_.data() + width * static_cast<size_t>(row - first);
    screen_.ReadRowText(row, Columns(), line, uint64_t{width - 1});
    line[width - 1] = kLf;
  }
  if (!printer_.Open(PrinterJob::kLines)) return;
  printer_.Write(printBuffer_.data(), length);
  printer_.Close();
}

void Ansi::StartPrinterController() {
  if (printerController_ || !printer_.Open(PrinterJob::kTransparent)) return;
  printerController_ = true;
  Session().SelectSequenceTable(kPrinterControllerTable);
  Session().SetSequenceMode(kSequenceModeShowSequence);
}

void Ansi::EndPrinterController() {
  printerController_ = false;
  Session().SelectSequenceTable(kNormalTable);
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  printer_.Close();
}

}  // namespace ql::ansi
