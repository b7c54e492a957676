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
  // ESC "[" takes two characters and CSI one, hence the different index. A sequence that ends with
  // its introducer gives 0.
  if (sequence.size() >= 3 && sequence[0] == kEsc) return sequence[2];
  if (sequence.size() >= 2 && sequence[0] != kEsc) return sequence[1];
  return 0;
}

}  // namespace

// ---- parameters ---------------------------------------------------------------

bool VTEx::FirstParameterOmitted(const ControlParameters& parameters) {
  // With a single counted parameter, a ";" right after the introducer shows that it was the second
  // one: ESC "[;5H" carries 5 as the column.
  return AfterIntroducer(parameters.sequence) == u';';
}

// ---- cursor, tabs and region ----------------------------------------------------

void VTEx::OnLineFeed() {
  // In NewLine mode a line feed does what OnNextLine does in any mode.
  if (NewLine) column_ = 0;
  LineFeedIndex();
}

void VTEx::OnNextLine() {
  column_ = 0;
  LineFeedIndex();
}

void VTEx::OnBell() { Session().Beep(); }

void VTEx::OnTabClear(const ControlParameters& parameters) {
  switch (parameters.Number(0)) {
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

void VTEx::OnCursorPosition(const ControlParameters& parameters) {
  if (parameters.count >= 2) {
    AddressCursorByNumbers(parameters.values[0], parameters.values[1]);
    return;
  }
  int32_t row = 1;
  int32_t column = 1;
  // The one number goes to the position it was typed in and the other stays 1: "5H" is row 5,
  // column 1, and ";5H" is row 1, column 5.
  if (parameters.count == 1) (FirstParameterOmitted(parameters) ? column : row) = parameters.Number(0);
  AddressCursorByNumbers(row, column);
}

// The four relative moves do not clamp their target: 5 to the left from column 2 asks MoveCursor
// for column -3.
void VTEx::OnCursorForward(const ControlParameters& parameters) { MoveCursor(row_, column_ + parameters.CountAt(0), OriginCursorMode()); }
void VTEx::OnCursorBackward(const ControlParameters& parameters) { MoveCursor(row_, column_ - parameters.CountAt(0), OriginCursorMode()); }
void VTEx::OnCursorUp(const ControlParameters& parameters) { MoveCursor(row_ - parameters.CountAt(0), column_, OriginCursorMode()); }
void VTEx::OnCursorDown(const ControlParameters& parameters) { MoveCursor(row_ + parameters.CountAt(0), column_, OriginCursorMode()); }

void VTEx::OnFullScrollingRegion() {
  SetRegion(0, rows_ - 1);
  AddressCursor(0, 0);
}

// Turns 1-based parameters into 0-based rows, with the whole screen as the default. "5r" sets the
// top to 4, ";10r" the bottom to 9, and "5;20r" gives 4 to 19.
void VTEx::OnScrollingRegion(const ControlParameters& parameters) {
  const int32_t count = parameters.count;
  const int32_t first = parameters.Number(0);
  const int32_t second = parameters.Number(1);
  int32_t top = 0;
  int32_t bottom = rows_ - 1;
  if (count == 1) {
    if (FirstParameterOmitted(parameters)) {
      bottom = first - 1;
    } else {
      top = first - 1;
    }
  } else if (count == 2) {
    top = first > 0 ? first - 1 : 0;
    // Two zeros mean the whole screen. A zero bottom with a given top becomes row 0, which the
    // check below refuses: "5;0r" changes nothing.
    bottom = second > 0 ? second - 1 : (first == 0 && second == 0 ? rows_ - 1 : 0);
  } else if (count > 2) {
    // More than two parameters make an empty range, so that the check below refuses them too.
    top = bottom = 0;
  }
  // A region needs at least two rows inside the screen. A refused one leaves both the old region
  // and the cursor as they were.
  if (top < 0 || top > rows_ - 1 || bottom < 0 || bottom > rows_ - 1 || top >= bottom) return;
  SetRegion(top, bottom);
  AddressCursor(0, 0);
}

// ---- editing --------------------------------------------------------------------

void VTEx::OnCustomScreenSize(const ControlParameters& parameters) {
  CustomMode = true;
  // Resize is given no size, so the clamped members must be set before the call.
  custom_lines = std::clamp(parameters.Number(0), kMinLines, kMaxLines);
  custom_cols = std::clamp(parameters.Number(1), kMinColumns, kMaxColumns);
  Resize(true);
}

// The final character selects the attribute of the cursor's row but is not its value: "4" stores
// 5, and "5" goes back to 0.
void VTEx::OnLineAttributes(const ControlParameters& parameters) {
  switch (parameters.Final()) {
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

void VTEx::OnDeleteLine(const ControlParameters& parameters) {
  const int32_t lines = parameters.CountAt(0);
  if (row_ >= top_ && row_ <= bottom_) {
    // With the cursor on row 10 and the region's bottom at 19, 9 lines still shift one row up,
    // while 10 leave nothing to move and the rows are erased instead.
    if (bottom_ < row_ + lines) {
      Erase(row_, 0, bottom_, columns_ - 1, ClearAttribute(), false);
    } else {
      // The distance is counted in cells: 2 lines of 80 columns are 160.
      Shift(row_, 0, bottom_, columns_ - 1, ShiftDirection::kTowardStart, lines * columns_);
    }
  }
  // The cursor goes to column 0 even when it is outside the region and nothing was deleted;
  // OnInsertLine leaves it in place.
  MoveCursor(row_, 0, OriginCursorMode());
}

void VTEx::OnInsertLine(const ControlParameters& parameters) {
  const int32_t lines = parameters.CountAt(0);
  if (row_ < top_ || row_ > bottom_) return;
  if (bottom_ < row_ + lines) {
    Erase(row_, 0, bottom_, columns_ - 1, ClearAttribute(), false);
  } else {
    Shift(row_, 0, bottom_, columns_ - 1, ShiftDirection::kTowardEnd, lines * columns_);
  }
}

void VTEx::OnDeleteCharacter(const ControlParameters& parameters) {
  const int32_t cells = parameters.CountAt(0);
  // At column 70 of 80, 9 cells shift the last one in, while 10 reach the edge and the rest of the
  // row is erased.
  if (column_ + cells < columns_) {
    Shift(row_, column_, row_, columns_ - 1, ShiftDirection::kTowardStart, cells);
  } else {
    Erase(row_, column_, row_, columns_ - 1, ClearAttribute(), false);
  }
}

void VTEx::OnInsertCharacter(const ControlParameters& parameters) {
  const int32_t cells = parameters.CountAt(0);
  // Same limit as in OnDeleteCharacter, with the cells pushed toward the end of the row.
  if (column_ + cells < columns_) {
    Shift(row_, column_, row_, columns_ - 1, ShiftDirection::kTowardEnd, cells);
  } else {
    Erase(row_, column_, row_, columns_ - 1, ClearAttribute(), false);
  }
}

void VTEx::OnEraseCharacter(const ControlParameters& parameters) {
  if (OnStatusLine()) {
    EraseOnStatusLine(StatusColumn(), std::min(StatusColumn() + parameters.CountAt(0) - 1, columns_ - 1));
    return;
  }
  // The last column is inclusive, hence the -1: 5 cells from column 78 of 80 end at 79. Nothing
  // moves in from the right.
  const int32_t last = std::min(column_ + parameters.CountAt(0) - 1, columns_ - 1);
  Erase(row_, column_, row_, last, ClearAttribute(), false);
}

void VTEx::OnEraseInDisplay(const ControlParameters& parameters) {
  const bool selective = parameters.privateMarker == u'?';
  // The region variant also takes codes 3 to 17 and may move the cursor; the ranges below take 0
  // to 2 and leave it alone.
  if (Profile().switches.eraseDisplayInRegion) {
    EraseInRegion(parameters.Number(0), selective);
    return;
  }
  const CellAttr clear = ClearAttribute();
  switch (parameters.Number(0)) {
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

void VTEx::OnEraseInLine(const ControlParameters& parameters) {
  if (!OnStatusLine()) {
    // The cursor's row is both top and bottom, which confines EraseInRows to one line. The status
    // line below knows codes 0 to 2 only and ignores the "?" marker.
    EraseInRows(row_, row_, parameters.Number(0), parameters.privateMarker == u'?');
    return;
  }
  switch (parameters.Number(0)) {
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
  // The status line is addressed as row rows_, one past the last screen row.
  Screen().FillRegion({rows_, first}, {rows_, last}, ClearAttribute());
}

// Codes 0 to 2 erase to the end, from the start, or all; 3 to 17 pick the
// same ranges by code mod 3, with the current attribute for 6 to 11 and
// without touching attributes for 12 to 17.
void VTEx::EraseInRows(int32_t top, int32_t bottom, int32_t code, bool selective) {
  if (code < 0 || code > 17) return;
  CellAttr attribute = code >= 6 && code <= 11 ? attribute_ : ClearAttribute();
  // Has to be in force before the erase and undone after it, or later writes would go on keeping
  // attributes. Code 13, for instance, erases from the start to the cursor (13 mod 3 is 1) this
  // way.
  if (code >= 12) Screen().KeepOnWrite(false, true, false);
  switch (code % 3) {
    case 0:
      // Only codes 0 to 2 honour the selective marker; from 3 on it is dropped.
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
  // Erasing the whole region also homes the cursor. The range is tested again because EraseInRows
  // ignores a bad code silently, and 20 mod 3 is 2 as well.
  if (code >= 0 && code <= 17 && code % 3 == 2) AddressCursor(0, 0);
}

void VTEx::OnScreenAlignment() {
  SetOriginMode(false);
  // The fill uses the default attribute, so the current one does not show in the pattern.
  FillScreen(u'E', defaultAttribute_);
}

}  // namespace ql
