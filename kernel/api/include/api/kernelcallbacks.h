// The kernel's callback exports as a plug-in module binds them by name on
// the kernel's module handle, and the records the module hands to them.
// Every callback takes first the kernel's own session pointer, the one the
// module received when the kernel opened its session.
//
// QL_KERNEL_CALLBACKS lists them all; the module's binding, the kernel's and
// the stand-in kernel's declarations of the exports are generated from it.
// The kernel defines each export with exactly the type named here (see
// api/kernelcallbackexports.h); a module never links against the kernel and
// calls only through pointers.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "api/records.h"
#include "framework/moduledefs.h"
#include "platform/win32types.h"

struct CursorDetailsRecord;

// Messages, module information and properties.
using ExpQuillonMsgFn = int32_t (*)(void* session, uint32_t id, WPARAM argument, LPARAM record);
using ExpCommsMsgFn = ExpQuillonMsgFn;
using ExpEmulMsgFn = ExpQuillonMsgFn;
using ExpFtMsgFn = ExpQuillonMsgFn;
using ExpGetIniFileFn = int32_t (*)(void* session, char16_t* buffer, uint32_t size);
using ExpWriteLogInfoFn = int32_t (*)(void* session, int32_t type, const void* data, uint32_t length);
using ExpGetConfigFileFn = int32_t (*)(void* session, char16_t* buffer, uint32_t size);
// Stores the address of the session's ModuleDefs record; the two further
// values are passed on by the module and not read.
using ExpGetEmulDefsFn = int32_t (*)(void* session, const ModuleDefs** record, uint64_t value1, uint64_t value2);
using ExpGetCommsDefsFn = ExpGetEmulDefsFn;
using ExpGetFtDefsFn = ExpGetEmulDefsFn;
using ExpPropGetValueWFn = int32_t (*)(void* session, const char16_t* name, int32_t kind, void* value, uint64_t* size);
using ExpPropSetValueWFn = int32_t (*)(void* session, const char16_t* name, int32_t kind, const void* value);

// Comms.
using ExpCommConnectFn = int32_t (*)(void* session);
using ExpCommDisconnectFn = ExpCommConnectFn;
using ExpCommGetInfoFn = int32_t (*)(void* session, uint64_t reserved, void* info);
using ExpCommSetInfoFn = ExpCommGetInfoFn;
using ExpCommReadBlockFn = int32_t (*)(void* session, uint64_t reserved, void* buffer, uint32_t size, uint32_t* count);
using ExpCommWriteBlockFn = int32_t (*)(void* session, uint64_t reserved, const void* data, uint32_t length,
                                        uint64_t value);
using ExpCommReadPacketFn = int32_t (*)(void* session, uint64_t reserved, void* buffer, uint32_t size, uint32_t* status,
                                        uint32_t* count);
using ExpCommWritePacketFn = ExpCommWriteBlockFn;
using ExpCommSendBreakFn = int32_t (*)(void* session, uint64_t value1, uint64_t value2, uint64_t value3);
using ExpCommUnlockFlowFn = ExpCommSendBreakFn;
using ExpCommPacketCapableFn = uint8_t (*)(void* session, uint64_t reserved, uint32_t packetType);
using ExpCommSetPacketModeFn = int32_t (*)(void* session, uint64_t reserved, uint8_t on, uint64_t value);
using ExpCommSetTerminalTypeFn = int32_t (*)(void* session, uint64_t reserved, const char16_t* terminalType);

// Printing.
using ExpPrnGetInfoFn = int32_t (*)(void* session, uint64_t value1, uint64_t value2, uint64_t value3);
using ExpPrnSetInfoFn = ExpPrnGetInfoFn;
using ExpPrnWriteBlockFn = int32_t (*)(void* session, uint64_t reserved, const char16_t* text, uint32_t count);
using ExpPrnOpenFn = int32_t (*)(void* session, int32_t mode, uint64_t reserved1, uint64_t reserved2);
using ExpPrnCloseFn = int32_t (*)(void* session, uint64_t value1, uint64_t value2, uint64_t value3);
using ExpFontControlFn = ExpPrnGetInfoFn;

// Screen: rows and columns count from 0; rectangles and regions are (first
// row, first column, last row, last column); attributes go by address.
using ExpScrCopyScreenTextFn = uint64_t (*)(void* session, char16_t* buffer, uint64_t size);
using ExpScrSetTextModeFn = int32_t (*)(void* session, uint64_t reserved, int32_t rows, int32_t columns);
using ExpScrSetLineAttrFn = int32_t (*)(void* session, int32_t firstRow, int32_t lastRow, uint8_t attribute);
using ExpScrGetLineAttrFn = uint8_t (*)(void* session, int32_t row);
using ExpScrMoveCursorFn = int32_t (*)(void* session, int32_t row, int32_t column);
using ExpScrGetCursorDtlsFn = int32_t (*)(void* session, CursorDetailsRecord* record);
using ExpScrSetCursorDtlsFn = int32_t (*)(void* session, const CursorDetailsRecord* record);
using ExpScrClearScreenFn = int32_t (*)(void* session, int32_t firstRow, int32_t lastRow, char16_t fill,
                                        const CellAttr* attribute);
using ExpScrCopyToHistoryFn = int32_t (*)(void* session, int32_t firstRow, int32_t lastRow);
using ExpScrMvWriteCharFn = int32_t (*)(void* session, int32_t row, int32_t column, char16_t character,
                                        const CellAttr* attribute, const CellAttr* mask);
using ExpScrMvWriteStringFn = int32_t (*)(void* session, int32_t row, int32_t column, const char16_t* text,
                                          int32_t count, const CellAttr* attribute, const CellAttr* mask);
using ExpScrScrollUpFn = int32_t (*)(void* session, int32_t topRow, int32_t bottomRow, int32_t lines, char16_t fill,
                                     const CellAttr* attribute);
using ExpScrScrollDownFn = ExpScrScrollUpFn;
using ExpScrFillTRectFn = int32_t (*)(void* session, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                      char16_t fill, const CellAttr* attribute, const CellAttr* mask);
using ExpScrFillTRegionFn = ExpScrFillTRectFn;
using ExpScrHScrollTRectFn = int32_t (*)(void* session, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                         char16_t fill, const CellAttr* attribute, int32_t count, int32_t direction);
using ExpScrVScrollTRectFn = ExpScrHScrollTRectFn;
using ExpScrShiftTRegionFn = ExpScrHScrollTRectFn;
using ExpScrReadTRectFn = int32_t (*)(void* session, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                      char16_t* characters, uint64_t characterCount, CellAttr* attributes,
                                      uint64_t attributeCount);
using ExpScrReadTRegionFn = ExpScrReadTRectFn;
using ExpScrWriteTRectFn = int32_t (*)(void* session, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                       const char16_t* characters, const CellAttr* attributes, const CellAttr* mask);
using ExpScrWriteTRegionFn = ExpScrWriteTRectFn;
using ExpScrSetModifyMaskFn = int32_t (*)(void* session, int32_t characters, int32_t attributes,
                                          int32_t lineAttributes);
using ExpScrEnableHistoryFn = int32_t (*)(void* session, int32_t on);
using ExpScrSoundToneFn = int32_t (*)(void* session, int32_t value1, int32_t value2, int32_t value3);
using ExpScrSetPropertiesFn = int32_t (*)(void* session, uint64_t value1, uint64_t value2, uint64_t value3);

// Session control. ExpEventEnable answers the flag's previous value.
using ExpEventEnableFn = int32_t (*)(void* session, uint32_t flag, int32_t on);
using ExpPauseSessionFn = int32_t (*)(void* session, uint64_t argument);
using ExpSendDataFn = int32_t (*)(void* session, uint64_t reserved, const uint8_t* data, uint32_t length);

// Every callback, in the order a module binds them; one the kernel lacks
// stays null and the others are bound.
#define QL_KERNEL_CALLBACKS(X)                                                                                    \
  /* messages, module information */                                                                            \
  X(ExpQuillonMsg) X(ExpCommsMsg) X(ExpEmulMsg) X(ExpFtMsg) X(ExpGetIniFile) X(ExpWriteLogInfo)                 \
  X(ExpGetConfigFile) X(ExpGetEmulDefs) X(ExpGetCommsDefs) X(ExpGetFtDefs)                                      \
  /* comms */                                                                                                   \
  X(ExpCommConnect) X(ExpCommDisconnect) X(ExpCommGetInfo) X(ExpCommSetInfo) X(ExpCommReadBlock)                \
  X(ExpCommWriteBlock) X(ExpCommReadPacket) X(ExpCommWritePacket) X(ExpCommSendBreak) X(ExpCommUnlockFlow)      \
  X(ExpCommPacketCapable) X(ExpCommSetPacketMode) X(ExpCommSetTerminalType)                                     \
  /* printing */                                                                                                \
  X(ExpPrnGetInfo) X(ExpPrnSetInfo) X(ExpPrnWriteBlock) X(ExpPrnOpen) X(ExpPrnClose)                            \
  /* screen */                                                                                                  \
  X(ExpScrCopyScreenText) X(ExpScrSetTextMode) X(ExpScrSetLineAttr) X(ExpScrGetLineAttr) X(ExpScrMoveCursor)    \
  X(ExpScrGetCursorDtls) X(ExpScrSetCursorDtls) X(ExpScrClearScreen) X(ExpScrCopyToHistory)                     \
  X(ExpScrMvWriteChar) X(ExpScrMvWriteString) X(ExpScrScrollUp) X(ExpScrScrollDown) X(ExpScrFillTRect)          \
  X(ExpScrHScrollTRect) X(ExpScrVScrollTRect) X(ExpScrFillTRegion) X(ExpScrShiftTRegion) X(ExpScrReadTRect)     \
  X(ExpScrReadTRegion) X(ExpScrWriteTRect) X(ExpScrWriteTRegion) X(ExpScrSetModifyMask)                         \
  X(ExpScrEnableHistory) X(ExpScrSoundTone) X(ExpScrSetProperties)                                              \
  /* session control, fonts, properties */                                                                      \
  X(ExpEventEnable) X(ExpPauseSession) X(ExpSendData) X(ExpFontControl) X(ExpPropGetValueW) X(ExpPropSetValueW)
