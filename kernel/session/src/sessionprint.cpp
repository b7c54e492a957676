// Printing the host screen or the selection on the session's printer. The
// printer is the session's own (OpenPrinter, PrintData, ClosePrinter): the
// windowed session prints through its print manager; the plain session has
// none and refuses to open one.
#include <string>

#include "framework/kernelerrors.h"
#include "session/session.h"

namespace ql {

namespace {

enum PrintMode : int32_t { kPrintScreen = 0, kPrintSelection = 1 };

// The printer kind and the reason a print job is closed.
constexpr int32_t kScreenPrinter = 0;
constexpr int32_t kPrinterClosedByPrintScreen = 2;

}  // namespace

int32_t TSession::PrintScreen(int32_t mode) {
  if (mode != kPrintScreen && mode != kPrintSelection) return TE_INVALID_PARAM;
  if (mode == kPrintSelection && !display_->Selection().Active()) return TE_NOSELECTION;
  if (RecordingMacro()) RecordMacroAction(MacroAction::Print(0));
  const int32_t opened = OpenPrinter(kScreenPrinter, true);
  if (opened != TE_OK) return opened;
  // Each row without its trailing blanks.
  std::u16string text;
  if (mode == kPrintSelection)
    display_->CopySelectionOrScreen(true, false, text);
  else
    display_->CopyScreen(true, text);
  PrintData(text.c_str(), static_cast<uint32_t>(text.size()));
  ClosePrinter(kPrinterClosedByPrintScreen);
  return TE_OK;
}

}  // namespace ql
