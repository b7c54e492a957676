// Where trace logs send their lines to the debug monitor by default: the
// kernel's and every module's.
#pragma once

#include <cstdint>

namespace ql {

inline constexpr const char16_t* kMonitorHost = u"127.0.0.1";
inline constexpr int32_t kMonitorPort = 51277;

}  // namespace ql
