// The thread's message queue as a host program pumps it, from C or C++: a
// message taken and dispatched to its window's procedure. The rest of the
// window and queue calls are in platform/messages.h.
#pragma once

#include "platform/win32types.h"

#ifdef __cplusplus
extern "C" {
#endif

// PeekMessage options.
enum {
  PM_NOREMOVE = 0x0000,
  PM_REMOVE = 0x0001,
  PM_NOYIELD = 0x0002,
};

typedef struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG;
typedef MSG* LPMSG;

// Serves the messages sent to the thread's windows, then takes the first
// posted message that matches the filter (window: null for any, else that
// window's messages only; range: both 0 for any), else WM_QUIT when one was
// requested, else a WM_TIMER of a due timer. PM_NOREMOVE leaves it queued.
QL_PLATFORM_API BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg);
QL_PLATFORM_API BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg);
// As PeekMessage, waiting until a message matches. 0 for WM_QUIT, -1 for an
// invalid filter window or a null msg, else 1.
QL_PLATFORM_API BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
QL_PLATFORM_API BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// Calls the procedure of the message's window (which must belong to the
// calling thread) and returns its result; 0 for thread messages.
QL_PLATFORM_API LRESULT DispatchMessageA(const MSG* msg);
QL_PLATFORM_API LRESULT DispatchMessageW(const MSG* msg);

#ifdef __cplusplus
}
#endif
