// Scrolling the rows of a page: through the page memory when the page has
// more lines than the screen has rows, across protected rows, which stay
// where they are while the text between them flows past.
#include <algorithm>
#include <cstring>
#include <span>

#include "api/cellattr.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

void TviStratusEx::ScrollRows(int32_t first, int32_t last, int32_t direction) {
  FlushMarkerExtent();
  const StratusPage& page = Page();
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  while (first <= last && page.RowProtected(first)) ++first;
  while (last >= first && page.RowProtected(last)) --last;
  if (first > last) return;
  // Only a scroll of the whole text region moves the page's window: lines
  // inserted or deleted within it leave the window where it is.
  const bool throughMemory =
      PageScrollsThroughMemory() && first <= page.effectiveTop && last >= page.effectiveBottom;
  if (throughMemory) ScrollPageMemory(first, last, direction);

  // The runs of unprotected rows, each scrolling by itself; the line
  // entering a run comes from the neighbouring run.
  struct Run {
    int32_t first;
    int32_t last;
  };
  Run runs[kMaxRows];
  int32_t count = 0;
  for (int32_t row = first; row <= last; ++row) {
    if (page.RowProtected(row)) continue;
    if (count > 0 && runs[count - 1].last == row - 1)
      runs[count - 1].last = row;
    else
      runs[count++] = {row, row};
  }
  if (direction == kScrollUp) {
    for (int32_t i = 0; i < count; ++i) {
      ScrollRun(runs[i].first, runs[i].last, direction);
      if (i + 1 < count) CopyRow(runs[i + 1].first, runs[i].last);
    }
  } else {
    for (int32_t i = count - 1; i >= 0; --i) {
      ScrollRun(runs[i].first, runs[i].last, direction);
      if (i > 0) CopyRow(runs[i - 1].last, runs[i].first);
    }
  }
  if (throughMemory) RestoreRow(direction == kScrollUp ? last : first);
}

void TviStratusEx::ScrollPageMemory(int32_t first, int32_t last, int32_t direction) {
  const int32_t origin = memory_.Origin(currentPage_);
  if (direction == kScrollUp) {
    SaveRow(first, origin + first);
    if (origin + rows_ + 1 < memory_.PageLines())
      memory_.SetOrigin(currentPage_, origin + 1);
    else
      memory_.ShiftPageUp(currentPage_);
  } else {
    SaveRow(last, origin + last);
    if (origin > 0)
      memory_.SetOrigin(currentPage_, origin - 1);
    else
      memory_.ShiftPageDown(currentPage_);
  }
}

// The markers and protected cells move with their lines; the entering
// line has none and takes the attribute in force at its start.
void TviStratusEx::ScrollRun(int32_t first, int32_t last, int32_t direction) {
  const char16_t fill = InsertFill();
  StratusPage& page = CurrentPageRecord();
  uint8_t* cells = page.cellProtect.data();
  const auto rowCells = static_cast<size_t>(columns_);
  const auto moved = static_cast<size_t>(last - first) * rowCells;
  const int32_t departing = direction == kScrollUp ? first : last;
  page.markers.RemoveRange(Position(departing, 0), Position(departing, columns_ - 1));
  if (direction == kScrollUp) {
    page.markers.Move(Position(first + 1, 0), Position(last, columns_ - 1), -columns_);
    std::memmove(cells + first * columns_, cells + (first + 1) * columns_, moved);
    std::memset(cells + last * columns_, 0, rowCells);
    screen_.ScrollUp(DisplayRow(first), DisplayRow(last), 1, AttributeAt(Position(last, 0)), fill);
  } else {
    page.markers.Move(Position(first, 0), Position(last - 1, columns_ - 1), columns_);
    std::memmove(cells + (first + 1) * columns_, cells + first * columns_, moved);
    std::memset(cells + first * columns_, 0, rowCells);
    screen_.ScrollDown(DisplayRow(first), DisplayRow(last), 1, AttributeAt(Position(first, 0)), fill);
  }
}

// The line entering a run from the neighbouring one, with its markers.
void TviStratusEx::CopyRow(int32_t from, int32_t to) {
  char16_t characters[kMaxColumns];
  CellAttr attributes[kMaxColumns];
  screen_.ReadRowCells(DisplayRow(from), columns_, characters, attributes, kMaxColumns);
  screen_.WriteCells({DisplayRow(to), 0}, {DisplayRow(to), columns_ - 1}, characters, attributes);
  StratusPage& page = CurrentPageRecord();
  std::copy_n(&page.cellProtect[static_cast<size_t>(from * columns_)], columns_,
              &page.cellProtect[static_cast<size_t>(to * columns_)]);
  page.markers.RemoveRange(Position(to, 0), Position(to, columns_ - 1));
  const std::span<const AttributeMarker> entries = page.markers.Entries();
  AttributeMarker copies[kMaxColumns];
  size_t count = 0;
  for (size_t i = page.markers.FirstFrom(Position(from, 0)); i < entries.size() && entries[i].position < Position(from + 1, 0); ++i)
    copies[count++] = entries[i];
  for (size_t i = 0; i < count; ++i) {
    AttributeMarker* copy = page.markers.Insert(copies[i].position + (to - from) * columns_);
    if (copy) copy->code = copies[i].code;
  }
}

void TviStratusEx::SaveRow(int32_t row, int32_t line) {
  if (!memory_.HasLine(line)) return;
  char16_t characters[kMaxColumns];
  CellAttr attributes[kMaxColumns];
  screen_.ReadRowCells(DisplayRow(row), columns_, characters, attributes, kMaxColumns);
  memory_.WriteLine(currentPage_, line, characters, attributes, columns_);
}

void TviStratusEx::RestoreRow(int32_t row) {
  const int32_t line = memory_.Origin(currentPage_) + row;
  const ScreenPosition first{DisplayRow(row), 0};
  const ScreenPosition last{DisplayRow(row), columns_ - 1};
  if (!memory_.HasLine(line)) {
    screen_.FillRegion(first, last, kBlankAttr);
    return;
  }
  char16_t characters[kMaxColumns];
  CellAttr attributes[kMaxColumns];
  memory_.ReadLine(currentPage_, line, characters, attributes, columns_);
  screen_.WriteCells(first, last, characters, attributes);
}

}  // namespace ql::stratus
