// The ADDS Viewpoint module's vocabulary: the handler numbers of its
// dispatch table, which are the terminal's entry numbers, and its three
// sequence tables.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::termvpa {

// Dispatch entries.
enum : uint16_t {
  // The numbers run from 0 to 70 without gap or duplicate. Each is written out, so adding a name
  // does not shift the others.
  kBell = 0,
  kUnlockKeyboard = 1,
  kLockKeyboard = 2,
  kTransparentPrintOn = 3,
  kLineFeed = 4,
  kCursorHome = 5,
  kCursorUpLoop = 6,
  kReverseLineFeed = 7,
  kCursorRight = 8,
  kCursorLeft = 9,
  kCarriageReturn = 10,
  kNewLine = 11,
  kTab = 12,
  kColumnAddress = 13,
  kRowAddress = 14,
  kCursorAddress = 15,
  kDecimalCursorAddress = 16,
  kClearScreenPlus = 17,
  kClearScreen = 18,
  kClearUnprotected = 19,
  kEraseLine = 20,
  kErasePage = 21,
  kDeleteLine = 22,
  kInsertLine = 23,
  kGraphics = 24,
  kLineSize = 25,
  kLeadCursorAddress = 26,
  kClearToProtected = 27,
  kProtectedFieldAttribute = 28,
  kDeleteCharacter = 29,
  kInsertBlank = 30,
  kInsertModeOn = 31,
  kInsertModeOff = 32,
  // An entry number, not a mode: the AutoScroll value that goes with it is kScroll, 3.
  kScrollMode = 33,
  kLoopMode = 34,
  kBackTab = 35,
  kEnquiry = 36,
  kCursorReport = 37,
  kCursorOff = 38,
  kCursorOn = 39,
  kPageCursorReport = 40,
  kDecimalCursorReport = 41,
  kSetTab = 42,
  kClearTab = 43,
  kMonitorOn = 44,
  kStatusLineOn = 45,
  kStatusLineOff = 46,
  kLabelMessage = 47,
  kEmbeddedAttribute = 48,
  kStatusAttribute = 49,
  // Off comes before on here and for write protect, the reverse of insert mode (31 on, 32 off).
  kProtectModeOff = 50,
  kProtectModeOn = 51,
  kWriteProtectOff = 52,
  kWriteProtectOn = 53,
  kColumnProtect = 54,
  kFill = 55,
  kShiftedLabels = 56,
  kLabelText = 57,
  kScreenSettings = 58,
  kSendUnprotected = 59,
  kSendToCursor = 60,
  kSendPage = 61,
  kPrintWithoutLineEnds = 62,
  kPrintWithLineEnds = 63,
  kPrintProtectedAsBlanks = 64,
  kProgramKey = 65,
  kUserMessage = 66,
  kEraseToAttribute = 67,
  // ADDSEx has no member named after this entry, nor after kClearScreenPlus (17) and kLabelText
  // (57).
  kIgnored = 68,
  kMonitorOff = 69,
  // Its partner kTransparentPrintOn is 3, so an off entry cannot be computed from its on entry.
  kTransparentPrintOff = 70,
};

// Sequence tables.
inline constexpr int32_t kNormalTable = 0;
// Not the number of the monitor character set: kMonitorSet is 2.
inline constexpr int32_t kMonitorTable = 1;
inline constexpr int32_t kTransparentPrintTable = 2;

// Both functions return spans, which own nothing, so callers must not free the entries.
std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::termvpa
