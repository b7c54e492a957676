// The window read back for the host by the read format.
#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"
#include "blockstore/window.h"

namespace ql::block {
namespace {

// The read formats.
constexpr int32_t kFieldsOrRows = 0;
constexpr int32_t kWithAddresses = 1;
constexpr int32_t kPageImage = 2;
// The kinds of the window's field read-back.
constexpr int32_t kAllFields = 0;
constexpr int32_t kUnprotectedFields = 1;
constexpr int32_t kModifiedFields = 2;

}  // namespace

// The walk starts at the page's first field, not at the window's top, so fields above a scrolled
// window are read too. A page without fields reads nothing.
void BlockWindow::ReadFields(int32_t kind) {
  const BlockMemory* memory = Memory();
  if (!memory) return;
  const BlockFieldList& fields = memory->Fields();
  const BlockField* first = fields.First(pageKey_);
  const BlockField* field = first;
  while (field) {
    // A modified implicit field is left out of the modified kind, though the kind for all fields
    // reads it.
    const bool read = kind == kAllFields || (kind == kUnprotectedFields && !field->isProtected) ||
                      (kind == kModifiedFields && field->modified && !field->implicit);
    if (read) memory->ReadFieldData(*field);
    // Tested after the read, so the field holding the window's bottom right cell is still read
    // before the walk stops.
    if (field->Contains(pageKey_, memoryBottom_, memoryRight_)) break;
    field = fields.Next(field, pageKey_);
    // Ends the loop where Next comes round to the field the walk began with.
    if (field == first) break;
  }
}

// With addresses the window is read from its first cell to the cursor.
void BlockWindow::ReadBack(int32_t kind) {
  if (!Memory()) return;
  if (screen_.Options().readFormat == kWithAddresses)
    Memory()->ReadWithAddresses(memoryTop_, memoryLeft_, cursorRow_ + memoryTop_, cursorColumn_ + memoryLeft_, kind);
  else
    ReadBackRegion(0, 0, Height() - 1, Width() - 1, kind);
}

void BlockWindow::ReadBackRegion(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind) {
  const BlockMemory* memory = Memory();
  if (!memory) return;
  // The arguments are window positions and the memory takes its own: row 3 with the window's top
  // at 10 is memory row 13.
  int32_t first = row + memoryTop_;
  int32_t firstColumn = column + memoryLeft_;
  const int32_t last = endRow + memoryTop_;
  const int32_t lastColumn = endColumn + memoryLeft_;
  const int32_t format = screen_.Options().readFormat;
  // In block mode the region is ignored and the fields decide what is read; outside it the kind is
  // ignored. A format other than the three reads nothing.
  if (format == kFieldsOrRows) {
    if (blockMode_)
      ReadFields(kind);
    else
      memory->ReadUnformatted(first, firstColumn, last, lastColumn);
  } else if (format == kWithAddresses) {
    memory->FindMessageStart(first, firstColumn);
    memory->ReadWithAddresses(first, firstColumn, last, lastColumn, kind);
  } else if (format == kPageImage) {
    memory->ReadFields(pageKey_, first, firstColumn, last, lastColumn, kind);
  }
}

}  // namespace ql::block
