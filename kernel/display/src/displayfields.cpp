#include "display/displayfields.h"

#include "display/displaysession.h"
#include "framework/debuglog.h"

namespace {

constexpr WORD kTraceLevel = 8;
constexpr int kTraceGroupFields = 14;

}  // namespace

DisplayFields::DisplayFields(TDisplaySessionLink& session) : session_(session) { Reset(); }

void DisplayFields::Reset() {
  for (FieldList& list : lists_) {
    list.fields.clear();
    list.current = list.fields.end();
  }
  currentList_ = 0;
  rows_ = 24;
  cols_ = 80;
}

int32_t DisplayFields::PositionOf(int32_t row, int32_t col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return -1;
  return row * cols_ + col;
}

void DisplayFields::SetSize(int32_t rows, int32_t cols) {
  if (rows <= 0 || cols <= 0) return;
  for (FieldList& list : lists_) {
    for (DisplayField& field : list.fields) {
      if (field.pos >= 0) {
        field.row = field.pos / cols_;
        field.col = field.pos % cols_;
      }
    }
  }
  rows_ = rows;
  cols_ = cols;
  for (FieldList& list : lists_) {
    for (DisplayField& field : list.fields) field.pos = field.col < cols ? field.row * cols + field.col : -1;
  }
}

void DisplayFields::UpdateLength(std::list<DisplayField>::iterator field) {
  const auto next = std::next(field);
  field->length = (next == Current().fields.end() ? CellCount() : next->pos) - field->pos;
}

DisplayField* DisplayFields::InsertField(int32_t row, int32_t col, uint32_t fldAttr, uint32_t visAttr) {
  if (TDebugLog* log = session_.TraceLog())
    log->Print(kTraceLevel, kTraceGroupFields, u"InsertField(row=%d,col=%d, fld_attr=0x%x, vis_attr=0x%x)", row, col,
               fldAttr, visAttr);
  const int32_t pos = PositionOf(row, col);
  if (pos < 0) return nullptr;
  std::list<DisplayField>& fields = Current().fields;
  auto at = fields.end();
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    if (field->pos == pos) {
      field->fldAttr = fldAttr;
      field->visAttr = visAttr;
      return &*field;
    }
    if (Contains(*field, row, col, 0)) at = field;
  }
  const auto inserted =
      fields.insert(at == fields.end() ? fields.begin() : std::next(at), {row, col, pos, 0, fldAttr, visAttr});
  if (inserted != fields.begin()) UpdateLength(std::prev(inserted));
  UpdateLength(inserted);
  return &*inserted;
}

bool DisplayFields::Contains(const DisplayField& field, int32_t row, int32_t col, uint32_t flags) const {
  const int32_t pos = PositionOf(row, col);
  if (pos < 0 || field.pos < 0) return false;
  if (flags & kFieldFindStartOnly) return pos == field.pos;
  const int32_t extra = (flags & kFieldFindExtendUnflagged) && !(field.fldAttr & 1) ? 1 : 0;
  return pos >= field.pos && pos < field.pos + field.length + extra;
}

DisplayField* DisplayFields::FindField(int32_t row, int32_t col, uint32_t flags) {
  for (DisplayField& field : Current().fields) {
    if (Contains(field, row, col, flags)) {
      field.row = field.pos / cols_;
      field.col = field.pos % cols_;
      return &field;
    }
  }
  return nullptr;
}
