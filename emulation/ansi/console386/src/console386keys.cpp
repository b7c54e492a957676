// The Console386 keyboard: 69 emulation keys, their names, the strings the
// keys send by default and the default map from PC keys.
#include <array>

#include "console386/console386tables.h"
#include "emulbase/tabstops.h"

namespace ql::console386 {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {32, u"Alt F1"}, {41, u"Alt F10"}, {42, u"Alt F11"}, {43, u"Alt F12"}, {33, u"Alt F2"}, {34, u"Alt F3"},
    {35, u"Alt F4"}, {36, u"Alt F5"}, {37, u"Alt F6"}, {38, u"Alt F7"}, {39, u"Alt F8"}, {40, u"Alt F9"},
    {4, u"Backspace"}, {5, u"Ctrl Backspace"}, {67, u"Ctrl End"}, {3, u"Ctrl Enter"}, {44, u"Ctrl F1"},
    {53, u"Ctrl F10"}, {54, u"Ctrl F11"}, {55, u"Ctrl F12"}, {45, u"Ctrl F2"}, {46, u"Ctrl F3"},
    {47, u"Ctrl F4"}, {48, u"Ctrl F5"}, {49, u"Ctrl F6"}, {50, u"Ctrl F7"}, {51, u"Ctrl F8"}, {52, u"Ctrl F9"},
    {66, u"Ctrl Home"}, {68, u"Ctrl Left Arrow"}, {69, u"Ctrl Right Arrow"}, {59, u"Delete"},
    {61, u"Down Arrow"}, {57, u"End"}, {2, u"Enter"}, {1, u"Escape"}, {8, u"F1"}, {17, u"F10"}, {18, u"F11"},
    {19, u"F12"}, {9, u"F2"}, {10, u"F3"}, {11, u"F4"}, {12, u"F5"}, {13, u"F6"}, {14, u"F7"}, {15, u"F8"},
    {16, u"F9"}, {56, u"Home"}, {58, u"Insert"}, {62, u"Left Arrow"}, {65, u"Page Down"}, {64, u"Page Up"},
    {63, u"Right Arrow"}, {20, u"Shift F1"}, {29, u"Shift F10"}, {30, u"Shift F11"}, {31, u"Shift F12"},
    {21, u"Shift F2"}, {22, u"Shift F3"}, {23, u"Shift F4"}, {24, u"Shift F5"}, {25, u"Shift F6"},
    {26, u"Shift F7"}, {27, u"Shift F8"}, {28, u"Shift F9"}, {7, u"Shift Tab"}, {6, u"Tab"}, {60, u"Up Arrow"},
    {-1, u""},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// In the order: ids 1 to 31, the Ctrl function keys (44-55), the Alt ones
// (32-43), then 56 to 69. F1 to F12 send ESC O and P to Z, then A; Shift F1
// to F12 the same in small letters. The Alt and Ctrl function keys send one
// character each, U+00B0 + 2n and U+00AF + 2n for Fn.
constexpr KeyStringEntry kKeyStrings[] = {
    {1, u"\x1b"},
    {2, u"\r"},
    {3, u"\n"},
    {4, u"\b"},
    {5, u"\x7f"},
    {6, u"\t"},
    {7, u"\x1b[Z"},
    {8, u"\x1bOP"},
    {9, u"\x1bOQ"},
    {10, u"\x1bOR"},
    {11, u"\x1bOS"},
    {12, u"\x1bOT"},
    {13, u"\x1bOU"},
    {14, u"\x1bOV"},
    {15, u"\x1bOW"},
    {16, u"\x1bOX"},
    {17, u"\x1bOY"},
    {18, u"\x1bOZ"},
    {19, u"\x1bOA"},
    {20, u"\x1bOp"},
    {21, u"\x1bOq"},
    {22, u"\x1bOr"},
    {23, u"\x1bOs"},
    {24, u"\x1bOt"},
    {25, u"\x1bOu"},
    {26, u"\x1bOv"},
    {27, u"\x1bOw"},
    {28, u"\x1bOx"},
    {29, u"\x1bOy"},
    {30, u"\x1bOz"},
    {31, u"\x1bOa"},
    {44, u"\u00b1"},
    {45, u"\u00b3"},
    {46, u"\u00b5"},
    {47, u"\u00b7"},
    {48, u"\u00b9"},
    {49, u"\u00bb"},
    {50, u"\u00bd"},
    {51, u"\u00bf"},
    {52, u"\u00c1"},
    {53, u"\u00c3"},
    {54, u"\u00c5"},
    {55, u"\u00c7"},
    {32, u"\u00b2"},
    {33, u"\u00b4"},
    {34, u"\u00b6"},
    {35, u"\u00b8"},
    {36, u"\u00ba"},
    {37, u"\u00bc"},
    {38, u"\u00be"},
    {39, u"\u00c0"},
    {40, u"\u00c2"},
    {41, u"\u00c4"},
    {42, u"\u00c6"},
    {43, u"\u00c8"},
    {56, u"\x1b[H"},
    {57, u"\x1b[Y"},
    {58, u"\x1b[@"},
    {59, u"\x7f"},
    {60, u"\x1b[A"},
    {61, u"\x1b[B"},
    {62, u"\x1b[D"},
    {63, u"\x1b[C"},
    {64, u"\x1b[V"},
    {65, u"\x1b[U"},
    {66, u"\x1b[!H"},
    {67, u"\x1b[!Y"},
    {68, u"\x1b[!D"},
    {69, u"\x1b[!C"},
};
static_assert(std::size(kKeyStrings) == kKeyCount);

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kExtended = 0x4000;
constexpr uint16_t kVkF1 = 0x70;

constexpr std::array<KeyPair, kKeyCount + 1> kKeyMap = [] {
  std::array<KeyPair, kKeyCount + 1> map{};
  size_t at = 0;
  auto add = [&](uint16_t pcKey, int16_t key) { map[at++] = {pcKey, key}; };
  // F1 to F12 plain, with Shift, with Alt and with Ctrl.
  constexpr struct {
    uint16_t modifiers;
    int16_t firstKey;
  } kFunctionRows[] = {{0, kKeyF1}, {kShift, kKeyShiftF1}, {kAlt, kKeyAltF1}, {kCtrl, kKeyCtrlF1}};
  for (const auto& row : kFunctionRows)
    for (int16_t f = 0; f < 12; ++f)
      add(static_cast<uint16_t>(row.modifiers | (kVkF1 + f)), static_cast<int16_t>(row.firstKey + f));
  add(0x1B, kKeyEscape);
  add(0x0D, kKeyEnter);
  add(kCtrl | 0x0D, kKeyCtrlEnter);
  add(0x08, kKeyBackspace);
  add(kCtrl | 0x08, kKeyCtrlBackspace);
  add(0x09, kKeyTab);
  add(kShift | 0x09, kKeyShiftTab);
  // The grey block: Home, End, Insert, Delete, the arrows and the page keys.
  add(kExtended | 0x24, kKeyHome);
  add(kExtended | 0x23, kKeyEnd);
  add(kExtended | 0x2D, kKeyInsert);
  add(kExtended | 0x2E, kKeyDelete);
  add(kExtended | 0x26, kKeyUpArrow);
  add(kExtended | 0x28, kKeyDownArrow);
  add(kExtended | 0x25, kKeyLeftArrow);
  add(kExtended | 0x27, kKeyRightArrow);
  add(kExtended | 0x21, kKeyPageUp);
  add(kExtended | 0x22, kKeyPageDown);
  // Ctrl with the keypad digits 7, 1, 4 and 6.
  add(kCtrl | 0x67, kKeyCtrlHome);
  add(kCtrl | 0x61, kKeyCtrlEnd);
  add(kCtrl | 0x64, kKeyCtrlLeftArrow);
  add(kCtrl | 0x66, kKeyCtrlRightArrow);
  add(0, 0);
  return map;
}();
static_assert(kKeyMap[kKeyCount - 1].pcKey != 0 && kKeyMap[kKeyCount].pcKey == 0);

}  // namespace

const EmKeyListEntry* KeyNames() { return kKeyNames; }
const KeyPair* KeyMap() { return kKeyMap.data(); }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> KeyStrings() { return kKeyStrings; }
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::console386
