// The control functions that clear, erase, fill, insert, delete and draw
// boxes in the current page.
#include <algorithm>

#include "wyse/wyseex.h"

namespace ql::wyse {

// The second character of the sequence picks the fill: ':' takes Blank(), '.' takes the first
// parameter, and anything else leaves a space. In protect mode protected cells keep their
// contents.
void WyseEx::OnClearScreen(const ControlParameters& parameters) {
  const std::u16string_view sequence = parameters.sequence;
  char16_t fill = u' ';
  if (sequence.size() >= 2 && sequence[1] == u':') fill = Blank();
  if (sequence.size() >= 2 && sequence[1] == u'.') fill = CharParameter(parameters, 0);
  // A write-protected fill paints protected cells while write protect is on.
  const uint32_t code = writeProtect_ ? kCodeProtected | static_cast<uint32_t>(writeProtectAttr_) : 0;
  const bool shown = FillCells(0, 0, pageLines_ - 1, screenCols_ - 1, fill, code, 0, 0, 0, protectMode_, false);
  // Reset only after the fill, because the code above was built from the old attribute.
  writeProtectAttr_ = DefaultWriteProtectAttr();
  // The window already shows the cleared lines from the top unless it was
  // scrolled down the page.
  const bool drawn = shown && topRow_ == 0;
  topRow_ = 0;
  if (!drawn) RefreshWindow(0);
  MoveCursorTo(0, 0);
  if (protectMode_) SkipProtected(1);
  statusDirty_ = true;
}

// Passes protectAware as false, so protected cells are overwritten too, and then drops the
// protect, insert and attribute state. A final ',' writes the spaces as protected cells.
void WyseEx::OnClearUnprotected(const ControlParameters& parameters) {
  const uint32_t code = parameters.Final() == u',' ? kCodeProtected : 0;
  FillCells(0, 0, pageLines_ - 1, screenCols_ - 1, u' ', code, 0, 0, 0, false, false);
  scrollMode_ = ScrollMode;
  charAttr_ = embedAttr_ = cachedAttr_ = 0;
  protectMode_ = false;
  insertMode_ = false;
  writeProtect_ = 0;
  // The kNothingSaved marker has to survive, or a later test would take the zero for a saved
  // state.
  if (savedWriteProtect_ != kNothingSaved) savedWriteProtect_ = 0;
  writeProtectAttr_ = DefaultWriteProtectAttr();
  topRow_ = 0;
  RefreshWindow(0);
  MoveCursorTo(0, 0);
  statusDirty_ = true;
}

// Erases from the cursor cell to the end of the line. The last argument makes the erase end at the
// first protected cell while protect mode is on.
void WyseEx::OnEraseLine(const ControlParameters& parameters) {
  const char16_t fill = parameters.Final() == u't' ? Blank() : u' ';
  const int32_t line = CursorLine();
  FillCells(line, cursorCol_, line, screenCols_ - 1, fill, MarkedCode(), 0, 0, 0, protectMode_, true);
}

// Here the last argument is false: in protect mode protected cells are passed over and the erase
// goes on behind them to the page end.
void WyseEx::OnErasePage(const ControlParameters& parameters) {
  const char16_t fill = parameters.Final() == u'y' ? Blank() : u' ';
  FillCells(CursorLine(), cursorCol_, pageLines_ - 1, screenCols_ - 1, fill, MarkedCode(), 0, 0, 0, protectMode_,
            false);
}

// The new line takes embedAttr_, while the line that OnDeleteLine opens at the bottom takes code
// 0. Neither does anything in protect mode.
void WyseEx::OnInsertLine() {
  if (protectMode_) return;
  InsertLines(1, u' ', embedAttr_);
  CarriageReturn();
}

void WyseEx::OnDeleteLine() {
  if (!protectMode_) DeleteLines(1, u' ', 0);
}

// Differs from OnEraseLine in writing code 0 instead of MarkedCode() and in stepping over
// protected cells rather than ending at the first.
void WyseEx::OnEraseLineUnprotected(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  const char16_t fill = parameters.Final() == u'L' ? Blank() : u' ';
  const int32_t line = CursorLine();
  FillCells(line, cursorCol_, line, screenCols_ - 1, fill, 0, 0, 0, 0, protectMode_, false);
}

// Like OnErasePage, but the first protected cell ends the erase in protect mode.
void WyseEx::OnErasePageToProtected(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  const char16_t fill = parameters.Final() == u'Q' ? Blank() : u' ';
  FillCells(CursorLine(), cursorCol_, pageLines_ - 1, screenCols_ - 1, fill, MarkedCode(), 0, 0, 0, protectMode_,
            true);
}

void WyseEx::OnEraseLineToProtected(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  const char16_t fill = parameters.Final() == u'S' ? Blank() : u' ';
  const int32_t line = CursorLine();
  FillCells(line, cursorCol_, line, screenCols_ - 1, fill, MarkedCode(), 0, 0, 0, protectMode_, true);
}

// Fills the cursor's column over the whole page height; without a parameter the fill is Blank().
void WyseEx::OnFillColumn(const ControlParameters& parameters) {
  if (!Wyse60Or350() || lockedLineCount_ > 0) return;
  const char16_t fill = parameters.records.empty() ? Blank() : CharParameter(parameters, 0);
  FillColumn(cursorCol_, 0, pageLines_ - 1, fill, 0, 0, 0, 0, protectMode_);
}

void WyseEx::OnColumnCell(const ControlParameters& parameters) {
  if (!Wyse60Or350() || protectMode_) return;
  if (parameters.Final() == u'M')
    InsertColumnCell(Blank(), 0);
  else
    DeleteColumnCell(u' ', 0);
}

// The cursor is one corner and the host sends the other as line and column characters offset by
// 0x20, so '*' (0x2A) means 10. The corners may come in either order, and a NUL fill becomes
// Blank().
void WyseEx::FillRectangle(const ControlParameters& parameters, bool protectAware) {
  if (!Wyse60Or350()) return;
  // The far corner stays inside the page, whatever the host sent.
  const int32_t line = std::clamp(CharParameter(parameters, 0) - 0x20, 0, pageLines_ - 1);
  const int32_t column = std::clamp(CharParameter(parameters, 1) - 0x20, 0, screenCols_ - 1);
  char16_t fill = CharParameter(parameters, 2);
  if (fill == 0) fill = Blank();
  const int32_t top = std::min(line, CursorLine());
  const int32_t bottom = std::max(line, CursorLine());
  const int32_t left = std::min(column, cursorCol_);
  const int32_t right = std::max(column, cursorCol_);
  // One call per line is needed: FillCells treats its range as a continuous run of cells, so a
  // single call would also fill the columns outside the rectangle.
  for (int32_t l = top; l <= bottom; ++l) FillCells(l, left, l, right, fill, 0, 0, 0, 0, protectAware, false);
}

void WyseEx::OnFillRectangle(const ControlParameters& parameters) { FillRectangle(parameters, protectMode_); }

void WyseEx::OnFillRectangleAll(const ControlParameters& parameters) { FillRectangle(parameters, false); }

void WyseEx::OnDrawBox(const ControlParameters& parameters) {
  const int32_t line = std::clamp(CharParameter(parameters, 0) - 0x20, 0, pageLines_ - 1);
  const int32_t column = std::clamp(CharParameter(parameters, 1) - 0x20, 0, screenCols_ - 1);
  DrawBox(CursorLine(), cursorCol_, line, column);
}

// Unlike OnDrawBox, the parameters are distances from the cursor, width first. With the cursor in
// column 10, a width of '%' (0x25) puts the far side in column 15. A character below 0x20 gives a
// negative distance, up or left.
void WyseEx::OnDrawSizedBox(const ControlParameters& parameters) {
  if (!Wyse60Or350() || lockedLineCount_ > 0) return;
  const int32_t width = CharParameter(parameters, 0) - 0x20;
  const int32_t height = CharParameter(parameters, 1) - 0x20;
  const int32_t line = std::clamp(CursorLine() + height, 0, pageLines_ - 1);
  const int32_t column = std::clamp(cursorCol_ + width, 0, screenCols_ - 1);
  DrawBox(CursorLine(), cursorCol_, line, column);
}

}  // namespace ql::wyse
