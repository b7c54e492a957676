// The P12 module's static tables: its emulation keys, their names and
// default strings, the default key map, its eight character sets and its
// default tab stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::termp12 {

// Emulation keys.
enum : int16_t {
  kKeyEscape = 1,
  kKeyEnter = 2,
  kKeyBackspace = 3,
  kKeyTab = 4,
  kKeyBackTab = 5,
  kKeyDelete = 6,
  kKeyHome = 7,
  kKeyLineFeed = 8,
  kKeyClear = 9,
  kKeyBreak = 10,
  kKeyHold = 11,
  kKeyPrint = 12,
  kKeyHelp = 13,
  kKeyCancel = 14,
  kKeyCompose = 15,
  kKeyInsert = 17,
  kKeyScreenUp = 18,
  kKeyScreenDown = 19,
  kKeyScreenRight = 20,
  kKeyScreenLeft = 21,
  kKeyScrollUp = 22,
  kKeyScrollDown = 23,
  kKeyUpArrow = 24,
  kKeyDownArrow = 25,
  kKeyRightArrow = 26,
  kKeyLeftArrow = 27,
  // F1-F18, Shift F1-F18 and Control F1-F18 follow each other.
  kKeyF1 = 28,
  kKeyShiftF1 = 46,
  kKeyControlF1 = 64,
  kKeyToggleHardCopy = 82,
};
inline constexpr int32_t kFunctionKeys = 18;
// The keys a host defines: F1-F18 and Shift F1-F18.
inline constexpr int32_t kFirstProgrammableKey = kKeyF1;
inline constexpr int32_t kLastProgrammableKey = kKeyShiftF1 + kFunctionKeys - 1;
inline constexpr size_t kKeyCount = 81;

// The five default key-string tables.
enum : size_t {
  kSharedKeys = 0,
  kMcdpEditKeys = 1,
  kMcdpFunctionKeys = 2,
  kAnsiEditKeys = 3,
  kAnsiFunctionKeys = 4,
  kKeyStringTableCount = 5,
};

// The eight character sets, in the order of the character-set list.
enum : size_t {
  kUsAscii = 0,
  kMdcBritish = 1,
  kBritishAscii = 2,
  kNationalExtension = 3,
  kMultinationalExtension = 4,
  kMdcGraphics = 5,
  kDecSupplemental = 6,
  kSpanishNational = 7,
  kCharSetCount = 8,
};

std::span<const EmKeyListEntry> KeyNames();
std::span<const KeyPair> KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
std::span<const KeyStringEntry> KeyStrings(size_t table);
std::span<const CharSetSource> CharSets();
std::span<const int32_t> DefaultTabs();

}  // namespace ql::termp12
