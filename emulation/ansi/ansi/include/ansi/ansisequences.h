// The ANSI module's vocabulary: the handler numbers of its dispatch table,
// which are the terminal's entry numbers, and its two sequence tables.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::ansi {

// Dispatch entries.
enum : uint16_t {
  kTabClear = 0,
  kSelectGraphicRendition = 1,
  kSetMode = 2,
  kMediaCopy = 3,
  kResetMode = 4,
  kEraseInDisplay = 5,
  kEraseInLine = 6,
  kDeviceStatusReport = 7,
  kBackTab = 8,
  kCursorColumn = 9,
  kTabForward = 10,
  kCursorNextLine = 11,
  kCursorPrecedingLine = 12,
  kCursorBackward = 13,
  kCursorDown = 14,
  kCursorForward = 15,
  kCursorPosition = 16,
  kCursorUp = 17,
  kDeleteCharacter = 18,
  kDeleteLine = 19,
  kInsertLine = 20,
  kEraseCharacter = 21,
  kColumnAbsolute = 22,
  kTabSet = 23,
  kRowColumnPosition = 24,
  kInsertCharacter = 25,
  kIndex = 26,
  kNextLine = 27,
  kReverseIndex = 28,
  kFullReset = 29,
  kScrollDown = 30,
  kScrollUp = 31,
  kRowAbsolute = 32,
  kDesignateG0 = 33,
  kDesignateG1 = 34,
  kBell = 35,
  kLineFeed = 36,
  kCarriageReturn = 37,
  kBackspace = 38,
  kFormFeed = 39,
  kLockKeyboard = 40,
  kUnlockKeyboard = 41,
  kIgnored = 42,
  kPrinterControllerOff = 43,
  // REP, which ncurses programs send for the entry's "rep".
  kRepeat = 44,
};

// Sequence tables.
inline constexpr int32_t kNormalTable = 0;
inline constexpr int32_t kPrinterControllerTable = 1;

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::ansi
