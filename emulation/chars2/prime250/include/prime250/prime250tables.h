// The PT250 module's static tables: its 199 emulation keys with their
// names, the default key map from PC keys, the nine default key-string
// groups, the second key table, the four character sets, the default tab
// stops and the map from the six-bit attribute codes of ESC 2 to the
// display's cell flags.
#pragma once

#include <cstdint>
#include <span>

#include "api/cellattr.h"
#include "api/records.h"
#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::prime250 {

// Emulation keys the module's code, tests and defaults name.
enum : int16_t {
  kKeyCtrlBs = 1,
  kKeyTab = 2,
  kKeyHelp = 16,
  kKeyHome = 20,
  kKeyInsert = 22,
  kKeyPageUp = 27,
  kKeyPageDown = 31,
  kKeyEndBegin = 54,
  kKeyEscape = 58,
  kKeyReturn = 59,
  kKeyEnter = 60,
  kKeyUpArrow = 64,
  kKeyDownArrow = 65,
  kKeyLeftArrow = 66,
  kKeyRightArrow = 67,
  kKeyScrollUp = 82,
  kKeyPa1 = 96,
  kKeyF1 = 112,
  kKeyPf1 = 152,
  kKeyCtrlShPf12 = 199,
};
inline constexpr int32_t kKeyCount = 199;
// Pairs of the default key map, its end aside.
inline constexpr int32_t kKeyMapPairs = 75;

// Key names in the order key lists show them (by name), ended by id -1.
std::span<const EmKeyListEntry> KeyNames();
// The default map from PC keys, ended by PC key 0.
std::span<const KeyPair> KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();

// The nine default key-string groups, in the order they are searched, and
// whether each is on when a session starts.
enum : int32_t {
  kInsertSetsGroup = 0,
  kInsertResetsGroup = 1,
  kEscapeKeyGroup = 2,
  kEscapeSilentGroup = 3,
  kReturnNewLineGroup = 4,
  kCursorKeysGroup = 5,
  kFunctionKeysGroup = 6,
  kFunctionKeysCrGroup = 7,
  kEditingKeysGroup = 8,
  kKeyGroupCount = 9,
};
std::span<const KeyStringEntry> KeyStringGroup(int32_t group);
bool KeyGroupInitiallyOn(int32_t group);

// The character sets, in slot order.
enum : int32_t {
  kStandardSet = 0,
  kAlternateSet = 1,
  kLineDrawingSet = 2,
  kBlockDrawingSet = 3,
  kCharSetCount = 4,
};
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

// The cell flags of a six-bit attribute code (its low six bits): bit 0
// dim, 1 strike-out, 2 hidden, 3 blink, 4 reverse, 5 underline.
constexpr uint32_t AttributeFromCode(int32_t code) {
  constexpr uint32_t kFlags[] = {kCellDim, kCellStrikeOut, kCellHidden, kCellBlink, kCellReverse, kCellUnderline};
  uint32_t flags = 0;
  for (int32_t bit = 0; bit < 6; ++bit)
    if (code >> bit & 1) flags |= kFlags[bit];
  return flags;
}

}  // namespace ql::prime250
