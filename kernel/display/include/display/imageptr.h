// Positions in a screen image. ImagePtr stands on screen cells; ExtImagePtr
// can also stand on a history row, whose line it decodes into copies of its
// own. Char() and Attr() reach the cells of the position's row only, and
// only until the image's rows turn (a scroll or resize): move the pointer
// again after one.
#pragma once

#include <cstdint>
#include <vector>

#include "api/cellattr.h"
#include "display/screenimage.h"

namespace ql {

class ImagePtr {
 public:
  // At the position clamped to the screen; the image must have cells.
  ImagePtr(ScreenImage& image, int32_t row, int32_t col);
  virtual ~ImagePtr() = default;
  ImagePtr(const ImagePtr&) = delete;
  ImagePtr& operator=(const ImagePtr&) = delete;

  // A 64-bit position: the row in the low 32 bits, the column in the high.
  virtual void MoveToPacked(uint64_t packed);
  virtual void MoveTo(int32_t row, int32_t col);
  // The same column one row down or up. The caller keeps the position
  // within the image (a step off it stays on the edge row).
  virtual void NextRow();
  virtual void PreviousRow();

  char16_t* Char() const { return charPtr_; }
  CellAttr* Attr() const { return attrPtr_; }
  int32_t Row() const { return row_; }
  int32_t Col() const { return col_; }

 protected:
  ScreenImage& image_;
  int32_t row_ = 0;
  int32_t col_ = 0;
  char16_t* charPtr_ = nullptr;
  CellAttr* attrPtr_ = nullptr;
};

class ExtImagePtr : public ImagePtr {
 public:
  // At the position: a history row (below 0; beyond the oldest line it reads
  // the oldest), or a screen row (clamped to the screen, as the column is).
  ExtImagePtr(ScreenImage& image, int32_t row, int32_t col);

  void MoveTo(int32_t row, int32_t col) override;
  // Column 0 of the next row.
  void NextRow() override;
  // The same column one row up on screen rows below the first; column 0 of
  // the previous row from the first screen row and on history rows.
  void PreviousRow() override;

 private:
  // Stands on another row: a history row is decoded first.
  void EnterRow(int32_t row, int32_t col);
  void PointAt(int32_t col);

  // The decoded history line and its width: the image's when the pointer
  // was made.
  std::vector<char16_t> lineChars_;
  std::vector<CellAttr> lineAttrs_;
  int32_t lineCols_;
};

}  // namespace ql
