/*
 * Allocates and releases the work arrays for one row, a screen redraw and double-byte runs. They
 * come zeroed, and exhausted memory gives a null array. Allocate answers true only if it got all
 * of them; after a failure the others stay held until Free or another Allocate, so callers must
 * test the result or the pointers.
 */
#include "term3270/displaybuffers.h"

#include <new>

namespace ql::ibm3270 {

namespace {

template <typename T>
std::unique_ptr<T[]> ZeroedArray(size_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

}  // namespace

bool DisplayBuffers::Allocate() {
  rowChars_ = ZeroedArray<char16_t>(kRowCells);
  rowAttrs_ = ZeroedArray<CellAttr>(kRowCells);
  redrawChars_ = ZeroedArray<char16_t>(kScreenCells);
  redrawAttrs_ = ZeroedArray<CellAttr>(kScreenCells);
  redrawMarks_ = ZeroedArray<uint8_t>(kScreenCells);
  dbcsChars_ = ZeroedArray<char16_t>(kScreenCells);
  dbcsRawBytes_ = ZeroedArray<uint8_t>(2 * kScreenCells);
  dbcsAttrs_ = ZeroedArray<CellAttr>(kScreenCells);
  return rowChars_ && rowAttrs_ && redrawChars_ && redrawAttrs_ && redrawMarks_ && dbcsChars_ && dbcsRawBytes_ &&
         dbcsAttrs_;
}

void DisplayBuffers::Free() {
  rowChars_.reset();
  rowAttrs_.reset();
  redrawChars_.reset();
  redrawAttrs_.reset();
  redrawMarks_.reset();
  dbcsChars_.reset();
  dbcsRawBytes_.reset();
  dbcsAttrs_.reset();
}

}  // namespace ql::ibm3270
