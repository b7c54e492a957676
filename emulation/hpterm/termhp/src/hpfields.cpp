// Format mode: the field marks, protected cells and the unprotected fields
// between a field start and its end, the cursor kept in them, and the
// window moved to show where it goes.
#include <algorithm>

#include "emulbase/cellshadow.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

constexpr int32_t kLastRow = HPEm::kTextRows - 1;

}  // namespace

bool HPEm::NextUnprotected(int32_t direction, int32_t& line, int32_t& column) const {
  const int32_t columns = memory_.Columns();
  const int32_t from = line * columns + column;
  // Forward through the lines in use, backward to the start of memory.
  const int32_t cells = direction > 0 ? (lastLine_ + 1) * columns : from + 1;
  const int32_t cell =
      FindCell(from, direction, cells, false, [&](int32_t at) { return !memory_.Protected(at / columns, at % columns); });
  if (cell < 0) return false;
  line = cell / columns;
  column = cell % columns;
  return true;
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
  // From below the lines in use the search starts over at the top.
  const int32_t from = std::min(CursorLine() * columns + cursorColumn_, cells - 1);
  const auto fieldStart = [&](int32_t at) { return (memory_.Flags(at / columns, at % columns) & kFlagFieldStart) != 0; };
  int32_t cell = FindCell(from, 1, cells, true, fieldStart);
  if (cell < 0 && fieldStart(from)) cell = from;
  if (cell >= 0) ShowPosition(cell / columns, cell % columns);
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
  for (int32_t line = 0; line < DisplayMemory::kLines; ++line) RecomputeLineProtection(line);
}

void HPEm::RecomputeLineProtection(int32_t line) {
  const bool used = line <= lastLine_;
  bool open = false;
  for (int32_t column = 0; column < memory_.Columns(); ++column) {
    uint32_t flags = memory_.Flags(line, column);
    if (used && (flags & kFlagFieldStart)) {
      open = true;
      const uint32_t enhancement = (flags & kFlagEnhancementStart) ? kFlagEnhancementStart | (flags & 0x3F) : 0;
      memory_.SetFieldEnhancement(line, column, enhancement);
    } else if (used && (flags & kFlagFieldEnd)) {
      open = false;
    }
    flags = open ? flags & ~kFlagProtected : flags | kFlagProtected;
    memory_.SetFlags(line, column, flags);
  }
}

// ---- the field marks and the mode ----------------------------------------------------

void HPEm::MarkField(bool start) {
  if (!memory_.Allocated()) return;
  const int32_t line = CursorLine();
  const int32_t column = cursorColumn_;
  if (column > 0 && memory_.Char(line, column - 1) == u'\0') FillNullsBefore(line, column);
  const uint32_t flags = memory_.Flags(line, column);
  memory_.SetFlags(line, column, start ? flags | kFlagFieldStart : (flags & ~kFlagFieldStart) | kFlagFieldEnd);
  // A marked line is in use, as one written is.
  lastLine_ = std::max(lastLine_, line);
  if (Format != 0) RecomputeLineProtection(line);
}

void HPEm::SetFormatMode(bool on) {
  Format = on ? 1 : 0;
  if (!on || !memory_.Allocated()) return;
  leftMargin_ = 0;
  rightMargin_ = memory_.Columns() - 1;
  RecomputeProtection();
  HomeUp();
}

}  // namespace ql::termhp
