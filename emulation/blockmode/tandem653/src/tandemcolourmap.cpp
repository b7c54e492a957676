#include "tandem653/tandemcolourmap.h"

#include <array>

#include "framework/propertyvaluecolourtable.h"
#include "tandem653/tandem653.h"

namespace ql::tandem {
namespace {

// Index bit i stands for the flag of entry i.
constexpr std::array<uint32_t, 5> kIndexFlags = {kCellDim, kCellBlink, kCellReverse, kCellHidden, kCellUnderline};
// The flags an entry's colours stand for once they change the attribute's:
// the cells show reverse and dim in the entry's colours. Hidden is not
// among them: what the host hides stays hidden whatever colours a loaded
// table gives it.
constexpr uint32_t kFlagsInColours = kCellReverse | kCellDim;

}  // namespace

// Each bit taken without a branch: the attributes a repaint puts one
// after another differ, and a branch a bit would be mispredicted.
int32_t AttributeToMapIndex(uint32_t flags) {
  int32_t index = 0;
  for (size_t bit = 0; bit < kIndexFlags.size(); ++bit)
    index |= static_cast<int32_t>((flags & kIndexFlags[bit]) != 0) << bit;
  return index;
}

uint32_t MapIndexToFlags(int32_t index) {
  static constexpr std::array<uint32_t, 32> kFlagsOfIndex = [] {
    std::array<uint32_t, 32> table{};
    for (size_t i = 0; i < table.size(); ++i)
      for (size_t bit = 0; bit < kIndexFlags.size(); ++bit)
        if (i & (size_t{1} << bit)) table[i] |= kIndexFlags[bit];
    return table;
  }();
  return kFlagsOfIndex[static_cast<size_t>(index) & 0x1F];
}

TandemColourMap::TandemColourMap(const Tandem653Em& terminal) : terminal_(terminal) { Reset(-1); }

// The property value's defaults are the same table.
void TandemColourMap::Reset(int32_t index) {
  TColourTable defaults;
  defaults.SetDefaults(terminal_.currentAttribute.colour1, terminal_.currentAttribute.colour2);
  for (int32_t i = 0; i < kEntries; ++i)
    if (index == -1 || index == i) SetEntry(i, defaults.entries[static_cast<size_t>(i)], 0);
}

bool TandemColourMap::MappingOn() const { return terminal_.store.ColourMappingOn() && !terminal_.ColourMappingDisable; }

TandemColourMap::Mapped TandemColourMap::WithColours(const CellAttr& attribute, uint8_t background,
                                                     uint8_t foreground, uint32_t dropped) const {
  Mapped mapped{attribute.flags, background, foreground};
  if (attribute.colour1 != background || attribute.colour2 != foreground) mapped.flags &= ~dropped;
  return mapped;
}

TandemColourMap::Mapped TandemColourMap::Fallback(const CellAttr& attribute) const {
  Mapped mapped = Unpacked(attribute);
  if (attribute.colour1 == 0 && attribute.colour2 == 0 && attribute.flags != kCellHidden) {
    mapped.colour1 = terminal_.currentAttribute.colour1;
    mapped.colour2 = terminal_.currentAttribute.colour2;
  }
  return mapped;
}

TandemColourMap::Mapped TandemColourMap::Map(const CellAttr& attribute) const {
  if (!MappingOn()) return Fallback(attribute);
  const int32_t index = AttributeToMapIndex(attribute.flags);
  return WithColours(attribute, BackgroundOf(index, 0xFF), ForegroundOf(index, 0xFF), kFlagsInColours);
}

TandemColourMap::Mapped TandemColourMap::MapHost(const CellAttr& attribute) const {
  if (!MappingOn()) return Fallback(attribute);
  const auto index = static_cast<int32_t>(attribute.flags);
  return WithColours(attribute, BackgroundOf(index, 0x70), ForegroundOf(index, 0x0F), kFlagsInColours);
}

}  // namespace ql::tandem
