// The VT100 and VT52 personalities: entering them from HP mode and leaving
// them, the status row under the 24 text rows, the character sets of G0
// and G1, and the engine's text writer and cursor primitives, all on the
// kernel's screen (HP display memory waits meanwhile).
#include <algorithm>

#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/tabstops.h"
#include "termhp/hpem.h"
#include "termhp/hpsequences.h"

namespace ql::termhp {
namespace {

// The screen's properties for the VT modes and for HP mode.
constexpr DisplayPropertiesRecord kVtDisplayProperties{
    .valueA = 0, .valueB = 23, .defaultAttribute = {0, 0, 7}, .flag = 1};
constexpr DisplayPropertiesRecord kHpDisplayProperties{
    .valueA = 0, .valueB = 155, .defaultAttribute = {0, 0, 7}, .flag = 1};

constexpr int32_t kTextRows = HPEm::kTextRows;
// The status row: inverse and bold, its text from column 2.
constexpr CellAttr kStatusAttribute{kCellReverse | kCellBold, 0, 15};
constexpr int32_t kStatusTextColumn = 2;
constexpr int32_t kDefaultColumns = 80;

// The SGR bits (1 reverse, 2 underline, 4 blink, 8 bold) as the terminal's
// attribute values (1 blink, 2 underline, 4 bold, 8 half bright, 16
// inverse).
constexpr uint32_t kAttributeValues[16] = {0, 16, 2, 18, 1, 17, 3, 19, 4, 20, 6, 22, 5, 21, 7, 23};

// Bits may combine: SGR bits 9 (reverse and bold) look up 20, that is 16 + 4, and give
// kCellReverse | kCellBold. None of the values in kAttributeValues contains 8, so kCellDim does
// not arise through SetVtAttributeBits.
CellAttr CellAttributeOf(uint32_t value) {
  uint32_t flags = 0;
  if (value & 1) flags |= kCellBlink;
  if (value & 2) flags |= kCellUnderline;
  if (value & 4) flags |= kCellBold;
  if (value & 8) flags |= kCellDim;
  if (value & 16) flags |= kCellReverse;
  return CellAttr{flags, 0, 15};
}

}  // namespace

// ---- entering and leaving --------------------------------------------------------------------

void HPEm::ResetVtState() {
  // Wrap mode, gl, gr and the attribute bits outlast the reset; every other field gets its VtState
  // default. The bits go back through SetVtAttributeBits because vt_.attribute is derived from
  // them and must match.
  const int32_t wrap = vt_.wrapMode;
  const uint32_t bits = vt_.attributeBits;
  const int32_t gl = vt_.gl;
  const int32_t gr = vt_.gr;
  vt_ = VtState{};
  vt_.wrapMode = wrap;
  vt_.gl = gl;
  vt_.gr = gr;
  SetVtAttributeBits(bits);
}

// Works from HP mode and once started; otherwise it returns without touching anything. HP display
// memory is only asked for its width, which is what lets LeaveVtMode repaint it later.
void HPEm::EnterVt100() {
  if (vtMode_ != kHpMode || !started_) return;
  ClearMessageLine();
  hostTransfer_.Cancel();
  screen_.SetDisplayProperties(kVtDisplayProperties);
  screen_.SetTextMode(kScreenRows, memory_.Columns());
  Session().SendScreenSize(kTextRows, memory_.Columns());
  Session().SelectSequenceTable(kVtSet);
  // The reset replaces vt_ as a whole, so the columns and the status text must be set after it.
  // ApplyVtCharSets comes later too, since it reads the fresh g0 and g1 with the gl and gr that
  // were kept.
  ResetVtState();
  vt_.columns = kDefaultColumns;
  screenColumns_ = kDefaultColumns;
  SendCursorPosn = false;
  ApplyVtCharSets();
  vt_.statusText = u"VT100 mode";
  vtMode_ = kVt100Mode;
  screen_.SetTextMode(kScreenRows, vt_.columns);
  screen_.ClearRows(0, kScreenRows - 1, NormalAttribute());
  DrawVtStatusRow();
  VtPlaceCursor();
  // Both insert tables go off because the Insert key has its own string in kVtModeKeys. Cursor
  // keys and keypad have two tables each, and a new VT session starts with the normal and the
  // numeric one.
  for (const size_t table : {kHpModeKeys, kInsertOnKey, kInsertOffKey, kVtCursorApplication, kVtKeypadApplication})
    keyStrings_[table].enabled = 0;
  for (const size_t table : {kVtModeKeys, kVtFunctionKeys, kVtCursorNormal, kVtKeypadNumeric})
    keyStrings_[table].enabled = 1;
  // No label rows, no buttons over them.
  labelHotspots_.Remove(Session());
  RefreshCharacterFilter();
}

void HPEm::LeaveVtMode() {
  if (vtMode_ == kHpMode) return;
  screen_.SetDisplayProperties(kHpDisplayProperties);
  Session().SelectSequenceTable(kHpSet);
  for (const size_t table : {kVtModeKeys, kVtFunctionKeys, kVtCursorNormal, kVtCursorApplication,
                             kVtKeypadApplication, kVtKeypadNumeric})
    keyStrings_[table].enabled = 0;
  keyStrings_[kHpModeKeys].enabled = 1;
  vtMode_ = kHpMode;
  // In this state VtWriteText sends text to the printer instead of the screen, so its print job
  // ends together with the VT mode.
  if (vt_.printerController) {
    vt_.printerController = false;
    printer_.Close();
  }
  vt_.keyboardLocked = false;
  // The HP mode table holds no string for the Insert key. That string comes from the two insert
  // tables, both switched off on entry, so the current HP settings are applied again.
  SetInsertModes(Insert != 0, insertWrap_);
  Session().SelectCharMap(charSets_[kStandardMap], 0, true);
  RefreshCharacterFilter();
  // HP display memory as it was, at 80 columns, with the label buttons.
  if (memory_.Columns() != kDefaultColumns) {
    ChangeWidth(kDefaultColumns);
  } else {
    // The memory already has 80 columns, so setting the screen's width and repainting its text
    // rows is enough.
    SetDisplayWidth(kDefaultColumns);
    Repaint(0, kTextRows - 1);
  }
}

// Changes the mode and the status text; cursor, text, character sets and key tables stay as they
// are. Any mode other than kVt52Mode is labelled VT100, and the way back to HP mode is
// LeaveVtMode.
void HPEm::SwitchVtPersonality(int32_t mode) {
  vtMode_ = mode;
  vt_.statusText = mode == kVt52Mode ? u"VT52 mode" : u"VT100 mode";
  DrawVtStatusRow();
}

// ---- the screen -----------------------------------------------------------------------------------

void HPEm::ApplyVtCharSets() {
  // VT52 graphics override G0 and G1 for both halves of the code range; g0, g1, gl and gr keep
  // their values for when the graphics end.
  if (vt_.vt52Graphics) {
    Session().SelectCharMap(charSets_[kSpecialGraphicsSet], 0, true);
    Session().SelectCharMap(charSets_[kSpecialGraphicsSet], 0x80, false);
    return;
  }
  // gl picks the set for codes from 0 and gr the set for codes from 0x80; a value other than kG1
  // means G0. The maps are selected here, so a change to one of these fields needs another call to
  // show.
  Session().SelectCharMap(charSets_[vt_.gl == VtState::kG1 ? vt_.g1 : vt_.g0], 0, true);
  Session().SelectCharMap(charSets_[vt_.gr == VtState::kG1 ? vt_.g1 : vt_.g0], 0x80, false);
}

// The full row is painted before the text, so that the shorter "VT52 mode" leaves no last letter
// of "VT100 mode" behind.
void HPEm::DrawVtStatusRow() {
  const int32_t row = vt_.rows - 1;
  screen_.FillRect({row, 0}, {row, vt_.columns - 1}, kStatusAttribute);
  const std::u16string_view text = vt_.statusText;
  screen_.WriteRun(row, 0, std::u16string(kStatusTextColumn, u' ').data(), kStatusTextColumn, kStatusAttribute);
  screen_.WriteRun(row, kStatusTextColumn, text.data(), static_cast<int32_t>(text.size()), kStatusAttribute);
}

// With an unchanged width the text and the cursor stay and just the status row is redrawn. A new
// width must be in vt_.columns before VtAbsolute, which clamps against it; the clearing takes the
// status row too, hence the redraw at the end.
void HPEm::SetVtColumns(int32_t columns) {
  if (columns != vt_.columns) {
    vt_.columns = columns;
    screenColumns_ = columns;
    screen_.SetTextMode(kScreenRows, columns);
    Session().SendScreenSize(kTextRows, columns);
    screen_.ClearRows(0, kScreenRows - 1, NormalAttribute());
    VtAbsolute(0, 0);
  }
  DrawVtStatusRow();
}

// The mask keeps the index within the 16 entries of kAttributeValues.
void HPEm::SetVtAttributeBits(uint32_t bits) {
  vt_.attributeBits = bits & 0x0F;
  vt_.attribute = CellAttributeOf(kAttributeValues[vt_.attributeBits]);
}

// Text is written in runs that end at the last column at the latest. Filling that column with wrap
// on only sets pendingWrap; the line changes when another character comes. With 80 columns and the
// cursor in column 78, "abc" puts two characters in columns 78 and 79, then wraps and puts the
// third in column 0 of the next line.
void HPEm::VtWriteText(const char16_t* text, int32_t count) {
  if (vt_.printerController) {
    printer_.Write(text, static_cast<size_t>(count));
    return;
  }
  const int32_t last = vt_.columns - 1;
  for (int32_t i = 0; i < count;) {
    if (vt_.pendingWrap) {
      vt_.pendingWrap = false;
      vt_.column = 0;
      // A wrap at the bottom of the region scrolls whatever lfScroll says, unlike VtLineFeed.
      VtDown(1, true);
    }
    // At least 1 as long as the column is not past last, which is what keeps the loop moving
    // forward.
    const int32_t run = std::min(count - i, last - vt_.column + 1);
    for (int32_t k = 0; k < run; ++k) {
      const char16_t shown = Session().TranslateChar(text[i + k]);
      rowChars_[static_cast<size_t>(k)] = shown != u'\0' ? shown : u' ';
    }
    screen_.WriteRun(VtScreenRow(), vt_.column, rowChars_.data(), run, vt_.attribute);
    i += run;
    if (vt_.column + run - 1 == last && vt_.wrapMode == VtState::kWrapOn) {
      vt_.column = last;
      vt_.pendingWrap = true;
    } else {
      // Without wrap what follows overwrites the last column.
      vt_.column = std::min(vt_.column + run, last);
    }
  }
  VtPlaceCursor();
}

// ---- the cursor ---------------------------------------------------------------------------------------

void HPEm::VtPlaceCursor() { screen_.MoveCursor(VtScreenRow(), vt_.column); }

void HPEm::VtUp(int32_t n, bool scroll) {
  // Zero and negative counts mean 1. Larger ones are taken modulo the rows, a whole multiple
  // meaning all rows: with 24 rows, 30 becomes 6 and 48 becomes 24.
  n = std::max(n, 1) % std::max(vt_.screenRows, 1);
  if (n == 0) n = vt_.screenRows;
  vt_.pendingWrap = false;
  // From inside or below the scroll region the cursor stops at its top, and the overshoot is
  // scrolled: with scrollTop 5, row 6 and n 3 the target is 3, so the region scrolls 2 lines and
  // the cursor stays in row 5. Above the region it moves to row 0 at most and nothing scrolls.
  if (vt_.row >= vt_.scrollTop) {
    const int32_t target = vt_.row - n;
    if (target < vt_.scrollTop && scroll) {
      screen_.ScrollDown(vt_.scrollTop + vt_.originOffset, vt_.scrollBottom + vt_.originOffset,
                         vt_.scrollTop - target, NormalAttribute());
    }
    vt_.row = std::max(target, vt_.scrollTop);
  } else {
    vt_.row = std::max(vt_.row - n, 0);
  }
  VtPlaceCursor();
}

// The mirror of VtUp: the scroll region's bottom is the stop, and a cursor already below it runs
// on to the last row without scrolling. originOffset turns the region's rows into screen rows.
void HPEm::VtDown(int32_t n, bool scroll) {
  n = std::max(n, 1) % std::max(vt_.screenRows, 1);
  if (n == 0) n = vt_.screenRows;
  vt_.pendingWrap = false;
  if (vt_.row <= vt_.scrollBottom) {
    const int32_t target = vt_.row + n;
    if (target > vt_.scrollBottom && scroll) {
      screen_.ScrollUp(vt_.scrollTop + vt_.originOffset, vt_.scrollBottom + vt_.originOffset,
                       target - vt_.scrollBottom, NormalAttribute());
    }
    vt_.row = std::min(target, vt_.scrollBottom);
  } else {
    vt_.row = std::min(vt_.row + n, vt_.screenRows - 1);
  }
  VtPlaceCursor();
}

// Dropping the pending wrap makes the next character land in the new column, not on the next line.
void HPEm::VtLeft(int32_t n) {
  vt_.column = std::max(vt_.column - std::max(n, 1), 0);
  vt_.pendingWrap = false;
  VtPlaceCursor();
}

// A pending wrap may stay set, as it belongs to the last column, beyond which this move cannot go.
void HPEm::VtRight(int32_t n) {
  vt_.column = std::min(vt_.column + std::max(n, 1), vt_.columns - 1);
  VtPlaceCursor();
}

void HPEm::VtAbsolute(int32_t row, int32_t column) {
  vt_.row = std::clamp(row, 0, vt_.screenRows - 1);
  vt_.column = std::clamp(column, 0, vt_.columns - 1);
  vt_.pendingWrap = false;
  VtPlaceCursor();
}

void HPEm::VtTab() {
  const TabStops& tabs = Session().Tabs();
  const int32_t stop = tabs.NextCircular(1, vt_.column, vt_.columns);
  if (stop > vt_.column) {
    vt_.column = stop;
  } else {
    // None after the cursor: the next line, at the first stop.
    VtDown(1, true);
    // A negative stop means the search found none; the column then stays if it carries a stop
    // itself, else it becomes 0.
    vt_.column = stop >= 0 ? stop : tabs.IsSet(vt_.column) ? vt_.column : 0;
  }
  VtPlaceCursor();
}

// VtDown clears a pending wrap, so a line feed after a full line moves down one line, not two.
// Unless lfScroll is kLfScrolls, the cursor just stays at the region's bottom.
void HPEm::VtLineFeed() {
  VtDown(1, vt_.lfScroll == VtState::kLfScrolls);
  if (LfToCrLf) {
    vt_.column = 0;
    VtPlaceCursor();
  }
}

// In origin mode rows count from the region's top. A region of rows 5 to 14 becomes offset 5,
// screenRows 10 and region 0 to 9; switching off computes 5 and 5 + 10 - 1 = 14 back. The cursor
// goes home even when the mode was already as asked.
void HPEm::SetVtOriginMode(bool on) {
  if (on != vt_.originMode) {
    if (on) {
      vt_.originOffset = vt_.scrollTop;
      // The height needs the old top and bottom, so it is taken before both are rebased.
      vt_.screenRows = vt_.scrollBottom - vt_.scrollTop + 1;
      vt_.scrollBottom -= vt_.originOffset;
      vt_.scrollTop = 0;
      vt_.row = std::max(vt_.row - vt_.originOffset, 0);
    } else {
      vt_.scrollTop = vt_.originOffset;
      vt_.scrollBottom = vt_.originOffset + vt_.screenRows - 1;
      vt_.row += vt_.originOffset;
      vt_.originOffset = 0;
      vt_.screenRows = kTextRows;
    }
    vt_.originMode = on;
  }
  VtAbsolute(0, 0);
}

// Extent 0 erases from the cursor on, 1 up to and including it, 2 everything; other values do
// nothing. The display part covers the text rows regardless of region and origin mode and spares
// the status row. Erased cells get the normal attribute, not the current one.
void HPEm::VtErase(bool wholeDisplay, int32_t extent) {
  const int32_t row = VtScreenRow();
  const int32_t last = vt_.columns - 1;
  const CellAttr blank = NormalAttribute();
  if (extent == 0 || extent == 2) {
    const int32_t from = extent == 2 ? 0 : vt_.column;
    screen_.FillRect({row, from}, {row, last}, blank);
    if (wholeDisplay && row + 1 < kTextRows) {
      screen_.ClearRows(row + 1, kTextRows - 1, blank);
      screen_.SetLineAttribute(row + 1, kTextRows - 1, 0);
    }
  }
  if (extent == 1 || extent == 2) {
    const int32_t to = extent == 2 ? last : vt_.column;
    screen_.FillRect({row, 0}, {row, to}, blank);
    if (wholeDisplay && row > 0) {
      screen_.ClearRows(0, row - 1, blank);
      screen_.SetLineAttribute(0, row - 1, 0);
    }
  }
  // The cursor's own row loses its line attribute only here, since extents 0 and 1 may leave part
  // of it standing.
  if (wholeDisplay && extent == 2) screen_.SetLineAttribute(row, row, 0);
}

}  // namespace ql::termhp
