// The Tandem 6530 module's host vocabulary: the 80 control functions its
// dispatch table reaches, numbered as the terminal's functions, and its
// three sequence tables: one for each mode and one for the characters of an
// extended field definition.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::tandem {

// Dispatch entries.
enum : uint16_t {
  kSetExtendedColours = 0,
  kReadColourMap = 1,
  kLoadColourMap = 2,
  kReadVersion = 3,
  kDropStatusData = 4,
  kIgnoredEscE = 5,
  kShiftIn = 6,
  kRecordSeparator = 7,
  kHostMessage = 8,
  kBell = 9,
  kBackspace = 10,
  kHorizontalTab = 11,
  kBackTab = 12,
  kLineFeed = 13,
  kCarriageReturn = 14,
  kBufferAddress = 15,
  kBufferAddressNumbers = 16,
  kCancel = 17,
  kCursorAddress = 18,
  kCursorAddressNumbers = 19,
  kReadCursorAddress = 20,
  kCursorUp = 21,
  kCursorRight = 22,
  kCursorHome = 23,
  kCursorHomeDown = 24,
  kSetTab = 25,
  kClearTab = 26,
  kClearAllTabs = 27,
  kRollUp = 28,
  kRollDown = 29,
  kPageBack = 30,
  kPageForward = 31,
  kSelectDisplayPage = 32,
  kVideoAttribute = 33,
  kDefaultVideoAttribute = 34,
  kFortyColumns = 35,
  kEightyColumns = 36,
  kTwentyFiveRows = 37,
  kTwentyEightRows = 38,
  kReadConfiguration = 39,
  kWriteConfiguration = 40,
  kReadStatus = 41,
  kWriteStatus = 42,
  kReadIdentity = 43,
  kReadFirmware = 44,
  kPrintWindow = 45,
  kIgnoredEscF = 46,
  kIgnoredEscAt = 47,
  kUnlockKeyboard = 48,
  kLockKeyboard = 49,
  kSimulateFunctionKey = 50,
  kStatusMessage = 51,
  kDefineReturnKey = 52,
  kSelectWritePage = 53,
  kSetPageCount = 54,
  kEnterProtectSubmode = 55,
  kLeaveProtectSubmode = 56,
  kDefineField = 57,
  kDefineFieldWithProperties = 58,
  kStartExtendedField = 59,
  kResetModified = 60,
  kLoadCharacterClasses = 61,
  kReadWritePage = 62,
  kReadRegion = 63,
  kReadRegionNumbers = 64,
  kReadPage = 65,
  kReadRegionFields = 66,
  kReadRegionFieldsNumbers = 67,
  kEraseToEnd = 68,
  kEraseToLineEnd = 69,
  kClearPage = 70,
  kEraseRegion = 71,
  kEraseRegionNumbers = 72,
  kInsertLine = 73,
  kDeleteLine = 74,
  kInsertSpace = 75,
  kDeleteCharacter = 76,
  kIgnoredEscN = 77,
  kReinitialise = 78,
  kExtendedFieldCharacter = 79,
};

// Sequence tables.
inline constexpr int32_t kConversationalTable = 0;
inline constexpr int32_t kBlockTable = 1;
inline constexpr int32_t kFieldDefinitionTable = 2;

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();
// Each table's patterns, as the tables are compiled from them.
std::span<const SequencePattern> Patterns(int32_t table);

}  // namespace ql::tandem
