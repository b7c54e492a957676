// The Data General module's static tables: its 103 emulation keys with
// their names, the DG-mode and ANSI-mode key strings, the default key map,
// the key descriptions, the 14 character sets, the designations that choose
// them and the default tab stops.
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::termdg {

// The emulation keys the module or its tests name; the function keys are
// numbered in the key-name table.
enum : int16_t {
  kKeyHome = 1,
  kKeyShiftedHome = 2,
  kKeyDelete = 3,
  kKeyShiftedDelete = 4,
  kKeyErasePage = 5,
  kKeyShiftedErasePage = 6,
  kKeyTab = 7,
  kKeyShiftedTab = 8,
  kKeyUpArrow = 9,
  kKeyShiftedUpArrow = 10,
  kKeyDownArrow = 11,
  kKeyShiftedDownArrow = 12,
  kKeyRightArrow = 13,
  kKeyShiftedRightArrow = 14,
  kKeyLeftArrow = 15,
  kKeyShiftedLeftArrow = 16,
  kKeyNewLine = 17,
  kKeyShiftedNewLine = 18,
  kKeyCr = 19,
  kKeyShiftedCr = 20,
  kKeyEscape = 21,
  kKeyC1 = 22,
  kKeyShiftedC1 = 23,
  kKeyF1 = 30,
  kKeyShiftF1 = 45,
  kKeyCtrlF1 = 60,
  kKeyCmdPrint = 89,
  kKeyCmdShiftPrint = 90,
  kKeyCtrlShiftF1 = 99,
  kKeyEraseEol = 112,
  kKeyShiftedEraseEol = 113,
  kKeyBackSpace = 114,
  kKeyCtrlC1 = 118,
  kKeyCtrlShiftedC1 = 119,
  kKeyNc = 126,
};
inline constexpr int32_t kKeyCount = 103;

// Function key n (1 to 15) of each shift: F1-F15 are 30-44, Shift 45-59,
// Ctrl 60-74; Ctrl Shift fn1-fn12 are 99-110 and fn13-fn15 115-117.
constexpr int16_t FunctionKey(int32_t n) { return static_cast<int16_t>(kKeyF1 + n - 1); }
constexpr int16_t ShiftFunctionKey(int32_t n) { return static_cast<int16_t>(kKeyShiftF1 + n - 1); }
constexpr int16_t CtrlFunctionKey(int32_t n) { return static_cast<int16_t>(kKeyCtrlF1 + n - 1); }
constexpr int16_t CtrlShiftFunctionKey(int32_t n) {
  return static_cast<int16_t>(n <= 12 ? kKeyCtrlShiftF1 + n - 1 : 115 + n - 13);
}
// C1-C4 and their shifts: plain 22, 24, 26, 28; shifted 23, 25, 27, 29;
// Ctrl 118, 120, 122, 124; Ctrl shifted 119, 121, 123, 125.
constexpr int16_t CKey(int32_t n) { return static_cast<int16_t>(kKeyC1 + 2 * (n - 1)); }
constexpr int16_t ShiftedCKey(int32_t n) { return static_cast<int16_t>(kKeyShiftedC1 + 2 * (n - 1)); }
constexpr int16_t CtrlCKey(int32_t n) { return static_cast<int16_t>(kKeyCtrlC1 + 2 * (n - 1)); }
constexpr int16_t CtrlShiftedCKey(int32_t n) { return static_cast<int16_t>(kKeyCtrlShiftedC1 + 2 * (n - 1)); }

std::span<const EmKeyListEntry> KeyNames();
std::span<const KeyPair> KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
// The strings of DG mode, searched first, and of ANSI mode.
std::span<const KeyStringEntry> DgKeyStrings();
std::span<const KeyStringEntry> AnsiKeyStrings();

// The 14 character sets, numbered as the G0Set and G1Set choices.
enum : int32_t {
  kKeyboardSet = 0,
  kUsSet = 1,
  kWordProcessingSet = 2,
  kLineDrawingSet = 3,
  kInternationalSet = 4,
  kUkSet = 5,
  kFrenchSet = 6,
  kGermanSet = 7,
  kSwedishSet = 8,
  kSpanishSet = 9,
  kDanishSet = 10,
  kSwissSet = 11,
  kKatakanaG0Set = 12,
  kKatakanaG1Set = 13,
  kCharSetCount = 14,
};
std::span<const CharSetSource> CharSets();

// The soft sets a host selects by number (0-15), made on first use: codes
// 33 on, every one a blank.
inline constexpr int32_t kSoftSetCount = 16;
inline constexpr uint16_t kSoftSetFirst = 33;
// The blanks of soft set `number`: 62 codes, 43 for the last.
std::span<const uint16_t> SoftSetImages(int32_t number);

// The set an ANSI-mode designation (ESC ( c and the like) names; -1 for a
// character that names none.
int32_t DesignatedSet(char16_t c);
// What RS F S c1 c2 selects: a set by number, or a soft set by number.
struct SetSelection {
  int32_t set = -1;
  int32_t softSet = -1;
};
SetSelection SelectedSet(char16_t c1, char16_t c2);

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::termdg
