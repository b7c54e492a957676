// The characters of a session's screen: rows x cols cells, each one UTF-16
// code unit and one CellAttr, and one line-attribute byte per row. The cells
// live in two blocks of storage rows (characters, attributes) that screen
// rows reach through a row map, so that a scroll turns the map and refills
// only the rows it brings in; a row's cells are contiguous, but the next
// screen row's cells need not follow them. Line attributes are a plain array
// by screen row. The image owns the scroll-back history, whose lines readers
// address as negative rows (-1 the newest). A few storage rows beyond the
// screen's let a scroll hand the rows it takes off the screen to the
// history as they are, to be encoded there a batch at a time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "display/historybuffer.h"

namespace ql {

class ScreenImage {
 public:
  static constexpr int32_t kMaxRows = ql::kMaxScreenRows;
  static constexpr int32_t kMaxCols = ql::kMaxScreenCols;

  ScreenImage() = default;
  ScreenImage(const ScreenImage&) = delete;
  ScreenImage& operator=(const ScreenImage&) = delete;

  // True for a size the image can take: 1 to kMaxRows rows, 1 to kMaxCols
  // columns.
  static bool IsValidSize(int32_t rows, int32_t cols);
  // Gives the image a new size (a valid one; others are ignored). The same
  // cell count keeps the cells in linear order; an empty image fills with
  // blanks and kBlankAttr; otherwise rows and columns that stay keep their
  // cells, columns added to a kept row take the attribute of its last old
  // column, and other new cells are blanks with kResizeAttr. Line
  // attributes of kept rows stay, new ones are 0.
  void Resize(int32_t rows, int32_t cols);

  int32_t Rows() const { return rows_; }
  int32_t Cols() const { return cols_; }
  size_t CellTotal() const { return static_cast<size_t>(rows_) * cols_; }

  // Addresses of a cell on the screen (the position must be on it) and of
  // a screen row's line attribute. A cell address reaches the cells of its
  // own row only, and only until the rows next turn (RotateRows*, Resize).
  char16_t* CharAt(int32_t row, int32_t col) { return &chars_[Index(row, col)]; }
  CellAttr* AttrAt(int32_t row, int32_t col) { return &attrs_[Index(row, col)]; }
  const char16_t* CharAt(int32_t row, int32_t col) const { return &chars_[Index(row, col)]; }
  const CellAttr* AttrAt(int32_t row, int32_t col) const { return &attrs_[Index(row, col)]; }
  uint8_t* LineAttrAt(int32_t row) { return &lineAttrs_[row]; }
  const uint8_t* LineAttrAt(int32_t row) const { return &lineAttrs_[row]; }
  // A screen row's line attribute; for a negative row the flags byte of
  // that history line; 0 for any other row.
  uint8_t GetLineAttr(int32_t row);

  // Into [0, rows-1] and [0, cols-1]. (Inline: every change notification
  // clamps its region.)
  void Clamp(int32_t& row, int32_t& col) const {
    row = std::clamp(row, 0, std::max(rows_ - 1, 0));
    col = std::clamp(col, 0, std::max(cols_ - 1, 0));
  }
  // The same, the rows reaching down to the oldest history line while the
  // history is on.
  void ClampWithHistory(int32_t& row, int32_t& col) const;
  // A negative row or column reads as a large unsigned one: one compare
  // each.
  bool IsOnScreen(int32_t row, int32_t col) const {
    return static_cast<uint32_t>(row) < static_cast<uint32_t>(rows_) &&
           static_cast<uint32_t>(col) < static_cast<uint32_t>(cols_);
  }
  bool IsRectOnScreen(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;
  // Cells of the stream region from the first position to the second,
  // both included (negative when the second lies before the first).
  int64_t CellCount(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;
  // The linear position of a cell: row times cols plus col. It orders
  // cells and counts them; it is not a storage offset.
  int64_t Linear(int32_t row, int32_t col) const { return static_cast<int64_t>(row) * cols_ + col; }
  // Calls visit(row, col, cells) for the pieces, one per row and in order,
  // of the `count` cells from linear position `first` on, which must all be
  // on the screen.
  template <typename Visit>
  void ForEachRowPiece(int64_t first, int64_t count, Visit&& visit) const {
    auto row = static_cast<int32_t>(first / cols_);
    auto col = static_cast<int32_t>(first % cols_);
    while (count > 0) {
      const auto cells = static_cast<int32_t>(std::min<int64_t>(count, cols_ - col));
      visit(row, col, cells);
      count -= cells;
      ++row;
      col = 0;
    }
  }

  // Turn the cells of the screen rows top to bottom (on the screen,
  // top <= bottom) by `lines` (0 to bottom - top + 1): up brings row
  // top + lines to top and the first `lines` rows to the bottom, down the
  // reverse. Only the row map changes; line attributes stay where they are.
  void RotateRowsUp(int32_t top, int32_t bottom, int32_t lines);
  void RotateRowsDown(int32_t top, int32_t bottom, int32_t lines);

  // Appends `count` screen rows from `first` on to the history, in order.
  void AddRowsToHistory(int32_t first, int32_t count, bool withAttrs);
  // The same for rows whose every cell the caller writes at once (those a
  // scroll turns to the bottom and fills): the rows' storage waits in the
  // history as it is, and the screen rows take spare storage rows, whose
  // cells hold what an earlier row left there.
  void HandRowsToHistory(int32_t first, int32_t count, bool withAttrs);
  int32_t SetHistoryCapacity(uint32_t bytes) { return history_.SetCapacity(bytes); }
  uint32_t HistoryCapacity() const { return history_.Capacity(); }
  uint32_t HistoryLineCount() const { return history_.LineCount(); }
  HistoryBuffer& History() { return history_; }
  // Whether history rows exist for readers and rows are copied into it.
  bool HistoryEnabled() const { return historyEnabled_; }
  // The oldest row readers may reach: the oldest history line while the
  // history is on, else 0.
  int32_t OldestRow() const { return historyEnabled_ ? -static_cast<int32_t>(history_.LineCount()) : 0; }
  void SetHistoryEnabled(bool enabled) { historyEnabled_ = enabled; }

 private:
  // Storage rows beyond the screen's, as many as rows can wait in the
  // history.
  static constexpr int32_t kSpareRows = HistoryBuffer::kWaitingRows;

  size_t Index(int32_t row, int32_t col) const { return static_cast<size_t>(rowMap_[row]) * cols_ + col; }
  static size_t StorageCells(int32_t rows, int32_t cols) { return static_cast<size_t>(rows + kSpareRows) * cols; }
  // Lays the storage rows out in screen order and the map out as identity.
  void PutRowsInOrder();
  // The spare storage rows, after the screen's, all free.
  void NumberSpareRows();

  int32_t rows_ = 0;
  int32_t cols_ = 0;
  std::vector<char16_t> chars_;
  std::vector<CellAttr> attrs_;
  // Screen row -> storage row of chars_ and attrs_.
  std::vector<int32_t> rowMap_;
  std::vector<uint8_t> lineAttrs_;
  // Spare storage rows: the first history_.WaitingRows() of them wait in
  // the history, the others are free.
  std::array<int32_t, kSpareRows> spareRows_{};
  // Mutable because reading it encodes the rows that wait: its lines are
  // the same before and after.
  mutable HistoryBuffer history_;
  bool historyEnabled_ = false;
};

}  // namespace ql
