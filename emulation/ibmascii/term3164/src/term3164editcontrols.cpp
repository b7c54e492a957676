// The control functions of writing and editing: row sizes, erasing and
// clearing, inserting and deleting lines and characters, filling to an
// address, the message marker, the character sets and vertical writing.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "term3164/term3164encodings.h"
#include "term3164/term3164ex.h"

namespace ql::term3164 {

// ---- row sizes ------------------------------------------------------------------------

void Term3164Ex::OnNormalLine() { ChangeRowSize(0); }
void Term3164Ex::OnDoubleWidthLine() { ChangeRowSize(kRowDoubleWidth); }
void Term3164Ex::OnDoubleHeightLine() { ChangeRowSize(kRowDoubleHeight); }
// Width and height are separate bits. ChangeRowSize compares each with the row's present size and
// converts only what differs.
void Term3164Ex::OnDoubleSizeLine() { ChangeRowSize(kRowDoubleWidth | kRowDoubleHeight); }

// ---- erasing -----------------------------------------------------------------------------

void Term3164Ex::OnEraseLineOrField() {
  Sync();
  const int32_t row = context_.at.row;
  // A row of another size is left as it is, without a message.
  if (CurrentRecord().rowSizes[static_cast<size_t>(row)] != 0) return;
  const int32_t columns = PageColumns();
  const int32_t at = PageCell(row, context_.at.column);
  if (UnformattedPage()) {
    EraseCells(at, PageCell(row, columns - 1));
    return;
  }
  if (context_.fieldFlags & kFieldProtected) {
    ShowOperatorMessage(kWrongPlace);
    return;
  }
  // The field's attribute stays: the erase starts after it.
  const int32_t from = MarkerAt(at) ? at + 1 : at;
  // The erase ends at the row's end or the field's end, whichever comes first. With 80 columns, a
  // cursor at row 2, column 10 (cell 170) and a field ending at cell 250, cells 170 to 239 are
  // erased and the rest of the field stays.
  const int32_t to = std::min(PageCell(row, columns - 1), context_.fieldEnd);
  if (from <= to) EraseCells(from, to);
  SetModified(context_.field);
}

// Erases from the cursor to the page's end, or the whole page. The second form also resets the
// modified flags and moves to row 0, column 0. Protected fields keep their text in both.
void Term3164Ex::EraseUnprotected(bool fromCursor) {
  Sync();
  const int32_t cells = PageRows() * PageColumns();
  const int32_t at = PageCell(context_.at.row, context_.at.column);
  if (UnformattedPage()) {
    EraseCells(fromCursor ? at : 0, cells - 1);
  } else {
    FieldTable& fields = CurrentRecord().fields;
    int32_t field = 0;
    if (fromCursor) {
      const int32_t from = MarkerAt(at) ? at + 1 : at;
      // The current field is erased only from the cursor on, so it is handled apart and the loop
      // starts with the field after it.
      if ((context_.fieldFlags & kFieldProtected) == 0 && from <= context_.fieldEnd)
        EraseCells(from, context_.fieldEnd);
      field = context_.field + 1;
    }
    for (; field < fields.count; ++field) {
      Field& entry = fields.entries[static_cast<size_t>(field)];
      // Stands before the test for protection, so that protected fields lose their modified flag
      // too.
      if (!fromCursor) entry.flags &= ~kFieldModified;
      if (entry.flags & kFieldProtected) continue;
      const PagePosition first = FieldFirstCharacter(fields, field);
      const int32_t start = PageCell(first.row, first.column);
      const int32_t end = FieldEndCell(fields, field);
      // If the first character is the field's start cell and that cell holds a marker, there is no
      // text behind the attribute, and erasing would remove the attribute itself.
      if (start <= end && (start != FieldStartCell(fields, field) || !MarkerAt(start))) EraseCells(start, end);
    }
    // The context holds its own copy of the field's flags, so the field is looked up again after
    // the table has changed.
    FindField();
  }
  if (!fromCursor) MoveCursor(0, 0, false);
}

void Term3164Ex::OnEraseUnprotectedHome() { EraseUnprotected(false); }

void Term3164Ex::OnEraseToPageEnd() { EraseUnprotected(true); }

// ---- clearing pages ----------------------------------------------------------------------------

void Term3164Ex::OnClearPage() {
  FlushRun();
  // The host's partition is cleared, even when the operator's context is the current one.
  // ReloadContext must follow, since the page's field table is now empty.
  Partition& host = partitions_[static_cast<size_t>(hostPartition_)];
  ClearPageRecord(host, host.activePage);
  ReloadContext();
}

void Term3164Ex::OnClearPartition() {
  FlushRun();
  Partition& host = partitions_[static_cast<size_t>(hostPartition_)];
  for (int32_t page = 0; page < host.pageCount; ++page) ClearPageRecord(host, page);
  // All pages are cleared before page 0 becomes active, and the context is loaded last, so that it
  // picks up the new active page.
  host.activePage = 0;
  ReloadContext();
}

void Term3164Ex::OnClearEverything() {
  session_.Tabs().ClearAll();
  Rebuild();
}

// ---- lines and characters -----------------------------------------------------------------------

void Term3164Ex::OnInsertLine() { InsertLine(); }

void Term3164Ex::OnDeleteLine() { DeleteLine(); }

void Term3164Ex::OnInsertCharacter(const ControlParameters& parameters) {
  if (parameters.records.empty()) return;
  // The character to insert is the last record; any before it are ignored.
  InsertCharacter(static_cast<char16_t>(parameters.records.back().value));
}

void Term3164Ex::OnDeleteCharacter() { DeleteCharacter(); }

void Term3164Ex::OnFillToAddress(const ControlParameters& parameters) {
  const auto& records = parameters.records;
  // Two records for the row, two for the column and one for the fill character. A shorter list is
  // dropped whole.
  if (records.size() < 5) return;
  FillToAddress(LongValue(records[0].value, records[1].value), LongValue(records[2].value, records[3].value),
                static_cast<char16_t>(records[4].value));
}

void Term3164Ex::OnMessageMarker() { PlaceMessageMarker(); }

// ---- character sets and vertical writing ------------------------------------------------------------

void Term3164Ex::OnSelectCharSet(const ControlParameters& parameters) {
  if (parameters.sequence.size() < 3) return;
  uint8_t set = 0;
  switch (parameters.Final()) {
    case u'@':
    case u'C':
      set = kAsciiSet;
      break;
    case u'A':
      set = kGraphicsSet;
      break;
    case u'B':
      set = kAlternateSet;
      break;
    default:
      return;
  }
  // The second character of the sequence tells G1 from G0, and the final one picks the set. An
  // unknown final has already returned, so the slot keeps its set.
  const bool g1 = parameters.sequence[1] == u'>';
  PageRecord& page = CurrentRecord();
  // Host and operator each have their own pair of slots, with G1 directly after G0.
  const size_t slot = (operatorContext_ ? PageRecord::kOperatorG0 : PageRecord::kHostG0) + (g1 ? 1 : 0);
  // The terminal's own terminfo entry selects B for G1 as a program starts
  // and draws its boxes through G1 all the same: G1 keeps the special
  // graphics that draw them.
  if (g1 && set == kAlternateSet && page.charSets[slot] == kGraphicsSet) return;
  page.charSets[slot] = set;
}

void Term3164Ex::OnVerticalWriteOn() { verticalWrite_ = true; }

void Term3164Ex::OnVerticalWriteOff() { verticalWrite_ = false; }

}  // namespace ql::term3164
