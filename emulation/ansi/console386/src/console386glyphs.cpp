// Glyph mode, in which control characters are shown instead of obeyed, and
// the printer count that opens the session's printer around it.
#include "console386/console386.h"

namespace ql::console386 {

void Console386::StartGlyphMode() {
  glyphMode_ = true;
  RaisePrinterCount();
}

void Console386::EndGlyphMode() {
  glyphMode_ = false;
  LowerPrinterCount();
}

void Console386::RaisePrinterCount() {
  if (printerCount_++ == 0) printer_.Open(PrinterJob::kLines);
}

// The count stays at 0: a repeated end of glyph mode would otherwise keep
// the next start from opening the printer.
void Console386::LowerPrinterCount() {
  if (printerCount_ == 0) return;
  if (--printerCount_ == 0) printer_.Close();
}

}  // namespace ql::console386
