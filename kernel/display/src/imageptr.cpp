/*
 * Moves a position over the screen image and keeps the addresses of its character and attribute in
 * step with it. The extended form also accepts negative rows, which are history lines: entering
 * one decodes it into the object's own line buffers, and the addresses then point there instead of
 * into the image.
 */
#include "display/imageptr.h"

#include <algorithm>

namespace ql {

ImagePtr::ImagePtr(ScreenImage& image, int32_t row, int32_t col) : image_(image) {
  if (image_.CellTotal() > 0) ImagePtr::MoveTo(row, col);
}

void ImagePtr::MoveToPacked(uint64_t packed) {
  // The low half is the row and the high half the column: 0x0000000500000002 is row 2, column 5.
  MoveTo(static_cast<int32_t>(packed & 0xFFFFFFFF), static_cast<int32_t>(packed >> 32));
}

void ImagePtr::MoveTo(int32_t row, int32_t col) {
  image_.Clamp(row, col);
  row_ = row;
  col_ = col;
  charPtr_ = image_.CharAt(row, col);
  attrPtr_ = image_.AttrAt(row, col);
}

// Rows are reached through the image's row map, never by stepping a cell
// address over a row's length.
void ImagePtr::NextRow() { ImagePtr::MoveTo(row_ + 1, col_); }

void ImagePtr::PreviousRow() { ImagePtr::MoveTo(row_ - 1, col_); }

ExtImagePtr::ExtImagePtr(ScreenImage& image, int32_t row, int32_t col)
    : ImagePtr(image, 0, 0), lineCols_(image.Cols()) {
  EnterRow(row, col);
}

void ExtImagePtr::EnterRow(int32_t row, int32_t col) {
  row_ = row;
  if (row < 0) {
    // Blanks go in first, so cells that ReadLine leaves alone do not show the previous line.
    lineChars_.assign(lineCols_, u' ');
    lineAttrs_.assign(lineCols_, ql::kBlankAttr);
    image_.History().ReadLine(row, lineChars_.data(), lineAttrs_.data(), lineCols_);
  }
  PointAt(col);
}

void ExtImagePtr::PointAt(int32_t col) {
  if (row_ < 0) {
    col_ = std::clamp(col, 0, std::max(lineCols_ - 1, 0));
    charPtr_ = lineChars_.empty() ? nullptr : &lineChars_[col_];
    attrPtr_ = lineAttrs_.empty() ? nullptr : &lineAttrs_[col_];
  } else if (image_.CellTotal() > 0) {
    col_ = col;
    image_.Clamp(row_, col_);
    charPtr_ = image_.CharAt(row_, col_);
    attrPtr_ = image_.AttrAt(row_, col_);
  }
}

void ExtImagePtr::MoveTo(int32_t row, int32_t col) {
  if (row != row_) {
    EnterRow(row, col);
  } else if (col != col_) {
    PointAt(col);
  }
}

void ExtImagePtr::NextRow() { MoveTo(row_ + 1, 0); }

// The column is kept only while the target is a screen row; from row 0 upwards it restarts at 0.
void ExtImagePtr::PreviousRow() { MoveTo(row_ - 1, row_ >= 1 ? col_ : 0); }

}  // namespace ql
