// The control functions of the cursor: addresses and the buffer address,
// the moves within the window, new line and index, the C0 controls, and
// tabs by fields or by column tab stops.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "term3164/term3164encodings.h"
#include "term3164/term3164ex.h"

namespace ql::term3164 {
namespace {

// A parameter that was not sent reads as a space, so a short sequence still gives the address
// decoders defined input.
char16_t At(const ControlParameters& parameters, size_t i) {
  return i < parameters.records.size() ? static_cast<char16_t>(parameters.records[i].value) : u' ';
}

}  // namespace

// The last page row the window shows, counted from 0 and clipped to the page. With a viewport at
// row 20, 24 window rows and a page of 30 rows it is min(44, 30) - 1 = 29.
int32_t Term3164Ex::WindowBottom() const {
  return std::min(CurrentRecord().viewport.row + WindowRows(), PageRows()) - 1;
}

// ---- addresses -------------------------------------------------------------------------

void Term3164Ex::OnCursorAddress(const ControlParameters& parameters) {
  Sync();
  MoveCursor(ShortValue(At(parameters, 0)), ShortValue(At(parameters, 1)), true);
}

void Term3164Ex::OnCursorAddressLong(const ControlParameters& parameters) {
  Sync();
  MoveCursor(LongValue(At(parameters, 0), At(parameters, 1)), LongValue(At(parameters, 2), At(parameters, 3)), true);
}

void Term3164Ex::OnBufferAddress(const ControlParameters& parameters) {
  Sync();
  // Set before the move, so that MoveCursor already finds the buffer address apart from the
  // cursor. The flag stays with the page record: ClearPageRecord later resets only the buffer
  // position while it is set.
  CurrentRecord().bufferSeparate = true;
  MoveCursor(ShortValue(At(parameters, 0)), ShortValue(At(parameters, 1)), false);
}

void Term3164Ex::OnBufferAddressLong(const ControlParameters& parameters) {
  Sync();
  CurrentRecord().bufferSeparate = true;
  MoveCursor(LongValue(At(parameters, 0), At(parameters, 1)), LongValue(At(parameters, 2), At(parameters, 3)), false);
}

void Term3164Ex::OnCursorToBuffer() {
  Sync();
  // Copied by value, because MoveCursor may change the record the position comes from.
  const PagePosition buffer = CurrentRecord().buffer;
  MoveCursor(buffer.row, buffer.column, true);
}

void Term3164Ex::OnBufferToCursor() {
  Sync();
  const PagePosition cursor = CurrentRecord().cursor;
  MoveCursor(cursor.row, cursor.column, true);
}

// ---- moves ---------------------------------------------------------------------------------

void Term3164Ex::OnCursorUp() {
  Sync();
  // Only the top row of the window wraps, to the bottom row of the same window. The page is not
  // scrolled from here, which is why the ordinary step passes kScrollStop.
  if (context_.at.row == CurrentRecord().viewport.row)
    MoveCursor(WindowBottom(), context_.at.column, true);
  else
    MoveUp(1, kScrollStop, true);
}

void Term3164Ex::OnCursorDown() {
  Sync();
  // The test is "at or below", so a cursor that stands beneath the window also comes back to the
  // window's top row.
  if (context_.at.row >= WindowBottom())
    MoveCursor(CurrentRecord().viewport.row, context_.at.column, true);
  else
    MoveDown(1, kScrollStop, true);
}

void Term3164Ex::OnCursorRight() {
  Sync();
  const PagePosition viewport = CurrentRecord().viewport;
  // At the window's edge the step is longer than one column. A page of 132 columns in a window of
  // 80 gives 132 - 80 + 1 = 53; where window and page are equally wide it is 1, the same as
  // anywhere else.
  const bool edge = context_.at.column == viewport.column + WindowColumns() - 1;
  MoveRight(edge ? PageColumns() - WindowColumns() + 1 : 1, LineWrapType(), EdgeScrollType(), true);
}

void Term3164Ex::OnCursorLeft() {
  Sync();
  const bool edge = context_.at.column == CurrentRecord().viewport.column;
  MoveLeft(edge ? PageColumns() - WindowColumns() + 1 : 1, LineWrapType(), EdgeScrollType(), true);
}

void Term3164Ex::OnHome() {
  Sync();
  context_.half = false;
  MoveCursor(0, 0, true);
}

void Term3164Ex::OnNewLine() {
  Sync();
  CarriageReturn();
  MoveDown(1, Scroll, true);
  // On a formatted page the start of the new row is only the place to search from. The search
  // begins with the field after the current one, so the field in which the row begins is tried
  // last.
  if (Formatted()) NextUnprotectedField();
}

void Term3164Ex::OnIndex() {
  Sync();
  MoveDown(1, Scroll, true);
}

void Term3164Ex::OnReverseIndex() {
  Sync();
  MoveUp(1, Scroll, true);
}

// ---- the C0 controls -------------------------------------------------------------------------

void Term3164Ex::OnCarriageReturn() {
  Sync();
  CarriageReturn();
  // AutoLF adds the step down that a new line makes, but without its search for an unprotected
  // field.
  if (AutoLF) MoveDown(1, Scroll, true);
}

void Term3164Ex::OnLineFeed() {
  Sync();
  // Unlike index and vertical tab, this goes by EdgeScrollType() and passes false to the move. The
  // return to the row's start follows only with ASCIILFCtrl.
  MoveDown(1, EdgeScrollType(), false);
  if (ASCIILFCtrl) CarriageReturn();
}

void Term3164Ex::OnVerticalTab() {
  Sync();
  MoveDown(1, Scroll, true);
}

void Term3164Ex::OnFormFeed() {
  Sync();
  // With scrolling on, or in the operator's context, a form feed is just one row down. Otherwise
  // it erases the whole page's unprotected data and homes the cursor.
  if (operatorContext_ || Scroll != kScrollOff)
    MoveDown(1, Scroll, true);
  else
    EraseUnprotected(false);
}

void Term3164Ex::OnBackspace() {
  Sync();
  MoveLeft(1, LineWrapType(), EdgeScrollType(), true);
}

// ---- tabs --------------------------------------------------------------------------------------

void Term3164Ex::OnTabForward() {
  Sync();
  // The mode decides first: by field, tab stops are not looked at. By column, the stops are used
  // if there are any, and without them the key alternates between the page's last position and its
  // first.
  if (TabKey == kTabByField) {
    NextUnprotectedField();
    return;
  }
  if (session_.Tabs().Any()) {
    NextTabStop();
    return;
  }
  const PagePosition last{PageRows() - 1, PageColumns() - 1};
  if (context_.at == last)
    MoveCursor(0, 0, true);
  else
    MoveCursor(last.row, last.column, true);
}

void Term3164Ex::OnTabBackward() {
  Sync();
  if (TabKey == kTabByField) {
    PreviousField();
    return;
  }
  if (session_.Tabs().Any()) {
    PreviousTabStop();
    return;
  }
  // The mirror of the forward tab: from the first position to the last, from anywhere else to the
  // first.
  if (context_.at == PagePosition{0, 0})
    MoveCursor(PageRows() - 1, PageColumns() - 1, true);
  else
    MoveCursor(0, 0, true);
}

void Term3164Ex::NextTabStop() {
  const int32_t column = context_.at.column;
  int32_t stop = session_.Tabs().NextCircular(1, column, PageColumns());
  // No stop found counts as the present column, which the test below then treats like a search
  // that went round the row's end. If the result is 8 with the cursor at column 20, LineWrap goes
  // to column 8 of the next row; without it the cursor goes to the last column.
  if (stop < 0) stop = column;
  if (stop > column)
    MoveCursor(context_.at.row, stop, true);
  else if (LineWrap)
    MoveCursor(RowDown(1, EdgeScrollType()), stop, true);
  else
    MoveCursor(context_.at.row, PageColumns() - 1, true);
}

void Term3164Ex::PreviousTabStop() {
  const int32_t column = context_.at.column;
  int32_t stop = session_.Tabs().NextCircular(-1, column, PageColumns());
  // Here a stop at or right of the cursor means the search went round the left edge: to the row
  // above with LineWrap, else to column 0.
  if (stop < 0) stop = column;
  if (stop < column)
    MoveCursor(context_.at.row, stop, true);
  else if (LineWrap)
    MoveCursor(RowUp(1, EdgeScrollType()), stop, true);
  else
    MoveCursor(context_.at.row, 0, true);
}

void Term3164Ex::NextUnprotectedField() {
  const FieldTable& fields = CurrentRecord().fields;
  // Steps run from 1 to count, so the current field comes last. With 3 fields and the cursor in
  // field 2 the order is 0, 1, 2. An empty table skips the loop, and with it the division by zero.
  for (int32_t step = 1; step <= fields.count; ++step) {
    const int32_t field = (context_.field + step) % fields.count;
    if (fields.entries[static_cast<size_t>(field)].flags & kFieldProtected) continue;
    const PagePosition first = FieldFirstCharacter(fields, field);
    MoveCursor(first.row, first.column, true);
    return;
  }
  // Without an unprotected field the cursor goes to the page's start, one column on if a field's
  // attribute occupies cell 0.
  MoveCursor(0, MarkerAt(0) ? 1 : 0, true);
}

void Term3164Ex::PreviousField() {
  const FieldTable& fields = CurrentRecord().fields;
  const bool onFirst = FieldFirstCharacter(fields, context_.field) == context_.at;
  // From inside a field the first target is that field's own start; only from its first character
  // does the search go back one field. Adding the count keeps the index from going negative: field
  // 0 of 3 gives 2.
  const int32_t start = onFirst ? context_.field - 1 + fields.count : context_.field;
  for (int32_t step = 0; step < fields.count; ++step) {
    const int32_t field = (start - step + fields.count) % fields.count;
    if (fields.entries[static_cast<size_t>(field)].flags & kFieldProtected) continue;
    const PagePosition first = FieldFirstCharacter(fields, field);
    MoveCursor(first.row, first.column, true);
    return;
  }
  MoveCursor(0, MarkerAt(0) ? 1 : 0, true);
}

void Term3164Ex::OnSetTabStop() {
  Sync();
  if (TabKey == kTabByColumn) session_.Tabs().Set(context_.at.column);
}

void Term3164Ex::OnClearTabStop() {
  Sync();
  if (TabKey == kTabByColumn) session_.Tabs().Clear(context_.at.column);
}

void Term3164Ex::OnClearAllTabStops() {
  // No Sync here, since the cursor's column is not read.
  if (TabKey == kTabByColumn) session_.Tabs().ClearAll();
}

}  // namespace ql::term3164
