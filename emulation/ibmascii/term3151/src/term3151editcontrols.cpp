// Erasing, clearing, insertion and deletion in the addressed partition:
// within the current field on a formatted screen, refused in protected
// fields (WRONG PLACE only during local execution), mirrored on the
// kernel's screen and in the cell flags.
#include <algorithm>
#include <array>

#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

constexpr char16_t kEscape = 0x1B;
constexpr char16_t kInsertMarkerChar = 0x12;
constexpr char16_t kSubstituteChar = 0x1A;
constexpr int32_t kTowardStart = static_cast<int32_t>(ShiftDirection::kTowardStart);
constexpr int32_t kTowardEnd = static_cast<int32_t>(ShiftDirection::kTowardEnd);
// With the protected bit in the mask, a search for kFlagFieldAttribute stops only at unprotected
// fields.
constexpr uint8_t kUnprotectedMask = kFlagKindMask | kFieldCellProtected;

}  // namespace

// Both ends are inclusive cell numbers within the partition. An empty range is allowed, as a field
// without data cells gives from = to + 1. The screen and the flags change together, because
// insertion looks for empty cells in the flags and not on the screen.
void Term3151Ex::BlankCells(int32_t from, int32_t to) {
  if (from > to) return;
  screen_.FillRegion(PointOf(from), PointOf(to), AttributeOf(FieldVisual()));
  FillCellFlags(from, to, kFlagEmpty, 0xFF);
}

// ---- erasing -------------------------------------------------------------------------------

void Term3151Ex::OnEraseLineOrField() {
  StartPosition();
  const int32_t at = Linear(position_.row, position_.column);
  // The last cell of the row: with 80 columns, cell 165 gives 165 - 5 + 79 = 239.
  const int32_t rowEnd = at - at % Addressed().Columns + Addressed().Columns - 1;
  if (Unformatted()) {
    BlankCells(at, rowEnd);
    return;
  }
  if (FieldProtected()) {
    ProtectionError();
    return;
  }
  // The field's own attribute cell stays.
  BlankCells(IsFieldCell(Flags()[at]) ? at + 1 : at, std::min(field_.end, rowEnd));
  SetModified(field_.entry, true);
}

// Blanks from the origin or from the current position: to the partition's end when unformatted,
// otherwise the rest of the current field if unprotected, then the unprotected fields after it.
// Fields that are blanked count as modified.
void Term3151Ex::EraseUnprotected(bool fromOrigin) {
  if (fromOrigin)
    SetPosition(Addressed().Top, Addressed().Left);
  else
    StartPosition();
  const int32_t at = Linear(position_.row, position_.column);
  if (Unformatted()) {
    BlankCells(at, CellCount() - 1);
  } else {
    // The comma runs FindCurrentField before the test. It is needed for a protected field as well,
    // since the search below starts from field_.end.
    if (FindCurrentField(), !FieldProtected()) {
      BlankCells(IsFieldCell(Flags()[at]) ? at + 1 : at, field_.end);
      SetModified(field_.entry, true);
    }
    // Every following unprotected field to the partition's end.
    int32_t from = field_.end;
    for (;;) {
      const int32_t next = FindForward(from, kFlagFieldAttribute, kUnprotectedMask);
      // The search comes round to the partition's start, so a result at or before the starting
      // cell means that no field is left; so does -1.
      if (next <= from) break;
      // FindCurrentField works from position_, and BlankCells paints with the visual of the field
      // it found, so both steps come before the blanking.
      position_ = PointOf(next);
      FindCurrentField();
      BlankCells(next + 1, field_.end);
      SetModified(field_.entry, true);
      // Never falls behind the field just done, so that each round moves forward and the loop
      // ends.
      from = std::max(field_.end, next);
    }
  }
  if (fromOrigin) {
    MoveCursorTo(Addressed().Top, Addressed().Left);
  } else {
    // The loop has left position_ and field_ at the last field it blanked; they go back to where
    // the cursor is.
    StartPosition();
    FindCurrentField();
  }
}

void Term3151Ex::OnEraseToPartitionEnd() { EraseUnprotected(false); }

void Term3151Ex::OnEraseUnprotectedHome() { EraseUnprotected(true); }

void Term3151Ex::OnClearPartition() {
  const PartitionRecord& p = Addressed();
  ClearPartition(addressed_, p.Top, p.Left);
}

void Term3151Ex::OnClearEverything() {
  session_.Tabs().ClearAll();
  ClearEveryPartition();
}

// ---- lines ----------------------------------------------------------------------------------

bool Term3151Ex::LineRange(int32_t& last) {
  const PartitionRecord& p = Addressed();
  const int32_t at = Linear(position_.row, position_.column);
  const int32_t row = at / p.Columns;
  if (Unformatted()) {
    last = p.Rows - 1;
    return true;
  }
  // Not on the row of the field's attribute cell, which would move: only
  // the stretch before the partition's first field has none.
  const bool ownCell = IsFieldCell(Flags()[field_.start]);
  const int32_t startRow = field_.start / p.Columns;
  const int32_t endRow = field_.end / p.Columns;
  // A formatted edit needs whole rows of one unprotected field, so the row of its attribute cell
  // and the row where it ends are refused.
  if ((row == startRow && ownCell) || row == endRow || IsFieldCell(Flags()[at]) || FieldProtected()) return false;
  // The last row counts only if the field fills it. With 80 columns a field ending at 719 reaches
  // the end of row 8 and gives 8; one ending at 700 gives 7.
  last = field_.end % p.Columns == p.Columns - 1 ? endRow : endRow - 1;
  return last >= row;
}

// Returns false when nothing was moved, which EditWrappedLine needs to know before it writes the
// crossing row.
bool Term3151Ex::EditLine(bool insert) {
  const PartitionRecord& p = Addressed();
  int32_t last = 0;
  if (!LineRange(last)) return false;
  const int32_t row = Linear(position_.row, position_.column) / p.Columns;
  const uint8_t* flags = Flags();
  if (insert && !ForceInsLine) {
    // The rows move into the last empty row of the range; none, no insert.
    int32_t empty = -1;
    for (int32_t r = row; r <= last; ++r)
      if (std::all_of(flags + r * p.Columns, flags + (r + 1) * p.Columns, IsEmptyCell)) empty = r;
    if (empty < 0) return false;
    // Rows below the empty one stay. Inserting at row 5 with row 12 the last empty one moves rows
    // 5 to 11 down to 6 to 12.
    last = empty;
  }
  const CellAttr fill = AttributeOf(FieldVisual());
  const int32_t top = p.Top + row;
  const int32_t bottom = p.Top + last;
  // Scrolling whole rows is right only when the partition is as wide as the screen; otherwise the
  // rectangle keeps the columns outside it still.
  if (p.Columns == screenColumns_) {
    if (insert)
      screen_.ScrollDown(top, bottom, 1, fill);
    else
      screen_.ScrollUp(top, bottom, 1, fill);
  } else {
    screen_.ScrollRect({top, p.Left}, {bottom, p.Left + p.Columns - 1},
                       insert ? ScrollDirection::kDown : ScrollDirection::kUp, 1, fill);
  }
  // The flags take the same move as the screen, one row being p.Columns cells. They are numbered
  // within the partition, so row and last go in without p.Top.
  ShiftCellFlags(row * p.Columns, (last + 1) * p.Columns - 1, insert ? kTowardEnd : kTowardStart, p.Columns,
                 kFlagEmpty, 0xFF);
  FinishMove(position_.row, p.Left);
  if (!Unformatted()) SetModified(field_.entry, true);
  return true;
}

// True in the partition's last field, after its attribute cell, when that field may run on at the
// top. A position in the continuation itself comes before field_.start and gives false.
bool Term3151Ex::InWrappedLastField() const {
  if (Unformatted() || noWrap_ || field_.noField) return false;
  const int32_t at = Linear(position_.row, position_.column);
  return field_.entry == EntryRange(addressed_).second && at > field_.start;
}

void Term3151Ex::EditWrappedLine(bool insert) {
  const PartitionRecord& p = Addressed();
  // The row that crosses from the partition's end to its top and back.
  const int32_t savedRow = insert ? p.Top + p.Rows - 1 : p.Top;
  const int32_t restoredRow = insert ? p.Top : p.Top + p.Rows - 1;
  std::array<char16_t, kMaxCustomWidth> characters{};
  std::array<CellAttr, kMaxCustomWidth> attributes{};
  std::array<uint8_t, kMaxCustomWidth> flags{};
  // Read before either edit, which would overwrite the row. The arrays hold the whole screen row,
  // while the flags hold only the partition's columns; hence p.Left in the cell write at the end
  // but not in the flag copy.
  screen_.ReadRowCells(savedRow, screenColumns_, characters.data(), attributes.data(), characters.size());
  std::copy_n(Flags() + (savedRow - p.Top) * p.Columns, p.Columns, flags.begin());
  const ScreenPoint kept = position_;
  const ScreenPoint keptCursor = cursor_;
  // The continuation only where both rows take the edit and the row that
  // crosses holds no attribute cell, which would move without its entry.
  int32_t last = 0;
  const bool hereTakes = LineRange(last);
  // Moves to the origin so that field_ and LineRange describe the continuation at the top.
  SetPosition(p.Top, p.Left);
  FindCurrentField();
  const bool topTakes = LineRange(last);
  // Otherwise only the rows from the current one down are edited, as for a field that doesn't
  // wrap.
  if (!hereTakes || !topTakes || std::any_of(flags.begin(), flags.begin() + p.Columns, IsFieldCell)) {
    SetPosition(kept.row, kept.column);
    FindCurrentField();
    EditLine(insert);
    return;
  }
  // The top is edited first, while the position is there. With ForceInsLine, 24 rows and an insert
  // at row 20, the top rows move down and leave row 0 free, rows 20 to 22 move to 21 to 23, and
  // the old row 23 goes into row 0. A delete takes row 0 to row 23.
  const bool topDone = EditLine(insert);
  // EditLine ended with a cursor move at the top; the cursor and position return before the second
  // edit.
  cursor_ = keptCursor;
  SetPosition(kept.row, kept.column);
  FindCurrentField();
  EditLine(insert);
  // Without the edit at the top there is no free row for the one that crosses.
  if (!topDone) return;
  screen_.WriteCells({restoredRow, p.Left}, {restoredRow, p.Left + p.Columns - 1}, characters.data() + p.Left,
                     attributes.data() + p.Left);
  std::copy_n(flags.begin(), p.Columns, Flags() + (restoredRow - p.Top) * p.Columns);
  FindCurrentField();
}

void Term3151Ex::OnInsertLine() {
  StartPosition();
  // InWrappedLastField and LineRange read field_, so it has to match the position first.
  FindCurrentField();
  if (InWrappedLastField())
    EditWrappedLine(true);
  else
    EditLine(true);
}

void Term3151Ex::OnDeleteLine() {
  StartPosition();
  FindCurrentField();
  if (InWrappedLastField())
    EditWrappedLine(false);
  else
    EditLine(false);
}

// ---- characters -------------------------------------------------------------------------------

void Term3151Ex::OnInsertCharacter(const ControlParameters& parameters) {
  const char16_t c = parameters.Character(0);
  // An ESC also starts the next sequence.
  if (c == kEscape) session_.QueueInputChar(kEscape);
  InsertCharacter(c);
}

void Term3151Ex::InsertCharacter(char16_t c) {
  StartPosition();
  const PartitionRecord& p = Addressed();
  const int32_t at = Linear(position_.row, position_.column);
  uint8_t* flags = Flags();
  // An empty cell has nothing to push along, so this is an ordinary write.
  if (IsEmptyCell(flags[at])) {
    WriteCharacter(c);
    return;
  }
  const int32_t rowEnd = at - at % p.Columns + p.Columns - 1;
  int32_t end = LineWrapEffective() ? CellCount() - 1 : rowEnd;
  if (!Unformatted()) {
    if (IsFieldCell(flags[at]) || FieldProtected()) {
      ProtectionError();
      return;
    }
    // From cell 165 with 80 columns the row ends at 239. A field ending at 300 gives 239 without
    // line wrap and 300 with it.
    end = field_.end <= rowEnd || LineWrapEffective() ? field_.end : rowEnd;
  }
  const auto firstEmpty = [&] {
    for (int32_t cell = at + 1; cell <= end; ++cell)
      if (flags[cell] == kFlagEmpty) return cell;
    return -1;
  };
  int32_t empty = firstEmpty();
  // Nothing is empty up to the partition's end, and cell 0 is no attribute cell, so the field goes
  // on at the top and can take the character pushed out.
  if (empty < 0 && !Unformatted() && !noWrap_ && end == CellCount() - 1 && !IsFieldCell(flags[0])) {
    InsertWrapping(c, at);
    return;
  }
  if (empty < 0) {
    // Without ForceInsChar a full range refuses the character, with an error on a formatted screen
    // and silently on an unformatted one.
    if (!ForceInsChar) {
      if (!Unformatted()) ProtectionError();
      return;
    }
    // The range's last character is lost.
    flags[end] = kFlagEmpty;
    empty = end;
  }
  // The empty cell takes up the shift and what follows it stays: inserting at 10 with 14 empty
  // moves 10 to 13 into 11 to 14. The new character is written afterwards, or it would move too.
  screen_.ShiftRegion(PointOf(at), PointOf(empty), ShiftDirection::kTowardEnd, 1, AttributeOf(FieldVisual()));
  ShiftCellFlags(at, empty, kTowardEnd, 1, kFlagEmpty, 0xFF);
  WriteCharacter(c);
}

void Term3151Ex::InsertWrapping(char16_t c, int32_t at) {
  const PartitionRecord& p = Addressed();
  uint8_t* flags = Flags();
  const int32_t last = CellCount() - 1;
  // The partition's last character falls off into the stretch at its top.
  const ScreenPoint lastCell = PointOf(last);
  std::array<char16_t, kMaxCustomWidth> characters{};
  std::array<CellAttr, kMaxCustomWidth> attributes{};
  // The last cell is read before the shift pushes its character out; its attribute and flag go
  // along with it.
  screen_.ReadRowCells(lastCell.row, screenColumns_, characters.data(), attributes.data(), characters.size());
  const char16_t fallen = characters[static_cast<size_t>(lastCell.column)];
  const CellAttr fallenAttribute = attributes[static_cast<size_t>(lastCell.column)];
  const uint8_t fallenFlag = flags[last];
  screen_.ShiftRegion(PointOf(at), lastCell, ShiftDirection::kTowardEnd, 1, AttributeOf(FieldVisual()));
  ShiftCellFlags(at, last, kTowardEnd, 1, kFlagEmpty, 0xFF);
  WriteCharacter(c);
  // The stretch's first empty cell takes the shift; without one its last
  // character is lost.
  const int32_t firstField = FindForward(last, kFlagFieldAttribute, kFlagKindMask);
  // The search from the last cell comes round to the first attribute cell. One at 50 makes the
  // stretch 0 to 49; with none it is the whole partition.
  const int32_t stretchEnd = (firstField > 0 ? firstField : CellCount()) - 1;
  int32_t empty = stretchEnd;
  for (int32_t cell = 0; cell <= stretchEnd; ++cell)
    if (flags[cell] == kFlagEmpty) {
      empty = cell;
      break;
    }
  screen_.ShiftRegion({p.Top, p.Left}, PointOf(empty), ShiftDirection::kTowardEnd, 1, fallenAttribute);
  ShiftCellFlags(0, empty, kTowardEnd, 1, kFlagEmpty, 0xFF);
  // Cell 0 is free after the shift and takes the fallen character with its own attribute and flag.
  screen_.WriteChar(p.Top, p.Left, fallen, fallenAttribute);
  flags[0] = fallenFlag;
}

void Term3151Ex::OnDeleteCharacter() {
  StartPosition();
  const PartitionRecord& p = Addressed();
  const int32_t at = Linear(position_.row, position_.column);
  const int32_t rowEnd = at - at % p.Columns + p.Columns - 1;
  int32_t end = rowEnd;
  if (!Unformatted()) {
    if (IsFieldCell(Flags()[at]) || FieldProtected()) {
      ProtectionError();
      return;
    }
    // A delete stays within the row even where the field goes on below. At 165 with the field
    // ending at 200, cells 166 to 200 move one to the left and 200 becomes empty.
    end = std::min(field_.end, rowEnd);
  }
  screen_.ShiftRegion(PointOf(at), PointOf(end), ShiftDirection::kTowardStart, 1, AttributeOf(FieldVisual()));
  ShiftCellFlags(at, end, kTowardStart, 1, kFlagEmpty, 0xFF);
  if (!Unformatted()) SetModified(field_.entry, true);
}

// ---- markers ----------------------------------------------------------------------------------

void Term3151Ex::OnInsertMarker() {
  StartPosition();
  const int32_t at = Linear(position_.row, position_.column);
  uint8_t* flags = Flags();
  // There is at most one marker, so an earlier one is found and blanked before the new one is
  // written.
  const int32_t previous = flags[at] == kFlagInsertMarker ? at : FindForward(at, kFlagInsertMarker, 0xFF);
  if (previous >= 0) {
    flags[previous] = kFlagEmpty;
    RepaintCells(previous, previous);
  }
  ShowNextUntranslated();
  // The flag is set after the write, and only if the write succeeded. The cell number is the one
  // taken before it, as writing may move the position.
  if (WriteCharacter(kInsertMarkerChar)) flags[at] = kFlagInsertMarker;
}

void Term3151Ex::OnSubstitute() {
  StartPosition();
  ShowNextUntranslated();
  WriteCharacter(kSubstituteChar);
}

}  // namespace ql::term3151
