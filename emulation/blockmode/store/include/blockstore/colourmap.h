// The colour map every attribute of a block-mode window passes through on
// its way to the display: 32 entries, one per attribute combination, each
// two colour nibbles (the high one the attribute's first colour byte, the
// low one its second). An emulation module derives its own map and hands it
// to its windows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "api/cellattr.h"

namespace ql::block {

class ColourMap {
 public:
  static constexpr int32_t kEntries = 32;
  static constexpr uint8_t kDefaultEntry = 0x1F;

  ColourMap() { entries_.fill(kDefaultEntry); }
  virtual ~ColourMap() = default;
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;

  // Index -1 gives every entry its default (here 0x1F), another index in
  // range that entry alone.
  virtual void Reset(int32_t index);
  // The display form of a cell attribute; of an attribute whose flags hold
  // a map index. Both unchanged here.
  virtual CellAttr MapAttribute(const CellAttr& attribute) const { return attribute; }
  virtual CellAttr MapHostAttribute(const CellAttr& attribute) const { return attribute; }

  // 0 outside 0 to 31.
  uint8_t Entry(int32_t index) const;
  int32_t EntryCount() const { return kEntries; }
  // The entry becomes value OR (old AND keep); an index outside is ignored.
  void SetEntry(int32_t index, uint8_t value, uint8_t keep);
  // The colours of entry index modulo 32 under the mask: its low nibble, and
  // its high nibble shifted down.
  uint8_t ForegroundOf(int32_t index, uint8_t mask) const;
  uint8_t BackgroundOf(int32_t index, uint8_t mask) const;
  // Entries 0 upwards from decimal numbers separated by ";". An item that
  // is not a number from 0 to 255 leaves its entry as it is, items after
  // the 32nd are ignored, and entries past the last item keep their values.
  void SetEntries(std::u16string_view text);

 private:
  std::array<uint8_t, kEntries> entries_;
};

}  // namespace ql::block
