// Codes and values of the comms module interface: what a session's transfer
// operations answer, and the messages the base sends and answers.
#pragma once

#include <cstdint>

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

// The interface version CmValidate accepts.
inline constexpr uint64_t kCmInterfaceVersion = 40;

// Kernel messages a comms session sends (ExpQuillonMsg).
inline constexpr uint32_t kKernelMsgConnectState = 81;
inline constexpr uint32_t kKernelMsgSessionLink = 113;
inline constexpr uint32_t kKernelMsgShowMessage = 2060;
inline constexpr uint32_t kKernelMsgAskUser = 2077;

// Module messages answered before a session sees them (CmMessage).
inline constexpr uint32_t kCmMsgModuleName = 4106;
inline constexpr uint32_t kCmMsgMessageBoxes = 4146;
inline constexpr uint32_t kCmMsgVersion = 4396;
inline constexpr uint32_t kCmMsgModuleKind = 4398;
inline constexpr uint32_t kCmMsgResetHandler = 4405;
// What 4405 hands to the session.
inline constexpr uint32_t kCmMsgReset = 114;
// The host's pre-initialise record.
inline constexpr uint32_t kCmMsgPreInitialise = 2070;

// ShowMessage kinds (the level of the report) and flags.
inline constexpr int32_t kMessageKindError = 2;
inline constexpr int32_t kMessageFlagsErrorReport = 3;
// AskUser flags: a Yes/No question with a warning icon.
inline constexpr int32_t kAskYesNoWarning = 268;
// AskUser answers.
inline constexpr int32_t kAnswerOk = 1;
inline constexpr int32_t kAnswerCancel = 2;
inline constexpr int32_t kAnswerYes = 3;
inline constexpr int32_t kAnswerNo = 4;
