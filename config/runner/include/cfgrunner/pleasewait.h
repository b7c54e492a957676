// The please-wait window: a small popup "Loading..." centred over the
// host's window while the module prepares a dialog, closed by the first
// dialog that starts (DialogReady) or by the host.
#pragma once

#include "platform/dialogs.h"

namespace ql::cfg {

inline constexpr char16_t kPleaseWaitClass[] = u"PleaseWaitWin";
// Its size in pixels.
inline constexpr int kPleaseWaitWidth = 180;
inline constexpr int kPleaseWaitHeight = 50;

// Bit 0 of flags closes the window; otherwise it opens unless it is open.
void ShowPleaseWait(HWND owner, DWORD flags);
// Posts WM_CLOSE to the open window and forgets it; nothing when none is
// open.
void ClosePleaseWait();
// The open window, or null.
HWND PleaseWaitWindow();
LRESULT PleaseWaitWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void RegisterPleaseWaitClass(HINSTANCE instance);
void UnregisterPleaseWaitClass(HINSTANCE instance);
// Ends at once every please-wait window there still is, the one whose
// WM_CLOSE is still on its way included: the module is about to be
// unloaded, and a window left behind would call a procedure that is gone.
void DestroyPleaseWaitWindows();

}  // namespace ql::cfg
