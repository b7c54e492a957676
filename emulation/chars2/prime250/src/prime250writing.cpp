// Text at the cursor, in pieces cut at the right margin, and the erases,
// insertions and deletions over the screen operations. Every fill sets the
// cells' attributes whole.
#include <algorithm>

#include "prime250/prime250.h"

namespace ql::prime250 {

void Prime250::BeginMarkedWrite() const {
  if (modifyMarking_) screen_.KeepOnWrite(false, true, true);
}

void Prime250::EndMarkedWrite() const {
  if (modifyMarking_) screen_.KeepOnWrite(false, false, false);
}

// Outside insert mode a run goes as pieces of what fits on the cursor's
// row, one write each.
void Prime250::WriteText(const char16_t* text, int32_t count) {
  if (count <= 0) return;
  if (insertMode_) {
    for (int32_t i = 0; i < count; ++i) WriteChar(text[i], true);
    return;
  }
  const int32_t room = static_cast<int32_t>(shown_.size());
  for (int32_t from = 0; from < count; from += room) {
    const int32_t length = std::min(count - from, room);
    for (int32_t i = 0; i < length; ++i) shown_[static_cast<size_t>(i)] = Session().TranslateChar(text[from + i]);
    lastChar_ = shown_[static_cast<size_t>(length - 1)];
    WritePiece(shown_.data(), length);
  }
}

// With Autowrap on the text goes on at the next row, scrolling at the
// bottom; off, what passes the margin overwrites the last column.
void Prime250::WritePiece(char16_t* piece, int32_t length) {
  for (int32_t at = 0; at < length;) {
    const int32_t fits = std::min(length - at, std::max(Columns() - column_, 1));
    // A character the display map makes NUL ends what shows of the piece.
    const int32_t shown = static_cast<int32_t>(std::find(piece + at, piece + at + fits, u'\0') - (piece + at));
    BeginMarkedWrite();
    screen_.WriteRun(row_, column_, piece + at, shown, currentAttr_, kWholeAttributeMask);
    EndMarkedWrite();
    CursorRight(fits, Autowrap ? kOnward : kStop, kScroll);
    at += fits;
  }
}

void Prime250::WriteChar(char16_t character, bool translate) {
  if (translate) character = Session().TranslateChar(character);
  lastChar_ = character;
  if (character == 0) return;
  BeginMarkedWrite();
  if (insertMode_)
    InsertChars(1, character, currentAttr_, EditExtent);
  else
    screen_.WriteChar(row_, column_, character, currentAttr_, kWholeAttributeMask);
  EndMarkedWrite();
  CursorRight(1, Autowrap ? kOnward : kStop, kScroll);
}

void Prime250::RepeatLastChar(int32_t count) {
  for (int32_t i = 0; i < count; ++i) WriteChar(lastChar_, false);
}

void Prime250::EraseInDisplay(char16_t fill, const CellAttr& attribute, int32_t mode) {
  const ScreenPosition cursor{row_, column_};
  const ScreenPosition last{Rows() - 1, Columns() - 1};
  if (mode == 0)
    screen_.FillRegion(cursor, last, attribute, kWholeAttributeMask, fill);
  else if (mode == 1)
    screen_.FillRegion({0, 0}, cursor, attribute, kWholeAttributeMask, fill);
  else if (mode == 2)
    screen_.ClearRows(0, Rows() - 1, attribute, fill);
}

void Prime250::EraseInLine(char16_t fill, const CellAttr& attribute, int32_t mode) {
  if (mode < 0 || mode > 2) return;
  const int32_t first = mode == 0 ? column_ : 0;
  const int32_t last = mode == 1 ? column_ : Columns() - 1;
  screen_.FillRect({row_, first}, {row_, last}, attribute, kWholeAttributeMask, fill);
}

void Prime250::InsertChars(int32_t count, char16_t fill, const CellAttr& attribute, int32_t extent) {
  if (extent != kExtentLine && extent != kExtentScreen) return;
  const int32_t lastRow = extent == kExtentLine ? row_ : Rows() - 1;
  screen_.ShiftRegion({row_, column_}, {lastRow, Columns() - 1}, ShiftDirection::kTowardEnd, std::max(count, 1),
                      attribute, fill);
}

void Prime250::DeleteChars(int32_t count, char16_t fill, const CellAttr& attribute, int32_t extent) {
  const int32_t lastRow = extent == kExtentLine ? row_ : Rows() - 1;
  screen_.ShiftRegion({row_, column_}, {lastRow, Columns() - 1}, ShiftDirection::kTowardStart, std::max(count, 1),
                      attribute, fill);
}

void Prime250::DeleteLines(int32_t count, char16_t fill, const CellAttr& attribute) {
  count = std::max(std::min(count, Rows() - row_), 1);
  screen_.ScrollUp(row_, Rows() - 1, count, attribute, fill);
}

void Prime250::InsertLines(int32_t count, char16_t fill, const CellAttr& attribute) {
  count = std::max(count, 1);
  if (row_ + count > Rows()) count = Rows() - row_;
  screen_.ScrollDown(row_, Rows() - 1, count, attribute, fill);
}

}  // namespace ql::prime250
