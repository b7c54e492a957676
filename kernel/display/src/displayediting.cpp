// The screen editing operations of the emulation modules' screen callbacks.
// Rectangles run from (row1, col1) to (row2, col2) inclusive; stream regions
// run in linear order through the ends of the rows between.
#include <algorithm>
#include <cstring>

#include "api/cellfill.h"
#include "display/display.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Direction codes of the scroll and shift callbacks.
constexpr int32_t kScrollRight = 3;
constexpr int32_t kShiftTowardStart = 2;
// A fill or clear over more rows than this copies the rows to the history.
constexpr int32_t kFillRowsForHistory = 10;
// Writes up to this many cells are stored in whole words without a block
// copy's call: for the few cells of a word or a field between two
// attribute changes the call costs more.
constexpr uint32_t kShortRun = 32;
static_assert((kShortRun & (kShortRun - 1)) == 0, "a division by the short run is a shift");

// The value loses the bits the mask keeps.
CellAttr WriteValue(const CellAttr& value, const CellAttr& mask) {
  return {value.flags & ~mask.flags, value.colour1, value.colour2};
}

// The write rule, for a value already stripped by WriteValue: with mask
// flags the cell keeps its masked flags and takes the value's colours.
void ApplyWriteRule(CellAttr& cell, const CellAttr& value, const CellAttr& mask) {
  if (mask.flags == 0) {
    cell = value;
  } else {
    cell = {(cell.flags & mask.flags) | value.flags, value.colour1, value.colour2};
  }
}

// The block rule: with mask flags every field keeps its masked bits.
void ApplyBlockRule(CellAttr& cell, const CellAttr& value, const CellAttr& mask) {
  if (mask.flags == 0) {
    cell = value;
  } else {
    cell = {(cell.flags & mask.flags) | value.flags,
            static_cast<uint8_t>((cell.colour1 & mask.colour1) | value.colour1),
            static_cast<uint8_t>((cell.colour2 & mask.colour2) | value.colour2)};
  }
}

bool Before(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  return row2 < row1 || (row2 == row1 && col2 < col1);
}

}  // namespace

void TDisplay::FillPlain(int64_t first, int64_t count, char16_t fill, const CellAttr& fillAttr) {
  if (count <= 0) return;
  // A copy: the attribute given may lie in the cells filled.
  const CellAttr value = fillAttr;
  image_.ForEachRowPiece(first, count, [&](int32_t row, int32_t col, int32_t cells) {
    if (!noWriteChars_) std::fill_n(image_.CharAt(row, col), cells, fill);
    if (!noWriteAttrs_) FillAttrs(image_.AttrAt(row, col), static_cast<size_t>(cells), value);
  });
}

void TDisplay::FillCells(int64_t first, int64_t count, char16_t fill, const CellAttr& value, const CellAttr& mask) {
  if (count <= 0) return;
  const CellAttr written = WriteValue(value, mask);
  image_.ForEachRowPiece(first, count, [&](int32_t row, int32_t col, int32_t cells) {
    if (!noWriteChars_) std::fill_n(image_.CharAt(row, col), cells, fill);
    if (noWriteAttrs_) return;
    CellAttr* attrs = image_.AttrAt(row, col);
    // Without mask flags every cell takes the value whole; with them each
    // keeps its masked flags. Both in whole words.
    if (mask.flags == 0)
      FillCellAttrs(attrs, static_cast<size_t>(cells), written);
    else
      MaskCellAttrs(attrs, static_cast<size_t>(cells), written, mask.flags);
  });
}

void TDisplay::WriteCells(int64_t first, int64_t count, const char16_t* chars, const CellAttr* attrs,
                          const CellAttr& mask) {
  if (count <= 0) return;
  int64_t done = 0;
  image_.ForEachRowPiece(first, count, [&](int32_t row, int32_t col, int32_t cells) {
    if (chars && !noWriteChars_) std::copy_n(chars + done, cells, image_.CharAt(row, col));
    if (attrs && !noWriteAttrs_) {
      CellAttr* cellAttrs = image_.AttrAt(row, col);
      // Without mask flags every cell takes its value whole: one block copy.
      if (mask.flags == 0)
        std::copy_n(attrs + done, cells, cellAttrs);
      else
        for (int32_t i = 0; i < cells; ++i) ApplyBlockRule(cellAttrs[i], attrs[done + i], mask);
    }
    done += cells;
  });
}

void TDisplay::MoveCells(int64_t from, int64_t to, int64_t count) {
  if (count <= 0 || (noWriteChars_ && noWriteAttrs_)) return;
  const int32_t cols = image_.Cols();
  // Each piece lies in one source row and one destination row. Rows are
  // separate storage, so only a piece within one row can overlap itself
  // (memmove), and the pieces go in the order that reads every source cell
  // before it is overwritten: from the start when moving toward the start,
  // from the end otherwise.
  const auto movePiece = [&](int64_t offset, int64_t cells) {
    const auto fromRow = static_cast<int32_t>((from + offset) / cols);
    const auto fromCol = static_cast<int32_t>((from + offset) % cols);
    const auto toRow = static_cast<int32_t>((to + offset) / cols);
    const auto toCol = static_cast<int32_t>((to + offset) % cols);
    if (!noWriteChars_)
      std::memmove(image_.CharAt(toRow, toCol), image_.CharAt(fromRow, fromCol), cells * sizeof(char16_t));
    if (!noWriteAttrs_)
      std::memmove(image_.AttrAt(toRow, toCol), image_.AttrAt(fromRow, fromCol), cells * sizeof(CellAttr));
  };
  if (to < from) {
    for (int64_t offset = 0; offset < count;) {
      const int64_t cells =
          std::min({count - offset, cols - (from + offset) % cols, cols - (to + offset) % cols});
      movePiece(offset, cells);
      offset += cells;
    }
  } else {
    for (int64_t end = count; end > 0;) {
      const int64_t cells = std::min({end, (from + end - 1) % cols + 1, (to + end - 1) % cols + 1});
      end -= cells;
      movePiece(end, cells);
    }
  }
}

void TDisplay::WriteString(int32_t row, int32_t col, const char16_t* chars, int32_t count, const CellAttr& value,
                           const CellAttr& mask) {
  if (!image_.IsOnScreen(row, col) || !chars) return;
  // The attribute is read before any cell is stored, since it may lie in
  // the cells written.
  const uint64_t cell = CellWord(value);
  // Every case but the common one in one test: a count past the short run
  // or of 0 or less (which wraps to a large one), mask flags, double width,
  // characters or attributes held.
  const uint32_t unusual = (static_cast<uint32_t>(count) - 1) / kShortRun | mask.flags |
                           (static_cast<uint32_t>(cell) & ql::kCellDoubleWidth) | uint32_t{writesHeld_};
  if (unusual != 0) {
    if (count > 0) WriteStringGeneral(row, col, chars, count, value, mask);
    return;
  }
  // The common short write (a word between two attribute changes or two
  // cursor moves): the characters copied, the attribute filled in, without
  // the calls of block copies. Both addresses are taken before the first
  // store, which the compiler cannot tell from a store into the image's own
  // bookkeeping.
  const auto room = static_cast<uint32_t>(image_.Cols()) - static_cast<uint32_t>(col);
  const auto used = static_cast<int32_t>(std::min(static_cast<uint32_t>(count), room));
  char16_t* cellChars = image_.CharAt(row, col);
  CellAttr* cellAttrs = image_.AttrAt(row, col);
  CopyShortChars(cellChars, chars, static_cast<size_t>(used));
  if (used <= 16)
    FillShortAttrs(cellAttrs, static_cast<size_t>(used), cell);
  else
    FillCellAttrs(cellAttrs, static_cast<size_t>(used), value);
  NotifyWritten(row, col, used);
}

// Kept out of WriteString, whose common case then needs few registers.
[[gnu::noinline]] void TDisplay::WriteStringGeneral(int32_t row, int32_t col, const char16_t* chars, int32_t count,
                                                    const CellAttr& value, const CellAttr& maskRecord) {
  // Copies first: either record may lie in the cells written.
  const CellAttr mask = maskRecord;
  const CellAttr written = WriteValue(value, mask);
  const int32_t room = image_.Cols() - col;
  char16_t* cellChars = image_.CharAt(row, col);
  CellAttr* cellAttrs = image_.AttrAt(row, col);
  int32_t used;
  if (written.flags & ql::kCellDoubleWidth) {
    used = static_cast<int32_t>(std::min<int64_t>(2 * int64_t{count}, room));
    const CellAttr right{written.flags | ql::kCellContinuation, written.colour1, written.colour2};
    for (int32_t i = 0; i < used / 2; ++i) {
      if (!noWriteChars_) cellChars[2 * i] = cellChars[2 * i + 1] = chars[i];
      if (!noWriteAttrs_) {
        ApplyWriteRule(cellAttrs[2 * i], written, mask);
        ApplyWriteRule(cellAttrs[2 * i + 1], right, mask);
      }
    }
  } else if (!noWriteChars_ && !noWriteAttrs_ && mask.flags == 0) {
    used = std::min(count, room);
    std::memcpy(cellChars, chars, static_cast<size_t>(used) * sizeof(char16_t));
    FillAttrs(cellAttrs, static_cast<size_t>(used), written);
  } else {
    used = std::min(count, room);
    if (!noWriteChars_) std::copy_n(chars, used, cellChars);
    if (!noWriteAttrs_) MaskCellAttrs(cellAttrs, static_cast<size_t>(used), written, mask.flags);
  }
  NotifyWritten(row, col, used);
}

// The cells written and the one on either side (a character may draw over
// its neighbours), all on the row already; a row of double width or height
// shows its cells wider: the whole row. Out of line: a screen nobody
// watches is told nothing.
[[gnu::noinline]] void TDisplay::TellWritten(int32_t row, int32_t col, int32_t used) {
  if (*image_.LineAttrAt(row) & ql::kLineWideMask) {
    NotifyRows(row, row);
  } else {
    TellChanged(row, std::max(col - 1, 0), row, std::min(col + used + 1, image_.Cols() - 1));
  }
}

void TDisplay::WriteChar(int32_t row, int32_t col, const char16_t* c, const CellAttr& value, const CellAttr& mask) {
  WriteString(row, col, c, 1, value, mask);
}

bool TDisplay::ScrollsByRowMap() const { return !noWriteChars_ && !noWriteAttrs_; }

void TDisplay::ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr& fillAttr) {
  if (top < 0 || top > bottom || bottom >= image_.Rows() || lines < 0) return;
  lines = std::min(lines, bottom - top + 1);
  // When the scroll turns the row map, the rows leaving go to the history
  // as they are: their screen rows come back at the bottom and are filled
  // whole. Otherwise (attributes held) the cells stay and are copied.
  if (!noWriteChars_ && lines > 0) {
    if (ScrollsByRowMap())
      HandScrolledRowsToHistory(top, top + lines - 1);
    else
      CopyRowsToHistory(top, top + lines - 1, attrsToHistory_, false);
  }
  const int32_t cols = image_.Cols();
  if (ScrollsByRowMap()) {
    image_.RotateRowsUp(top, bottom, lines);
  } else {
    MoveCells(image_.Linear(top + lines, 0), image_.Linear(top, 0), int64_t{bottom - top + 1 - lines} * cols);
  }
  FillPlain(image_.Linear(bottom - lines + 1, 0), int64_t{lines} * cols, fill, fillAttr);
  if (!noWriteLineAttrs_) {
    uint8_t* lineAttrs = image_.LineAttrAt(0);
    std::memmove(lineAttrs + top, lineAttrs + top + lines, bottom - top + 1 - lines);
    std::fill(lineAttrs + bottom - lines + 1, lineAttrs + bottom + 1, 0);
  }
  view_->OnLinesChanged(top, bottom);
  NotifyClients(top, 0, bottom, cols - 1);
}

void TDisplay::ScrollDown(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr& fillAttr) {
  if (top < 0 || top > bottom || bottom >= image_.Rows() || lines < 0) return;
  lines = std::min(lines, bottom - top + 1);
  const int32_t cols = image_.Cols();
  if (ScrollsByRowMap()) {
    image_.RotateRowsDown(top, bottom, lines);
  } else {
    MoveCells(image_.Linear(top, 0), image_.Linear(top + lines, 0), int64_t{bottom - top + 1 - lines} * cols);
  }
  FillPlain(image_.Linear(top, 0), int64_t{lines} * cols, fill, fillAttr);
  if (!noWriteLineAttrs_) {
    uint8_t* lineAttrs = image_.LineAttrAt(0);
    std::memmove(lineAttrs + top + lines, lineAttrs + top, bottom - top + 1 - lines);
    std::fill(lineAttrs + top, lineAttrs + top + lines, 0);
  }
  NotifyRows(top, bottom);
}

void TDisplay::HScrollRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill,
                           const CellAttr& fillAttr, int32_t count, int32_t direction) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2) || count <= 0 || row2 < row1 || col2 < col1) return;
  const int32_t width = col2 - col1 + 1;
  const int32_t shift = std::min(count, width);
  for (int32_t row = row1; row <= row2; ++row) {
    const int64_t left = image_.Linear(row, col1);
    if (direction == kScrollRight) {
      MoveCells(left, left + shift, width - shift);
      FillPlain(left, shift, fill, fillAttr);
    } else {
      MoveCells(left + shift, left, width - shift);
      FillPlain(left + width - shift, shift, fill, fillAttr);
    }
  }
  NotifyRows(row1, row2);
}

void TDisplay::VScrollRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill,
                           const CellAttr& fillAttr, int32_t count, int32_t down) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2) || count <= 0 || row2 < row1 || col2 < col1) return;
  const int32_t width = col2 - col1 + 1;
  const int32_t shift = std::min(count, row2 - row1 + 1);
  // A rectangle of whole rows moves as a scroll does, by the row map (the
  // line attributes stay where they are, as a rectangle's scroll leaves
  // them); any other moves cell by cell.
  const bool wholeRows = col1 == 0 && col2 == image_.Cols() - 1 && ScrollsByRowMap();
  if (down) {
    if (wholeRows)
      image_.RotateRowsDown(row1, row2, shift);
    else
      for (int32_t row = row2; row >= row1 + shift; --row)
        MoveCells(image_.Linear(row - shift, col1), image_.Linear(row, col1), width);
    for (int32_t row = row1; row < row1 + shift; ++row) FillPlain(image_.Linear(row, col1), width, fill, fillAttr);
  } else {
    if (wholeRows)
      image_.RotateRowsUp(row1, row2, shift);
    else
      for (int32_t row = row1; row <= row2 - shift; ++row)
        MoveCells(image_.Linear(row + shift, col1), image_.Linear(row, col1), width);
    for (int32_t row = row2 - shift + 1; row <= row2; ++row) FillPlain(image_.Linear(row, col1), width, fill, fillAttr);
  }
  NotifyRows(row1, row2);
}

bool TDisplay::FillsWholeRowsForHistory(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
  return col1 == 0 && col2 == image_.Cols() - 1 && row2 - row1 > kFillRowsForHistory && !noWriteChars_;
}

void TDisplay::FillRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill, const CellAttr& value,
                        const CellAttr& mask) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2) || row2 < row1 || col2 < col1) return;
  if (FillsWholeRowsForHistory(row1, col1, row2, col2)) CopyRowsToHistory(row1, row2, attrsToHistory_, false);
  for (int32_t row = row1; row <= row2; ++row) FillCells(image_.Linear(row, col1), col2 - col1 + 1, fill, value, mask);
  NotifyRows(row1, row2);
}

void TDisplay::FillRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill, const CellAttr& value,
                          const CellAttr& mask) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2) || Before(row1, col1, row2, col2)) return;
  if (FillsWholeRowsForHistory(row1, col1, row2, col2)) CopyRowsToHistory(row1, row2, attrsToHistory_, false);
  FillCells(image_.Linear(row1, col1), image_.CellCount(row1, col1, row2, col2), fill, value, mask);
  NotifyRegionChanged(row1, col1, row2, col2);
}

void TDisplay::ShiftRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill,
                           const CellAttr& fillAttr, int32_t count, int32_t direction) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2) || Before(row1, col1, row2, col2) || count <= 0) return;
  const int64_t first = image_.Linear(row1, col1);
  const int64_t cells = image_.CellCount(row1, col1, row2, col2);
  const int64_t shift = std::min<int64_t>(count, cells);
  if (direction == kShiftTowardStart) {
    MoveCells(first + shift, first, cells - shift);
    FillPlain(first + cells - shift, shift, fill, fillAttr);
  } else {
    MoveCells(first, first + shift, cells - shift);
    FillPlain(first, shift, fill, fillAttr);
  }
  NotifyRegionChanged(row1, col1, row2, col2);
}

void TDisplay::WriteRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, const char16_t* chars,
                         const CellAttr* attrs, const CellAttr& mask) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2)) return;
  if (col2 >= col1) {
    const int32_t width = col2 - col1 + 1;
    for (int32_t row = row1, i = 0; row <= row2; ++row, i += width)
      WriteCells(image_.Linear(row, col1), width, chars ? chars + i : nullptr, attrs ? attrs + i : nullptr, mask);
  }
  NotifyRows(row1, row2);
}

void TDisplay::WriteRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, const char16_t* chars,
                           const CellAttr* attrs, const CellAttr& mask) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2)) return;
  WriteCells(image_.Linear(row1, col1), image_.CellCount(row1, col1, row2, col2), chars, attrs, mask);
  NotifyRows(row1, row2);
}

void TDisplay::ClearRows(int32_t first, int32_t last, char16_t fill, const CellAttr& fillAttr) {
  if (last < 0 || last >= image_.Rows()) last = image_.Rows() - 1;
  if (first < 0 || first > last) return;
  if (clearToHistory_ && !noWriteChars_) CopyRowsToHistory(first, last, attrsToHistory_, true);
  FillPlain(image_.Linear(first, 0), int64_t{last - first + 1} * image_.Cols(), fill, fillAttr);
  if (!noWriteLineAttrs_) std::fill(image_.LineAttrAt(first), image_.LineAttrAt(last) + 1, 0);
  NotifyRows(first, last);
}

void TDisplay::SetLineAttr(int32_t row1, int32_t row2, uint8_t attr) {
  if (row1 < 0 || row2 >= image_.Rows() || row1 > row2) return;
  if (attr & (ql::kLineDoubleHeightTop | ql::kLineDoubleHeightBottom)) attr |= ql::kLineDoubleWidth;
  std::fill(image_.LineAttrAt(row1), image_.LineAttrAt(row2) + 1, attr);
  NotifyRows(row1, row2);
}

uint8_t TDisplay::GetLineAttrMsg(int32_t row) const {
  return row >= 0 && row < image_.Rows() ? *image_.LineAttrAt(row) : 0;
}

int32_t TDisplay::ReadRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t* chars, uint64_t charCount,
                           CellAttr* attrs, uint64_t attrCount) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2)) return TE_FAIL;
  uint64_t visited = 0;
  for (int32_t row = row1; row <= row2; ++row) {
    for (int32_t col = col1; col <= col2; ++col, ++visited) {
      if (chars && visited < charCount) chars[visited] = *image_.CharAt(row, col);
      if (attrs && visited < attrCount) attrs[visited] = *image_.AttrAt(row, col);
    }
  }
  const bool charsFit = charCount == 0 || charCount >= visited;
  const bool attrsFit = attrCount == 0 || attrCount >= visited;
  return charsFit && attrsFit ? TE_OK : TE_FAIL;
}

int32_t TDisplay::ReadRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t* chars,
                             uint64_t charCount, CellAttr* attrs, uint64_t attrCount) {
  if (!image_.IsRectOnScreen(row1, col1, row2, col2)) return TE_FAIL;
  const uint64_t cells = static_cast<uint64_t>(std::max<int64_t>(image_.CellCount(row1, col1, row2, col2), 0));
  const uint64_t charsRead = chars ? std::min(cells, charCount) : 0;
  const uint64_t attrsRead = attrs ? std::min(cells, attrCount) : 0;
  uint64_t done = 0;
  image_.ForEachRowPiece(image_.Linear(row1, col1), static_cast<int64_t>(std::max(charsRead, attrsRead)),
                         [&](int32_t row, int32_t col, int32_t count) {
                           if (done < charsRead)
                             std::copy_n(image_.CharAt(row, col), std::min<uint64_t>(count, charsRead - done),
                                         chars + done);
                           if (done < attrsRead)
                             std::copy_n(image_.AttrAt(row, col), std::min<uint64_t>(count, attrsRead - done),
                                         attrs + done);
                           done += count;
                         });
  const bool charsFit = charCount == 0 || charCount >= cells;
  const bool attrsFit = attrCount == 0 || attrCount >= cells;
  return charsFit && attrsFit ? TE_OK : TE_FAIL;
}

uint64_t TDisplay::CopyScreenText(char16_t* buffer, uint64_t size) {
  const int32_t cols = image_.Cols();
  uint64_t total = 0;
  bool writing = buffer != nullptr;
  for (int32_t row = 0; row < image_.Rows(); ++row) {
    const char16_t* chars = image_.CharAt(row, 0);
    const CellAttr* attrs = image_.AttrAt(row, 0);
    int32_t length = cols;
    while (length > 0 && (chars[length - 1] == 0 || ql::IsSpace(chars[length - 1]))) --length;
    const uint64_t at = total;
    total += length + 2;
    writing = writing && total <= size;
    if (!writing) continue;
    const bool blankRow = *image_.LineAttrAt(row) & ql::kLineDoubleHeightBottom;
    for (int32_t col = 0; col < length; ++col)
      buffer[at + col] = blankRow || (attrs[col].flags & ql::kCellHidden) ? u' ' : chars[col];
    buffer[at + length] = u'\r';
    buffer[at + length + 1] = u'\n';
  }
  if (buffer) std::replace(buffer, buffer + size, u'\0', u' ');
  return total;
}

int32_t TDisplay::ReadLineAttrs(int32_t row, uint8_t* buffer, uint64_t length, uint64_t* count) const {
  if (row < 0 || row >= image_.Rows()) return TE_COORD_OUT_OF_RANGE;
  const uint64_t copied = buffer ? std::min<uint64_t>(image_.Rows() - row, length) : 0;
  if (buffer) std::copy_n(image_.LineAttrAt(row), copied, buffer);
  if (count) *count = copied;
  return TE_OK;
}

}  // namespace ql
