// The SCO console's vocabulary: the handler numbers of its dispatch table
// and its two sequence tables, the normal one and the one of transparent
// printing.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::scoconsole {

// Dispatch entries.
enum : uint16_t {
  kBell = 0,
  kEnquiry = 1,
  kTab = 2,
  kLineFeed = 3,
  kCarriageReturn = 4,
  kFormFeed = 5,
  kBackspace = 6,
  kShiftIn = 7,
  kShiftOut = 8,
  kSetMode = 9,
  kResetMode = 10,
  kKeypadApplication = 11,
  kKeypadNumeric = 12,
  kSelectGraphicRendition = 13,
  kDesignateG0 = 14,
  kDesignateG1 = 15,
  kDeviceStatusReport = 16,
  kSaveCursor = 17,
  kRestoreCursor = 18,
  kClearScreen = 19,
  kCursorDown = 20,
  kCursorForward = 21,
  kCursorUp = 22,
  kCursorBackward = 23,
  kCursorPosition = 24,
  kColumnAbsolute = 25,
  kRowAbsolute = 26,
  kPrecedingLineScrolling = 27,
  kPrecedingLine = 28,
  kNextLine = 29,
  kTabSet = 30,
  kTabClear = 31,
  kBackTab = 32,
  kEraseInDisplay = 33,
  kEraseInLine = 34,
  kInsertCharacter = 35,
  kDeleteCharacter = 36,
  kCursorNextLine = 37,
  kInsertLine = 38,
  kDeleteLine = 39,
  kEraseCharacter = 40,
  kScrollUp = 41,
  kScrollDown = 42,
  kCursorShape = 43,
  kBlink = 44,
  kNormalForeground = 45,
  kNormalBackground = 46,
  kReverseForeground = 47,
  kReverseBackground = 48,
  kGraphicForeground = 49,
  kGraphicBackground = 50,
  kColourQuery = 51,
  kSaveCursorAndAttributes = 52,
  kRestoreCursorAndAttributes = 53,
  kIgnoredColourSequence = 54,
  kPrintCursorLine = 55,
  kDefineFunctionKey = 56,
  kMediaCopy = 57,
  kTransparentPrintOn = 58,
  kIgnoredSequence = 59,
  kScreenAlignment = 60,
  kIgnoredText = 61,
  kTransparentPrintEnd = 62,
  kTransparentPrintOff = 63,
};

// Sequence tables.
inline constexpr int32_t kNormalTable = 0;
inline constexpr int32_t kTransparentTable = 1;

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::scoconsole
