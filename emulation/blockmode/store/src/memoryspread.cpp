// Attribute spreads held back: an attribute cell's attribute runs on over
// the plain cells after it only when something reads or changes them, so a
// row of attribute cells put one after another (each of whose spreads the
// next one's overwrites) writes and shows every cell once.
#include <algorithm>
#include <cstring>

#include "api/cellfill.h"
#include "blockstore/cellarrays.h"
#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"
#include "emulbase/emulsession.h"

namespace ql::block {
namespace {

// The flag word a spread gives a plain cell, given the spread's carried bits
// with their protection (WithProtection(carried)): the carried bits go in,
// the rest stay but the protected bit. Of the protecting bits the word
// keeps only the area end, so its protected bit is the carried bits' own
// or the area end's moved one bit down.
constexpr uint16_t SpreadWord(uint16_t flags, uint16_t given) {
  static_assert(kFlagAreaEnd >> 1 == kFlagProtected && (kProtectingFlags & ~kCarriedFlags) == kFlagAreaEnd);
  constexpr auto kKept = static_cast<uint16_t>(~(kCarriedFlags | kFlagProtected));
  return static_cast<uint16_t>((flags & kKept) | given | ((flags & kFlagAreaEnd) >> 1));
}

// `count` cells take the attribute (colours too) and the flag word in one
// pass, four at a time: three words of attributes (laid out as
// FillShortAttrs lays them) and one of flag words; the last one to three
// as a short run and one by one. The two arrays never overlap.
void FillAttributesAndWords(CellAttr* __restrict attributes, uint16_t* __restrict flags, size_t count,
                            const CellAttr& attribute, uint16_t word) {
  const uint64_t cell = CellWord(attribute);
  const uint64_t first = cell | cell << 48;
  const uint64_t second = cell >> 16 | cell << 32;
  const uint64_t third = cell >> 32 | cell << 16;
  const uint64_t words = FourWords(word);
  auto* bytes = reinterpret_cast<unsigned char*>(attributes);
  constexpr size_t kWord = sizeof(uint64_t);
  const size_t whole = count / 4 * 4;
  for (size_t i = 0; i < whole; i += 4, bytes += 4 * sizeof(CellAttr)) {
    StoreWord(bytes, first);
    StoreWord(bytes + kWord, second);
    StoreWord(bytes + 2 * kWord, third);
    std::memcpy(flags + i, &words, sizeof words);
  }
  const size_t rest = count - whole;
  if (rest == 0) return;
  FillShortAttrs(attributes + whole, rest, cell);
  flags[count - 1] = word;
  if (rest > 1) flags[count - 2] = word;
  if (rest > 2) flags[count - 3] = word;
}

}  // namespace

// The walk of ApplyAttributes with kBeginAfterStart | kStopAtField from
// the start: the cells after it up to the first deciding cell take the
// attribute (colours too) and the first one's carried bits, and the walk ends
// there when that cell is an attribute cell (not a field start) or the
// region ends first. A spread from inside the held one meets the same cells
// as that one did, spread already: their carried bits are the held ones.
bool BlockMemory::HoldSpread(const CellAttr& attribute, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                             DisplayOffset offset, bool show) {
  int64_t start = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, start, last)) return false;
  const int64_t from = start + 1;
  if (from >= Cells() || from > last) return false;
  const bool continues = pending_.first < pending_.end && !layoutHeld_ && from < pending_.end &&
                         last == pending_.last &&
                         offset == pending_.offset && show == pending_.shown && PassesToHeldCells(from);
  // The held spread's members are set one by one: a whole new one built and
  // copied in costs more than its walk.
  if (continues) {
    // The start cell is the caller's to show: the cells held shown stay.
    SettleFillThrough(start);
    SettleSpreadThrough(start);
    pending_.first = from;
    pending_.attribute = attribute;
    return true;
  }
  int64_t end = from;
  // The spread held before settles; the cells held shown stay held.
  SettleSpreadThrough(pending_.end);
  // The cells a held fill gives all get its flag word: the scan stops
  // where they begin (a clear leaves the whole window to them).
  const int64_t filledFrom = held_.first;
  const uint16_t filledFlags = held_.flags;
  const int64_t scanned = std::min(last, filledFrom - 1);
  end = FirstWithBits(flags_.data(), end, scanned + 1, kWalkDecidingFlags);
  if (end > scanned && !(filledFlags & kWalkDecidingFlags)) end = last + 1;
  const uint16_t endFlags = end > last ? uint16_t{0} : end >= filledFrom ? filledFlags : flags_[end];
  if (end <= last && (endFlags & (kFlagAttributeCell | kFlagFieldStart)) != kFlagAttributeCell) {
    SettleFillThrough(last);
    return false;
  }
  // The fill settles through the region but for the attributes of the
  // spread's cells, which the spread writes.
  if (filledFrom <= last) {
    std::fill(characters_.begin() + filledFrom, characters_.begin() + last + 1, held_.character);
    std::fill(flags_.begin() + filledFrom, flags_.begin() + last + 1, filledFlags);
    const int64_t spreadFirst = std::max(filledFrom, from);
    const int64_t after = std::max(filledFrom, end);
    if (spreadFirst > filledFrom)
      FillCellAttrs(attributes_.data() + filledFrom, static_cast<size_t>(spreadFirst - filledFrom), held_.attribute);
    if (after <= last)
      FillCellAttrs(attributes_.data() + after, static_cast<size_t>(last + 1 - after), held_.attribute);
    held_.first = last + 1 < Cells() ? last + 1 : kNoFill;
  }
  pending_.first = from;
  pending_.end = end;
  pending_.last = last;
  pending_.attribute = attribute;
  pending_.carried = flags_[from] & kCarriedFlags;
  pending_.offset = offset;
  pending_.shown = show;
  pending_.flagsKept =
      filledFrom <= from && SpreadWord(filledFlags, WithProtection(pending_.carried)) == filledFlags;
  layoutHeld_ = false;
  return true;
}

bool BlockMemory::ContinueHeldSpread(const CellAttr& attribute, int32_t row, int32_t column, int32_t endRow,
                                     int32_t endColumn, const CellAttr& erased, uint32_t cellFlags,
                                     DisplayOffset offset, bool show, bool wholeRows) {
  if (!Allocated() || row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
  const int64_t at = Index(row, column);
  if (at > pending_.first || at + 1 >= pending_.end || layoutHeld_ || at >= held_.first ||
      std::min<int64_t>(Index(endRow, endColumn), Cells() - 1) != pending_.last || !(offset == pending_.offset) ||
      show != pending_.shown || !PassesToHeldCells(at + 1))
    return false;
  characters_[at] = u' ';
  attributes_[at] = {cellFlags, erased.colour1, erased.colour2};
  flags_[at] = kFlagAttributeCell;
  fields_.RemoveWithin(PageOfRow(row), row, column, row, column);
  pending_.first = at + 1;
  pending_.attribute = attribute;
  if (show) HoldShown(at, at + 1, offset, wholeRows);
  return true;
}

// Cells the held spread settled already (text written to the display with
// it) lie between the start and the held cells when an attribute cell is
// put behind that text: the walk passes them as it passes the held cells
// while they are plain and carry the held bits, and takes them over.
bool BlockMemory::PassesToHeldCells(int64_t from) const {
  for (int64_t i = from; i < pending_.first; ++i)
    if ((flags_[i] & kWalkDecidingFlags) || (flags_[i] & kCarriedFlags) != pending_.carried) return false;
  return true;
}

void BlockMemory::ShowText(int32_t row, int32_t column, const char16_t* text, int32_t count, DisplayOffset offset,
                           bool wholeRows) {
  if (!Allocated() || count <= 0 || row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  count = std::min(count, columns_ - column);
  const int64_t first = Index(row, column);
  const int64_t last = first + count - 1;
  if (pending_.shown && offset == pending_.offset && first >= pending_.first && last < pending_.end) {
    if (first > pending_.first) SettleCells(first - 1);
    SpreadPending(first, last);
    pending_.first = last + 1;
  }
  if (HoldsShownCells()) {
    HoldShown(first, last + 1, offset, wholeRows);
    return;
  }
  ShowHeldCells();
  const ScreenOperations& screen = owner_.Display();
  const int32_t shownRow = row + offset.rowOffset;
  const int32_t shownFirst = column + offset.columnOffset;
  const int32_t shownLast = std::min(shownFirst + count - 1, screen.Columns() - 1);
  if (shownFirst >= 0 && shownLast >= shownFirst)
    screen.WriteCells({shownRow, shownFirst}, {shownRow, shownLast}, text, attributes_.data() + first);
}

int32_t BlockMemory::PutHeldText(int32_t row, int32_t column, const char16_t* text, int32_t count,
                                 uint16_t stopFlags, DisplayOffset offset, bool wholeRows) {
  if (!Allocated() || row < 0 || row >= rows_ || column < 0 || column >= columns_) return 0;
  count = std::min(count, columns_ - column);
  const int64_t first = Index(row, column);
  const int64_t end = first + count;
  const int64_t next = layoutHeld_ ? std::max(pending_.first, layoutTextEnd_) : pending_.first;
  if (count <= 0 || first != next || end > pending_.end || end > held_.first || !pending_.shown ||
      !(offset == pending_.offset) || (stopFlags & ~kWalkDecidingFlags) || !HoldsShownCells())
    return 0;
  // A run of 16 to 32 characters (a field's text most often) goes in as
  // two copies of 16 characters, one from its start and one ending at its
  // end, without the call of a block copy.
  constexpr int32_t kCopied = 16;
  if (count >= kCopied && count <= 2 * kCopied)
    CopyBothEnds<kCopied * sizeof(char16_t)>(characters_.data() + first, text, static_cast<size_t>(count));
  else
    std::copy_n(text, count, characters_.begin() + first);
  if (layoutHeld_) {
    layoutTextEnd_ = end;
  } else if (pending_.flagsKept) {
    FillCellAttrs(attributes_.data() + first, static_cast<size_t>(count), pending_.attribute);
    pending_.first = end;
  } else {
    SpreadPending(first, end - 1);
    pending_.first = end;
  }
  HoldShown(first, end, offset, wholeRows);
  return count;
}

// A screen that holds its spreads or its field layouts settles at the end
// of each piece of host data, and so shows the held cells then.
bool BlockMemory::HoldsShownCells() const {
  return (owner_.HoldsSpreads() || owner_.HoldsLayouts()) && owner_.Session().InHostData();
}

void BlockMemory::HoldCellShown(int32_t row, int32_t column, DisplayOffset offset, bool wholeRows) {
  if (!Allocated() || row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  const int64_t at = Index(row, column);
  HoldShown(at, at + 1, offset, wholeRows);
}

void BlockMemory::JoinHeldShown(int64_t first, int64_t end, DisplayOffset offset, bool wholeRows) {
  HeldCells& held = heldCells_;
  if (held.first != kNoCell && offset == held.offset && first <= held.end && end >= held.first) {
    const int64_t from = std::min(first, held.first);
    const int64_t to = std::max(end, held.end);
    if ((wholeRows && held.wholeRows) || from / columns_ == (to - 1) / columns_) {
      held.first = from;
      held.end = to;
      held.wholeRows = wholeRows && held.wholeRows;
      return;
    }
  }
  ShowHeldCells();
  heldCells_ = {first, end, offset, wholeRows};
}

// Whole rows as wide as the display, shown from its first column, are one
// region of the display; any other range goes row by row, each piece cut
// at the display's last column.
void BlockMemory::ShowCellsHeld() {
  // Held cells of the spread among them are written first (and not shown
  // apart).
  SettleFillThrough(heldCells_.end - 1);
  SettleSpreadThrough(heldCells_.end - 1);
  const HeldCells held = heldCells_;
  heldCells_.first = heldCells_.end = kNoCell;
  const ScreenOperations& screen = owner_.Display();
  if (held.wholeRows && held.offset.columnOffset == 0 && columns_ == screen.Columns()) {
    const CellPosition first = PositionOf(held.first);
    const CellPosition last = PositionOf(held.end - 1);
    screen.WriteCells({first.row + held.offset.rowOffset, first.column},
                      {last.row + held.offset.rowOffset, last.column}, characters_.data() + held.first,
                      attributes_.data() + held.first);
    return;
  }
  for (int64_t at = held.first; at < held.end;) {
    const CellPosition cell = PositionOf(at);
    const auto piece = static_cast<int32_t>(std::min<int64_t>(held.end - at, columns_ - cell.column));
    const int32_t shownRow = cell.row + held.offset.rowOffset;
    const int32_t shownFirst = cell.column + held.offset.columnOffset;
    const int32_t shownLast = std::min(shownFirst + piece - 1, screen.Columns() - 1);
    if (shownFirst >= 0 && shownLast >= shownFirst)
      screen.WriteCells({shownRow, shownFirst}, {shownRow, shownLast}, characters_.data() + at,
                        attributes_.data() + at);
    at += piece;
  }
}

// The walk settles what it meets first; a spread held elsewhere goes before
// the run takes its place.
int32_t BlockMemory::ApplyAttributesHolding(CellAttr& attribute, int32_t row, int32_t column, int32_t endRow,
                                            int32_t endColumn, int32_t mode, DisplayOffset offset, bool show,
                                            int32_t& held) {
  PendingSpread run;
  const int32_t passed = Walk(attribute, row, column, endRow, endColumn, mode, &run);
  held = static_cast<int32_t>(run.end - run.first);
  if (held > 0) {
    SettleSpreadThrough(pending_.end);
    run.offset = offset;
    run.shown = show;
    pending_ = run;
    layoutHeld_ = false;
  }
  return passed;
}

// The cells a held layout covers are plain with field and protection bits
// alone, so a spread's write gives each the word MarkField would: the start
// cell keeps its field-start bit, the protected bit follows the field's.
// Cells a layout just ended had not yet written are as its scan found them
// (writing or reading them would have settled them), so the scan that
// reaches them takes its end from that one.
int32_t BlockMemory::MarkFieldStartForHold(int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                                           uint16_t fieldBits, int64_t lastPainted, const PlainCells& known) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return 0;
  SettleFillThrough(last);
  constexpr uint16_t kLayoutKeeps = kSpreadFlags;
  const bool reuses = known.from < known.end && known.last == last && known.from > first;
  const int64_t scanned = reuses ? known.from - 1 : last;
  // A scan the layout just ended reaches to the start: nothing to look at.
  int64_t end = first + 1;
  if (end <= scanned)
    end = FirstWithBitsAfterLongRun(flags_.data(), end, scanned + 1, static_cast<uint16_t>(~kLayoutKeeps));
  if (reuses && end == known.from) end = known.end;
  if (end <= last && !(flags_[end] & kFlagFieldStart)) return 0;
  if (end - 1 > lastPainted) return 0;
  flags_[first] = WithProtection(static_cast<uint16_t>((fieldBits & kFieldFlags) | kFlagFieldStart));
  return static_cast<int32_t>(end - first);
}

void BlockMemory::HoldLayout(int32_t row, int32_t column, int32_t count, int32_t endRow, uint16_t fieldBits,
                             const CellAttr& attribute, DisplayOffset offset, bool show) {
  // The cells held shown stay held, as in EndHeldLayoutAt.
  SettleSpreadThrough(pending_.end);
  const int64_t first = Index(row, column);
  layoutOrigin_ = first;
  pending_.first = first;
  pending_.end = first + count;
  pending_.last = Index(endRow, columns_ - 1);
  pending_.attribute = attribute;
  pending_.carried = fieldBits & kFieldFlags;
  pending_.offset = offset;
  pending_.shown = show;
  pending_.flagsKept = false;
  layoutHeld_ = true;
  layoutTextEnd_ = first;
}

BlockMemory::PlainCells BlockMemory::EndHeldLayoutAt(int32_t row, int32_t column) {
  const int64_t at = ClampedIndex(row, column);
  const bool untouched = layoutHeld_ && pending_.first == layoutOrigin_ && pending_.first < pending_.end;
  if (layoutHeld_ && at >= layoutOrigin_ && at < pending_.end) {
    if (at > pending_.first) SettleCells(at - 1);
    const PlainCells left{std::max(pending_.first, at + 1), pending_.end,       pending_.last,
                          untouched ? layoutOrigin_ : -1,   at,                 pending_.attribute,
                          pending_.carried};
    pending_.first = pending_.end = 0;
    layoutHeld_ = false;
    return left;
  }
  PlainCells written;
  if (untouched) {
    written.written = layoutOrigin_;
    written.writtenEnd = pending_.end;
    written.attribute = pending_.attribute;
    written.carried = pending_.carried;
  }
  // The cells held shown stay held: the new field's cells join them.
  SettleSpreadThrough(pending_.end);
  return written;
}

void BlockMemory::SettleCells(int64_t through) {
  const int64_t first = pending_.first;
  const int64_t upto = std::min(through, pending_.end - 1);
  if (upto < first) return;
  SpreadPending(first, upto);
  pending_.first = upto + 1;
  if (!pending_.shown) return;
  const HeldCells& held = heldCells_;
  if (held.first != kNoCell && held.offset == pending_.offset && first >= held.first && upto < held.end &&
      HoldsShownCells())
    return;
  ShowAttributeRange(pending_.offset, first, upto - first + 1);
}

// The attribute and the carried bits come by value: the cells' stores
// could otherwise be taken to change them. Two passes: the attributes
// written a word at a time, the flag words in a plain loop over one array.
void BlockMemory::SpreadPlainRun(int64_t first, int64_t last, CellAttr attribute, uint16_t carried) {
  const uint16_t given = WithProtection(carried);
  uint16_t* flags = flags_.data();
  if (last >= first) FillCellAttrs(attributes_.data() + first, static_cast<size_t>(last - first + 1), attribute);
  for (int64_t i = first; i <= last; ++i) flags[i] = SpreadWord(flags[i], given);
}

// A held layout's cells after its start hold no bits but the ones it sets
// (its scan found them so, and nothing changes them unsettled), so each
// takes the one word the spread's loop would give it; the start keeps its
// field-start bit.
void BlockMemory::SpreadPending(int64_t first, int64_t last) {
  if (!layoutHeld_ && pending_.flagsKept) {
    if (last >= first)
      FillCellAttrs(attributes_.data() + first, static_cast<size_t>(last - first + 1), pending_.attribute);
    return;
  }
  if (!layoutHeld_) {
    SpreadPlainRun(first, last, pending_.attribute, pending_.carried);
    return;
  }
  if (last < first) return;
  const uint16_t start = flags_[first];
  FillAttributesAndWords(attributes_.data() + first, flags_.data() + first, static_cast<size_t>(last - first + 1),
                         pending_.attribute, WithProtection(pending_.carried));
  if (first == layoutOrigin_)
    flags_[first] = WithProtection(static_cast<uint16_t>((start & ~kCarriedFlags) | pending_.carried));
}

void BlockMemory::ShowAttributeRange(DisplayOffset offset, int64_t first, int64_t count) const {
  const ScreenOperations& screen = owner_.Display();
  for (int64_t at = first, left = count; left > 0;) {
    const CellPosition cell = PositionOf(at);
    const auto piece = static_cast<int32_t>(std::min<int64_t>(left, columns_ - cell.column));
    const int32_t shownRow = cell.row + offset.rowOffset;
    const int32_t shownFirst = cell.column + offset.columnOffset;
    const int32_t shownLast = std::min(shownFirst + piece - 1, screen.Columns() - 1);
    if (shownFirst >= 0 && shownLast >= shownFirst)
      screen.WriteCells({shownRow, shownFirst}, {shownRow, shownLast}, nullptr, attributes_.data() + at);
    at += piece;
    left -= piece;
  }
}

}  // namespace ql::block
