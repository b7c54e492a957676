// Page layouts, the window's redraw from page memory, the cell primitives
// and the cursor moves the writers use.
#include <algorithm>

#include "emulbase/cellshadow.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "kernelbinding/kernelinterface.h"
#include "wyse/wyse.h"

namespace ql::wyse {
namespace {

// The mask of the region and fill writes: every flag and colour replaced.
constexpr CellAttr kWriteMask{0, 0, 15};

}  // namespace

// ---- pages ------------------------------------------------------------------

void Wyse::SetPageLayout(int32_t layout, int32_t lines) {
  if (lines == 0) return;
  pageLayout_ = layout;
  layoutLines_ = lines;
  // The layout only divides the same total of lines. With four pages of 24 lines, layout 0 gives
  // 24 and 72, layout 2 gives 48 and 48, layout 4 gives one page of 96, and otherwise each page
  // has 24. Unused pages get length 0, which SelectPage refuses.
  const int32_t count = memory_.PageCount();
  std::array<int32_t, kMaxPages> lengths{};
  if (count == 2) {
    lengths = layout == 1 ? std::array<int32_t, kMaxPages>{lines, lines, 0, 0}
                          : std::array<int32_t, kMaxPages>{2 * lines, 0, 0, 0};
  } else if (count == 4 && layout == 0) {
    lengths = {lines, 3 * lines, 0, 0};
  } else if (count == 4 && layout == 2) {
    lengths = {2 * lines, 2 * lines, 0, 0};
  } else if (count == 4 && layout == 4) {
    lengths = {4 * lines, 0, 0, 0};
  } else {
    if (count != 4) pageLayout_ = 1;
    for (int32_t page = 0; page < count; ++page) lengths[page] = lines;
  }
  // The lengths must be in place before PageStart or the redraw is used, since page positions are
  // sums of these lengths.
  for (int32_t page = 0; page < kMaxPages; ++page) pages_[page].lines = lengths[page];
  pageLines_ = pages_[0].lines;
  currentPage_ = 0;
  windows_[activeWindow_].page = 0;
  topRow_ = 0;
  memory_.SetCurrentPageStart(PageStart(0));
  RefreshWindow(0);
  MoveCursorTo(0, 0);
}

void Wyse::ResetPages(int32_t layout) {
  // Locks and modes exist twice, as live members for the current page and in each page's record.
  // Both are cleared, or a later page switch would bring old locks back.
  memory_.Clear(Blank());
  lineLocks_ = {};
  lockedLineCount_ = 0;
  // Every page starts again from its first cell, without modes.
  for (PageRecord& page : pages_) {
    page.lineLocks = {};
    page.lockedLineCount = 0;
    page.top = page.cursorLine = page.cursorColumn = 0;
    page.protectMode = page.writeProtect = page.embedAttr = 0;
  }
  protectMode_ = false;
  writeProtect_ = 0;
  scrollMode_ = ScrollMode;
  // The "nothing saved" marker is left as it is; only a value really saved is reset to 0.
  if (savedWriteProtect_ != kNothingSaved) savedWriteProtect_ = 0;
  embedAttr_ = cachedAttr_ = 0;
  // Comes last because it redraws the window from the memory and modes cleared above.
  SetPageLayout(layout, layoutLines_);
  statusDirty_ = true;
}

// Adds up the lengths of the pages before this one. With lengths 24 and 72 at 80 columns, page 1
// starts at cell 24 * 80 = 1920.
int32_t Wyse::PageStart(int32_t page) const {
  int32_t lines = 0;
  for (int32_t before = 0; before < page && before < kMaxPages; ++before) lines += pages_[before].lines;
  return lines * screenCols_;
}

void Wyse::SetActiveWindow(int32_t top, int32_t rows) {
  windowTop_ = windows_[activeWindow_].top = top;
  windowRows_ = windows_[activeWindow_].rows = rows;
}

void Wyse::RefreshWindow(int32_t top) {
  if (!memory_.Allocated()) return;
  DrawRows(windowTop_, windowRows_, top);
  if (BothWindowsOnOnePage()) RefreshOtherWindow(top);
}

void Wyse::RefreshOtherWindow(int32_t top) {
  WindowRecord& other = windows_[1 - activeWindow_];
  const int32_t cursorLine = CursorLine();
  int32_t from = cursorLine >= top && cursorLine < top + other.rows ? top : cursorLine;
  from = std::clamp(from, 0, std::max(pageLines_ - other.rows, 0));
  other.shownLine = from;
  DrawRows(other.top, other.rows, from);
}

void Wyse::DrawRows(int32_t firstScreenRow, int32_t rows, int32_t pageLine) {
  for (int32_t row = 0; row < rows; ++row) {
    const int32_t screenRow = firstScreenRow + row;
    const int32_t cell = PageStart(currentPage_) + (pageLine + row) * screenCols_;
    // A row off the screen, before the page's start or past the used memory is skipped with a
    // beep, and the remaining rows are still tried.
    if (screenRow >= screenRows_ || pageLine + row < 0 || cell + screenCols_ > memory_.UsedCells()) {
      Session().Beep();
      continue;
    }
    const int32_t kernelRow = KernelRow(screenRow);
    // Message marks are kept as their control codes and shown as the
    // character set shows them.
    const char16_t* characters = memory_.Chars(cell);
    if (std::any_of(characters, characters + screenCols_, [](char16_t c) { return c == kStx || c == kEtx; })) {
      std::transform(characters, characters + screenCols_, runCharacters_.begin(),
                     [this](char16_t c) { return c == kStx || c == kEtx ? Translate(c) : c; });
      characters = runCharacters_.data();
    }
    memory_.Attrs(cell, screenCols_, rowAttributes_.data());
    screen_.WriteCells({kernelRow, 0}, {kernelRow, screenCols_ - 1}, characters, rowAttributes_.data(), kWriteMask);
  }
}

// ---- page selection and windows ---------------------------------------------------

int32_t Wyse::PageIndex(int32_t number) const {
  // Adding count after the first remainder makes negative numbers wrap as well: -1 with four pages
  // gives 3, so stepping back from page 0 reaches the last page.
  const auto modulo = [number](int32_t count) { return (number % count + count) % count; };
  const int32_t count = memory_.PageCount();
  if (count == 2) return pageLayout_ == 1 ? modulo(2) : 0;
  if (count == 4) {
    switch (pageLayout_) {
      case 0:
      case 2:
        return modulo(2);
      case 1:
        return modulo(4);
      default:
        return 0;
    }
  }
  // The lower bound of 1 avoids a division by zero when there are no pages.
  return modulo(std::max(count, 1));
}

// Saving copies the live state into the page's record; loading makes the page current in the
// active window, then redraws it. Loading overwrites the live members, so the page being left has
// to be saved first. The page length is not saved here, as SetPageLayout sets it.
void Wyse::SwapPageState(int32_t page, bool save) {
  PageRecord& record = pages_[page];
  if (save) {
    record.top = topRow_;
    record.cursorLine = CursorLine();
    record.cursorColumn = cursorCol_;
    record.protectMode = protectMode_;
    record.reverseScreen = reverseScreen_;
    record.writeProtect = writeProtect_;
    record.writeProtectAttr = writeProtectAttr_;
    record.embedAttr = static_cast<int32_t>(embedAttr_);
    record.lockedLineCount = lockedLineCount_;
    record.lineLocks = lineLocks_;
    return;
  }
  memory_.SetCurrentPageStart(PageStart(page));
  windows_[activeWindow_].page = page;
  currentPage_ = page;
  protectMode_ = record.protectMode != 0;
  reverseScreen_ = record.reverseScreen != 0;
  writeProtect_ = record.writeProtect;
  writeProtectAttr_ = record.writeProtectAttr;
  embedAttr_ = cachedAttr_ = static_cast<uint32_t>(record.embedAttr);
  lockedLineCount_ = record.lockedLineCount;
  lineLocks_ = record.lineLocks;
  pageLines_ = record.lines;
  // The window may be shorter or taller than when the page was saved. With 48 lines and 24 rows, a
  // saved top of 30 becomes 24.
  topRow_ = std::clamp(record.top, 0, std::max(pageLines_ - windowRows_, 0));
  cursorRow_ = windowTop_ + record.cursorLine - topRow_;
  cursorCol_ = record.cursorColumn;
  RefreshWindow(topRow_);
  MoveCursorTo(record.cursorLine, record.cursorColumn);
}

void Wyse::SelectPage(int32_t number) {
  const int32_t page = PageIndex(number);
  // Pages without lines in the current layout cannot be selected, and selecting the current page
  // again does not redraw it.
  if (page == currentPage_ || pages_[page].lines <= 0) return;
  SwapPageState(currentPage_, true);
  SwapPageState(page, false);
  statusDirty_ = true;
}

void Wyse::PageBack() {
  const int32_t count = memory_.PageCount();
  if (count == 2) {
    SelectPage(pageLayout_ == 1 && currentPage_ == 0 ? 1 : 0);
  } else if (count == 4 && pageLayout_ != 1) {
    // Layout 4 has a single page; the other layouts handled here have two, so 1 - currentPage_
    // switches between them.
    SelectPage(pageLayout_ == 4 ? 0 : 1 - currentPage_);
  } else {
    SelectPage(currentPage_ - 1);
  }
}

void Wyse::PageForward() {
  const int32_t count = memory_.PageCount();
  if (count == 2) {
    SelectPage(pageLayout_ == 1 ? 1 - currentPage_ : 0);
  } else if (count == 4 && pageLayout_ != 1) {
    SelectPage(pageLayout_ == 4 ? 0 : 1 - currentPage_);
  } else {
    SelectPage(currentPage_ + 1);
  }
}

void Wyse::SelectWindow(int32_t window) {
  SwapPageState(currentPage_, true);
  windows_[activeWindow_].shownLine = topRow_;
  // The active window changes after the save and before the load, because loading writes the page
  // number into the active window's record. Two windows on one page share that page's record, so
  // the cursor carries over from one to the other.
  activeWindow_ = window;
  windowTop_ = windows_[window].top;
  windowRows_ = windows_[window].rows;
  currentPage_ = windows_[window].page;
  SwapPageState(currentPage_, false);
  statusDirty_ = true;
}

// ---- cells ----------------------------------------------------------------------

uint32_t Wyse::AttributeAt(int32_t line, int32_t column, bool keepFlags) const {
  const uint32_t code = CellCode(line, column);
  if (keepFlags) return code;
  // On the Wyse 50, a cell that starts an attribute reports no visual bits of its own.
  if (personality == kWyse50 && (code & kCodeAttributeStart)) return 0;
  return code & kCodeVisual;
}

CellAttr Wyse::StoreCell(int32_t line, int32_t column, char16_t character, uint32_t code, uint32_t keepMask,
                         uint32_t orValue, uint32_t orMask) {
  const int32_t inPage = line * screenCols_ + column;
  // Combines the new code, the old bits under keepMask and the bits of orValue under orMask. An
  // old code of 5 with keepMask 4 and a new code of 2 stores 6. The old code has to be read before
  // Put replaces it.
  const uint32_t stored = code | (memory_.Code(inPage) & keepMask) | (orValue & orMask);
  memory_.Put(PageStart(currentPage_), inPage, character, stored);
  return DisplayAttribute(stored);
}

void Wyse::SetCodeBits(int32_t line, int32_t column, uint32_t value, uint32_t mask) {
  const int32_t inPage = line * screenCols_ + column;
  // Only the bits in mask change: code 0x0F with value 0x02 and mask 0x03 becomes 0x0E.
  const uint32_t code = (memory_.Code(inPage) & ~mask) | (value & mask);
  memory_.SetCode(PageStart(currentPage_), inPage, code);
}

bool Wyse::AnyLineLocked(int32_t line1, int32_t line2) const {
  // The count spares the scan in the usual case, so it has to be kept in step with lineLocks_.
  if (lockedLineCount_ == 0) return false;
  for (int32_t line = std::max(line1, 0); line <= line2; ++line)
    if (LineLocked(line)) return true;
  return false;
}

bool Wyse::NextCodeMatch(int32_t& line, int32_t& column, uint32_t value, uint32_t mask) const {
  return CodeMatch(1, line, column, value, mask);
}

bool Wyse::PrevCodeMatch(int32_t& line, int32_t& column, uint32_t value, uint32_t mask) const {
  return CodeMatch(-1, line, column, value, mask);
}

// Once round without a match the search is back at the cell it left.
bool Wyse::CodeMatch(int32_t direction, int32_t& line, int32_t& column, uint32_t value, uint32_t mask) const {
  // The search covers the lines that both the screen and the page have, and at least one.
  const int32_t lines = std::max(std::min(screenRows_, pageLines_), 1);
  const int32_t from = std::clamp(line, 0, lines - 1) * screenCols_ + column;
  const auto matches = [&](int32_t cell) { return (memory_.Code(cell) & mask) == value; };
  const int32_t found = FindCell(from, direction, lines * screenCols_, true, matches);
  const int32_t cell = found < 0 ? from : found;
  line = cell / screenCols_;
  column = cell % screenCols_;
  return matches(cell);
}

void Wyse::BlankCurrentPage() {
  if (!memory_.Allocated()) return;
  const int32_t start = PageStart(currentPage_);
  const int32_t cells = pages_[currentPage_].lines * screenCols_;
  // The whole page is blanked in memory, cut off at the end of the used cells, but on the screen
  // only the active window's rows are cleared, as the page may be longer than the window.
  memory_.Blank(start, std::min(cells, memory_.UsedCells() - start), Blank());
  screen_.ClearRows(KernelRow(windowTop_), KernelRow(std::min(windowTop_ + windowRows_, screenRows_) - 1),
                    DisplayAttribute(0), Blank());
}

}  // namespace ql::wyse
