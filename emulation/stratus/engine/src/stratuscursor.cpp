// The cursor's control functions: moves by a row or a column, addressing
// by character and decimal positions, the cursor's look, tab stops and,
// in protect mode, the fields between protected cells.
#include <algorithm>

#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// ESC = and ESC - address a column with a character from the space on,
// the wide forms from column 80 on.
constexpr int32_t kColumnBase = 32;
constexpr int32_t kWideColumnBase = -48;

}  // namespace

void TviStratusEx::CursorUp() {
  MoveUp(kUpInPage);
  CurrentPageRecord().mode.overwriteAfterMove = false;
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CursorDown() {
  MoveDown(kDownInPage);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CursorLeft() {
  MoveLeft();
  CurrentPageRecord().mode.overwriteAfterMove = false;
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CursorRight() {
  MoveRight(1);
  CurrentPageRecord().mode.overwriteAfterMove = false;
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CursorHome() {
  MoveCursor(LogicalEffectiveTop(), 0, false);
  SkipIfProtected();
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CarriageReturn() {
  if (autoLineFeed_) {
    if (pendingWrap_) {
      pendingWrap_ = false;
      UpdateStatusLine(kRefreshPosition);
      return;
    }
    MoveDown(endOfScreenMode_);
  }
  ReturnToColumn0();
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::LineFeed() {
  if (pendingWrap_)
    pendingWrap_ = false;
  else
    MoveDown(endOfScreenMode_);
  CurrentPageRecord().mode.overwriteAfterMove = false;
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::ReverseLineFeed() {
  MoveUp(protectMode_ ? kUpInPage : kUpScroll);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::NewLine() {
  MoveDown(endOfScreenMode_);
  ReturnToColumn0();
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::AddressCursor(int32_t logicalRow, int32_t column) {
  MoveCursor(logicalRow, std::min(columns_ - 1, column), false);
  SkipIfProtected();
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CursorAddress(const ControlParameters& parameters) {
  AddressCursor(ToLogicalRow(Page().scrollTop) + DecodeRow(parameters.Character(0)),
                parameters.Character(1) - kColumnBase);
}

void TviStratusEx::CursorAddressWide(const ControlParameters& parameters) {
  AddressCursor(ToLogicalRow(Page().scrollTop) + DecodeRow(parameters.Character(0)),
                parameters.Character(1) - kWideColumnBase);
}

// The page digit p gives page (p - 48) modulo 4 with the sign of p - 48:
// one below "0" selects none.
void TviStratusEx::PageCursorAddressOn(const ControlParameters& parameters, int32_t columnBase) {
  const int32_t page = (parameters.Character(0) - u'0') % kPageCount;
  if (multiPage_ && page >= 0) SelectPage(page);
  AddressCursor(DecodeRow(parameters.Character(1)), parameters.Character(2) - columnBase);
}

void TviStratusEx::PageCursorAddress(const ControlParameters& parameters) {
  PageCursorAddressOn(parameters, kColumnBase);
}

void TviStratusEx::PageCursorAddressWide(const ControlParameters& parameters) {
  PageCursorAddressOn(parameters, kWideColumnBase);
}

void TviStratusEx::CursorPositionDecimal(const ControlParameters& parameters) {
  MoveCursor(ToLogicalRow(Page().scrollTop) + parameters.Number(0) - 1,
             std::min(columns_ - 1, parameters.Number(1) - 1), false);
  if (OverwriteAfterMove) CurrentPageRecord().mode.overwriteAfterMove = true;
  SkipAfterMove();
  UpdateStatusLine(kRefreshPosition);
}

// Counts past what the page can show change nothing more: a move repeated
// over every row of the page's memory has reached its end.
int32_t TviStratusEx::RepeatCount(const ControlParameters& parameters) const {
  return std::min(parameters.Number(0), rows_ + memory_.PageLines());
}

void TviStratusEx::CursorUpN(const ControlParameters& parameters) {
  for (int32_t n = RepeatCount(parameters); n > 0; --n) MoveUp(kUpInPage);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CursorDownN(const ControlParameters& parameters) {
  for (int32_t n = RepeatCount(parameters); n > 0; --n) MoveDown(kDownInPage);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CursorRightN(const ControlParameters& parameters) {
  MoveRight(parameters.CountAt(0));
  CurrentPageRecord().mode.overwriteAfterMove = false;
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::CursorLeftN(const ControlParameters& parameters) {
  for (int32_t n = std::min(parameters.Number(0), rows_ * columns_); n > 0; --n) MoveLeft();
  CurrentPageRecord().mode.overwriteAfterMove = false;
  UpdateStatusLine(kRefreshPosition);
}

// "0" hides the cursor; "1" to "4" show it as a blinking or steady block
// (shape 1) or line (shape 3).
void TviStratusEx::SetCursorStyle(const ControlParameters& parameters) {
  struct Style {
    char16_t code;
    int32_t shape;
    uint8_t blink;
  };
  constexpr Style kStyles[] = {{u'1', 1, 1}, {u'2', 1, 0}, {u'3', 3, 1}, {u'4', 3, 0}};
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  const char16_t code = parameters.Character(0);
  if (code == u'0') details.visible = 0;
  for (const Style& style : kStyles) {
    if (style.code != code) continue;
    details.visible = 1;
    details.shape = style.shape;
    details.blink = style.blink;
  }
  screen_.SetCursorDetails(details);
  ShowCursor();
  UpdateStatusLine(kRefreshNothing);
}

// ---- tabs -------------------------------------------------------------------

void TviStratusEx::Tab() {
  if (protectMode_) {
    FieldForward();
  } else {
    const int32_t column = Page().cursorColumn;
    const int32_t stop = Session().Tabs().NextCircular(1, column, columns_);
    if (stop > column) MoveCursor(Page().logicalCursorRow, stop, false);
  }
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::FieldTab() {
  if (!protectMode_) {
    UpdateStatusLine(kRefreshNothing);
    return;
  }
  FieldForward();
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::BackTab() {
  if (protectMode_) {
    FieldBackward();
  } else {
    const int32_t column = Page().cursorColumn;
    const int32_t stop = Session().Tabs().NextCircular(-1, column, columns_);
    if (stop < 0)
      MoveCursor(Page().logicalCursorRow, 0, false);
    else if (stop < column)
      MoveCursor(Page().logicalCursorRow, stop, false);
  }
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::SetTabStop() {
  if (!protectMode_) Session().Tabs().Set(Page().cursorColumn);
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::ClearTabStop() {
  Session().Tabs().Clear(Page().cursorColumn);
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::ClearAllTabStops() {
  Session().Tabs().ClearAll();
  UpdateStatusLine(kRefreshNothing);
}

// ---- fields -----------------------------------------------------------------

bool TviStratusEx::EndsField(int32_t position) const {
  const StratusPage& page = Page();
  if (page.CellProtected(position)) return true;
  const int32_t marker = page.markers.Find(position);
  if (marker < 0) return false;
  const uint16_t code = page.markers[static_cast<size_t>(marker)].code;
  return (code & kMarkerVisible) && (code & kMarkerFieldEnd);
}

// To the start of the next field: past the end of the cursor's field (a
// protected cell or a field-ending marker), the first cell that is
// neither; cells of protected rows take no part. Without one, the
// region's first cell.
void TviStratusEx::FieldForward() {
  const StratusPage& page = Page();
  const int32_t end = RegionEnd();
  const auto onProtectedRow = [&](int32_t position) { return page.RowProtected(position / columns_); };
  int32_t fieldEnd = -1;
  for (int32_t p = CursorPosition(); p <= end && fieldEnd < 0; ++p)
    if (!onProtectedRow(p) && EndsField(p)) fieldEnd = p;
  int32_t target = -1;
  if (fieldEnd >= 0)
    for (int32_t p = fieldEnd + 1; p <= end && target < 0; ++p)
      if (!onProtectedRow(p) && !EndsField(p)) target = p;
  if (target < 0) target = RegionStart();
  pendingWrap_ = target / columns_ > page.cursorRow;
  PlaceCursorAt(target, true);
}

// To the start of the cursor's field or, at it, of the field before: the
// cell after the nearest protected cell before the cursor; cells of
// protected rows take no part.
void TviStratusEx::FieldBackward() {
  const StratusPage& page = Page();
  const int32_t start = RegionStart();
  const int32_t cursor = CursorPosition();
  if (cursor <= start) return;
  const auto counts = [&](int32_t position) { return !page.RowProtected(position / columns_); };
  int32_t p = cursor - 1;
  if (page.CellProtected(p)) {
    while (p >= start && (!counts(p) || page.CellProtected(p))) --p;
    if (p < start) {
      PlaceCursorAt(start, false);
      return;
    }
  }
  while (p >= start && (!counts(p) || !page.CellProtected(p))) --p;
  PlaceCursorAt(p >= start ? p + 1 : start, false);
}

}  // namespace ql::stratus
