// Page layouts, the window's redraw from page memory, the cell primitives
// and the cursor moves the writers use.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "kernelbinding/kernelinterface.h"
#include "wyse/wyse.h"

namespace ql::wyse {
namespace {

// The mask of the region and fill writes: every flag and colour replaced.
constexpr CellAttr kWriteMask{0, 0, 15};

}  // namespace

CellAttr Wyse::DisplayAttribute(uint32_t code) { return CellAttr{AttributeMap()[code & kCodeVisual], 0, 15}; }

// ---- pages ------------------------------------------------------------------

void Wyse::SetPageLayout(int32_t layout, int32_t lines) {
  if (lines == 0) return;
  pageLayout_ = layout;
  layoutLines_ = lines;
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
  for (int32_t page = 0; page < kMaxPages; ++page) pages_[page].lines = lengths[page];
  pageLines_ = pages_[0].lines;
  currentPage_ = 0;
  topRow_ = 0;
  memory_.SyncCodes(PageStart(0), pageLines_ * screenCols_, false);
  RefreshWindow(0);
  MoveCursorTo(0, 0);
}

void Wyse::ResetPages(int32_t layout) {
  memory_.Clear(Blank());
  protectMode_ = false;
  writeProtect_ = 0;
  scrollMode_ = ScrollMode;
  if (savedWriteProtect_ != kNothingSaved) savedWriteProtect_ = 0;
  embedAttr_ = cachedAttr_ = 0;
  SetPageLayout(layout, layoutLines_);
  statusDirty_ = true;
}

int32_t Wyse::PageStart(int32_t page) const {
  int32_t lines = 0;
  for (int32_t before = 0; before < page && before < kMaxPages; ++before) lines += pages_[before].lines;
  return lines * screenCols_;
}

void Wyse::SetActiveWindow(int32_t top, int32_t rows) {
  windowTop_ = top;
  windowRows_ = rows;
}

void Wyse::RefreshWindow(int32_t top, bool capture) {
  if (!memory_.Allocated()) return;
  for (int32_t row = 0; row < windowRows_; ++row) {
    const int32_t screenRow = windowTop_ + row;
    const int32_t cell = PageStart(currentPage_) + (top + row) * screenCols_;
    if (screenRow >= screenRows_ || top + row < 0 || cell + screenCols_ > memory_.UsedCells()) {
      Session().Beep();
      continue;
    }
    const int32_t kernelRow = KernelRow(screenRow);
    if (capture) {
      screen_.ReadRowCells(kernelRow, screenCols_, captureCharacters_.data(), captureAttributes_.data(),
                           captureCharacters_.size());
      for (int32_t column = 0; column < screenCols_; ++column)
        memory_.SetCell(cell + column, captureCharacters_[column], captureAttributes_[column]);
    }
    screen_.WriteCells({kernelRow, 0}, {kernelRow, screenCols_ - 1}, memory_.Chars(cell), memory_.Attrs(cell),
                       kWriteMask);
  }
}

// ---- cells ----------------------------------------------------------------------

uint32_t Wyse::AttributeAt(int32_t line, int32_t column, bool keepFlags) const {
  const uint32_t code = CellCode(line, column);
  if (keepFlags) return code;
  if (personality == kWyse50 && (code & kCodeAttributeStart)) return 0;
  return code & kCodeVisual;
}

CellAttr Wyse::StoreCell(int32_t line, int32_t column, char16_t character, uint32_t code, uint32_t keepMask,
                         uint32_t orValue, uint32_t orMask) {
  const int32_t inPage = line * screenCols_ + column;
  const uint32_t stored = code | (memory_.Code(inPage) & keepMask) | (orValue & orMask);
  memory_.SetCode(PageStart(currentPage_), inPage, stored);
  const CellAttr attribute = DisplayAttribute(stored);
  memory_.SetCell(PageStart(currentPage_) + inPage, character, attribute);
  return attribute;
}

void Wyse::BlankCurrentPage() {
  if (!memory_.Allocated()) return;
  const int32_t start = PageStart(currentPage_);
  const int32_t cells = pages_[currentPage_].lines * screenCols_;
  for (int32_t cell = 0; cell < cells && start + cell < memory_.UsedCells(); ++cell) {
    memory_.SetCell(start + cell, Blank(), CellAttr{});
    memory_.SetCode(start, cell, 0);
  }
  screen_.ClearRows(KernelRow(windowTop_), KernelRow(std::min(windowTop_ + windowRows_, screenRows_) - 1),
                    DisplayAttribute(0), Blank());
}

// ---- cursor ----------------------------------------------------------------------------

void Wyse::MoveCursorTo(int32_t line, int32_t column) {
  line = std::clamp(line, 0, std::max(pageLines_ - 1, 0));
  column = std::clamp(column, 0, screenCols_ - 1);
  if (line < topRow_ || line >= topRow_ + windowRows_) {
    topRow_ = std::min(line, std::max(pageLines_ - windowRows_, 0));
    RefreshWindow(topRow_);
  }
  cursorRow_ = windowTop_ + line - topRow_;
  cursorCol_ = column;
}

void Wyse::CursorRight(int32_t count, int32_t type, int32_t verticalType) {
  cursorCol_ += std::max(count, 1) % screenCols_;
  if (cursorCol_ < screenCols_) return;
  if (type == kWrapAround) {
    cursorCol_ -= screenCols_;
  } else if (type == kWrapNextLine) {
    cursorCol_ -= screenCols_;
    CursorDown(1, verticalType);
  } else {
    cursorCol_ = screenCols_ - 1;
  }
}

void Wyse::CursorDown(int32_t count, int32_t type) {
  count = std::max(count, 1);
  int32_t target = CursorLine() + count;
  if (target >= pageLines_) {
    if (type == kWrapAround) {
      target %= pageLines_;
    } else if (type == kWrapScroll) {
      memory_.ScrollUp(PageStart(currentPage_), pageLines_ * screenCols_, count * screenCols_, Blank());
      target = pageLines_ - 1;
      RefreshWindow(topRow_);
    } else {
      target = pageLines_ - 1;
    }
  }
  if (target < topRow_ || target >= topRow_ + windowRows_) {
    topRow_ = target < topRow_ ? target : target - windowRows_ + 1;
    topRow_ = std::clamp(topRow_, 0, std::max(pageLines_ - windowRows_, 0));
    RefreshWindow(topRow_);
  }
  cursorRow_ = windowTop_ + target - topRow_;
}

void Wyse::PlaceCursor() const { screen_.MoveCursor(KernelRow(cursorRow_), cursorCol_); }

}  // namespace ql::wyse
