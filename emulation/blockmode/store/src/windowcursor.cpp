// The window's cursor and buffer address: moves, wraps, tabs.
#include <algorithm>

#include "blockstore/memory.h"
#include "blockstore/results.h"
#include "blockstore/screenbuffer.h"
#include "blockstore/window.h"
#include "emulbase/emulsession.h"

namespace ql::block {
namespace {

// The wrap kinds of the cursor moves: what a move past an edge of the
// window does. 0, 2 and 6 scroll alike (6 is also the home that scrolls to
// the memory's origin); 1 keeps the pending position one past the last
// column; 3 wraps round to the other edge; 4 stops at the edge; 5 goes on
// to the next or previous row; 7 does nothing.
constexpr int32_t kWrapScroll = 0;
constexpr int32_t kWrapPending = 1;
constexpr int32_t kWrapScrollAlso = 2;
constexpr int32_t kWrapRound = 3;
constexpr int32_t kWrapStop = 4;
constexpr int32_t kWrapToNextRow = 5;
constexpr int32_t kWrapScrollToOrigin = 6;
constexpr int32_t kWrapNothing = 7;

// Asked for moves up and down only; the moves left and right test their kinds themselves, as they
// group them differently.
bool Scrolls(int32_t kind) { return kind == kWrapScroll || kind == kWrapScrollAlso || kind == kWrapScrollToOrigin; }

}  // namespace

// The option, not the kind passed to a single move, decides whether column Width() is a valid
// resting place.
bool BlockWindow::PendingColumnAllowed() const { return screen_.Options().rightWrapKind == kWrapPending; }

void BlockWindow::HoldRow() { cursorRow_ = std::clamp(cursorRow_, 0, Height() - 1); }

void BlockWindow::HoldColumn(bool pendingAllowed) {
  cursorColumn_ = std::clamp(cursorColumn_, 0, pendingAllowed ? Width() : Width() - 1);
}

// In a window 80 wide, column 80 becomes 79 when clamping. Without clamping it is accepted if the
// pending position is allowed, and otherwise refused with the cursor left where it was.
int32_t BlockWindow::MoveCursor(int32_t row, int32_t column, bool clamp) {
  const int32_t lastColumn = PendingColumnAllowed() ? Width() : Width() - 1;
  if (clamp) {
    row = std::clamp(row, 0, Height() - 1);
    column = std::clamp(column, 0, Width() - 1);
  } else if (row < 0 || row >= Height() || column < 0 || column > lastColumn) {
    return kStoreFailed;
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  ShowCursor();
  return kStoreOk;
}

// A position off the view is clamped or refused like any other; the window does not scroll to
// reach it.
int32_t BlockWindow::MoveCursorInMemory(int32_t memoryRow, int32_t memoryColumn, bool clamp) {
  return MoveCursor(memoryRow - memoryTop_, memoryColumn - memoryLeft_, clamp);
}

void BlockWindow::SetBufferAddress(int32_t row, int32_t column) {
  bufferRow_ = std::clamp(row, 0, Height() - 1);
  bufferColumn_ = std::clamp(column, 0, Width() - 1);
}

void BlockWindow::CarriageReturn() {
  cursorColumn_ = 0;
  ShowCursor();
}

void BlockWindow::Home(int32_t kind) {
  // The other kinds go to the window's own first cell, whatever part of the memory it shows.
  if (kind == kWrapScrollToOrigin) ScrollTo(0, 0);
  cursorRow_ = cursorColumn_ = 0;
  ShowCursor();
}

void BlockWindow::HomeDown() {
  // The difference is negative when the memory has fewer rows than the window; ScrollTo brings it
  // to 0.
  if (const BlockMemory* memory = Memory()) ScrollTo(memory->Rows() - Height(), 0);
  cursorRow_ = Height() - 1;
  cursorColumn_ = 0;
  ShowCursor();
}

// Rows past the bottom come from the memory below the window first, then
// from scrolling the memory itself; the rows that leave go to the history.
bool BlockWindow::CursorDown(int32_t count, int32_t kind) {
  if (kind != kWrapNothing) cursorRow_ += count;
  bool unscrolled = false;
  if (cursorRow_ > Height() - 1) {
    if (Scrolls(kind) || kind == kWrapStop) {
      const int32_t over = cursorRow_ - (Height() - 1);
      // The rows are copied before the scroll replaces them on the display, and never more than
      // the window holds.
      if (visible_) screen_.Screen().CopyToHistory(top_, top_ + std::min(over, Height()) - 1);
      // From row 23 of 24, a move of 3 gives row 26 and an excess of 3. If the window can move
      // only 2 rows, the memory itself scrolls by the last 1. With kWrapStop that rest is not
      // scrolled, and true tells the caller so.
      const int32_t moved = ScrollUp(over, 1);
      if (moved < over) {
        if (kind == kWrapStop)
          unscrolled = true;
        else
          ScrollMemoryUp(over - moved, u' ', screen_.MappedDefault());
      }
      cursorRow_ = Height() - 1;
    } else if (kind == kWrapRound) {
      cursorRow_ = 0;
    }
  }
  // Kinds without a branch above, such as kWrapToNextRow, end on the last row here.
  HoldRow();
  ShowCursor();
  return unscrolled;
}

void BlockWindow::CursorUp(int32_t count, int32_t kind) {
  // The remainder keeps the row above -Height(), so a wrap needs one addition at most: from row 2
  // of 24, a move of 5 gives -3 and then 21.
  if (kind != kWrapNothing) cursorRow_ -= count % Height();
  if (cursorRow_ < 0) {
    if (Scrolls(kind)) {
      ScrollDown(-cursorRow_);
      cursorRow_ = 0;
    } else if (kind == kWrapRound) {
      cursorRow_ += Height();
    }
  }
  HoldRow();
  ShowCursor();
}

// Returns true only when the step down was refused, on which WriteChar leaves its character
// unwritten. The edge tested is the memory's, and HoldColumn then keeps the result within the
// window.
bool BlockWindow::CursorRight(int32_t count, int32_t kind, int32_t downKind) {
  const int32_t columns = Columns();
  if (columns <= 0) return false;
  cursorColumn_ += std::max(count, 1);
  bool unscrolled = false;
  if (cursorColumn_ >= columns) {
    if (kind == kWrapScroll || kind == kWrapScrollAlso || kind == kWrapRound) {
      unscrolled = CursorDown(1, downKind);
      // After a refused step the column is left past the edge, for HoldColumn to bring back;
      // otherwise 80 of 80 columns becomes 0 on the new row.
      if (!unscrolled) cursorColumn_ %= columns;
    } else if (kind == kWrapPending && cursorColumn_ > columns) {
      // With 80 columns the first step past 79 rests at 80. The next gives 81, moves down a row,
      // and 81 % 81 puts the cursor at column 0.
      unscrolled = CursorDown(1, downKind);
      cursorColumn_ %= columns + 1;
    }
  }
  HoldColumn(kind == kWrapPending || PendingColumnAllowed());
  ShowCursor();
  return unscrolled;
}

void BlockWindow::CursorLeft(int32_t count, int32_t kind, int32_t downKind) {
  const int32_t columns = Columns();
  if (columns <= 0) return;
  cursorColumn_ -= std::max(count, 1) % columns;
  if (cursorColumn_ < 0) {
    if (kind == kWrapScroll || kind == kWrapStop || kind == kWrapScrollToOrigin) {
      cursorColumn_ = 0;
    } else if (kind == kWrapPending || kind == kWrapRound) {
      // From column 2 of 80, a move of 5 gives -3, so the cursor lands on 77 one row up. Kinds
      // with no branch here are stopped at column 0 by HoldColumn.
      cursorColumn_ += columns;
      CursorUp(1, downKind);
    }
  }
  HoldColumn(false);
  ShowCursor();
}

// A search that found no other stop leaves the cursor where it is, where
// it would put it on the wrapped stop.
bool BlockWindow::Tab(int32_t count, int32_t kind, int32_t downKind) {
  const int32_t columns = Columns();
  if (columns <= 0) return false;
  bool used = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t next = session_.Tabs().NextCircular(1, cursorColumn_, columns);
    // The search is circular, so a result that is not to the right of the cursor has wrapped. If
    // it gives 8 from column 20, kWrapToNextRow goes to column 0 of the next row, while the
    // scrolling kinds go to column 8 there. Only landing on a stop counts as used.
    if (next > cursorColumn_) {
      cursorColumn_ = next;
      used = true;
    } else if (kind == kWrapStop) {
      cursorColumn_ = Width() - 1;
    } else if (kind == kWrapToNextRow) {
      cursorColumn_ = 0;
      CursorDown(1, downKind);
    } else if (kind != kWrapNothing && next >= 0) {
      cursorColumn_ = next;
      used = true;
      CursorDown(1, downKind);
    }
  }
  HoldColumn(false);
  ShowCursor();
  return used;
}

bool BlockWindow::BackTab(int32_t count, int32_t kind, int32_t downKind) {
  const int32_t columns = Columns();
  // Unlike Tab, this returns true whenever tabs are set and there is memory, even if the cursor
  // stays put.
  if (columns <= 0 || !session_.Tabs().Any()) return false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t previous = session_.Tabs().NextCircular(-1, cursorColumn_, columns);
    if (previous >= 0 && previous < cursorColumn_) {
      cursorColumn_ = previous;
    } else if (kind == kWrapStop) {
      cursorColumn_ = 0;
    } else if (kind == kWrapToNextRow) {
      cursorColumn_ = Width() - 1;
      CursorUp(1, downKind);
    } else if (kind != kWrapNothing && previous >= 0) {
      cursorColumn_ = previous;
      CursorUp(1, downKind);
    }
  }
  HoldColumn(false);
  ShowCursor();
  return true;
}

void BlockWindow::AdvanceBufferColumn(int32_t count) {
  const int32_t columns = Columns();
  if (columns <= 0) return;
  bufferColumn_ += std::max(count, 1);
  if (bufferColumn_ >= columns) {
    // With 80 columns, 79 plus 3 gives 82, which is column 2 of the next row.
    bufferColumn_ %= columns;
    AdvanceBufferRow(1);
  }
  // The wrap uses the memory's width, so in a narrower window the column may still be outside and
  // is held at the last one.
  SetBufferAddress(bufferRow_, bufferColumn_);
}

void BlockWindow::AdvanceBufferRow(int32_t count) {
  bufferRow_ += count;
  // Past the bottom the address goes back to the first row; unlike CursorDown, nothing scrolls.
  if (bufferRow_ > Height() - 1) bufferRow_ = 0;
  SetBufferAddress(bufferRow_, bufferColumn_);
}

}  // namespace ql::block
