// What tests see of the dialogs the backend runs (platform/dialogs.h).
#pragma once

#include <functional>

#include "platform/messages.h"

namespace ql::gui {

// Told on the GUI thread each time a dialog's procedure has handled
// WM_INITDIALOG, with the dialog's window, before the dialog is shown: a
// test reads and drives its controls by message and ends it. One observer
// per process; an empty function removes it.
using DialogObserver = std::function<void(HWND dialog)>;
QL_PLATFORM_API void ObserveDialogs(DialogObserver observer);

}  // namespace ql::gui
