// Writing host characters: runs over cells without flags in one piece a
// row at a time, every other character one at a time with its attribute
// code, protection, insert mode and attribute marks.
#include <algorithm>

#include "termvpa/adds.h"

namespace ql::termvpa {
namespace {

bool Printable(char16_t c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

char16_t ADDS::MapHostChar(char16_t character) const {
  return static_cast<char16_t>(maps_[static_cast<size_t>(displayMap_)]->Map(character));
}

void ADDS::WriteRun(const char16_t* text, int32_t count) {
  const bool oneByOne = insertMode_ || writeProtect_;
  // Outside monitor mode only printable characters are shown.
  if (oneByOne || !monitorMode_) {
    bool allPrintable = true;
    for (int32_t i = 0; i < count && allPrintable; ++i) allPrintable = Printable(text[i]);
    if (oneByOne || !allPrintable) {
      for (int32_t i = 0; i < count; ++i)
        if (monitorMode_ || Printable(text[i])) {
          if (oneByOne) {
            WriteChar(text[i]);
          } else {
            WriteRun(&text[i], 1);
          }
        }
      return;
    }
  }
  // A cell with flags on the run's way: each character on its own.
  const int32_t cells = rows_ * columns_;
  const int32_t from = CellIndex(row_, column_);
  const int32_t to = std::min(cells, from + count);
  for (int32_t index = from; index < to && HasCellFlags(); ++index) {
    if (cellFlags_[index] != 0) {
      for (int32_t i = 0; i < count; ++i) WriteChar(text[i]);
      return;
    }
  }
  while (count > 0) {
    const int32_t taken = std::min(count, static_cast<int32_t>(shown_.size()));
    int32_t shown = 0;
    for (int32_t i = 0; i < taken; ++i) {
      const char16_t image = MapHostChar(text[i]);
      shown_[shown] = image;
      shown += image != 0;
    }
    WriteRunPiece(shown_.data(), shown);
    text += taken;
    count -= taken;
  }
}

// Row by row in the attribute flowing into the cursor cell. Without
// end-of-line wrap only what fits on the cursor row is written. A run
// written this way scrolls at the bottom whatever AutoScroll says.
void ADDS::WriteRunPiece(const char16_t* shown, int32_t count) {
  while (count > 0) {
    const int32_t part = std::min(count, columns_ - column_);
    screen_.WriteRun(row_, column_, shown, part, AttributeOf(InheritedAttribute()));
    CursorRight(part, EOLWrap, kScroll);
    if (EOLWrap == 0) return;
    shown += part;
    count -= part;
  }
}

void ADDS::WriteChar(char16_t character) {
  const char16_t shown = MapHostChar(character);
  if (shown == 0) return;
  const uint8_t inherited = InheritedAttribute();
  if (CellFlag(row_, column_) & kFlagMark) {
    RemoveAttributeMark(row_, column_);
    SpreadAttribute(row_, column_, inherited);
  }
  if (insertMode_ && column_ != columns_ - 1) {
    InsertCell(shown);
  } else {
    const uint8_t flag = CellFlag(row_, column_);
    const auto code = static_cast<uint8_t>(flag & kFlagCodeBits);
    if (writeProtect_) {
      SetCellFlag(row_, column_, static_cast<uint8_t>(flag | kFlagProtected));
      screen_.WriteChar(row_, column_, shown, AttributeOf(static_cast<uint8_t>(code | protectedAttribute_)));
    } else {
      SetCellFlag(row_, column_, static_cast<uint8_t>(flag & ~kFlagProtected));
      screen_.WriteChar(row_, column_, shown, AttributeOf(code));
    }
  }
  CursorRight(1, EOLWrap, AutoScroll);
}

}  // namespace ql::termvpa
