#include "platform/gdi.h"

#include <atomic>

#include "platform/errors.h"

// Without a display every caller gets the same screen context, like the
// shared screen context of a windowing system; releasing it is a no-op.
struct HDC__ {};

namespace {

constexpr int kDefaultDpi = 96;

HDC__ screenContext{};
std::atomic<int> screenDpi{kDefaultDpi};

}  // namespace

HDC GetDC(HWND window) {
  if (window) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &screenContext;
}

int ReleaseDC(HWND /*window*/, HDC dc) { return dc == &screenContext ? 1 : 0; }

int GetDeviceCaps(HDC dc, int index) {
  if (dc != &screenContext) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return screenDpi.load(std::memory_order_relaxed);
    default:
      return 0;
  }
}

namespace ql {

void SetScreenDpi(int dpi) { screenDpi.store(dpi > 0 ? dpi : kDefaultDpi, std::memory_order_relaxed); }

}  // namespace ql
