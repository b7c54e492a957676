// The window's buffer address and cursor: moves with their wrap kinds,
// kept inside the page, the band scrolled to show the cursor.
#include <algorithm>

#include "api/screenrecords.h"
#include "blockstore/results.h"
#include "emulbase/emulsession.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {
namespace {

// Maintains two separate positions: the buffer address, counted from the page's top and changed as
// plain numbers, and the cursor, counted from the window's top and shown on the display. A cursor
// move typically works out a tentative cell, lets LeaveFieldStart adjust it, settles it through
// PlaceCursor, which may scroll the band, and ends with FollowCursor. A scroll changes memoryTop_
// and so the meaning of a window row, which is why the moves read Cursor() again after one. Column
// moves take one wrap kind for the column and another for the row they may carry into.
bool Scrolls(int32_t kind) { return kind == kWrapScroll || kind == kWrapScrollAlso || kind == kWrapScrollToOrigin; }

}  // namespace

// ---- the buffer address ------------------------------------------------------------

int32_t BlockWindow::SetBufferAddress(int32_t row, int32_t column) {
  // A refused address leaves the previous one in force; SetBufferAddressClamped takes the nearest
  // valid one instead.
  if (row < 0 || row >= RowsPerPage() || column < 0 || column >= Columns()) return block::kStoreFailed;
  bufferRow_ = row;
  bufferColumn_ = column;
  return block::kStoreOk;
}

void BlockWindow::SetBufferAddressClamped(int32_t row, int32_t column) {
  bufferRow_ = std::clamp(row, 0, RowsPerPage() - 1);
  bufferColumn_ = std::clamp(column, 0, Columns() - 1);
}

void BlockWindow::BufferUp(int32_t count, int32_t kind) {
  if (kind == kWrapNothing) return;
  bufferRow_ -= std::max(count, 0) % Height();
  if (bufferRow_ >= 0) return;
  bufferRow_ = kind == kWrapRound ? bufferRow_ + Height() : 0;
}

// Kinds other than the wrap stop at the page's last row: the address never
// leaves the page.
bool BlockWindow::AdvanceBufferRow(int32_t count, int32_t kind) {
  if (kind == kWrapNothing) return false;
  const int32_t rows = RowsPerPage();
  bufferRow_ += std::max(count, 0);
  if (bufferRow_ < rows) return false;
  if (kind == kWrapRound) {
    // On a 24-row page, row 22 advanced by 5 gives 27 and wraps to row 3.
    bufferRow_ %= rows;
    return false;
  }
  bufferRow_ = rows - 1;
  // Other kinds also end on the last row but report no stop. BufferRight uses the answer to decide
  // whether the column may wrap.
  return kind == kWrapStop;
}

void BlockWindow::AdvanceBufferColumn(int32_t count, int32_t kind) {
  const int32_t columns = Columns();
  // A count of 0 still moves one column. In 80 columns, column 78 moved by 5 gives 83, which is
  // column 3 with one step down.
  bufferColumn_ += std::max(count, 1);
  if (bufferColumn_ < columns) return;
  bufferColumn_ %= columns;
  AdvanceBufferRow(1, kind);
}

void BlockWindow::BufferLeft(int32_t count, int32_t kind, int32_t rowKind) {
  const int32_t columns = Columns();
  // The remainder keeps the move shorter than a row, so one step up is enough to carry: column 2
  // moved left by 5 in 80 columns gives -3, then column 77 of the row above.
  bufferColumn_ -= std::max(count, 1) % columns;
  if (bufferColumn_ >= 0) return;
  if (kind == kWrapPending || kind == kWrapRound) {
    bufferColumn_ += columns;
    BufferUp(1, rowKind);
  } else {
    bufferColumn_ = 0;
  }
}

bool BlockWindow::BufferRight(int32_t count, int32_t kind, int32_t rowKind) {
  const int32_t columns = Columns();
  bufferColumn_ += std::max(count, 1);
  if (bufferColumn_ < columns) return false;
  if (kind == kWrapPending) {
    // The pending kind lets the address rest one past the last column, and the row changes just
    // with the next step. In 80 columns, 79 goes to 80 and stays on its row; from 80 the sum 81 is
    // taken modulo 81 and gives column 0 of the next row.
    if (bufferColumn_ == columns) return false;
    bufferColumn_ %= columns + 1;
    return AdvanceBufferRow(1, rowKind);
  }
  if (kind == kWrapScroll || kind == kWrapScrollAlso || kind == kWrapRound) {
    const bool stopped = AdvanceBufferRow(1, rowKind);
    // When the row could not advance, the column stays at the row's end instead of wrapping back
    // over the same row.
    bufferColumn_ = stopped ? columns - 1 : bufferColumn_ % columns;
    return stopped;
  }
  bufferColumn_ = columns - 1;
  return false;
}

// ---- the cursor ----------------------------------------------------------------------

void BlockWindow::FollowCursor() {
  // Cleared before the visibility test, so a hidden window drops a pending skip too.
  pendingSkip_ = false;
  if (!visible_) return;
  const int32_t columns = std::max(Columns(), 1);
  // A cursor resting past the last column is drawn on the last one; cursorColumn_ itself keeps the
  // pending value.
  screen_->DisplayCursor().MoveCursor(top_ + cursorRow_, left_ + std::clamp(cursorColumn_, 0, columns - 1));
}

// Sets the cursor from a memory cell but does not move the one on the display; callers follow with
// FollowCursor.
void BlockWindow::PlaceCursor(CellPosition memoryAt) {
  memoryAt.row = std::clamp(memoryAt.row, pageTop_, pageBottom_);
  // The band scrolls just far enough to bring the row in: with rows 10 to 33 on show, row 36
  // scrolls it by 3, to rows 13 to 36.
  if (memoryAt.row < memoryTop_) ScrollInPage(memoryAt.row - memoryTop_);
  if (memoryAt.row > memoryTop_ + Height() - 1) ScrollInPage(memoryAt.row - (memoryTop_ + Height() - 1));
  // Converted after the scrolls, because the window row depends on where the band now starts.
  const CellPosition at = ToWindow(memoryAt);
  cursorRow_ = std::clamp(at.row, 0, Height() - 1);
  // The upper limit is Columns(), not one less, to let the pending position through.
  cursorColumn_ = std::clamp(at.column, 0, Columns());
}

void BlockWindow::HoldCursorInPage(CellPosition windowAt) { PlaceCursor(ToMemory(windowAt)); }

CellPosition BlockWindow::EntryCell(const BlockField& field) const {
  // In block mode a right-justified field is entered at its last cell.
  if (blockMode_ && field.Is(kFieldRightJustified)) return field.End();
  return field.DataStart(Columns(), screen_->Options().skipAttributeCell);
}

int32_t BlockWindow::MoveCursorInMemory(int32_t pageRow, int32_t column, bool clamp) {
  // With the pending wrap kind, the place after the last column is a valid cursor column.
  const int32_t lastColumn = screen_->Options().rightWrapKind == kWrapPending ? Columns() : Columns() - 1;
  if (clamp) {
    pageRow = std::clamp(pageRow, 0, RowsPerPage() - 1);
    column = std::clamp(column, 0, lastColumn);
  } else if (pageRow < 0 || pageRow >= RowsPerPage() || column < 0 || column > lastColumn) {
    return block::kStoreFailed;
  }
  PlaceCursor({pageTop_ + pageRow, column + memoryLeft_});
  FollowCursor();
  return block::kStoreOk;
}

// When the page is taller than the window the row counts from the page's top, otherwise from the
// window's. Without clamp, a position out of range fails before the cursor is touched.
int32_t BlockWindow::MoveCursor(int32_t row, int32_t column, bool clamp) {
  if (PageTallerThanWindow()) {
    const int32_t result = MoveCursorInMemory(row, column, clamp);
    if (result != block::kStoreOk) return result;
  } else {
    const int32_t lastColumn = screen_->Options().rightWrapKind == kWrapPending ? Width() : Width() - 1;
    if (clamp) {
      row = std::clamp(row, 0, Height() - 1);
      column = std::clamp(column, 0, lastColumn);
    } else if (row < 0 || row >= Height() || column < 0 || column > lastColumn) {
      return block::kStoreFailed;
    }
    cursorRow_ = row;
    cursorColumn_ = column;
  }
  // Read back rather than taken from the arguments, since the move may have scrolled the band and
  // a page row is not a window row.
  CellPosition at = Cursor();
  LeaveFieldStart(at, 1);
  HoldCursorInPage(at);
  FollowCursor();
  return block::kStoreOk;
}

// Outside block mode the band scrolls inside the page; in block mode (and
// for kinds that neither scroll nor wrap) the row stops at the page's
// first row.
void BlockWindow::CursorUp(int32_t count, int32_t kind) {
  const CellPosition old = Cursor();
  CellPosition at = old;
  if (kind != kWrapNothing) at.row -= std::max(count, 0) % Height();
  if (at.row < 0 && !blockMode_) {
    if (Scrolls(kind)) {
      // On the page's first row there is nothing to scroll to, so the row stays. Otherwise the
      // target is held at the page's top and left as a negative window row, which makes
      // PlaceCursor scroll: band at 2, page at 0 and row -5 give row -2.
      if (memoryTop_ + old.row == pageTop_)
        at.row = old.row;
      else
        at = {ToWindow({std::max(memoryTop_ + at.row, pageTop_), 0}).row, at.column};
    } else if (kind == kWrapRound) {
      if (memoryTop_ == pageTop_) {
        ScrollInPage(pageBottom_);
        at.row = Height() - 1;
      } else {
        ScrollInPage(-std::min(ScrollOffset(), count));
        at.row = 0;
      }
    }
  }
  HoldCursorInPage(at);
  if (FormsFlag()) {
    // Read again because the hold may have scrolled and changed the row. Among fields, an upward
    // move ends at the data start of the field found, or back at the old window position if there
    // is none.
    at = Cursor();
    if (const BlockField* field = LeaveFieldStart(at, 0))
      PlaceCursor(field->DataStart(Columns(), screen_->Options().skipAttributeCell));
    else
      HoldCursorInPage(old);
  }
  FollowCursor();
}

// True means the move was blocked by the page's end, which CursorRight needs to know before it
// lets the column wrap.
bool BlockWindow::CursorDown(int32_t count, int32_t kind) {
  const CellPosition old = Cursor();
  CellPosition at = old;
  bool failed = false;
  if (kind != kWrapNothing) at.row += std::max(count, 0);
  if (at.row > Height() - 1 && !blockMode_) {
    // Page rows still hidden below the band. They are scrolled in whatever the kind; the kind
    // matters when none are left. With the band at 0, 24 rows shown and the page ending at 47, a
    // target row of 25 scrolls by 2 and leaves the cursor on row 23.
    const int32_t below = pageBottom_ - (memoryTop_ + Height() - 1);
    if (below > 0) {
      ScrollInPage(std::min(at.row - (Height() - 1), below));
      at.row = Height() - 1;
    } else if (kind == kWrapRound) {
      ScrollInPage(-ScrollOffset());
      at.row = 0;
    } else {
      at.row = old.row;
      failed = true;
    }
  }
  HoldCursorInPage(at);
  if (FormsFlag()) {
    at = Cursor();
    if (LeaveFieldStart(at, 1))
      HoldCursorInPage(at);
    else
      HoldCursorInPage(old);
  }
  FollowCursor();
  return failed;
}

void BlockWindow::CursorLeft(int32_t count, int32_t kind, int32_t rowKind) {
  const int32_t columns = Columns();
  cursorColumn_ -= std::max(count, 1) % columns;
  if (cursorColumn_ < 0) {
    if (kind == kWrapPending || kind == kWrapRound) {
      // Set before CursorUp, which reads the whole cursor and writes it back.
      cursorColumn_ += columns;
      CursorUp(1, rowKind);
    } else {
      cursorColumn_ = 0;
    }
  }
  CellPosition at = Cursor();
  LeaveFieldStart(at, 1);
  HoldCursorInPage(at);
  FollowCursor();
}

bool BlockWindow::CursorRight(int32_t count, int32_t kind, int32_t rowKind) {
  const CellPosition old = Cursor();
  const int32_t columns = Columns();
  bool failed = false;
  cursorColumn_ += std::max(count, 1);
  if (cursorColumn_ >= columns) {
    if (kind == kWrapScroll || kind == kWrapScrollAlso || kind == kWrapRound) {
      cursorColumn_ %= columns;
      failed = CursorDown(1, rowKind);
      // CursorDown has seen the wrapped column, so a blocked move puts the cursor back at the
      // row's end.
      if (failed) cursorColumn_ = columns - 1;
    } else if (kind == kWrapPending) {
      // Exactly one past the last column is the pending place and stays on the row; one step more
      // wraps to column 0 below, or returns to the pending place if the page ends there.
      if (cursorColumn_ > columns) {
        cursorColumn_ %= columns + 1;
        failed = CursorDown(1, rowKind);
        if (failed) cursorColumn_ = columns;
      }
    } else {
      cursorColumn_ = columns - 1;
    }
  }
  if (FormsFlag()) {
    CellPosition at = Cursor();
    // With forms on, a move that finds no field goes back to where it began.
    HoldCursorInPage(LeaveFieldStart(at, 1) ? at : old);
  }
  FollowCursor();
  return failed;
}

void BlockWindow::Home() {
  CellPosition at{cursorRow_, 0};
  LeaveFieldStart(at, 1);
  HoldCursorInPage(at);
  FollowCursor();
}

void BlockWindow::HomeField() {
  CellPosition target{pageTop_, memoryLeft_};
  if (FormsFlag()) {
    BlockFieldList& fields = memory_->Fields();
    BlockField* first = fields.First(page_, false);
    BlockField* field = first;
    // Goes round the page's fields past the protected ones and stops on coming back to the first,
    // so a page with protected fields alone does not loop for ever.
    while (field && field->IsProtected() && (field = fields.Next(field, page_)) != first) {
    }
    // With forms on and no unprotected field, the cursor stays where it is.
    if (!field || field->IsProtected()) return;
    // Outside block mode the target remains the page's first cell, even though an unprotected
    // field was found.
    if (blockMode_) target = field->DataStart(Columns(), screen_->Options().skipAttributeCell);
  }
  PlaceCursor(target);
  CellPosition at = Cursor();
  LeaveFieldStart(at, 1);
  HoldCursorInPage(at);
  FollowCursor();
}

void BlockWindow::HomeDown() {
  // Scrolls to the page's end first, so that the window's last row is the page's last row.
  if (pageBottom_ > memoryTop_ + Height() - 1) ScrollInPage(pageBottom_ - (memoryTop_ + Height() - 1));
  CellPosition at{Height() - 1, 0};
  LeaveFieldStart(at, 1);
  HoldCursorInPage(at);
  FollowCursor();
}

void BlockWindow::ShowCursor(bool show) const {
  if (!visible_) return;
  CursorDetailsRecord details{};
  // Read first so that the cursor's other details are set back unchanged.
  screen_->DisplayCursor().ReadCursorDetails(details);
  details.visible = show ? 1 : 0;
  screen_->DisplayCursor().SetCursorDetails(details);
}

void BlockWindow::ShowCursorAtField(const BlockField* field) {
  if (!blockMode_ || !field || field->IsProtected()) return;
  const CellPosition cell = EntryCell(*field);
  const int32_t row = cell.row - memoryTop_;
  // A field outside the band hides the cursor instead of scrolling to it, and the stored cursor
  // position is left alone.
  if (row < 0 || row >= Height()) {
    ShowCursor(false);
    return;
  }
  cursorRow_ = row;
  cursorColumn_ = cell.column - memoryLeft_;
  FollowCursor();
  ShowCursor(true);
}

void BlockWindow::Refresh() {
  RepaintAll();
  FollowCursor();
}

// The answer tells whether a tab stop was taken. Moving to the row's end or to the start of the
// next row does not count as one.
bool BlockWindow::Tab(int32_t count, int32_t kind, int32_t rowKind) {
  const int32_t columns = Columns();
  bool used = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t next = Session().Tabs().NextCircular(1, cursorColumn_, columns);
    // The search is circular, so a stop at or before the cursor means none is left on this row and
    // the wrap kind decides.
    if (next > cursorColumn_) {
      cursorColumn_ = next;
      used = true;
    } else if (kind == kWrapStop) {
      cursorColumn_ = columns - 1;
    } else if (kind == kWrapToNextRow) {
      cursorColumn_ = 0;
      CursorDown(1, rowKind);
    } else if (kind != kWrapNothing && next >= 0) {
      cursorColumn_ = next;
      used = true;
      CursorDown(1, rowKind);
    }
  }
  // Brings a cursor still in the pending place back onto the row.
  cursorColumn_ = std::clamp(cursorColumn_, 0, columns - 1);
  FollowCursor();
  return used;
}

bool BlockWindow::BackTab(int32_t count, int32_t kind, int32_t rowKind) {
  const int32_t columns = Columns();
  // With no stops set the cursor does not move. Past this point the answer is true even if the
  // cursor stayed in place, unlike Tab's.
  if (!Session().Tabs().Any()) return false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t previous = Session().Tabs().NextCircular(-1, cursorColumn_, columns);
    // A stop at or after the cursor has come round from the row's end, so the wrap kind decides.
    if (previous >= 0 && previous < cursorColumn_) {
      cursorColumn_ = previous;
    } else if (kind == kWrapStop) {
      cursorColumn_ = 0;
    } else if (kind == kWrapToNextRow) {
      cursorColumn_ = columns - 1;
      CursorUp(1, rowKind);
    } else if (kind != kWrapNothing && previous >= 0) {
      cursorColumn_ = previous;
      CursorUp(1, rowKind);
    }
  }
  cursorColumn_ = std::clamp(cursorColumn_, 0, columns - 1);
  FollowCursor();
  return true;
}

}  // namespace ql::t27
