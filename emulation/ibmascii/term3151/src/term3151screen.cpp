// The screen model: partitions on CellBuffer, the position and the cursor,
// the moves with their wrap and scroll kinds, and the writing of one
// character. The kernel's screen shows what the model says; only the flags
// are kept here.
#include <algorithm>
#include <array>
#include <utility>

#include "emulbase/emulsession.h"
#include "term3151/term3151.h"

namespace ql::term3151 {
namespace {

// The kernel attribute of each of the five attribute bits.
constexpr std::array<uint32_t, 5> kAttributeBitFlags = {kCellReverse, kCellUnderline, kCellBlink, kCellBold,
                                                        kCellHidden};

// Built at compile time, one entry for each combination of the five attribute bits. Bit n of the
// index adds entry n of kAttributeBitFlags: index 0x18 has bits 3 and 4 set and gives bold and
// hidden.
constexpr std::array<CellAttr, 32> kAttributeTable = [] {
  std::array<CellAttr, 32> table{};
  for (size_t attribute = 0; attribute < table.size(); ++attribute) {
    uint32_t flags = 0;
    for (size_t bit = 0; bit < kAttributeBitFlags.size(); ++bit)
      if (attribute & (size_t{1} << bit)) flags |= kAttributeBitFlags[bit];
    table[attribute] = CellAttr{flags, 0, 15};
  }
  return table;
}();
// Guards the bit order: reordering kAttributeBitFlags so that reverse leaves bit 0, or bold and
// hidden leave bits 3 and 4, stops the build.
static_assert(kAttributeTable[0x01].flags == kCellReverse && kAttributeTable[0x18].flags == (kCellBold | kCellHidden));

}  // namespace

// The mask keeps the index within 0 to 31 and lets a field attribute be passed whole, since its
// numeric, protected and modified bits lie above the visual ones: 0xC1 is looked up as 0x01,
// reverse.
CellAttr Term3151::AttributeOf(uint8_t attribute) { return kAttributeTable[attribute & 0x1F]; }

// Takes screen coordinates, not partition ones. The moves and writes rely on it before they turn a
// position into a cell index.
bool Term3151::InAddressed(int32_t row, int32_t column) const {
  const PartitionRecord& p = Addressed();
  return row >= p.Top && row < p.Top + p.Rows && column >= p.Left && column < p.Left + p.Columns;
}

// Index into the buffer shared by the partitions, from screen coordinates and without a range
// check. With a partition at Top 12, Cells 960 and 80 columns, row 13, column 5 gives 960 + 80 + 5
// = 1045.
int32_t Term3151::CellIndex(int32_t row, int32_t column) const {
  const PartitionRecord& p = Addressed();
  return p.Cells + (row - p.Top) * p.Columns + (column - p.Left);
}

// Unlike CellIndex, this takes a row and column relative to the partition, and answers 0 for a
// position outside it or when there is no buffer.
uint8_t Term3151::CellFlag(int32_t row, int32_t column) const {
  const PartitionRecord& p = Addressed();
  if (!cellBuffer_ || row < 0 || row >= p.Rows || column < 0 || column >= p.Columns) return 0;
  return cellBuffer_[static_cast<size_t>(p.Cells + row * p.Columns + column)];
}

// ---- partitions ----------------------------------------------------------------------

void Term3151::CreatePartitions(int32_t rows0, int32_t rows1, int32_t rows2, int32_t columns) {
  const int32_t rows = rows0 + rows1 + rows2;
  // What CellBuffer holds and the kernel's screen can take.
  if (!cellBuffer_ || rows0 < 1 || rows1 < 0 || rows2 < 0 || rows > kMaxCustomHeight || columns < 1 ||
      columns > kMaxCustomWidth)
    return;
  // The mode is set again and the size sent to the host only when it changes; a new split of the
  // same size just clears the rows. The extra row in SetTextMode is for the status line.
  if (rows != screenRows_ || columns != screenColumns_) {
    screen_.SetTextMode(rows + 1, columns);
    session_.SendScreenSize(rows, columns);
    screenRows_ = rows;
    screenColumns_ = columns;
    statusLine_.Place(StatusRowNumber(), screenColumns_);
  }
  screen_.ClearRows(0, rows, AttributeOf(charAttribute_));
  partitions_ = {};
  partitionCount_ = 0;
  int32_t top = 0;
  int32_t cells = 0;
  for (int32_t partitionRows : {rows0, rows1, rows2}) {
    // A partition of no rows gets no record, so the used ones stay consecutive. Rows 20, 0 and 4
    // at 80 columns give two partitions: Top 0 with Cells 0, and Top 20 with Cells 1600.
    if (partitionRows == 0) continue;
    PartitionRecord& p = partitions_[static_cast<size_t>(partitionCount_)];
    p = PartitionRecord{.Cells = cells,
                        .Top = top,
                        .Rows = partitionRows,
                        .Columns = columns,
                        .CursorRow = top,
                        .BufferRow = top};
    // Each partition owns one leading entry even without host fields, so its entry range is never
    // empty and an unformatted partition is one whose first and last entries are equal.
    fields_[static_cast<size_t>(partitionCount_)] = FieldEntry{top, 0, 0, false};
    ++partitionCount_;
    top += partitionRows;
    cells += partitionRows * columns;
  }
  fieldCount_ = partitionCount_;
  originShown_ = {true, true, true};
  field_ = {};
  std::fill_n(cellBuffer_.get(), cells, static_cast<uint8_t>(kFlagEmpty + charAttribute_));
  // Nothing is saved here: the cursor and buffer address still belong to the old layout and would
  // overwrite the new record.
  SelectPartition(0, false);
  cursorPartition_ = 0;
  statusLine_.MarkDirty();
  ShowModeIndicator();
  // SelectPartition may have skipped showing the cursor, because cursorPartition_ was set to 0
  // only after it ran.
  ShowCursor();
}

// Swaps the live cursor, buffer address and addressing mode for those of another partition. A bad
// index or a record with negative Cells returns false and changes nothing.
bool Term3151::SelectPartition(int32_t index, bool save) {
  if (index < 0 || index >= kPartitions || partitions_[static_cast<size_t>(index)].Cells < 0) return false;
  // The save must come before addressed_ changes, or the state would land in the wrong record.
  // Selecting the partition already addressed saves and reloads the same values.
  if (save) {
    PartitionRecord& current = partitions_[static_cast<size_t>(addressed_)];
    current.CursorRow = cursor_.row;
    current.CursorColumn = cursor_.column;
    current.BufferRow = bufferAddress_.row;
    current.BufferColumn = bufferAddress_.column;
    current.BufferAddressMode = bufferAddressMode_;
  }
  addressed_ = index;
  const PartitionRecord& p = Addressed();
  cursor_ = {p.CursorRow, p.CursorColumn};
  bufferAddress_ = {p.BufferRow, p.BufferColumn};
  bufferAddressMode_ = p.BufferAddressMode;
  // The remembered field belongs to the partition just left. SetPosition looks up a field only in
  // a formatted partition, so FindCurrentField is also called directly below.
  field_ = {};
  StartPosition();
  FindCurrentField();
  ShowCursor();
  return true;
}

// Removes the partition's fields and clears its cells from the given screen position to its end.
// The partition stays addressed afterwards, so a caller that needs the former one must select it
// again.
void Term3151::ClearPartition(int32_t index, int32_t row, int32_t column) {
  if (!cellBuffer_ || !SelectPartition(index, true)) return;
  const auto [first, last] = EntryRange(index);
  // Keeps the partition's leading entry and closes the gap left by the others, so later
  // partitions' entries stay adjacent. With first 1, last 3 and five entries, entry 4 moves to 2
  // and the count becomes 3.
  std::copy(fields_.begin() + last + 1, fields_.begin() + fieldCount_, fields_.begin() + first + 1);
  fieldCount_ -= last - first;
  fields_[static_cast<size_t>(first)].Attribute = 0;
  originShown_[static_cast<size_t>(index)] = true;
  uint8_t* flags = Flags();
  const int32_t cells = CellCount();
  // This covers the cells before the starting position too: their field entries are gone, so no
  // attribute cell may remain. Written characters there keep their flags.
  for (int32_t cell = 0; cell < cells; ++cell)
    if (IsFieldCell(flags[cell])) flags[cell] = kFlagEmpty;
  if (InAddressed(row, column)) {
    const int32_t from = Linear(row, column);
    std::fill(flags + from, flags + cells, kFlagEmpty);
    screen_.FillRegion({row, column}, {Addressed().Top + Addressed().Rows - 1, screenColumns_ - 1}, AttributeOf(0));
  }
  charAttribute_ = 0;
  field_ = {};
  if (bufferAddressMode_)
    MoveBufferAddressTo(row, column);
  else
    MoveCursorTo(row, column);
  FindCurrentField();
}

void Term3151::ClearEveryPartition() {
  // ClearPartition leaves its partition addressed, so the former one is remembered here and
  // selected again after the loop.
  const int32_t previous = addressed_;
  for (int32_t index = 0; index < partitionCount_; ++index) {
    const PartitionRecord& p = partitions_[static_cast<size_t>(index)];
    ClearPartition(index, p.Top, p.Left);
  }
  SelectPartition(previous, true);
}

// ---- the position ---------------------------------------------------------------------

void Term3151::SetPosition(int32_t row, int32_t column) {
  // The position is stored even when it lies outside the partition; the field lookup and the
  // numeric indicator are then left as they were.
  position_ = {row, column};
  if (!cellBuffer_ || !InAddressed(row, column)) return;
  if (!Unformatted()) {
    const int32_t at = Linear(row, column);
    // The field is searched for only when the cell leaves the remembered range, which keeps steps
    // within one field cheap.
    if (at < field_.start || at > field_.end || field_.noField) FindCurrentField();
  }
  // Numeric counts only for an unprotected field: attribute 0x80 shows the indicator, 0xC0 does
  // not. numericShown_ limits status writes to changes, and WriteAlongRow reads it to refuse runs
  // in such a field.
  const bool numeric = (field_.attribute & 0x80) != 0 && (field_.attribute & 0x40) == 0 && !Unformatted();
  if (numeric && !numericShown_) {
    numericShown_ = true;
    WriteStatus(kStatusDigits, u"NUMERIC");
  } else if (!numeric && numericShown_) {
    numericShown_ = false;
    ClearStatusField(kStatusDigits);
  }
}

// Host work in buffer address mode starts at the buffer address; local execution and the normal
// mode start at the cursor. The four moves call this first, so position_ need not be current
// before them.
void Term3151::StartPosition() {
  const ScreenPoint start = bufferAddressMode_ && !localExecution_ ? bufferAddress_ : cursor_;
  SetPosition(start.row, start.column);
}

// A target outside the addressed partition leaves the cursor where it was and puts position_ back
// on it.
void Term3151::MoveCursorTo(int32_t row, int32_t column) {
  if (InAddressed(row, column)) {
    SetPosition(row, column);
    cursor_ = position_;
  } else {
    SetPosition(cursor_.row, cursor_.column);
  }
  ShowCursor();
}

void Term3151::MoveBufferAddressTo(int32_t row, int32_t column) {
  // The mode is switched on even if the target is then refused. During local execution a valid
  // target moves the cursor and leaves the host's buffer address alone.
  bufferAddressMode_ = true;
  if (InAddressed(row, column)) {
    SetPosition(row, column);
    (localExecution_ ? cursor_ : bufferAddress_) = position_;
  } else {
    SetPosition(bufferAddress_.row, bufferAddress_.column);
  }
  ShowCursor();
}

// Records the cursor only while the partition shown with the cursor is addressed and buffer
// addressing is off, so host writes elsewhere do not drag the visible cursor along.
void Term3151::ShowCursor() {
  if (!started_ || cursorPartition_ != addressed_ || bufferAddressMode_) return;
  const PartitionRecord& p = Addressed();
  shownCursor_ = {true, position_, {position_.row - p.Top, position_.column - p.Left}};
  // Within host data the kernel's cursor and the indicator move once, at
  // its end.
  if (!session_.InHostData()) PlaceShownCursor();
}

// Does nothing unless a move is pending, so repeated calls are harmless. The indicator starts
// eight columns from the right edge, at column 72 of 80.
void Term3151::PlaceShownCursor() {
  if (!shownCursor_.pending) return;
  shownCursor_.pending = false;
  screen_.MoveCursor(shownCursor_.at.row, shownCursor_.at.column);
  const auto indicator = FormatCursorIndicator(shownCursor_.relative.row, shownCursor_.relative.column);
  WriteStatus(screenColumns_ - 8, {indicator.data(), indicator.size()});
}

void Term3151::FinishMove(int32_t row, int32_t column) {
  if (bufferAddressMode_)
    MoveBufferAddressTo(row, column);
  else
    MoveCursorTo(row, column);
}

// ---- moves -------------------------------------------------------------------------------

void Term3151::MoveDown(int32_t count, int32_t kind) {
  StartPosition();
  const PartitionRecord& p = Addressed();
  // The remainder keeps an overshoot below one partition height, so a single subtraction is enough
  // to wrap. In 24 rows a count of 25 moves one row and 24 moves none.
  count %= p.Rows;
  int32_t row = position_.row + count;
  const int32_t bottom = p.Top + p.Rows - 1;
  if (row > bottom) {
    if (kind == kMoveWrap) {
      // With Top 0 and 24 rows, three down from row 22 gives 25 and wraps to row 1.
      row -= p.Rows;
    } else if (kind == kMoveScroll) {
      row = bottom;
      const CellAttr fill = AttributeOf(charAttribute_);
      if (p.Columns == screenColumns_)
        screen_.ScrollUp(p.Top, bottom, count, fill);
      else
        screen_.ScrollRect({p.Top, p.Left}, {bottom, p.Left + p.Columns - 1}, ScrollDirection::kUp, count, fill);
      // The flags must scroll with the display, since reads and prints decide by them what each
      // cell holds. The freed rows become empty cells carrying the current character attribute.
      uint8_t* cells = cellBuffer_.get() + p.Cells;
      const int32_t moved = (p.Rows - count) * p.Columns;
      std::copy_n(cells + count * p.Columns, moved, cells);
      std::fill_n(cells + moved, count * p.Columns, static_cast<uint8_t>(kFlagEmpty + charAttribute_));
    } else {
      row = bottom;
    }
  }
  FinishMove(row, position_.column);
}

void Term3151::MoveUp(int32_t count, int32_t kind) {
  StartPosition();
  const PartitionRecord& p = Addressed();
  // Reduced as in MoveDown, so adding the height once brings a wrapped row back inside.
  count %= p.Rows;
  int32_t row = position_.row - count;
  if (row < p.Top) {
    if (kind == kMoveWrap) {
      row += p.Rows;
    } else if (kind == kMoveScroll) {
      row = p.Top;
      const int32_t bottom = p.Top + p.Rows - 1;
      const CellAttr fill = AttributeOf(charAttribute_);
      if (p.Columns == screenColumns_)
        screen_.ScrollDown(p.Top, bottom, count, fill);
      else
        screen_.ScrollRect({p.Top, p.Left}, {bottom, p.Left + p.Columns - 1}, ScrollDirection::kDown, count, fill);
      uint8_t* cells = cellBuffer_.get() + p.Cells;
      const int32_t moved = (p.Rows - count) * p.Columns;
      // Source and target overlap with the target higher, so the copy runs from the end; a forward
      // copy would overwrite flags not yet moved. One row of a 24x80 partition moves cells 0 to
      // 1839 to 80 to 1919.
      std::copy_backward(cells, cells + moved, cells + moved + count * p.Columns);
      std::fill_n(cells, count * p.Columns, static_cast<uint8_t>(kFlagEmpty + charAttribute_));
    } else {
      row = p.Top;
    }
  }
  FinishMove(row, position_.column);
}

// kind decides what happens past the last column, and vertical is handed to MoveDown for the case
// that continues on the next row.
void Term3151::MoveRight(int32_t count, int32_t kind, int32_t vertical) {
  StartPosition();
  const PartitionRecord& p = Addressed();
  count %= p.Columns;
  int32_t column = position_.column + count;
  const int32_t last = p.Left + p.Columns - 1;
  if (column > last) {
    if (kind == kMoveWrapRow) {
      column -= p.Columns;
    } else if (kind == kMoveNextRow) {
      // The row below first, then its start.
      MoveDown(1, vertical);
      // Fetches the row MoveDown arrived at, which the final move below uses. The column comes
      // from the earlier overshoot: 80 with last column 79 gives the partition's first column.
      StartPosition();
      column = p.Left + (column - last - 1);
    } else {
      column = last;
    }
  }
  FinishMove(position_.row, column);
}

void Term3151::MoveLeft(int32_t count, int32_t kind, int32_t vertical) {
  StartPosition();
  const PartitionRecord& p = Addressed();
  count %= p.Columns;
  int32_t column = position_.column - count;
  if (column < p.Left) {
    if (kind == kMoveWrapRow) {
      column += p.Columns;
    } else if (kind == kMoveNextRow) {
      MoveUp(1, vertical);
      StartPosition();
      // The overshoot is negative relative to the partition's left edge, so adding the width lands
      // near the end of the row above: one left from column 0 of 80 gives 79.
      column += p.Columns;
    } else {
      column = p.Left;
    }
  }
  FinishMove(position_.row, column);
}

// ---- writing ---------------------------------------------------------------------------------

bool Term3151::WriteCharacter(char16_t character) {
  // Returns true only when a character was stored and the position moved on. Callers must have set
  // position_ first, since this writes there without calling StartPosition.
  if (!cellBuffer_ || !InAddressed(position_.row, position_.column)) return false;
  const int32_t at = Linear(position_.row, position_.column);
  // Writing over a field's attribute cell takes the field out first.
  if (IsFieldCell(Flags()[at])) RemoveField(at);
  // The error is raised for each write to a protected field. The write still goes ahead for host
  // data when protectedWrites_ is set; during local execution it is refused regardless.
  if (FieldProtected()) {
    ProtectionError();
    if (localExecution_ || !protectedWrites_) {
      translateNext_ = true;
      // A refused raised or lowered digit leaves the keyboard free for
      // Reset.
      if (localExecution_ && IsRaisedDigit(character)) DropRaisedDigit();
      if (localExecution_) lineDrawTyped_ = false;
      return false;
    }
  }
  const char16_t shown = TranslateForDisplay(character);
  // Taken and cleared in one step, before the test for nothing to show, so the mark cannot carry
  // over to a later character.
  const bool specialForm = std::exchange(specialForm_, false);
  if (shown == 0) return false;
  const uint8_t flag = charAttribute_ != 0 ? static_cast<uint8_t>(kFlagWithAttribute + charAttribute_) : kFlagWritten;
  Flags()[at] = specialForm ? static_cast<uint8_t>(flag | kFlagSpecialForm) : flag;
  screen_.WriteChar(position_.row, position_.column, shown, AttributeOf(FieldVisual() | charAttribute_));
  // Must precede the move: MoveRight can enter another field, and field_.entry would then tag the
  // wrong one as modified.
  SetModified(field_.entry, true);
  MoveRight(1, WriteKind(), VerticalKind());
  return true;
}

// Writes as much of the text as one row, one field and one flag value allow, and returns the
// number of codes taken. Zero means nothing was written and the position is unchanged.
int32_t Term3151::WriteAlongRow(const char16_t* text, int32_t count) {
  if (!cellBuffer_ || numericShown_ || !InAddressed(position_.row, position_.column)) return 0;
  const PartitionRecord& p = Addressed();
  const int32_t at = Linear(position_.row, position_.column);
  uint8_t* flags = Flags();
  if (IsFieldCell(flags[at]) || FieldProtected()) return 0;
  // The row's last cell and the field's last take the writer's moves.
  const int32_t rowEnd = at - at % p.Columns + p.Columns - 1;
  // Stops short of the row's last cell: from cell 75 of an 80-column row, rowEnd is 79 and at most
  // four codes go to cells 75 to 78. The field's end limits the run in the same way.
  int32_t limit = std::min(count, rowEnd - at);
  if (!Unformatted()) limit = std::min(limit, field_.end - at);
  const bool hostSets = HostSetsTranslate();
  int32_t taken = 0;
  // Codes whose host set the display map holds translate through it
  // directly: the set and the map stay as they are until a code of the
  // other set comes, which takes the general step below.
  if (hostSets && hostG_[0] == displaySet_) {
    // Codes from 0x80 up belong to the second host set, so they may use the direct path only if
    // the display map holds that set as well.
    const bool highDirect = hostG_[1] == displaySet_;
    const EmulSession& session = session_;
    for (; taken < limit; ++taken) {
      const char16_t code = text[taken];
      if ((code & 0x80) != 0 && !highDirect) break;
      const char16_t c = session.TranslateChar(code & 0x7F);
      if (c == 0) break;
      run_[static_cast<size_t>(taken)] = c;
    }
  }
  // Continues where the direct loop stopped, so codes already translated are not handled twice. A
  // code that translates to zero ends the run untaken.
  for (; taken < limit; ++taken) {
    const char16_t code = text[taken];
    // The operator's raised or lowered digit or line drawing flags its
    // own cell.
    if (localExecution_ && IsOperatorSpecialForm(code)) break;
    const char16_t c = hostSets && hostG_[(code >> 7) & 1] == displaySet_ ? session_.TranslateChar(code & 0x7F)
                                                                          : TranslateForDisplay(code);
    if (c == 0) break;
    run_[static_cast<size_t>(taken)] = c;
  }
  if (taken == 0) return 0;
  const uint8_t flag = charAttribute_ != 0 ? static_cast<uint8_t>(kFlagWithAttribute + charAttribute_) : kFlagWritten;
  std::fill_n(flags + at, taken, flag);
  screen_.WriteRun(position_.row, position_.column, run_.data(), taken, AttributeOf(FieldVisual() | charAttribute_));
  // Once is enough, because the limit keeps the run inside a single field.
  SetModified(field_.entry, true);
  // The new position whole, stored from registers: reading it back just
  // after a store to its column alone would wait on that store.
  const ScreenPoint moved{position_.row, position_.column + taken};
  // The limit leaves the new column within the row and the field, so no wrap, scroll or field
  // lookup is needed here.
  position_ = moved;
  if (bufferAddressMode_ && !localExecution_)
    bufferAddress_ = moved;
  else
    cursor_ = moved;
  ShowCursor();
  return taken;
}

}  // namespace ql::term3151
