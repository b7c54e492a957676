// The VT engine's control-sequence vocabulary: the handler numbers its
// dispatch table is indexed by (handler k is the control function in slot
// 32 + k) and the standard tables every build starts from.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::vt {

// Parser tables.
inline constexpr int32_t kAnsiTable = 0;
inline constexpr int32_t kVt52Table = 1;
inline constexpr int32_t kPrinterTable = 2;
inline constexpr int32_t kPrinterStripTable = 3;

enum Handler : uint16_t {
  kCustomScreenSize = 0,
  kAnswerback = 1,
  kBackspace = 2,
  kLineFeed = 3,
  kFormFeed = 4,
  kIndex = 5,
  kReverseIndex = 6,
  kCarriageReturn = 7,
  kNextLine = 8,
  kBell = 9,
  kHorizontalTab = 10,
  kTabClear = 11,
  kTabSet = 12,
  kLineAttributes = 13,
  kCursorPosition = 14,
  kCursorForward = 15,
  kCursorBackward = 16,
  kCursorUp = 17,
  kCursorDown = 18,
  kConformanceLevel = 19,
  kSevenBitControls = 20,
  kEightBitControls = 21,
  kDeleteLine = 22,
  kInsertLine = 23,
  kDeleteCharacter = 24,
  kInsertCharacter = 25,
  kCharacterProtection = 26,
  kEraseInDisplay = 27,
  kEraseInLine = 28,
  kEraseCharacter = 29,
  kDesignateG0 = 30,
  kDesignateG1 = 31,
  kDesignateG2 = 32,
  kDesignateG3 = 33,
  kDesignate96G1 = 34,
  kDesignate96G2 = 35,
  kDesignate96G3 = 36,
  kSelectGraphicRendition = 37,
  kLockingShift0 = 38,
  kLockingShift1 = 39,
  kLockingShift1Right = 40,
  kLockingShift2 = 41,
  kLockingShift2Right = 42,
  kLockingShift3 = 43,
  kLockingShift3Right = 44,
  kSingleShift2 = 45,
  kSingleShift3 = 46,
  kSetMode = 47,
  kIgnoredSetMode = 48,
  kResetMode = 49,
  kIgnoredResetMode = 50,
  kIgnoredPrivateMode = 51,
  kSelectActiveStatus = 52,
  kSelectStatusType = 53,
  kFullScrollingRegion = 54,
  kScrollingRegion = 55,
  kKeypadApplication = 56,
  kKeypadNumeric = 57,
  kIgnoredLeaveVt52 = 58,
  kUserKeysFirstEmpty = 59,
  kUserKeys = 60,
  kMediaCopy = 61,
  kPrimaryAttributes = 62,
  kSecondaryAttributes = 63,
  kDeviceStatusReport = 64,
  kSaveCursor = 65,
  kRestoreCursor = 66,
  kSupplementalSetReport = 67,
  kHardReset = 68,
  kSoftReset = 69,
  kScreenAlignment = 70,
  kIgnored = 71,
  kVt52Bell = 72,
  kVt52Tab = 73,
  kVt52LineFeed = 74,
  kVt52CarriageReturn = 75,
  kVt52Backspace = 76,
  kVt52CursorUp = 77,
  kVt52CursorDown = 78,
  kVt52CursorRight = 79,
  kVt52CursorLeft = 80,
  kVt52GraphicsOn = 81,
  kVt52GraphicsOff = 82,
  kVt52CursorHome = 83,
  kVt52ReverseLineFeed = 84,
  kVt52EraseToEndOfScreen = 85,
  kVt52EraseToEndOfLine = 86,
  kVt52DirectCursorAddress = 87,
  kVt52Identify = 88,
  kVt52KeypadApplication = 89,
  kVt52KeypadNumeric = 90,
  kVt52LeaveVt52 = 91,
  kVt52AutoPrintOn = 92,
  kVt52AutoPrintOff = 93,
  kVt52PrinterControllerOn = 94,
  kVt52PrintScreen = 95,
  kVt52PrintCursorLine = 96,
  kPrinterControllerOff = 97,
  kPrinterControllerOffVt52 = 98,
  kStripPrinterControllerOff = 99,
  kStripPrinterControllerOffVt52 = 100,
  kStripIgnored = 101,
  kHandlerCount = 102,
};

// Handlers beyond the standard table, for builds that add them: the cursor
// to a column of its row.
inline constexpr uint16_t kCursorColumn = kHandlerCount;

// The four tables: ANSI, VT52, printer controller, printer controller
// removing the host's control sequences.
std::span<const SequenceTableSource> StandardSequenceTables();
// One entry for every handler number.
std::span<const DispatchEntry> StandardDispatch();

}  // namespace ql::vt
