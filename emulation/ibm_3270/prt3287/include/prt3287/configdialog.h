// The 3287 printer's configuration dialogs: the page set-up dialog on the
// printer's engine and properties, over a window of the session.
#pragma once

#include "platform/win32types.h"

namespace ql::ibm3270 {

class Em3287;

// Runs the page set-up dialog modally over the window (the session's
// terminal window); false, with nothing shown, without a window or where
// no dialog can be shown.
bool OpenConfigDialog(Em3287& printer, HWND parent);

}  // namespace ql::ibm3270
