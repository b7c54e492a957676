// The work buffers of the 3270 display's screen writes and prints: a row
// read back for printing, the rows of a redraw, and the double-byte cells
// of a write, each sized for the largest screen and made zeroed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "api/cellattr.h"

namespace ql::ibm3270 {

class DisplayBuffers {
 public:
  // Cells of the largest screen (62 × 160) and two more; a row and two more.
  static constexpr size_t kScreenCells = 62 * 160 + 2;
  static constexpr size_t kRowCells = 160 + 2;

  // False when some buffer cannot be had.
  bool Allocate();
  void Free();
  bool Allocated() const { return static_cast<bool>(dbcsChars_); }

  char16_t* RowChars() const { return rowChars_.get(); }
  CellAttr* RowAttrs() const { return rowAttrs_.get(); }
  char16_t* RedrawChars() const { return redrawChars_.get(); }
  CellAttr* RedrawAttrs() const { return redrawAttrs_.get(); }
  uint8_t* RedrawMarks() const { return redrawMarks_.get(); }
  char16_t* DbcsChars() const { return dbcsChars_.get(); }
  uint8_t* DbcsRawBytes() const { return dbcsRawBytes_.get(); }
  CellAttr* DbcsAttrs() const { return dbcsAttrs_.get(); }

 private:
  std::unique_ptr<char16_t[]> rowChars_;
  std::unique_ptr<CellAttr[]> rowAttrs_;
  std::unique_ptr<char16_t[]> dbcsChars_;
  std::unique_ptr<uint8_t[]> dbcsRawBytes_;
  std::unique_ptr<CellAttr[]> dbcsAttrs_;
  std::unique_ptr<char16_t[]> redrawChars_;
  std::unique_ptr<CellAttr[]> redrawAttrs_;
  std::unique_ptr<uint8_t[]> redrawMarks_;
};

}  // namespace ql::ibm3270
