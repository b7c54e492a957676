// How a printer module opens its configuration dialogs: the page set-up
// dialog, modal on the caller's thread, over the session's terminal window.
#pragma once

#include "platform/win32types.h"
#include "printing/configbinding.h"
#include "printing/configdialogtexts.h"

namespace ql::printing {

// Runs the page set-up dialog (and from it the other two) as a dialog of
// the process's running wx application: placed over the terminal window,
// with the application's other windows off while it runs and the keyboard
// given back to the terminal window afterwards. False, with nothing shown,
// without a terminal window or without a running wx application (a
// headless kernel), and while the module shows one already.
bool RunPrinterConfigDialog(PrinterConfigBinding& printer, PrinterModule module, const TranslateFn& translate,
                            HWND terminal);

}  // namespace ql::printing
