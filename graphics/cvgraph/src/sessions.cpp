/*
 * Keeps one request block and one drawing state per window, as global memory handles in two fixed
 * tables. Selecting a request session locks its block and publishes it in a single shared record,
 * which the three Current accessors read until the next select or the closing of that session. The
 * window side has no such record: a successful acquire adds a lock of its own, to be paired with a
 * release by window or by slot number. Freeing on either side drains the remaining locks first, so
 * pointers handed out earlier are dead afterwards.
 */
#include "sessions.h"

#include <array>

namespace ql::gsc {
namespace {

struct RequestEntry {
  HWND window = nullptr;
  HGLOBAL block = nullptr;
};

struct CurrentRequest {
  HWND window = nullptr;
  HGLOBAL block = nullptr;
  GscRequestBlock* locked = nullptr;
  int slot = -1;
};

struct WindowEntry {
  HWND window = nullptr;
  HGLOBAL state = nullptr;
};

std::array<RequestEntry, kSessionSlots> requestTable;
CurrentRequest current;
std::array<WindowEntry, kSessionSlots> windowTable;

void ReleaseCurrent() {
  if (current.locked) GlobalUnlock(current.block);
  current = CurrentRequest{};
}

// A null window matches the first empty entry, which FreeSlot relies on, so a lookup for a real
// window has to rule out null beforehand.
template <typename Table>
int SlotOf(const Table& table, HWND window) {
  for (int slot = 0; slot < kSessionSlots; ++slot)
    if (table[slot].window == window) return slot;
  return -1;
}

template <typename Table>
int FreeSlot(const Table& table) {
  return SlotOf(table, nullptr);
}

}  // namespace

bool SelectRequestSession(HWND window) {
  ReleaseCurrent();
  if (!window) return false;
  int slot = SlotOf(requestTable, window);
  if (slot < 0) {
    slot = FreeSlot(requestTable);
    if (slot < 0) return false;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(GscRequestBlock));
    if (!block) return false;
    // The entry is stored before the lock is tried: if GlobalLock fails, the window keeps its slot
    // and the next select uses the same block again.
    requestTable[slot] = {window, block};
  }
  auto* locked = static_cast<GscRequestBlock*>(GlobalLock(requestTable[slot].block));
  if (!locked) return false;
  current = {window, requestTable[slot].block, locked, slot};
  return true;
}

bool CloseRequestSession(HWND window) {
  const int slot = window ? SlotOf(requestTable, window) : -1;
  if (slot < 0) return false;
  if (current.slot == slot) ReleaseCurrent();
  HGLOBAL block = requestTable[slot].block;
  // GlobalUnlock returns nonzero while locks remain, so the loop stops when the count reaches
  // zero.
  while (GlobalUnlock(block)) {
  }
  GlobalFree(block);
  requestTable[slot] = RequestEntry{};
  return true;
}

HWND CurrentRequestWindow() { return current.window; }
GscRequestBlock* CurrentRequestBlock() { return current.locked; }
HGLOBAL CurrentRequestHandle() { return current.block; }

GscWindowState* AcquireWindowState(HWND window) {
  if (!window) return nullptr;
  int slot = SlotOf(windowTable, window);
  if (slot < 0) {
    slot = FreeSlot(windowTable);
    if (slot < 0) return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(GscWindowState));
    if (!block) return nullptr;
    windowTable[slot] = {window, block};
    auto* state = static_cast<GscWindowState*>(GlobalLock(block));
    // GHND zero-fills the block, so only the entry's identity and the fields with a nonzero start
    // are set.
    state->window = window;
    state->slot = slot;
    state->cursorType = 1;
    state->cursorSecond = 1;
    state->lineProc = LineProc;
    return state;
  }
  return static_cast<GscWindowState*>(GlobalLock(windowTable[slot].state));
}

void ReleaseWindowState(HWND window) {
  const int slot = window ? SlotOf(windowTable, window) : -1;
  if (slot >= 0) GlobalUnlock(windowTable[slot].state);
}

GscWindowState* AcquireSlotState(int slot) {
  if (slot < 0 || slot >= kSessionSlots || !windowTable[slot].window) return nullptr;
  return static_cast<GscWindowState*>(GlobalLock(windowTable[slot].state));
}

void ReleaseSlotState(int slot) {
  if (slot >= 0 && slot < kSessionSlots && windowTable[slot].window) GlobalUnlock(windowTable[slot].state);
}

void FreeWindowState(HWND window) {
  const int slot = window ? SlotOf(windowTable, window) : -1;
  if (slot < 0) return;
  HGLOBAL state = windowTable[slot].state;
  while (GlobalUnlock(state)) {
  }
  GlobalFree(state);
  windowTable[slot] = WindowEntry{};
}

}  // namespace ql::gsc
