// The attribute markers of a page: where the host set a visual attribute,
// kept sorted by position, at most one a position. A visible marker takes a
// cell of its own, shown blank; a hidden one sits on the first cell it
// colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "api/cellattr.h"

namespace ql::stratus {

// Code word bits: the attribute code (0-15), a visible marker, a hidden one.
inline constexpr uint16_t kMarkerCodeMask = 0x0F;
inline constexpr uint16_t kMarkerVisible = 0x40;
inline constexpr uint16_t kMarkerHidden = 0x200;
// The code bit of a blinking attribute; with kMarkerVisible it ends a field.
inline constexpr uint16_t kMarkerFieldEnd = 0x02;

// The attribute of each code 0-15: bit 0 hidden, bit 1 blinking, bit 2
// reverse, bit 3 underlined; the normal colours.
constexpr CellAttr AttributeOfCode(uint16_t code) {
  constexpr uint32_t kBits[] = {kCellHidden, kCellBlink, kCellReverse, kCellUnderline};
  uint32_t flags = 0;
  for (uint16_t bit = 0; bit < 4; ++bit)
    if (code & (1u << bit)) flags |= kBits[bit];
  return CellAttr{flags, kBlankAttr.colour1, kBlankAttr.colour2};
}

// Writes that change a cell's dim flag only: every other flag kept, the
// colours the terminal's own (it has no others).
inline constexpr CellAttr kKeepAllButDim{~kCellDim, 0, 0};
constexpr CellAttr DimFlagOnly(bool dim) {
  return CellAttr{dim ? kCellDim : 0u, kBlankAttr.colour1, kBlankAttr.colour2};
}

struct AttributeMarker {
  int32_t position;
  uint16_t code;
};

class MarkerList {
 public:
  // The room a list starts with and grows by.
  static constexpr size_t kGrowth = 128;

  // Room for the first kGrowth markers; false when it cannot be had.
  bool Reserve();
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }
  std::span<const AttributeMarker> Entries() const { return entries_; }
  const AttributeMarker& operator[](size_t index) const { return entries_[index]; }

  // The index of the marker at the position; -1 when none is there.
  int32_t Find(int32_t position) const;
  // The index of the first marker at or after the position (Size() when
  // none), and of the first after it.
  size_t FirstFrom(int32_t position) const {
    // Text and markers mostly go on past the last marker: nothing to
    // search then.
    if (entries_.empty() || entries_.back().position < position) return entries_.size();
    return Search(position);
  }
  size_t FirstAfter(int32_t position) const { return FirstFrom(position + 1); }
  // The last marker at or before the position; null when none.
  const AttributeMarker* LastAtOrBefore(int32_t position) const;

  // The marker at the position, a new one with code 0 when none was there;
  // null when the list cannot grow by kGrowth.
  AttributeMarker* Insert(int32_t position);
  void RemoveAt(size_t index);
  // Every marker from first to last (both included).
  void RemoveRange(int32_t first, int32_t last);
  // The markers from first to last move by delta positions; the caller
  // keeps them sorted (the cells they move over hold none).
  void Move(int32_t first, int32_t last, int32_t delta);
  // Markers at positions from `limit` on are dropped.
  void DropFrom(int32_t limit);
  // Positions of rows of `oldColumns` cells become those of rows of
  // `newColumns`; markers past the new rows' end are dropped.
  void Restride(int32_t oldColumns, int32_t newColumns);

 private:
  // FirstFrom among the markers, by halving.
  size_t Search(int32_t position) const;

  std::vector<AttributeMarker> entries_;
};

}  // namespace ql::stratus
