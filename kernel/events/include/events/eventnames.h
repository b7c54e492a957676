// The names of the kernel events, as trace lines show them.
#pragma once

#include <cstdint>

namespace ql {

// The event's name ("NEV_CONNECT"); "(unknown)" for an id without a name or
// outside 0 to 50.
const char16_t* GetEventName(int32_t id);

}  // namespace ql
