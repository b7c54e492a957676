// Screen editing primitives: erase, shift, the scrolling region, line
// attributes and the screen size, with the protection map that follows
// every change of the cells.
#include <algorithm>
#include <cstring>

#include "api/displaymessages.h"
#include "display/cellattr.h"
#include "emulbase/emulsession.h"
#include "emulbase/kernelinterface.h"
#include "vtengine/vt.h"

namespace {

constexpr char16_t kBlank = u' ';

}  // namespace

void VT::Erase(int32_t top, int32_t left, int32_t bottom, int32_t right, const CellAttr& attribute, bool selective) {
  wrapPending_ = false;
  const int64_t first = Cell(top, left);
  const int64_t last = Cell(bottom, right);
  if (last < first) return;
  if (selective) {
    if (!anyProtected_) {
      kernel_.Call(kernel_.ExpScrFillTRegion, 0, top, left, bottom, right, kBlank, &attribute, &kColourMask);
      return;
    }
    // Each run of unprotected cells; protected cells and line attributes
    // stay.
    for (int64_t cell = first; cell <= last;) {
      if (protection_[cell]) {
        ++cell;
        continue;
      }
      int64_t end = cell;
      while (end < last && !protection_[end + 1]) ++end;
      kernel_.Call(kernel_.ExpScrFillTRegion, 0, static_cast<int32_t>(cell / columns_),
                   static_cast<int32_t>(cell % columns_), static_cast<int32_t>(end / columns_),
                   static_cast<int32_t>(end % columns_), kBlank, &attribute, &kColourMask);
      cell = end + 1;
    }
    return;
  }
  if (left == 0 && right == columns_ - 1) {
    kernel_.Call(kernel_.ExpScrClearScreen, 0, top, bottom, kBlank, &attribute);
  } else {
    kernel_.Call(kernel_.ExpScrFillTRegion, 0, top, left, bottom, right, kBlank, &attribute, &kColourMask);
  }
  ClearProtection(first, last - first + 1);
  if (top == 0 && left == 0 && bottom >= rows_ - 1 && right == columns_ - 1) anyWideRow_ = false;
  const int32_t firstSingle = left == 0 ? top : top + 1;
  if (firstSingle <= bottom) kernel_.Call(kernel_.ExpScrSetLineAttr, 0, firstSingle, bottom, uint8_t{0});
}

void VT::FillScreen(char16_t fill, const CellAttr& attribute) {
  wrapPending_ = false;
  kernel_.Call(kernel_.ExpScrSetLineAttr, 0, 0, rows_ - 1, uint8_t{0});
  anyWideRow_ = false;
  kernel_.Call(kernel_.ExpScrClearScreen, 0, 0, rows_ - 1, fill, &attribute);
  ClearScreenProtection();
}

void VT::Shift(int32_t top, int32_t left, int32_t bottom, int32_t right, ShiftDirection direction, int32_t cells) {
  wrapPending_ = false;
  const int64_t first = Cell(top, left);
  const int64_t count = Cell(bottom, right) - first + 1;
  if (cells <= 0 || count <= 0) return;
  const CellAttr fill = ClearAttribute();
  if (left == 0 && right == columns_ - 1 && bottom > top) {
    const int32_t lines = cells / columns_;
    if (direction == ShiftDirection::kTowardStart) {
      kernel_.Call(kernel_.ExpScrScrollUp, 0, top, bottom, lines, kBlank, &fill);
    } else {
      kernel_.Call(kernel_.ExpScrScrollDown, 0, top, bottom, lines, kBlank, &fill);
    }
  } else {
    kernel_.Call(kernel_.ExpScrShiftTRegion, 0, top, left, bottom, right, kBlank, &fill, cells,
                 static_cast<int32_t>(direction));
  }
  ShiftProtection(first, count, direction, cells);
}

void VT::SetRegion(int32_t top, int32_t bottom) {
  top_ = top;
  bottom_ = bottom;
}

void VT::SetLineAttribute(int32_t row, uint8_t attribute) {
  wrapPending_ = false;
  anyWideRow_ = anyWideRow_ || attribute != 0;
  kernel_.Call(kernel_.ExpScrSetLineAttr, 0, row, row, attribute);
}

void VT::Resize(bool clear) {
  const int32_t rows = std::clamp(CustomMode ? custom_lines : num_lines, kMinLines, kMaxLines);
  const int32_t columns = std::clamp(CustomMode ? custom_cols : num_cols, kMinColumns, kMaxColumns);
  const int32_t oldRows = rows_;
  if (profile_.switches.scrollUpOnShrink && rows < oldRows && row_ == oldRows - 1) {
    kernel_.Call(kernel_.ExpScrScrollUp, 0, 0, oldRows - 1, oldRows - rows, kBlank, &defaultAttribute_);
    ShiftProtection(0, Cell(oldRows, 0), ShiftDirection::kTowardStart, Cell(oldRows - rows, 0));
  }
  ResizeProtection(rows, columns);
  rows_ = rows;
  columns_ = columns;
  SetStatusTextMode(true);
  if (profile_.features.statusLine && StatusType == kStatusIndicator) DrawIndicatorLine();
  SetRegion(0, rows_ - 1);
  originMode_ = false;
  Session().KernelMessage(kDispMsgTerminalSize, 0, static_cast<LPARAM>((columns_ << 16) | rows_));
  if (clear) {
    Erase(0, 0, rows_ - 1, columns_ - 1, ClearAttribute(), false);
    MoveCursor(0, 0, CursorMode::kAbsolute);
    Session().Tabs().InitFromList(profile_.defaultTabs);
    return;
  }
  if (rows_ > oldRows) Erase(oldRows, 0, rows_ - 1, columns_ - 1, ClearAttribute(), false);
  MoveCursor(row_, column_, CursorMode::kAbsolute);
}

// ---- protection map ------------------------------------------------------

void VT::MarkProtection(int32_t row, int32_t column, int32_t count) {
  if (!protecting_ && !anyProtected_) return;
  const int64_t first = Cell(row, column);
  std::fill_n(protection_.begin() + first, count, static_cast<uint8_t>(protecting_ ? 1 : 0));
  anyProtected_ = anyProtected_ || protecting_;
}

void VT::ClearScreenProtection() { ClearProtection(0, Cell(rows_, 0)); }

void VT::ClearProtection(int64_t first, int64_t cells) {
  if (anyProtected_) std::fill_n(protection_.begin() + first, cells, uint8_t{0});
}

void VT::ShiftProtection(int64_t first, int64_t cells, ShiftDirection direction, int64_t by) {
  if (!anyProtected_) return;
  by = std::min(by, cells);
  uint8_t* map = protection_.data() + first;
  if (direction == ShiftDirection::kTowardStart) {
    std::memmove(map, map + by, static_cast<size_t>(cells - by));
    std::fill_n(map + cells - by, by, uint8_t{0});
  } else {
    std::memmove(map + by, map, static_cast<size_t>(cells - by));
    std::fill_n(map, by, uint8_t{0});
  }
}

// The marks of the rows and columns both sizes share stay; the status line
// and every new cell start unprotected.
void VT::ResizeProtection(int32_t rows, int32_t columns) {
  const size_t cells = static_cast<size_t>(rows + 1) * columns;
  if (!anyProtected_) {
    protection_.assign(cells, 0);
    return;
  }
  const int32_t keptRows = std::min(rows, rows_);
  const int32_t keptColumns = std::min(columns, columns_);
  uint8_t* map = nullptr;
  if (columns <= columns_) {
    map = protection_.data();
    for (int32_t row = 1; row < keptRows; ++row)
      std::memmove(map + size_t(row) * columns, map + size_t(row) * columns_, keptColumns);
    protection_.resize(std::max(cells, protection_.size()));
    map = protection_.data();
  } else {
    protection_.resize(std::max(cells, protection_.size()));
    map = protection_.data();
    for (int32_t row = keptRows - 1; row >= 0; --row) {
      std::memmove(map + size_t(row) * columns, map + size_t(row) * columns_, keptColumns);
      std::fill_n(map + size_t(row) * columns + keptColumns, columns - keptColumns, uint8_t{0});
    }
  }
  std::fill(protection_.begin() + size_t(keptRows) * columns, protection_.end(), uint8_t{0});
  protection_.resize(cells);
}
