// The display's selection as host programs and the emulation module set
// and read it.
#include "display/display.h"
#include "framework/kernelerrors.h"

namespace {

// What the emulation module is asked to adjust: the start and the end of a
// selection.
constexpr uint32_t kEmulationMsgSelectionEnd = 8423;
constexpr uint32_t kEmulationMsgSelectionStart = 8424;
constexpr int32_t kSelectAnything = 3;

bool Usable(const SelectionAdjustRecord* record) { return record && record->size == sizeof(SelectionAdjustRecord); }

}  // namespace

int32_t TDisplay::Select(int32_t flags) {
  if (flags & kSelectAnything) {
    selection_.SelectAll(flags);
  } else {
    selection_.Clear();
    if (cursor_.Visible()) {
      cursor_.hiddenByView = false;
      cursor_.redraw = true;
    }
  }
  view_->OnRepaintAll();
  return TE_OK;
}

int32_t TDisplay::SelectRegion(const DispSelectionRecord& record) {
  if (record.kind != kSelectionNone)
    selection_.Set(record.firstRow, record.firstColumn, record.lastRow, record.lastColumn, record.kind);
  else
    selection_.Clear();
  view_->OnRepaintAll();
  return TE_OK;
}

int32_t TDisplay::GetSelect(DispSelectionRecord& record) const {
  int32_t kind = kSelectionNone;
  int32_t row1 = 0;
  int32_t col1 = 0;
  int32_t row2 = 0;
  int32_t col2 = 0;
  if (selection_.GetRange(kind, row1, col1, row2, col2)) {
    record.firstRow = row1;
    record.firstColumn = col1;
    record.lastRow = row2;
    record.lastColumn = col2;
  } else {
    kind = kSelectionNone;
  }
  record.kind = kind;
  return TE_OK;
}

bool TDisplay::GetSelection(int32_t& kind, int32_t& row1, int32_t& col1, int32_t& row2, int32_t& col2) const {
  return selection_.GetRange(kind, row1, col1, row2, col2);
}

int32_t TDisplay::SelectionStartMsg(WPARAM wParam, SelectionAdjustRecord* record) {
  if (!Usable(record)) return TE_FAIL;
  const std::optional<int32_t> answer = session_.AskEmulation(kEmulationMsgSelectionStart, wParam, record);
  if (!answer || *answer != 0) {
    record->mode = 0;
    record->row1 = record->row2;
    record->col1 = record->col2;
  }
  return TE_OK;
}

int32_t TDisplay::SelectionEndMsg(WPARAM wParam, SelectionAdjustRecord* record) {
  if (!Usable(record)) return TE_FAIL;
  const std::optional<int32_t> answer = session_.AskEmulation(kEmulationMsgSelectionEnd, wParam, record);
  if (answer && *answer == 0) return TE_OK;
  if (record->mode != 0) return TE_FAIL;
  record->row2 = record->row1;
  record->col2 = record->col1;
  return TE_OK;
}
