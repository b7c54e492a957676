// Text: a host character into the image and the pending run, the run to the
// display, the display's cursor, and the image's rows drawn into the
// window.
#include <algorithm>

#include "api/cellfill.h"
#include "emulbase/emulsession.h"
#include "termdg/dgem.h"

namespace ql::termdg {

CellAttr DGEm::DisplayedAttribute(const CellAttr& attribute) const {
  CellAttr shown = attribute;
  if (blinkSuppressed_) shown.flags &= ~kCellBlink;
  return shown;
}

void DGEm::ExtendRun(int32_t screenColumn) {
  if (runLength_ > 0 && screenColumn != runColumn_ + runLength_) FlushRun();
  if (runLength_ == 0) {
    runRow_ = row_;
    runColumn_ = screenColumn;
  }
}

void DGEm::AppendToRun(int32_t screenColumn, char16_t character, const CellAttr& attribute) {
  ExtendRun(screenColumn);
  runText_[static_cast<size_t>(screenColumn)] = character;
  runAttributes_[static_cast<size_t>(screenColumn)] = attribute;
  ++runLength_;
}

void DGEm::PutChar(char16_t code) {
  if (code == 0) return;
  char16_t shown;
  if (code < 0x80 && singleShift2_) {
    shown = static_cast<char16_t>(g_[2]->Map(code));
    singleShift2_ = false;
  } else if (code < 0x80 && singleShift3_) {
    shown = static_cast<char16_t>(g_[3]->Map(code));
    singleShift3_ = false;
  } else {
    shown = Session().TranslateChar(code);
  }
  // A code the display map drops shows nothing.
  if (shown == 0) return;
  const CellAttr& entry = attributeTable_[attribute_ & kDgAttributeBits];
  if (class400_) {
    if (hScroll_ && !InWindow(column_)) {
      FlushRun();
      ScrollWindowTo(column_);
    }
    image_.Put(Index(row_, column_), shown, entry, attribute_ | (protectOn_ ? kDgProtected : 0));
    NoteImageWritten(row_, column_ + 1);
    textWritten_ = true;
    if (InWindow(column_)) {
      ExtendRun(column_ - windowLeft_);
      ++runLength_;
    }
  } else if (column_ < columns_) {
    AppendToRun(column_, shown, entry);
  }
  StepPastCell();
}

void DGEm::StepPastCell() {
  // A margin one column wide wraps at once.
  if (MarginWidth() > 1) ++column_;
  if (class400_) {
    const bool holdScrolling = column_ == columns_ && !Show81;
    const bool scrolling = hScroll_;
    if (holdScrolling) hScroll_ = false;
    // Only a column past the window moves it; the step ends the run first.
    if (column_ >= windowLeft_ + columns_) ScrollWindowStep(Direction::kRight);
    hScroll_ = scrolling;
  }
  if (column_ > right_ || MarginWidth() == 1) {
    FlushRun();
    column_ = left_;
    if (class400_) ScrollWindowTo(left_);
    // The display's cursor waits for the text's end (SettleText).
    MoveDown(1, AutoScroll);
    cursorPending_ = true;
  }
  if (class400_) {
    if (protectEnabled_) {
      FlushRun();
      SkipProtectedForward(row_, column_);
    }
    if (hScroll_) screenColumn_ = column_ - windowLeft_;
  }
}

int32_t DGEm::TranslateRun(const char16_t* text, int32_t count, char16_t* shown) const {
  const EmulSession& session = Session();
  bool dropped = false;
  for (int32_t i = 0; i < count; ++i) {
    const char16_t code = text[i];
    const char16_t character = code == 0 ? char16_t{0} : session.TranslateChar(code);
    shown[i] = character;
    dropped |= character == 0;
  }
  return dropped ? static_cast<int32_t>(std::remove(shown, shown + count, u'\0') - shown) : count;
}

int32_t DGEm::WritePlainRun(const char16_t* text, int32_t count, bool asItCame) {
  if (singleShift2_ || singleShift3_ || protectEnabled_ || MarginWidth() <= 1) return 0;
  // After each character the cursor's column must stay within the right
  // margin, and for the 400 class inside the window, which the text starts
  // in; the 200 class shows its columns up to its width.
  int32_t room;
  if (class400_) {
    if (!InWindow(column_)) return 0;
    room = std::min(right_, windowLeft_ + columns_ - 1) - column_;
  } else {
    room = std::min(right_, columns_) - column_;
  }
  // The character at the right margin, shown, goes in too: the step past
  // it (the wrap) follows the run.
  const bool toMargin = column_ + room == right_ && (class400_ || right_ < columns_);
  if (toMargin) ++room;
  if (room <= 0) return 0;
  const int32_t screenColumn = class400_ ? column_ - windowLeft_ : column_;
  ExtendRun(screenColumn);
  const int32_t taken = std::min(count, room);
  // Printable ASCII that shows as itself goes in as it stands; other codes
  // are translated into the run's place first.
  const char16_t* shown = text;
  int32_t written = taken;
  if (!asItCame) {
    shown = &runText_[static_cast<size_t>(screenColumn)];
    written = TranslateRun(text, taken, &runText_[static_cast<size_t>(screenColumn)]);
  }
  if (written == 0) return taken;
  const CellAttr& entry = attributeTable_[attribute_ & kDgAttributeBits];
  if (class400_) {
    // The run's cells go to the display from the image.
    image_.WriteRun(Index(row_, column_), shown, written, entry, attribute_ | (protectOn_ ? kDgProtected : 0), 0);
    NoteImageWritten(row_, column_ + written);
    textWritten_ = true;
  } else {
    const auto at = static_cast<size_t>(screenColumn);
    if (shown == text) std::copy_n(text, written, &runText_[at]);
    FillCellAttrs(&runAttributes_[at], static_cast<size_t>(written), entry);
  }
  runLength_ += written;
  column_ += written;
  if (toMargin && column_ == right_ + 1) {
    column_ = right_;
    StepPastCell();
  } else if (class400_ && hScroll_) {
    screenColumn_ = column_ - windowLeft_;
  }
  return taken;
}

void DGEm::FlushRun() {
  if (runLength_ == 0) return;
  const ScreenPosition first{runRow_, runColumn_};
  const ScreenPosition last{runRow_, runColumn_ + runLength_ - 1};
  runLength_ = 0;
  if (!class400_) {
    const auto at = static_cast<size_t>(runColumn_);
    screen_.WriteCells(first, last, &runText_[at], &runAttributes_[at]);
    return;
  }
  // The window shows the image's cells: the run's are read back from it.
  const int32_t cell = Index(runRow_, windowLeft_ + runColumn_);
  const CellAttr* attributes = image_.Attrs(cell);
  if (blinkSuppressed_) {
    for (int32_t i = 0; i <= last.column - first.column; ++i)
      redrawAttributes_[static_cast<size_t>(i)] = DisplayedAttribute(attributes[i]);
    attributes = redrawAttributes_.data();
  }
  screen_.WriteCells(first, last, image_.Chars(cell), attributes);
}

void DGEm::SettleText() {
  FlushRun();
  if (!cursorPending_) return;
  cursorPending_ = false;
  if (started_) PlaceCursor(row_, column_);
}

void DGEm::SettleRun() {
  FlushRun();
  cursorPending_ = false;
}

void DGEm::SettleRunBefore(int32_t row, int32_t column) {
  const bool shown = !class400_ || InWindow(column);
  const int32_t screenColumn = class400_ ? column - windowLeft_ : column;
  if (runLength_ == 0 || row != runRow_ || !shown || screenColumn != runColumn_ + runLength_) FlushRun();
  cursorPending_ = false;
}

void DGEm::PlaceCursor(int32_t row, int32_t column) {
  const int32_t displayColumn = column - windowLeft_;
  if (displayColumn < 0 || displayColumn > columns_ - 1) {
    if (!cursorHiddenByWindow_) {
      CursorDetailsRecord details = CursorDetails();
      visibleBeforeWindow_ = details.visible;
      details.visible = 0;
      screen_.SetCursorDetails(details);
      cursorHiddenByWindow_ = true;
    }
    return;
  }
  if (cursorHiddenByWindow_) {
    CursorDetailsRecord details = CursorDetails();
    details.visible = visibleBeforeWindow_;
    screen_.SetCursorDetails(details);
    cursorHiddenByWindow_ = false;
  }
  row_ = std::clamp(row, 0, kRows - 1);
  screenColumn_ = std::min(displayColumn, columns_ - 1);
  screen_.MoveCursor(row_, screenColumn_);
}

CursorDetailsRecord DGEm::CursorDetails() const {
  CursorDetailsRecord details{1, 1, 0, 0, 0};
  screen_.ReadCursorDetails(details);
  return details;
}

void DGEm::SetCursorType(int32_t visible, int32_t blink, int32_t shape) {
  CursorDetailsRecord details = CursorDetails();
  // While the window hides the cursor the visibility waits for its return.
  if (visible >= 0 && cursorHiddenByWindow_) {
    visibleBeforeWindow_ = static_cast<uint8_t>(visible);
  } else if (visible >= 0) {
    details.visible = static_cast<uint8_t>(visible);
  }
  if (blink >= 0) details.blink = static_cast<uint8_t>(blink);
  if (shape >= 0) details.shape = shape;
  screen_.SetCursorDetails(details);
}

void DGEm::RedrawWindow(int32_t displayRow, int32_t displayColumn, int32_t firstRow, int32_t firstColumn,
                        int32_t lastRow, int32_t lastColumn) {
  // The 200 class has no image: its display is all there is.
  if (!class400_ || !image_.Allocated()) return;
  FlushRun();
  if (!hScroll_) {
    displayColumn = 0;
    firstColumn = windowLeft_;
    lastColumn = windowLeft_ + columns_ - 1;
  }
  displayColumn = std::max(displayColumn, 0);
  firstColumn = std::max(firstColumn, 0);
  lastColumn = std::min({lastColumn, firstColumn + columns_ - displayColumn - 1, kImageColumns - 1});
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, kRows - 1);
  if (lastColumn < firstColumn) return;
  const int32_t count = lastColumn - firstColumn + 1;
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    const int32_t cell = Index(row, firstColumn);
    const CellAttr* attributes = image_.Attrs(cell);
    if (blinkSuppressed_) {
      for (int32_t i = 0; i < count; ++i) redrawAttributes_[static_cast<size_t>(i)] = DisplayedAttribute(attributes[i]);
      attributes = redrawAttributes_.data();
    }
    const int32_t shownRow = displayRow + row - firstRow;
    screen_.WriteCells({shownRow, displayColumn}, {shownRow, displayColumn + count - 1}, image_.Chars(cell),
                       attributes);
  }
}

void DGEm::RedrawWholeWindow() { RedrawWindow(0, 0, 0, windowLeft_, kRows - 1, windowLeft_ + columns_ - 1); }

void DGEm::RedrawRowFromCursor() {
  const int32_t first = std::max(column_, windowLeft_);
  RedrawWindow(row_, first - windowLeft_, row_, first, row_, windowLeft_ + columns_ - 1);
}

}  // namespace ql::termdg
