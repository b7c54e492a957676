// The ICL 7561 module's vocabulary: the 26 entries of its dispatch table, in
// the order of its control functions, and its one sequence table.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::term7561 {

// Dispatch entries.
enum : uint16_t {
  kClearScreen = 0,      // ESC @
  kResetModes = 1,       // ESC A
  kColumnAddress = 2,    // HT c
  kRowAddress = 3,       // VT c
  kNewLines = 4,         // SI c
  kProtectedField = 5,   // DC1, NAK
  kProtectedArea = 6,    // DC2
  kInputField = 7,       // DC3, ETB
  kPlainField = 8,       // DC4
  kTypedField = 9,       // FS c
  kLineFeed = 10,        // LF
  kSpaces = 11,          // SO c
  kEndOfText = 12,       // ETX
  kAwaitHost = 13,       // ESC 1
  kUnused = 14,          // reached by no sequence
  kIgnoredEsc3 = 15,     // ESC 3
  kSendScreen = 16,      // ESC 4
  kClearAll = 17,        // ESC 5
  kSetSom = 18,          // ESC 6
  kScrollTwo = 19,       // ESC 7
  kScrollPending = 20,   // ESC 9
  kSetModes = 21,        // ESC C c
  kBell = 22,            // BEL
  kCarriageReturn = 23,  // CR
  kIgnoredEscD = 24,     // ESC D
  kIgnoredEsc2 = 25,     // ESC 2
  kLast = kIgnoredEsc2,
};

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::term7561
