// The print engine of 5250 printer sessions (prt5250.so) as the 5250
// display module binds it by name: the ten exports, the three callbacks
// the display module gives it, the data flags of a print block and the
// engine's one message.
//
// The session key is the calling session's services record
// (emulbase/sessionservices.h): the engine finds its instance by it and
// hands it back as the first argument of every callback.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace ql {

// The data flags of ProcessPrint (and of the exports that create an
// engine instance).
// The job that is printing ends after this block, when kPrintRecordComplete
// is also set.
inline constexpr uint32_t kPrintEndOfJob = 0x1;
// End-of-record processing runs after the block.
inline constexpr uint32_t kPrintRecordComplete = 0x2;
// The block is not interpreted: the buffered page is discarded instead.
inline constexpr uint32_t kPrintDiscardData = 0x4;
// PrintEngineClose with a nonzero flag may destroy this instance.
inline constexpr uint32_t kPrintCloseOnRequest = 0x8;
// The display module's trace option travels in this bit; the engine does
// nothing with it.
inline constexpr uint32_t kPrintTraceOption = 0x8000;

// PrintEngineMessage: an emulation key of the printer session; the record's
// first 16-bit field is the key code.
inline constexpr uint32_t kPrintEngineMsgKey = 100;

// The print-cell flag of the character that marks a cut line; with
// kCellUnderline and kCellBold the flags a print cell carries.
inline constexpr uint32_t kPrintCellTruncationMarker = 0x08;

}  // namespace ql

extern "C" {

// The host code's display character (0xFFFF: none).
typedef uint16_t (*PrintTranslateCharFn)(void* session, uint16_t code);
// An SNA sense code of four bytes for the host.
typedef int32_t (*PrintSendHostStatusFn)(void* session, const uint8_t* sense);
// An alert to the user.
typedef void (*PrintNotifyFn)(void* session);

typedef void (*ProcessPrintFn)(void* session, uint32_t flags, const uint16_t* data, int32_t count);
typedef void (*PrintEngineSetupFn)(void* session, PrintTranslateCharFn translate, PrintSendHostStatusFn sendStatus,
                                   PrintNotifyFn notify);
typedef void (*PrintEngineQLResetFn)(void* session);
typedef void (*PrintEngineQLLoadFn)(void* session, const char16_t* configuration, const char* section);
typedef void (*PrintEngineQLSaveFn)(void* session, const char16_t* configuration, const char* section);
typedef uint8_t (*PrintEngineConfigDialogFn)(void* session, HWND parent);
typedef void (*PrintEnginePollFn)(void* session);
typedef void (*PrinterChangeFn)(void* session);
typedef void (*PrintEngineCloseFn)(void* session, uint8_t flag);
typedef int32_t (*PrintEngineMessageFn)(void* session, uint32_t id, WPARAM argument, void* record);

}  // extern "C"
