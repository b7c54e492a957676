// What the window tells of itself: a cell's details, the cell at a point,
// the grid in view, and the key mnemonic HLLAPI sends.
#include <algorithm>

#include "api/cellattr.h"
#include "framework/kernelerrors.h"
#include "gui/guiwindow.h"

namespace ql {

int32_t TGuiWindow::GetCellInfo(CellInfoRecord* record) {
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(CellInfoRecord)) return TE_WRONGSIZE;
  if (record->row < 0 || record->row >= image_.Rows() || record->column < 0 || record->column >= image_.Cols())
    return TE_COORD_OUT_OF_RANGE;
  const uint8_t lineBits = *image_.LineAttrAt(record->row) & kLineWideMask;
  if (lineBits) record->column /= 2;
  char16_t drawn = *image_.CharAt(record->row, record->column);
  const CellAttr attribute = *image_.AttrAt(record->row, record->column);
  uint8_t slot = 0;
  painter_.MapCharacter(drawn, slot);
  record->character = drawn;
  record->fontSlot = slot;
  record->lineAttribute = *image_.LineAttrAt(record->row);
  record->cellFlags = attribute.flags;
  record->colours[0] = attribute.colour1;
  record->colours[1] = attribute.colour2;
  std::fill(std::begin(record->faceName), std::end(record->faceName), u'\0');
  if (slot < fonts_.SlotCount()) {
    int32_t style = lineBits;
    if (attribute.flags & kCellDoubleWidth)
      style = style == 0 ? FontKey::kDoubleWidth : style | FontKey::kDoubledCharacter;
    if (HFONT font = fonts_.FontFor(FontKey{slot, style})) {
      HDC dc = GetDC(window_);
      if (dc) {
        const HGDIOBJ old = SelectObject(dc, font);
        GetTextFaceW(dc, static_cast<int>(std::size(record->faceName)), record->faceName);
        record->faceName[std::size(record->faceName) - 1] = u'\0';
        SelectObject(dc, old);
        ReleaseDC(window_, dc);
      }
    }
  }
  record->cellHeight = cellHeight_;
  record->cellWidth = cellWidth_;
  return TE_OK;
}

int32_t TGuiWindow::CellFromPoint(CellFromPointRecord* record) {
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(CellFromPointRecord)) return TE_WRONGSIZE;
  const CellPoint cell = PointToCell(record->x, record->y);
  record->row = cell.row;
  record->column = cell.col;
  return TE_OK;
}

int32_t TGuiWindow::GetDisplayInfo(DispDisplayInfoRecord* record) {
  record->rows = image_.Rows();
  record->columns = image_.Cols();
  record->visibleRows = visibleRows_;
  record->visibleColumns = visibleCols_;
  record->firstVisibleRow = firstRow_;
  record->firstVisibleColumn = firstCol_;
  record->historyLines = static_cast<int32_t>(image_.History().LineCount());
  return TE_OK;
}

const KeyNameEntry* TGuiWindow::FindKeyMnemonic(const char16_t* text, int32_t length) const {
  return ql::FindKeyMnemonic(display_.KeyNameTable(), text, length);
}

}  // namespace ql
