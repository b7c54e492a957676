// The status a packet-mode comms module reports with the bytes of each read
// (CmReadPacket, ExpCommReadPacket) and the emulation module receives with
// them (EmReceivePacket).
#pragma once

#include <cstdint>

namespace ql {

// The record goes on; with no bytes: no packet came.
inline constexpr uint32_t kPacketContinues = 1;
// The bytes end a record.
inline constexpr uint32_t kPacketRecordEnd = 2;
// A block read whole, outside any record.
inline constexpr uint32_t kPacketBlock = 3;

}  // namespace ql
