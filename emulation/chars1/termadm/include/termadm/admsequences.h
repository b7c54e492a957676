// The ADM 11 module's vocabulary: the 74 entries of its dispatch table and
// its seven sequence tables, one per personality and one for monitor mode.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::termadm {

// Sequence tables; no personality selects table 4.
inline constexpr int32_t kRTable = 0;
// For the R, H, P and W personalities the table index equals the ADMMode value, and
// PersonalityTable returns the mode unchanged. Renumbering either side breaks that.
inline constexpr int32_t kHTable = 1;
inline constexpr int32_t kPTable = 2;
inline constexpr int32_t kWTable = 3;
// kModeLsi is also 4, so the mode cannot serve as the index there: PersonalityTable maps it to
// kLsiTable, 6.
inline constexpr int32_t kUnusedTable = 4;
inline constexpr int32_t kMonitorTable = 5;
inline constexpr int32_t kLsiTable = 6;
// One more than the highest table index, with the unused table counted.
inline constexpr int32_t kTableCount = 7;

// Dispatch entries.
enum : uint16_t {
  // The values run from 0 without a gap and serve as positions in the dispatch table, so a new
  // entry belongs at the end, together with a larger kDispatchCount.
  kBell = 0,
  kWriteStx = 1,
  kWriteEtx = 2,
  kPersonality = 3,
  kCursorRight = 4,
  kCursorUp = 5,
  kLineFeed = 6,
  kCarriageReturn = 7,
  kHome = 8,
  kRowAddress = 9,
  kColumnAddress = 10,
  kClearAllTabs = 11,
  kSetTab = 12,
  kWidth = 13,
  kFormFeed = 14,
  kIgnored = 15,
  kBell2 = 16,
  kEditKeysOn = 17,
  kEditKeysOff = 18,
  kKeyboardUnlock = 19,
  kKeyboardLock = 20,
  kLowerCaseOff = 21,
  kLowerCaseOn = 22,
  kIgnored2 = 23,
  kHalfIntensityOff = 24,
  kHalfIntensityOn = 25,
  kProtectOff = 26,
  kProtectOn = 27,
  kCursorUpNoWrap = 28,
  kCursorRight2 = 29,
  kCursorDownStop = 30,
  kLineFeed2 = 31,
  kCarriageReturn2 = 32,
  kNewLine = 33,
  kHome2 = 34,
  kBackTab = 35,
  kTab = 36,
  kRowAddress2 = 37,
  kColumnAddress2 = 38,
  kCursorAddress = 39,
  kSetTab2 = 40,
  kInsertChar = 41,
  kInsertLine = 42,
  kDeleteChar = 43,
  kDeleteLine = 44,
  kIgnored3 = 45,
  kClearScreen = 46,
  kEraseLine = 47,
  kErasePage = 48,
  kClearField = 49,
  kClearDelimitedField = 50,
  kBreakOn = 51,
  kBreakOff = 52,
  kRepeat = 53,
  kStatusText = 54,
  kIgnored4 = 55,
  kAlignmentFill = 56,
  kCursorLeft = 57,
  kMonitorOn = 58,
  kPage1 = 59,
  kPage0 = 60,
  kOtherPage = 61,
  kBlinkMarker = 62,
  kNormalMarker = 63,
  kClearBlink = 64,
  kAttribute = 65,
  kDestructiveBackspace = 66,
  kCursorLeft2 = 67,
  kTabStopsOnly = 68,
  kMonitorOff = 69,
  kUnreached = 70,
  kClearScreen2 = 71,
  kCursorVisibility = 72,
  kLsiAttribute = 73,
};
// One more than the last entry, kLsiAttribute = 73.
inline constexpr size_t kDispatchCount = 74;

// The module descriptor keeps both spans in a static object, so the arrays behind them must last
// as long as the program.
std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::termadm
