// The parent of a host window: the nearest wx window above it, up to its
// top-level window, that is a host window too.
#pragma once

#include "platform/win32types.h"

namespace ql::gui {

// Null for a window that is no host window or has none above it.
HWND HostParent(HWND window);

}  // namespace ql::gui
