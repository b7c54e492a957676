// Control functions that move the cursor, keep tabs and the scrolling
// region, and edit the screen.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "vtengine/vtex.h"

namespace ql {

namespace {

// The character after the introducer, ESC "[" or CSI.
char16_t AfterIntroducer(std::u16string_view sequence) {
  if (sequence.size() >= 3 && sequence[0] == kEsc) return sequence[2];
  if (sequence.size() >= 2 && sequence[0] != kEsc) return sequence[1];
  return 0;
}

}  // namespace

// ---- parameters ---------------------------------------------------------------

int32_t VTEx::NumberCount() const { return static_cast<int32_t>(Session().Numbers().size()); }

int32_t VTEx::Number(int32_t index) const {
  const std::span<const uint16_t> numbers = Session().Numbers();
  return index >= 0 && static_cast<size_t>(index) < numbers.size() ? numbers[index] : 0;
}

int32_t VTEx::FirstCount() const { return std::max(Number(0), 1); }

bool VTEx::PrivateForm() const { return AfterIntroducer(Session().CollectedSequence()) == u'?'; }

bool VTEx::FirstParameterOmitted() const { return AfterIntroducer(Session().CollectedSequence()) == u';'; }

bool VTEx::FirstParameterGiven() const { return NumberCount() > 0 && Session().Parameters()[0].length > 0; }

// ---- cursor, tabs and region ----------------------------------------------------

void VTEx::OnLineFeed() {
  if (NewLine) column_ = 0;
  LineFeedIndex();
}

void VTEx::OnNextLine() {
  column_ = 0;
  LineFeedIndex();
}

void VTEx::OnBell() { Session().Beep(); }

void VTEx::OnTabClear() {
  switch (Number(0)) {
    case 0:
      Session().Tabs().Clear(column_);
      break;
    case 3:
      Session().Tabs().ClearAll();
      break;
    default:
      break;
  }
}

void VTEx::OnTabSet() { Session().Tabs().Set(column_); }

void VTEx::OnCursorPosition() {
  int32_t row = 1;
  int32_t column = 1;
  if (NumberCount() == 1) {
    (FirstParameterOmitted() ? column : row) = Number(0);
  } else if (NumberCount() >= 2) {
    row = Number(0);
    column = Number(1);
  }
  AddressCursor(std::max(row, 1) - 1, std::max(column, 1) - 1);
}

void VTEx::OnCursorForward() { MoveCursor(row_, column_ + FirstCount(), OriginCursorMode()); }
void VTEx::OnCursorBackward() { MoveCursor(row_, column_ - FirstCount(), OriginCursorMode()); }
void VTEx::OnCursorUp() { MoveCursor(row_ - FirstCount(), column_, OriginCursorMode()); }
void VTEx::OnCursorDown() { MoveCursor(row_ + FirstCount(), column_, OriginCursorMode()); }

void VTEx::OnFullScrollingRegion() {
  SetRegion(0, rows_ - 1);
  AddressCursor(0, 0);
}

void VTEx::OnScrollingRegion() {
  const int32_t count = NumberCount();
  const int32_t first = Number(0);
  const int32_t second = Number(1);
  int32_t top = 0;
  int32_t bottom = rows_ - 1;
  if (count == 1) {
    if (FirstParameterOmitted()) {
      bottom = first - 1;
    } else {
      top = first - 1;
    }
  } else if (count == 2) {
    top = first > 0 ? first - 1 : 0;
    bottom = second > 0 ? second - 1 : (first == 0 && second == 0 ? rows_ - 1 : 0);
  } else if (count > 2) {
    top = bottom = 0;
  }
  if (top < 0 || top > rows_ - 1 || bottom < 0 || bottom > rows_ - 1 || top >= bottom) return;
  SetRegion(top, bottom);
  AddressCursor(0, 0);
}

// ---- editing --------------------------------------------------------------------

void VTEx::OnCustomScreenSize() {
  CustomMode = true;
  custom_lines = std::clamp(Number(0), kMinLines, kMaxLines);
  custom_cols = std::clamp(Number(1), kMinColumns, kMaxColumns);
  Resize(true);
}

void VTEx::OnLineAttributes() {
  switch (Session().CollectedSequence().back()) {
    case u'3':
      SetLineAttribute(row_, 3);
      break;
    case u'4':
      SetLineAttribute(row_, 5);
      break;
    case u'5':
      SetLineAttribute(row_, 0);
      break;
    case u'6':
      SetLineAttribute(row_, 1);
      break;
    default:
      break;
  }
}

void VTEx::OnDeleteLine() {
  const int32_t lines = FirstCount();
  if (row_ >= top_ && row_ <= bottom_) {
    if (bottom_ < row_ + lines) {
      Erase(row_, 0, bottom_, columns_ - 1, ClearAttribute(), false);
    } else {
      Shift(row_, 0, bottom_, columns_ - 1, ShiftDirection::kTowardStart, lines * columns_);
    }
  }
  MoveCursor(row_, 0, OriginCursorMode());
}

void VTEx::OnInsertLine() {
  const int32_t lines = FirstCount();
  if (row_ < top_ || row_ > bottom_) return;
  if (bottom_ < row_ + lines) {
    Erase(row_, 0, bottom_, columns_ - 1, ClearAttribute(), false);
  } else {
    Shift(row_, 0, bottom_, columns_ - 1, ShiftDirection::kTowardEnd, lines * columns_);
  }
}

void VTEx::OnDeleteCharacter() {
  const int32_t cells = FirstCount();
  if (column_ + cells < columns_) {
    Shift(row_, column_, row_, columns_ - 1, ShiftDirection::kTowardStart, cells);
  } else {
    Erase(row_, column_, row_, columns_ - 1, ClearAttribute(), false);
  }
}

void VTEx::OnInsertCharacter() {
  const int32_t cells = FirstCount();
  if (column_ + cells < columns_) {
    Shift(row_, column_, row_, columns_ - 1, ShiftDirection::kTowardEnd, cells);
  } else {
    Erase(row_, column_, row_, columns_ - 1, ClearAttribute(), false);
  }
}

void VTEx::OnEraseCharacter() {
  if (OnStatusLine()) {
    EraseOnStatusLine(StatusColumn(), std::min(StatusColumn() + FirstCount() - 1, columns_ - 1));
    return;
  }
  const int32_t last = std::min(column_ + FirstCount() - 1, columns_ - 1);
  Erase(row_, column_, row_, last, ClearAttribute(), false);
}

void VTEx::OnEraseInDisplay() {
  const bool selective = PrivateForm();
  if (Profile().switches.eraseDisplayInRegion) {
    EraseInRegion(Number(0), selective);
    return;
  }
  const CellAttr clear = ClearAttribute();
  switch (Number(0)) {
    case 0:
      Erase(row_, column_, rows_ - 1, columns_ - 1, clear, selective);
      break;
    case 1:
      Erase(0, 0, row_, column_, clear, selective);
      break;
    case 2:
      Erase(0, 0, rows_ - 1, columns_ - 1, clear, selective);
      break;
    default:
      break;
  }
}

void VTEx::OnEraseInLine() {
  if (!OnStatusLine()) {
    EraseInRows(row_, row_, Number(0), PrivateForm());
    return;
  }
  switch (Number(0)) {
    case 0:
      EraseOnStatusLine(StatusColumn(), columns_ - 1);
      break;
    case 1:
      EraseOnStatusLine(0, StatusColumn());
      break;
    case 2:
      EraseOnStatusLine(0, columns_ - 1);
      break;
    default:
      break;
  }
}

void VTEx::EraseOnStatusLine(int32_t first, int32_t last) {
  Screen().FillRegion({rows_, first}, {rows_, last}, ClearAttribute());
}

// Codes 0 to 2 erase to the end, from the start, or all; 3 to 17 pick the
// same ranges by code mod 3, with the current attribute for 6 to 11 and
// without touching attributes for 12 to 17.
void VTEx::EraseInRows(int32_t top, int32_t bottom, int32_t code, bool selective) {
  if (code < 0 || code > 17) return;
  CellAttr attribute = code >= 6 && code <= 11 ? attribute_ : ClearAttribute();
  if (code >= 12) Screen().KeepOnWrite(false, true, false);
  switch (code % 3) {
    case 0:
      Erase(row_, column_, bottom, columns_ - 1, attribute, selective && code < 3);
      break;
    case 1:
      Erase(top, 0, row_, column_, attribute, selective && code < 3);
      break;
    default:
      Erase(top, 0, bottom, columns_ - 1, attribute, selective && code < 3);
      break;
  }
  if (code >= 3) Screen().KeepOnWrite(false, false, false);
}

void VTEx::EraseInRegion(int32_t code, bool selective) {
  EraseInRows(top_, bottom_, code, selective);
  if (code >= 0 && code <= 17 && code % 3 == 2) AddressCursor(0, 0);
}

void VTEx::OnScreenAlignment() {
  SetOriginMode(false);
  FillScreen(u'E', defaultAttribute_);
}

}  // namespace ql
