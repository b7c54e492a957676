// The DG-mode control functions: cursor moves and addressing, erasing,
// the attributes and colours, the width, protection, margins, the window,
// the character sets, the saved states and graphics.
#include <algorithm>
#include <array>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termdg/dgemex.h"
#include "termdg/dgencodings.h"

namespace ql::termdg {

// Turns decoded control functions into changes of the cursor, the image, the window and the
// display, with class and personality tests deciding which of them take effect. Handlers that move
// the cursor set its logical position first and place the display's cursor last, since the window
// may move in between. Commands longer than their parameters collect the rest one character at a
// time: a static hook reaches the emulation through the session, and a step counter tells what the
// next character means. Colour mode and temporary margins keep values that their ending commands
// read back. Reports return through the session, as text or as raw characters.
bool DGEmEx::SaveGroup() const {
  const int32_t p = Personality();
  return p == 411 || p == 412 || p == 461 || p == 462 || p == 470;
}

void DGEmEx::OnBell() { Session().Beep(); }

void DGEmEx::OnCursorHome() {
  if (Class400()) Home();
}

// The 400 class returns to the left margin and then skips protected cells, so the column can end
// up right of the margin. That is why PlaceCursor reads the position again instead of using the
// margin.
void DGEmEx::OnCarriageReturn() {
  if (Class400()) {
    SetCursorColumn(LeftMargin());
    SkipProtectedForward(Row(), Column());
  } else {
    SetCursor(Row(), 0);
  }
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnNewLine() {
  if (Class400()) {
    SetCursorColumn(LeftMargin());
  } else {
    SetCursor(Row(), 0);
  }
  // The column is already set when the row changes, and no protected cells are skipped here,
  // unlike in OnCarriageReturn.
  LineDown(1, RollMode());
}

// Every personality addresses the cursor; the 200 class on its display
// alone.
void DGEmEx::OnCursorAddress(const ControlParameters& parameters) {
  const uint16_t c = ParameterChar(parameters, 0);
  const uint16_t r = ParameterChar(parameters, 1);
  // Coordinates count from the margins: with the left margin at 10, a column character of 5
  // addresses column 15. kKeepCoordinate leaves that axis where it is and adds no margin.
  int32_t column = c == kKeepCoordinate ? Column() : c + LeftMargin();
  int32_t row = r == kKeepCoordinate ? Row() : r + TopMargin();
  // The column is held between the margins but the row only within the screen, so an address can
  // reach rows below the bottom margin.
  column = std::clamp(column, LeftMargin(), RightMargin());
  row = std::clamp(row, 0, Rows() - 1);
  // An address to the cell after the pending run (the next field of a
  // repainted row) keeps the run: the row goes to the display whole.
  SettleRunBefore(row, column);
  SetCursor(row, column);
  if (Class400() && HorizontalScrolling()) {
    if (column < WindowLeft()) {
      PlaceWindow(column);
    } else if (column > WindowLeft() + Columns() - 1) {
      if (column < 83) {
        PlaceWindow(column);
      } else {
        ScrollWindowTo(column);
      }
    }
    // PlaceWindow is not relied on to bring the column into view; if it is still outside,
    // ScrollWindowTo follows. A window at 20 that is 80 wide shows columns 20 to 99.
    if (column < WindowLeft() || column > WindowLeft() + Columns() - 1) ScrollWindowTo(column);
  }
  // A run of addresses and text places the display's cursor once, where
  // the last of them leaves it.
  PlaceCursorLater();
}

void DGEmEx::OnEraseScreen() {
  if (!Class400()) {
    EraseDisplay(EraseExtent::kAll, CurrentAttribute());
    SetCursor(0, 0);
    PlaceCursor(0, 0);
    return;
  }
  // The cursor goes to the corner of the margins, but the erase below starts at row 0, so rows
  // above the top margin are cleared too. Rows below the bottom margin stay.
  SetCursor(TopMargin(), LeftMargin());
  ClearAttributeBits();
  SetCurrentColours({});
  EraseImageRows(0, BottomMargin());
  ScrollWindowTo(Column());
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnEraseLine() {
  if (!Class400()) {
    EraseLine(EraseExtent::kToEnd, CurrentAttribute());
    return;
  }
  // The pending run is flushed before the cells are erased, so that its text cannot land on the
  // blanks afterwards. Cells right of the margin keep their content.
  FlushRun();
  EraseImageCells(Row(), Column(), RightMargin());
  RedrawRowFromCursor();
}

void DGEmEx::OnBlinkEnable() {
  if (Class400()) SetBlinkSuppressed(false);
}

void DGEmEx::OnBlinkDisable() {
  if (Class400()) SetBlinkSuppressed(true);
}

void DGEmEx::OnReadCursorAddress() {
  if (!Class400()) return;
  // The column is the one on the display, not in the image, and both values count from the
  // margins. The masks keep 7 bits of the column and 8 of the row, so column 130 with the left
  // margin at 0 is reported as 2.
  const std::array<char16_t, 3> answer = {
      kUs, static_cast<char16_t>((ScreenColumn() - LeftMargin()) & 127),
      static_cast<char16_t>((Row() - TopMargin()) & 0xFF)};
  SendRawBytes({answer.data(), answer.size()});
}

// RS A and RS B in the D470: a colour code clears the colour byte the
// command names and keeps what the colour mode's end gives back; "d" ends
// it.
void DGEmEx::Colour(const ControlParameters& parameters, bool background) {
  if (!Is470()) return;
  const uint16_t c = ParameterChar(parameters, 0);
  CellAttr entry = AttributeEntry(0);
  // The colour codes run from 0x31 to 0x3F; '0' is not among them and has no effect.
  if (c >= u'1' && c <= u'?') {
    DgColours colours = CurrentColours();
    (background ? colours.first : colours.second) = 0;
    SetCurrentColours(colours);
    // The values are kept after one colour byte has been cleared, so the end of the mode gives
    // back the cleared byte. Another colour code replaces everything kept here.
    colourSavedAttribute_ = CurrentAttribute();
    colourSavedColours_ = colours;
    colourSavedEntryFlags_ = entry.flags;
    SetColourMode(true);
    SetAttributeEntry(0, {entry.flags, colours.first, colours.second});
  } else if (c == u'd' && ColourMode()) {
    ClearAttributeBits();
    SetAttributeBits(colourSavedAttribute_, true);
    SetCurrentColours(colourSavedColours_);
    // Entry 0 gets its kept flags back, but its colours become 0 and 15, the pair OnAttributeTable
    // also gives its entries.
    SetAttributeEntry(0, {colourSavedEntryFlags_, 0, 15});
  }
}

void DGEmEx::OnReadModelId() {
  struct Model {
    int32_t personality;
    char16_t model;
    char16_t version;
  };
  static constexpr Model kModels[] = {
      {210, u'(', u'Y'}, {211, u'(', u'y'}, {216, u'e', u'Y'}, {217, u'e', u'Y'},
      {410, u'*', u'Y'}, {460, u'*', u'y'}, {411, u'0', u'Y'}, {461, u'0', u'y'},
      {412, u'f', u'Y'}, {462, u'f', u'y'}, {470, u',', u'y'},
  };
  const auto* model = std::find_if(std::begin(kModels), std::end(kModels),
                                   [&](const Model& m) { return m.personality == Personality(); });
  if (model == std::end(kModels)) return;
  // Personality 210 has a fixed data byte; the others choose by the word length. Personality 411
  // with eight data bits answers RS, 'o', '#', '0', 0x5D, 'Y'. One that is not in the table has
  // already returned without an answer.
  const char16_t data = Personality() == 210 ? char16_t{0x45} : DataBits == kEightBits ? char16_t{0x5D} : char16_t{0x4D};
  const std::array<char16_t, 6> answer = {kRs, u'o', u'#', model->model, data, model->version};
  SendRawBytes({answer.data(), answer.size()});
}

void DGEmEx::OnScrollUp() {
  if (Class400()) ScrollMarginRows(1, true);
}

void DGEmEx::OnScrollDown() {
  if (Class400()) ScrollMarginRows(1, false);
}

void DGEmEx::OnInsertCharacter() { InsertCharacter(); }

void DGEmEx::OnDeleteCharacter() { DeleteCharacter(); }

void DGEmEx::OnGraphicsOf460(const ControlParameters&) {
  if (Personality() == 460 || Personality() == 470) NoteGraphics();
}

void DGEmEx::OnShiftOut() {
  if (Not210()) ShiftOut();
}

void DGEmEx::OnShiftIn() {
  if (Not210()) ShiftIn();
}

void DGEmEx::OnReset() {
  if (Class400()) FullReset();
}

// ---- window definitions, margins and the graphics pattern: further
// characters through the next-character hook -------------------------------------

void DGEmEx::OnWindowDefinitions(const ControlParameters& parameters) {
  if (!Class400()) return;
  windowRows_ = 0;
  // The parameter gives the high nibble of the first window's row count and the next character the
  // low one: '1' (0x31) gives 0x10, and '8' (0x38) after it makes 24 rows.
  windowCount_ = (ParameterChar(parameters, 0) & 15) << 4;
  windowStep_ = 0;
  Session().SetNextCharHook(&WindowDefinitionHook);
}

void DGEmEx::WindowDefinitionHook(EmulSession& session, uint8_t character) {
  // The hook has no object of its own, so this relies on the session's emulation being the DGEmEx
  // that installed it.
  static_cast<DGEmEx*>(session.Emulation())->TakeWindowDefinition(character);
}

void DGEmEx::TakeWindowDefinition(uint8_t character) {
  switch (windowStep_) {
    case 0:
      // The count's low nibble: the window's rows.
      windowCount_ |= character & 15;
      // Rows add up over the windows and stop at the screen's height: 10 and then 20 on a screen
      // of 24 rows give 24, which ends the list at the next step.
      windowRows_ = std::min(windowRows_ + windowCount_, Rows());
      windowStep_ = 1;
      break;
    case 1:
      // A character of the definition that changes nothing here.
      if (windowRows_ == Rows() || windowCount_ == 0) {
        // Returning without setting the hook again gives the next character back to normal
        // processing.
        EndWindowDefinitions();
        return;
      }
      windowStep_ = 2;
      break;
    default:
      // The next window's high nibble replaces the whole old count, so that step 0 can simply OR
      // in the low nibble.
      windowCount_ = (character & 15) << 4;
      windowStep_ = 0;
      break;
  }
  Session().SetNextCharHook(&WindowDefinitionHook);
}

void DGEmEx::EndWindowDefinitions() {
  windowStep_ = 0;
  PlaceCursor(0, 0);
  SetCursorRow(0);
  SetCursorColumn(LeftMargin());
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnMargins(const ControlParameters& parameters) {
  if (!Class400()) return;
  const uint16_t c1 = ParameterChar(parameters, 0);
  // The nibbles are collected in the alternate margins, so the active ones stay in force until the
  // command is complete. Nibbles 1, 4, 4 and 15 make a left margin of 20 and a right margin of 79.
  SetAlternateMargins((c1 & 15) << 4, AlternateRightMargin());
  if (c1 > 160) return;
  marginStep_ = 0;
  Session().SetNextCharHook(&MarginHook);
}

void DGEmEx::MarginHook(EmulSession& session, uint8_t character) {
  static_cast<DGEmEx*>(session.Emulation())->TakeMargin(character);
}

void DGEmEx::TakeMargin(uint8_t character) {
  switch (marginStep_) {
    case 0: {
      const int32_t left = AlternateLeftMargin() + (character & 15);
      SetAlternateMargins(left, AlternateRightMargin());
      // A left margin on or beyond the last image column ends the collection with the active
      // margins untouched.
      if (left >= kImageColumns - 1) return;
      marginStep_ = 1;
      break;
    }
    case 1:
      SetAlternateMargins(AlternateLeftMargin(), (character & 15) << 4);
      marginStep_ = 2;
      break;
    default:
      SetAlternateMargins(AlternateLeftMargin(), AlternateRightMargin() + (character & 15));
      marginStep_ = 0;
      // The last nibble is in, so the active margins change only now, and the hook is not set
      // again.
      ApplyCollectedMargins();
      return;
  }
  Session().SetNextCharHook(&MarginHook);
}

void DGEmEx::ApplyCollectedMargins() {
  // Margins that cross or leave the image are refused, and then neither the window nor the cursor
  // moves.
  if (!TakeAlternateMargins()) return;
  ScrollWindowTo(LeftMargin());
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnGraphicsPattern(const ControlParameters& parameters) {
  // The pattern is swallowed without being drawn. If its first character is already NUL it is
  // over, and a hook set then would swallow the commands that follow.
  if (Of460To470() && ParameterChar(parameters, 0) != 0) Session().SetNextCharHook(&PatternHook);
}

// Every character up to and including the next NUL belongs to the pattern.
void DGEmEx::PatternHook(EmulSession& session, uint8_t character) {
  if (character != 0) session.SetNextCharHook(&PatternHook);
}

// ---- the window ------------------------------------------------------------------

void DGEmEx::OnWindowRight(const ControlParameters& parameters) {
  if (Class400()) MoveWindowBy(HexPair(ParameterChar(parameters, 0), ParameterChar(parameters, 1)));
}

void DGEmEx::OnWindowLeft(const ControlParameters& parameters) {
  if (Class400()) MoveWindowBy(-HexPair(ParameterChar(parameters, 0), ParameterChar(parameters, 1)));
}

void DGEmEx::OnHorizontalScrollOff() {
  if (Class400()) SetHorizontalScrolling(false);
}

void DGEmEx::OnHorizontalScrollOn() {
  if (Class400()) SetHorizontalScrolling(true);
}

// The window moves so that the columns first to last show.
void DGEmEx::OnShowColumns(const ControlParameters& parameters) {
  if (!Class400() || !HorizontalScrolling()) return;
  const int32_t first = HexPair(ParameterChar(parameters, 0), ParameterChar(parameters, 1));
  const int32_t last = std::min(HexPair(ParameterChar(parameters, 2), ParameterChar(parameters, 3)), kImageColumns - 1);
  const int32_t width = Columns();
  int32_t column = Column();
  if (first < WindowLeft()) {
    PlaceWindow(first);
    column = std::min(column, WindowLeft() + width - 1);
  } else if (last > WindowLeft() + width - 1) {
    // A range narrower than the window is aligned to its right edge: with the window at 0 and 80
    // columns wide, a request for 70 to 99 puts the left edge at 20. A range that fills or exceeds
    // the window starts at its first column instead, and its end may stay hidden.
    if (last - first < width - 1) {
      PlaceWindow(last - width + 1);
      // A cursor the window has left behind goes to the first requested column, 70 in that
      // example, and not to the window's edge.
      if (column < WindowLeft()) column = first;
    } else {
      PlaceWindow(first);
      column = std::min(column, WindowLeft() + width - 1);
    }
  }
  SetCursor(Row(), column);
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnCursorToTopRow() {
  if (!Class400()) return;
  SetCursorRow(0);
  SetCursorColumn(LeftMargin());
  SkipProtectedForward(Row(), Column());
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnCursorPosition(const ControlParameters& parameters) {
  if (!Class400()) return;
  // These are image positions, unlike those of OnCursorAddress, which count from the margins; the
  // column is still held between the margins.
  const int32_t column = std::clamp(NibblePair(ParameterChar(parameters, 0), ParameterChar(parameters, 1)),
                                    LeftMargin(), RightMargin());
  const int32_t row = std::min(NibblePair(ParameterChar(parameters, 2), ParameterChar(parameters, 3)), Rows() - 1);
  SetCursor(row, column);
  ScrollWindowTo(column);
  PlaceCursor(Row(), Column());
}

// ---- erasing and editing -------------------------------------------------------------

void DGEmEx::OnClearAndHome() {
  if (Class400()) ClearAndHome();
}

void DGEmEx::OnEraseUnprotected() {
  if (Class400()) {
    // The erase runs from the cursor to the bottom and right margins, with the following rows
    // starting at the left margin. Protected cells stay while protection is enabled.
    EraseCells(Row(), Column(), LeftMargin(), BottomMargin(), RightMargin(), true, false);
  } else {
    EraseDisplay(EraseExtent::kToEnd, CurrentAttribute());
  }
}

void DGEmEx::OnInsertLine() { InsertLine(false); }
void DGEmEx::OnInsertLineInMargins() { InsertLine(true); }
void DGEmEx::OnDeleteLine() { DeleteLine(false); }
void DGEmEx::OnDeleteLineInMargins() { DeleteLine(true); }

void DGEmEx::OnFillScreen(const ControlParameters& parameters) {
  if (!Class400()) return;
  const char16_t shown = Session().TranslateChar(ParameterChar(parameters, 0));
  // A translation of 0 gives no character to show, so blanks fill the image instead.
  FillImage(shown == 0 ? ScreenOperations::kBlank : shown);
  SetCursor(TopMargin(), LeftMargin());
  ScrollWindowTo(LeftMargin());
  PlaceCursor(Row(), Column());
}

// The attribute bits of `count` image cells from the cursor, along the rows
// between the margins and not past the bottom margin: a bit in both masks
// toggles, in the set mask alone is set, in the other alone is cleared.
void DGEmEx::ChangeAttributes(int32_t count, uint32_t set, uint32_t other) {
  if (!Class400() || ColourMode()) return;
  set &= kDgAttributeBits;
  other &= kDgAttributeBits;
  int32_t row = Row();
  int32_t column = Column();
  for (int32_t i = 0; i < count && row <= BottomMargin(); ++i) {
    const uint32_t word = ImageCode(row, column);
    // With a word of 1, a set mask of 3 and an other mask of 1, the left side gives 3 and the
    // right side 1, so the result is 2: bit 0 toggled off and bit 1 was set.
    const uint32_t changed = ((word & ~other) | set) ^ (word & set & other);
    SetAttributeWord(row, column, (word & ~kDgAttributeBits) | (changed & kDgAttributeBits));
    if (++column > RightMargin()) {
      column = LeftMargin();
      ++row;
    }
  }
  // The loop works on copies, so Row() is still the first row changed. After a wrap, row can stand
  // one past the bottom margin and is limited to the screen.
  RedrawWindow(Row(), 0, Row(), WindowLeft(), std::min(row, Rows() - 1), WindowLeft() + Columns() - 1);
}

void DGEmEx::OnChangeAttributes(const ControlParameters& parameters) {
  const int32_t count =
      NibbleTriple(ParameterChar(parameters, 0), ParameterChar(parameters, 1), ParameterChar(parameters, 2));
  ChangeAttributes(count, ParameterChar(parameters, 3), ParameterChar(parameters, 4));
}

// ---- widths, protection, modes --------------------------------------------------------

void DGEmEx::OnNarrow() {
  if (!Class400()) return;
  // SetColumns can move the window but does not place the cursor, so that follows here. The
  // margins stay as they are, unlike in ToggleColumns.
  SetColumns(kNarrow);
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnWide() {
  if (!Class400()) return;
  SetColumns(kWide);
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnProtectOn() {
  if (Class400()) SetProtectOn(true);
}

void DGEmEx::OnProtectOff() {
  if (Class400()) SetProtectOn(false);
}

void DGEmEx::OnProtectEnable() {
  if (Class400()) SetProtectEnabled(true);
}

void DGEmEx::OnProtectDisable() {
  if (Class400()) SetProtectEnabled(false);
}

void DGEmEx::CursorTypeCode(int32_t code) {
  struct Type {
    int32_t visible;
    int32_t blink;
    int32_t shape;
  };
  static constexpr Type kTypes[] = {{0, -1, -1}, {1, 1, 3}, {1, 0, 1}, {1, 1, 1}};
  // The nibble can also carry 4 to 15, which have no entry and are ignored.
  if (code < 0 || code >= static_cast<int32_t>(std::size(kTypes))) return;
  const Type& type = kTypes[code];
  SetCursorType(type.visible, type.blink, type.shape);
}

void DGEmEx::OnCursorType(const ControlParameters& parameters) {
  if (Class400()) CursorTypeCode(ParameterChar(parameters, 0) & 15);
}

void DGEmEx::OnSelectSet(const ControlParameters& parameters) {
  if (Not210()) SelectSet(ParameterChar(parameters, 0), ParameterChar(parameters, 1));
}

void DGEmEx::OnDataBits(const ControlParameters& parameters) {
  if (!Not210()) return;
  const uint16_t digit = ParameterChar(parameters, 0);
  if (digit == u'0') SetDataBits(kSevenBits);
  if (digit == u'1') SetDataBits(kEightBits);
}

void DGEmEx::TemporaryMargins(int32_t row, int32_t left, int32_t right) {
  // An empty or reversed range is refused before anything changes, the scrolling mode included.
  if (left >= right) return;
  SetHorizontalScrolling(false);
  // The row stays if it is given as 255 or lies below the bottom margin; one above the top margin
  // becomes the top margin.
  if (row != 255 && row <= BottomMargin()) SetCursorRow(std::max(row, TopMargin()));
  // A left edge beyond the alternate right margin leaves no room, so each pair of margins shrinks
  // to the single column of its own right margin.
  if (left > AlternateRightMargin()) {
    SetAlternateMargins(AlternateRightMargin(), AlternateRightMargin());
    SetMargins(RightMargin(), RightMargin());
  } else {
    // A right edge past the alternate one is not taken: with both right margins at 79, a request
    // for 10 to 100 gives 10 to 79.
    const bool rightWithin = right <= AlternateRightMargin();
    SetAlternateMargins(left, rightWithin ? right : AlternateRightMargin());
    SetMargins(left, rightWithin ? right : RightMargin());
  }
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnTemporaryMargins(const ControlParameters& parameters) {
  if (!Class400()) return;
  // The margins must be noted before TemporaryMargins changes them. There is room for one pair, so
  // each further command overwrites it.
  marginsBeforeLeft_ = LeftMargin();
  marginsBeforeRight_ = RightMargin();
  TemporaryMargins(NibblePair(ParameterChar(parameters, 0), ParameterChar(parameters, 1)),
                   NibblePair(ParameterChar(parameters, 2), ParameterChar(parameters, 3)),
                   NibblePair(ParameterChar(parameters, 4), ParameterChar(parameters, 5)));
}

void DGEmEx::OnRestoreMargins() {
  if (!Class400()) return;
  SetHorizontalScrolling(true);
  SetMargins(marginsBeforeLeft_, marginsBeforeRight_);
  // The alternate margins follow the restored ones and do not return to values of their own.
  SetAlternateMargins(LeftMargin(), RightMargin());
  ScrollWindowTo(Column());
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnStartPrinting() {
  if (Class400()) SetPrinting(true);
}

void DGEmEx::OnAttributeTable(const ControlParameters& parameters) {
  if (!Is470()) return;
  const uint16_t c1 = ParameterChar(parameters, 0) & 15;
  if (c1 > 6 || (ParameterChar(parameters, 1) & 15) > 2) return;
  static constexpr uint32_t kCodes[] = {0, 0, 4, 1, 2, 8};
  // Values 0, 1 and 6 all give code 0, the last because it lies past the table's end, and reset
  // eight entries below. Value 2 gives code 4, which clears the flags of entries 4 to 7 and 12 to
  // 15.
  const uint32_t code = c1 < std::size(kCodes) ? kCodes[c1] : 0;
  const auto plain = [](uint32_t flags) { return CellAttr{flags, 0, 15}; };
  if (code == 0) {
    static constexpr uint32_t kFlags[] = {0, 0x80, 0x7F, 0xFF, 0, 0x80, 0x7F, 0xFF};
    for (uint32_t entry = 0; entry < std::size(kFlags); ++entry) SetAttributeEntry(entry, plain(kFlags[entry]));
    return;
  }
  // The entries whose value has the code's bit lose their flags.
  for (uint32_t entry = 0; entry < 16; ++entry)
    if (entry & code) SetAttributeEntry(entry, plain(0));
}

void DGEmEx::OnPushState() {
  if (SaveGroup()) PushState();
}

void DGEmEx::OnPopState() {
  if (!SaveGroup()) return;
  // Restoring can change the margins and scroll the window, so the display's cursor is placed
  // again afterwards.
  PopState();
  PlaceCursor(Row(), Column());
}

// ---- graphics and the display's cursor ---------------------------------------------------

void DGEmEx::OnGraphicsOf470() {
  if (Is470()) NoteGraphics();
}

void DGEmEx::OnGraphicsOf460Group() {
  if (Of460To470()) NoteGraphics();
}

void DGEmEx::OnDisplayCursorHome() {
  if (Is470()) PlaceCursor(0, 0);
}

void DGEmEx::OnCursorOn() {
  if (Is470()) SetCursorType(1, -1, -1);
}

void DGEmEx::OnCursorOff() {
  if (Is470()) SetCursorType(0, -1, -1);
}

// ---- reports --------------------------------------------------------------------------------

void DGEmEx::SendText(std::u16string_view text) {
  Session().SendChars(text.data(), text.size(), EmulSession::kSourceAnswer);
}

void DGEmEx::SendRawBytes(std::u16string_view bytes) {
  Session().SendRaw(bytes.data(), bytes.size(), EmulSession::kSourceAnswer);
}

void DGEmEx::OnReadWindowPosition() {
  if (!Class400()) return;
  // The column goes out as two characters, high nibble first: column 20 (0x14) sends the nibbles 1
  // and 4. OnReadCursorPosition packs its values the same way.
  const std::array<char16_t, 5> answer = {kRs, u'o', u':', NibbleChar(WindowLeft() >> 4), NibbleChar(WindowLeft())};
  SendText({answer.data(), answer.size()});
}

void DGEmEx::OnReadCursorPosition() {
  if (!Class400()) return;
  const std::array<char16_t, 7> answer = {kRs,
                                          u'o',
                                          u'8',
                                          NibbleChar(Column() >> 4),
                                          NibbleChar(Column()),
                                          NibbleChar(Row() >> 4),
                                          NibbleChar(Row())};
  SendText({answer.data(), answer.size()});
}

void DGEmEx::OnReadSaveDetails() {
  // The escape is RS, 0x1E, and ends before 'o', which is no hex digit. The answer is fixed and
  // does not depend on what is saved.
  if (SaveGroup()) SendRawBytes(u"\x1eo9_^");
}

void DGEmEx::OnReadCursorAttributes() {
  if (!Is470()) return;
  const CursorDetailsRecord details = CursorDetails();
  const std::array<char16_t, 8> answer = {kRs,
                                          u'o',
                                          u',',
                                          details.visible ? u'1' : u'0',
                                          details.blink ? u'1' : u'0',
                                          details.shape == 3 ? u'1' : u'0',
                                          u'0',
                                          u'\r'};
  SendText({answer.data(), answer.size()});
}

}  // namespace ql::termdg
