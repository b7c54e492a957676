// The cursor's control functions: moves, the cursor and buffer addresses
// in both encodings, new line and reverse index, tabs by column stops or by
// unprotected fields, the addressed and cursor partitions and their
// definition.
#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

// An address character counts from the space.
constexpr int32_t kAddressBias = 0x20;

// The long address forms: (first - bias) x 32 + second, the characters
// taken by their codes.
int32_t LongAddress(char16_t first, char16_t second, int32_t bias) { return (first - bias) * 32 + second; }

// An unprotected field's attribute cell.
constexpr uint8_t kUnprotectedMask = kFlagKindMask | kFieldCellProtected;

}  // namespace

void Term3151Ex::OnCursorUp() {
  // Leaves buffer addressing, so that a carriage return after this moves the cursor and not the
  // buffer address.
  bufferAddressMode_ = false;
  MoveUp(1, kMoveWrap);
}

void Term3151Ex::OnCursorDown() {
  bufferAddressMode_ = false;
  MoveDown(1, kMoveWrap);
}

void Term3151Ex::OnCursorRight() {
  bufferAddressMode_ = false;
  MoveRight(1, CursorKind(), kMoveWrap);
}

void Term3151Ex::OnBackspace() {
  // A backspace takes back the pending check, so the next OnCursorAddress goes to its address
  // instead of moving left. bufferAddressMode_ is left alone here; OnCursorLeft clears it first
  // and then shares this code.
  if (BackspaceCheck) backspaceChecked_ = false;
  MoveLeft(1, CursorKind(), kMoveWrap);
}

void Term3151Ex::OnCursorLeft() {
  bufferAddressMode_ = false;
  OnBackspace();
}

void Term3151Ex::OnHome() {
  bufferAddressMode_ = false;
  // Home is the origin of the addressed partition, which need not be that of the screen.
  MoveCursorTo(Addressed().Top, Addressed().Left);
}

void Term3151Ex::OnCarriageReturn() {
  // The mode decides which of the two addresses returns to the left edge; the row stays.
  if (bufferAddressMode_)
    MoveBufferAddressTo(bufferAddress_.row, Addressed().Left);
  else
    MoveCursorTo(cursor_.row, Addressed().Left);
}

// The move wraps unless the Scroll setting is kScrollScroll; then VerticalKind() decides what
// happens at the edge.
void Term3151Ex::OnLineFeed() { MoveDown(1, Scroll == kScrollScroll ? VerticalKind() : kMoveWrap); }

void Term3151Ex::OnReverseIndex() { MoveUp(1, Scroll == kScrollScroll ? VerticalKind() : kMoveWrap); }

void Term3151Ex::OnFormFeed() {
  // With scrolling set, a form feed is just a line feed. Otherwise it blanks the unprotected cells
  // and sends the cursor home.
  if (Scroll == kScrollScroll)
    OnLineFeed();
  else
    EraseUnprotected(true);
}

void Term3151Ex::OnNewLine() {
  OnCarriageReturn();
  OnLineFeed();
  // The field search starts from the cursor, so it has to follow the return and the line feed.
  if (!Unformatted()) NextUnprotectedField();
}

// ---- addresses -------------------------------------------------------------------------

void Term3151Ex::OnCursorAddress(const ControlParameters& parameters) {
  bufferAddressMode_ = false;
  if (BackspaceCheck && backspaceChecked_) {
    // After the operator's Backspace the host's address stands for a move
    // left.
    backspaceChecked_ = false;
    // The address in the parameters is dropped. The flag was cleared first, so this happens once
    // and the next address counts again.
    MoveLeft(1, WriteKind(), Scroll);
    return;
  }
  const PartitionRecord& p = Addressed();
  // Addresses count from the partition's origin. '%' and '0' are 0x25 and 0x30, so they give row 5
  // and column 16 within the partition.
  MoveCursorTo(p.Top + parameters.Character(0) - kAddressBias, p.Left + parameters.Character(1) - kAddressBias);
}

void Term3151Ex::OnCursorAddressLong(const ControlParameters& parameters) {
  bufferAddressMode_ = false;
  const PartitionRecord& p = Addressed();
  // The biases differ because the second characters do. Row: two spaces give (32 - 33) x 32 + 32 =
  // 0. Column: space and '@' give (32 - 34) x 32 + 64 = 0, and '#' with 'D' gives 32 + 68 = 100.
  MoveCursorTo(p.Top + LongAddress(parameters.Character(0), parameters.Character(1), 33),
               p.Left + LongAddress(parameters.Character(2), parameters.Character(3), 34));
}

void Term3151Ex::OnBufferAddress(const ControlParameters& parameters) {
  MoveBufferAddressTo(parameters.Character(0) - kAddressBias, parameters.Character(1) - kAddressBias);
}

void Term3151Ex::OnBufferAddressLong(const ControlParameters& parameters) {
  MoveBufferAddressTo(LongAddress(parameters.Character(0), parameters.Character(1), 33),
                      LongAddress(parameters.Character(2), parameters.Character(3), 34));
}

void Term3151Ex::OnCursorToBuffer() {
  // The cursor is set directly and not through MoveCursorTo, so the write position and the shown
  // cursor are brought along by the calls below.
  cursor_ = bufferAddress_;
  bufferAddressMode_ = false;
  SetPosition(cursor_.row, cursor_.column);
  ShowCursor();
}

void Term3151Ex::OnBufferToCursor() {
  bufferAddressMode_ = false;
  bufferAddress_ = cursor_;
}

// ---- tabs ---------------------------------------------------------------------------------

void Term3151Ex::NextUnprotectedField() {
  StartPosition();
  // The mask includes the protected bit, so the attribute cells of protected fields don't match.
  const int32_t found = FindForward(Linear(position_.row, position_.column), kFlagFieldAttribute, kUnprotectedMask);
  // The cell after the attribute cell; the origin when that is the cell.
  const int32_t target = found < 0 ? 0 : found == 0 ? 0 : (found + 1) % CellCount();
  // In 24 x 80 cells an attribute cell at 100 gives 101, while one at 1919 wraps to 0. With no
  // unprotected field at all the cursor goes to the origin too.
  const ScreenPoint at = PointOf(target);
  MoveCursorTo(at.row, at.column);
}

void Term3151Ex::PreviousUnprotectedField() {
  // Without this step a cursor on the first cell of a field would stay there: from 101 the search
  // finds the attribute cell at 100 and leads back to 101.
  MoveLeft(1, WriteKind(), VerticalKind());
  StartPosition();
  const int32_t found = FindBackward(Linear(position_.row, position_.column), kFlagFieldAttribute, kUnprotectedMask);
  const int32_t target = found < 0 ? 0 : found == 0 ? 0 : (found + 1) % CellCount();
  const ScreenPoint at = PointOf(target);
  MoveCursorTo(at.row, at.column);
}

void Term3151Ex::OnTabForward() {
  StartPosition();
  const PartitionRecord& p = Addressed();
  if (TabKey == kTabByField) {
    if (!Unformatted()) NextUnprotectedField();
    return;
  }
  const TabStops& tabs = session_.Tabs();
  const int32_t lastColumn = p.Left + p.Columns - 1;
  // Without stops the tab alternates between two corners: to the partition's last cell, and from
  // there to its origin.
  if (!tabs.Any()) {
    const bool atLast = position_.row == p.Top + p.Rows - 1 && position_.column == lastColumn;
    MoveCursorTo(atLast ? p.Top : p.Top + p.Rows - 1, atLast ? p.Left : lastColumn);
    return;
  }
  // The search is circular, so a stop that isn't to the right has come from the start of the row.
  // With stops at 8 and 16, column 20 gives 8, which means column 8 of the next row, or the last
  // column when lines don't wrap.
  const int32_t stop = tabs.NextCircular(1, position_.column, p.Columns);
  if (stop > position_.column) {
    MoveCursorTo(position_.row, stop);
  } else if (LineWrapEffective()) {
    MoveDown(1, VerticalKind());
    // The row comes from cursor_, because MoveDown has just changed it and position_ may still
    // hold the old one.
    MoveCursorTo(cursor_.row, stop);
  } else {
    MoveCursorTo(position_.row, lastColumn);
  }
}

void Term3151Ex::OnTabBackward() {
  StartPosition();
  const PartitionRecord& p = Addressed();
  if (TabKey == kTabByField) {
    if (!Unformatted()) PreviousUnprotectedField();
    return;
  }
  const TabStops& tabs = session_.Tabs();
  if (!tabs.Any()) {
    // The mirror of OnTabForward: to the origin, and from the origin to the last cell.
    const bool atFirst = position_.row == p.Top && position_.column == p.Left;
    MoveCursorTo(atFirst ? p.Top + p.Rows - 1 : p.Top, atFirst ? p.Left + p.Columns - 1 : p.Left);
    return;
  }
  const int32_t stop = tabs.NextCircular(-1, position_.column, p.Columns);
  // A stop at or right of the position has come round from the row's end and belongs to the row
  // above. Without line wrap the cursor stops at the left edge.
  if (stop >= 0 && stop < position_.column) {
    MoveCursorTo(position_.row, stop);
  } else if (LineWrapEffective()) {
    MoveUp(1, VerticalKind());
    MoveCursorTo(cursor_.row, stop);
  } else {
    MoveCursorTo(position_.row, p.Left);
  }
}

void Term3151Ex::OnSetTabStop() {
  // Column stops mean nothing while the tab goes by field, so they can't be changed then.
  if (TabKey != kTabByColumn) return;
  StartPosition();
  session_.Tabs().Set(position_.column);
}

void Term3151Ex::OnClearTabStop() {
  if (TabKey != kTabByColumn) return;
  StartPosition();
  session_.Tabs().Clear(position_.column);
}

void Term3151Ex::OnClearAllTabStops() {
  if (TabKey == kTabByColumn) session_.Tabs().ClearAll();
}

// ---- partitions ---------------------------------------------------------------------------

void Term3151Ex::OnAddressPartition(const ControlParameters& parameters) {
  // 'A' is partition 0.
  SelectPartition(parameters.Final() - u'A', true);
}

void Term3151Ex::ChangeCursorPartition(int32_t index) {
  if (partitionCount_ < 2) return;
  // cursor_ and bufferAddress_ are the live state of the addressed partition. They are stored
  // before a record is read below, since the partition chosen may be the addressed one and its
  // record would be out of date.
  PartitionRecord& current = partitions_[static_cast<size_t>(addressed_)];
  current.CursorRow = cursor_.row;
  current.CursorColumn = cursor_.column;
  current.BufferRow = bufferAddress_.row;
  current.BufferColumn = bufferAddress_.column;
  current.BufferAddressMode = bufferAddressMode_;
  shownCursor_.pending = false;
  // Takes any index from zero up: with three partitions, OnNextCursorPartition passes 3 from the
  // last one and gets 0.
  cursorPartition_ = index % partitionCount_;
  const PartitionRecord& shown = partitions_[static_cast<size_t>(cursorPartition_)];
  // Only the cursor on the screen moves. addressed_ and cursor_ stay, so the host goes on writing
  // in the partition it addressed.
  screen_.MoveCursor(shown.CursorRow, shown.CursorColumn);
  // The indicator shows the place within the partition, from 0, not the place on the screen.
  const auto indicator = FormatCursorIndicator(shown.CursorRow - shown.Top, shown.CursorColumn - shown.Left);
  WriteStatus(screenColumns_ - 8, {indicator.data(), indicator.size()});
}

void Term3151Ex::OnCursorPartition(const ControlParameters& parameters) {
  ChangeCursorPartition(parameters.Final() - u'A');
}

void Term3151Ex::OnNextCursorPartition() { ChangeCursorPartition(cursorPartition_ + 1); }

void Term3151Ex::OnDefinePartitions(const ControlParameters& parameters) {
  // "$ D" at the end asks for 132 columns, anything else for 80.
  const std::u16string_view sequence = parameters.sequence;
  const int32_t columns = parameters.Final() == u'D' ? kWideColumns : kStandardColumns;
  if (parameters.records.empty()) {
    // One partition: SP 8 gives 24 rows, SP 9 25.
    if (sequence.size() < 3) return;
    // The digit stands third from the end, ahead of the two closing characters; the size test
    // above covers that index.
    CreatePartitions(sequence[sequence.size() - 3] == u'9' ? 25 : 24, 0, 0, columns);
    return;
  }
  // Partitions without a record keep 0 rows, and records after the third are ignored. '(' and '0'
  // give 8 and 16 rows, so the call gets 8, 16, 0.
  int32_t rows[3] = {0, 0, 0};
  for (size_t i = 0; i < parameters.records.size() && i < 3; ++i)
    rows[i] = parameters.Character(static_cast<int32_t>(i)) - kAddressBias;
  CreatePartitions(rows[0], rows[1], rows[2], columns);
}

}  // namespace ql::term3151
