// The 5250 terminal models by their model value: the text the terminal
// type gives behind "IBM-", whether the screen is monochrome, whether it
// is a display (not the printer) and whether it takes double-byte data.
#pragma once

#include <cstdint>
#include <string_view>

namespace ql::ibm5250 {

struct Term5250Model {
  int32_t value;
  std::u16string_view text;
  bool monochrome;
  bool displayMode;
  bool doubleByte;
};

// The model of a value; every value outside the list is the 5251-11.
const Term5250Model& ModelOfValue(int32_t value);

}  // namespace ql::ibm5250
