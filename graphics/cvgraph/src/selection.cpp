// The rubber-band selection with the right mouse button in select mode:
// the rectangle between its corners shown inverted on the window.
#include <algorithm>

#include "platform/sound.h"
#include "windowmessages.h"

namespace ql::gsc {
namespace {

// Inverts the rectangle between the corners, both included, within the
// drawing area.
void Invert(GscWindowState& state) {
  if (!state.dc) return;
  const int left = std::min(state.selectLeft, state.selectRight);
  const int top = std::min(state.selectTop, state.selectBottom);
  const int right = std::max(state.selectLeft, state.selectRight);
  const int bottom = std::max(state.selectTop, state.selectBottom);
  HRGN area = CreateRectRgn(0, 0, state.width, state.height);
  SelectClipRgn(state.dc, area);
  PatBlt(state.dc, left, top, right - left + 1, bottom - top + 1, DSTINVERT);
  SelectClipRgn(state.dc, nullptr);
  if (area) DeleteObject(area);
}

void SecondCorner(GscWindowState& state, LPARAM lParam) {
  state.selectRight = std::clamp(PointX(lParam), 0, state.width);
  state.selectBottom = std::clamp(PointY(lParam), 0, state.height);
}

}  // namespace

void RemoveSelection(GscWindowState& state) {
  if (state.selectionShown) Invert(state);
  state.selectionShown = false;
  state.selecting = false;
}

void StartSelection(GscWindowState& state, LPARAM lParam) {
  state.selectMode = true;
  EndCaret(state);
  if (state.pasteMode) {
    state.pasteMode = false;
    RemoveOutline(state);
    PasteAt(state, lParam);
    return;
  }
  const int x = PointX(lParam);
  const int y = PointY(lParam);
  if (x < 0 || y < 0 || x >= state.width || y >= state.height) {
    MessageBeep(0);
    return;
  }
  RemoveSelection(state);
  state.selectLeft = state.selectRight = x;
  state.selectTop = state.selectBottom = y;
  state.selecting = true;
  state.firstMove = true;
}

void MoveSelection(GscWindowState& state, LPARAM lParam) {
  if (!state.selecting) return;
  if (state.firstMove) {
    state.firstMove = false;
    state.selectionShown = true;
  } else {
    Invert(state);
  }
  SecondCorner(state, lParam);
  Invert(state);
}

void EndSelection(GscWindowState& state, LPARAM lParam) {
  if (!state.selecting) return;
  state.selecting = false;
  // The shown rectangle follows the corner where the button came up.
  if (state.selectionShown) Invert(state);
  SecondCorner(state, lParam);
  if (state.selectionShown) Invert(state);
}

}  // namespace ql::gsc
