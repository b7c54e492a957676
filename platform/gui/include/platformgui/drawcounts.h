// What the backend's drawing calls did, counted for tests that check how
// a painter draws (one text call per run of alike cells, for example).
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace ql::gui {

// The ExtTextOutW calls that drew, since the backend was loaded.
QL_PLATFORM_API uint64_t ExtTextOutCount();
// The fonts CreateFontIndirectW made, since the backend was loaded.
QL_PLATFORM_API uint64_t FontsMadeCount();

}  // namespace ql::gui
