// The screen operations: host text and the three mode writers, attribute
// markers and character attributes, erasing, inserting and deleting, the
// character sets in the display map, line-drawing boxes, line sizes and
// the screen size.
#include <algorithm>
#include <array>

#include "api/cellattr.h"
#include "emulbase/cellshadow.h"
#include "termp12/termp12.h"
#include "termp12/termp12sequences.h"

namespace ql::termp12 {
namespace {

// Puts host text and the effects of screen controls on the display while keeping a flag byte per
// cell (marker, attribute code, protection) in step with it. WriteText sends text on as a run or
// through PutChar, which translates a character and calls the current writer through writer_.
// Erasing and shifting change screen_ and cellFlags_ together; the flags are indexed by row *
// columns_ + column, so a new width has to lay them out again. KeepOnWrite sets a state that
// outlasts one write, so the methods that turn it on turn it off before they return. The status
// line has its own column and flags.
constexpr CellAttr kPlain{0, 0, 15};
// The writes that follow change the characters only, or the attributes
// only.
constexpr bool kKeep = true;

// The ANSI flags of each 4-bit host attribute (blink, underline, reverse,
// emphasis as bold).
constexpr uint32_t kAnsiHostFlags[16] = {0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23};

// Box characters by their directions: 1 down, 2 right, 4 left, 8 up.
constexpr char16_t kBoxCharTable[16] = {0,      0,      0,      0x250C, 0,      0x2510, 0x2500, 0x252C,
                                        0,      0x2502, 0x2514, 0x251C, 0x2518, 0x2524, 0x2534, 0x253C};
constexpr char16_t kHorizontal = 0x2500;
constexpr char16_t kVertical = 0x2502;

// Finds the directions of a box character by searching the table: 0x2502 gives 9, down and up. A
// character that is no box character gives 0, so it adds no lines to a merge.
int32_t BoxMask(char16_t ch) {
  for (int32_t mask = 0; mask < 16; ++mask)
    if (kBoxCharTable[mask] != 0 && kBoxCharTable[mask] == ch) return mask;
  return 0;
}

}  // namespace

// ---- host text -------------------------------------------------------------------

void TermP12::WriteText(const char16_t* text, int32_t count) {
  // The writers index cellFlags_ at the cursor without a check of their own, so nothing may pass
  // while the flags are empty.
  if (!started_ || cellFlags_.empty()) return;
  // The printer gets the host's characters before any translation. With transparent printing they
  // go there alone and the screen stays as it is.
  if (printerEcho_ || transparentPrint_) printer_.Write(text, static_cast<size_t>(count));
  if (transparentPrint_) return;
  for (int32_t i = 0; i < count; ++i) {
    const char16_t c = text[i];
    // The run is tried first at each position, and 0 means this character takes the slow way.
    if (const int32_t written = WriteAnsiRun(text + i, count - i); written > 0) {
      // The loop adds the last step itself: a run of 5 taken at i = 3 leaves 7 here, and the next
      // round starts at 8.
      i += written - 1;
    } else if (Ansi() || c < 0x80 || c > 0x9F) {
      // Insert mode opens the gap at the cursor before the character is written into it;
      // ShiftCells makes it two cells on a double-width row.
      if (insertMode_) ShiftCells(1, ShiftDirection::kTowardEnd);
      PutChar(c);
    } else {
      // Outside ANSI mode 0x80-0x9F are attribute codes, of which the bits under kCodeMask count.
      SetEmbeddedAttribute(static_cast<uint8_t>(c & kCodeMask));
    }
  }
}

// A run of text on a single-width row in ANSI mode, up to the cell before
// the last column (where the wrap is deferred), in one write: what
// WriteCharAnsi does a character at a time. The number of characters
// taken; 0 when the run cannot go that way.
int32_t TermP12::WriteAnsiRun(const char16_t* text, int32_t count) {
  // Each of these states needs the character-at-a-time way: another row, a shift before each
  // character, a set used once, or a wrap to carry out first.
  if (!Ansi() || statusMode_ || insertMode_ || singleShift_ >= 0 || pendingWrap_ != 0) return 0;
  // The last column is left to WriteCharAnsi, which sets the deferred wrap there. At column 70 of
  // 80 the room is 9, columns 70 to 78, and the cursor ends on 79.
  const int32_t room = std::min(count, columns_ - 1 - column_);
  if (room < 2 || DoubleWidthRow(row_)) return 0;
  int32_t taken = 0;
  for (; taken < room; ++taken) {
    const char16_t c = text[taken];
    if (c < 0x20 || c > 0x7E) break;
    const char16_t shown = Session().TranslateChar(c);
    // An untranslatable character ends the run; PutChar then meets it and drops it.
    if (shown == 0) break;
    runText_[static_cast<size_t>(taken)] = shown;
  }
  if (taken < 2) return 0;
  // Holds the host's character, not the translated one, just as PutChar does.
  lastPrintable_ = text[taken - 1];
  screen_.WriteRun(row_, column_, runText_.data(), taken, ansiAttribute_);
  const auto first = cellFlags_.begin() + CursorIndex();
  // Only the protection bit is replaced; marker and code bits stay as WriteCharAnsi leaves them.
  const uint8_t protection = writeProtected_ ? kProtectedCell : 0;
  std::for_each(first, first + taken, [protection](uint8_t& cell) {
    cell = static_cast<uint8_t>((cell & ~kProtectedCell) | protection);
  });
  MoveCursor(row_, column_ + taken);
  return taken;
}

// Translates one character and passes it to the writer of the mode. A single shift maps this
// character through its own set and is used up even if the result is 0; codes from 128 are lowered
// first, so 0xE1 is looked up as 0x61. A result of 0 writes nothing and leaves the cursor where it
// is.
void TermP12::PutChar(char16_t c) {
  if (c >= 32 && c <= 126) lastPrintable_ = c;
  char16_t shown = 0;
  if (singleShift_ >= 0) {
    shown = charSets_[static_cast<size_t>(singleShift_)].Map(c < 128 ? c : static_cast<char16_t>(c - 128));
    singleShift_ = -1;
  } else {
    shown = Session().TranslateChar(c);
  }
  if (shown != 0) (this->*writer_)(shown);
}

// Writes a character that takes on the look of the field it falls in. The attributes already in
// the cell stay, because they were spread over the field when its marker was set, so
// defaultAttribute_ in the calls below does not show in the text.
void TermP12::WriteCharMcdp(char16_t ch) {
  uint8_t& flags = cellFlags_[static_cast<size_t>(CursorIndex())];
  if (flags & kMarkerCell) {
    // The marker goes and the field joins the one before it.
    flags &= static_cast<uint8_t>(~(kMarkerCell | kCodeMask));
    CellAttr joined = defaultAttribute_;
    if (CursorIndex() >= 2) {
      const int32_t previous = CursorIndex() - 1;
      Session().ReadCell(&joined, previous / columns_, previous % columns_);
    }
    // With its marker gone the field has no attribute of its own, so the cells up to the next
    // marker take the one read before it.
    SpreadFieldAttribute(CursorIndex(), joined);
  }
  screen_.KeepOnWrite(false, kKeep, false);
  if (statusMode_) {
    // statusWidth_ is the last column that takes text: with 80 columns it is 73, and characters
    // after that are dropped.
    if (statusColumn_ <= statusWidth_) {
      statusFlags_[static_cast<size_t>(statusColumn_)] = 0;
      screen_.WriteChar(kStatusRow, statusColumn_++, ch, defaultAttribute_);
    }
  } else {
    const bool wide = DoubleWidthRow(row_);
    // A character on a double-width row fills a pair of cells that starts on an even column, so
    // from column 7 the cursor steps back to 6.
    if (wide && (column_ & 1)) CursorLeft(1, End::kStop, End::kStop);
    screen_.WriteChar(row_, column_, ch, defaultAttribute_);
    // The index is taken again, since the step back may have moved the cursor to another cell than
    // the one tested at the top.
    uint8_t& cell = cellFlags_[static_cast<size_t>(CursorIndex())];
    cell = static_cast<uint8_t>((cell & ~(kProtectedCell | kCodeMask)) | (writeProtected_ ? kProtectedCell : 0));
    // Turned off before the cursor moves, so that a scroll at the end of the region is not written
    // with the old attributes kept.
    screen_.KeepOnWrite(false, false, false);
    CursorRight(wide ? 2 : 1, End::kNextLine, End::kRegion);
  }
  screen_.KeepOnWrite(false, false, false);
}

// Writes with the current ANSI attribute and defers the wrap: a character in the last column
// leaves the cursor there and notes the row in pendingWrap_, and only the next character moves on.
// A line of exactly 80 characters therefore does not move the cursor to the next row.
void TermP12::WriteCharAnsi(char16_t ch) {
  if (statusMode_) {
    if (statusColumn_ <= statusWidth_) screen_.WriteChar(kStatusRow, statusColumn_++, ch, ansiAttribute_);
    return;
  }
  if (pendingWrap_ & (kWrapOne | kWrapTwo)) {
    const bool one = (pendingWrap_ & kWrapOne) != 0;
    // The wrap is carried out only if the cursor still stands where it was noted, compared by the
    // row bits under kWrapRowMask and by column; after any other move it is forgotten.
    if ((row_ & kWrapRowMask) == (pendingWrap_ & kWrapRowMask) && column_ == columns_ - (one ? 1 : 2))
      CursorRight(one ? 1 : 2, End::kNextLine, End::kRegion);
  }
  pendingWrap_ = 0;
  const bool wide = DoubleWidthRow(row_);
  if (wide && (column_ & 1)) CursorLeft(1, End::kStop, End::kStop);
  uint8_t& cell = cellFlags_[static_cast<size_t>(CursorIndex())];
  cell = static_cast<uint8_t>((cell & ~kProtectedCell) | (writeProtected_ ? kProtectedCell : 0));
  screen_.WriteChar(row_, column_, ch, ansiAttribute_);
  // The last place to write is column 79 of 80 on a normal row and 78 on a double-width one, and
  // the two wrap bits tell them apart.
  if (column_ == columns_ - (wide ? 2 : 1)) {
    pendingWrap_ = static_cast<uint8_t>((row_ & kWrapRowMask) | (wide ? kWrapTwo : kWrapOne));
  } else {
    CursorRight(wide ? 2 : 1, End::kNextLine, End::kRegion);
  }
}

// Writes with writeAttribute_ and, while protection is enforced, keeps the cursor out of protected
// cells both before and after the character. The wrap is deferred as in ANSI mode, but with
// kWrapTwo for the last column, since this writer does not look at double width.
void TermP12::WriteCharMf40(char16_t ch) {
  if (statusMode_) {
    if (statusColumn_ <= statusWidth_) screen_.WriteChar(kStatusRow, statusColumn_++, ch, kPlain);
    return;
  }
  if (protectionEnforced_ && IsProtected(CursorIndex())) SkipProtected();
  if ((pendingWrap_ & kWrapTwo) && column_ == columns_ - 1 && (row_ & kWrapRowMask) == (pendingWrap_ & kWrapRowMask))
    CursorRight(1, End::kNextLine, End::kScroll);
  pendingWrap_ = 0;
  uint8_t& cell = cellFlags_[static_cast<size_t>(CursorIndex())];
  cell = static_cast<uint8_t>((cell & ~kProtectedCell) | (writeProtected_ ? kProtectedCell : 0));
  screen_.WriteChar(row_, column_, ch, writeAttribute_);
  if (column_ == columns_ - 1) {
    pendingWrap_ = static_cast<uint8_t>((row_ & kWrapRowMask) | kWrapTwo);
    return;
  }
  CursorRight(1, End::kNextLine, End::kScroll);
  // When the next cell is protected the cursor goes to the start of that row, and from there past
  // the protected cells if the row begins with one.
  if (protectionEnforced_ && IsProtected(CursorIndex())) {
    MoveCursor(row_, 0);
    if (IsProtected(CursorIndex())) SkipProtected();
  }
}

// ---- attributes --------------------------------------------------------------------

int32_t TermP12::NextMarker(int32_t from) const {
  // The search takes in both the starting cell and the last cell; -1 means no marker follows, also
  // when it starts beyond the screen.
  for (int32_t at = from; at <= LastCell(); ++at)
    if (cellFlags_[static_cast<size_t>(at)] & kMarkerCell) return at;
  return -1;
}

// From a cell to the last before the next marker (or the last screen cell)
// the attributes become the field's; the characters stay.
void TermP12::SpreadFieldAttribute(int32_t from, const CellAttr& attribute) {
  if (from > LastCell()) return;
  // The search begins one cell on, so the first cell belongs to the field whatever its own flags
  // say. From cell 100 with a marker at 160 the field ends at 159.
  const int32_t marker = NextMarker(from + 1);
  const int32_t to = marker < 0 ? LastCell() : marker - 1;
  screen_.KeepOnWrite(kKeep, false, false);
  screen_.FillRegion({from / columns_, from % columns_}, {to / columns_, to % columns_}, attribute,
                     kWholeAttributeMask, u'\0');
  screen_.KeepOnWrite(false, false, false);
}

// Takes an attribute code in one of three ways: as a marker on the status line, as the attribute
// of later MF40 writes without using a cell, or as a marker cell on the screen that shows a blank
// and colours the cells after it.
void TermP12::SetEmbeddedAttribute(uint8_t code) {
  code &= kCodeMask;
  if (statusMode_) {
    SetStatusAttribute(static_cast<uint8_t>(code | kMarkerCell));
    return;
  }
  if (Mf40()) {
    writeAttribute_.flags = AttributeCodeTable[code];
    return;
  }
  cellFlags_[static_cast<size_t>(CursorIndex())] = static_cast<uint8_t>(code | kMarkerCell);
  screen_.WriteChar(row_, column_, u' ', defaultAttribute_);
  CursorRight(1, End::kNextLine, End::kRegion);
  // A marker right behind this one starts its own field, so there is nothing to spread over.
  if (cellFlags_[static_cast<size_t>(CursorIndex())] & kMarkerCell) return;
  SpreadFieldAttribute(CursorIndex(), CellAttr{AttributeCodeTable[code], 0, 15});
}

// Does on the status line what SetEmbeddedAttribute does on the screen: stores the marker, shows a
// blank, and gives the attribute to the columns up to the next marker or the end of the row.
void TermP12::SetStatusAttribute(uint8_t value) {
  // The status flags hold one byte a column of the widest screen.
  if (statusColumn_ >= kMaxColumns) return;
  statusFlags_[static_cast<size_t>(statusColumn_)] = value;
  screen_.WriteChar(kStatusRow, statusColumn_, u' ', defaultAttribute_);
  ++statusColumn_;
  // The column is compared first, because after the increment it may lie one past the flags.
  if (statusColumn_ >= columns_ || (statusFlags_[static_cast<size_t>(statusColumn_)] & kMarkerCell)) return;
  int32_t to = statusColumn_;
  while (to + 1 < columns_ && !(statusFlags_[static_cast<size_t>(to + 1)] & kMarkerCell)) ++to;
  screen_.KeepOnWrite(kKeep, false, false);
  const CellAttr attribute{AttributeCodeTable[value & kCodeMask], 0, 15};
  screen_.FillRect({kStatusRow, statusColumn_}, {kStatusRow, to}, attribute, kWholeAttributeMask, u'\0');
  screen_.KeepOnWrite(false, false, false);
}

uint32_t TermP12::HostAttributeFlags(int32_t value) { return kAnsiHostFlags[value & 15]; }

// Moves the four host bits to their places in an attribute code: 5, bits 1 and 4, becomes 0x02 |
// 0x04 = 0x06.
uint8_t TermP12::HostAttributeCode(int32_t value) {
  uint8_t code = 0;
  if (value & 1) code |= 0x02;
  if (value & 2) code |= 0x10;
  if (value & 4) code |= 0x04;
  if (value & 8) code |= 0x01;
  return code;
}

void TermP12::SetWriteFlag(uint32_t flag, bool on) {
  writeAttribute_.flags = on ? writeAttribute_.flags | flag : writeAttribute_.flags & ~flag;
}

// ---- erasing, inserting and deleting ---------------------------------------------------

void TermP12::BlankCells(int32_t from, int32_t to) {
  // Both ends are inclusive, so from == to blanks one cell and only from > to is empty.
  if (from > to) return;
  screen_.FillRegion({from / columns_, from % columns_}, {to / columns_, to % columns_}, defaultAttribute_,
                     kWholeAttributeMask, blank_);
  // The markers and protection of the cells go as well, even when KeepOnWrite holds the attributes
  // on the screen.
  std::fill(cellFlags_.begin() + from, cellFlags_.begin() + to + 1, uint8_t{0});
}

// Blanks cells from the first to the inclusive end, the smaller of to and from + count: from 160
// with count 79 that is 239, one row of 80. While protection is enforced only unprotected cells
// go, unless all is set.
void TermP12::EraseArea(int32_t count, int32_t from, int32_t to, bool all) {
  from = std::clamp(from, 0, LastCell());
  const int32_t end = std::clamp(std::min(to, from + count), 0, LastCell());
  if (eraseKeepsAttributes_) screen_.KeepOnWrite(false, kKeep, kKeep);
  if (!protectionEnforced_ || all) {
    BlankCells(from, end);
  } else {
    // Blanks each unprotected stretch in one call. In cells 0 to 9 with 4 and 5 protected, the
    // calls are 0 to 3 and 6 to 9.
    for (int32_t at = from; at <= end;) {
      if (IsProtected(at)) {
        ++at;
        continue;
      }
      int32_t last = at;
      while (last + 1 <= end && !IsProtected(last + 1)) ++last;
      BlankCells(at, last);
      at = last + 1;
    }
  }
  screen_.KeepOnWrite(false, false, false);
}

// Erases in the field around the cursor, which lies between the nearest protected cells: with
// those at 99 and 120 it is 100 to 119. Kind 0 starts at the cursor, 1 ends there, 2 takes the
// field, and any other kind takes the whole screen. Without enforced protection the field is the
// whole screen.
void TermP12::EraseField(int32_t kind) {
  int32_t start = 0;
  int32_t end = LastCell();
  if (protectionEnforced_) {
    const auto isProtected = [&](int32_t at) { return IsProtected(at); };
    const int32_t before = FindCell(CursorIndex(), -1, LastCell() + 1, false, isProtected);
    const int32_t after = FindCell(CursorIndex(), 1, LastCell() + 1, false, isProtected);
    start = before < 0 ? 0 : before + 1;
    end = after < 0 ? LastCell() : after - 1;
  }
  if (kind == 0) start = CursorIndex();
  if (kind == 1) end = CursorIndex();
  if (kind < 0 || kind > 2) start = 0, end = LastCell();
  if (eraseKeepsAttributes_) screen_.KeepOnWrite(false, kKeep, kKeep);
  BlankCells(start, end);
  screen_.KeepOnWrite(false, false, false);
}

// Shifts the rest of the cursor's row and its flags by the same amount; a count in characters is
// doubled on a double-width row, where each takes two cells.
void TermP12::ShiftCells(int32_t n, ShiftDirection direction) {
  if (DoubleWidthRow(row_)) n *= 2;
  screen_.ShiftRegion({row_, column_}, {row_, columns_ - 1}, direction, n, defaultAttribute_, blank_);
  ShiftShadowArea(cellFlags_, columns_, row_, column_, row_, columns_ - 1, static_cast<int32_t>(direction), n,
                  uint8_t{0}, uint8_t{0xFF});
}

void TermP12::ShiftLines(int32_t n, ShiftDirection direction) {
  const int32_t last = Band(row_).second;
  // Limited to the rows from the cursor to the end of its band: at row 20 with the band ending at
  // 23, at most 4. A count of 0 or less moves no rows, but the cursor still goes to column 0.
  n = std::min(n, last - row_ + 1);
  if (n > 0) {
    if (direction == ShiftDirection::kTowardStart) {
      screen_.ScrollUp(row_, last, n, defaultAttribute_, blank_);
    } else {
      screen_.ScrollDown(row_, last, n, defaultAttribute_, blank_);
    }
    MoveFlagRows(row_, last, n, direction == ShiftDirection::kTowardStart);
  }
  MoveCursor(row_, 0);
}

void TermP12::ClearScreenArea() {
  // While the status line is kept, clearing stops at the last screen row; otherwise it runs on
  // through the status row.
  const int32_t last = keepStatusLine_ ? rows_ - 1 : kStatusRow;
  if (Ansi()) ansiAttribute_.flags = 0;
  if (Mf40()) writeAttribute_.flags = 0;
  screen_.SetLineAttribute(0, rows_, 0);
  screen_.ClearRows(0, last, defaultAttribute_, blank_);
  // The cell flags cover the screen rows only, 24 * 80 = 1920 for the small screen; the status row
  // has its flags in statusFlags_.
  const auto cleared = static_cast<size_t>((std::min(last, rows_ - 1) + 1) * columns_);
  std::fill_n(cellFlags_.begin(), std::min(cellFlags_.size(), cleared), uint8_t{0});
  if (last == kStatusRow) statusFlags_.fill(0);
  MoveCursor(0, 0);
}

// ---- character sets and boxes ---------------------------------------------------------

void TermP12::ReloadDisplaySets() {
  // gl_ and gr_ name one of G0 to G3, and designated_ gives the set loaded there, so there are two
  // steps to the character set. GL fills the display map from 0 and GR from 128.
  const size_t grSet = designated_[static_cast<size_t>(gr_)];
  Session().SelectCharMap(charSets_[designated_[static_cast<size_t>(gl_)]], 0, true);
  Session().SelectCharMap(charSets_[grSet], 128, false);
  if (!Mcdp() || (grSet != kNationalExtension && grSet != kMultinationalExtension)) return;
  const uint8_t shown = grSet == kMultinationalExtension ? 1 : 0;
  // The Multinational set shows its codes, the MCDP controls among them
  // (0xE2-0xE5, 0xE7) included; with the National set those act again.
  Session().SetPrintableOverSequences(kMcdpTable, 160, 191, shown != 0);
  Session().SetPrintableOverSequences(kMcdpTable, 224, 255, shown != 0);
  Session().SetPrintableRange(kMcdpTable, 160, 191, shown);
  Session().SetPrintableRange(kMcdpTable, 224, 255, shown);
}

void TermP12::DesignateSet(std::u16string_view sequence) {
  if (sequence.size() < 3) return;
  const char16_t intermediate = sequence[1];
  const char16_t final = sequence[2];
  // The sequence still has its ESC at 0, so ESC ) 0 gives G1 from the second character and the
  // graphics set from the third.
  const int32_t g = intermediate == u'(' ? 0 : intermediate == u')' ? 1 : intermediate == u'*' ? 2 : 3;
  size_t set = designated_[static_cast<size_t>(g)];
  if (final == u'B') {
    set = kUsAscii;
  } else if (final == u'A') {
    set = kBritishAscii;
  } else if (final == u'<') {
    set = kDecSupplemental;
  } else if (final == u'0') {
    set = kMdcGraphics;
  } else if (final == u'%') {
    const char16_t which = sequence.size() > 4 ? sequence[4] : 0;
    if (which == u'A') set = kNationalExtension;
    if (which == u'B') set = kMdcBritish;
    if (which == u'C') set = kMultinationalExtension;
    if (which == u'D') set = kMdcGraphics;
  } else {
    // Any other final character, as the space of ESC ( SP @, puts back the default set of that G.
    set = g == 0 ? kUsAscii : g == 1 ? kMultinationalExtension : kMdcGraphics;
  }
  designated_[static_cast<size_t>(g)] = set;
  // The set may be the one in GL or GR now, so the display map is loaded again at once.
  ReloadDisplaySets();
}

// Stays in force until the next lock, unlike singleShift_, which serves one character.
void TermP12::LockGl(int32_t g) {
  gl_ = g;
  ReloadDisplaySets();
}

void TermP12::LockGr(int32_t g) {
  gr_ = g;
  ReloadDisplaySets();
}

// Joins the new line with the one already in the cell: 0x2500 (6) over 0x2502 (9) gives 15, the
// cross 0x253C. Over other text the new character simply replaces it.
void TermP12::MergeLineChar(int32_t row, int32_t column, char16_t ch) {
  const int32_t mask = BoxMask(Session().ReadChar(row, column)) | BoxMask(ch);
  screen_.WriteChar(row, column, kBoxCharTable[mask] ? kBoxCharTable[mask] : ch, kPlain);
}

void TermP12::DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  left = std::clamp(left, 0, columns_ - 1);
  right = std::clamp(right, 0, columns_ - 1);
  top = std::clamp(top, 0, rows_ - 1);
  bottom = std::clamp(bottom, 0, rows_ - 1);
  if (left < right && top < bottom) {
    MergeLineChar(top, left, 0x250C);
    MergeLineChar(bottom, left, 0x2514);
    MergeLineChar(bottom, right, 0x2518);
    MergeLineChar(top, right, 0x2510);
  } else if (top == bottom) {
    MergeLineChar(top, left, kHorizontal);
    MergeLineChar(top, right, kHorizontal);
  } else if (left == right) {
    MergeLineChar(top, left, kVertical);
    MergeLineChar(bottom, left, kVertical);
  }
  // The corners or line ends are already drawn, so the edges run strictly between them; a box of
  // one row has no second edge to draw.
  for (int32_t column = left + 1; column < right; ++column) {
    MergeLineChar(top, column, kHorizontal);
    if (top < bottom) MergeLineChar(bottom, column, kHorizontal);
  }
  for (int32_t row = top + 1; row < bottom; ++row) {
    MergeLineChar(row, left, kVertical);
    if (left < right) MergeLineChar(row, right, kVertical);
  }
}

// ---- line size and screen size ----------------------------------------------------------

void TermP12::SetLineSize(int32_t size) {
  // Double height needs two rows: size 2 makes the cursor's row the upper half and the next one
  // the lower, size 3 makes it the lower half and the one before the upper. A half that would fall
  // off the screen is left out.
  constexpr uint8_t kUpper = kLineDoubleWidth | kLineDoubleHeightTop;
  constexpr uint8_t kLower = kLineDoubleWidth | kLineDoubleHeightBottom;
  if (size == 0 || size == 1) screen_.SetLineAttribute(row_, row_, size == 1 ? kLineDoubleWidth : 0);
  if (size == 2) {
    screen_.SetLineAttribute(row_, row_, kUpper);
    if (row_ + 1 < rows_) screen_.SetLineAttribute(row_ + 1, row_ + 1, kLower);
  }
  if (size == 3) {
    screen_.SetLineAttribute(row_, row_, kLower);
    if (row_ > 0) screen_.SetLineAttribute(row_ - 1, row_ - 1, kUpper);
  }
  MoveCursor(row_, 0);
}

// The screen is 24 or 25 rows of 80 or 132 columns, which the cell and
// status flags hold whole.
void TermP12::SetScreenSize(int32_t rows, int32_t columns) {
  // Every request ends in one of the allowed sizes: a width other than kWide becomes kNarrow, and
  // more than 24 rows become kMaxRows.
  columns = columns == kWide ? kWide : kNarrow;
  rows = rows <= 24 ? 24 : kMaxRows;
  if (columns != columns_ && !cellFlags_.empty()) {
    // The flags follow the cells to their new row length.
    std::vector<uint8_t> moved(kCells, 0);
    // Row 2, column 5 moves from 2 * 80 + 5 = 165 to 2 * 132 + 5 = 269. This has to come before
    // columns_ changes, as the old length is needed to find the flags.
    const int32_t kept = std::min(columns, columns_);
    for (int32_t row = 0; row < kMaxRows; ++row)
      std::copy_n(cellFlags_.begin() + row * columns_, kept, moved.begin() + row * columns);
    cellFlags_.swap(moved);
  }
  const bool changed = rows != rows_ || columns != columns_ || screen_.Columns() != columns;
  rows_ = rows;
  columns_ = columns;
  width = columns;
  statusWidth_ = columns - 7;
  // The scroll region is fitted to the new rows, top first, because the height allowed depends on
  // it.
  regionTop_ = std::min(regionTop_, rows_ - 1);
  regionHeight_ = std::clamp(regionHeight_, 1, rows_ - regionTop_);
  statusColumn_ = std::min(statusColumn_, kMaxColumns - 1);
  // One row more than the screen, for the status line.
  screen_.SetTextMode(rows + 1, columns);
  if (changed) Session().SendScreenSize(rows, columns);
  MoveCursor(row_, column_);
}

void TermP12::SetColumnMode(int32_t columns) {
  // Setting the width already in use does nothing, so the screen is cleared only on a real change.
  if (columns == columns_) return;
  SetScreenSize(rows_, columns);
  ClearScreenArea();
}

// Only notes the format; nothing shows until ApplyScreenFormat, and a second definition before
// that replaces the first.
void TermP12::DefineScreenFormat(int32_t rows, int32_t columns, int32_t top, int32_t height) {
  screenFormat_ = {rows, columns, top, height, false};
}

// The display follows the pending format: its rows over the status line,
// its columns.
void TermP12::ApplyScreenFormat() {
  if (screenFormat_.nothingPending) return;
  const ScreenFormat format = screenFormat_;
  screenFormat_.nothingPending = true;
  // The size comes first, since the region is clamped against the new rows_: top 20 and height 10
  // on 24 rows leave a height of 4.
  SetScreenSize(format.rows, format.columns);
  regionTop_ = std::clamp(format.top, 0, rows_ - 1);
  regionHeight_ = std::clamp(format.height, 1, rows_ - regionTop_);
  ClearScreenArea();
}

void TermP12::StartStatusLine(int32_t column, bool clearFlags) {
  statusColumn_ = std::clamp(column, 0, kMaxColumns - 1);
  // From here the writers send text to the status line, and ClearScreenArea leaves it alone.
  statusLineShown_ = statusMode_ = keepStatusLine_ = true;
  if (statusColumn_ == 0) screen_.ClearRows(kStatusRow, kStatusRow, defaultAttribute_, blank_);
  // Clears columns 0 to statusWidth_, the same columns the writers accept: 74 flags on a screen of
  // 80.
  if (clearFlags) std::fill_n(statusFlags_.begin(), statusWidth_ + 1, uint8_t{0});
}

}  // namespace ql::termp12
