// The module the configuration module's code is part of: every dialog and
// window it makes is made under this instance.
#pragma once

#include "platform/dialogs.h"

namespace ql::cfg {

// Found once, on first use, and kept: the module's unloading uses it when
// the loader can no longer be asked.
HINSTANCE ModuleInstance();
// A window class of the module: its procedure, the instance and its name
// only (class style 0, no icon, cursor, brush or extra bytes).
void RegisterWindowClass(HINSTANCE instance, const char16_t* name, WNDPROC procedure);

}  // namespace ql::cfg
