// The drawing window's set-up, its fit of the 5:3 drawing area, painting
// from the backing bitmap and its end.
#include "windowmessages.h"

#include <algorithm>

#include "api/graphicsrequests.h"
#include "palette.h"
#include "units.h"

namespace ql::gsc {
namespace {

// The drawing area of 5:3 that fits the client area.
void Fit(int clientWidth, int clientHeight, int& width, int& height) {
  // The ratios are compared by cross-multiplying, which avoids division. A client area of 1000 x
  // 480 gives 2400 < 3000, so the height decides: 480 / 3 = 160, hence 800 x 480. Dividing before
  // multiplying keeps the result at exactly 5:3, and a height below 3 gives an empty area.
  if (5 * clientHeight < 3 * clientWidth) {
    height = (clientHeight / 3) * 3;
    width = (clientHeight / 3) * 5;
  } else if (3 * clientWidth < 5 * clientHeight) {
    // Here the width decides: 803 x 600 gives 803 / 5 = 160, hence 800 x 480.
    width = (clientWidth / 5) * 5;
    height = (clientWidth / 5) * 3;
  } else {
    width = clientWidth;
    height = clientHeight;
  }
}

// The backing bitmap stretched to the new drawing area.
void RescaleBacking(GscWindowState& state, int oldWidth, int oldHeight) {
  if (!state.backing || (oldWidth == state.width && oldHeight == state.height)) return;
  const WaitPointer wait;
  HDC source = CreateCompatibleDC(state.dc);
  HDC target = CreateCompatibleDC(state.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(target ? target : state.dc, state.width, state.height);
  if (source && target && bitmap) {
    const HGDIOBJ oldSource = SelectObject(source, state.backing);
    const HGDIOBJ oldTarget = SelectObject(target, bitmap);
    StretchBlt(target, 0, 0, state.width, state.height, source, 0, 0, oldWidth, oldHeight, SRCCOPY);
    // Both bitmaps leave their contexts before the old one is deleted, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteObject(state.backing);
    state.backing = bitmap;
    // The state owns the new bitmap now; clearing the local keeps the clean-up below from deleting
    // it.
    bitmap = nullptr;
  }
  if (bitmap) DeleteObject(bitmap);
  if (source) DeleteDC(source);
  if (target) DeleteDC(target);
}

// Copies the rectangle of the backing bitmap to the same place on dc.
void CopyFromBacking(GscWindowState& state, HDC dc, const RECT& rect) {
  if (!state.backing || !dc) return;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  const HGDIOBJ old = SelectObject(memory, state.backing);
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, rect.left, rect.top,
         SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

// Clearing the handle makes a second call harmless and lets later code see that the object is
// gone.
template <typename Handle>
void Delete(Handle& object) {
  if (object) DeleteObject(object);
  object = nullptr;
}

// The overlap of two rectangles (right and bottom outside); false when
// they do not overlap.
bool Intersect(const RECT& a, const RECT& b, RECT& overlap) {
  overlap = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  return overlap.left < overlap.right && overlap.top < overlap.bottom;
}

}  // namespace

// The device context must already be in the state. If the metrics cannot be read the cell size
// stays zero, and Resize then leaves columns and rows alone.
void Create(GscWindowState& state) {
  SetBkMode(state.dc, TRANSPARENT);
  state.foreground = PaletteColour(7);
  state.background = PaletteColour(0);
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(state.dc, &metrics)) {
    state.cellWidth = metrics.tmAveCharWidth;
    state.cellHeight = metrics.tmHeight;
  }
}

void Resize(GscWindowState& state, WPARAM kind, int clientWidth, int clientHeight) {
  // Done before width and height change, so the selection and the outline come off while the old
  // geometry still holds.
  if (state.selectMode) LeaveSelectMode(state);
  // Returning here leaves size, cursor and backing bitmap as they were; Paint does nothing until a
  // later resize clears the flag.
  if (kind == SIZE_MINIMIZED && !state.drawWhileMinimised) {
    state.minimised = true;
    return;
  }
  if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED && kind != SIZE_MINIMIZED) return;
  // The cursor is turned into units with the old size and back into pixels after Fit, so it keeps
  // its place in the picture: from 800 to 400 pixels wide, x 200 becomes 100.
  if (state.graphicsMode) {
    state.cursorX = UnitX(state, state.cursorX);
    state.cursorY = UnitY(state, state.cursorY);
  }
  const int oldWidth = state.width;
  const int oldHeight = state.height;
  Fit(clientWidth, clientHeight, state.width, state.height);
  if (state.graphicsMode) {
    state.cursorX = PixelX(state, state.cursorX);
    state.cursorY = PixelY(state, state.cursorY);
  }
  if (state.cellWidth > 0 && state.cellHeight > 0) {
    state.columns = std::max(1, state.width / state.cellWidth);
    state.rows = std::max(1, state.height / state.cellHeight);
  }
  state.textColumn = 0;
  state.textRow = 0;
  state.minimised = false;
  // Must follow Fit, because the new size is read from the state and only the old one is passed.
  RescaleBacking(state, oldWidth, oldHeight);
}

void Paint(GscWindowState& state, LPARAM request) {
  const auto* paint = reinterpret_cast<const PaintRequest*>(request);
  if (state.minimised || !paint || !paint->dc || !paint->paint) return;
  const RECT update = paint->paint->rcPaint;
  const RECT area{0, 0, state.width, state.height};
  RECT inside{};
  if (Intersect(update, area, inside)) {
    // The background goes on first over the whole update rectangle and the picture then covers its
    // part, so only the strip outside the drawing area stays filled.
    if (update.right > area.right || update.bottom > area.bottom) FillRect(paint->dc, &update, paint->background);
    CopyFromBacking(state, paint->dc, inside);
  } else {
    FillRect(paint->dc, &update, paint->background);
  }
}

void Refresh(GscWindowState& state) { CopyFromBacking(state, state.dc, RECT{0, 0, state.width, state.height}); }

void ClearWindow(GscWindowState& state) {
  RECT client{};
  GetClientRect(state.window, &client);
  state.selectLeft = client.left;
  state.selectTop = client.top;
  state.selectRight = client.right;
  state.selectBottom = client.bottom;
  HBRUSH brush = CreateSolidBrush(state.background);
  if (!brush) return;
  FillRect(state.dc, &client, brush);
  DeleteObject(brush);
}

void LeaveSelectMode(GscWindowState& state) {
  RemoveSelection(state);
  RemoveOutline(state);
  state.selectMode = false;
  state.pasteMode = false;
  EndCaret(state);
}

// Has to run before FreeWindowState, which frees the block holding these handles but not the
// objects. The stock font is left out, as it comes from GetStockObject and is not the state's to
// delete.
void DeleteObjects(GscWindowState& state) {
  Delete(state.textFont);
  Delete(state.pen);
  Delete(state.backgroundBrush);
  Delete(state.patternBrush);
  Delete(state.backing);
}

}  // namespace ql::gsc
