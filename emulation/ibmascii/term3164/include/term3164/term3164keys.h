// The IBM 3164 keyboard's emulation keys, their names and default map from
// PC keys, and the three default key-string tables: the base keys (with a
// final space standing for the turnaround character), the line-drawing
// digits, and the line-drawing characters DRAW sends instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "api/records.h"
#include "emulbase/keys.h"
#include "emulbase/ownedkeystrings.h"

namespace ql::term3164 {

inline constexpr size_t kKeyCount = 117;

// The emulation keys the module handles by itself.
enum : int32_t {
  kKeyEscape = 1,
  kKeyLineDraw = 4,
  kKeyReturn = 5,
  kKeyInsertChar = 8,
  kKeyPrint = 10,
  kKeyDel = 12,
  kKeyPrintLine = 13,
  kKeyClear = 14,
  kKeyHold = 16,
  kKeyTrace = 19,
  kKeySend = 21,
  kKeyPrintMsg = 22,
  kKeyReset = 28,
  kKeyCancel = 31,
  kKeyAltCursor = 37,
  kKeyPrgAtt1 = 38,
  kKeyMsg = 40,
  kKeyPrgAtt2 = 41,
  kKeySendLine = 42,
  kKeySendMsg = 43,
  kKeyPrgAtt3 = 44,
  kKeyEnter = 45,
  kKeySuperscript = 46,
  kKeySubscript = 47,
  kKeyLocal = 48,
  kKeyNumPad0 = 50,
  kKeyNumPad9 = 59,
  kKeyFirstLineDraw = 60,
  kKeyLastLineDraw = 83,
  kKeyF1 = 84,
  kKeyF24 = 107,
  kKeyDigit0 = 108,
  kKeyDigit9 = 117,
};

inline constexpr bool FunctionKey(int32_t key) { return key >= kKeyF1 && key <= kKeyF24; }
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
using BaseKeyCopy = OwnedKeyStrings<96>;

}  // namespace ql::term3164
