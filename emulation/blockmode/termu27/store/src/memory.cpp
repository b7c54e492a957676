/*
 * Keeps the terminal's cells in three parallel arrays of characters, attributes and flag words,
 * laid out row after row, and copies them to the display on request. Methods turn positions into
 * array indexes through Region or CellIndex, which also reject or clip what lies outside.
 * Attributes are read or written after Settle or SettleThrough, and changes to the flags are
 * announced through calls such as FlagsChanged and FlagsCleared; a new method has to keep both
 * habits. FillRows returns the rows it made alike, and ShowRect can use that to hold a repaint
 * without copying them.
 */
#include "t27store/memory.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "blockstore/cellarrays.h"
#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "t27store/screenbuffer.h"
#include "cellpaint.h"

namespace ql::t27 {
namespace {

// What FillUnprotected takes from a cell it fills (AND 0xD8FF).
constexpr uint16_t kUnprotectedFillDrops = block::kFlagGraphics | block::kFlagTabStop | block::kFlagHighlight;

}  // namespace

// The field list is handed this object before the arrays have a size. If Allocate refuses the
// size, the arrays stay empty.
BlockMemory::BlockMemory(int32_t rows, int32_t columns, BlockScreenBuffer& owner) : owner_(owner), fields_(*this) {
  Allocate(rows, columns);
}

// The arrays grow first (a failed growth puts them back as they were),
// then the rows move in place, then the arrays shrink to the new size.
int32_t BlockMemory::Allocate(int32_t rows, int32_t columns) {
  // The product is taken in 64 bits: 70000 rows of 70000 columns would overflow 32 bits and could
  // slip past the limit.
  const int64_t cells = int64_t{rows} * columns;
  if (rows < 1 || columns < 1 || cells > kMostCells) return block::kStoreFailed;
  Settle();
  const size_t oldCells = characters_.size();
  // Recut needs room for the old and the new layout alike. Going from 24 x 80 to 24 x 132 it works
  // in 3168 cells, and on the way back it still has 3168 before the arrays shrink to 1920.
  const size_t room = static_cast<size_t>(std::max<int64_t>(cells, static_cast<int64_t>(oldCells)));
  FlagsChanged();
  try {
    characters_.resize(room, u'\0');
    attributes_.resize(room, kBlankAttr);
    flags_.resize(room, 0);
  } catch (const std::bad_alloc&) {
    // Shrinking does not allocate, so the way back cannot fail in its turn. rows_ and columns_
    // have not been touched yet and still fit the arrays.
    characters_.resize(oldCells);
    attributes_.resize(oldCells);
    flags_.resize(oldCells);
    return block::kStoreFailed;
  }
  // With the width unchanged each row already lies in its place, and resize alone adds or cuts
  // rows at the end. columns_ must keep the old width until Recut is done, since Index finds the
  // old rows by it.
  if (oldCells > 0 && columns != columns_) Recut(rows, columns);
  characters_.resize(static_cast<size_t>(cells));
  attributes_.resize(static_cast<size_t>(cells));
  flags_.resize(static_cast<size_t>(cells));
  rowsInUse_ = 0;
  rows_ = rows;
  columns_ = columns;
  return block::kStoreOk;
}

// Each kept row moves to its place on rows of the new width: cut to it
// (the rows taken from the top down), or spread (from the bottom up) with
// spaces in the attribute of the row's last old cell. The cells after the
// kept rows hold character 0 and the default attribute.
void BlockMemory::Recut(int32_t rows, int32_t columns) {
  const int32_t keptRows = std::min(rows, rows_);
  const int32_t oldColumns = columns_;
  if (columns < oldColumns) {
    // Row 0 does not move. From 132 to 80 columns row 1 goes from index 132 down to 80, so working
    // from the top overwrites only cells whose rows have already been moved or cut.
    for (int32_t row = 1; row < keptRows; ++row)
      block::MoveCellBlocks(Index(row, 0), int64_t{row} * columns, columns, characters_, attributes_, flags_);
  } else {
    // From 80 to 132 columns row 23 goes from index 1840 up to 3036. Starting at the bottom keeps
    // a row from landing on one that has yet to move.
    for (int32_t row = keptRows - 1; row >= 0; --row) {
      const int64_t to = int64_t{row} * columns;
      // The last cell is read before the move, which may write over it: row 1 moves from 80..159
      // to 132..211, and its last cell was at 159.
      const CellAttr last = attributes_[Index(row, oldColumns - 1)];
      block::MoveCellBlocks(Index(row, 0), to, oldColumns, characters_, attributes_, flags_);
      std::fill_n(characters_.begin() + to + oldColumns, columns - oldColumns, u' ');
      std::fill_n(attributes_.begin() + to + oldColumns, columns - oldColumns, last);
      std::fill_n(flags_.begin() + to + oldColumns, columns - oldColumns, uint16_t{0});
    }
  }
  const auto first = static_cast<size_t>(int64_t{keptRows} * columns);
  std::fill(characters_.begin() + first, characters_.end(), u'\0');
  std::fill(attributes_.begin() + first, attributes_.end(), kBlankAttr);
  std::fill(flags_.begin() + first, flags_.end(), uint16_t{0});
}

// The region is a run in reading order, not a rectangle: with 80 columns, (0,70) to (1,9) gives
// indexes 70 to 89, which is 20 cells. The run is clipped to the memory, and false means that
// nothing is left of it or that there are no cells.
bool BlockMemory::Region(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int64_t& first,
                         int64_t& last) const {
  if (!Allocated()) return false;
  first = std::max<int64_t>(Index(row, column), 0);
  last = std::min<int64_t>(Index(endRow, endColumn), Cells() - 1);
  return first <= last;
}

void BlockMemory::SetDelimiters(char16_t start, char16_t end, char16_t stop) {
  startDelimiter_ = start;
  endDelimiter_ = end;
  stopCharacter_ = stop;
}

bool BlockMemory::DisplayFrozen() const { return owner_.Options().displayFrozen; }

// ---- cells ----------------------------------------------------------------------

char16_t BlockMemory::GetChar(int32_t row, int32_t column) const {
  return Inside(row, column) && Allocated() ? characters_[Index(row, column)] : kNoChar;
}

void BlockMemory::PutCharDirect(char16_t character, int32_t row, int32_t column) {
  if (Inside(row, column) && Allocated()) characters_[Index(row, column)] = character;
}

uint16_t BlockMemory::SetFlags(int32_t row, int32_t column, uint16_t mask, uint16_t value) {
  const int64_t at = CellIndex(row, column);
  if (at < 0) return 0;
  // Bits outside the mask stay. Flags 0x0005 with mask 0x0003 and value 0x0002 become 0x0002 |
  // 0x0004 = 0x0006.
  const uint16_t word = static_cast<uint16_t>((value & mask) | (flags_[at] & ~mask));
  if ((word ^ flags_[at]) & kSettledBits) FlagsChanged(at, at);
  // word & ~flags_[at] holds just the bits that are newly set, so clearing a bit, or setting one
  // already there, does not make these calls.
  if (word & ~flags_[at] & kNotPlainFlags) PlainMayEnd(at, at);
  if (word & ~flags_[at] & block::kFlagAttributeCell) UnmarkedMayEnd(at, at);
  flags_[at] = word;
  return word;
}

CellAttr BlockMemory::AttributeAt(int32_t row, int32_t column) const {
  const int64_t at = CellIndex(row, column);
  if (at < 0) return kBlankAttr;
  // Settling up to this one cell is enough here; the methods that take a range settle the whole
  // memory.
  SettleThrough(at);
  return attributes_[at];
}

void BlockMemory::SetAttribute(int32_t row, int32_t column, const CellAttr& attribute) {
  const int64_t at = CellIndex(row, column);
  if (at < 0) return;
  SettleThrough(at);
  attributes_[at] = attribute;
}

bool BlockMemory::IsFieldStart(int32_t row, int32_t column) const {
  return (GetFlags(row, column) & block::kFlagFieldStart) != 0;
}

bool BlockMemory::IsProtected(int32_t row, int32_t column) const {
  return (GetFlags(row, column) & block::kFlagProtected) != 0;
}

// Page 0 walks the list from its head and does not look at the page of a field; other pages are
// left to the list's own search.
BlockField* BlockMemory::FirstFieldOfPage(int32_t page, bool skipImplicit) const {
  if (page != 0) return fields_.First(page, skipImplicit);
  for (BlockField* field = fields_.Head(); field; field = field->NextInList())
    if (!(skipImplicit && field->IsImplicit())) return field;
  return nullptr;
}

// ---- fills ------------------------------------------------------------------------

// A short run cell by cell; a long one from its first cell by copies
// that double.
void BlockMemory::FillAttributes(int64_t at, int64_t count, const CellAttr& attribute) {
  constexpr int64_t kShortRun = 256;
  CellAttr* const cells = attributes_.data() + at;
  // The attribute may name a cell of the array: it is read once.
  const CellAttr fill = attribute;
  if (count < kShortRun) {
    // A negative count is raised to 0, as it would turn into a huge size_t.
    PaintWhole(cells, static_cast<size_t>(std::max<int64_t>(count, 0)), fill);
    return;
  }
  cells[0] = fill;
  for (int64_t done = 1; done < count;) {
    // The copied part never exceeds what is already filled, so source and target of memcpy do not
    // overlap. For 1000 cells the filled part grows 1, 2, 4 and so on to 512, and a last copy of
    // 488 ends it.
    const int64_t copied = std::min(done, count - done);
    std::memcpy(cells + done, cells, static_cast<size_t>(copied) * sizeof(CellAttr));
    done += copied;
  }
}

UniformRows BlockMemory::FillRows(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                                  const CellAttr& attribute, bool keepAttributes) {
  // The end row is cut before Region because RemoveWithin below takes it too.
  endRow = std::min(endRow, rows_ - 1);
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return {};
  Settle();
  std::fill(characters_.begin() + first, characters_.begin() + last + 1, character);
  if (keepAttributes) {
    FlagsChanged(first, last);
    // With the attributes kept, a cell keeps its field start bit and loses its other flags,
    // although the fields within the region leave the list in both cases.
    for (int64_t i = first; i <= last; ++i) flags_[i] &= block::kFlagFieldStart;
  } else {
    FillAttributes(first, last - first + 1, attribute);
    std::fill(flags_.begin() + first, flags_.begin() + last + 1, uint16_t{0});
    FlagsCleared(first, last);
  }
  fields_.RemoveWithin(PageOfRow(row), row, column, endRow, endColumn);
  // Kept attributes may differ from cell to cell, so no rows can be reported as alike.
  if (keepAttributes) return {};
  // The rows the region holds from their first cell to their last.
  const auto wholeFirst = static_cast<int32_t>((first + columns_ - 1) / columns_);
  const auto wholeLast = static_cast<int32_t>((last + 1) / columns_ - 1);
  return {wholeFirst, wholeLast, character, attribute};
}

// Protected cells are passed over entirely. Unlike FillRows, this leaves the field list as it is.
void BlockMemory::FillUnprotected(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                                  const CellAttr& attribute, bool keepAttributes) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  Settle();
  FlagsChanged(first, last);
  for (int64_t i = first; i <= last; ++i) {
    if (flags_[i] & block::kFlagProtected) continue;
    // When attributes are kept, the start cell of a field keeps its character as well, though it
    // still loses the flags in kUnprotectedFillDrops.
    if (!(keepAttributes && (flags_[i] & block::kFlagFieldStart))) characters_[i] = character;
    if (!keepAttributes) attributes_[i] = attribute;
    flags_[i] &= static_cast<uint16_t>(~kUnprotectedFillDrops);
  }
}

// Characters, attributes and the field list stay; of the flags just the field start bit survives.
void BlockMemory::ClearFieldBits(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  FlagsChanged(first, last);
  for (int64_t i = first; i <= last; ++i) flags_[i] &= block::kFlagFieldStart;
}

void BlockMemory::PutCharAttribute(int32_t row, int32_t column, char16_t character, const CellAttr& attribute,
                                   uint32_t keepMask) {
  const int64_t at = CellIndex(row, column);
  if (at < 0) return;
  SettleThrough(at);
  characters_[at] = character;
  CellAttr& cell = attributes_[at];
  // A nonzero mask keeps the cell's masked flag bits and both of its colours; zero replaces the
  // attribute whole. New flags 0x12 over old 0x21 with mask 0x0F give 0x10 | 0x01 = 0x11.
  cell = keepMask ? CellAttr{(attribute.flags & ~keepMask) | (cell.flags & keepMask), cell.colour1, cell.colour2}
                  : attribute;
}

void BlockMemory::ClearFields() {
  fields_.Clear();
  // The flags go together with the list, so that no cell still marks a field the list has dropped.
  // Characters and attributes stay.
  std::fill(flags_.begin(), flags_.end(), uint16_t{0});
  if (Allocated()) FlagsCleared(0, Cells() - 1);
}

void BlockMemory::ResetAttributes(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  Settle();
  std::fill(attributes_.begin() + first, attributes_.begin() + last + 1, kBlankAttr);
}

// Marks cells up to the next field start or the region's end and returns how many were marked, the
// first included. With cells 100 to 199 and another start at 150 the result is 50. The old flags
// are replaced, not merged.
int32_t BlockMemory::MarkField(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, uint16_t fieldBits) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return 0;
  FlagsChanged(first, last);
  PlainMayEnd(first, last);
  flags_[first] = static_cast<uint16_t>(fieldBits | block::kFlagFieldStart);
  // The scan begins after the first cell, which has just become a field start itself and would end
  // it at once.
  int64_t at = first + 1;
  for (; at <= last && !(flags_[at] & block::kFlagFieldStart); ++at) flags_[at] = fieldBits;
  return static_cast<int32_t>(at - first);
}

// ---- searches ---------------------------------------------------------------------

bool BlockMemory::FindUnprotectedField(int32_t page, int32_t direction, int32_t& row, int32_t& column) const {
  // A page position that no field holds falls back on the flags of the cells.
  BlockField* field = fields_.FindAt(page, row, column, false);
  if (!field) return FindUnprotectedCell(direction, row, column);
  const BlockField* start = field;
  if (direction >= 1) {
    // Forward, the current field counts as the first candidate; backward, the search begins with
    // the one before it. Both loops end on coming round to the starting field, so they rely on
    // Next and Previous to wrap within the page.
    while (field->IsProtected() && (field = fields_.Next(field, page)) != start) {
    }
  } else {
    do field = fields_.Previous(field, page);
    while (field->IsProtected() && field != start);
  }
  if (field->IsProtected()) return false;
  CellPosition at = field->Start();
  // Directions 1 and -1 give the field's data start and -2 its end. For other values row and
  // column stay as passed, and the result tells just that an unprotected field was found.
  if (direction == 1 || direction == -1) at = field->DataStart(columns_, owner_.Options().skipAttributeCell);
  if (direction == -2) at = field->End();
  if (direction == 1 || direction == -1 || direction == -2) {
    row = at.row;
    column = at.column;
  }
  return true;
}

bool BlockMemory::FindUnprotectedCell(int32_t direction, int32_t& row, int32_t& column) const {
  const int64_t start = CellIndex(row, column);
  if (start < 0) return false;
  const int64_t cells = Cells();
  // Adding cells - 1 under the modulo is one step back without going negative: from 0 in 1920
  // cells it leads to 1919. The start cell is tested last, after a full round.
  const int64_t step = direction > 0 ? 1 : cells - 1;
  int64_t at = (start + step) % cells;
  while (at != start && (flags_[at] & block::kFlagProtected)) at = (at + step) % cells;
  if (flags_[at] & block::kFlagProtected) return false;
  const CellPosition found = PositionOf(at);
  row = found.row;
  column = found.column;
  return true;
}

// ---- copies and row moves -----------------------------------------------------------

int32_t BlockMemory::CopyChars(int32_t row, int32_t column, int32_t count, char16_t* destination) const {
  const int64_t at = CellIndex(row, column);
  if (at < 0 || count <= 0 || !destination) return 0;
  // The count runs on over row ends and is cut at the end of the memory: 50 characters from
  // (23,70) of 24 x 80 give 10. No terminator is written, so the caller needs the returned count.
  const int64_t copied = std::min<int64_t>(count, Cells() - at);
  std::copy_n(characters_.begin() + at, copied, destination);
  return static_cast<int32_t>(copied);
}

int32_t BlockMemory::CopyCharsUnprotected(int32_t row, int32_t column, int32_t count, char16_t* destination) const {
  const int32_t copied = CopyChars(row, column, count, destination);
  // The index may be negative here, but then nothing was copied and the loop does not run.
  const int64_t at = CellIndex(row, column);
  for (int32_t i = 0; i < copied; ++i)
    if (flags_[at + i] & block::kFlagProtected) destination[i] = u' ';
  return copied;
}

// Each cell's whole attribute goes, the record the kernel's readers take.
int32_t BlockMemory::ReadCells(int32_t row, int32_t column, int32_t count, char16_t* characters,
                               CellAttr* attributes, int32_t* flags) const {
  const int64_t at = CellIndex(row, column);
  if (at < 0 || count <= 0) return 0;
  const int64_t copied = std::min<int64_t>(count, Cells() - at);
  // A null pointer leaves that part out; the count returned is the same whichever parts are asked
  // for.
  if (characters) std::copy_n(characters_.begin() + at, copied, characters);
  Settle();
  if (attributes) std::copy_n(attributes_.begin() + at, copied, attributes);
  if (flags) std::copy_n(flags_.begin() + at, copied, flags);
  return static_cast<int32_t>(copied);
}

int32_t BlockMemory::WriteCells(int32_t row, int32_t column, int32_t count, const char16_t* characters,
                                const CellAttr* attributes, const int32_t* flags) {
  const int64_t at = CellIndex(row, column);
  if (at < 0 || count <= 0) return 0;
  const int64_t copied = std::min<int64_t>(count, Cells() - at);
  if (characters) std::copy_n(characters, copied, characters_.begin() + at);
  Settle();
  if (attributes) std::copy_n(attributes, copied, attributes_.begin() + at);
  if (flags) {
    FlagsChanged(at, at + copied - 1);
    PlainMayEnd(at, at + copied - 1);
    // The low 16 bits of each word are stored. The field list does not learn of field starts
    // written this way.
    std::transform(flags, flags + copied, flags_.begin() + at, [](int32_t word) { return static_cast<uint16_t>(word); });
  }
  return static_cast<int32_t>(copied);
}

void BlockMemory::SwapRows(int32_t rowA, int32_t rowB) {
  if (!Allocated() || rowA < 0 || rowB < 0 || rowA >= rows_ || rowB >= rows_ || rowA == rowB) return;
  Settle();
  // For the last row, Index(rowA + 1, 0) is the end of the array, which is valid as the end of a
  // range. Flags and the field list are not moved.
  std::swap_ranges(characters_.begin() + Index(rowA, 0), characters_.begin() + Index(rowA + 1, 0),
                   characters_.begin() + Index(rowB, 0));
  std::swap_ranges(attributes_.begin() + Index(rowA, 0), attributes_.begin() + Index(rowA + 1, 0),
                   attributes_.begin() + Index(rowB, 0));
}

// ---- the display --------------------------------------------------------------------

void BlockMemory::ShowRect(int32_t displayRow, int32_t displayColumn, int32_t row, int32_t column, int32_t endRow,
                           int32_t endColumn, bool holdable, const UniformRows& uniform) const {
  if (!Allocated()) return;
  const int32_t firstColumn = std::max(column, 0);
  const int32_t lastColumn = std::min(endColumn, columns_ - 1);
  if (lastColumn < firstColumn) return;
  Settle();
  const int32_t lastRow = std::min(endRow, rows_ - 1);
  // Columns cut off on the left shift the display position by as much: column -2 shown at 5 starts
  // with memory column 0 at display column 7.
  const int32_t shownColumn = displayColumn + (firstColumn - column);
  const int32_t firstRow = std::max(row, 0);
  const ScreenPosition first{displayRow + (firstRow - row), shownColumn};
  const ScreenPosition last{displayRow + (lastRow - row), shownColumn + lastColumn - firstColumn};
  const ScreenOperations& screen = owner_.DisplayForRepaint(first, last);
  // Held, the cells are copied as they stand now, whole rows at once; the
  // uniform rows' one cell is noted instead.
  if (HeldDraws* const held = holdable && lastRow >= firstRow ? owner_.HoldRepaint(first, last) : nullptr) {
    const auto width = static_cast<size_t>(lastColumn - firstColumn + 1);
    const bool wholeRows = width == static_cast<size_t>(columns_);
    const auto copyRows = [&](int32_t from, int32_t to) {
      // Held cells are packed to the repaint's width, so full memory rows can be copied in one go
      // whatever the width of the display.
      for (int32_t r = from; r <= to; r += wholeRows ? to - from + 1 : 1) {
        const size_t count = wholeRows ? width * static_cast<size_t>(to - from + 1) : width;
        const HeldDraws::Row cells = held->RepaintRow(r - firstRow);
        std::copy_n(characters_.data() + Index(r, firstColumn), count, cells.characters);
        std::copy_n(attributes_.data() + Index(r, firstColumn), count, cells.attributes);
      }
    };
    // The uniform rows are memory rows, cut here to those shown, while the held repaint counts
    // from its own first row. For rows 0 to 23 with 5 to 23 alike, rows 0 to 4 are copied and the
    // rest is noted.
    const int32_t uniformFirst = std::max(uniform.first, firstRow);
    const int32_t uniformLast = std::min(uniform.last, lastRow);
    if (uniformFirst > uniformLast) {
      copyRows(firstRow, lastRow);
      return;
    }
    copyRows(firstRow, uniformFirst - 1);
    held->HoldUniformRows(uniformFirst - firstRow, uniformLast - firstRow, uniform.character, uniform.attribute);
    copyRows(uniformLast + 1, lastRow);
    return;
  }
  // Whole memory rows onto whole display rows lie alike in both: one
  // region of the display is written, as its rows one by one would be.
  const bool wholeRows = firstColumn == 0 && lastColumn == columns_ - 1 && shownColumn == 0 &&
                         owner_.DisplayColumns() == columns_;
  for (int32_t r = firstRow; r <= lastRow; r += wholeRows ? lastRow - firstRow + 1 : 1) {
    const int32_t shownRow = displayRow + (r - row);
    const int64_t at = Index(r, firstColumn);
    const ScreenPosition end = wholeRows ? last : ScreenPosition{shownRow, last.column};
    screen.WriteCells({shownRow, shownColumn}, end, characters_.data() + at, attributes_.data() + at);
  }
}

// Row by row, each piece cut at the memory's row end.
void BlockMemory::ShowAttributes(int32_t displayRow, int32_t displayColumn, int32_t row, int32_t column,
                                 int32_t count) const {
  if (DisplayFrozen() || !Allocated() || !Inside(row, column)) return;
  Settle();
  int64_t at = Index(row, column);
  const int64_t end = std::min<int64_t>(at + count, Cells());
  const ScreenOperations& screen = owner_.Display();
  while (at < end) {
    const CellPosition cell = PositionOf(at);
    const int64_t rowEnd = std::min<int64_t>(Index(cell.row + 1, 0), end);
    const int32_t shownRow = displayRow + (cell.row - row);
    const int32_t shownColumn = cell.column - column + displayColumn;
    // The null pointer stands in place of the characters: attributes alone are passed.
    screen.WriteCells({shownRow, shownColumn}, {shownRow, shownColumn + static_cast<int32_t>(rowEnd - at) - 1},
                      nullptr, attributes_.data() + at);
    at = rowEnd;
  }
}

// The memory position comes first and the display position second, the reverse of ShowAttributes.
void BlockMemory::ShowCellAttribute(int32_t row, int32_t column, int32_t displayRow, int32_t displayColumn) const {
  if (DisplayFrozen() || !Allocated() || !Inside(row, column)) return;
  Settle();
  owner_.Display().WriteCells({displayRow, displayColumn}, {displayRow, displayColumn}, nullptr,
                              attributes_.data() + Index(row, column));
}

}  // namespace ql::t27
