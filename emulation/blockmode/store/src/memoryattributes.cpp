// How field definitions, delimiters and attribute cells become the
// attributes and protection of the cells after them.
#include <algorithm>
#include <optional>

#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"

namespace ql::block {
namespace {

// The attribute combination whose mapping a highlighted cell gains.
constexpr CellAttr kHighlightAttribute{1, 0, 15};

}  // namespace

// Read format 1 keeps the other bits of each cell; the others replace the
// whole word, so graphics, attribute-cell, tab-stop and delimiter bits go.
// The protected bit follows the protecting bits in either.
int32_t BlockMemory::MarkField(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, uint16_t fieldBits) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return 0;
  // A field to the memory's end marks the held fill (which holds no field
  // start) by its flag word; the cells before it are marked as they are.
  const bool marksHeld = HoldsFill() && last == Cells() - 1;
  // Flag words are never on the display: the cells held shown stay held.
  const int64_t settled = marksHeld ? std::max(first, held_.first - 1) : last;
  SettleFillThrough(settled);
  SettleSpreadThrough(settled);
  const int64_t written = marksHeld ? std::min(last, held_.first - 1) : last;
  const bool keepOthers = owner_.Options().readFormat == 1;
  const uint16_t bits = fieldBits & kFieldFlags;
  const auto word = [&](uint16_t old, uint16_t start) {
    const uint16_t kept = keepOthers ? static_cast<uint16_t>(old & ~kFieldFlags) : uint16_t{0};
    return WithProtection(static_cast<uint16_t>(kept | bits | start));
  };
  flags_[first] = word(flags_[first], kFlagFieldStart);
  int64_t i = first + 1;
  if (!keepOthers) {
    // Every cell up to the next field start gets the same word.
    const auto from = flags_.begin() + i;
    const auto to =
        std::find_if(from, flags_.begin() + written + 1, [](uint16_t flags) { return flags & kFlagFieldStart; });
    std::fill(from, to, WithProtection(bits));
    i += to - from;
  } else {
    for (; i <= written && !(flags_[i] & kFlagFieldStart); ++i) flags_[i] = word(flags_[i], 0);
  }
  if (marksHeld && i == held_.first) {
    held_.flags = word(held_.flags, 0);
    i = last + 1;
  }
  return static_cast<int32_t>(i - first);
}

void BlockMemory::MarkRowFields(int32_t lastRow, uint16_t fieldBits) {
  lastRow = std::min(lastRow, rows_ - 1);
  if (!Allocated() || lastRow < 0) return;
  const int64_t last = Index(lastRow, columns_ - 1);
  SettleFillThrough(last);
  SettleSpreadThrough(last);
  const uint16_t bits = fieldBits & kFieldFlags;
  std::fill(flags_.begin(), flags_.begin() + last + 1, WithProtection(bits));
  const uint16_t start = WithProtection(static_cast<uint16_t>(bits | kFlagFieldStart));
  for (int64_t at = 0; at <= last; at += columns_) flags_[at] = start;
}

bool BlockMemory::IsProtected(int32_t row, int32_t column) const {
  if (!Allocated() || row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
  SettleThrough(Index(row, column));
  return flags_[Index(row, column)] & kFlagProtected;
}

bool BlockMemory::RowsHaveAttributeCells(int32_t firstRow, int32_t lastRow) const {
  int64_t first = 0, last = 0;
  if (!Region(std::max(firstRow, 0), 0, lastRow, columns_ - 1, first, last)) return false;
  SettleThrough(last);
  return std::any_of(flags_.begin() + first, flags_.begin() + last + 1,
                     [](uint16_t word) { return word & kFlagAttributeCell; });
}

// The walk stops once it is no longer free-running and has met what its
// mode waits for (a field start, a delimiter). A field start takes the
// running attribute from itself, or from the cell after it when that cell
// carries bits of the field mask (the walk then steps onto that cell); an
// attribute cell ends a walk that stops at fields.
int32_t BlockMemory::ApplyAttributes(CellAttr& attribute, int32_t row, int32_t column, int32_t endRow,
                                     int32_t endColumn, int32_t mode) {
  return Walk(attribute, row, column, endRow, endColumn, mode, nullptr);
}

int32_t BlockMemory::Walk(CellAttr& attribute, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                          int32_t mode, PendingSpread* run) {
  int64_t pos = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, pos, last)) return 0;
  // The walk may look at the cell after the region's last.
  SettleThrough(last + 1);
  int32_t passed = 0;
  if (mode & kBeginAfterStart) {
    ++pos;
    passed = 1;
  }
  if (pos >= Cells()) return passed;
  if (mode & kAttributeFromStart)
    attribute = attributes_[pos];
  else if ((mode & kAttributeFromBefore) && pos > 0)
    attribute = attributes_[pos - 1];

  uint16_t carried = flags_[pos] & kCarriedFlags;
  const bool freeInitially = !(mode & (kStopAtField | kStopAtDelimiter));
  bool freeRunning = freeInitially;
  bool startMet = !(mode & kStopAtField);
  bool delimiterMet = !(mode & kStopAtDelimiter);
  const auto stop = [&] { return !freeRunning && startMet && delimiterMet; };
  const uint32_t fieldMask = owner_.Options().fieldMask.flags;
  // Mapped once the walk meets a highlighted cell: most walks meet none.
  std::optional<uint32_t> highlight;
  // Attribute cells do not stop the walk and highlights do not end a free
  // run.
  const bool whole = owner_.Options().switches.wholeAttributeWalk;

  for (; pos <= last; ++pos) {
    if (stop()) break;
    // A run of plain cells (no field start, attribute cell, delimiter,
    // highlight or graphics) takes the attribute, colours too, and the
    // carried bits, and changes nothing the walk decides by.
    if (!(mode & kOrAttribute)) {
      int64_t end = pos;
      while (end <= last && !(flags_[end] & kWalkDecidingFlags)) ++end;
      passed += static_cast<int32_t>(end - pos);
      if (run && !whole && end > last) {
        *run = {pos, last + 1, last, attribute, carried, {}, false};
        break;
      }
      SpreadPlainRun(pos, end - 1, attribute, carried);
      pos = end;
      if (pos > last) break;
    }
    const uint16_t read = flags_[pos];
    if ((read & kFlagFieldStart) && whole && pos + 1 < Cells() && (attributes_[pos + 1].flags & fieldMask)) {
      // The cell after the start carries its own attribute: the running one
      // stays, and the field bits come from that cell.
      ++pos;
      ++passed;
      startMet = true;
      carried = static_cast<uint16_t>((carried & ~kFieldFlags) | (flags_[pos] & kFieldFlags));
      if (pos > last) break;
    } else if (read & kFlagFieldStart) {
      const bool nextCarries = pos + 1 < Cells() && (attributes_[pos + 1].flags & fieldMask);
      if (passed > 0 || nextCarries) {
        if (nextCarries) {
          attribute = attributes_[pos + 1];
          ++pos;
          ++passed;
        } else {
          attribute = attributes_[pos];
        }
        startMet = true;
      }
      carried = static_cast<uint16_t>((carried & ~kFieldFlags) | (read & kFieldFlags));
      if (pos > last) break;
    } else if ((read & kFlagAttributeCell) && (mode & kStopAtField) && passed > 0 && !whole) {
      break;
    }
    if (read & kDelimiterFlags) {
      if (passed > 0) delimiterMet = true;
      if (read & kFlagAreaStart)
        carried |= kFlagInDelimitedArea;
      else
        carried &= static_cast<uint16_t>(~kFlagInDelimitedArea);
    }
    if (stop()) break;
    CellAttr& target = attributes_[pos];
    // An attribute ORed in adds its flags alone; graphics cells keep theirs.
    if (mode & kOrAttribute)
      target.flags |= attribute.flags;
    else if (!(read & kFlagGraphics))
      target = attribute;
    uint16_t word = static_cast<uint16_t>((flags_[pos] & ~kCarriedFlags) | carried);
    if (word & kFlagHighlight) {
      if (!highlight) highlight = owner_.MapAttribute(kHighlightAttribute).flags;
      target.flags |= *highlight;
      if (!whole) freeRunning = freeInitially;
    }
    flags_[pos] = WithProtection(word);
    ++passed;
  }
  return passed;
}

}  // namespace ql::block
