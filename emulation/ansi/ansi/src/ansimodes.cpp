// The modes the host sets and resets, three of which it writes into the
// settings, and the cursor position report.
#include "ansi/ansi.h"
#include "api/terminalmodes.h"
#include "emulbase/emulsession.h"

namespace ql::ansi {

void Ansi::SetMode(int32_t mode, bool on) {
  switch (mode) {
    case kAnsiModeKeyboardAction:
      LockKeyboard(on);
      break;
    case kDecModeColumns:
      SetSize(Rows(), on ? kWideColumns : kNarrowColumns);
      break;
    case kAnsiModeInsert:
      InsertOverstrike = on ? kInsert : kOvertype;
      break;
    case kDecModeAutowrap:
      AutoWrap = on;
      if (!on) wrapPending_ = false;
      break;
    case kAnsiModeNewLine:
      LfToCrLf = on;
      break;
    default:
      break;
  }
}

// ESC [ row ; column R, each at least three digits.
void Ansi::ReportCursorPosition() {
  Session().SendString(u"\x1b[", EmulSession::kSourceAnswer);
  Session().SendString(Session().FormatNumber(static_cast<uint32_t>(row_ + 1), 10, 3), EmulSession::kSourceAnswer);
  Session().SendChar(u';', EmulSession::kSourceAnswer);
  Session().SendString(Session().FormatNumber(static_cast<uint32_t>(column_ + 1), 10, 3), EmulSession::kSourceAnswer);
  Session().SendChar(u'R', EmulSession::kSourceAnswer);
}

}  // namespace ql::ansi
