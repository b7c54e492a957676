// The clipboard of the drawing window: the picture or the selection copied
// as a bitmap, and a clipboard bitmap pasted onto the window, shown first
// as an outline that follows the pointer.
#include <algorithm>

#include "platform/guiwindows.h"
#include "platform/sound.h"
#include "windowmessages.h"

namespace ql::gsc {
namespace {

// A new bitmap of the block of `source` at (x, y).
HBITMAP CopyOf(HDC reference, HDC source, int x, int y, int width, int height) {
  HDC memory = CreateCompatibleDC(reference);
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(reference, width, height) : nullptr;
  if (bitmap) {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    SelectObject(memory, old);
  }
  if (memory) DeleteDC(memory);
  return bitmap;
}

// The whole drawing area from the backing bitmap.
HBITMAP CopyOfBacking(GscWindowState& state) {
  HDC memory = CreateCompatibleDC(state.dc);
  if (!memory) return nullptr;
  const HGDIOBJ old = SelectObject(memory, state.backing);
  HBITMAP bitmap = CopyOf(state.dc, memory, 0, 0, state.width, state.height);
  SelectObject(memory, old);
  DeleteDC(memory);
  return bitmap;
}

// The bitmap becomes the clipboard's.
void Offer(GscWindowState& state, HBITMAP bitmap) {
  if (!OpenClipboard(state.window)) {
    DeleteObject(bitmap);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_BITMAP, bitmap)) DeleteObject(bitmap);
  CloseClipboard();
}

// Small bitmaps are pasted without an outline.
bool HasOutline(const GscWindowState& state) { return state.clipWidth > 32 && state.clipHeight > 32; }

// The outline at the point, inverted: drawn again at the same place it
// goes.
void DrawOutline(GscWindowState& state, int x, int y) {
  if (!state.dc) return;
  const int oldMode = SetROP2(state.dc, R2_NOT);
  const HGDIOBJ oldBrush = SelectObject(state.dc, GetStockObject(NULL_BRUSH));
  Rectangle(state.dc, x, y, x + state.clipWidth - 1, y + state.clipHeight - 1);
  SelectObject(state.dc, oldBrush);
  SetROP2(state.dc, oldMode);
}

}  // namespace

WaitPointer::WaitPointer() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) { ShowCursor(TRUE); }

WaitPointer::~WaitPointer() {
  ShowCursor(FALSE);
  SetCursor(previous_);
}

void Copy(GscWindowState& state) {
  if (!state.backing) {
    MessageBeep(0);
    return;
  }
  const bool selection = state.selectionShown;
  if (selection) RemoveSelection(state);
  const int left = selection ? std::min(state.selectLeft, state.selectRight) : 0;
  const int top = selection ? std::min(state.selectTop, state.selectBottom) : 0;
  const int width = selection ? std::max(state.selectLeft, state.selectRight) - left + 1 : state.width;
  const int height = selection ? std::max(state.selectTop, state.selectBottom) - top + 1 : state.height;
  if (width <= 0 || height <= 0) return;
  const WaitPointer wait;
  // The selection as the window shows it; the whole area as the backing
  // bitmap keeps it.
  HBITMAP bitmap = selection ? CopyOf(state.dc, state.dc, left, top, width, height) : CopyOfBacking(state);
  if (bitmap) Offer(state, bitmap);
}

void StartPaste(GscWindowState& state) {
  if (state.selectionShown || state.caret || state.pasteMode) {
    MessageBeep(0);
    return;
  }
  if (!OpenClipboard(state.window)) return;
  BITMAP size{};
  const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  if (bitmap && GetObjectW(bitmap, sizeof size, &size) == static_cast<int>(sizeof size) && size.bmWidth > 0 &&
      size.bmHeight > 0) {
    state.pasteMode = true;
    state.clipWidth = size.bmWidth;
    state.clipHeight = size.bmHeight;
  }
  CloseClipboard();
}

void MoveOutline(GscWindowState& state, LPARAM lParam) {
  if (!state.pasteMode || !HasOutline(state)) return;
  RemoveOutline(state);
  state.outlineX = PointX(lParam);
  state.outlineY = PointY(lParam);
  DrawOutline(state, state.outlineX, state.outlineY);
  state.outlineShown = true;
}

void RemoveOutline(GscWindowState& state) {
  if (state.outlineShown) DrawOutline(state, state.outlineX, state.outlineY);
  state.outlineShown = false;
}

void PasteAt(GscWindowState& state, LPARAM lParam) {
  const int x = PointX(lParam);
  const int y = PointY(lParam);
  if (!state.dc || !OpenClipboard(state.window)) return;
  const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP size{};
  if (bitmap && x >= 0 && y >= 0 && x < state.width && y < state.height &&
      GetObjectW(bitmap, sizeof size, &size) == static_cast<int>(sizeof size)) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    HRGN area = CreateRectRgn(0, 0, state.width, state.height);
    SelectClipRgn(state.dc, area);
    if (HDC memory = CreateCompatibleDC(state.dc)) {
      const HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(state.dc, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    SelectClipRgn(state.dc, nullptr);
    if (area) DeleteObject(area);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  }
  CloseClipboard();
}

}  // namespace ql::gsc
