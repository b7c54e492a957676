// The display's selection as host programs and the emulation module set
// and read it.
#include "display/display.h"
#include "framework/kernelerrors.h"

namespace ql {

namespace {

constexpr int32_t kSelectAnything = 3;

bool Usable(const CoordinateRecord* record) { return record && record->size == sizeof(CoordinateRecord); }

}  // namespace

int32_t TDisplay::Select(int32_t flags) {
  if (flags & kSelectAnything)
    selection_.SelectAll(flags);
  else
    ClearSelection();
  view_->OnRepaintAll();
  return TE_OK;
}

void TDisplay::ClearSelection() {
  selection_.Clear();
  if (cursor_.Visible()) {
    cursor_.hiddenByView = false;
    cursor_.redraw = true;
  }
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
  // Without a selection only the kind is written.
  if (!selection_.GetRange(record.kind, record.firstRow, record.firstColumn, record.lastRow, record.lastColumn))
    record.kind = kSelectionNone;
  return TE_OK;
}

int32_t TDisplay::SelectionStartMsg(WPARAM wParam, CoordinateRecord* record) {
  if (!Usable(record)) return TE_FAIL;
  const std::optional<int32_t> answer = session_.AskEmulation(kEmMsgDisplayToEmulation, wParam, record);
  if (!answer || *answer != 0) {
    record->mode = 0;
    record->row1 = record->row2;
    record->col1 = record->col2;
  }
  return TE_OK;
}

int32_t TDisplay::SelectionEndMsg(WPARAM wParam, CoordinateRecord* record) {
  if (!Usable(record)) return TE_FAIL;
  const std::optional<int32_t> answer = session_.AskEmulation(kEmMsgEmulationToDisplay, wParam, record);
  if (answer && *answer == 0) return TE_OK;
  if (record->mode != 0) return TE_FAIL;
  record->row2 = record->row1;
  record->col2 = record->col1;
  return TE_OK;
}

}  // namespace ql
