// The window's cells for the kernel's field requests, and printing.
#include <algorithm>
#include <array>

#include "framework/controlchars.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {
namespace {

// The most characters a printed row gives.
constexpr int32_t kPrintedRow = 200;

}  // namespace

// The request counts its rows from the page's top, not from the band, so scrolling does not change
// which cells it names.
int32_t BlockWindow::ReadCells(const CellRequest& request) const {
  return memory_->ReadCells(pageTop_ + request.row, request.column + memoryLeft_, request.count, request.characters,
                            request.attributes, request.flags);
}

// The request's position merely picks the field; reading starts at the field's data whatever cell
// inside it was named. The request is taken by value because it is rewritten on the way.
int32_t BlockWindow::ReadFieldCells(CellRequest request) const {
  const BlockField* field =
      memory_->Fields().FindAt(page_, pageTop_ + request.row, request.column + memoryLeft_, false);
  if (!field) return 0;
  // Turned back to page rows because ReadCells adds the page's top again.
  const CellPosition data = ToPage(field->DataStart(Columns(), true));
  request.row = data.row;
  request.column = data.column;
  // One cell of the length is the attribute cell, which holds no data: asking for 50 cells of a
  // field of length 11 gives 10.
  request.count = static_cast<int32_t>(std::clamp<int64_t>(request.count, 0, field->length - 1));
  return ReadCells(request);
}

int32_t BlockWindow::WriteFieldCells(CellRequest request) {
  const BlockField* field =
      memory_->Fields().FindAt(page_, pageTop_ + request.row, request.column + memoryLeft_, false);
  if (!field) return 0;
  // Left in memory coordinates, unlike in ReadFieldCells, because the memory is called directly.
  const CellPosition data = field->DataStart(Columns(), true);
  const int32_t count = static_cast<int32_t>(std::clamp<int64_t>(request.count, 0, field->length - 1));
  const int32_t written = memory_->WriteCells(data.row, data.column, count, request.characters, nullptr, nullptr);
  if (written > 0) {
    // Finds the last row touched when the text runs over a row's end: 20 cells from {3, 70} in 80
    // columns end at index 329, so rows 3 and 4 are repainted.
    const int64_t last = int64_t{data.row} * Columns() + data.column + written - 1;
    Repaint(data.row - memoryTop_, 0, static_cast<int32_t>(last / Columns()) - memoryTop_, Width() - 1);
  }
  return written;
}

// The printer must already be open, since nothing here opens it, and it is closed at the end.
void BlockWindow::Print(int32_t flags) {
  if (!screen_->PrinterOpen()) return;
  const char16_t formFeed = kFf;
  if (flags & kPrintFormFeedBefore) screen_->PrinterWrite(&formFeed, 1);
  int32_t lastRow = memory_->Rows() - 1;
  // An earlier last row applies just when the band starts at memory row 0; otherwise printing runs
  // to the memory's end.
  if (!(flags & kPrintToMemoryEnd) && memoryTop_ == 0)
    lastRow = (flags & kPrintToCursorRow) ? memoryTop_ + cursorRow_ : pageTop_ + bufferRow_;
  const int32_t width = std::min(kPrintedRow, Columns() - memoryLeft_);
  // Two places beyond the widest row hold its carriage return and line feed.
  std::array<char16_t, kPrintedRow + 2> line{};
  for (int32_t row = memoryTop_; row <= lastRow; ++row) {
    const int32_t copied = (flags & kPrintUnprotectedOnly)
                               ? memory_->CopyCharsUnprotected(row, memoryLeft_, width, line.data())
                               : memory_->CopyChars(row, memoryLeft_, width, line.data());
    line[copied] = kCr;
    line[copied + 1] = kLf;
    screen_->PrinterWrite(line.data(), static_cast<size_t>(copied) + 2);
  }
  if (flags & kPrintFormFeedAfter) screen_->PrinterWrite(&formFeed, 1);
  screen_->PrinterClose();
}

}  // namespace ql::t27
