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

// The display model keeps 20 lists; a page past them is left unreported
// unless it is the one shown.
void BlockFieldList::Report(int32_t page, uint32_t message, FieldInfoRecord& record) const {
  constexpr int32_t kDisplayLists = 20;
  EmulSession& session = memory_.Owner().Session();
  const int32_t shown = memory_.Owner().FieldPageShown();
  if (page == shown) {
    session.KernelMessage(message, 0, reinterpret_cast<LPARAM>(&record));
    return;
  }
  if (page < 0 || page >= kDisplayLists || shown < 0 || shown >= kDisplayLists) return;
  int32_t list = page;
  if (session.KernelMessage(kDispMsgFieldMode, 1, reinterpret_cast<LPARAM>(&list)) != 0) return;
  session.KernelMessage(message, 0, reinterpret_cast<LPARAM>(&record));
  list = shown;
  session.KernelMessage(kDispMsgFieldMode, 1, reinterpret_cast<LPARAM>(&list));
}

void BlockFieldList::ReportInserted(const BlockField& field) const {
  field.shown_ = true;
  FieldInfoRecord record = RecordAt(field.startRow, field.startColumn);
  record.fldAttr = field.DisplayFlags();
  record.visAttr = field.colour.flags;
  Report(field.page, kDispMsgInsertField, record);
}

// The display model removes the field that holds the position: a field it
// never held is not reported, lest another go.
void BlockFieldList::ReportRemoved(const BlockField& field) const {
  if (!field.shown_) return;
  field.shown_ = false;
  FieldInfoRecord record = RecordAt(field.startRow, field.startColumn);
  Report(field.page, kDispMsgDeleteField, record);
}

// A field the display model does not hold is not reported as changed.
void BlockFieldList::ReportModified(const BlockField& field, uint32_t visual) const {
  if (!field.shown_) return;
  FieldInfoRecord record = RecordAt(field.startRow, field.startColumn);
  record.fldAttr = field.DisplayFlags();
  record.visAttr = visual;
  record.fldAttrMask = kWholeWord;
  record.visAttrMask = kWholeWord;
  Report(field.page, kDispMsgModifyField, record);
}

// The rows come within the page already.
void BlockFieldList::ReportMove(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                                int32_t distance) const {
  FieldInfoRecord record{};
  record.size = sizeof record;
  record.row = row;
  record.col = column;
  record.row2 = endRow;
  record.col2 = endColumn;
  record.length = distance;
  Report(page, kDispMsgMoveFieldRegion, record);
}

}  // namespace ql::t27
