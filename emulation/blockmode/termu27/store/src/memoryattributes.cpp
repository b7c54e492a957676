// Attribute propagation by the T27 rules, and the protection of a page's
// lead.
#include <algorithm>

#include "blockstore/cellflags.h"
#include "cellpaint.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"

namespace ql::t27 {
namespace {

// The bits the walk carries from cell to cell, and those a field start
// gives it.
constexpr uint16_t kCarried = block::kCarriedFlags;
constexpr uint16_t kFromFieldStart = block::kFieldFlags;
// The bits that make a cell protected in the T27 build: area end,
// protected field, in a delimited area.
constexpr uint16_t kProtecting = block::kProtectingFlags;

}  // namespace

int32_t BlockMemory::ApplyAttributes(CellAttr& attribute, int32_t row, int32_t column, int32_t endRow,
                                     int32_t endColumn, int32_t mode) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return 0;
  // The row as given when the column lies in it, without a division.
  const int32_t startRow = row >= 0 && column >= 0 && column < columns_ ? row : PositionOf(first).row;
  return WalkRegion(attribute, first, last, startRow, mode);
}

int32_t BlockMemory::FirstRowAWalkLeaves(int32_t row) const {
  // With scroll fill mode 1 a walk colours its own row (WalkRegion), and
  // at most the next row's first cell: the cell after a field start's
  // first cell, when that is its row's last.
  return owner_.Options().scrollFillMode == 1 ? std::min(row + 2, rows_) : rows_;
}

int32_t BlockMemory::PutAttributeCell(int32_t row, int32_t column, char16_t character, const CellAttr& stored,
                                      CellAttr& attribute, int32_t endRow, int32_t endColumn) {
  if (!Allocated() || !Inside(row, column)) return 0;
  const int64_t at = Index(row, column);
  SettleThrough(at);
  characters_[at] = character;
  attributes_[at] = stored;
  // The attribute-cell flag leaves a run known plain as it is.
  static_assert((kNotPlainFlags & block::kFlagAttributeCell) == 0);
  const uint16_t word = flags_[at] | block::kFlagAttributeCell;
  if ((word ^ flags_[at]) & kSettledBits) FlagsChanged(at, at);
  AttributeCellMarked(at);
  flags_[at] = word;
  const int64_t last = std::min<int64_t>(Index(endRow, endColumn), Cells() - 1);
  if (at > last) return 0;
  return WalkRegion(attribute, at, last, row, kBeginAfterStart);
}

int32_t BlockMemory::WalkRegion(CellAttr& attribute, int64_t first, int64_t last, int32_t startRow, int32_t mode) {
  const BlockStoreOptions& options = owner_.Options();
  int64_t at = first + ((mode & kBeginAfterStart) ? 1 : 0);
  int32_t passed = (mode & kBeginAfterStart) ? 1 : 0;
  if (at > last) return passed;
  // The walk colours the cells before rowEnd: with scroll fill mode 1 its
  // own row only. The cells after that row take only the carried bits and
  // the protection, so a run a walk left settled for the same bits is not
  // walked again.
  const int64_t rowEnd = options.scrollFillMode == 1 ? Index(startRow + 1, 0) : Cells();
  if (mode == kBeginAfterStart && DeferAttributeCellWalk(attribute, at, last, rowEnd, passed)) return passed;
  return Walk(attribute, first, last, at, rowEnd, passed, mode);
}

// Out of line: the attribute cells' walk above then needs few registers.
[[gnu::noinline]] int32_t BlockMemory::Walk(CellAttr& attribute, int64_t first, int64_t last, int64_t at,
                                            int64_t rowEnd, int32_t passed, int32_t mode) {
  const BlockStoreOptions& options = owner_.Options();
  Settle();
  if (mode & kAttributeFromStart)
    attribute = attributes_[at];
  else if ((mode & kAttributeFromBefore) && first > 0)
    attribute = attributes_[at - 1];
  const CellAttr starting = attribute;
  const bool stopsAtField = (mode & kStopAtField) && !(mode & kWholeWalk);
  uint16_t carried = flags_[at] & kCarried;
  bool startMet = !(mode & kStopAtField);
  bool resetPending = false;
  // tailFirst is where this walk's run after its row begins; a field start
  // met there leaves it unsettled.
  int64_t tailFirst = -1;
  uint16_t tailCarried = 0;
  bool tailPlain = true;
  for (; at <= last; ++at) {
    if (stopsAtField && startMet) break;
    if (at == rowEnd) {
      if (at >= settled_.first && last <= settled_.last && carried == settled_.carried) {
        if (resetPending) attribute = kBlankAttr;
        return passed + static_cast<int32_t>(last - at + 1);
      }
      tailFirst = at;
      tailCarried = carried;
    }
    if (resetPending) {
      attribute = kBlankAttr;
      resetPending = false;
    }
    if (at < rowEnd && !(at > 0 && (flags_[at - 1] & block::kFlagFieldStart))) {
      // A plain cell takes the attribute's flags ORed in, the attribute
      // without flags whole, or with kAttributeFromBefore the starting one.
      const bool orFlags = (mode & kOrAttribute) || (attribute.flags != 0 && !(mode & kAttributeFromBefore));
      const CellAttr& colour = orFlags || attribute.flags == 0 ? attribute : starting;
      const int64_t end = PaintPlainRun(at, std::min(last + 1, rowEnd), colour, orFlags, carried);
      if (end > at) {
        passed += static_cast<int32_t>(end - at);
        at = end - 1;
        continue;
      }
    }
    if (flags_[at] & block::kFlagFieldStart) {
      if (tailFirst >= 0) tailPlain = false;
      const int64_t start = at;
      const bool nextCarries = at + 1 < Cells() && (attributes_[at + 1].flags & options.fieldMask.flags);
      if (passed > 0 || nextCarries) {
        startMet = true;
        if (nextCarries && at + 1 <= last) {
          ++at;
          ++passed;
        }
        const CellPosition cell = PositionOf(at);
        if (BlockField* field = fields_.FindAt(PageOfRow(cell.row), cell.row, cell.column, true)) {
          if (field->Is(kFieldNoColour)) {
            if (options.colourAttributeCells)
              resetPending = true;
            else
              attribute = kBlankAttr;
          } else {
            attribute = field->colour;
            if (attribute.flags == kCellReverse)
              field->flags |= kFieldEmphasised;
            else
              field->flags &= ~kFieldEmphasised;
            fields_.ReportModified(*field, attribute.flags);
          }
        } else {
          flags_[start] &= static_cast<uint16_t>(~block::kFlagFieldStart);
          FlagsChanged(start, start);
        }
      }
      carried = static_cast<uint16_t>((carried & ~kFromFieldStart) | (flags_[at] & kFromFieldStart));
    }
    if (stopsAtField && startMet) break;
    const bool coloured = at < rowEnd;
    if (coloured) {
      CellAttr& cell = attributes_[at];
      if (mode & kOrAttribute) {
        cell.flags |= attribute.flags;
      } else if (!(flags_[at] & block::kFlagGraphics)) {
        if (attribute.flags == 0)
          cell = attribute;
        else if (mode & kAttributeFromBefore)
          cell = starting;
        else
          cell.flags |= attribute.flags;
      }
      if (at > 0 && (flags_[at - 1] & block::kFlagFieldStart) && !startMet && at + 1 < Cells())
        attributes_[at + 1] = cell;
    }
    uint16_t& flags = flags_[at];
    const uint16_t before = flags;
    flags = static_cast<uint16_t>((flags & ~kCarried) | carried);
    if (coloured && (flags & block::kFlagHighlight)) attributes_[at].flags |= 1;
    flags = (flags & kProtecting) ? static_cast<uint16_t>(flags | block::kFlagProtected)
                                  : static_cast<uint16_t>(flags & ~block::kFlagProtected);
    if ((flags ^ before) & kSettledBits) FlagsChanged(at, at);
    ++passed;
  }
  if (tailFirst >= 0 && tailPlain && at > last) settled_ = {tailFirst, last, tailCarried};
  return passed;
}

// Plain cells (no field start, graphics or highlight) from `at` up to
// `end` take the colour (its flags ORed in, or whole) and the carried bits
// with their protection; answers where the plain cells end.
int64_t BlockMemory::PaintPlainRun(int64_t at, int64_t end, const CellAttr& colour, bool orFlags, uint16_t carried) {
  // The colour may name a cell of these arrays: it is read once, and the
  // loop works on the array's storage.
  const CellAttr paint = colour;
  CellAttr* const cells = attributes_.data();
  const int64_t from = at;
  at = FirstWith(at, end, kNotPlainFlags);
  if (orFlags) {
    PaintFlags(cells + from, static_cast<size_t>(at - from), paint.flags);
  } else {
    FillAttributes(from, at - from, paint);
  }
  SettleRunFlags(from, at, carried);
  return at;
}

void BlockMemory::SetRunFlags(int64_t at, int64_t end, uint16_t carried) {
  uint16_t* const flags = flags_.data();
  uint16_t changed = 0;
  for (int64_t i = at; i < end; ++i) {
    const uint16_t before = flags[i];
    const uint16_t after = block::WithProtection(static_cast<uint16_t>((before & ~kCarried) | carried));
    changed |= static_cast<uint16_t>(before ^ after);
    flags[i] = after;
  }
  if (changed & kSettledBits) FlagsChanged(at, end - 1);
}

// As the walk's loop would go: the plain run from `at` to the walk's end
// or the row's end, then at the row's end the settled run that ends the
// walk. The flags are set first, as the loop sets them, so that the
// settled run is looked at as the loop looks at it; a walk that then
// goes on past its row is walked again whole, which sets no flag twice.
bool BlockMemory::DeferAttributeCellWalk(const CellAttr& attribute, int64_t at, int64_t last, int64_t rowEnd,
                                         int32_t& passed) {
  if (at >= rowEnd || (flags_[at - 1] & block::kFlagFieldStart)) return false;
  const int64_t runEnd = std::min(last + 1, rowEnd);
  if (at < plain_.first || runEnd > plain_.end) {
    if (FirstWith(at, runEnd, kNotPlainFlags) != runEnd) return false;
    plain_ = {at, runEnd};
  }
  const uint16_t carried = flags_[at] & kCarried;
  SettleRunFlags(at, runEnd, carried);
  const bool endsInRow = runEnd == last + 1;
  if (!endsInRow && !(rowEnd >= settled_.first && last <= settled_.last && carried == settled_.carried)) return false;
  DeferPaint(at, runEnd, attribute, attribute.flags != 0);
  passed += static_cast<int32_t>(runEnd - at) + (endsInRow ? 0 : static_cast<int32_t>(last - rowEnd + 1));
  return true;
}

void BlockMemory::DeferPaint(int64_t at, int64_t end, const CellAttr& colour, bool orFlags) {
  DeferredPaint& run = deferred_;
  if (run.first < run.end && run.end == end && run.first <= at) {
    // The run's cells before this one keep its colour: painted now. (An
    // attribute cell's walk finds them painted: its cell was.)
    if (run.first < at) PaintDeferredThrough(at - 1);
    if (orFlags) {
      run.orFlags |= colour.flags;
    } else {
      run.colour = colour;
      run.whole = true;
      run.orFlags = 0;
    }
    return;
  }
  Settle();
  // Field by field: the run built whole on the stack, from stores of
  // each of its parts, and copied as one made the processor wait.
  run.first = at;
  run.end = end;
  run.colour = colour;
  run.whole = !orFlags;
  run.orFlags = orFlags ? colour.flags : 0;
}

void BlockMemory::PaintDeferredThrough(int64_t last) const {
  DeferredPaint& run = deferred_;
  const int64_t stop = std::min(last + 1, run.end);
  if (stop <= run.first) return;
  CellAttr* const cells = attributes_.data() + run.first;
  const auto count = static_cast<size_t>(stop - run.first);
  if (run.whole)
    PaintWhole(cells, count, {run.colour.flags | run.orFlags, run.colour.colour1, run.colour.colour2});
  else
    PaintFlags(cells, count, run.orFlags);
  run.first = stop;
}

void BlockMemory::ProtectPageLead(bool protect, int32_t page) {
  const BlockField* field = fields_.First(page, false);
  const BlockWindow* window = owner_.CurrentWindow();
  if (!field || !window || rowsPerPage_ <= 0) return;
  const CellPosition data = window->FieldStartPosition(field);
  const int64_t pageCells = int64_t{rowsPerPage_} * columns_;
  const int64_t count =
      data.row >= 0 && data.column >= 0 ? std::min<int64_t>(Index(data.row, data.column), pageCells) : pageCells;
  const int64_t first = int64_t{page - 1} * pageCells;
  if (first < 0) return;
  FlagsChanged(first, first + count - 1);
  for (int64_t at = first; at < std::min(first + count, Cells()); ++at) {
    if (protect)
      flags_[at] |= block::kFlagProtected;
    else
      flags_[at] &= static_cast<uint16_t>(~block::kFlagProtected);
  }
}

}  // namespace ql::t27
