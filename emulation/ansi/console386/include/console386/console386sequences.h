// The Console386 module's vocabulary: the handler numbers of its dispatch
// table, which are the terminal's entry numbers, and its sequence table.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::console386 {

// Dispatch entries.
enum : uint16_t {
  kCustomSize = 0,
  kSelectGraphicRendition = 1,
  kSetMode = 2,
  kResetMode = 3,
  kEscapedCharacter = 4,
  kProgramFunctionKey = 5,
  kInsertCharacters = 6,
  kClearScreen = 7,
  kFormFeed = 8,
  kTabSet = 9,
  kColumnAbsolute = 10,
  kCursorUp = 11,
  kCursorForward = 12,
  kCursorDown = 13,
  kCursorBackward = 14,
  kRowAbsolute = 15,
  // No sequence calls it.
  kUnused = 16,
  kCursorNextLine = 17,
  kCursorPrecedingLine = 18,
  kCursorPosition = 19,
  kRowColumnPosition = 20,
  kEraseInDisplay = 21,
  kEraseInLine = 22,
  kInsertLines = 23,
  kDeleteLines = 24,
  kDeleteCharacters = 25,
  kScrollUp = 26,
  kScrollDown = 27,
  kEraseCharacters = 28,
  kBackTab = 29,
  kTransmitScreen = 30,
  kTabClear = 31,
  kNormalForeground = 32,
  kNormalBackground = 33,
  kReverseForeground = 34,
  kReverseBackground = 35,
  kGraphicForeground = 36,
  kGraphicBackground = 37,
  kColourIgnored = 38,
  kTab = 39,
  kGroupSeparator = 40,
  kCursorHome = 41,
  kBell = 42,
  kLineFeed = 43,
  kVerticalTab = 44,
  kCarriageReturn = 45,
  kIgnoredU = 46,
};

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::console386
