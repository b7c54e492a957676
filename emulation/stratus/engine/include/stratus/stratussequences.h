// What the Stratus terminal recognises in its host data: the eight parser
// modes with their sequence tables, printable characters and the base's
// sequence mode, and the 134 control functions the sequences reach, by
// dispatch index.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::stratus {

// The parser modes; each selects its sequence table and printable table.
enum : int32_t {
  kParserNormal = 0,
  kParserMonitor = 1,
  // Line loading and counted text of the STRAT103 build.
  kParserLineLoad = 2,
  kParserTransparentPrint = 3,
  kParserLineLoadEnd = 4,
  kParserCountedText = 5,
  kParserGraphicsWindow = 6,
  // User-line, status-line and key-label loading.
  kParserLabelLoad = 7,
  kParserModeCount = 8,
};

// The base's sequence mode of each parser mode: what a character that fits
// no sequence does there.
int32_t SequenceModeOf(int32_t parserMode);

// The dispatch indexes, in the order of the terminal's control functions.
enum : uint16_t {
  kGraphicsWindowOn,
  kSendAnswerback,
  kLoadUserLineFromHost,
  kShowUserLine,
  kShowStatusLine,
  kLoadStatusLine0,
  kLoadStatusLine1,
  kLoadStatusLine2,
  kLoadKeyLabel,
  kWriteEscapeCharacter,
  kMonitorExitOutsideMonitor,  // ESC u, ESC X outside monitor mode: no effect
  kMonitorModeOn,
  kSetHalfDuplex,
  kTransparentPrintEndOutside,  // ESC a outside transparent print: no effect
  kTransparentPrintOn,
  kCopyPrintOn,
  kPrintOff,
  kPrintPage,
  kPrintPageAlternate,
  kSetFullDuplex,
  kProtectModeOn,
  kProtectModeOff,
  kWriteProtectOn,
  kWriteProtectOff,
  kProtectCursorRow,
  kUnprotectAllRows,
  kLocalEditOn,
  kDuplexEditOn,
  kLocalModeOn,
  kBlockModeOn,
  kConversationModeOn,
  kGraphicsModeOn,
  kGraphicsModeOff,
  kSetTabStop,
  kClearTabStop,
  kClearAllTabStops,
  kTab,
  kFieldTab,
  kBackTab,
  kInsertModeOn,
  kInsertModeOff,
  kPageModeOn,
  kPageModeOff,
  kSetInsertCharacter,
  kInsertCharacterNoEffect,  // ESC e &, ESC e ': no effect
  kInsertCharacter,
  kDeleteCharacter,
  kInsertLine,
  kDeleteLine,
  kCursorUp,
  kCursorDown,
  kCursorLeft,
  kCursorHome,
  kCursorRight,
  kCarriageReturn,
  kLineFeed,
  kReverseLineFeed,
  kNewLine,
  kSetCursorStyle,
  kCursorPositionDecimal,
  kCursorAddressWide,
  kCursorAddress,
  kPageCursorAddressWide,
  kPageCursorAddress,
  kReportCursor,
  kReportPageCursor,
  kBell,
  kSetAttribute,
  kKernelMessage67Off,
  kKernelMessage67On,
  kKernelMessage66On,
  kKernelMessage66Off,
  kStatusRefresh,
  kKeyboardLock,
  kKeyboardUnlock,
  kProgramFunctionKey,
  kClearUnprotected,
  kClearToProtected,
  kClearAll,
  kClearAllOrUnprotected,
  kEraseLineToInsertChar,
  kEraseLineToSpace,
  kErasePageToInsertChar,
  kErasePageToSpace,
  kDefineKeyString,
  kLoadKeyStrings,
  kSetTransmitDelimiter,
  kSendLineUnprotected,
  kSendPageUnprotected,
  kSendLineAll,
  kSendPageAll,
  kSendMessageUnprotected,
  kSendMessageAll,
  kSendTerminalId,
  kSendStatusLine,
  kSendUserLine,
  kSetPageSize,
  kDrawBox,
  kDrawWideBox,
  kNextPreviousPage,
  kAutoPageOn,
  kAutoPageOff,
  kWriteMultinational,
  kSetOption,
  kLoadAnswerback,
  kInsertCharacters,
  kInsertLines,
  kDeleteCharacters,
  kDeleteLines,
  kSetHideMarkers,
  kSetEnhancementMode,
  kCursorUpN,
  kCursorRightN,
  kCursorLeftN,
  kEraseInLine,
  kEraseInPage,
  kSetScrollRegion,
  kSelectPageByNumber,
  kCursorDownN,
  kResetCommand,
  kSetModeSwitch,
  kNotImplemented,
  kMonitorModeCharacter,    // mode 1
  kUserLineAttribute,       // mode 2
  kUserLineColumn,          // mode 2
  kEndLineLoad,             // mode 2
  kTransparentPrintOff,     // mode 3
  kPrinterSequenceIgnored,  // mode 3: ESC ( s Pn H, no effect
  kEndLineLoadMode4,        // mode 4
  kEndMonitorLine,          // mode 5
  kGraphicsWindowOff,       // mode 6
  kLabelAttribute,          // mode 7
  kLabelColumn,             // mode 7
  kEndLabelLoad,            // mode 7
  kLastDispatchIndex = kEndLabelLoad,
};

// The eight tables, by parser mode, as the base compiles them.
std::span<const SequenceTableSource> SequenceTables();
// Every dispatch index with its control function.
std::span<const DispatchEntry> DispatchTable();

// The same with ESC e (, ESC e ), ESC e * and ESC e + selecting the
// screen's rows: that function takes dispatch index kSelectScreenRows and
// every index from there on moves one up (ScreenRowsIndex).
inline constexpr uint16_t kSelectScreenRows = kInsertCharacter;
constexpr uint16_t ScreenRowsIndex(uint16_t index) { return index >= kSelectScreenRows ? index + 1 : index; }
std::span<const SequenceTableSource> ScreenRowsSequenceTables();
std::span<const DispatchEntry> ScreenRowsDispatchTable();

}  // namespace ql::stratus
