// The QNX module's vocabulary: the entry numbers of its dispatch table and
// its two sequence tables.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::qnx {

// Dispatch entries.
enum : uint16_t {
  // Each value is an entry's number in the table DispatchTable() returns, so the enum and that
  // table must change together. The values run from 0 to 54 without a gap.
  kCarriageReturn = 0,
  kTab = 1,
  kBell = 2,
  kBackspace = 3,
  kLineFeed = 4,
  kFormFeed = 5,
  kAsciiSet = 6,
  kAlternateSet = 7,
  kPrinterEchoOn = 8,
  kPrintControllerOn = 9,
  kPrintScreen = 10,
  kUpWrapping = 11,
  kUp = 12,
  kDownWrapping = 13,
  kDown = 14,
  kRightWrapping = 15,
  kRight = 16,
  kLeftWrapping = 17,
  kLeft = 18,
  kInsertCharacter = 19,
  kInsertLine = 20,
  kDeleteCharacter = 21,
  kDeleteLine = 22,
  kRepeatCharacter = 23,
  kHome = 24,
  // One entry serves both wrap sequences: OnWrapMode turns wrap on for a final character of "h"
  // and off for any other.
  kWrapMode = 25,
  kReverseIndex = 26,
  kEraseToEndOfScreen = 27,
  kEraseToEndOfLine = 28,
  kPrintCursorLine = 29,
  kPrinterEchoOff = 30,
  kCursorPosition = 31,
  kLineAttribute1 = 32,
  kLineAttribute3 = 33,
  kLineAttribute5 = 34,
  kLineAttribute0 = 35,
  kKeyProgrammingOn = 36,
  kKeyProgrammingOff = 37,
  kClearKeyStrings = 38,
  kReverseOn = 39,
  kReverseOff = 40,
  kUnderlineOn = 41,
  kUnderlineOff = 42,
  kBlinkOn = 43,
  kBlinkOff = 44,
  kBoldOn = 45,
  kBoldOff = 46,
  kSaveAttribute = 47,
  kRestoreAttribute = 48,
  kIgnored = 49,
  kColours = 50,
  kEraseColours = 51,
  // The final character picks the shape, so one entry covers hiding the cursor, the line and the
  // block.
  kCursorShape = 52,
  kProgramKey = 53,
  kPrintControllerOff = 54,
};

// Sequence tables.
inline constexpr int32_t kNormalTable = 0;
// A full reset selects kNormalTable again, so this table does not stay in force across one.
inline constexpr int32_t kPrintControllerTable = 1;

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::qnx
