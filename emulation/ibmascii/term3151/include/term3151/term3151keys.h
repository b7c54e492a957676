// The IBM 3151's emulation key ids that the settings and the setup groups
// give strings to.
#pragma once

#include <cstdint>

namespace ql::term3151 {

enum : int32_t {
  kKeyLineFeed = 6,
  kKeySend = 107,
  kKeySendLine = 112,
};

}  // namespace ql::term3151
