// The frame of every 5250 data-stream record on the connection: the
// record's length in two bytes (the frame counted), the record type 0x12A0
// and two reserved bytes, which the variable header and the data follow.
// Shared by the 5250 module and the scripted TN5250 hosts of its tests.
#pragma once

#include <cstdint>

namespace ql {

inline constexpr int32_t kRecord5250FrameBytes = 6;
inline constexpr uint8_t kRecord5250TypeHigh = 0x12;
inline constexpr uint8_t kRecord5250TypeLow = 0xA0;

}  // namespace ql
