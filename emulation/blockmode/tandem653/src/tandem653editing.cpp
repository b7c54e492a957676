// The host's erasures and edits of the page: to the end of the line or the
// page, the whole page, a region, and the lines and characters at the
// buffer address.
#include "blockstore/field.h"
#include "hostparameters.h"
#include "tandem653/tandem653ex.h"

namespace ql::tandem {
namespace {

// Erasures from the write position; the line's keeping the cells'
// attributes, the page's the protected cells too.
constexpr int32_t kFromPosition = 2;
constexpr int32_t kLineFill = 2;
constexpr int32_t kPageFill = 3;

}  // namespace

void Tandem653EmEx::OnEraseToEnd() {
  if (InBlockMode())
    store.EraseDisplay(kFromPosition, u' ', currentAttribute, kPageFill);
  else
    store.ClearScreen(kFromPosition, u' ', currentAttribute);
}

// In conversational mode the host writes at the cursor, and erases from it.
void Tandem653EmEx::OnEraseToLineEnd() {
  if (!InBlockMode()) store.SetBufferAddress(store.CursorRow(), store.CursorColumn());
  store.EraseLine(kFromPosition, u' ', currentAttribute, kLineFill);
}

// The whole memory cleared and the window back at its origin.
void Tandem653EmEx::OnClearPage() { store.ClearMemoryToOrigin(u' '); }

void Tandem653EmEx::EraseRegion(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  if (block::CellPosition{endRow, endColumn} < block::CellPosition{row, column}) return;
  store.Erase(row, column, endRow, endColumn, u' ', currentAttribute, false);
}

void Tandem653EmEx::OnEraseRegion(const ControlParameters& parameters) {
  EraseRegion(PositionParameter(parameters, 0), PositionParameter(parameters, 1), PositionParameter(parameters, 2),
              PositionParameter(parameters, 3));
}

void Tandem653EmEx::OnEraseRegionNumbers(const ControlParameters& parameters) {
  EraseRegion(parameters.Number(0) - 1, parameters.Number(1) - 1, parameters.Number(2) - 1, parameters.Number(3) - 1);
}

// From the last column of a row but the last, the new line goes below it.
void Tandem653EmEx::OnInsertLine() {
  int32_t row = store.BufferRow();
  if (store.BufferColumn() == store.MemoryColumns() - 1 && row < store.WindowHeight() - 1) ++row;
  store.InsertLine(row);
}

void Tandem653EmEx::OnDeleteLine() { store.DeleteLine(store.BufferRow()); }

void Tandem653EmEx::OnInsertSpace() { store.InsertChar(store.BufferRow(), store.BufferColumn(), u' ', 1, true); }

void Tandem653EmEx::OnDeleteCharacter() { store.DeleteChar(store.BufferRow(), store.BufferColumn(), 1); }

}  // namespace ql::tandem
