// The PT250 module's vocabulary: the handler numbers of its dispatch table,
// which are the terminal's control functions in order, and its one
// sequence table.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::prime250 {

// Dispatch entries.
enum : uint16_t {
  kSelectRendition = 0,
  kSetModes = 1,
  kResetModes = 2,
  kBell = 3,
  kBackspace = 4,
  kCarriageReturn = 5,
  kLineFeed = 6,
  kShiftIn = 7,
  kShiftOut = 8,
  kDesignateG0Alternate = 9,
  kDesignateG0Standard = 10,
  kDesignateG1Alternate = 11,
  kDesignateG1Standard = 12,
  kRenditionChars = 13,
  kRenditionScreen = 14,
  kRenditionLine = 15,
  kClearScreenHome = 16,
  kAddressCursor = 17,
  kRenditionArea = 18,
  // ESC $ A and ESC $ B.
  kHomeCursorKey = 19,
  kCursorBackward = 20,
  kBackTab = 21,
  kIndex = 22,
  kCursorDownN = 23,
  kCursorForward = 24,
  kColumnAbsolute = 25,
  kRowHome = 26,
  kRowAbsolute = 27,
  kHorizontalTab = 28,
  kHorizontalTabN = 29,
  kNextLine = 30,
  kCursorNextLine = 31,
  // CSI H and CSI f without a number.
  kHomeCursor = 32,
  kCursorPosition = 33,
  kDeviceStatusReport = 34,
  kCursorPrecedingLine = 35,
  kSetTabStop = 36,
  kTabControl = 37,
  kReverseIndex = 38,
  kCursorUpN = 39,
  kDeleteCharacters = 40,
  kInsertCharacters = 41,
  kDeleteLinesN = 42,
  kInsertLinesN = 43,
  kDeviceAttributes = 44,
  kStatusReport = 45,
  kConfigure = 46,
  kLockKeyboard = 47,
  kUnlockKeyboard = 48,
  kSoftLock = 49,
  kSystemReady = 50,
  kEraseCharacters = 51,
  kEraseDisplay = 52,
  kEraseLine = 53,
  kDisableEscapeKey = 54,
  kEnableEscapeKey = 55,
  kReadCharacter = 56,
  kCursorOff = 57,
  kCursorOn = 58,
  kHardReset = 59,
  kSaveCursorPosition = 60,
  kRestoreCursorPosition = 61,
  kSetEditExtent = 62,
  kRedrawStatusLine = 63,
  kLeaveStatusLine = 64,
  kEnterStatusLine = 65,
  kStatusMessage = 66,
  kSelectScreenSize = 67,
  kRepeatCharacter = 68,
  kAcknowledgeLoad = 69,
  kIgnore = 70,
};

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::prime250
