// The HP module's vocabulary: the 130 entries of its dispatch table, in the
// order the sequence sets code them, and its six sequence sets.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::termhp {

// Dispatch entries. Those named "Ignored" are recognised and do nothing.
enum : uint16_t {
  // HP mode (set 0).
  kBell = 0,
  kEnquiry = 1,
  kLineDrawing = 2,
  kTab = 3,
  kLineFeed = 4,
  kFormFeed = 5,
  kCarriageReturn = 6,
  kBackspace = 7,
  // An ignored sequence keeps a number of its own like the rest, because the numbers are positions
  // in the dispatch table. Taking one out would mean renumbering what follows, in the sequence
  // sets as well.
  kIgnoredAmpersandA = 8,
  kCursorAddress = 9,
  kEnhancement = 10,
  kSecureEnhancement = 11,
  kIgnoredAmpersandE = 12,
  kSoftkeyDefinition = 13,
  kFamily = 14,
  kConfigurationCommand = 15,
  kConfigurationValue = 16,
  kIgnoredConfigurationW = 17,
  kIdentityRequest = 18,
  kCursorDisplay = 19,
  kStatusRequest = 20,
  kCopyToDevice = 21,
  kSetTab = 22,
  kClearTab = 23,
  kClearAllTabs = 24,
  kLeftMargin = 25,
  kRightMargin = 26,
  kIgnoredEsc678 = 27,
  kClearMargins = 28,
  kIgnoredColon = 29,
  kIgnoredSemicolon = 30,
  // Absolute sensing (ESC a) is about the memory row and relative sensing, entry 43, about the
  // screen row: kMemoryRowSensing and kScreenRowSensing among the pending requests.
  kAbsoluteSensing = 31,
  kKeyboardUnlock = 32,
  kKeyboardLock = 33,
  kTransmitBlock = 34,
  kSoftReset = 35,
  kBackTab = 36,
  kDefinitionModeOn = 37,
  kDefinitionModeOff = 38,
  kMemoryLockOn = 39,
  kMemoryLockOff = 40,
  kRestoreUserKey = 41,
  kIgnoredEscZ = 42,
  kRelativeSensing = 43,
  kPrimaryStatus = 44,
  kSecondaryStatus = 45,
  kCursorUp = 46,
  kCursorDown = 47,
  kCursorRight = 48,
  kCursorLeft = 49,
  kHardReset = 50,
  kHomeDown = 51,
  kToLeftMargin = 52,
  kHomeUp = 53,
  kHorizontalTab = 54,
  kClearDisplay = 55,
  kClearLine = 56,
  kInsertLine = 57,
  kDeleteLine = 58,
  // Insertion has two entries that switch it on, with and without wrap, but one that switches it
  // off. HPEm::SetInsertModes writes both flags in one call, so a wrap flag can't outlast the
  // mode.
  kInsertWrapOn = 59,
  // HPEm::DeleteWithWrap performs the plain deletion first and, in format mode, stops there.
  kDeleteWithWrap = 60,
  kDeleteCharacter = 61,
  kInsertCharacterOn = 62,
  kInsertCharacterOff = 63,
  kRollUp = 64,
  kRollDown = 65,
  kNextPage = 66,
  kPreviousPage = 67,
  kFormatOn = 68,
  kFormatOff = 69,
  kDisplayFunctionsOn = 70,
  kDisplayFunctionsOff = 71,
  kIgnoredAt = 72,
  kFieldStart = 73,
  kFieldEnd = 74,
  kIgnoredCharacterSet = 75,
  kIgnoredAmpersandD = 76,
  // VT100 and VT52 modes (set 2), by their sequences.
  kVtBell = 77,
  kVtEnquiry = 78,
  kVtShift = 79,
  kVtEscTilde = 80,
  kVtTab = 81,
  kVtLineFeed = 82,
  kVtCarriageReturn = 83,
  kVtBackspace = 84,
  kVtEscC = 85,
  // The ESC letters go by letter because one letter can mean different things in the two modes:
  // ESC D is index in a VT100 but cursor left in a VT52.
  kVtEscUpperA = 86,
  kVtEscUpperB = 87,
  kVtEscUpperC = 88,
  kVtEscUpperD = 89,
  kVtEscUpperE = 90,
  kVtEscUpperF = 91,
  kVtEscUpperG = 92,
  kVtEscUpperH = 93,
  kVtEscUpperI = 94,
  kVtEscUpperJ = 95,
  kVtEscUpperK = 96,
  kVtEscUpperM = 97,
  kVtEscUpperY = 98,
  kVtEscUpperZ = 99,
  kVtDesignate = 100,
  kVtLineSize = 101,
  kVtIgnoredQuoteP = 102,
  kVtIgnoredPrivateMode = 103,
  kVtPrivateSave = 104,
  kVtColumnAbsolute = 105,
  kVtRowAbsolute = 106,
  kVtResetMode = 107,
  kVtSetMode = 108,
  kVtGraphicRendition = 109,
  kVtDeviceAttributes = 110,
  kVtScrollRegionAll = 111,
  kVtScrollRegion = 112,
  kVtHome = 113,
  kVtCursorPosition = 114,
  kVtControl = 115,
  kVtDeviceStatus = 116,
  kVtKeypadAndCursor = 117,
  kVtSoftkeyDefinition = 118,
  kVtFamily = 119,
  kVtIgnoredAmpersandQ = 120,
  // Printer controller mode (set 3), display functions (set 1), the key
  // name of a host's key definition (set 4), record mode (set 5).
  kPrinterControllerOff = 121,
  // Numbers don't follow the set numbers: set 3 has 121, set 1 has 122 and 123, set 4 has 124 to
  // 128.
  kDisplayFunctionsReturn = 122,
  kDisplayFunctionsEnd = 123,
  kKeyNameEmpty = 124,
  kKeyNameReturn = 125,
  kKeyNameTab = 126,
  kKeyNameEnter = 127,
  kKeyNameOther = 128,
  kRecordLineEnd = 129,
};
// Derived from the last entry, 129 + 1 = 130. An entry added after kRecordLineEnd has to be named
// here instead, or the count falls short.
inline constexpr int32_t kDispatchCount = kRecordLineEnd + 1;

// Sequence sets.
inline constexpr int32_t kHpSet = 0;
inline constexpr int32_t kDisplayFunctionsSet = 1;
inline constexpr int32_t kVtSet = 2;
inline constexpr int32_t kPrinterControllerSet = 3;
inline constexpr int32_t kKeyNameSet = 4;
inline constexpr int32_t kRecordSet = 5;

// Both functions return views that own nothing, so the tables behind them must outlive their
// users.
std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::termhp
