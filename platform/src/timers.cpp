// Window timers; the queue of the window's thread makes their ticks.
#include "platform/errors.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "windowregistry.h"

namespace {

constexpr UINT kMinimumInterval = 10;
constexpr UINT kMaximumInterval = 0x7FFFFFFF;

}  // namespace

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT milliseconds, TIMERPROC timerProc) {
  if (timerProc) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  // OwnWindowEntry has set the last error when it returns null: the window is unknown, remote or
  // another thread's.
  const auto window = ql::OwnWindowEntry(handle);
  if (!window) return 0;
  // Clamps the interval: 0 or 5 becomes 10, and 0xFFFFFFFF becomes 0x7FFFFFFF.
  const UINT interval = milliseconds < kMinimumInterval   ? kMinimumInterval
                        : milliseconds > kMaximumInterval ? kMaximumInterval
                                                          : milliseconds;
  window->queue->SetTimer(handle, id, interval);
  // Since 0 means failure, id 0 is reported as 1, though the queue was given 0.
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND handle, UINT_PTR id) {
  const auto window = ql::OwnWindowEntry(handle);
  if (!window) return FALSE;
  if (!window->queue->KillTimer(handle, id)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
