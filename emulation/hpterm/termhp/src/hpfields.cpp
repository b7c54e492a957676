// What the editing functions need of format mode: protected cells and the
// unprotected fields between a field start and its end, the cursor kept
// in them, and the window moved to show where it goes.
#include <algorithm>

#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

constexpr int32_t kLastRow = HPEm::kTextRows - 1;

}  // namespace

bool HPEm::NextUnprotected(int32_t direction, int32_t& line, int32_t& column) const {
  const int32_t columns = memory_.Columns();
  int32_t cell = line * columns + column;
  const int32_t end = direction > 0 ? (lastLine_ + 1) * columns : -1;
  for (cell += direction > 0 ? 1 : -1; cell != end; cell += direction > 0 ? 1 : -1) {
    if (!memory_.Protected(cell / columns, cell % columns)) {
      line = cell / columns;
      column = cell % columns;
      return true;
    }
  }
  return false;
}

int32_t HPEm::FieldEndColumn(int32_t line, int32_t column) const {
  const int32_t columns = memory_.Columns();
  for (int32_t at = column + 1; at < columns; ++at)
    if (memory_.Flags(line, at) & kFlagFieldEnd) return at - 1;
  return columns - 1;
}

void HPEm::ShowPosition(int32_t line, int32_t column) {
  if (line < topLine_)
    SetTopLine(line);
  else if (line > topLine_ + kLastRow)
    SetTopLine(line - kLastRow);
  PlaceCursor(line - topLine_, column);
}

void HPEm::CursorToUnprotected() {
  int32_t line = CursorLine();
  int32_t column = cursorColumn_;
  if (!memory_.Protected(line, column)) return;
  if (!NextUnprotected(1, line, column)) {
    line = 0;
    column = 0;
    if (memory_.Protected(0, 0) && !NextUnprotected(1, line, column)) return;
  }
  ShowPosition(line, column);
}

void HPEm::NextField() {
  const int32_t columns = memory_.Columns();
  const int32_t cells = (lastLine_ + 1) * columns;
  const int32_t from = CursorLine() * columns + cursorColumn_;
  for (int32_t step = 1; step <= cells; ++step) {
    const int32_t cell = (from + step) % cells;
    if (memory_.Flags(cell / columns, cell % columns) & kFlagFieldStart) {
      ShowPosition(cell / columns, cell % columns);
      return;
    }
  }
}

void HPEm::PreviousField() {
  const int32_t columns = memory_.Columns();
  int32_t cell = CursorLine() * columns + cursorColumn_;
  const auto isProtected = [&](int32_t at) { return memory_.Protected(at / columns, at % columns); };
  const auto fieldStart = [&](int32_t at) { return at % columns == 0 || isProtected(at - 1); };
  // The start of the field the cursor is in, unless it is there already.
  if (!isProtected(cell) && !fieldStart(cell)) {
    while (!fieldStart(cell)) --cell;
    ShowPosition(cell / columns, cell % columns);
    return;
  }
  // Back over protected cells to a field, then to its start.
  --cell;
  while (cell >= 0 && isProtected(cell)) --cell;
  if (cell < 0) return;
  while (!fieldStart(cell)) --cell;
  ShowPosition(cell / columns, cell % columns);
}

void HPEm::RecomputeProtection() {
  lastLine_ = std::min(lastLine_, DisplayMemory::kLines - 1);
  const int32_t columns = memory_.Columns();
  for (int32_t line = 0; line < DisplayMemory::kLines; ++line) {
    bool open = false;
    uint32_t fieldEnhancement = 0;
    for (int32_t column = 0; column < columns; ++column) {
      uint32_t flags = memory_.Flags(line, column);
      if (line <= lastLine_) {
        if (flags & kFlagFieldStart) {
          open = true;
          fieldEnhancement = (flags & kFlagEnhancementStart) ? kFlagEnhancementStart | (flags & 0x3F) : 0;
          memory_.SetFieldEnhancement(line, column, fieldEnhancement);
        } else if (flags & kFlagFieldEnd) {
          open = false;
        }
      }
      flags = open ? flags & ~kFlagProtected : flags | kFlagProtected;
      memory_.SetFlags(line, column, flags);
    }
  }
}

}  // namespace ql::termhp
