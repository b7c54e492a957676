// The Tandem 6530's colour map: entry i gives the colours of the Tandem
// video attribute i (its five attribute bits), background in the high
// nibble, foreground in the low one. Its defaults and its fallback follow
// the terminal's current attribute; the terminal's ColourMappingDisable
// and the store's colour-mapping option turn it off.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "blockstore/colourmap.h"

namespace ql::tandem {

class Tandem653Em;

// The Tandem video attribute (0 to 31) whose bits a cell's flags carry:
// bit 0 dim, 1 blink, 2 reverse, 3 hidden, 4 underline.
int32_t AttributeToMapIndex(uint32_t flags);
// The cell flags of a Tandem video attribute, the inverse.
uint32_t MapIndexToFlags(int32_t index);

class TandemColourMap final : public block::ColourMap {
 public:
  explicit TandemColourMap(const Tandem653Em& terminal);

  // From the current attribute's colours b and f: every entry b x 16 + (f
  // OR 8), then the even entries without the intensity bit, entries 15 to
  // 18 and 23 to 26 without bits 3 and 0, entries 2, 7, 12, 17, 22 and 27
  // with bit 7, entry 8 the background on itself. Index -1 sets every
  // entry, another index that entry alone.
  void Reset(int32_t index) override;

 private:
  // With mapping on, the colours of the attribute's entry; when they change
  // the colours, the reverse and dim flags go, the colours showing them
  // (hidden stays). With mapping off an attribute without colours (flags
  // other than hidden alone) takes the current attribute's.
  Mapped Map(const CellAttr& attribute) const override;
  // The same for an attribute whose flags hold the map index itself; the
  // background keeps three bits.
  Mapped MapHost(const CellAttr& attribute) const override;

  bool MappingOn() const;
  Mapped WithColours(const CellAttr& attribute, uint8_t background, uint8_t foreground, uint32_t dropped) const;
  Mapped Fallback(const CellAttr& attribute) const;

  const Tandem653Em& terminal_;
};

}  // namespace ql::tandem
