// The emulation module messages behind the display and emulation exports,
// with their request records, and the way an export asks the module.
#pragma once

#include <cstdint>
#include <optional>

#include "session/session.h"

namespace ql {

enum EmulationRequest : uint32_t {
  kEmulationReadData = 8425,
  kEmulationWriteData = 8426,
  kEmulationReadFieldData = 8427,
  kEmulationWriteFieldData = 8428,
  kEmulationKeyboardState = 8429,
  kEmulationGetStatusMessage = 8430,
  kEmulationSetStatusMessage = 8431,
};

#pragma pack(push, 1)

// Messages 8425 to 8428: cells at a position; for reads the module stores
// the length it delivered.
struct EmulationDataRecord {
  uint32_t size;  // 52
  int32_t row;
  int32_t col;
  uint8_t reserved[8];
  const char16_t* text;
  uint64_t zero;
  uint64_t attributes;  // the attribute buffer, or the caller's further value
  uint64_t length;
};
static_assert(sizeof(EmulationDataRecord) == 52);

// Messages 8430 and 8431: a status message of the module; for 8430 the
// module leaves its answer in the third value.
struct StatusMessageRecord {
  uint32_t size;  // 36
  int32_t id;
  int32_t zero;
  uint64_t value1;
  uint64_t value2;
  uint64_t value3;
};
static_assert(sizeof(StatusMessageRecord) == 36);

#pragma pack(pop)

// A request of messages 8425 to 8428.
inline EmulationDataRecord DataRecord(int32_t row, int32_t col, const char16_t* text, uint64_t attributes,
                                      uint64_t length) {
  return {sizeof(EmulationDataRecord), row, col, {}, text, 0, attributes, length};
}

// The module handled the request.
inline bool EmulationHandled(TSession& session, uint32_t message, void* record) {
  const std::optional<int32_t> answer = session.AskEmulation(message, 0, record);
  return answer && *answer == 0;
}

}  // namespace ql
