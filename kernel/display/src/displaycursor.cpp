// The display's text cursor operations.
#include "display/display.h"

namespace ql {

namespace {

constexpr int32_t kStyleNoBlink = 1;
constexpr int32_t kStyleHidden = 2;
// Field lookups of cursor moves.
constexpr uint32_t kCursorFieldLookup = 1;

FieldEventInfo FieldEvent(int32_t row, int32_t col, const DisplayField& field) {
  return {
      row,         col, field.row, field.col, static_cast<int32_t>(field.fldAttr), static_cast<int32_t>(field.visAttr),
      field.length};
}

}  // namespace

void TDisplay::GetCursorPos(int32_t& row, int32_t& col) const {
  row = cursor_.Row();
  col = cursor_.Col();
}

void TDisplay::RaiseFieldEvents(int32_t oldRow, int32_t oldCol, int32_t row, int32_t col) {
  if (!session_.HasEventHandlers(NEV_FIELDENTER) && !session_.HasEventHandlers(NEV_FIELDEXIT)) return;
  const DisplayField* left = fields_.FindField(oldRow, oldCol, kCursorFieldLookup);
  const FieldEventInfo exit = left ? FieldEvent(row, col, *left) : FieldEventInfo{};
  const DisplayField* entered = fields_.FindField(row, col, kCursorFieldLookup);
  if (left == entered) return;
  if (left) session_.QueueEventData(NEV_FIELDEXIT, 0, &exit, sizeof exit);
  if (entered) {
    const FieldEventInfo enter = FieldEvent(row, col, *entered);
    session_.QueueEventData(NEV_FIELDENTER, 0, &enter, sizeof enter);
  }
}

void TDisplay::MoveCursor(int32_t row, int32_t col) {
  image_.Clamp(row, col);
  if (cursor_.Visible()) {
    cursor_.redraw = true;
    view_->OnCursorChanged();
  }
  const int32_t oldRow = cursor_.Row();
  const int32_t oldCol = cursor_.Col();
  RaiseFieldEvents(oldRow, oldCol, row, col);
  cursor_.SetPosition(row, col);
  // The position is on the screen already; a screen nobody watches is told
  // nothing.
  if (ChangesHeard()) TellChanged(row, col, row, col);
  view_->OnCursorMoved(oldRow, oldCol, row, col);
}

void TDisplay::GetCursorDetails(CursorDetailsRecord& record) const {
  record.visible = cursor_.Visible() ? 1 : 0;
  record.blink = cursor_.Blink() ? 1 : 0;
  record.shape = cursor_.GetShape();
  record.onRatio = cursor_.OnRatio();
  record.offRatio = cursor_.OffRatio();
}

void TDisplay::SetCursorDetails(const CursorDetailsRecord& record) {
  cursor_.redraw = true;
  view_->OnCursorChanged();
  cursor_.SetBlink(record.blink != 0);
  cursor_.SetShape(record.shape);
  cursor_.SetVisible(record.visible != 0);
  cursor_.SetRatios(record.onRatio, record.offRatio);
  cursor_.shapeChanged = true;
  view_->OnStatusChanged();
}

int32_t TDisplay::GetCursorStyle(int32_t& shape, int32_t& style) const {
  shape = cursor_.GetShape();
  style = (cursor_.Blink() ? 0 : kStyleNoBlink) | (cursor_.Visible() ? 0 : kStyleHidden);
  return 0;
}

int32_t TDisplay::SetCursorStyle(int32_t shape, int32_t style) {
  cursor_.SetShape(shape);
  cursor_.SetBlink(!(style & kStyleNoBlink));
  cursor_.SetVisible(!(style & kStyleHidden));
  view_->OnCursorChanged();
  return 0;
}

int32_t TDisplay::SetInsertMode(int32_t mode) {
  cursor_.SetInsertMode(mode);
  view_->OnStatusChanged();
  return 0;
}

}  // namespace ql
