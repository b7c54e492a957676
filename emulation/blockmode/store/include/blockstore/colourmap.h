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

  ColourMap() : stamp_(NextStamp()) { entries_.fill(kDefaultEntry); }
  virtual ~ColourMap() = default;
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;

  // Index -1 gives every entry its default (here 0x1F), another index in
  // range that entry alone.
  virtual void Reset(int32_t index);
  // The display form of a cell attribute; of an attribute whose flags hold
  // a map index. Both unchanged here.
  CellAttr MapAttribute(const CellAttr& attribute) const { return Cell(Map(attribute)); }
  CellAttr MapHostAttribute(const CellAttr& attribute) const { return Cell(MapHost(attribute)); }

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
  // A number no other map, and no other state of this map's entries, has
  // had: it changes with every entry set or reset, so a caller that keeps
  // attributes it mapped knows when to map them again.
  uint64_t Stamp() const { return stamp_; }

 protected:
  // A cell attribute as a map hands it back. Unlike CellAttr it is not
  // packed, so it comes back in a register: a packed result is written to
  // memory a byte at a time and read back four and two bytes wide, which
  // stalls the processor at every attribute the host sends.
  struct Mapped {
    uint32_t flags;
    uint8_t colour1;
    uint8_t colour2;
  };
  static Mapped Unpacked(const CellAttr& attribute) { return {attribute.flags, attribute.colour1, attribute.colour2}; }
  static CellAttr Cell(Mapped mapped) { return {mapped.flags, mapped.colour1, mapped.colour2}; }

  // What MapAttribute and MapHostAttribute answer.
  virtual Mapped Map(const CellAttr& attribute) const { return Unpacked(attribute); }
  virtual Mapped MapHost(const CellAttr& attribute) const { return Unpacked(attribute); }

 private:
  static uint64_t NextStamp();

  std::array<uint8_t, kEntries> entries_;
  uint64_t stamp_;
};

}  // namespace ql::block
