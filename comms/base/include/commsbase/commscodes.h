// Codes and values of the comms module interface: what a session's transfer
// operations answer, and the values of the messages the base sends. The
// message ids and records are in api/commsmessages.h and
// api/kernelmessages.h.
#pragma once

#include <cstdint>

#include "api/records.h"

namespace ql {

// Answers of a session's *_IO transfer operations.
inline constexpr int32_t COMM_OK = 0;
// The connection is gone.
inline constexpr int32_t COMM_DEVICE_ERROR = 10;
// Another transfer of the session is running.
inline constexpr int32_t COMM_BUSY = 20;
// No data: in packet mode, the end of a record.
inline constexpr int32_t COMM_NO_DATA = 30;
// Data delivered and more may follow; in packet mode, the record goes on.
inline constexpr int32_t COMM_TAKE_MORE = 40;

// ShowMessage kinds (the level of the report) and flags.
inline constexpr int32_t kMessageKindError = 2;
inline constexpr int32_t kMessageFlagsErrorReport = 3;
// AskUser flags: a Yes/No question with a warning icon; its answers are
// QueryUserRecord's (kAnswerYes …).
inline constexpr int32_t kAskYesNoWarning = 268;

}  // namespace ql
