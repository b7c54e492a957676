// The module messages about the cursor that the kernel sends an emulation
// module (EmMessage), and the records they point to in lParam. The records
// cross the module boundary: packed, little-endian, each with its size
// checked here. Rows and columns count from 1.
#pragma once

#include <cstdint>

inline constexpr uint32_t kEmMsgSetCursor = 8403;
// The display's cursor may stand for the emulation's (record: its position).
inline constexpr uint32_t kEmMsgDisplayCursorUsable = 8424;
inline constexpr uint32_t kEmMsgGetCursor = 8432;
// No record.
inline constexpr uint32_t kEmMsgPasteUndo = 8453;

#pragma pack(push, 1)

// 8403: the addresses of the row and the column.
struct EmSetCursorRequest {
  const int32_t* row;
  const int32_t* column;
};
static_assert(sizeof(EmSetCursorRequest) == 16);

// 8424 and 8432: the module writes the position for 8432.
struct EmCursorRequest {
  uint32_t size;  // 24
  uint32_t reserved1;
  int32_t row;
  int32_t column;
  uint64_t reserved2;
};
static_assert(sizeof(EmCursorRequest) == 24);

#pragma pack(pop)
