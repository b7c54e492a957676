// Attribute codes and embedded attributes: the display flags of a code,
// the code of a host attribute character, and the marks whose code flows
// over the cells after them up to the next mark.
#include <array>

#include "api/cellattr.h"
#include "termvpa/adds.h"

namespace ql::termvpa {
namespace {

// Built at compile time, one entry for each combination of the five attribute bits. A code of
// kCodeDim | kCodeReverse, for instance, yields kCellDim | kCellReverse.
constexpr std::array<uint32_t, 32> kAttributeCodeTable = [] {
  std::array<uint32_t, 32> table{};
  for (uint32_t code = 0; code < table.size(); ++code) {
    uint32_t flags = 0;
    if (code & kCodeBlank) flags |= kCellHidden;
    if (code & kCodeBlink) flags |= kCellBlink;
    if (code & kCodeReverse) flags |= kCellReverse;
    if (code & kCodeDim) flags |= kCellDim;
    if (code & kCodeUnderline) flags |= kCellUnderline;
    table[code] = flags;
  }
  return table;
}();

}  // namespace

// The mask confines the index to the code bits, whatever else the byte carries.
uint32_t AttributeCodeFlags(uint8_t code) { return kAttributeCodeTable[code & kFlagCodeBits]; }

// Only bits 0 to 3 and bit 6 count; the others are ignored. 'B' (0x42) gives blink and dim, '@'
// (0x40) dim alone, and '0' (0x30) no attribute at all.
uint8_t HostAttributeCode(char16_t character) {
  uint8_t code = 0;
  if (character & 0x01) code |= kCodeBlank;
  if (character & 0x02) code |= kCodeBlink;
  if (character & 0x04) code |= kCodeReverse;
  if (character & 0x08) code |= kCodeUnderline;
  if (character & 0x40) code |= kCodeDim;
  return code;
}

// The attribute in force just before the cursor in reading order: the cell to the left, or the
// last cell of the row above when the cursor is in column 0. The home cell has nothing before it
// and takes the default.
uint8_t ADDS::InheritedAttribute() const {
  if (column_ > 0) return CellFlag(row_, column_ - 1) & kFlagCodeBits;
  if (row_ > 0) return CellFlag(row_ - 1, columns_ - 1) & kFlagCodeBits;
  return defaultAttribute_;
}

void ADDS::SpreadAttribute(int32_t row, int32_t column, uint8_t code) {
  const int32_t cells = rows_ * columns_;
  int32_t index = CellIndex(row, column);
  if (index < 0 || index >= cells) return;
  // A mark at the start keeps its own byte, and the code begins in the cell after it. For a mark
  // in the very last cell this makes the range empty, so no code is spread.
  if (CellFlag(row, column) & kFlagMark) ++index;
  int32_t end = index;
  while (end < cells && !(CellFlag(end / columns_, end % columns_) & kFlagMark)) {
    const int32_t r = end / columns_;
    const int32_t c = end % columns_;
    // Only the code bits are replaced; protection and the other bits stay.
    SetCellFlag(r, c, static_cast<uint8_t>((CellFlag(r, c) & ~kFlagCodeBits) | (code & kFlagCodeBits)));
    ++end;
  }
  if (end > index) {
    // KeepOnWrite is a state of the screen, not an argument of the fill, so it has to be switched
    // back after painting or later writes would come under it too.
    screen_.KeepOnWrite(true, false, false);
    PaintCodeRegion(index, end, code);
    screen_.KeepOnWrite(false, false, false);
  }
  RepaintProtected();
}

// Region by region: unprotected cells in the code, protected ones with the
// protected attribute added.
void ADDS::PaintCodeRegion(int32_t index, int32_t end, uint8_t code) {
  // Splits the cells from index up to, but not including, end into runs of equal protection. With
  // index 0, end 10 and cells 4 to 6 protected, the fills are 0 to 3, 4 to 6 and 7 to 9.
  while (index < end) {
    const bool protectedRun = IsProtected(index / columns_, index % columns_);
    int32_t last = index;
    while (last + 1 < end && IsProtected((last + 1) / columns_, (last + 1) % columns_) == protectedRun) ++last;
    const uint8_t shown = protectedRun ? static_cast<uint8_t>(code | protectedAttribute_) : code;
    screen_.FillRegion({index / columns_, index % columns_}, {last / columns_, last % columns_}, AttributeOf(shown));
    index = last + 1;
  }
}

void ADDS::RepaintProtected() {
  // The loop below indexes cellFlags_ directly, without the bounds check of SetCellFlag, so this
  // test has to come first.
  if (!HasCellFlags()) return;
  const int32_t cells = rows_ * columns_;
  screen_.KeepOnWrite(true, false, false);
  for (int32_t index = 0; index < cells;) {
    const uint8_t flag = cellFlags_[index];
    if (!(flag & kFlagProtected) || (flag & kFlagMark)) {
      ++index;
      continue;
    }
    int32_t last = index;
    while (last + 1 < cells && (cellFlags_[last + 1] & (kFlagProtected | kFlagMark)) == kFlagProtected) ++last;
    // The code bits of the first cell serve the whole run, which ends at the next mark or
    // unprotected cell. Marks are passed over and keep their plain look.
    const auto shown = static_cast<uint8_t>(protectedAttribute_ | (flag & kFlagCodeBits));
    screen_.FillRegion({index / columns_, index % columns_}, {last / columns_, last % columns_}, AttributeOf(shown));
    index = last + 1;
  }
  screen_.KeepOnWrite(false, false, false);
}

// A mark is protected and shows a blank in the plain attribute.
void ADDS::PlaceAttributeMark(int32_t row, int32_t column, uint8_t code) {
  if (!InHostScreen(row, column)) return;
  // The mark must be in the byte before SpreadAttribute runs: that function steps over a marked
  // start cell, and would otherwise paint this cell in the code as well.
  SetCellFlag(row, column,
              static_cast<uint8_t>((CellFlag(row, column) & kFlagKept) | (code & kFlagCodeBits) | kFlagMark |
                                   kFlagProtected));
  screen_.WriteChar(row, column, ScreenOperations::kBlank, CellAttr{0, 0, 15});
  SpreadAttribute(row, column, code);
}

void ADDS::RemoveAttributeMark(int32_t row, int32_t column) {
  // Changes the byte alone and leaves protection as it is. Nothing is repainted, and the attribute
  // before the mark does not flow on by itself.
  SetCellFlag(row, column, static_cast<uint8_t>(CellFlag(row, column) & ~(kFlagCodeBits | kFlagMark)));
}

}  // namespace ql::termvpa
