// Device contexts, as far as the code asks about the screen.
#pragma once

#include "platform/win32types.h"

enum : int {
  LOGPIXELSX = 88,
  LOGPIXELSY = 90,
};

extern "C" {
// The screen's device context for a null window; null (ERROR_INVALID_HANDLE)
// for any other window. The screen's resolution is 96 dots per inch.
QL_PLATFORM_API HDC GetDC(HWND window);
// 1 when the context was released, 0 for an unknown one.
QL_PLATFORM_API int ReleaseDC(HWND window, HDC dc);
// LOGPIXELSX and LOGPIXELSY; 0 for other indexes and unknown contexts.
QL_PLATFORM_API int GetDeviceCaps(HDC dc, int index);
}

namespace ql {
// Test seam: the screen resolution in dots per inch; 0 restores 96.
QL_PLATFORM_API void SetScreenDpi(int dpi);
}  // namespace ql
