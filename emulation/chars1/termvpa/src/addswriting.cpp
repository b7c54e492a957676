// Writing host characters: runs over cells without flags in one piece a
// row at a time, every other character one at a time with its attribute
// code, protection, insert mode and attribute marks.
#include <algorithm>

#include "termvpa/adds.h"

namespace ql::termvpa {
namespace {

bool Printable(char16_t c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

void ADDS::SetDisplayMap(int32_t set) {
  displayMap_ = set;
  Session().SelectCharMap(charSets_[static_cast<size_t>(set)], 0, true);
}

void ADDS::WriteRun(const char16_t* text, int32_t count) {
  const bool oneByOne = insertMode_ || writeProtect_;
  const bool printableAscii = Session().IsPrintableAsciiRun(text, count);
  // Outside monitor mode only printable characters are shown.
  if (!monitorMode_ && !printableAscii) {
    bool allPrintable = true;
    for (int32_t i = 0; i < count && allPrintable; ++i) allPrintable = Printable(text[i]);
    if (!allPrintable) {
      for (int32_t i = 0; i < count; ++i)
        if (Printable(text[i])) WriteRun(&text[i], 1);
      return;
    }
  }
  // Under a map that shows ASCII as itself such a run is shown as it came.
  const bool asItCame = printableAscii && Session().DisplayMapKeepsAscii();
  if (oneByOne) {
    WriteCellRun(text, count, asItCame);
    return;
  }
  // A cell with flags on the run's way: the characters as WriteChar
  // writes them.
  if (HasCellFlags()) {
    const int32_t from = CellIndex(row_, column_);
    const int32_t to = std::min(rows_ * columns_, from + count);
    const uint8_t* flags = cellFlags_.data();
    if (std::any_of(flags + from, flags + to, [](uint8_t flag) { return flag != 0; })) {
      WriteCellRun(text, count, asItCame);
      return;
    }
  }
  if (asItCame) {
    WriteRunPiece(text, count);
    return;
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

// What WriteChar does character by character, a row's part at a time where
// it comes to the same: outside insert and protect mode, on cells without
// attribute marks, each run of cells of one code is written in one piece.
void ADDS::WriteCellRun(const char16_t* text, int32_t count, bool asItCame) {
  if (insertMode_ || protectMode_) {
    for (int32_t i = 0; i < count; ++i) WriteChar(text[i]);
    return;
  }
  while (count > 0) {
    const int32_t taken = std::min(count, static_cast<int32_t>(shown_.size()));
    const char16_t* images = text;
    int32_t shown = taken;
    if (!asItCame) {
      shown = 0;
      for (int32_t i = 0; i < taken; ++i) {
        const char16_t image = MapHostChar(text[i]);
        shown_[shown] = image;
        shown += image != 0;
      }
      images = shown_.data();
    }
    for (int32_t at = 0; at < shown;) {
      const int32_t part = std::min(shown - at, columns_ - column_);
      const uint8_t* flags = HasCellFlags() ? &cellFlags_[static_cast<size_t>(CellIndex(row_, column_))] : nullptr;
      if (flags && std::any_of(flags, flags + part, [](uint8_t flag) { return (flag & kFlagMark) != 0; })) {
        WriteShownChar(images[at]);
        ++at;
        continue;
      }
      WriteCellPiece(images + at, part);
      at += part;
    }
    text += taken;
    count -= taken;
  }
}

// Cells of the cursor row from the cursor on, none of them a mark; the
// cursor then where the last character's step takes it.
void ADDS::WriteCellPiece(const char16_t* shown, int32_t count) {
  const uint8_t protectedBits = writeProtect_ ? kFlagProtected : 0;
  uint8_t* flags = HasCellFlags() ? &cellFlags_[static_cast<size_t>(CellIndex(row_, column_))] : nullptr;
  for (int32_t start = 0; start < count;) {
    const auto code = static_cast<uint8_t>(flags ? flags[start] & kFlagCodeBits : 0);
    int32_t end = start + 1;
    while (end < count && flags && (flags[end] & kFlagCodeBits) == code) ++end;
    if (!flags) end = count;
    for (int32_t i = start; i < end && flags; ++i)
      flags[i] = static_cast<uint8_t>((flags[i] & ~kFlagProtected) | protectedBits);
    const auto shownCode = static_cast<uint8_t>(writeProtect_ ? code | protectedAttribute_ : code);
    screen_.WriteRun(row_, column_ + start, shown + start, end - start, AttributeOf(shownCode));
    start = end;
  }
  column_ += count - 1;
  CursorRight(1, EOLWrap, AutoScroll);
}

void ADDS::WriteChar(char16_t character) {
  const char16_t shown = MapHostChar(character);
  if (shown != 0) WriteShownChar(shown);
}

void ADDS::WriteShownChar(char16_t shown) {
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
