// The cursor's moves by one cell with their edge behaviours, and the
// writing of text: translation through the character set in force, the bell
// of codes above 127 and the per-row pending wrap. A run is written a row's
// part at a time, which leaves the display as writing it a character at a
// time would.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "qnx/qnx.h"

namespace ql::qnx {

// ---- cursor ---------------------------------------------------------------------

void QNX::MoveTo(int32_t row, int32_t column) {
  const ScreenPosition at = screen_.Clamp(row, column);
  row_ = at.row;
  column_ = at.column;
  cursorMoved_ = true;
}

void QNX::Up(Edge edge) {
  if (row_ > 0) {
    MoveTo(row_ - 1, column_);
  } else if (edge == Edge::kWrapAround) {
    MoveTo(Rows() - 1, column_);
  } else if (edge == Edge::kScrollAtTop || edge == Edge::kScroll) {
    screen_.ScrollDown(0, Rows() - 1, 1, eraseAttribute_);
    MoveTo(0, column_);
  }
}

void QNX::Down(Edge edge) {
  if (row_ < Rows() - 1) {
    MoveTo(row_ + 1, column_);
  } else if (edge == Edge::kWrapAround) {
    MoveTo(0, column_);
  } else if (edge == Edge::kScroll) {
    screen_.ScrollUp(0, Rows() - 1, 1, eraseAttribute_);
    MoveTo(row_, column_);
  }
}

void QNX::Left(Edge edge, Edge upEdge) {
  if (column_ > 0) {
    MoveTo(row_, column_ - 1);
  } else if (edge == Edge::kWrapAround) {
    Up(upEdge);
    MoveTo(row_, Columns() - 1);
  }
}

void QNX::Right(Edge edge, Edge downEdge) {
  if (column_ < Columns() - 1) {
    MoveTo(row_, column_ + 1);
  } else if (edge == Edge::kWrapAround) {
    Down(downEdge);
    MoveTo(row_, 0);
  }
}

void QNX::SyncCursor() {
  if (!cursorMoved_) return;
  cursorMoved_ = false;
  screen_.MoveCursor(row_, column_);
}

// ---- text -------------------------------------------------------------------------

void QNX::WriteText(const char16_t* text, int32_t count) {
  if (!started_ || count <= 0) return;
  if (printController_ || printerEcho_) printer_.Write(text, static_cast<size_t>(count));
  if (printController_) return;
  // Printable ASCII under a set that shows it as it is, the common run,
  // goes to the screen without the copy.
  if (asciiAsIs_ && Session().IsPrintableAsciiRun(text, count)) {
    WriteShown(text, count);
    return;
  }
  while (count > 0) {
    const int32_t taken = std::min(count, static_cast<int32_t>(shown_.size()));
    int32_t shown = 0;
    for (int32_t i = 0; i < taken; ++i) {
      const char16_t code = text[i];
      if (code > 127) Session().Beep();
      const char16_t image = code < translation_.size() ? translation_[code] : code;
      shown_[shown] = image;
      shown += image != 0;
    }
    WriteShown(shown_.data(), shown);
    text += taken;
    count -= taken;
  }
}

void QNX::RepeatCharacter(char16_t code, int32_t count) {
  const char16_t image = code < translation_.size() ? translation_[code] : code;
  if (image == 0 || count <= 0) return;
  const int32_t now = std::min(count, static_cast<int32_t>(shown_.size()));
  std::fill_n(shown_.begin(), now, image);
  for (int32_t i = 0; i < now; ++i)
    if (code > 127) Session().Beep();
  WriteShown(shown_.data(), now);
}

void QNX::WriteShown(const char16_t* shown, int32_t count) {
  const int32_t last = Columns() - 1;
  while (count > 0) {
    if (pendingWrapRow_ != kNoPendingWrap) {
      // The wrap a character on the last column left is taken while the
      // cursor still stands there.
      if (row_ == pendingWrapRow_ && column_ == last)
        Right(wrapMode_ == kWrap ? Edge::kWrapAround : Edge::kStop, Edge::kScroll);
      pendingWrapRow_ = kNoPendingWrap;
    }
    const int32_t room = Columns() - column_;
    if (count < room) {
      screen_.WriteRun(row_, column_, shown, count, attribute_);
      MoveTo(row_, column_ + count);
      return;
    }
    // The run reaches the last column: the cells up to it are written whole.
    screen_.WriteRun(row_, column_, shown, room, attribute_);
    MoveTo(row_, last);
    shown += room;
    count -= room;
    if (wrapMode_ != kWrap) {
      // Each further character takes the last column in turn.
      if (count > 0) screen_.WriteRun(row_, last, shown + count - 1, 1, attribute_);
      return;
    }
    pendingWrapRow_ = row_;
  }
}

}  // namespace ql::qnx
