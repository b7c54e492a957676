// The window's side of the display's selection: a mouse marking from its
// anchor to the pointer (a stream in reading order, or a rectangle), the
// word at a cell, selecting a range, removing the selection, and marking
// with Shift and the arrow keys; the text cursor hides while text is
// marked, and what is marked is offered to other programs.
#include <algorithm>
#include <utility>

#include "api/cellattr.h"
#include "gui/guiwindow.h"
#include "macros/keystringoptions.h"
#include "session/session.h"

namespace ql {
namespace {

// The source tag of key text from the mouse.
constexpr uint32_t kMouseKeyTextTag = 3;
// The session's pause while text is marked.
constexpr uint32_t kPauseMarking = 1;

}  // namespace

void TGuiWindowSelection::ExtendSelectionTo(POINT point) {
  CellPoint start = anchor_;
  CellPoint end = view_.PointToCell(point.x, point.y);
  TextSelection& selection = view_.display_.Selection();
  const int32_t lastCol = view_.image_.Cols() - 1;
  if (markingMode_ == kSelectionStream) {
    // A cell is in the selection when the pointer passed its middle.
    const bool endFirst = end.row < start.row || (end.row == start.row && end.col < start.col);
    const bool sameCell = end.row == start.row && end.col == start.col;
    if (endFirst || (sameCell && !start.beforeMiddle && end.beforeMiddle)) std::swap(start, end);
    if (!start.beforeMiddle && ++start.col > lastCol) {
      start.col = 0;
      ++start.row;
    }
    if (end.beforeMiddle && --end.col < 0) {
      end.col = lastCol;
      --end.row;
    }
    const bool empty = (start.row == end.row && end.col < start.col) ||
                       (start.row == end.row + 1 && start.col == 0 && end.col == lastCol);
    if (empty)
      selection.Clear();
    else
      selection.Set(start.row, start.col, end.row, end.col, kSelectionStream);
  } else if (markingMode_ == kSelectionRect) {
    // The columns only: the rows stay as they are.
    if (end.col < start.col || (end.col == start.col && !start.beforeMiddle && end.beforeMiddle)) {
      std::swap(start.col, end.col);
      std::swap(start.beforeMiddle, end.beforeMiddle);
    }
    if (!start.beforeMiddle) ++start.col;
    if (end.beforeMiddle) --end.col;
    if (end.col >= start.col)
      selection.Set(start.row, start.col, end.row, end.col, kSelectionRect);
    else
      selection.Clear();
  }
}

RECT TGuiWindowSelection::CellsRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
  const POINT topLeft = view_.CellToPoint(row1, col1);
  const POINT bottomRight = view_.CellToPoint(row2 + 1, col2 + 1);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void TGuiWindowSelection::HideCursorForMarking() {
  view_.display_.Cursor().hiddenByView = true;
  view_.OnCursorChanged();
}

void TGuiWindowSelection::SelectCells(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t kind) {
  RemoveSelection();
  view_.display_.Selection().Set(row1, col1, row2, col2, kind);
  if (!view_.display_.Selection().Active() || !view_.window_) return;
  view_.owner_.OfferMarkedText();
  HideCursorForMarking();
  const RECT cells = kind == kSelectionRect ? CellsRect(row1, col1, row2, col2)
                                            : CellsRect(row1, 0, row2, view_.image_.Cols() - 1);
  InvalidateRect(view_.window_, &cells, FALSE);
}

void TGuiWindowSelection::RemoveSelection() {
  TextSelection& selection = view_.display_.Selection();
  if (!selection.Active()) return;
  selection.Clear();
  view_.session_.RemovePauseFlags(kPauseMarking);
  TextCursor& cursor = view_.display_.Cursor();
  cursor.hiddenByView = false;
  cursor.redraw = true;
  if (view_.window_) InvalidateRect(view_.window_, &view_.textRect_, FALSE);
}

std::optional<TGuiWindowSelection::WordSpan> TGuiWindowSelection::FindWordAt(const CellPoint& cell) const {
  const int32_t cols = view_.image_.Cols();
  if (cell.col >= cols || cell.row >= view_.image_.Rows() || cell.row < view_.image_.OldestRow()) return std::nullopt;
  ExtImagePtr cells(view_.image_, cell.row, 0);
  const char16_t* chars = cells.Char();
  const CellAttr* attrs = cells.Attr();
  // Hidden characters are never part of a word.
  const auto isWord = [&](int32_t col) {
    return chars[col] != 0 && chars[col] != u' ' && (attrs[col].flags & kCellHidden) == 0;
  };
  int32_t col = cell.col;
  if (col < 0) {
    col = 0;
    while (col < cols && !isWord(col)) ++col;
    if (col >= cols) return std::nullopt;
  } else {
    while (col > 0 && !isWord(col)) --col;
    if (!isWord(col)) return std::nullopt;
  }
  WordSpan word{col, col};
  while (word.first > 0 && isWord(word.first - 1)) --word.first;
  while (word.last < cols - 1 && isWord(word.last + 1)) ++word.last;
  return word;
}

void TGuiWindowSelection::SelectWordAt(const CellPoint& cell) {
  if (const std::optional<WordSpan> word = FindWordAt(cell))
    SelectCells(cell.row, word->first, cell.row, word->last, kSelectionStream);
}

// The word is the host's text: it is typed as it stands, never read as a
// key macro that could run programs or scripts.
void TGuiWindowSelection::SendWordAt(const CellPoint& cell) {
  const std::optional<WordSpan> word = FindWordAt(cell);
  if (!word) return;
  ExtImagePtr cells(view_.image_, cell.row, 0);
  const std::u16string text(cells.Char() + word->first, cells.Char() + word->last + 1);
  view_.session_.ProcessKeyText(text, kMouseKeyTextTag, KEYSTRING_PLAIN_TEXT);
}

bool TGuiWindowSelection::MarkWithArrowKey(int32_t virtualKey) {
  if (virtualKey < VK_LEFT || virtualKey > VK_DOWN) return false;
  TextSelection& selection = view_.display_.Selection();
  if (!selection.Active()) {
    const TextCursor& cursor = view_.display_.Cursor();
    selection.Start(cursor.Row(), cursor.Col(), view_.owner_.GuiProperties()->KeyMarkMode);
    HideCursorForMarking();
  }
  SelectionDirtyRect dirty{};
  bool moved = false;
  switch (virtualKey) {
    case VK_LEFT:
      moved = selection.ExtendLeft(dirty);
      break;
    case VK_UP:
      moved = selection.ExtendUp(dirty);
      break;
    case VK_RIGHT:
      moved = selection.ExtendRight(dirty);
      break;
    default:
      moved = selection.ExtendDown(dirty);
      break;
  }
  if (moved) view_.Invalidate(false);
  view_.owner_.UpdateSelectionPause();
  view_.owner_.OfferMarkedText();
  return true;
}

}  // namespace ql
