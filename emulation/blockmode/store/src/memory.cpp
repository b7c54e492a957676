/*
 * Holds the cells as three parallel arrays of characters, attributes and flag words under one
 * linear index. Work can be put off: held_ stands for a fill that runs to the memory's end,
 * pending_ for an attribute spread, so methods settle them as far as the cells they touch before
 * they use the arrays. Region turns row and column bounds into an inclusive index range, FillCells
 * writes or holds a fill, and the row moves join MoveCells with FillRows. FillRegion and FillRows
 * also drop the fields they cover from fields_.
 */
#include "blockstore/memory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <new>

#include "blockstore/cellarrays.h"
#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "blockstore/screenbuffer.h"

namespace ql::block {
namespace {

// What FillUnprotected takes from a cell it fills.
constexpr uint16_t kUnprotectedFillDrops = kFlagGraphics | kFlagTabStop | kFlagHighlight;

// The packed six-byte attributes filled (and compared) eight cells at a
// time with a pattern, in whole-block copies rather than field by field; a
// fill of fewer cells than the pattern (an attribute cell's own) cell by
// cell.
constexpr int64_t kPatternCells = 8;
using AttributePattern = std::array<CellAttr, kPatternCells>;

AttributePattern PatternOf(const CellAttr& value) {
  AttributePattern pattern;
  pattern.fill(value);
  return pattern;
}

// The first of the cells first..last that does not hold the value; last + 1
// when all do.
int64_t FirstOtherAttribute(const std::vector<CellAttr>& cells, int64_t first, int64_t last, const CellAttr& value) {
  const AttributePattern pattern = PatternOf(value);
  int64_t i = first;
  // Whole blocks are skipped while they match; the loop below then finds the exact cell. For cells
  // 0 to 19 it compares 0 to 7 and 8 to 15, then 16 to 19 singly.
  while (i + kPatternCells <= last + 1 && std::memcmp(cells.data() + i, pattern.data(), sizeof pattern) == 0)
    i += kPatternCells;
  while (i <= last && cells[static_cast<size_t>(i)] == value) ++i;
  return i;
}

void FillAttributes(std::vector<CellAttr>& cells, int64_t first, int64_t last, const CellAttr& value) {
  if (last - first + 1 < kPatternCells) {
    std::fill(cells.begin() + first, cells.begin() + last + 1, value);
    return;
  }
  const AttributePattern pattern = PatternOf(value);
  CellAttr* to = cells.data() + first;
  const int64_t count = last - first + 1;
  int64_t i = 0;
  for (; i + kPatternCells <= count; i += kPatternCells) std::memcpy(to + i, pattern.data(), sizeof pattern);
  // The remainder is shorter than the pattern: 20 cells take two copies of eight, then four cells.
  // For a multiple of eight it copies nothing.
  std::memcpy(to + i, pattern.data(), static_cast<size_t>(count - i) * sizeof(CellAttr));
}

}  // namespace

BlockMemory::BlockMemory(int32_t rows, int32_t columns, BlockScreenBuffer& owner) : owner_(owner), fields_(*this) {
  Allocate(rows, columns);
}

// The three arrays are made whole before any replaces the old one, so a
// failure leaves the memory as it was.
int32_t BlockMemory::Allocate(int32_t rows, int32_t columns) {
  // Held work belongs to the old size and must reach the old arrays before they are copied.
  Settle();
  status_ = kStoreOk;
  const int64_t cells = int64_t{rows} * columns;
  if (rows < 1 || columns < 1 || cells > cellLimit_) {
    status_ = kStoreFailed;
    return status_;
  }
  try {
    std::vector<char16_t> characters(static_cast<size_t>(cells));
    std::vector<CellAttr> attributes(static_cast<size_t>(cells), CellAttr{0, 0, 0});
    std::vector<uint16_t> flags(static_cast<size_t>(cells));
    // Cells are kept by index, not by row: going from 80 to 132 columns, the old row 1 column 0,
    // index 80, becomes row 0 column 80. Cells beyond the old size stay zero.
    const size_t kept = std::min(characters.size(), characters_.size());
    std::copy_n(characters_.begin(), kept, characters.begin());
    std::copy_n(attributes_.begin(), kept, attributes.begin());
    std::copy_n(flags_.begin(), kept, flags.begin());
    characters_.swap(characters);
    attributes_.swap(attributes);
    flags_.swap(flags);
  } catch (const std::bad_alloc&) {
    status_ = kStoreFailed;
    return status_;
  }
  rowsInUse_ = 0;
  rows_ = rows;
  columns_ = columns;
  return kStoreOk;
}

// Clamps the range to the memory and returns false when nothing is left of it, so callers can
// index the arrays from first through last. It is a run of cells, not a rectangle: with 80
// columns, row 1 column 70 to row 2 column 5 is 150 to 165.
bool BlockMemory::Region(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int64_t& first,
                         int64_t& last) const {
  if (!Allocated()) return false;
  first = std::max<int64_t>(Index(row, column), 0);
  last = std::min<int64_t>(Index(endRow, endColumn), Cells() - 1);
  return first <= last;
}

void BlockMemory::MoveCells(int64_t from, int64_t to, int64_t count) {
  if (count <= 0) return;
  // The move works on the arrays themselves, so everything held is written first.
  Settle();
  MoveCellBlocks(from, to, count, characters_, attributes_, flags_);
}

CellAttr BlockMemory::MappedDefault() const { return owner_.MappedDefault(); }

// ---- cells ----------------------------------------------------------------------

char16_t BlockMemory::Character(int32_t row, int32_t column) const {
  if (!Allocated()) return u'\0';
  const int64_t at = ClampedIndex(row, column);
  // A held fill answers without being written, and a held spread does not change characters.
  // Without a fill held_.first is kNoFill, above any index.
  return at >= held_.first ? held_.character : characters_[at];
}

CellAttr BlockMemory::Attribute(int32_t row, int32_t column) const {
  if (!Allocated()) return kBlankAttr;
  const int64_t at = ClampedIndex(row, column);
  // A read settles too, as a held spread may still change this attribute.
  SettleThrough(at);
  return attributes_[at];
}

uint16_t BlockMemory::Flags(int32_t row, int32_t column) const {
  if (!Allocated()) return 0;
  const int64_t at = ClampedIndex(row, column);
  SettleThrough(at);
  return flags_[at];
}

// An address outside the memory is clamped, not refused. The cell's attribute and flag word stay,
// and the flag word is returned.
uint16_t BlockMemory::PutChar(int32_t row, int32_t column, char16_t character) {
  if (!Allocated()) return 0;
  const int64_t at = ClampedIndex(row, column);
  SettleThrough(at);
  characters_[at] = character;
  return flags_[at];
}

uint16_t BlockMemory::SetFlags(int32_t row, int32_t column, uint16_t mask, uint16_t value) {
  if (!Allocated()) return 0;
  const int64_t at = ClampedIndex(row, column);
  SettleThrough(at);
  uint16_t& word = flags_[at];
  // With word 1100, mask 0110 and value 0010 in binary the result is 1010: bits outside the mask
  // stay.
  word = static_cast<uint16_t>((value & mask) | (word & ~mask));
  return word;
}

void BlockMemory::PutCharAttribute(int32_t row, int32_t column, char16_t character, uint32_t flags,
                                   uint32_t keepMask) {
  if (!Allocated()) return;
  const int64_t at = ClampedIndex(row, column);
  SettleThrough(at);
  characters_[at] = character;
  attributes_[at].flags = (flags & ~keepMask) | (attributes_[at].flags & keepMask);
}

// Writes within one row and stops before the first cell with any of the stop bits; the result is
// the number of characters put. Unlike the single-character methods it refuses a position outside
// the memory.
int32_t BlockMemory::PutChars(int32_t row, int32_t column, const char16_t* text, int32_t count,
                              uint16_t stopFlags) {
  if (!Allocated() || row < 0 || row >= rows_ || column < 0 || column >= columns_) return 0;
  const int64_t at = Index(row, column);
  const int32_t room = std::min(count, columns_ - column);
  if (room <= 0) return 0;
  // The spread can stay held, since just characters are written.
  SettleFillThrough(at + room - 1);
  // A held spread's cells hold none of the bits that decide a walk: when
  // the stop bits are among them the search starts past those cells.
  const bool heldPlain = at >= pending_.first && at < pending_.end && !(stopFlags & ~kWalkDecidingFlags);
  const int64_t plainEnd = heldPlain ? std::min(pending_.end, at + room) : at;
  const auto put = static_cast<int32_t>(FirstWithBits(flags_.data(), plainEnd, at + room, stopFlags) - at);
  std::copy_n(text, put, characters_.begin() + at);
  return put;
}

void BlockMemory::InsertChar(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                             bool keepFlags) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  // MoveCells settles when there is something to move; a region of one cell needs this call.
  SettleThrough(last);
  MoveCells(first, first + 1, last - first);
  characters_[first] = character;
  // With keepFlags the new cell takes over the old first cell's flag word, so the moved copy must
  // lose the field start or the field would start twice.
  if (!keepFlags)
    flags_[first] = 0;
  else if (last > first)
    flags_[first + 1] &= static_cast<uint16_t>(~kFlagFieldStart);
}

// The last cell gets the fill character but keeps its attribute and flag word.
void BlockMemory::DeleteChar(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t fill) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  SettleThrough(last);
  const uint16_t deleted = flags_[first];
  MoveCells(first + 1, first, last - first);
  characters_[last] = fill;
  if ((deleted & kFlagFieldStart) && owner_.Options().keepFieldStartOnDelete) flags_[first] = deleted;
}

// ---- fills ------------------------------------------------------------------------

void BlockMemory::FillRegion(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                             char16_t character, const CellAttr& attribute) {
  // With page-relative rows the cells are those of the page, while the
  // fields go by the rows as given.
  const int32_t offset = owner_.Options().switches.pageRelativeRows ? (page - 1) * owner_.PageHeight() : 0;
  int64_t first = 0, last = 0;
  if (page < 1 || !Region(row + offset, column, endRow + offset, endColumn, first, last)) return;
  FillCells(first, last, character, attribute);
  fields_.RemoveWithin(page, row, column, endRow, endColumn);
}

void BlockMemory::FillRows(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                           const CellAttr& attribute, bool keepAttributes) {
  // Clamped here as well as in Region, because RemoveWithin below takes the rows themselves.
  endRow = std::min(endRow, rows_ - 1);
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  if (keepAttributes) {
    SettleThrough(last);
    std::fill(characters_.begin() + first, characters_.begin() + last + 1, character);
    for (int64_t i = first; i <= last; ++i) flags_[i] &= kFlagFieldStart;
  } else {
    FillCells(first, last, character, attribute);
  }
  fields_.RemoveWithin(PageOfRow(row), row, column, endRow, endColumn);
}

// Pages count from 1: with height 24, row 23 is on page 1 and row 24 on page 2. Without a height
// the answer is page 1.
int32_t BlockMemory::PageOfRow(int32_t row) const {
  const int32_t height = owner_.Options().switches.pageRelativeRows ? owner_.TextRows() : owner_.PageHeight();
  return height > 0 ? row / height + 1 : 1;
}

// The cell's old contents and a held spread's write to it would both be
// overwritten: the spread goes on after it.
void BlockMemory::PutErasedAttributeCell(int32_t row, int32_t column, const CellAttr& erased, uint32_t cellFlags) {
  if (!Allocated() || row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  const int64_t at = Index(row, column);
  // The cell may lie in the held fill, which must be written through it or it would overwrite the
  // cell later.
  SettleFillThrough(at);
  // The cells held shown stay held: the cell is shown after this.
  SettleSpreadThrough(at - 1);
  if (pending_.first < pending_.end && pending_.first == at) pending_.first = at + 1;
  characters_[at] = u' ';
  attributes_[at] = {cellFlags, erased.colour1, erased.colour2};
  flags_[at] = kFlagAttributeCell;
  // Removes a field that lies wholly on this cell; longer ones stay.
  fields_.RemoveWithin(PageOfRow(row), row, column, row, column);
}

// The range is not clamped, so the caller must keep it inside the memory. An empty range counts as
// holding the attribute.
bool BlockMemory::AllHoldAttribute(int64_t first, int64_t count, const CellAttr& attribute) const {
  if (count <= 0) return true;
  SettleForReading();
  return FirstOtherAttribute(attributes_, first, first + count - 1, attribute) == first + count;
}

// Returns true when at least one cell changed. A count past the memory's end is cut.
bool BlockMemory::PaintAttribute(int32_t row, int32_t column, int64_t count, const CellAttr& attribute) {
  if (!Allocated() || row < 0 || column < 0 || row >= rows_ || column >= columns_) return false;
  const int64_t first = Index(row, column);
  const int64_t last = std::min(first + count, Cells()) - 1;
  if (last < first) return false;
  // The cells held shown go first only when an attribute changes.
  SettleFillThrough(last);
  SettleSpreadThrough(last);
  const int64_t other = FirstOtherAttribute(attributes_, first, last, attribute);
  if (other > last) return false;
  if (last >= heldCells_.first) ShowHeldCells();
  FillAttributes(attributes_, other, last, attribute);
  return true;
}

void BlockMemory::ResetAttributes(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  SettleThrough(last);
  FillAttributes(attributes_, first, last, MappedDefault());
}

void BlockMemory::FillUnprotected(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                                  const CellAttr& attribute, bool keepAttributes) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  SettleThrough(last);
  for (int64_t i = first; i <= last; ++i) {
    if (flags_[i] & kFlagProtected) continue;
    characters_[i] = character;
    if (!keepAttributes) attributes_[i] = attribute;
    flags_[i] &= static_cast<uint16_t>(~kUnprotectedFillDrops);
  }
}

// Keeps the field start bits and drops the rest, protection included. The list of fields is not
// changed.
void BlockMemory::ClearFieldBits(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  SettleThrough(last);
  for (int64_t i = first; i <= last; ++i) flags_[i] &= kFlagFieldStart;
}

void BlockMemory::ClearFields() {
  fields_.Clear();
  // A spread still held would put its carried bits back after the clearing, so it is written
  // first.
  SettleSpread();
  std::fill(flags_.begin(), flags_.begin() + std::min(held_.first, Cells()), uint16_t{0});
  held_.flags = 0;
}

// The cells before the fill are written first: the held cells stay the
// memory's end. The spread is settled through the fill's last cell as any
// change of cells settles it (it shows its cells).
void BlockMemory::FillCells(int64_t first, int64_t last, char16_t character, const CellAttr& attribute) {
  // A fill that reaches the last cell is recorded in held_ rather than written, provided the owner
  // holds spreads.
  if (last == Cells() - 1 && owner_.HoldsSpreads()) {
    SettleThrough(first - 1);
    SettleCells(last);
    held_ = {first, character, attribute, 0};
    return;
  }
  // Held spread cells among first..last would only be overwritten: the
  // spread goes on after them (the caller shows what it fills).
  SettleFillThrough(last);
  SettleThrough(first - 1);
  // A spread over cells 100 to 199 met by a fill of 50 to 149 goes on at 150; one wholly covered
  // ends with first equal to end, which means empty.
  if (pending_.first < pending_.end && pending_.first <= last) pending_.first = std::min(last + 1, pending_.end);
  std::fill(characters_.begin() + first, characters_.begin() + last + 1, character);
  FillAttributes(attributes_, first, last, attribute);
  std::fill(flags_.begin() + first, flags_.begin() + last + 1, uint16_t{0});
}

void BlockMemory::SettleFillCells(int64_t through) {
  const int64_t first = held_.first;
  const int64_t upto = std::min(through, Cells() - 1);
  if (upto < first) return;
  std::fill(characters_.begin() + first, characters_.begin() + upto + 1, held_.character);
  FillAttributes(attributes_, first, upto, held_.attribute);
  std::fill(flags_.begin() + first, flags_.begin() + upto + 1, held_.flags);
  // Held from 800 of 1920 cells and settled through 879, the fill goes on from 880; settled
  // through 1919 it is gone.
  held_.first = upto + 1 < Cells() ? upto + 1 : kNoFill;
}

// ---- copies and row moves -----------------------------------------------------------

int32_t BlockMemory::CopyChars(int32_t row, int32_t column, int32_t count, char16_t* destination) const {
  if (!Allocated() || count <= 0 || !destination) return 0;
  const int64_t at = ClampedIndex(row, column);
  // The copy runs on across row ends and is cut at the memory's end; the result tells how many
  // characters were copied, and no terminator is added.
  const int64_t copied = std::min<int64_t>(count, Cells() - at);
  SettleFillThrough(at + copied - 1);
  std::copy_n(characters_.begin() + at, copied, destination);
  return static_cast<int32_t>(copied);
}

void BlockMemory::ScrollRowsUp(int32_t count, char16_t fill, const CellAttr& attribute) {
  if (!Allocated() || count <= 0) return;
  Settle();
  count = std::min(count, rows_);
  // With 24 rows and count 2, rows 2 to 23 move to 0 to 21 and rows 22 and 23 are filled; with
  // count 24 nothing moves and all is filled.
  MoveCells(Index(count, 0), 0, Index(rows_ - count, 0));
  FillRows(rows_ - count, 0, rows_ - 1, columns_ - 1, fill, attribute, false);
}

// Rows row to lastRow - 1 move down one and the old lastRow is lost: for 5 and 10, the five rows
// from 5 move to 6.
void BlockMemory::InsertRow(int32_t row, int32_t lastRow, char16_t fill, const CellAttr& attribute) {
  lastRow = std::min(lastRow, rows_ - 1);
  if (!Allocated() || row < 0 || row > lastRow) return;
  Settle();
  MoveCells(Index(row, 0), Index(row + 1, 0), Index(lastRow - row, 0));
  FillRows(row, 0, row, columns_ - 1, fill, attribute, false);
}

// The reverse of InsertRow: the rows after row move up one and lastRow is filled. Rows past
// lastRow are not touched.
void BlockMemory::DeleteRow(int32_t row, int32_t lastRow, char16_t fill, const CellAttr& attribute) {
  lastRow = std::min(lastRow, rows_ - 1);
  if (!Allocated() || row < 0 || row > lastRow) return;
  Settle();
  MoveCells(Index(row + 1, 0), Index(row, 0), Index(lastRow - row, 0));
  FillRows(lastRow, 0, lastRow, columns_ - 1, fill, attribute, false);
}

}  // namespace ql::block
