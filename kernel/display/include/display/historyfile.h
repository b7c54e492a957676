// The header of the history file ("history.qhf"): little-endian fields,
// followed by the line records from the oldest to the newest.
#pragma once

#include <cstdint>

namespace ql {

#pragma pack(push, 1)
struct HistoryFileHeader {
  uint16_t magic;       // kHistoryFileMagic
  uint16_t version;     // kHistoryFileVersion
  uint32_t capacity;    // the ring's size in bytes
  uint32_t dataLength;  // bytes of records after the header
  uint32_t lineCount;
  uint32_t oldestOffset;  // always 0
  uint32_t newestOffset;  // of the newest record within the data
};
#pragma pack(pop)
static_assert(sizeof(HistoryFileHeader) == 24);

inline constexpr uint16_t kHistoryFileMagic = 0xE472;
inline constexpr uint16_t kHistoryFileVersion = 3;
inline constexpr char16_t kDefaultHistoryFileName[] = u"history.qhf";

}  // namespace ql
