// The Prime25 module's vocabulary: the handler numbers of its dispatch
// table, which are the terminal's control functions in order, and its
// three sequence tables.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::prime25 {

// Dispatch entries.
enum : uint16_t {
  kEnquire = 0,
  kCursorForward = 1,
  kBell = 2,
  kBackspace = 3,
  kTab = 4,
  kLineFeed = 5,
  kSetRow = 6,
  kClearAll = 7,
  kCarriageReturn = 8,
  kWriteProtectOn = 9,
  kWriteProtectOff = 10,
  kSetColumn = 11,
  kCursorDownStop = 12,
  kCursorUpLoop = 13,
  kHome = 14,
  kNewLine = 15,
  kAddressCursor = 16,
  kAddressCursorPage = 17,
  kAddressCursorDecimal = 18,
  kReportCursor = 19,
  kReportCursorDecimal = 20,
  kReportPage = 21,
  kSendTerminalId = 22,
  kClearAllProtected = 23,
  kClearUnprotectedScreen = 24,
  kEraseLine = 25,
  kErasePage = 26,
  kClearUnprotectedAttribute = 27,
  kInsertLine = 28,
  kDeleteLine = 29,
  kInsertCharacter = 30,
  kDeleteCharacter = 31,
  kSetAttribute = 32,
  kSetAreaAttribute = 33,
  kProtectModeOn = 34,
  // ESC E: recognised, without effect.
  kNoEffect = 35,
  kProtectModeOff = 36,
  kProtectColumn = 37,
  kSetProtectedAttribute = 38,
  kCursorVisibility = 39,
  kCursorShapeLine = 40,
  kCursorShapeBlock = 41,
  kColumns80 = 42,
  kColumns132 = 43,
  kGraphicsOn = 44,
  kGraphicsOff = 45,
  kGraphicsCharacter = 46,
  // ESC and a character no other sequence takes.
  kGraphicsControl = 47,
  kLockKeyboard = 48,
  kUnlockKeyboard = 49,
  kPageMode = 50,
  kScrollMode = 51,
  kAutoWrapOff = 52,
  kAutoWrapOn = 53,
  kBackTab = 54,
  kClearAllTabs = 55,
  kSetTab = 56,
  kClearTab = 57,
  kFunctionKeys7Bit = 58,
  kFunctionKeys8Bit = 59,
  kTransparentPrintOn = 60,
  kLimitedModeOn = 61,
  kStatusMessage = 62,
  kProgramLabel = 63,
  kShowShiftedLabels = 64,
  kLoadLabelLine = 65,
  kLoadShiftedLabelLine = 66,
  kShiftedLabelsOff = 67,
  kProgramFunctionKey = 68,
  kIgnored = 69,
  kLimitedModeOff = 70,
  kTransparentPrintOff = 71,
};

// Sequence tables.
inline constexpr int32_t kMainTable = 0;
inline constexpr int32_t kLimitedTable = 1;
inline constexpr int32_t kTransparentPrintTable = 2;

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::prime25
