// The IBM 3151's emulation key ids that the settings, the setup groups and
// the host's key programming give strings to.
#pragma once

#include <cstdint>

namespace ql::term3151 {

enum : int32_t {
  kKeyLineFeed = 6,
  // F1 to F36 follow one another.
  kKeyF1 = 69,
  kKeyReset = 105,
  kKeySend = 107,
  kKeySendLine = 112,
};

// The function keys the host programs and resets: F1 to F24.
inline constexpr int32_t kFunctionKeys = 24;

}  // namespace ql::term3151
