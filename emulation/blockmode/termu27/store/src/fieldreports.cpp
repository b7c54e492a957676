// The field list's changes as the kernel's display model hears of them:
// module messages with a field record, rows within the page.
#include "emulbase/emulsession.h"
#include "t27store/fieldlist.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"

namespace ql::t27 {
namespace {

// The display model takes both words whole.
constexpr uint32_t kWholeWord = 0xFFFFFFFF;

}  // namespace

FieldInfoRecord BlockFieldList::RecordAt(int32_t row, int32_t column) const {
  FieldInfoRecord record{};
  record.size = sizeof record;
  record.row = memory_.RowInPage(row);
  record.col = column;
  return record;
}

void BlockFieldList::ReportInserted(const BlockField& field) const {
  FieldInfoRecord record = RecordAt(field.startRow, field.startColumn);
  record.fldAttr = field.DisplayFlags();
  record.visAttr = field.colour.flags;
  memory_.Owner().Session().KernelMessage(kDispMsgInsertField, 0, reinterpret_cast<LPARAM>(&record));
}

void BlockFieldList::ReportRemoved(const BlockField& field) const {
  FieldInfoRecord record = RecordAt(field.startRow, field.startColumn);
  memory_.Owner().Session().KernelMessage(kDispMsgDeleteField, 0, reinterpret_cast<LPARAM>(&record));
}

void BlockFieldList::ReportModified(const BlockField& field, uint32_t visual) const {
  FieldInfoRecord record = RecordAt(field.startRow, field.startColumn);
  record.fldAttr = field.DisplayFlags();
  record.visAttr = visual;
  record.fldAttrMask = kWholeWord;
  record.visAttrMask = kWholeWord;
  memory_.Owner().Session().KernelMessage(kDispMsgModifyField, 0, reinterpret_cast<LPARAM>(&record));
}

// The rows come within the page already.
void BlockFieldList::ReportMove(int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                                int32_t distance) const {
  FieldInfoRecord record{};
  record.size = sizeof record;
  record.row = row;
  record.col = column;
  record.row2 = endRow;
  record.col2 = endColumn;
  record.length = distance;
  memory_.Owner().Session().KernelMessage(kDispMsgMoveFieldRegion, 0, reinterpret_cast<LPARAM>(&record));
}

}  // namespace ql::t27
