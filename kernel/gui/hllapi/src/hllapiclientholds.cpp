#include "hllapi/hllapiclientholds.h"

#include <algorithm>
#include <bit>

namespace ql {

size_t HllapiClientHolds::Index(Hold hold) { return static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(hold))); }

bool HllapiClientHolds::Any() const {
  return std::any_of(holders_.begin(), holders_.end(), [](HWND holder) { return holder != nullptr; });
}

uint32_t HllapiClientHolds::TakeVanished() {
  uint32_t vanished = 0;
  for (size_t i = 0; i < kHolds; ++i) {
    // IsWindow forgets a stand-in whose other process has closed the
    // connection, and answers FALSE for it from then on.
    if (holders_[i] && !IsWindow(holders_[i])) {
      vanished |= 1u << i;
      holders_[i] = nullptr;
    }
  }
  return vanished;
}

}  // namespace ql
