// Printable text: the double-byte pairing of InputMode DBCS and the two
// writers, the embedded-attribute writer of the Wyse 50+ and the
// character-attribute writer of the Wyse 60 and 350.
#include <algorithm>

#include "emulbase/codepage.h"
#include "emulbase/emulsession.h"
#include "wyse/wyse.h"

namespace ql::wyse {
namespace {

constexpr CellAttr kWriteMask{0, 0, 15};
// Bytes above this one lead a double-byte pair.
constexpr char16_t kLastSingleByte = 128;

}  // namespace

void Wyse::WriteText(const char16_t* text, int32_t count) {
  // Transparent print takes the host's text; copy print also prints what
  // the screen shows.
  if (transparentPrint_ || copyPrint_) printer_.Write(text, static_cast<size_t>(count));
  if (transparentPrint_ && !copyPrint_) return;
  if (!memory_.Allocated()) return;
  if (InputMode == kInputDbcs) {
    WriteDbcsRun(text, count);
    return;
  }
  if (writeChar_ == &Wyse::WriteCharDirect && !insertMode_ && !protectMode_ && !BothWindowsOnOnePage()) {
    WriteDirectRun(text, count);
    return;
  }
  for (int32_t i = 0; i < count; ++i) WriteChar(text[i], static_cast<uint32_t>(writeProtect_), kCodeProtected, false);
}

// What the character-attribute writer does character by character, a line
// at a time: the cells of the run take one attribute (an attribute start
// stays one), the kernel draws the run at once, and the cursor moves past
// it as it would after each character.
void Wyse::WriteDirectRun(const char16_t* text, int32_t count) {
  const uint32_t attribute = writeProtect_ ? static_cast<uint32_t>(writeProtectAttr_) : charAttr_;
  const uint32_t code = attribute | static_cast<uint32_t>(writeProtect_);
  const CellAttr display = DisplayAttribute(attribute);
  // Printable ASCII under a map that shows it as it is, the common run,
  // is written as it came.
  const bool asItCame = Session().DisplayMapKeepsAscii() && Session().IsPrintableAsciiRun(text, count);
  int32_t i = 0;
  while (i < count) {
    const int32_t column = cursorCol_;
    const char16_t* shown = runCharacters_.data();
    int32_t cells = 0;
    if (asItCame) {
      shown = text + i;
      cells = std::min(count - i, screenCols_ - column);
      if (cells <= 0) return;
      i += cells;
    } else {
      while (i < count && column + cells < screenCols_) {
        const char16_t image = Translate(text[i++]);
        if (image != 0) runCharacters_[static_cast<size_t>(cells++)] = image;
      }
      if (cells == 0) continue;
    }
    const int32_t cell = CursorLine() * screenCols_ + column;
    memory_.WriteRun(PageStart(currentPage_), cell, shown, cells, code, kCodeAttributeStart);
    screen_.WriteRun(KernelRow(cursorRow_), column, shown, cells, display, kWriteMask);
    if (column + cells < screenCols_) {
      // Inside the row the cursor steps past the run; protect mode, whose
      // skip the step would take, never comes here.
      cursorCol_ = column + cells;
      statusDirty_ = true;
    } else {
      cursorCol_ = column + cells - 1;
      CursorRight(1, Autowrap, scrollMode_);
    }
  }
}

void Wyse::WriteDbcsRun(const char16_t* text, int32_t count) {
  const uint32_t protect = static_cast<uint32_t>(writeProtect_);
  int32_t i = 0;
  if (pendingLead_ != 0 && count > 0) {
    WriteChar(static_cast<char16_t>(pendingLead_ << 8 | (text[0] & 0xFF)), protect, kCodeProtected, true);
    pendingLead_ = 0;
    i = 1;
  }
  while (i < count) {
    const char16_t c = text[i];
    if (c <= kLastSingleByte || c > 0xFF) {
      WriteChar(c, protect, kCodeProtected, false);
      ++i;
    } else if (i + 1 == count) {
      // Its trail byte comes with the next run.
      pendingLead_ = c;
      ++i;
    } else {
      WriteChar(static_cast<char16_t>(c << 8 | (text[i + 1] & 0xFF)), protect, kCodeProtected, true);
      i += 2;
    }
  }
}

char16_t Wyse::WriteDoubleByte(char16_t pair, uint32_t code) {
  const char16_t shown = DecodeCodePagePair(static_cast<uint8_t>(pair >> 8), static_cast<uint8_t>(pair), CodePage);
  CellAttr attribute = DisplayAttribute(code);
  attribute.flags |= kCellDoubleWidth;
  screen_.WriteRun(KernelRow(cursorRow_), cursorCol_, &shown, 1, attribute, kWriteMask);
  return shown;
}

// A double-byte character takes two cells, its halves marked, in either
// writer.
void Wyse::WriteCharEmbedded(char16_t character, uint32_t setBits, uint32_t mask, bool doubleByte) {
  const char16_t shown = doubleByte ? character : Translate(character);
  if (shown == 0) return;
  const int32_t line = CursorLine();
  const int32_t column = cursorCol_;
  const uint32_t code = AttributeAt(line, column, true);
  const bool extent = AttrExtent != kExtentChar && (code & kCodeAttributeStart);
  uint32_t attribute;
  if (setBits & kCodeAttributeStart) {
    attribute = embedAttr_;
  } else if (code & kCodeAttributeStart) {
    attribute = cachedAttr_;
  } else {
    attribute = AttributeAt(line, column, false);
    cachedAttr_ = attribute;
  }
  if (extent && (code & kCodeVisual) != attribute) {
    const auto [endLine, endColumn] = ExtentEnd(line, column);
    ApplyAttribute(line, column, endLine, endColumn, attribute, kAttributeAll);
  }
  if (writeProtect_) attribute |= static_cast<uint32_t>(writeProtectAttr_);
  if (insertMode_) {
    InsertChars(1, shown, attribute, 0, 0);
    SetCodeBits(line, column, setBits, mask);
  } else if (doubleByte) {
    const char16_t converted = WriteDoubleByte(character, attribute);
    StoreCell(line, column, converted, attribute | kCodeLeftHalf, 0, setBits, mask);
    if (column + 1 < screenCols_) StoreCell(line, column + 1, converted, attribute | kCodeRightHalf, 0, setBits, mask);
    CursorRight(2, Autowrap, scrollMode_);
    if (BothWindowsOnOnePage()) RefreshOtherWindow(topRow_);
    return;
  } else {
    const CellAttr display = StoreCell(line, column, shown, attribute, 0, setBits, mask);
    screen_.WriteChar(KernelRow(cursorRow_), column, shown, display, kWriteMask);
  }
  CursorRight(1, Autowrap, scrollMode_);
  if (BothWindowsOnOnePage()) RefreshOtherWindow(topRow_);
}

void Wyse::WriteCharDirect(char16_t character, uint32_t setBits, uint32_t mask, bool doubleByte) {
  const char16_t shown = doubleByte ? character : Translate(character);
  if (shown == 0) return;
  const uint32_t attribute = writeProtect_ ? static_cast<uint32_t>(writeProtectAttr_) : charAttr_;
  if (protectMode_) SkipProtected(1);
  const int32_t line = CursorLine();
  const int32_t column = cursorCol_;
  if (insertMode_) {
    // The cursor stays: characters inserted one after another stand in
    // reverse order.
    InsertChars(1, shown, attribute, 0, 0);
    SetCodeBits(line, column, setBits, mask);
    return;
  }
  if (doubleByte) {
    const char16_t converted = WriteDoubleByte(character, attribute);
    StoreCell(line, column, converted, attribute | kCodeLeftHalf | setBits, kCodeAttributeStart, 0, 0);
    if (column + 1 < screenCols_)
      StoreCell(line, column + 1, converted, attribute | kCodeRightHalf | setBits, kCodeAttributeStart, 0, 0);
    CursorRight(2, Autowrap, scrollMode_);
  } else {
    screen_.WriteChar(KernelRow(cursorRow_), column, shown, DisplayAttribute(attribute), kWriteMask);
    StoreCell(line, column, shown, attribute | setBits, kCodeAttributeStart, 0, 0);
    CursorRight(1, Autowrap, scrollMode_);
  }
  if (BothWindowsOnOnePage()) RefreshOtherWindow(topRow_);
}

std::pair<int32_t, int32_t> Wyse::ExtentEnd(int32_t line, int32_t column) const {
  const int32_t lastLine =
      AttrExtent == kExtentLine ? line : std::min(topRow_ + windowRows_, std::max(pageLines_, 1)) - 1;
  int32_t previousLine = line;
  int32_t previousColumn = column;
  for (int32_t l = line, c = column + 1; l <= lastLine; ++l, c = 0) {
    for (; c < screenCols_; ++c) {
      if (CellCode(l, c) & kCodeAttributeStart) return {previousLine, previousColumn};
      previousLine = l;
      previousColumn = c;
    }
  }
  return {lastLine, screenCols_ - 1};
}

void Wyse::ApplyAttribute(int32_t line1, int32_t column1, int32_t line2, int32_t column2, uint32_t attribute,
                          int32_t mode) {
  if (pageLines_ <= 0) return;
  const int32_t start = PageStart(currentPage_);
  const int32_t pageCells = pageLines_ * screenCols_;
  const int32_t first = std::clamp(line1 * screenCols_ + column1, 0, pageCells - 1);
  const int32_t last = std::clamp(line2 * screenCols_ + column2, 0, pageCells - 1);
  for (int32_t cell = first; cell <= last; ++cell) {
    const uint32_t old = memory_.Code(cell);
    const bool isProtected = (old & kCodeProtected) != 0;
    uint32_t visual = attribute & kCodeVisual;
    if (mode == kToggleAttribute) {
      visual = (old & visual) == visual ? (old & kCodeVisual & ~visual) : ((old & kCodeVisual) | visual);
    } else if (isProtected && mode == kAttributeUnprotected) {
      continue;
    } else if (isProtected && !(old & kCodeDrawnLine)) {
      visual |= static_cast<uint32_t>(writeProtectAttr_);
    }
    const uint32_t code = (old & ~kCodeVisual) | (visual & kCodeVisual);
    memory_.SetCode(start, cell, code);
  }
  RefreshLines(first / screenCols_, last / screenCols_);
}

}  // namespace ql::wyse
