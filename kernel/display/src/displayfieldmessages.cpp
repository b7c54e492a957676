// The module messages about fields, and reading a field's text.
#include <algorithm>
#include <vector>

#include "display/display.h"
#include "fieldtrace.h"
#include "framework/kernelerrors.h"

namespace ql {

namespace {

// Answers of the field messages.
constexpr int32_t kNoFieldMade = -1;
constexpr int32_t kNoSuchField = -2;
constexpr int32_t kBadRecord = -3;
constexpr int32_t kBadOptions = -1;
// Lookups: the field that starts at the position, the one that holds it.
constexpr uint32_t kStartsAt = 6;
constexpr uint32_t kHolds = 1;

bool Usable(const FieldInfoRecord* record) { return record && record->size == sizeof(FieldInfoRecord); }

void FillField(FieldInfoRecord& record, const DisplayField& field) {
  record.row = field.row;
  record.col = field.col;
  record.fldAttr = field.fldAttr;
  record.visAttr = field.visAttr;
  record.length = field.length;
}

}  // namespace

int32_t TDisplay::FieldMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<FieldInfoRecord*>(lParam);
  switch (id) {
    case kDispMsgInsertField:
      return InsertFieldMsg(record);
    case kDispMsgDeleteField:
      return DeleteFieldMsg(record);
    case kDispMsgModifyField:
      return ModifyField(record);
    case kDispMsgGetFieldAttrs:
      return GetFieldAttrsMsg(record);
    case kDispMsgGetFieldAt:
    case kDispMsgGetFieldAt2:
      return GetFieldAtMsg(record);
    case kDispMsgGetField:
      return GetFieldMsg(record);
    case kDispMsgMoveFieldRect:
      return MoveFieldRectMsg(record);
    case kDispMsgMoveFieldRegion:
      return MoveFieldRegionMsg(record);
    case kDispMsgClearFieldRect:
      return ClearFieldRectMsg(record);
    case kDispMsgClearFieldRegion:
      return ClearFieldRegionMsg(record);
    case kDispMsgFieldOptions:
      return FieldOptionsMsg(wParam, reinterpret_cast<FieldOptionsRecord*>(lParam));
    case kDispMsgFieldMode:
      return FieldModeMsg(wParam, reinterpret_cast<int32_t*>(lParam));
    default:
      return TE_UNKNOWN_MSG;
  }
}

int32_t TDisplay::InsertFieldMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  return fields_.InsertField(record->row, record->col, record->fldAttr, record->visAttr) ? 0 : kNoFieldMade;
}

int32_t TDisplay::DeleteFieldMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  return fields_.DeleteField(record->row, record->col) == 0 ? 0 : kNoSuchField;
}

int32_t TDisplay::ModifyField(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  DisplayField* field = fields_.FindField(record->row, record->col, kStartsAt);
  if (!field) return kNoSuchField;
  const uint32_t oldAttr = field->fldAttr;
  field->fldAttr = (record->fldAttr & record->fldAttrMask) | (oldAttr & ~record->fldAttrMask);
  field->visAttr = (record->visAttr & record->visAttrMask) | (field->visAttr & ~record->visAttrMask);
  ql::TraceFields(session_, u"ModifyField(row=%d,col=%d, fld_attr=0x%x, vis_attr=0x%x)", field->row, field->col,
                  field->fldAttr, field->visAttr);
  const bool modifiedNow = !(oldAttr & kFieldModified) && (field->fldAttr & kFieldModified);
  if (modifiedNow && session_.HasEventHandlers(NEV_FIELDMODIFY)) {
    const FieldEventInfo info{cursor_.Row(),
                              cursor_.Col(),
                              field->row,
                              field->col,
                              static_cast<int32_t>(field->fldAttr),
                              static_cast<int32_t>(field->visAttr),
                              field->length};
    session_.QueueEventData(NEV_FIELDMODIFY, 0, &info, sizeof info);
  }
  return 0;
}

int32_t TDisplay::GetFieldAttrsMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  const DisplayField* field = fields_.FindField(record->row, record->col, kStartsAt);
  if (!field) return kNoSuchField;
  record->fldAttr = field->fldAttr;
  record->visAttr = field->visAttr;
  record->length = field->length;
  return 0;
}

int32_t TDisplay::GetFieldAtMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  const DisplayField* field = fields_.FindField(record->row, record->col, kHolds);
  if (!field) return kNoSuchField;
  FillField(*record, *field);
  return 0;
}

int32_t TDisplay::GetFieldMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  const DisplayField* field = fields_.GetField(record->mode);
  if (!field) return kNoSuchField;
  FillField(*record, *field);
  return 0;
}

int32_t TDisplay::MoveFieldRectMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  return fields_.MoveRect(record->row, record->col, record->row2, record->col2, record->length, record->mode)
             ? 0
             : kBadRecord;
}

int32_t TDisplay::MoveFieldRegionMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  return fields_.MoveRegion(record->row, record->col, record->row2, record->col2, record->length) ? 0 : kBadRecord;
}

int32_t TDisplay::ClearFieldRectMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  return fields_.ClearRect(record->row, record->col, record->row2, record->col2) ? 0 : kBadRecord;
}

int32_t TDisplay::ClearFieldRegionMsg(FieldInfoRecord* record) {
  if (!Usable(record)) return kBadRecord;
  return fields_.ClearRegion(record->row, record->col, record->row2, record->col2) ? 0 : kBadRecord;
}

int32_t TDisplay::FieldOptionsMsg(WPARAM wParam, FieldOptionsRecord* record) {
  if (!record || record->size != sizeof(FieldOptionsRecord)) return kBadOptions;
  if (wParam)
    fields_.SetOptions(*record);
  else
    *record = fields_.Options();
  return 0;
}

int32_t TDisplay::FieldModeMsg(WPARAM wParam, int32_t* index) {
  if (!index) return kBadOptions;
  if (wParam) return fields_.SetCurrentList(*index);
  *index = fields_.CurrentList();
  return 0;
}

int32_t TDisplay::ReadFieldText(int32_t row, int32_t col, uint32_t flags, char16_t* chars, uint32_t* fieldAttrs,
                                CellAttr* cellAttrs, uint64_t length, uint64_t* needed) {
  const DisplayField* found = fields_.FindField(row, col, flags);
  if (!found) return TE_NO_FIELD;
  DisplayField extent = *found;
  fields_.AdjustExtent(extent, flags);
  const uint64_t fieldLength = static_cast<uint64_t>(std::max(extent.length, 0));
  const uint64_t cells = std::min(length, fieldLength);
  const int32_t result = ReadCells(extent.row, extent.col, chars, fieldAttrs, cellAttrs, static_cast<int64_t>(cells));
  if (needed) *needed = fieldLength;
  if (result != TE_OK) return result;
  return length < fieldLength ? TE_BUFFTOOSMALL : TE_OK;
}

}  // namespace ql
