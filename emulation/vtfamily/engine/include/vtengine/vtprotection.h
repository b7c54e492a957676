// The protection marks of the screen's cells (DECSCA): one per cell of the
// screen's rows and of the status line below them, numbered in reading
// order (row * columns + column), kept in step with every change of the
// cells. Until a cell is first marked protected, every operation but a mark
// does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ql::vt {

class ProtectionMap {
 public:
  // Room for `cells` marks, so that sizes within it never allocate; throws
  // std::bad_alloc when there is no memory for it.
  void Reserve(size_t cells) { marks_.reserve(cells); }
  // Frees the marks; the map is empty until the next Resize.
  void Release();
  // A screen of `rows` rows (and the status line) by `columns`: the marks
  // of the cells both sizes share stay, every other cell is unprotected.
  void Resize(int32_t rows, int32_t columns);

  // Whether any cell may be protected.
  bool Any() const { return any_; }
  // The mark of a cell; false outside the map.
  bool IsProtected(int32_t row, int32_t column) const;
  // The `count` cells from (row, column) on take the mark.
  void Mark(int32_t row, int32_t column, int32_t count, bool protect) {
    if (protect || any_) Write(row, column, count, protect);
  }
  void Clear(int64_t first, int64_t cells);
  // Moves the marks of the cells first to first + cells - 1 by `by` cells
  // toward the first (or the last); the cells left behind are unprotected.
  void Shift(int64_t first, int64_t cells, bool towardFirst, int64_t by);
  // Calls visit(first, last) for each run of unprotected cells from `first`
  // to `last`, in order.
  template <typename Visit>
  void ForEachUnprotectedRun(int64_t first, int64_t last, Visit&& visit) const {
    if (!any_) {
      if (first <= last) visit(first, last);
      return;
    }
    for (int64_t cell = first; cell <= last;) {
      if (marks_[cell]) {
        ++cell;
        continue;
      }
      int64_t end = cell;
      while (end < last && !marks_[end + 1]) ++end;
      visit(cell, end);
      cell = end + 1;
    }
  }

 private:
  void Write(int32_t row, int32_t column, int32_t count, bool protect);

  std::vector<uint8_t> marks_;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
  bool any_ = false;
};

}  // namespace ql::vt
