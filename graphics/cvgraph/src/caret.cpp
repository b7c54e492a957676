// The text caret of select mode: a left press puts it on the text cell
// under the pointer, 2 pixels wide and one cell high.
#include <algorithm>

#include "windowmessages.h"

namespace ql::gsc {

void PlaceCaret(GscWindowState& state, LPARAM lParam) {
  const int x = std::clamp(PointX(lParam), 0, std::max(0, state.width - state.cellWidth));
  const int y = std::clamp(PointY(lParam), 0, std::max(0, state.height - state.cellHeight));
  RemoveSelection(state);
  RemoveOutline(state);
  if (state.cellWidth <= 0 || state.cellHeight <= 0) return;
  state.textColumn = x / state.cellWidth;
  state.textRow = y / state.cellHeight;
  if (!state.caret)
    state.caret = CreateCaret(state.window, nullptr, 2, state.cellHeight) != FALSE;
  else
    HideCaret(state.window);
  SetCaretPos(state.cellWidth * state.textColumn, state.cellHeight * state.textRow);
  ShowCaret(state.window);
}

void EndCaret(GscWindowState& state) {
  if (state.caret) DestroyCaret();
  state.caret = false;
}

}  // namespace ql::gsc
