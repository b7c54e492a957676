/*
 * Keeps the screen's characters and attributes in flat storage rows and finds them through a row
 * map, so that a scroll moves row numbers and leaves the cells where they are. Some storage rows
 * are spare: a row that leaves for the history is swapped with one of them and waits there to be
 * encoded in a batch. Resize has the waiting rows encoded before it touches the storage, then
 * leaves the map and the spare list numbered afresh.
 */
#include "display/screenimage.h"

#include <algorithm>
#include <numeric>

namespace ql {

bool ScreenImage::IsValidSize(int32_t rows, int32_t cols) {
  return rows >= 1 && rows <= kMaxRows && cols >= 1 && cols <= kMaxCols;
}

void ScreenImage::Resize(int32_t rows, int32_t cols) {
  // An unchanged size returns here too, so the waiting rows stay waiting.
  if (!IsValidSize(rows, cols) || (rows == rows_ && cols == cols_)) return;
  // The rows waiting in the history are read before their storage goes.
  history_.EncodeWaitingRows();
  const size_t cells = StorageCells(rows, cols);
  if (chars_.empty()) {
    chars_.assign(cells, u' ');
    attrs_.assign(cells, ql::kBlankAttr);
  } else if (static_cast<size_t>(rows) * cols == CellTotal()) {
    // The screen's cells in order, read in the new shape.
    PutRowsInOrder();
    // From 24x80 to 48x40 the total stays 1920 cells, so cell 80, once row 1 column 0, is now row
    // 2 column 0.
    chars_.resize(cells, u' ');
    attrs_.resize(cells, ql::kBlankAttr);
  } else {
    std::vector<char16_t> chars(cells, u' ');
    std::vector<CellAttr> attrs(cells, ql::kResizeAttr);
    const int32_t keptCols = std::min(cols_, cols);
    for (int32_t row = 0; row < std::min(rows_, rows); ++row) {
      const size_t from = Index(row, 0);
      const size_t to = static_cast<size_t>(row) * cols;
      std::copy_n(&chars_[from], keptCols, &chars[to]);
      std::copy_n(&attrs_[from], keptCols, &attrs[to]);
      // Columns gained continue the attribute of the row's last old cell; when the screen narrows,
      // this range is empty.
      std::fill(&attrs[to + keptCols], &attrs[to + cols], attrs_[from + cols_ - 1]);
    }
    chars_.swap(chars);
    attrs_.swap(attrs);
  }
  // The storage rows are now in screen order, for the new shape.
  rowMap_.resize(rows);
  std::iota(rowMap_.begin(), rowMap_.end(), 0);
  lineAttrs_.resize(rows, 0);
  rows_ = rows;
  cols_ = cols;
  // Needs the new rows_, since the spare rows are numbered from there.
  NumberSpareRows();
}

void ScreenImage::NumberSpareRows() {
  std::iota(spareRows_.begin(), spareRows_.end(), rows_);
}

// Copies the screen rows only. What the spare rows hold is dropped, so no row may be waiting when
// this runs.
void ScreenImage::PutRowsInOrder() {
  bool inOrder = true;
  for (int32_t row = 0; row < rows_ && inOrder; ++row) inOrder = rowMap_[row] == row;
  if (inOrder) return;
  std::vector<char16_t> chars(chars_.size());
  std::vector<CellAttr> attrs(attrs_.size());
  for (int32_t row = 0; row < rows_; ++row) {
    const size_t from = Index(row, 0);
    const size_t to = static_cast<size_t>(row) * cols_;
    std::copy_n(&chars_[from], cols_, &chars[to]);
    std::copy_n(&attrs_[from], cols_, &attrs[to]);
  }
  chars_.swap(chars);
  attrs_.swap(attrs);
  std::iota(rowMap_.begin(), rowMap_.end(), 0);
  NumberSpareRows();
}

void ScreenImage::RotateRowsUp(int32_t top, int32_t bottom, int32_t lines) {
  std::rotate(rowMap_.begin() + top, rowMap_.begin() + top + lines, rowMap_.begin() + bottom + 1);
}

void ScreenImage::RotateRowsDown(int32_t top, int32_t bottom, int32_t lines) {
  std::rotate(rowMap_.begin() + top, rowMap_.begin() + bottom + 1 - lines, rowMap_.begin() + bottom + 1);
}

uint8_t ScreenImage::GetLineAttr(int32_t row) {
  if (row < 0) return history_.LineFlags(row);
  return row < rows_ ? lineAttrs_[row] : 0;
}

void ScreenImage::ClampWithHistory(int32_t& row, int32_t& col) const {
  // The inner std::max keeps the upper bound from falling below the lower one on an empty image,
  // where std::clamp would be undefined.
  const int32_t top = OldestRow();
  row = std::clamp(row, top, std::max(rows_ - 1, top));
  col = std::clamp(col, 0, std::max(cols_ - 1, 0));
}

bool ScreenImage::IsRectOnScreen(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
  return IsOnScreen(row1, col1) && IsOnScreen(row2, col2);
}

// Both ends count, and the second must not lie before the first: on 80 columns, (4, 10) to (5, 70)
// is 470 - 330 + 1 = 141.
int64_t ScreenImage::CellCount(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
  return Linear(row2, col2) - Linear(row1, col1) + 1;
}

void ScreenImage::AddRowsToHistory(int32_t first, int32_t count, bool withAttrs) {
  for (int32_t row = first; row < first + count; ++row) {
    if (row < 0 || row >= rows_) continue;
    history_.AddLine(cols_, CharAt(row, 0), AttrAt(row, 0), lineAttrs_[row], withAttrs);
  }
}

void ScreenImage::HandRowsToHistory(int32_t first, int32_t count, bool withAttrs) {
  for (int32_t row = std::max(first, 0); row < std::min(first + count, rows_); ++row) {
    // The history encodes every row that waits at once, so the spare rows
    // that wait are the first WaitingRows() of them and the others are
    // free; when none is free, the batch is encoded.
    if (history_.WaitingRows() == kSpareRows) history_.EncodeWaitingRows();
    int32_t& spare = spareRows_[history_.WaitingRows()];
    // After the swap, spare names the storage the screen row gave up, and that is what the history
    // takes. The screen row now shows whatever the spare storage held until it is written.
    std::swap(spare, rowMap_[row]);
    const size_t start = static_cast<size_t>(spare) * cols_;
    history_.TakeRow(cols_, &chars_[start], &attrs_[start], lineAttrs_[row], withAttrs);
  }
}

}  // namespace ql
