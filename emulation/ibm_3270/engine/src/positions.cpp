/*
 * Writes, repeats, clears and moves cells in the current partition's buffer, and keeps its field
 * records in step with the attribute cells. A cell is two adjacent words, the first word and the
 * character; character attributes are a separate store that may be empty. Writing starts at
 * address_ and wraps to 0 at count_. Whoever overwrites an attribute cell must remove its field
 * first, and whoever moves rows must shift the field addresses too. Entry points test HasSpace,
 * while helpers such as ClearCell, MoveRows and ClearRow rely on their callers for valid
 * positions.
 */
#include <algorithm>
#include <cstring>

#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "ibm3270/engine.h"
#include "plaindata.h"
#include "text/vectorcells.h"

namespace ql::ibm3270 {

void Engine::ClearCell(int32_t position) {
  current_->Word0(position) = 0;
  current_->Character(position) = 0;
}

void Engine::RemoveFieldAt(int32_t position) {
  const int32_t index = FieldIndex(position);
  if (index >= 0) RemoveField(index);
}

void Engine::ClearPresentationSpace() {
  if (!current_) return;
  // The field records go with the attribute cells; the kernel forgets its
  // display fields of the screen below.
  current_->fields.clear();
  // Only positions in use since the last clear can hold anything.
  const auto used = static_cast<size_t>(std::min(current_->usedPositions, current_->Capacity()));
  std::fill_n(current_->cells.begin(), 2 * used, 0);
  std::fill_n(current_->markers.begin(), used, 0);
  // Starts again from the present size, since later writes can reach all of its positions.
  // Character attributes are left for the caller to drop.
  current_->usedPositions = count_;
  FieldInfoRecord region{};
  region.size = sizeof region;
  region.row2 = screenRows_ - 1;
  region.col2 = screenColumns_ - 1;
  Session().KernelMessage(kDispMsgClearFieldRegion, 0, reinterpret_cast<LPARAM>(&region));
}

void Engine::WriteCharacter(uint16_t character, bool graphicEscape) {
  if (!HasSpace()) return;
  // Done while the attribute cell is still in place, as the next lines overwrite it.
  if (current_->IsFieldAttribute(address_)) RemoveFieldAt(address_);
  current_->Word0(address_) = graphicEscape ? kCellGraphicEscape : 0;
  current_->Character(address_) = character;
  // The next position, as SetBufferAddress takes it, without a division.
  address_ = address_ + 1 < count_ ? address_ + 1 : 0;
  // Coming back to 0 counts as a wrap only when it is not suppressed and no reply is awaited.
  if (address_ == 0 && !suppressWrap_ && !awaitingReply_) wrap_ = true;
}

// Returns how many leading units were plain and are dealt with; the caller goes on at the first
// other unit. With 1920 positions, address 1918 and five plain units, the first pass writes two
// and wraps, the second writes three from position 0, and 5 is returned.
size_t Engine::WritePlainData(std::span<const uint16_t> units) {
  if (!HasSpace()) {
    // Without a buffer the plain units are still counted, so that the caller moves past them.
    size_t plain = 0;
    while (plain < units.size() && IsPlainDataUnit(units[plain])) ++plain;
    return plain;
  }
  size_t written = 0;
  // Runs up to the end of the buffer, where the address wraps.
  for (;;) {
    const size_t limit = std::min(units.size() - written, static_cast<size_t>(count_ - address_));
    const uint16_t* const from = units.data() + written;
    size_t k = 0;
    for (;;) {
      // Before the next field's attribute cell no field can be covered:
      // the plain units go there as they are.
      const int32_t position = address_ + static_cast<int32_t>(k);
      const size_t open = std::min(limit, k + static_cast<size_t>(NextFieldAddress(position) - position));
      // The plain units up to it go in as cells with a clear first word,
      // eight at a time.
      k += vectors::StoreUnitsAsCells(from + k, &current_->Word0(position), open - k, kSpace, kOrderEightOnes);
      // Ends at a unit that is not plain or at the end of the run. Otherwise k stands on the next
      // field's cell: with that field 4 cells ahead and a limit of 10, k is 4 here, the fifth unit
      // covers the attribute, and the loop goes on from 5.
      if (k < open || k == limit || !IsPlainDataUnit(from[k])) break;
      // A unit on the next field's attribute cell removes that field (its
      // removal is reported to the kernel).
      const int32_t covered = address_ + static_cast<int32_t>(k);
      if (current_->IsFieldAttribute(covered)) RemoveFieldAt(covered);
      current_->Word0(covered) = 0;
      current_->Character(covered) = from[k];
      ++k;
    }
    // One fill covers the whole run, and it must come before address_ moves on.
    if (current_->HasCharAttrStore()) std::fill_n(current_->charAttrs.begin() + address_, k, currentCharAttr_);
    written += k;
    address_ += static_cast<int32_t>(k);
    if (address_ == count_) {
      address_ = 0;
      if (!suppressWrap_ && !awaitingReply_) wrap_ = true;
    }
    // A short run means that a unit stopped it; a full one means the buffer's end or the end of
    // the units.
    if (k < limit || written == units.size()) return written;
  }
}

// Works at address_, so it has to run before WriteCharacter moves the address on.
void Engine::StoreCurrentCharAttr() {
  if (HasSpace() && current_->HasCharAttrStore()) current_->charAttrs[address_] = currentCharAttr_;
}

void Engine::RepeatToAddress(int32_t stop, uint16_t character) { RepeatPairToAddress(stop, character, character); }

// Fills from the address up to but not including stop, alternating the two characters. With 1920
// positions, address 1918 and stop 2, it writes 1918, 1919, 0 and 1 as first, second, first,
// second.
void Engine::RepeatPairToAddress(int32_t stop, uint16_t first, uint16_t second) {
  // A stop outside the buffer would never be met by the loop below.
  if (!HasSpace() || stop < 0 || stop > LastAddress()) return;
  int32_t position = address_;
  bool even = true;
  // The test comes last so that a stop equal to the address fills the whole buffer.
  do {
    if (current_->IsFieldAttribute(position)) RemoveFieldAt(position);
    current_->Word0(position) = 0;
    current_->Character(position) = even ? first : second;
    if (current_->HasCharAttrStore()) current_->charAttrs[position] = currentCharAttr_;
    even = !even;
    position = position == LastAddress() ? 0 : position + 1;
  } while (position != stop);
  SetBufferAddress(stop);
}

void Engine::ClearPositions(int32_t first, int32_t count) {
  if (!HasSpace() || first < 0 || first >= count_ || count <= 0) return;
  // Limiting the count before adding keeps the sum from overflowing: first 1900 and count 100 in
  // 1920 positions end at 1920.
  const int32_t end = first + std::min(count, count_ - first);
  for (int32_t position = first; position < end; ++position) {
    if (current_->IsFieldAttribute(position)) RemoveFieldAt(position);
  }
  std::fill(current_->cells.begin() + 2 * first, current_->cells.begin() + 2 * end, 0);
}

void Engine::CopyPositions(int32_t from, int32_t to, int32_t count) {
  if (!HasSpace() || from < 0 || to < 0 || from >= count_ || to >= count_ || count <= 0) return;
  count = std::min({count, count_ - from, count_ - to});
  // Source and target may overlap, which memmove allows. Only cells are copied; field records and
  // character attributes are the caller's concern.
  std::memmove(&current_->Word0(to), &current_->Word0(from), 2 * sizeof(uint16_t) * count);
}

// Rows of cells with their character attributes and markers.
void Engine::MoveRows(int32_t from, int32_t to, int32_t rows) {
  if (rows <= 0) return;
  const int32_t columns = current_->columns;
  CopyPositions(from * columns, to * columns, rows * columns);
  auto move = [&](auto& store) {
    if (store.empty()) return;
    const auto begin = store.begin() + static_cast<size_t>(from) * columns;
    const auto end = begin + static_cast<size_t>(rows) * columns;
    // The ranges overlap, so the direction matters: moving rows 2 to 22 down by one from the front
    // would overwrite row 3 before it was read.
    if (to < from) {
      std::move(begin, end, store.begin() + static_cast<size_t>(to) * columns);
    } else {
      std::move_backward(begin, end, store.begin() + static_cast<size_t>(to + rows) * columns);
    }
  };
  move(current_->charAttrs);
  move(current_->markers);
}

// Field records are not touched, so fields on this row must already be removed or shifted.
void Engine::ClearRow(int32_t row) {
  const int32_t columns = current_->columns;
  const size_t first = static_cast<size_t>(row) * columns;
  std::fill_n(current_->cells.begin() + 2 * first, 2 * static_cast<size_t>(columns), 0);
  std::fill_n(current_->markers.begin() + first, columns, 0);
  if (current_->HasCharAttrStore()) std::fill_n(current_->charAttrs.begin() + first, columns, CharAttr{});
}

// The rows of the partition that its geometry holds, and the row of the
// buffer address; none when the address lies below them.
namespace {

struct LineContext {
  int32_t rows;
  int32_t columns;
  int32_t row;
};

std::optional<LineContext> LinesOf(const Partition& partition, int32_t count, int32_t address) {
  const int32_t columns = partition.columns;
  if (columns <= 0) return std::nullopt;
  // Counts only rows that fit the usable positions in full: 200 positions of 80 columns hold 2.
  const int32_t rows = std::min(partition.rows, count / columns);
  const int32_t row = address / columns;
  if (row >= rows) return std::nullopt;
  return LineContext{rows, columns, row};
}

}  // namespace

// Opens a blank row at the address and pushes the rows from there down; the last is lost. With 24
// by 80 and address 165, row 2 is opened, 21 rows move down, and a field at 170 goes to 250. The
// address stays.
void Engine::InsertLine() {
  if (!HasSpace()) return;
  const auto lines = LinesOf(*current_, count_, address_);
  if (!lines) return;
  const int32_t lastRowStart = (lines->rows - 1) * lines->columns;
  const int32_t rowStart = lines->row * lines->columns;
  // Fields move with their attribute cells: those on the last row drop off.
  auto& fields = current_->fields;
  // Goes backwards because each removal shortens the list behind the index.
  for (int32_t index = static_cast<int32_t>(fields.size()) - 1; index >= 0; --index) {
    if (fields[index].address >= lastRowStart && fields[index].address < lastRowStart + lines->columns) {
      RemoveField(index);
    }
  }
  for (auto& field : fields) {
    if (field.address >= rowStart && field.address < lastRowStart) field.address += lines->columns;
  }
  MoveRows(lines->row, lines->row + 1, lines->rows - lines->row - 1);
  ClearRow(lines->row);
}

// Takes out the address's row, moves those below it up and blanks the last. With 24 by 80 and
// address 165, rows 3 to 23 become 2 to 22, and a field at 250 goes to 170.
void Engine::DeleteLine() {
  if (!HasSpace()) return;
  const auto lines = LinesOf(*current_, count_, address_);
  if (!lines) return;
  const int32_t rowStart = lines->row * lines->columns;
  const int32_t end = lines->rows * lines->columns;
  auto& fields = current_->fields;
  for (int32_t index = static_cast<int32_t>(fields.size()) - 1; index >= 0; --index) {
    // These fields go before the shift; otherwise they would share addresses with fields moved up
    // from the next row.
    if (fields[index].address >= rowStart && fields[index].address < rowStart + lines->columns) RemoveField(index);
  }
  for (auto& field : fields) {
    if (field.address >= rowStart + lines->columns && field.address < end) field.address -= lines->columns;
  }
  MoveRows(lines->row + 1, lines->row, lines->rows - lines->row - 1);
  ClearRow(lines->rows - 1);
}

// Also zeroes the character. Field records are neither added nor removed here.
void Engine::PutWord0(uint16_t word) {
  if (!HasSpace()) return;
  ClearCell(address_);
  current_->Word0(address_) = word;
}

// Reads 0 when there is no buffer, which a caller cannot tell from a stored 0.
uint16_t Engine::Word0() const { return HasSpace() ? current_->Word0(address_) : 0; }

uint16_t Engine::Character() const { return HasSpace() ? current_->Character(address_) : 0; }

// Leaves the cell's first word and the address as they are.
void Engine::SetCharacter(uint16_t character) {
  if (HasSpace()) current_->Character(address_) = character;
}

}  // namespace ql::ibm3270
