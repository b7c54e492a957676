// The 32 Tandem video attributes as a colour map shows them, kept while
// what they were mapped from stays: the map's state (its stamp), the
// current attribute's colours and whether mapping is on. A repaint puts an
// attribute cell every few characters; a table read is far cheaper than
// the map's call.
#pragma once

#include <array>
#include <cstdint>

#include "api/cellattr.h"

namespace ql::tandem {

class MappedAttributes {
 public:
  static constexpr int32_t kCodes = 32;

  // What a mapped attribute depends on besides its code.
  struct Inputs {
    uint64_t mapStamp = 0;
    uint8_t colour1 = 0;
    uint8_t colour2 = 0;
    bool mappingOn = false;
    bool operator==(const Inputs&) const = default;
  };

  // The attribute of code (0 to 31), the table filled again through
  // map(code) first when the inputs are not the ones it was filled for.
  template <typename Map>
  const CellAttr& Of(int32_t code, const Inputs& inputs, Map map) {
    if (!filled_ || !(inputs == inputs_)) Fill(inputs, map);
    return cells_[static_cast<size_t>(code) % kCodes];
  }

 private:
  // Out of line: the check alone stays in the caller.
  template <typename Map>
  [[gnu::noinline]] void Fill(const Inputs& inputs, Map map) {
    for (int32_t i = 0; i < kCodes; ++i) cells_[static_cast<size_t>(i)] = map(i);
    inputs_ = inputs;
    filled_ = true;
  }

  std::array<CellAttr, kCodes> cells_{};
  Inputs inputs_;
  bool filled_ = false;
};

}  // namespace ql::tandem
