// The screen's operations on its window slots and on all its windows at
// once: geometry, visibility, the flags the emulation sets, the colour map.
#include "blockstore/screenbuffer.h"

namespace ql::block {

// Gives every window the same bounds, where SetWindowSize changes one slot's size.
void BlockScreenBuffer::SetBoundsAll(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  ForEachWindow([&](BlockWindow& window) { window.SetBounds(top, left, bottom, right); });
}

// As in the other slot operations here, Window turns an empty or out of range slot into null, and
// the call then does nothing.
void BlockScreenBuffer::SetWindowSize(int32_t slot, int32_t rows, int32_t columns) {
  if (BlockWindow* window = Window(slot)) window->SetSize(rows, columns);
}

// CopyWindowToHistory skips a current window that isn't visible, so hiding it also affects what
// reaches the history.
void BlockScreenBuffer::HideWindow(int32_t slot) {
  if (BlockWindow* window = Window(slot)) window->Hide();
}

void BlockScreenBuffer::ShowWindow(int32_t slot, bool repaint) {
  if (BlockWindow* window = Window(slot)) window->Show(repaint);
}

void BlockScreenBuffer::SetProtectAll(bool on) {
  ForEachWindow([on](BlockWindow& window) { window.SetBlockMode(on); });
}

void BlockScreenBuffer::SetRowEraseAll(bool on) {
  ForEachWindow([on](BlockWindow& window) { window.SetRowErase(on); });
}

// MoveToLastField and RowHasExplicitFieldStart look fields up by the current window's page key, so
// a new key changes which fields they find.
void BlockScreenBuffer::SetPageKey(int32_t slot, int32_t key) {
  if (BlockWindow* window = Window(slot)) window->SetPageKey(key);
}

void BlockScreenBuffer::SetWriteAtCursor(int32_t slot) {
  if (BlockWindow* window = Window(slot)) window->SetWriteAtCursor(true);
}

void BlockScreenBuffer::ClearWriteAtCursor(int32_t slot) {
  if (BlockWindow* window = Window(slot)) window->SetWriteAtCursor(false);
}

// The target is a memory position, the one that MemoryTop and MemoryLeft describe, not a place on
// the display.
void BlockScreenBuffer::ScrollWindowTo(int32_t slot, int32_t memoryRow, int32_t memoryColumn) {
  if (BlockWindow* window = Window(slot)) window->ScrollTo(memoryRow, memoryColumn);
}

// Hands the same shared map to each window.
void BlockScreenBuffer::SetColourMapAll(const std::shared_ptr<ColourMap>& map) {
  ForEachWindow([&](BlockWindow& window) { window.SetColourMap(map); });
}

}  // namespace ql::block
