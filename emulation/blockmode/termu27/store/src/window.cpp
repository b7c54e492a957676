// The window's geometry, its page, what it shows, and reading the memory
// through it.
#include "t27store/window.h"

#include <algorithm>

#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "blockstore/cellflags.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"

namespace ql::t27 {

// Keeps three sets of coordinates over one memory: the window on the display (top_ to bottom_),
// the page in memory (pageTop_ to pageBottom_) and the band of that page on show, which starts at
// memoryTop_. SetBounds starts them on the same rows; Reshape and SelectPage then resize or move
// them and hold the band's start inside the page. Repaint takes window coordinates and pairs
// display cells with memory cells. Searches treat the characters as one row-by-row line and leave
// their result in saved_, where a later search can resume. screen_ has to be set before SetBounds,
// which reads the session and options through it.
BlockWindow::BlockWindow(BlockMemory& memory, int32_t top, int32_t left, int32_t bottom, int32_t right)
    : screen_(&memory.Owner()), memory_(&memory), colourMap_(std::make_unique<ColourMap>()) {
  SetBounds(top, left, bottom, right);
}

// Splits the memory's rows evenly among the pages, and both maxima keep a page count of 0 or a
// tiny memory from giving a page without rows. With 96 rows, 4 pages and top 0, a page has 24 rows
// and pageBottom_ is 23.
BlockWindow::BlockWindow(BlockMemory& memory, int32_t top, int32_t left, int32_t bottom, int32_t right,
                         int32_t pages)
    : BlockWindow(memory, top, left, bottom, right) {
  memoryRight_ = memoryLeft_ + right_ - left_;
  memory.SetRowsPerPage(std::max(memory.Rows() / std::max(pages, 1), 1));
  pageBottom_ = memory.RowsPerPage() + memoryTop_ - 1;
}

BlockScreenBuffer& BlockWindow::Screen() const { return *screen_; }
EmulSession& BlockWindow::Session() const { return screen_->Session(); }
bool BlockWindow::FormsFlag() const { return screen_->FormsFlag(page_); }

// Until a page size has been set in the memory, the window's own height serves as the page.
int32_t BlockWindow::RowsPerPage() const {
  return memory_->RowsPerPage() > 0 ? memory_->RowsPerPage() : Height();
}

void BlockWindow::SetBounds(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  top_ = memoryTop_ = pageTop_ = top;
  left_ = memoryLeft_ = left;
  // A bottom above the top, or below a right left of the left, collapses to a single row or
  // column, so the height and width stay at least 1.
  bottom_ = pageBottom_ = std::max(bottom, top);
  right_ = memoryRight_ = std::max(right, left);
  cursorRow_ = cursorColumn_ = bufferRow_ = bufferColumn_ = 0;
  saved_ = {0, 0};
  CellAttr display = kBlankAttr;
  const bool answered =
      Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&display)) == TE_OK;
  // Just the flags come from the session's answer, and the colours stay blank. If the message is
  // not answered with TE_OK, the blank flags are used too.
  currentAttribute_ = {answered ? display.flags : kBlankAttr.flags, kBlankAttr.colour1, kBlankAttr.colour2};
  blockMode_ = pendingSkip_ = inScroll_ = false;
  visible_ = true;
  writeAtCursor_ = screen_->Options().hostUsesBufferAddress;
}

// The page's last row follows from its top, whatever band the window
// shows, and the band stays inside the page.
void BlockWindow::Reshape(int32_t rows, int32_t columns, int32_t pages) {
  bottom_ = top_ + std::max(rows, 1) - 1;
  right_ = left_ + std::max(columns, 1) - 1;
  memoryRight_ = memoryLeft_ + std::max(columns, 1) - 1;
  memory_->SetRowsPerPage(std::max(memory_->Rows() / std::max(pages, 1), 1));
  // Worked out after SetRowsPerPage, because it reads the new page size back from the memory.
  pageBottom_ = pageTop_ + memory_->RowsPerPage() - 1;
  // The inner maximum keeps the upper limit from falling below the lower one, which std::clamp
  // requires, when the page is shorter than the window. A 48-row page at 0 under a 24-row window
  // lets the band start at rows 0 to 24.
  memoryTop_ = std::clamp(memoryTop_, pageTop_, std::max(pageTop_, pageBottom_ - Height() + 1));
  MoveCursor(cursorRow_, cursorColumn_, true);
}

// Pages count from 1, and a page that would end past the memory is ignored, leaving the window as
// it was. With 24-row pages in 96 rows, page 4 ends exactly at 96 and is taken, while page 5 is
// refused. Page 3 covers memory rows 48 to 71.
void BlockWindow::SelectPage(int32_t page, int32_t rowOffset) {
  const int32_t rows = RowsPerPage();
  if (page < 1 || int64_t{page} * rows > memory_->Rows()) return;
  memoryLeft_ = 0;
  pageTop_ = rows * (page - 1);
  memoryTop_ = pageTop_ + std::clamp(rowOffset, 0, std::max(rows - Height(), 0));
  pageBottom_ = pageTop_ + rows - 1;
  memoryRight_ = right_ - left_;
  RepaintAll();
  page_ = page;
  int32_t shown = page;
  Session().KernelMessage(kDispMsgFieldMode, 1, reinterpret_cast<LPARAM>(&shown));
  screen_->SetFieldPageShown(page);
}

void BlockWindow::Show(bool repaint) {
  // Set before the painting, since Repaint and FollowCursor return at once for a hidden window.
  visible_ = true;
  if (!repaint) return;
  RepaintAll();
  FollowCursor();
}

void BlockWindow::Repaint(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, bool holdable,
                          const UniformRows& uniform) const {
  if (!visible_) return;
  // Each end is clamped by itself, so a range wholly outside the window shrinks to the nearest
  // edge row instead of vanishing: rows -5 to -2 repaint row 0. The test below therefore catches
  // reversed ranges, not outside ones.
  row = std::clamp(row, 0, Height() - 1);
  endRow = std::clamp(endRow, 0, Height() - 1);
  column = std::clamp(column, 0, Width() - 1);
  endColumn = std::clamp(endColumn, 0, Width() - 1);
  if (endRow < row || endColumn < column) return;
  memory_->ShowRect(top_ + row, left_ + column, memoryTop_ + row, memoryLeft_ + column, memoryTop_ + endRow,
                    memoryLeft_ + endColumn, holdable, uniform);
}

// ---- positions and reading --------------------------------------------------------

char16_t BlockWindow::GetCharAt(CellPosition at) const {
  // Rows count from the band's top when writing goes to the cursor, and from the page's top when
  // it goes to the buffer address.
  return memory_->GetChar(at.row + (writeAtCursor_ ? memoryTop_ : pageTop_), at.column + memoryLeft_);
}

char16_t BlockWindow::GetCharAtMemory(CellPosition at) const { return memory_->GetChar(at.row, at.column); }

// Reads first and steps afterwards, so repeated calls walk back through the text. With 80 columns
// and memoryLeft_ 0, {5, 0} becomes {4, 79}. Stepping above row 0 restarts at the memory's last
// row number, so the caller has to decide when to stop.
char16_t BlockWindow::ReadCharBackward(CellPosition& at) const {
  const char16_t character = GetCharAt(at);
  if (--at.column < 0) {
    --at.row;
    at.column = Columns() + memoryLeft_ - 1;
  }
  if (at.row < 0) at.row = memory_->Rows() - 1;
  return character;
}

// Null when the write position lies in no field. The field belongs to the memory's list, from
// which InsertLine and DeleteLine may remove it, so do not keep the pointer across them.
BlockField* BlockWindow::FieldAtCursor() const {
  const CellPosition at = WriteMemoryPosition();
  return memory_->Fields().FindAt(page_, at.row, at.column, true);
}

bool BlockWindow::IsFieldStart(CellPosition at) const {
  // A -1 in either coordinate stands for the current write position.
  const CellPosition cell = at.row == -1 || at.column == -1 ? WriteMemoryPosition() : ToMemory(at);
  return memory_->Fields().StartsAt(page_, cell.row, cell.column);
}

bool BlockWindow::IsInField(CellPosition at) const {
  const CellPosition cell = ToMemory(at);
  return memory_->Fields().FindAt(page_, cell.row, cell.column, true) != nullptr;
}

CellPosition BlockWindow::FieldStartPosition(const BlockField* field) const {
  if (!field) return kNoPosition;
  // Fields hold memory coordinates; the result counts rows from the page's top.
  return ToPage(field->DataStart(Columns(), screen_->Options().skipAttributeCell));
}

CellPosition BlockWindow::FieldEndPosition(const BlockField* field) const {
  return field ? ToPage(field->End()) : kNoPosition;
}

bool BlockWindow::FieldsInView() const {
  const auto inView = [this](const BlockField* field) {
    // Judged by the start row alone, and down to the page's end, so a field that starts on the
    // page below the window's last row counts as well.
    return field && field->startRow >= memoryTop_ && field->startRow <= pageBottom_;
  };
  const BlockFieldList& fields = memory_->Fields();
  return inView(fields.First(page_, false)) || inView(fields.Last(page_, false));
}

// Gives the range as cell indexes, row times columns plus column, with both ends included. False
// means there is nothing to search, as when the cursor stands on the page's last cell.
bool BlockWindow::SearchRange(int32_t scope, int64_t& first, int64_t& last) const {
  const int32_t columns = Columns();
  const auto index = [columns](int32_t row, int32_t column) { return int64_t{row} * columns + column; };
  last = std::min(index(pageBottom_, columns - 1), memory_->Cells() - 1);
  const bool savedValid = saved_.row >= 0 && saved_.column >= 0;
  // The cursor's row counts from the band and the saved row from the page, hence the different
  // bases. The added 1 skips the starting cell, so a repeated search does not find the same cell
  // again: cursor {2, 5} in 80 columns with the band at 0 starts at index 166. A saved position
  // with a negative part falls back to the page's start.
  if (scope == kFindFromCursor)
    first = index(memoryTop_ + cursorRow_, std::min(cursorColumn_, columns - 1)) + 1;
  else if (scope == kFindFromSaved && savedValid)
    first = index(pageTop_ + saved_.row, saved_.column) + 1;
  else
    first = index(pageTop_, 0);
  return first >= index(pageTop_, 0) && first <= last;
}

CellPosition BlockWindow::FindChar(char16_t character, int32_t scope) {
  // The set ends at its first zero, so searching for character 0 means an empty set and finds
  // nothing.
  const char16_t set[] = {character, u'\0'};
  return FindAnyChar(set, scope).at;
}

FoundChar BlockWindow::FindAnyChar(const char16_t* characters, int32_t scope) {
  FoundChar found;
  int64_t first = 0, last = 0;
  if (characters && characters[0] && SearchRange(scope, first, last)) {
    const std::span<const char16_t> cells = memory_->Characters();
    for (int64_t at = first; at <= last; ++at) {
      if (std::char_traits<char16_t>::find(characters, std::char_traits<char16_t>::length(characters), cells[at])) {
        const int32_t columns = Columns();
        // The row is made relative to the page: index 1930 in 80 columns is memory row 24, column
        // 10, which on a page starting at row 24 gives {0, 10}.
        found = {{static_cast<int32_t>(at / columns) - pageTop_, static_cast<int32_t>(at % columns)}, cells[at]};
        break;
      }
    }
  }
  // Stored after a failed search as well, so a miss replaces the earlier match.
  saved_ = found.at;
  return found;
}

}  // namespace ql::t27
