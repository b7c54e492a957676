// What is marked in a window, as this desktop's programs exchange it: the
// X server's PRIMARY selection beside the clipboard. Text offered to other
// programs, the clipboard's (from CloseClipboard) as well as the marked
// text, ends its lines as they do, with a bare LF: a CR LF becomes LF, and
// text read from them gets CR LF again.
#pragma once

#include <string_view>

#include "platform/win32types.h"

namespace ql {

// The text marked in a window of the process, offered to other programs as
// the PRIMARY selection, where programs of this desktop look for what is
// marked; it stays offered until another program marks something. FALSE on
// another thread than the GUI thread and while the clipboard is open
// (ERROR_ACCESS_DENIED), and without a backend (ERROR_NOT_SUPPORTED).
QL_PLATFORM_API BOOL OfferMarkedText(std::u16string_view text);

// While one lives, the clipboard's text is read from what another program
// (or this one) has marked, not from the clipboard: the paste of the
// middle button. For the GUI thread, one at a time.
class QL_PLATFORM_API MarkedTextPaste {
 public:
  MarkedTextPaste();
  ~MarkedTextPaste();
  MarkedTextPaste(const MarkedTextPaste&) = delete;
  MarkedTextPaste& operator=(const MarkedTextPaste&) = delete;
};

}  // namespace ql
