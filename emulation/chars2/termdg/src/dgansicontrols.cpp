// The ANSI-mode control functions: the C0 controls and escapes, the
// cursor moves and addressing counted from 1, erasing, insert and delete
// (over the whole line while the margin-free flag says so), the renditions,
// the reports, the window, margins and modes.
#include <algorithm>
#include <array>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termdg/dgemex.h"
#include "termdg/dgencodings.h"

namespace ql::termdg {
namespace {

// Counts of inserts and deletes that act.
constexpr int32_t kMaxEditCount = 127;

// The value as at least `digits` decimal digits.
void AppendDecimal(std::u16string& text, int32_t value, int32_t digits) {
  // Digits come out lowest first and go in at the front, and the do-while lets 0 give one digit.
  // With two digits asked for, 7 becomes "07" while 132 stays "132". The value must not be
  // negative.
  std::u16string number;
  do {
    number.insert(number.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value > 0);
  if (static_cast<int32_t>(number.size()) < digits) number.insert(0, static_cast<size_t>(digits) - number.size(), u'0');
  text += number;
}

}  // namespace

// The operation must read the margins itself, when it runs: values taken before the call would be
// the old, narrower ones. Only left and right are changed and put back; the top and bottom margins
// stay as they are.
template <typename Operation>
void DGEmEx::WithMarginsWidened(bool widen, Operation operation) {
  if (!widen) {
    operation();
    return;
  }
  const int32_t left = LeftMargin();
  const int32_t right = RightMargin();
  SetMargins(0, kImageColumns - 1);
  operation();
  SetMargins(left, right);
}

void DGEmEx::OnAnsiBackspace() {
  if (Personality() != 210 && Personality() != 211) CursorLeft(1);
}

// Only the scroll mode is honoured here; loop and wrap are turned into stop, so this line feed
// never asks to continue at the top. The cursor goes to the window's left edge, not to the left
// margin.
void DGEmEx::OnAnsiLineFeed() {
  LineDown(1, RollMode() == kRollScroll ? kRollScroll : kRollStop);
  SetCursor(Row(), WindowLeft());
  if (Class400()) {
    ScrollWindowTo(Column());
    SkipProtectedForward(Row(), Column());
  }
  PlaceCursor(Row(), Column());
}

// Unlike the line feed, this passes the roll mode on unchanged and returns to the left margin.
// Protected cells are skipped before the window is scrolled, so that the window follows the column
// the cursor ends on.
void DGEmEx::OnAnsiFormFeed() {
  LineDown(1, RollMode());
  SetCursor(Row(), LeftMargin());
  if (Class400()) {
    SkipProtectedForward(Row(), Column());
    ScrollWindowTo(Column());
  }
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnSingleShift2() {
  if (Not210()) SingleShift(2);
}

void DGEmEx::OnSingleShift3() {
  if (Not210()) SingleShift(3);
}

void DGEmEx::DesignateFromHost(int32_t g, const ControlParameters& parameters) {
  if (Not210()) DesignateByName(g, ParameterChar(parameters, 0));
}

// Scrolling is asked for whatever the current roll mode, and no column is set here, unlike in the
// line feed.
void DGEmEx::OnIndex() {
  if (Class400()) LineDown(1, kRollScroll);
}

void DGEmEx::OnAnsiReset() {
  if (Class400()) FullReset();
}

// ---- cursor moves ------------------------------------------------------------------

void DGEmEx::OnAnsiCursorPosition(const ControlParameters& parameters) {
  // Positions past the end are cut to the last row and column, then made zero-based: with 24 rows,
  // row 99 becomes 24 and then index 23. The subtraction relies on CountAt giving at least 1.
  const int32_t row = std::min(parameters.CountAt(0), Rows());
  const int32_t column = std::min(parameters.CountAt(1), kImageColumns);
  SetCursor(row - 1, column - 1);
  if (Class400()) ScrollWindowTo(Column());
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnAnsiCursorPositionFromColumn0(const ControlParameters& parameters) {
  if (!Class400()) return;
  // The window goes back to column 0 and is redrawn before the addressing, which can still scroll
  // it again to reach the column asked for.
  FlushRun();
  PlaceWindow(0);
  RedrawWholeWindow();
  OnAnsiCursorPosition(parameters);
}

void DGEmEx::OnAnsiCursorUp(const ControlParameters& parameters) { LineUp(parameters.CountAt(0), kRollLoop); }

void DGEmEx::OnAnsiCursorDown(const ControlParameters& parameters) {
  // A count above 128 is ignored altogether, not cut: 128 moves, 129 does nothing. The moves up
  // and forward have no such limit.
  if (parameters.Number(0) <= 128) LineDown(parameters.CountAt(0), kRollLoop);
}

void DGEmEx::OnAnsiCursorForward(const ControlParameters& parameters) {
  CursorRight(parameters.CountAt(0), RollMode());
}

void DGEmEx::OnAnsiCursorBackward(const ControlParameters& parameters) {
  if (parameters.Number(0) <= 128) CursorLeft(parameters.CountAt(0));
}

void DGEmEx::OnAnsiCursorToCell(const ControlParameters& parameters) {
  if (!Class400()) return;
  // Here the column is also held within the margins: with margins 10 to 70, parameter 5 becomes 4
  // and then 10. std::clamp needs its lower bound not to exceed the upper, so the left margin must
  // not pass the right.
  const int32_t row = std::clamp(parameters.Number(0) - 1, 0, Rows() - 1);
  const int32_t column = std::clamp(std::max(parameters.Number(1) - 1, 0), LeftMargin(), RightMargin());
  // The window moves no further than needed: a column to its left becomes the first one shown, a
  // column to its right the last. With 80 columns and the window at 0, column 100 places it at 21,
  // showing 21 to 100.
  if (HorizontalScrolling()) {
    if (column < WindowLeft()) {
      PlaceWindow(column);
    } else if (column > WindowLeft() + Columns() - 1) {
      PlaceWindow(column - Columns() + 1);
    }
  }
  SetCursor(row, column);
  SkipProtectedForward(Row(), Column());
  PlaceCursor(Row(), Column());
}

// ---- editing and erasing ---------------------------------------------------------------

void DGEmEx::OnAnsiInsertCharacters(const ControlParameters& parameters) {
  const int32_t count = parameters.CountAt(0);
  // A count above the limit drops the whole request instead of being reduced to 127.
  if (!Class400() || count > kMaxEditCount) return;
  WithMarginsWidened(!MarginFree(), [&] {
    for (int32_t i = 0; i < count; ++i) InsertCharacter();
  });
}

void DGEmEx::OnAnsiDeleteCharacters(const ControlParameters& parameters) {
  const int32_t count = parameters.CountAt(0);
  if (!Class400() || count > kMaxEditCount) return;
  WithMarginsWidened(!MarginFree(), [&] {
    for (int32_t i = 0; i < count; ++i) DeleteCharacter();
  });
}

void DGEmEx::OnAnsiInsertLines(const ControlParameters& parameters) {
  const int32_t count = parameters.CountAt(0);
  if (!Class400() || count > kMaxEditCount) return;
  // The flag is tested the other way round from the character edits: lines widen the margins while
  // it is set, characters while it is clear.
  WithMarginsWidened(MarginFree(), [&] { InsertLine(true, count); });
}

void DGEmEx::OnAnsiDeleteLines(const ControlParameters& parameters) {
  const int32_t count = parameters.CountAt(0);
  if (!Class400() || count > kMaxEditCount) return;
  // The count is cut to the rows between the margins: with top 5 and bottom 10, a request for 50
  // deletes 6.
  WithMarginsWidened(MarginFree(), [&] { DeleteLine(true, std::min(count, BottomMargin() - TopMargin() + 1)); });
}

void DGEmEx::OnAnsiEraseDisplay(const ControlParameters& parameters) {
  const int32_t extent = parameters.Number(0);
  if (extent > 2) return;
  // Outside the 400 class the extent is cast directly, so EraseExtent has to keep the host's
  // numbering 0 to 2. Erasing everything also drops the attributes and colours and homes the
  // cursor.
  if (!Class400()) {
    EraseDisplay(static_cast<EraseExtent>(extent), 0);
    if (extent == 2) {
      ClearAttributeBits();
      SetCurrentColours({});
      SetCursor(0, 0);
      PlaceCursor(0, 0);
    }
    return;
  }
  // All bounds are read inside the lambda and so follow the widened margins. This includes the
  // homing for extent 2: when widened, the cursor goes to column 0 instead of the host's left
  // margin. It is placed only after the margins are back.
  WithMarginsWidened(!MarginFree(), [&] {
    if (extent == 0) {
      EraseCells(Row(), Column(), LeftMargin(), BottomMargin(), RightMargin(), true, false);
    } else if (extent == 1) {
      EraseCells(TopMargin(), LeftMargin(), LeftMargin(), Row(), Column(), true, true);
    } else {
      EraseCells(TopMargin(), LeftMargin(), LeftMargin(), BottomMargin(), RightMargin(), true, false);
      SetCursorRow(TopMargin());
      SetCursorColumn(LeftMargin());
    }
  });
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnAnsiEraseLine(const ControlParameters& parameters) {
  const int32_t extent = parameters.Number(0);
  if (extent > 2) return;
  if (!Class400()) {
    EraseLine(static_cast<EraseExtent>(extent), 0);
    // Outside the 400 class, erasing up to the cursor also returns it to column 0; the other two
    // extents set no position here.
    if (extent == 1) {
      SetCursor(Row(), 0);
      PlaceCursor(Row(), 0);
    }
    return;
  }
  WithMarginsWidened(!MarginFree(), [&] {
    if (extent == 0) {
      EraseCells(Row(), Column(), Column(), Row(), RightMargin(), true, false);
    } else if (extent == 1) {
      EraseCells(Row(), LeftMargin(), LeftMargin(), Row(), Column(), true, false);
    } else {
      EraseCells(Row(), LeftMargin(), LeftMargin(), Row(), RightMargin(), true, false);
      // With the margins widened LeftMargin() is 0, so erasing the whole line brings the window
      // back to the first column.
      if (HorizontalScrolling()) PlaceWindow(LeftMargin());
    }
  });
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnAnsiScrollUp(const ControlParameters& parameters) {
  if (!Class400()) return;
  // The whole image moves, all rows and all columns, whatever margins are set. The last argument
  // gives the direction: true here for up, false in the scroll down.
  ShiftImageRows(0, Rows() - 1, 0, kImageColumns - 1, parameters.CountAt(0), true);
  RedrawWholeWindow();
}

void DGEmEx::OnAnsiScrollDown(const ControlParameters& parameters) {
  if (!Class400()) return;
  ShiftImageRows(0, Rows() - 1, 0, kImageColumns - 1, parameters.CountAt(0), false);
  RedrawWholeWindow();
}

// ---- attributes ----------------------------------------------------------------------------

void DGEmEx::OnAnsiRendition(const ControlParameters& parameters) {
  struct Rendition {
    uint16_t parameter;
    uint32_t bit;
  };
  static constexpr Rendition kRenditions[] = {
      {2, kDgDim}, {4, kDgUnderline}, {5, kDgBlink}, {7, kDgReverse}};
  // An omitted parameter after the first changes nothing: the d470 entry
  // ends its renditions with ";" (CSI 7 ; m).
  for (int32_t i = 0; i < std::max(parameters.count, 1); ++i) {
    // Parameters act in order and bits add up; only 0 clears them. CSI 0 ; 4 ; 7 m clears, then
    // sets underline and reverse. A sequence with no parameters still makes one pass, and values
    // not in the table are ignored.
    if (i > 0 && !parameters.Given(i)) continue;
    const int32_t value = parameters.Number(i);
    if (value == 0) ClearAttributeBits();
    for (const Rendition& rendition : kRenditions)
      if (rendition.parameter == value) SetAttributeBits(rendition.bit, true);
  }
}

// The masks are the characters' codes less 48: digits would have begun a
// number, so other characters reach this form.
void DGEmEx::OnAnsiChangeAttributes(const ControlParameters& parameters) {
  // Record 0 holds the count and records 1 and 2 the masks. The character "?" has code 63 and so
  // gives 15, the low four bits.
  const auto mask = [&](size_t record) { return static_cast<uint32_t>(ParameterChar(parameters, record) - 48); };
  ChangeAttributes(parameters.Number(0), mask(1), mask(2));
}

// ---- reports ---------------------------------------------------------------------------------

void DGEmEx::OnAnsiDeviceStatus(const ControlParameters& parameters) {
  if (Personality() != 410 && Personality() != 460 && Personality() != 470) return;
  if (parameters.Number(0) == 5) {
    SendText(u"\x1b[0n");
  } else if (parameters.Number(0) == 6) {
    std::u16string report = u"\x1b[";
    // Rows and columns are reported from 1 with at least two digits: row index 4 and column index
    // 79 give "05;80".
    AppendDecimal(report, Row() + 1, 2);
    report += u';';
    AppendDecimal(report, Column() + 1, 2);
    report += u'R';
    SendText(report);
  }
}

void DGEmEx::OnAnsiWindowPosition(const ControlParameters& parameters) {
  if (!Class400()) return;
  if (parameters.Number(0) == 0) {
    std::u16string report = u"\x1b[";
    // Window columns count from 0 in this report and in the request below, unlike the cursor
    // report.
    AppendDecimal(report, WindowLeft(), 2);
    report += u't';
    SendText(report);
    return;
  }
  if (parameters.Number(0) != 1) return;
  const int32_t first = parameters.Number(1);
  const int32_t last = parameters.Number(2);
  // The range must lie within the margins and be exactly as wide as the screen, otherwise nothing
  // happens. With 80 columns, 10 to 89 is taken and 10 to 90 is ignored.
  if (first >= LeftMargin() && last <= RightMargin() && last - first + 1 == Columns()) {
    ScrollWindowTo(first);
    PlaceCursor(Row(), Column());
  }
}

void DGEmEx::OnAnsiTerminalReport() {
  if (!Class400()) return;
  SendText(DataBits == kEightBits ? u"\x1b[52;02;4;25x" : u"\x1b[52;01;4;25x");
}

// ---- the window and the margins ------------------------------------------------------------------

void DGEmEx::OnAnsiWindowRight(const ControlParameters& parameters) {
  if (Class400()) MoveWindowBy(parameters.CountAt(0));
}

void DGEmEx::OnAnsiWindowLeft(const ControlParameters& parameters) {
  if (Class400()) MoveWindowBy(-parameters.CountAt(0));
}

void DGEmEx::OnAnsiMargins(const ControlParameters& parameters) {
  if (!Class400()) return;
  if (parameters.Number(0) == 1) {
    const int32_t left = parameters.CountAt(1);
    const int32_t right = parameters.CountAt(2);
    // The alternate margins receive the pair before the check, so they get it even when the
    // current margins are left alone.
    SetAlternateMargins(left - 1, right - 1);
    if (right > kImageColumns || right < left) return;
    SetMargins(left - 1, right - 1);
    SetCursorColumn(LeftMargin());
    PlaceCursor(Row(), Column());
  } else if (parameters.Number(0) == 2) {
    // What RS F Z gives back is the alternate margins.
    marginsBeforeLeft_ = AlternateLeftMargin();
    // Both values must be kept before TemporaryMargins is called, as they are what is given back
    // later.
    marginsBeforeRight_ = AlternateRightMargin();
    const int32_t left = parameters.CountAt(2) - 1;
    const int32_t right = parameters.CountAt(3) - 1;
    TemporaryMargins(parameters.Number(1), left, right);
    if (left < right) {
      SetCursor(Row(), LeftMargin());
      PlaceCursor(Row(), Column());
    }
  }
}

// ---- modes ------------------------------------------------------------------------------------------

void DGEmEx::ModeProtect(bool set) { SetProtectEnabled(!set); }
// Setting this mode turns scrolling off in favour of looping, and resetting it brings scrolling
// back. The protect, scrolling and margin-free modes are likewise inverted.
void DGEmEx::ModeRoll(bool set) { SetRollMode(set ? kRollLoop : kRollScroll); }
void DGEmEx::ModeBlink(bool set) {
  // Modes filters only resets by class, so sets need this check of their own.
  if (Class400()) SetBlinkSuppressed(set);
}
void DGEmEx::ModeScrolling(bool set) {
  if (Class400()) SetHorizontalScrolling(!set);
}
void DGEmEx::ModeTerminal(bool set) {
  if (!set) ApplyTerminalMode(kDgTerminal);
}
void DGEmEx::ModeMarginFree(bool set) { SetMarginFree(!set); }

void DGEmEx::Modes(const ControlParameters& parameters, bool set) {
  struct Mode {
    bool marked;
    int32_t number;
    void (DGEmEx::*apply)(bool set);
  };
  // "<" marks the private modes; 0 and < 4 change nothing.
  static constexpr Mode kModes[] = {
      {false, 6, &DGEmEx::ModeProtect},   {true, 0, &DGEmEx::ModeRoll},      {true, 1, &DGEmEx::ModeBlink},
      {true, 2, &DGEmEx::ModeScrolling}, {true, 3, &DGEmEx::ModeTerminal}, {true, 5, &DGEmEx::ModeMarginFree},
  };
  for (int32_t i = 0; i < parameters.count && static_cast<size_t>(i) < parameters.records.size(); ++i) {
    const SequenceParam& record = parameters.records[static_cast<size_t>(i)];
    // The mark belongs to a single parameter, the one right after "<". In CSI < 0 ; 1 h the 0 is
    // marked, but the 1 follows ";" and matches no entry.
    const bool marked = record.start > 0 && parameters.sequence[static_cast<size_t>(record.start) - 1] == u'<';
    const int32_t number = parameters.Number(i);
    // The way back to DG mode is open in every personality; the other
    // resets act in the 400 class.
    if (!set && !Class400() && !(marked && number == 3)) continue;
    for (const Mode& mode : kModes)
      if (mode.marked == marked && mode.number == number) (this->*mode.apply)(set);
  }
}

void DGEmEx::OnAnsiSetModes(const ControlParameters& parameters) { Modes(parameters, true); }

void DGEmEx::OnAnsiResetModes(const ControlParameters& parameters) { Modes(parameters, false); }

// The value is unused; the parameter is there to fit the operation table's member pointer type.
void DGEmEx::CursorSteady(int32_t) { SetCursorType(1, 0, 1); }
void DGEmEx::DataBitsCode(int32_t code) {
  if (!Class400()) return;
  if (code == 0) SetDataBits(kSevenBits);
  if (code == 1) SetDataBits(kEightBits);
}

// CSI … v takes its parameters in pairs, the first of each the operation.
void DGEmEx::OnAnsiCursorAndData(const ControlParameters& parameters) {
  struct Operation {
    int32_t number;
    void (DGEmEx::*apply)(int32_t value);
  };
  static constexpr Operation kOperations[] = {
      {0, &DGEmEx::CursorSteady}, {2, &DGEmEx::DataBitsCode}, {3, &DGEmEx::CursorTypeCode}};
  // Stepping by two keeps operation and value together: CSI 2 ; 1 ; 3 ; 0 v selects eight data
  // bits, then passes 0 to CursorTypeCode. The value of the last pair may be omitted, so Number
  // must accept an index past the count.
  for (int32_t i = 0; i < std::max(parameters.count, 1); i += 2)
    for (const Operation& operation : kOperations)
      if (operation.number == parameters.Number(i)) (this->*operation.apply)(parameters.Number(i + 1));
}

void DGEmEx::OnAnsiCursorOff() {
  // The same pair of -1 arguments is passed for off and on, so the two calls differ only in the
  // first.
  if (Of460To470()) SetCursorType(0, -1, -1);
}

void DGEmEx::OnAnsiCursorOn() {
  if (Of460To470()) SetCursorType(1, -1, -1);
}

}  // namespace ql::termdg
