// The cursor and the writes: moves, the step on after a character with its
// wrap to the next row, the index with its scroll, tabs, and characters
// and runs through the display map.
#include <algorithm>

#include "console386/console386.h"
#include "emulbase/emulsession.h"

namespace ql::console386 {

// ---- cursor ---------------------------------------------------------------------

void Console386::MoveCursorTo(int32_t row, int32_t column) {
  row_ = std::clamp(row, 0, rows_ - 1);
  column_ = std::clamp(column, 0, columns_ - 1);
  cursorMoved_ = true;
}

// There is no pending wrap: the cursor moves on as soon as the last column
// has been written.
void Console386::CursorAdvance(int32_t cells) {
  cells = std::max(cells, 1);
  while (cells > 0) {
    const int32_t step = std::min(cells, columns_ - column_);
    column_ += step;
    cells -= step;
    if (column_ < columns_) continue;
    if (!wrapToNextLine_) {
      column_ = columns_ - 1;
      break;
    }
    column_ = 0;
    CursorDown();
  }
  cursorMoved_ = true;
}

void Console386::CursorDown() {
  if (row_ < scrollBottom_) {
    ++row_;
  } else if (scrollAtMargin_) {
    screen_.ScrollUp(scrollTop_, scrollBottom_, 1, CellAttributeOf(clearAttribute_));
  }
  cursorMoved_ = true;
}

void Console386::CursorLeft(int32_t cells) {
  column_ = std::max(column_ - cells % columns_, 0);
  cursorMoved_ = true;
}

// The search wraps at the width: a stop found at or left of the cursor is
// on the next row.
void Console386::TabForward() {
  const TabStops& tabs = Session().Tabs();
  for (int32_t step = 1; step <= columns_; ++step) {
    const int32_t stop = (column_ + step) % columns_;
    if (!tabs.IsSet(stop)) continue;
    if (stop > column_) {
      MoveCursorTo(row_, stop);
    } else {
      CursorDown();
      MoveCursorTo(row_, stop);
    }
    return;
  }
  CursorDown();
  MoveCursorTo(row_, 0);
}

void Console386::TabBackward() {
  const TabStops& tabs = Session().Tabs();
  int32_t stop = column_ - 1;
  while (stop > 0 && !tabs.IsSet(stop)) --stop;
  MoveCursorTo(row_, std::max(stop, 0));
}

void Console386::SyncCursor() {
  if (!cursorMoved_) return;
  cursorMoved_ = false;
  screen_.MoveCursor(row_, column_);
}

// ---- writes ---------------------------------------------------------------------

void Console386::PutChar(char16_t c) { PutChar(c, attribute_, renditions_); }

// A code the display map shows as nothing still takes its cell.
void Console386::PutChar(char16_t c, uint8_t attribute, uint32_t renditions) {
  const char16_t image = c < displayMap_.size() ? displayMap_[c] : c;
  if (image != 0) screen_.WriteChar(row_, column_, image, CellAttributeOf(attribute, renditions));
  CursorAdvance(1);
}

void Console386::PutRun(const char16_t* text, int32_t count) {
  const CellAttr attribute = CellAttributeOf(attribute_, renditions_);
  // The session's run of printable ASCII needs no look-up while the sets
  // show those codes as themselves.
  const bool asItCame = asciiAsIs_ && Session().IsPrintableAsciiRun(text, count);
  while (count > 0) {
    // Without wrapping, what does not fit takes the last column in turn:
    // the run's last character stays there.
    if (!wrapToNextLine_ && column_ == columns_ - 1 && count > 1) {
      text += count - 1;
      count = 1;
    }
    const int32_t part = std::min(count, columns_ - column_);
    const char16_t* shown = text;
    if (!asItCame) {
      for (int32_t i = 0; i < part; ++i) {
        const char16_t c = text[i];
        const char16_t image = c < displayMap_.size() ? displayMap_[c] : c;
        shown_[static_cast<size_t>(i)] = image != 0 ? image : ScreenOperations::kBlank;
      }
      shown = shown_.data();
    }
    screen_.WriteRun(row_, column_, shown, part, attribute);
    CursorAdvance(part);
    text += part;
    count -= part;
  }
}

void Console386::Fill(ScreenPosition first, ScreenPosition last, uint8_t attribute) const {
  screen_.FillRegion(first, last, CellAttributeOf(attribute));
}

void Console386::ClearRows(int32_t first, int32_t last, uint8_t attribute) const {
  screen_.ClearRows(first, last, CellAttributeOf(attribute));
}

}  // namespace ql::console386
