// How the display and emulation exports ask the emulation module: the
// request of the data messages, and whether the module handled one.
#pragma once

#include <cstdint>
#include <optional>

#include "api/emulationmessages.h"
#include "session/session.h"

namespace ql {

// A request of messages 8425 to 8428; the module writes into `text` only
// for the reads.
inline EmulationDataRecord DataRecord(int32_t row, int32_t col, const char16_t* text, uint64_t attributes,
                                      uint64_t length) {
  return {sizeof(EmulationDataRecord), row, col, {}, const_cast<char16_t*>(text), 0, attributes, length};
}

// The module handled the request.
inline bool EmulationHandled(TSession& session, uint32_t message, void* record) {
  const std::optional<int32_t> answer = session.AskEmulation(message, 0, record);
  return answer && *answer == 0;
}

}  // namespace ql
