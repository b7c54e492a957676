#include "cfgrunner/colourdata.h"

#include <numeric>
#include <utility>

namespace ql::cfg {

uint32_t AttributeStyle::ColourWord() const {
  return (features & 0xFFFF) | ((foreground & 0xFF) << 16) | ((background & 0xFF) << 24);
}

void AttributeStyle::SetColourWord(uint32_t word) {
  features = word & 0xFFFF;
  foreground = (word >> 16) & 0xFF;
  background = word >> 24;
}

ColourScheme::ColourScheme(std::u16string name) : Name(std::move(name)) {
  std::iota(Colours.begin(), Colours.end(), 0);
}

}  // namespace ql::cfg
