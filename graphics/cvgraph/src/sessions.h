// The two session tables of the library, five entries each: the request
// side (a window and its request block, one entry current) and the window
// side (a window and its drawing state). Both are process-wide and used
// from the thread that owns the windows only.
#pragma once

#include "api/graphicsrequests.h"
#include "platform/globalmemory.h"
#include "windowstate.h"

namespace ql::gsc {

inline constexpr int kSessionSlots = 5;

// ---- request side ----
// Selects the window's request session (creating it in the first free
// slot); false for a null window, a full table or a failed allocation,
// leaving no session current.
bool SelectRequestSession(HWND window);
// Frees the window's request block; false when the window has none.
bool CloseRequestSession(HWND window);
// The current session's window and its locked block; null when none.
HWND CurrentRequestWindow();
GscRequestBlock* CurrentRequestBlock();
HGLOBAL CurrentRequestHandle();

// ---- window side ----
// The window's state, locked until ReleaseWindowState, created in the first
// free slot when the window has none; null for a null window or a full
// table.
GscWindowState* AcquireWindowState(HWND window);
void ReleaseWindowState(HWND window);
// The state of a slot (for LineProc), locked; null for an empty slot.
GscWindowState* AcquireSlotState(int slot);
void ReleaseSlotState(int slot);
// Frees the window's state and its entry.
void FreeWindowState(HWND window);

}  // namespace ql::gsc
