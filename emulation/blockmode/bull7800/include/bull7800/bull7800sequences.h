// The BULL7800's host tables: the main table, the graphics table of graphics
// mode and the table of the error state, each with the printable
// characters it starts with, and the dispatch table of their control
// functions. The terminal reset (ESC c) is heard in all three.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::bull {

// Host tables.
inline constexpr int32_t kMainTable = 0;
inline constexpr int32_t kGraphicsTable = 1;
inline constexpr int32_t kLockedTable = 2;

// Dispatch entries.
enum : uint16_t {
  kTerminalReset = 0,
  kIgnored,
  // Control characters.
  kHostBlockOpen,
  kHostBlockClose,
  kEnquiry,
  kBell,
  kBackspace,
  kTab,
  kLineFeed,
  kCarriageReturn,
  // ESC and a letter.
  kCursorUp,
  kCursorDown,
  kCursorRight,
  kCursorLeft,
  kGraphicsOn,
  kHome,
  kEraseToPageEnd,
  kEraseToFieldEnd,
  kTextStart,
  kKeepHostMessage,
  kPadCharacter,
  kResetModified,
  kTestResults,
  kResetError,
  kCursorAddress,
  kBellOff,
  kBellOn,
  kTransmit,
  kCharacterMode,
  kEchoplexOff,
  kEchoplexOn,
  kCursorReport,
  kSetTab,
  kRollOff,
  kRollOn,
  kFieldAttribute,
  kTransmitPage,
  kShowStatusLine,
  kMessageLine,
  kClearPage,
  kRemoveAttribute,
  // ESC [ and a letter.
  kTransmitOnReturnOff,
  kTransmitOnReturnOn,
  kHomeTop,
  kInsertOn,
  kInsertOff,
  kInsertLine,
  kDeleteLine,
  kClearAllTabs,
  kDeleteCharacter,
  kDeleteAttribute,
  kCursorReportDecimal,
  kUnlockKeyboard,
  kLockKeyboard,
  kBackTab,
  kSpaceSuppressOff,
  kSpaceSuppressOn,
  kClearTab,
  kFormMode,
  kFunctionKeysAllowed,
  kFunctionKeysBarred,
  kTextMode,
  kStatusWithPrefix,
  kIdentification,
  kScrollUp,
  kScrollDown,
  kNextSegment,
  kPreviousSegment,
  kCursorAddressDecimal,
  kCursorAddressFixed,
  kCursorOrigin,
  // The graphics table's own.
  kGraphicsAttribute,
  kGraphicsOff,
  kGraphicsHome,
  kGraphicsHomeTop,
  kGraphicsLineFeed,
  // Commands the terminal knows and does not carry out: each writes its
  // title to the trace.
  kDisconnect,
  kFirstNotImplemented = kDisconnect,
  kTransmitNextBlock,
  kAuxiliaryConnect,
  kAuxiliaryDisconnect,
  kAuxiliaryParallel,
  kResetBlockMode,
  kBlockTransmitAutomatically,
  kBlockTransmitOnCommand,
  kProcessBeforeVerify,
  kVerifyBeforeProcess,
  kClearTimeOfDay,
  kSetBull7800Mode,
  kSetVip7700Mode,
  kPrintDataSpace,
  kPrinterAdapterReset,
  kPrintHostData,
  kPrintTransparentData,
  kPrintModeSet,
  kPrintTransmitAll,
  kPrintMultipleCopies,
  kPrinterAdapterEnquiry,
  kPrinterAdapterDelayedEnquiry,
  kPrintControlCharacter,
  kPrinterDeviceStatusRequest,
  kPrintKeyUnlock,
  kPrintKeyLock,
  kPrintLogModeReset,
  kPrintLogModeSet,
  kPrintLogAllReset,
  kPrintLogAllSet,
  kPrintDataTerminal,
  kPrintRepeatedCharacters,
  kSetBlockTransmit,
  kTimeOfDay,
  kLastHandler = kTimeOfDay,
};

// The title a command that is not carried out writes to the trace.
std::u16string_view NotImplementedTitle(uint16_t handler);

// The main and locked tables print 0x20-0x7E; the graphics table the same
// but "0" to "3", its attribute commands; Display8Bit adds 0xA0-0xFF to the
// main table.
inline constexpr PrintableTable kMainPrintable = PrintableRange(0x20, 0x7E);
inline constexpr PrintableTable kGraphicsPrintable = [] {
  PrintableTable table = PrintableRange(0x20, 0x7E);
  for (int c = '0'; c <= '3'; ++c) table[c] = 0;
  return table;
}();
inline constexpr int32_t kEightBitFirst = 0xA0;
inline constexpr int32_t kEightBitLast = 0xFF;
inline constexpr int32_t kGraphicsCommandFirst = '0';
inline constexpr int32_t kGraphicsCommandLast = '3';

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::bull
