// Inside the platform: CreateWindowExW hands the class "edit" to the
// backend's maker.
#pragma once

#include "platform/guibackend.h"

namespace ql {

// The backend's edit window over the host window `parent`; null with
// ERROR_NOT_SUPPORTED without a maker or for a parent that is no host
// window.
HWND MakeEditWindow(HWND parent, DWORD style, int x, int y, int width, int height, HMENU id);

}  // namespace ql
