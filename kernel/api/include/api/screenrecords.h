// What the kernel's screen callbacks carry besides cell attributes
// (api/cellattr.h): the cursor record of ExpScrGetCursorDtls and
// ExpScrSetCursorDtls with its shapes, and the largest screen a session
// shows.
#pragma once

#include <cstdint>

inline constexpr int32_t kCursorFullBlock = 1;
inline constexpr int32_t kCursorSmallBlock = 2;
inline constexpr int32_t kCursorHorizontalLine = 3;
inline constexpr int32_t kCursorVerticalLine = 4;

// The cursor record of the emulation modules' cursor callbacks.
#pragma pack(push, 1)
struct CursorDetailsRecord {
  uint8_t visible;
  uint8_t blink;
  int32_t shape;  // of the current mode
  int32_t onRatio;
  int32_t offRatio;
};
#pragma pack(pop)
static_assert(sizeof(CursorDetailsRecord) == 14);

namespace ql {

// The largest screen any emulation sets up: 199 rows and a status line,
// 600 columns.
inline constexpr int32_t kMaxScreenRows = 200;
inline constexpr int32_t kMaxScreenCols = 600;

}  // namespace ql
