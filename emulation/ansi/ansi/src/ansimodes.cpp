// The modes the host sets and resets, three of which it writes into the
// settings, and the cursor position report.
#include "ansi/ansi.h"
#include "emulbase/emulsession.h"

namespace ql::ansi {
namespace {

constexpr int32_t kKeyboardAction = 2;
constexpr int32_t kColumnMode = 3;
constexpr int32_t kInsertMode = 4;
constexpr int32_t kAutowrapMode = 7;
constexpr int32_t kNewLineMode = 20;

}  // namespace

void Ansi::SetMode(int32_t mode, bool on) {
  switch (mode) {
    case kKeyboardAction:
      LockKeyboard(on);
      break;
    case kColumnMode:
      SetSize(Rows(), on ? kWideColumns : kNarrowColumns);
      break;
    case kInsertMode:
      InsertOverstrike = on ? kInsert : kOvertype;
      break;
    case kAutowrapMode:
      AutoWrap = on;
      if (!on) wrapPending_ = false;
      break;
    case kNewLineMode:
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
