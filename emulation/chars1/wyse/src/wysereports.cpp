// What the terminal tells the host about the cursor and the page, and the
// transmissions of screen text (a line, a page, a marked message).
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "wyse/wyseex.h"

namespace ql::wyse {

void WyseEx::SendCursorCharacters() {
  const char16_t reply[] = {static_cast<char16_t>(CursorLine() + 0x20), static_cast<char16_t>(cursorCol_ + 0x20),
                            kCr};
  Session().SendChars(reply, 3, EmulSession::kSourceAnswer);
}

void WyseEx::OnReportCursor() { SendCursorCharacters(); }

void WyseEx::OnReportPage() {
  const int32_t number = splitScreen_ ? activeWindow_ : currentPage_;
  Session().SendString(Session().FormatNumber(static_cast<uint32_t>(number), 10, 1), EmulSession::kSourceAnswer);
  SendCursorCharacters();
}

void WyseEx::OnReportPageCursor() {
  Session().SendString(Session().FormatNumber(static_cast<uint32_t>(currentPage_), 10, 1),
                       EmulSession::kSourceAnswer);
  SendCursorCharacters();
}

void WyseEx::OnReportCursorDecimal() {
  // FormatNumber reuses one buffer: each number is copied out before the next.
  std::u16string reply = Session().FormatNumber(static_cast<uint32_t>(CursorLine() + 1), 10, 3);
  reply += u'R';
  reply += Session().FormatNumber(static_cast<uint32_t>(cursorCol_ + 1), 10, 3);
  reply += u'C';
  Session().SendString(reply.c_str(), EmulSession::kSourceAnswer);
}

void WyseEx::OnSendCharacter() {
  Session().SendRawChar(CellChar(CursorLine() * screenCols_ + cursorCol_), EmulSession::kSourceAnswer);
}

void WyseEx::BuildRegionText(int32_t first, int32_t last, bool unprotectedOnly) {
  sendBuffer_.clear();
  // The cell before the range counts as protected unless the range starts
  // with an unprotected character, so that a leading field is marked.
  bool previousProtected = !(first <= last && !CellProtected(first) && CellChar(first) != 0);
  bool inProtectedRun = false;
  for (int32_t cell = first; cell <= last; ++cell) {
    const char16_t c = CellChar(cell);
    const bool isProtected = CellProtected(cell);
    if (!protectMode_) {
      if (c != 0) sendBuffer_ += c;
    } else if (unprotectedOnly) {
      if (!isProtected) {
        if (previousProtected) sendBuffer_ += kFs;
        if (c != 0) sendBuffer_ += c;
      }
      previousProtected = isProtected;
    } else {
      if (isProtected && !inProtectedRun) {
        sendBuffer_ += kEsc;
        sendBuffer_ += u')';
      } else if (!isProtected && inProtectedRun) {
        sendBuffer_ += kEsc;
        sendBuffer_ += u'(';
      }
      inProtectedRun = isProtected;
      if (c != 0) sendBuffer_ += c;
    }
    // Lines are separated by US: after each line that ends before the
    // range does.
    if (cell % screenCols_ == screenCols_ - 1 && cell < last) sendBuffer_ += kUs;
  }
  sendBuffer_ += kCr;
}

void WyseEx::SendRegion(int32_t first, int32_t last, bool unprotectedOnly) {
  BuildRegionText(first, last, unprotectedOnly);
  Session().SendRaw(sendBuffer_.data(), sendBuffer_.size(), EmulSession::kSourceAnswer);
  if (!protectMode_) {
    CursorDown(1, scrollMode_);
    MoveCursorTo(CursorLine(), 0);
  }
}

void WyseEx::OnSendLine(bool unprotectedOnly) {
  const int32_t line = CursorLine();
  SendRegion(line * screenCols_, line * screenCols_ + cursorCol_, unprotectedOnly);
}

void WyseEx::OnSendPage(bool unprotectedOnly) {
  SendRegion(0, CursorLine() * screenCols_ + cursorCol_, unprotectedOnly);
}

// The message runs from the cell after the nearest STX at or before the
// cursor (the page's start when there is none) to the cell before the next
// ETX (the page's last cell when there is none). Any message of at least
// one cell is sent; an empty one sends CR alone. The cursor then rests on
// the ETX, or on the page's first cell without one.
void WyseEx::OnSendMessage(const ControlParameters& parameters) {
  const bool unprotectedOnly = parameters.Final() == u'S';
  const int32_t cells = PageCells();
  const int32_t cursor = CursorLine() * screenCols_ + cursorCol_;
  int32_t start = 0;
  for (int32_t cell = cursor; cell >= 0; --cell) {
    if (CellChar(cell) == kStx) {
      start = cell + 1;
      break;
    }
  }
  int32_t end = cells;
  for (int32_t cell = start; cell < cells; ++cell) {
    if (CellChar(cell) == kEtx) {
      end = cell;
      break;
    }
  }
  if (end > start) {
    BuildRegionText(start, end - 1, unprotectedOnly);
    Session().SendRaw(sendBuffer_.data(), sendBuffer_.size(), EmulSession::kSourceAnswer);
  } else {
    Session().SendRawChar(kCr, EmulSession::kSourceAnswer);
  }
  const int32_t rest = end < cells ? end : 0;
  MoveCursorTo(rest / screenCols_, rest % screenCols_);
}

// The mark's control code stays in page memory, where ESC S and ESC s look
// for it; the screen shows it as the character set does (a blank).
void WyseEx::OnMessageMark(char16_t mark) {
  const auto code = static_cast<uint8_t>(mark);
  const char16_t shown = Session().TranslateChar(code);
  Session().SetDisplayChar(code, mark);
  WriteChar(mark, 0, kCodeProtected, false);
  Session().SetDisplayChar(code, shown);
  RefreshWindow(topRow_);
}

}  // namespace ql::wyse
