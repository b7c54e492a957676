#include "termhp/hpdisplaymemory.h"

#include <algorithm>
#include <new>

namespace ql::termhp {

bool DisplayMemory::Allocate(int32_t columns) {
  Free();
  if (!cells_.Allocate(static_cast<size_t>(kLines) * kWidestColumns, u'\0')) return false;
  try {
    lines_.assign(kLines, LineState{});
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  columns_ = columns;
  ClearAll();
  return true;
}

void DisplayMemory::Free() {
  cells_.Free();
  lines_ = {};
  columns_ = 0;
}

void DisplayMemory::ClearAll() {
  origin_ = 0;
  cells_.Fill(0, static_cast<int32_t>(cells_.Size()), u'\0', EnhancementAttribute(0), 0);
  std::fill(lines_.begin(), lines_.end(), LineState{});
}

bool DisplayMemory::ChangeWidth(int32_t columns) {
  if (!Allocated()) return false;
  if (columns == columns_) return true;
  if (!cells_.Restride(columns_, columns, static_cast<int32_t>(cells_.Size()), u'\0')) return false;
  // The cells the narrower lines did not have show as never written.
  for (int32_t cell = 0; cell < static_cast<int32_t>(cells_.Size()); ++cell)
    if (cells_.Char(cell) == u'\0' && cells_.Code(cell) == 0) cells_.SetCell(cell, u'\0', EnhancementAttribute(0));
  for (LineState& state : lines_) Narrow(state, columns);
  columns_ = columns;
  return true;
}

// ---- cells ------------------------------------------------------------------------------

void DisplayMemory::SetFlags(int32_t line, int32_t column, uint32_t flags) {
  const int32_t cell = CellIndex(line, column);
  cells_.Put(cell, cells_.Char(cell), EnhancementAttribute(flags & kEnhancementBits),
             (cells_.Code(cell) & ~kFlagBits) | (flags & kFlagBits));
  LineState& state = State(line);
  state.written = true;
  if (flags & kFlagEnhancementStart) Widen(state.startBound, column + 1);
}

void DisplayMemory::Narrow(LineState& state, int32_t column) {
  state.textBound = static_cast<uint8_t>(std::min<int32_t>(state.textBound, column));
  state.startBound = static_cast<uint8_t>(std::min<int32_t>(state.startBound, column));
}

int32_t DisplayMemory::MarkRun(int32_t line, int32_t column, uint32_t keep, uint32_t set) {
  const int32_t count = columns_ - column;
  if (count <= 0) return -1;
  const int32_t first = CellIndex(line, column);
  LineState& state = State(line);
  // The run's end: the next start, looked for only before the line's
  // bound of starts.
  const uint32_t* codes = cells_.Codes(first);
  const int32_t searched = std::clamp(state.startBound - column, 1, count);
  const uint32_t* next =
      std::find_if(codes + 1, codes + searched, [](uint32_t code) { return (code & kFlagEnhancementStart) != 0; });
  const int32_t length = next == codes + searched ? count : static_cast<int32_t>(next - codes);
  // Its last text, looked for back from the line's bound of text.
  const char16_t* characters = cells_.Chars(first);
  int32_t lastText = std::min(length, state.textBound - column) - 1;
  while (lastText >= 0 && characters[lastText] == u'\0') --lastText;
  // Its attributes and codes at once: the flags outside `keep` give way
  // to `set`; the field's enhancement above them stays.
  cells_.MarkRun(first, length, EnhancementAttribute(set & kEnhancementBits), set, keep | ~kFlagBits);
  cells_.SetCode(first, cells_.Code(first) | kFlagEnhancementStart);
  state.written = true;
  Widen(state.startBound, column + 1);
  return lastText < 0 ? -1 : column + lastText;
}

void DisplayMemory::SetFieldEnhancement(int32_t line, int32_t column, uint32_t enhancement) {
  const int32_t cell = CellIndex(line, column);
  cells_.SetCode(cell, (cells_.Code(cell) & kFlagBits) | (enhancement << kFieldEnhancementShift));
  State(line).written = true;
}

void DisplayMemory::CopyCell(int32_t fromLine, int32_t fromColumn, int32_t toLine, int32_t toColumn) {
  cells_.Copy(CellIndex(fromLine, fromColumn), CellIndex(toLine, toColumn));
  LineState& state = State(toLine);
  state.written = true;
  Widen(state.textBound, toColumn + 1);
  Widen(state.startBound, toColumn + 1);
}

void DisplayMemory::MoveCells(int32_t line, int32_t from, int32_t to, int32_t count) {
  cells_.Move(CellIndex(line, from), CellIndex(line, to), count);
  LineState& state = State(line);
  state.written = true;
  Widen(state.textBound, to + count);
  Widen(state.startBound, to + count);
}

void DisplayMemory::ClearCells(int32_t line, int32_t column, int32_t count) {
  cells_.Fill(CellIndex(line, column), count, u'\0', EnhancementAttribute(0), 0);
  if (column + count >= columns_) Narrow(State(line), column);
}

int32_t DisplayMemory::TextEnd(int32_t line) const {
  const char16_t* characters = LineChars(line);
  return static_cast<int32_t>(std::find(characters, characters + columns_, u'\0') - characters);
}

// ---- lines ------------------------------------------------------------------------------

void DisplayMemory::MoveLine(int32_t from, int32_t to) {
  cells_.Move(CellIndex(from, 0), CellIndex(to, 0), columns_);
  State(to) = State(from);
}

void DisplayMemory::MoveLines(int32_t from, int32_t to, int32_t count) {
  if (count <= 0 || from == to) return;
  // Line by line, in the order that reads each before it is overwritten.
  if (from > to) {
    for (int32_t k = 0; k < count; ++k) MoveLine(from + k, to + k);
  } else {
    for (int32_t k = count - 1; k >= 0; --k) MoveLine(from + k, to + k);
  }
}

void DisplayMemory::ClearLines(int32_t first, int32_t count) {
  for (int32_t line = first; line < first + count; ++line) {
    LineState& state = State(line);
    if (state.written) cells_.Fill(CellIndex(line, 0), columns_, u'\0', EnhancementAttribute(0), 0);
    state = LineState{};
  }
}

void DisplayMemory::DropTopLines(int32_t count) {
  count = std::clamp(count, 0, kLines);
  ClearLines(0, count);
  origin_ = (origin_ + count) % kLines;
}

void DisplayMemory::RotateLines(int32_t first, int32_t last, int32_t count) {
  for (int32_t turn = 0; turn < count && last - first > 1; ++turn) {
    const int32_t held = CellIndex(first, 0);
    for (int32_t column = 0; column < columns_; ++column) {
      heldChars_[column] = cells_.Char(held + column);
      heldAttrs_[column] = cells_.Attr(held + column);
      heldCodes_[column] = cells_.Code(held + column);
    }
    heldState_ = State(first);
    MoveLines(first + 1, first, last - first - 1);
    const int32_t end = CellIndex(last - 1, 0);
    for (int32_t column = 0; column < columns_; ++column)
      cells_.Put(end + column, heldChars_[column], heldAttrs_[column], heldCodes_[column]);
    State(last - 1) = heldState_;
  }
}

}  // namespace ql::termhp
