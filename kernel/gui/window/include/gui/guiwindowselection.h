// The terminal window's side of the display's selection: a mouse marking
// from its anchor to the pointer (a stream in reading order, or a
// rectangle), the word at a cell, selecting a range, removing the
// selection, and marking with Shift and the arrow keys; the text cursor
// hides while text is marked. It owns the marking's mode and anchor.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/cellpoint.h"
#include "platform/guiwindows.h"

namespace ql {

class TGuiWindow;

class TGuiWindowSelection {
 public:
  explicit TGuiWindowSelection(TGuiWindow& view) : view_(view) {}
  TGuiWindowSelection(const TGuiWindowSelection&) = delete;
  TGuiWindowSelection& operator=(const TGuiWindowSelection&) = delete;

  // A mouse marking (kSelectionStream or kSelectionRect) from the anchor
  // cell starts, or ends.
  void BeginMarking(const CellPoint& anchor, int32_t mode) {
    anchor_ = anchor;
    markingMode_ = mode;
  }
  void EndMarking() { markingMode_ = 0; }
  // A mouse button marks text now (continuous or rectangular).
  bool Marking() const { return markingMode_ != 0; }

  // The selection from the anchor to the cell at the point.
  void ExtendSelectionTo(POINT point);
  // The display's selection removed, with its pause, and the cursor shown.
  void RemoveSelection();
  // Shift with an arrow key steps the moving corner of a keyboard
  // selection (started at the cursor): true for the four arrow keys, also
  // when the corner cannot move.
  bool MarkWithArrowKey(int32_t virtualKey);
  void SelectWordAt(const CellPoint& cell);
  void SendWordAt(const CellPoint& cell);
  // The text cursor hidden while text is marked, and its cell redrawn.
  void HideCursorForMarking();

 private:
  void SelectCells(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t kind);
  struct WordSpan {
    int32_t first;
    int32_t last;
  };
  // The run of word cells (a character other than NUL and blank, not
  // hidden) at or left of the cell; none for a row without one there.
  std::optional<WordSpan> FindWordAt(const CellPoint& cell) const;
  // The pixels of screen cells in view, for invalidating them.
  RECT CellsRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;

  TGuiWindow& view_;
  // 0 none, 1 continuous, 2 rectangular.
  int32_t markingMode_ = 0;
  CellPoint anchor_{};
};

}  // namespace ql
