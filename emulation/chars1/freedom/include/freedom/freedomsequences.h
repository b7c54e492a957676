// The Freedom module's vocabulary: the 104 entries of its dispatch table,
// in the order of its control functions, and its four sequence tables.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::freedom {

// Dispatch entries.
enum : uint16_t {
  // The numbers run without a gap from 0 to 103 because each is a position in the dispatch table,
  // so an entry that is added or moved here needs its row in DispatchTable() moved with it.
  kMonitorOn = 0,
  kLoadStatusLine = 1,
  kSetHalfDuplexAndApply = 2,
  kToggleAutoScroll = 3,
  // With "0" the code of p2 less 32 is the new top, so "%" (37) gives row 5; with "1" it is added,
  // so "\"" (34) then gives 7. A result outside 0 to 22 leaves the top alone, yet the cursor still
  // goes to its first column.
  kSetScrollTop = 4,
  kTransparentPrintOn = 5,
  kCopyPrintOn = 6,
  kCopyPrintOff = 7,
  kPrintPage = 8,
  kPrintPageNoLineEnds = 9,
  kShowUserStatusLine = 10,
  kShowTerminalStatusLine = 11,
  kDrawLineGraphic = 12,
  kBlankStatusLine = 13,
  kSetCursorRow = 14,
  kSetCursorColumn = 15,
  kBellOn = 16,
  kBellOff = 17,
  kSaveCursor = 18,
  // The saved position is clamped again on its way back: a saved column 100 returns as 79 when
  // Width is 80.
  kRestoreCursor = 19,
  kLoadAnswerback = 20,
  kSendAnswerback = 21,
  kSetWidth = 22,
  kDisplayCharacter = 23,
  kHalfDuplex = 24,
  kFullDuplex = 25,
  kProtectModeOn = 26,
  kProtectModeOff = 27,
  kWriteProtectOn = 28,
  kWriteProtectOff = 29,
  kLineLock = 30,
  kLocalEditOn = 31,
  kLocalEditOff = 32,
  kLocalMode = 33,
  kBlockModeOn = 34,
  kConversationMode = 35,
  kGraphicsOn = 36,
  kGraphicsOff = 37,
  kSetTab = 38,
  kTab = 39,
  kFieldTab = 40,
  kBackTab = 41,
  kClearTab = 42,
  kClearAllTabs = 43,
  kInsertModeOn = 44,
  kInsertModeOff = 45,
  kPageModeOn = 46,
  kPageModeOff = 47,
  kSetInsertChar = 48,
  kInsertCharacter = 49,
  kDeleteCharacter = 50,
  kInsertLine = 51,
  kDeleteLine = 52,
  kCursorUp = 53,
  kCursorDown = 54,
  kBackspace = 55,
  kCursorHome = 56,
  kCursorRight = 57,
  kCarriageReturn = 58,
  kLineFeed = 59,
  kReverseLineFeed = 60,
  kNewLine = 61,
  kSetCursorStyle = 62,
  // Coordinates are codes counted from a space: "$" (36) and "*" (42) address row 4, column 10,
  // which kAddressCursorDecimal takes as 5 and 11.
  kAddressCursor = 63,
  kAddressCursorDecimal = 64,
  kAddressCursorPage = 65,
  kReportCursor = 66,
  kReportPageCursor = 67,
  kBell = 68,
  kSetVideoAttribute = 69,
  kSetProtectedAttribute = 70,
  kSetLineSize = 71,
  kIgnoreD = 72,
  kScreenAttributeB = 73,
  kScreenAttributeO = 74,
  kScreenAttributeN = 75,
  kIgnoreV = 76,
  kLockKeyboard = 77,
  kUnlockKeyboard = 78,
  kProgramKey = 79,
  kClearUnprotectedToNulls = 80,
  kClearUnprotected = 81,
  kClearUnprotectedAlt = 82,
  kClearScreen = 83,
  kClearLineToEnd = 84,
  kClearLineToEndNulls = 85,
  kClearPageToEnd = 86,
  kClearPageToEndNulls = 87,
  kProgramSendKey = 88,
  kSetDelimiter = 89,
  kSendLineUnprotected = 90,
  kSendPageUnprotected = 91,
  kSendLineAll = 92,
  kSendPageAll = 93,
  kSendMessageUnprotected = 94,
  kSendMessageAll = 95,
  kSendTerminalId = 96,
  kSendStatusReport = 97,
  kSendUserStatusLine = 98,
  kIgnored = 99,
  kIgnoreUserLineAttribute = 100,
  kSetStatusColumn = 101,
  kEndStatusLine = 102,
  kTransparentPrintOff = 103,
  // One past the last entry, not an entry itself; it must grow with the list.
  kDispatchCount = 104,
};

// Sequence tables.
inline constexpr int32_t kNormalTable = 0;
// Selected by nothing; its printable characters are widened with the others.
inline constexpr int32_t kUnusedTable = 1;
inline constexpr int32_t kUserLineTable = 2;
inline constexpr int32_t kPrinterTable = 3;

// A span owns nothing, and Descriptor() keeps its result in a static object, so the rows need
// static storage.
std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::freedom
