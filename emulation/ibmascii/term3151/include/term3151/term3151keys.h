// The IBM 3151 keyboard's emulation keys, their names and default map from
// PC keys, and the three default key-string tables: the base keys (with a
// final space standing for the turnaround character), the line-drawing
// digits, and the line-drawing codes DRAW sends instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/keys.h"
#include "emulbase/ownedkeystrings.h"

namespace ql::term3151 {

inline constexpr size_t kKeyCount = 125;

// The emulation keys the module handles by itself.
enum : int32_t {
  kKeyBackspace = 3,
  kKeyLineDraw = 4,
  kKeyReturn = 5,
  kKeyLineFeed = 6,
  kKeyEnter = 7,
  kKeyPrint = 10,
  kKeyTrace = 11,
  kKeyPrintLine = 12,
  kKeyPrintMsg = 13,
  kKeyHold = 14,
  kKeyInsertChar = 16,
  kKeyDel = 19,
  kKeyClear = 20,
  kKeyNumPad0 = 35,
  kKeyNumPad9 = 44,
  kKeyFirstLineDraw = 45,
  kKeyLastLineDraw = 68,
  // F1 to F36 follow one another.
  kKeyF1 = 69,
  kKeyF36 = 104,
  kKeyReset = 105,
  kKeyCancel = 106,
  kKeySend = 107,
  kKeyShiftPrint = 108,
  kKeyAltCursor = 110,
  kKeyMsg = 111,
  kKeySendLine = 112,
  kKeySendMsg = 113,
  kKeySuperscript = 114,
  kKeySubscript = 115,
  kKeyPrgAtt1 = 116,
  kKeyPrgAtt3 = 118,
  kKeyLocal = 119,
  kKeyDigit0 = 120,
  kKeyDigit9 = 129,
};

// The function keys the host programs and resets: F1 to F24.
inline constexpr int32_t kFunctionKeys = 24;

inline constexpr bool FunctionKey(int32_t key) { return key >= kKeyF1 && key <= kKeyF36; }
inline constexpr bool DigitKey(int32_t key) { return key >= kKeyDigit0 && key <= kKeyDigit9; }

// The default tables, searched in this order while enabled.
enum : size_t { kBaseKeySet = 0, kLineDrawDigitSet = 1, kLineDrawSet = 2, kKeySetCount = 3 };

std::span<const EmKeyListEntry> KeyNames();
std::span<const KeyPair> KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
std::span<const KeyStringEntry> BaseKeyStrings();
std::span<const KeyStringEntry> LineDrawDigitKeyStrings();
std::span<const KeyStringEntry> LineDrawKeyStrings();

// The base keys' table a session owns.
using BaseKeyCopy = OwnedKeyStrings<101>;

}  // namespace ql::term3151
