// The shift of a stream of cells that insertion, deletion and scrolling
// rest on, with protected fields and locked lines; the fills and clears,
// the column cells and the drawn boxes.
#include <algorithm>
#include <new>
#include <vector>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "wyse/wyse.h"

namespace ql::wyse {
namespace {

constexpr const char16_t* kNoShiftMemoryText =
    u"Not enough memory to run emulation. Exit other applications and Reset or choose another Emulation.";
constexpr const char16_t* kNoShiftMemoryTitle = u"Initialise WYSE Emulation";

// Box-drawing characters.
constexpr char16_t kTopLeft = u'\u250C';
constexpr char16_t kTopRight = u'\u2510';
constexpr char16_t kBottomLeft = u'\u2514';
constexpr char16_t kBottomRight = u'\u2518';
constexpr char16_t kHorizontal = u'\u2500';
constexpr char16_t kVertical = u'\u2502';
// Code given to box cells: they count as protected and are marked as drawn lines.
constexpr uint32_t kDrawnSide = kCodeProtected | kCodeDrawnLine;

}  // namespace

void Wyse::RefreshLines(int32_t line1, int32_t line2) {
  const int32_t first = std::max(line1, topRow_);
  const int32_t last = std::min(line2, topRow_ + windowRows_ - 1);
  if (first <= last) DrawRows(windowTop_ + first - topRow_, last - first + 1, first);
  if (BothWindowsOnOnePage()) RefreshOtherWindow(topRow_);
}

// Treats the range as one run of cells in reading order, moves it by count cells towards the end
// (insert) or the start (delete), and fills the cells this opens. Cells pushed past the end of the
// range are lost. Returns 1 when done, 0 when there is nothing to shift and -1 when memory runs
// out.
int32_t Wyse::ShiftCells(int32_t line1, int32_t column1, int32_t line2, int32_t column2, int32_t direction,
                         int32_t count, char16_t character, uint32_t orBits, uint32_t keepMask, uint32_t setBits,
                         uint32_t setMask, bool lineOnly, bool scroll) {
  if (!memory_.Allocated() || pageLines_ <= 0) return 0;
  const int32_t pageCells = pageLines_ * screenCols_;
  int32_t first = std::clamp(line1 * screenCols_ + column1, 0, pageCells - 1);
  int32_t last = std::clamp(line2 * screenCols_ + column2, 0, pageCells - 1);
  if (first > last) std::swap(first, last);
  if (lineOnly && !editToPageEnd_) last = std::min(last, (first / screenCols_ + 1) * screenCols_ - 1);
  if (protectMode_) {
    // Inside the unprotected field at the start only.
    while (first <= last && (memory_.Code(first) & kCodeProtected)) ++first;
    if (first > last) return 0;
    // The field ends just before the next protected cell, so the shift can't move protected cells
    // or push text past them.
    int32_t end = first;
    while (end < last && !(memory_.Code(end + 1) & kCodeProtected)) ++end;
    last = end;
  }
  // Tested after the range has been narrowed, so a locked line outside the field doesn't force the
  // slower path.
  const bool locked = AnyLineLocked(first / screenCols_, last / screenCols_);
  std::vector<int32_t> unlocked;
  if (locked) {
    // The unlocked cells of the range form the stream that shifts.
    try {
      unlocked.reserve(static_cast<size_t>(last - first + 1));
    } catch (const std::bad_alloc&) {
      // Nothing has been moved yet, so page memory is unchanged when this fails.
      ReportMemoryFailure(kNoShiftMemoryText, kNoShiftMemoryTitle);
      SuspendInput(true);
      return -1;
    }
    for (int32_t cell = first; cell <= last; ++cell)
      if (!LineLocked(cell / screenCols_)) unlocked.push_back(cell);
    if (unlocked.empty()) return 0;
  }
  // Maps a position in the run to its page cell, so the steps below can count from 0 to n - 1
  // whether or not locked lines are left out.
  const auto cellAt = [&](int32_t k) { return locked ? unlocked[k] : first + k; };
  const int32_t n = locked ? static_cast<int32_t>(unlocked.size()) : last - first + 1;
  // A count of n or more moves nothing and fills the whole range.
  count = std::clamp(count, 1, n);
  const int32_t start = PageStart(currentPage_);
  const bool inserting = direction == kShiftInsert;
  // The first cell that will be filled. Its code has to be read before the fill replaces it.
  const int32_t reference = cellAt(inserting ? 0 : n - count);
  // New cells inherit the protected bit of the reference cell and its keepMask bits; setBits count
  // only where setMask allows them.
  const uint32_t fillCode = (setBits & setMask) | (memory_.Code(reference) & (keepMask | kCodeProtected)) | orBits;
  const CellAttr fillAttribute = DisplayAttribute(fillCode);
  if (!locked) {
    if (inserting)
      memory_.Move(start, first, first + count, n - count);
    else
      memory_.Move(start, first + count, first, n - count);
  } else if (inserting) {
    // Copies from the end backwards so that no source is overwritten before it is read: with n = 5
    // and count = 2 the copies are 2 to 4, 1 to 3, 0 to 2. Deletion runs forwards for the same
    // reason.
    for (int32_t k = n - 1; k >= count; --k) memory_.Copy(start, cellAt(k - count), cellAt(k));
  } else {
    for (int32_t k = 0; k + count < n; ++k) memory_.Copy(start, cellAt(k + count), cellAt(k));
  }
  if (!locked)
    memory_.Fill(start, first + (inserting ? 0 : n - count), count, character, fillCode);
  else
    for (int32_t k = inserting ? 0 : n - count; k < (inserting ? count : n); ++k)
      memory_.Put(start, cellAt(k), character, fillCode);

  const int32_t firstLine = first / screenCols_;
  const int32_t lastLine = last / screenCols_;
  // The kernel scrolls whole rows, so the range must start and end on line borders and count must
  // be a multiple of the line width: 160 cells at 80 columns scroll two rows.
  const bool wholeLines = first % screenCols_ == 0 && (last + 1) % screenCols_ == 0 && count % screenCols_ == 0;
  // All lines of the range must be on screen; a scroll of part of them would bring in blank rows
  // where hidden lines belong.
  const bool inView = firstLine >= topRow_ && lastLine < topRow_ + windowRows_ && windowTop_ + lastLine - topRow_ < screenRows_;
  if (scroll && !splitScreen_ && !locked && wholeLines && inView) {
    const int32_t top = KernelRow(windowTop_ + firstLine - topRow_);
    const int32_t bottom = KernelRow(windowTop_ + lastLine - topRow_);
    if (inserting)
      screen_.ScrollDown(top, bottom, count / screenCols_, fillAttribute, character);
    else
      screen_.ScrollUp(top, bottom, count / screenCols_, fillAttribute, character);
  } else {
    // In the other cases the rows are redrawn from page memory, which already holds the result.
    RefreshLines(firstLine, lastLine);
  }
  return 1;
}

// Fills a run of cells in reading order, either in one block when all take the same code or cell
// by cell when protection, kept bits or locked lines matter. Returns true only if the clear has
// already shown the whole window correctly, so that a caller such as OnClearScreen can leave out
// its redraw.
bool Wyse::FillCells(int32_t line1, int32_t column1, int32_t line2, int32_t column2, char16_t character,
                     uint32_t orBits, uint32_t keepMask, uint32_t setBits, uint32_t setMask, bool protectAware,
                     bool stopAtProtected) {
  if (!memory_.Allocated() || pageLines_ <= 0) return false;
  const int32_t pageCells = pageLines_ * screenCols_;
  int32_t first = std::clamp(line1 * screenCols_ + column1, 0, pageCells - 1);
  int32_t last = std::clamp(line2 * screenCols_ + column2, 0, pageCells - 1);
  if (first > last) std::swap(first, last);
  const int32_t start = PageStart(currentPage_);
  if (!protectAware && keepMask == 0 && !AnyLineLocked(first / screenCols_, last / screenCols_)) {
    // Every cell takes the same code.
    const uint32_t code = (setBits & setMask) | orBits;
    memory_.Fill(start, first, last - first + 1, character, code);
    // These hide the parameters of the same names and hold the lines of the clamped and ordered
    // range.
    const int32_t line1 = first / screenCols_;
    const int32_t line2 = last / screenCols_;
    const int32_t shown1 = std::max(line1, topRow_);
    const int32_t shown2 = std::min({line2, topRow_ + windowRows_ - 1, topRow_ + screenRows_ - windowTop_ - 1});
    if (first % screenCols_ == 0 && (last + 1) % screenCols_ == 0 && shown1 <= shown2) {
      // Whole lines: the kernel clears their rows as page memory now holds
      // them.
      screen_.ClearRows(KernelRow(windowTop_ + shown1 - topRow_), KernelRow(windowTop_ + shown2 - topRow_),
                        DisplayAttribute(code), character);
      if (BothWindowsOnOnePage()) {
        RefreshOtherWindow(topRow_);
        return false;
      }
      // A redraw shows message marks as the character set does; the
      // clear shows the character itself.
      return shown1 == topRow_ && shown2 == topRow_ + windowRows_ - 1 && character != kStx && character != kEtx;
    }
    RefreshLines(line1, line2);
    return false;
  }
  // Trails the loop by one cell and so names the last cell visited. If the fill stops at cell 165,
  // reached is 164, and lines beyond it aren't redrawn.
  int32_t reached = first;
  for (int32_t cell = first; cell <= last; reached = cell++) {
    uint32_t old = memory_.Code(cell);
    const bool isProtected = (old & kCodeProtected) != 0;
    // With stopAtProtected the first protected cell ends the fill; without it the next line just
    // skips that cell.
    if (stopAtProtected && protectAware && isProtected) break;
    if (LineLocked(cell / screenCols_) || (protectAware && isProtected)) continue;
    // Removes the write-protect attribute from the old code so that keepMask can't carry it into a
    // drawn line.
    if (isProtected && (setBits & kCodeDrawnLine)) old &= ~static_cast<uint32_t>(writeProtectAttr_);
    // An old bit survives only if it is in both keepMask and kCodeVisual.
    const uint32_t code = (setBits & setMask) | (old & keepMask & kCodeVisual) | orBits;
    memory_.Put(start, cell, character, code);
  }
  RefreshLines(first / screenCols_, reached / screenCols_);
  return false;
}

// Works on one cell per line, using the same code rule as FillCells. The lines may come in either
// order; locked lines, and protected cells when protectAware is set, are left alone.
void Wyse::FillColumn(int32_t column, int32_t line1, int32_t line2, char16_t character, uint32_t orBits,
                      uint32_t keepMask, uint32_t setBits, uint32_t setMask, bool protectAware) {
  if (!memory_.Allocated() || pageLines_ <= 0) return;
  column = std::clamp(column, 0, screenCols_ - 1);
  line1 = std::clamp(line1, 0, pageLines_ - 1);
  line2 = std::clamp(line2, 0, pageLines_ - 1);
  if (line1 > line2) std::swap(line1, line2);
  const int32_t start = PageStart(currentPage_);
  for (int32_t line = line1; line <= line2; ++line) {
    const int32_t cell = line * screenCols_ + column;
    const uint32_t old = memory_.Code(cell);
    if (LineLocked(line) || (protectAware && (old & kCodeProtected))) continue;
    const uint32_t code = (setBits & setMask) | (old & keepMask & kCodeVisual) | orBits;
    memory_.Put(start, cell, character, code);
  }
  RefreshLines(line1, line2);
}

// The range is given up to the page end, but lineOnly makes ShiftCells cut it at the line end
// unless editToPageEnd_ is set. A count below 1 acts as 1.
void Wyse::InsertChars(int32_t count, char16_t character, uint32_t orBits, uint32_t setBits, uint32_t setMask) {
  ShiftCells(CursorLine(), cursorCol_, pageLines_ - 1, screenCols_ - 1, kShiftInsert, std::max(count, 1), character,
             orBits, 0, setBits, setMask, true, false);
}

// The counterpart of InsertChars: cells behind the cursor close up, and the fill enters at the end
// of the range.
void Wyse::DeleteChars(int32_t count, char16_t character, uint32_t orBits) {
  ShiftCells(CursorLine(), cursorCol_, pageLines_ - 1, screenCols_ - 1, kShiftDelete, std::max(count, 1), character,
             orBits, 0, 0, kCodeProtected, true, false);
}

void Wyse::InsertLines(int32_t count, char16_t character, uint32_t orBits) {
  const int32_t line = CursorLine();
  count = std::clamp(count, 1, pageLines_ - line);
  ShiftCells(line, 0, pageLines_ - 1, screenCols_ - 1, kShiftInsert, count * screenCols_, character, orBits, 0, 0, 0,
             false, true);
}

// Lines below the cursor line move up, and the filled lines appear at the bottom of the page, not
// of the window.
void Wyse::DeleteLines(int32_t count, char16_t character, uint32_t orBits) {
  const int32_t line = CursorLine();
  count = std::clamp(count, 1, pageLines_ - line);
  ShiftCells(line, 0, pageLines_ - 1, screenCols_ - 1, kShiftDelete, count * screenCols_, character, orBits, 0, 0, 0,
             false, true);
}

// Moves the rest of each unlocked line one cell right from the cursor column, over the full page
// height; the last cell of the line drops out.
void Wyse::InsertColumnCell(char16_t character, uint32_t orBits) {
  if (!memory_.Allocated()) return;
  const int32_t start = PageStart(currentPage_);
  for (int32_t line = 0; line < pageLines_; ++line) {
    if (LineLocked(line)) continue;
    const int32_t cell = line * screenCols_ + cursorCol_;
    // In the last column the count is 0, and only the new cell is written.
    memory_.Move(start, cell, cell + 1, screenCols_ - 1 - cursorCol_);
    memory_.Put(start, cell, character, orBits);
  }
  RefreshWindow(topRow_);
}

void Wyse::DeleteColumnCell(char16_t character, uint32_t orBits) {
  if (!memory_.Allocated()) return;
  const int32_t start = PageStart(currentPage_);
  for (int32_t line = 0; line < pageLines_; ++line) {
    if (LineLocked(line)) continue;
    const int32_t cell = line * screenCols_ + cursorCol_;
    memory_.Move(start, cell + 1, cell, screenCols_ - 1 - cursorCol_);
    // The cell freed by closing the gap is at the right end of the line, not at the cursor.
    memory_.Put(start, line * screenCols_ + screenCols_ - 1, character, orBits);
  }
  RefreshWindow(topRow_);
}

// Accepts opposite corners in any order and writes the sides first, then the corners, into page
// memory before one redraw of the window.
void Wyse::DrawBox(int32_t line1, int32_t column1, int32_t line2, int32_t column2) {
  if (!memory_.Allocated() || pageLines_ <= 0) return;
  const int32_t top = std::clamp(std::min(line1, line2), 0, pageLines_ - 1);
  const int32_t bottom = std::clamp(std::max(line1, line2), 0, pageLines_ - 1);
  const int32_t left = std::clamp(std::min(column1, column2), 0, screenCols_ - 1);
  const int32_t right = std::clamp(std::max(column1, column2), 0, screenCols_ - 1);
  const int32_t start = PageStart(currentPage_);
  const auto side = [&](int32_t line, int32_t column, char16_t character) {
    memory_.Put(start, line * screenCols_ + column, character, kDrawnSide);
  };
  // Starts and ends one cell inside the corners, so a box of one or two columns has no horizontal
  // sides to draw.
  for (int32_t column = left + 1; column < right; ++column) {
    side(top, column, kHorizontal);
    side(bottom, column, kHorizontal);
  }
  for (int32_t line = top + 1; line < bottom; ++line) {
    side(line, left, kVertical);
    side(line, right, kVertical);
  }
  const auto corner = [&](int32_t line, int32_t column, char16_t character) {
    const int32_t cell = line * screenCols_ + column;
    // A corner keeps the bits its cell already had and adds the box bits, whereas a side replaces
    // the whole code.
    const uint32_t code = memory_.Code(cell) | kDrawnSide;
    memory_.Put(start, cell, character, code);
  };
  corner(top, left, kTopLeft);
  corner(top, right, kTopRight);
  // In a box one line high these overwrite the top corners just drawn, so the bottom corner
  // characters remain.
  corner(bottom, left, kBottomLeft);
  corner(bottom, right, kBottomRight);
  RefreshWindow(topRow_);
}

void Wyse::ClearScreenAndModes() {
  FillCells(0, 0, std::min(screenRows_, pageLines_) - 1, screenCols_ - 1, Blank(), 0, 0, 0, 0, false, false);
  scrollMode_ = ScrollMode;
  embedAttr_ = cachedAttr_ = charAttr_ = 0;
  protectMode_ = false;
  insertMode_ = false;
  writeProtect_ = 0;
  writeProtectAttr_ = DefaultWriteProtectAttr();
  graphicsMode_ = false;
  // Has to follow the change of graphicsMode_ and come before the redraw, so that both rest on the
  // new mode.
  ApplyCharSets();
  topRow_ = 0;
  RefreshWindow(0);
  MoveCursorTo(0, 0);
  statusDirty_ = true;
}

}  // namespace ql::wyse
