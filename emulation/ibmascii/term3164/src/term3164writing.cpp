// A character into page memory and onto the display: the field it lands
// in, the character set that translates it, the attribute it takes, the
// cells a double-size row gives it, and the runs of cells a text's
// characters are drawn in.
#include <algorithm>

#include "api/cellfill.h"
#include "emulbase/emulsession.h"
#include "term3164/term3164.h"

namespace ql::term3164 {
namespace {

struct Companions {
  char16_t right;
  char16_t lower;
  char16_t lowerRight;
};

// The other cells of a character written on a double-size row.
constexpr Companions CompanionsOf(char16_t c) {
  switch (c) {
    case 0x2500:
    case 0x2514:
    case 0x2534:
      return {0x2500, u' ', u' '};
    case 0x2502:
    case 0x2510:
    case 0x2524:
      return {u' ', 0x2502, u' '};
    case 0x250C:
    case 0x251C:
    case 0x252C:
    case 0x253C:
      return {0x2500, 0x2502, u' '};
    case 0x2580:
      return {0x2580, u' ', u' '};
    case 0x2584:
    case 0x2588:
      return {c, 0x2588, 0x2588};
    case 0x258C:
      return {u' ', 0x258C, u' '};
    case 0x2590:
      return {0x2588, 0x2590, 0x2588};
    default:
      return {u' ', u' ', u' '};
  }
}

}  // namespace

char16_t Term3164::RightHalfOf(char16_t c) { return CompanionsOf(c).right; }
char16_t Term3164::LowerHalfOf(char16_t c) { return CompanionsOf(c).lower; }
char16_t Term3164::LowerRightOf(char16_t c) { return CompanionsOf(c).lowerRight; }

bool Term3164::WriteCharacter(char16_t character) {
  // A field attribute under the position: the host's character replaces
  // the field, the operator's is refused.
  for (;;) {
    const int32_t column = context_.at.column - (context_.half ? 1 : 0);
    if ((memory_.Code(CurrentRecord().firstCell + PageCell(context_.at.row, column)) & kCodeFieldMarker) == 0) break;
    FlushRun();
    if (operatorContext_) {
      ShowOperatorMessage(kWrongPlace);
      return false;
    }
    RemoveField();
  }
  if (operatorContext_ && (context_.fieldFlags & kFieldProtected) != 0) {
    ShowOperatorMessage(kWrongPlace);
    return false;
  }
  bool graphic = false;
  const char16_t stored = Translate(character, graphic);
  if (stored == 0) return false;
  StoreCharacter(stored, graphic ? kCodeGraphic : 0);
  Advance();
  return true;
}

void Term3164::Advance() {
  if (verticalWrite_)
    MoveDown(1, kScrollWrap, false);
  else
    MoveRight(1, LineWrapType(), EdgeScrollType(), false);
}

char16_t Term3164::Translate(char16_t character, bool& graphic) {
  if (rawNext_) {
    rawNext_ = false;
    graphic = true;
    return character;
  }
  const PageRecord& page = CurrentRecord();
  const size_t g0 = operatorContext_ ? PageRecord::kOperatorG0 : PageRecord::kHostG0;
  const uint8_t set = page.charSets[character >= 0x80 ? g0 + 1 : g0];
  graphic = set == kGraphicsSet;
  SelectDisplayMap(page.charSets[g0], page.charSets[g0 + 1]);
  return session_.TranslateChar(character);
}

void Term3164::SelectDisplayMap(uint8_t g0, uint8_t g1) {
  if (displayMapSets_[0] == g0 && displayMapSets_[1] == g1) return;
  displayMapSets_ = {g0, g1};
  // Codes 0-127 through G0, 128-255 through G1 as their codes less 128;
  // what a set leaves out keeps its code (less 128).
  session_.SelectCharMap(charSets_[g0], 0, true);
  for (int32_t code = 0x80; code <= 0xFF; ++code)
    session_.SetDisplayChar(static_cast<uint8_t>(code), static_cast<char16_t>(code - 0x80));
  session_.SelectCharMap(charSets_[g1], 0x80, false);
}

CellAttr Term3164::WriteAttribute(uint8_t& code) const {
  const PageRecord& page = CurrentRecord();
  if (page.writeCode & kCodeOwnAttribute) {
    code = page.writeCode;
    return page.writeAttr;
  }
  code = 0;
  return context_.fieldAttr;
}

void Term3164::StoreCharacter(char16_t character, uint32_t kind) {
  const bool marker = (kind & kCodeFieldMarker) != 0;
  if (!marker && operatorContext_) SetModified(context_.field);
  uint8_t writeCode = 0;
  CellAttr attribute = WriteAttribute(writeCode);
  uint32_t code = writeCode;
  if (marker) {
    attribute = CellAttr{0, 0, 15};
    code = kCodeFieldMarker;
  } else if (character == kMessageMarkerChar) {
    attribute = context_.fieldAttr;
    code = 0;
  }
  code |= kind & kCodeGraphic;
  const int32_t row = context_.at.row;
  if (!DoubleWidth(row)) context_.half = false;
  const int32_t column = context_.at.column - (context_.half ? 1 : 0);
  WriteCell(row, column, character, attribute, code);
  const uint8_t size = CurrentRecord().rowSizes[static_cast<size_t>(row)];
  if (size == 0) return;
  const Companions companions = marker ? Companions{u' ', u' ', u' '} : CompanionsOf(character);
  const uint32_t companionCode = marker ? 0 : code;
  const bool lower = (size & kRowDoubleHeight) != 0 && row + 1 < PageRows();
  const bool right = (size & kRowDoubleWidth) != 0 && column + 1 < PageColumns();
  if (lower) WriteCell(row + 1, column, companions.lower, attribute, companionCode);
  if (right) WriteCell(row, column + 1, companions.right, attribute, companionCode);
  if (lower && right) WriteCell(row + 1, column + 1, companions.lowerRight, attribute, companionCode & ~uint32_t{0x02});
}

void Term3164::WriteCell(int32_t row, int32_t column, char16_t character, const CellAttr& attribute, uint32_t code) {
  PageRecord& page = CurrentRecord();
  const int32_t cell = page.firstCell + PageCell(row, column);
  memory_.Put(cell, character, attribute, code);
  if (!PageShown()) return;
  const Partition& partition = WorkPartition();
  const PagePosition& viewport = page.viewport;
  if (row < viewport.row || row >= viewport.row + partition.windowRows || column < viewport.column ||
      column >= viewport.column + partition.windowColumns)
    return;
  const uint8_t size = page.rowSizes[static_cast<size_t>(row)];
  const bool fullWidth = FullWidthWindow();
  // A double-size row shows each character once: its left half in the
  // cell of a double-width row, its upper half on both rows of a pair.
  if (size != 0 && fullWidth) {
    if ((size & kRowDoubleWidth) && ((column - viewport.column) & 1) != 0) return;
    if (LowerHalf(row)) return;
  }
  const int32_t pageCell = PageCell(row, column);
  const bool inField = pageCell >= context_.fieldStart && pageCell <= context_.fieldEnd;
  const FieldTable& fields = page.fields;
  const int32_t field = inField ? context_.field : FieldAt(fields, pageCell);
  const CellAttr fieldAttr = inField ? context_.fieldAttr : FieldCellAttr(fields, field);
  const char16_t shown = DisplayChar(cell);
  const CellAttr shownAttr = DisplayAttr(cell, fieldAttr, fields.entries[static_cast<size_t>(field)].attribute);
  const ScreenPosition at = DisplayOf(row, column);
  if (size == 0 && batching_) {
    AppendToRun(at, shown, shownAttr);
    return;
  }
  screen_.WriteChar(at.row, at.column, shown, shownAttr);
  if (size & kRowDoubleHeight && fullWidth && row + 1 < viewport.row + partition.windowRows)
    screen_.WriteChar(at.row + 1, at.column, shown, shownAttr);
}

void Term3164::AppendToRun(ScreenPosition at, char16_t shown, const CellAttr& attribute) {
  if (runLength_ > 0 && (at.row != runRow_ || at.column != runColumn_ + runLength_ || runLength_ == kRowCells))
    FlushRun();
  if (runLength_ == 0) {
    runRow_ = at.row;
    runColumn_ = at.column;
  }
  runChars_[static_cast<size_t>(runLength_)] = shown;
  runAttrs_[static_cast<size_t>(runLength_)] = attribute;
  ++runLength_;
}

int32_t Term3164::WriteAlongRow(const char16_t* text, int32_t count, bool printableAscii) {
  if (operatorContext_ || context_.half || verticalWrite_ || rawNext_) return 0;
  const Partition& partition = WorkPartition();
  PageRecord& page = CurrentRecord();
  const PagePosition viewport = page.viewport;
  const int32_t row = context_.at.row;
  const int32_t column = context_.at.column;
  if (page.rowSizes[static_cast<size_t>(row)] != 0 || row < viewport.row ||
      row >= viewport.row + partition.windowRows || column < viewport.column)
    return 0;
  // The characters go up to the last column that keeps the row, the window
  // and the field; a character in that column is written as any other and
  // the writer's move then takes the cursor on, with its wraps and scrolls.
  const int32_t rowCell = row * partition.pageColumns;
  const int32_t last = std::min({partition.pageColumns - 1, viewport.column + partition.windowColumns - 1,
                                 context_.fieldEnd - rowCell});
  if (column > last) return 0;
  // Printable host characters all go through G0: one set, one kind of
  // cell and one shown attribute for the whole run.
  const uint8_t g0 = page.charSets[PageRecord::kHostG0];
  SelectDisplayMap(g0, page.charSets[PageRecord::kHostG0 + 1]);
  const bool ownAttribute = (page.writeCode & kCodeOwnAttribute) != 0;
  const CellAttr attribute = ownAttribute ? page.writeAttr : context_.fieldAttr;
  const uint32_t code = (ownAttribute ? page.writeCode : 0u) | (g0 == kGraphicsSet ? kCodeGraphic : 0u);
  const CellAttr shownAttr = ShownAttr(code, attribute, context_.fieldAttr,
                                       page.fields.entries[static_cast<size_t>(context_.field)].attribute);
  const int32_t base = page.firstCell + rowCell;
  // The row is of single size: its display cell is the viewport's offset.
  const ScreenPosition at{partition.origin.row + row - viewport.row,
                          partition.origin.column + column - viewport.column};
  // Cells the cell writer left in the run go first: the piece below goes
  // onto the display straight, in one write of one attribute.
  if (runLength_ > 0) FlushRun();
  int32_t taken = 0;
  int32_t written = 0;
  if (printableAscii && session_.DisplayMapKeepsAscii()) {
    // Each character shows as itself: only a field's marker ends the
    // piece. A piece with none, the common one, is told in one pass
    // without an exit a cell.
    const int32_t room = std::min(count, last + 1 - column);
    const uint32_t* const codes = memory_.Codes(base + column);
    uint32_t any = 0;
    for (int32_t k = 0; k < room; ++k) any |= codes[k];
    written = room;
    if ((any & kCodeFieldMarker) != 0) {
      written = 0;
      while ((codes[written] & kCodeFieldMarker) == 0) ++written;
    }
    memory_.WriteRun(base + column, text, written, attribute, code, 0);
    if (written > 0) screen_.WriteRun(at.row, at.column, text, written, shownAttr);
    taken = written;
  } else {
    taken = WriteTranslatedAlongRow(text, count, base + column, last + 1 - column, attribute, code, shownAttr, at,
                                    written);
  }
  if (written == 0) return taken;
  PagePosition& position = page.bufferSeparate ? page.buffer : page.cursor;
  position.row = row;
  if (column + written <= last) {
    // The cursor stayed in the field, the window and a row of single
    // size: the move is the column alone, and what PlaceDisplayCursor and
    // UpdateCursorIndicator note for it is known here.
    context_.at.column = column + written;
    position.column = column + written;
    NoteCursorAlongRow({at.row, at.column + written});
    return taken;
  }
  // The last column was written: the cursor stands on it, and the
  // writer's move goes on from there.
  context_.at.column = last;
  position.column = last;
  Advance();
  return taken;
}

int32_t Term3164::WriteTranslatedAlongRow(const char16_t* text, int32_t count, int32_t cell, int32_t cells,
                                          const CellAttr& attribute, uint32_t code, const CellAttr& shownAttr,
                                          ScreenPosition at, int32_t& written) {
  const uint32_t* const codes = memory_.Codes(cell);
  const EmulSession& session = session_;
  char16_t* const shown = runChars_.data();
  int32_t taken = 0;
  written = 0;
  while (taken < count && written < cells) {
    // The characters as stored, into page memory in one piece, then what
    // the few outside the printable range show.
    const int32_t room = std::min({count - taken, cells - written, kRowCells});
    const char16_t* const from = text + taken;
    int32_t n = 0;
    bool leftOut = false;
    bool unprintable = false;
    for (; n < room; ++n) {
      const char16_t c = from[n];
      if (c < 0x20 || c > 0x7E || (codes[written + n] & kCodeFieldMarker) != 0) break;
      const char16_t stored = session.TranslateChar(c);
      leftOut = stored == 0;
      if (leftOut) break;
      unprintable = unprintable || stored < 0x20 || stored > 0x7E;
      shown[n] = stored;
    }
    memory_.WriteRun(cell + written, shown, n, attribute, code, 0);
    if (unprintable)
      for (int32_t k = 0; k < n; ++k)
        if (shown[k] < 0x20 || shown[k] > 0x7E) shown[k] = ShownChar(shown[k]);
    if (n > 0) screen_.WriteRun(at.row, at.column + written, shown, n, shownAttr);
    written += n;
    taken += n;
    if (n == room) continue;
    // A character the set leaves out is taken without a cell; anything
    // else needs the writer.
    if (!leftOut) break;
    ++taken;
  }
  return taken;
}

void Term3164::NoteCursorAlongRow(ScreenPosition shown) {
  if (!HostPageViewed()) return;
  displayCursor_ = {true, shown};
  indicator_ = {true, context_.page, WorkPartition().pageCount, CurrentRecord().cursor};
  if (session_.InHostData()) return;
  PutDisplayCursor();
  PaintStatusRow();
}

void Term3164::FlushRun() {
  if (runLength_ <= 0) return;
  screen_.WriteCells({runRow_, runColumn_}, {runRow_, runColumn_ + runLength_ - 1}, runChars_.data(), runAttrs_.data());
  runLength_ = 0;
}

bool Term3164::RunWanted() const {
  return runWrites_ && !verticalWrite_ && CurrentRecord().rowSizes[static_cast<size_t>(context_.at.row)] == 0 && PageShown();
}

void Term3164::WriteHostText(const char16_t* text, int32_t count) {
  batching_ = RunWanted();
  const bool printableAscii = session_.IsPrintableAsciiRun(text, count);
  for (int32_t i = 0; i < count;) {
    const int32_t along = batching_ ? WriteAlongRow(text + i, count - i, printableAscii) : 0;
    if (along > 0) {
      i += along;
      continue;
    }
    // A numeric field takes anything from the operator, with a bell for
    // each character that is not a digit.
    const char16_t c = text[i++];
    if (operatorContext_ && numericField_ && (c < u'0' || c > u'9')) session_.Beep();
    WriteCharacter(c);
  }
  FlushRun();
  batching_ = false;
  if (cursorPending_) {
    cursorPending_ = false;
    PlaceDisplayCursor();
    UpdateCursorIndicator();
  }
}

}  // namespace ql::term3164
