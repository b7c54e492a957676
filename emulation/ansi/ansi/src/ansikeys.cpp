// The ANSI keyboard: 69 emulation keys, their names, the strings the keys
// send by default and the default map from PC keys.
#include "ansi/ansitables.h"
#include "emulbase/tabstops.h"

namespace ql::ansi {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {1, u"Escape"},
    {2, u"Enter"},
    {3, u"Ctrl Enter"},
    {4, u"Backspace"},
    {5, u"Ctrl Backspace"},
    {6, u"Tab"},
    {7, u"Shift Tab"},
    {8, u"F1"},
    {9, u"F2"},
    {10, u"F3"},
    {11, u"F4"},
    {12, u"F5"},
    {13, u"F6"},
    {14, u"F7"},
    {15, u"F8"},
    {16, u"F9"},
    {17, u"F10"},
    {18, u"F11"},
    {19, u"F12"},
    {20, u"Shift F1"},
    {21, u"Shift F2"},
    {22, u"Shift F3"},
    {23, u"Shift F4"},
    {24, u"Shift F5"},
    {25, u"Shift F6"},
    {26, u"Shift F7"},
    {27, u"Shift F8"},
    {28, u"Shift F9"},
    {29, u"Shift F10"},
    {30, u"Shift F11"},
    {31, u"Shift F12"},
    {32, u"Alt F1"},
    {33, u"Alt F2"},
    {34, u"Alt F3"},
    {35, u"Alt F4"},
    {36, u"Alt F5"},
    {37, u"Alt F6"},
    {38, u"Alt F7"},
    {39, u"Alt F8"},
    {40, u"Alt F9"},
    {41, u"Alt F10"},
    {42, u"Alt F11"},
    {43, u"Alt F12"},
    {44, u"Ctrl F1"},
    {45, u"Ctrl F2"},
    {46, u"Ctrl F3"},
    {47, u"Ctrl F4"},
    {48, u"Ctrl F5"},
    {49, u"Ctrl F6"},
    {50, u"Ctrl F7"},
    {51, u"Ctrl F8"},
    {52, u"Ctrl F9"},
    {53, u"Ctrl F10"},
    {54, u"Ctrl F11"},
    {55, u"Ctrl F12"},
    {56, u"Home"},
    {57, u"End"},
    {58, u"Insert"},
    {59, u"Delete"},
    {60, u"Up Arrow"},
    {61, u"Down Arrow"},
    {62, u"Left Arrow"},
    {63, u"Right Arrow"},
    {64, u"Page Up"},
    {65, u"Page Down"},
    {66, u"Ctrl Home"},
    {67, u"Ctrl End"},
    {68, u"Ctrl Left Arrow"},
    {69, u"Ctrl Right Arrow"},
    {-1, u""},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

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
    {20, u"\x1bp"},
    {21, u"\x1bq"},
    {22, u"\x1br"},
    {23, u"\x1bs"},
    {24, u"\x1bt"},
    {25, u"\x1bu"},
    {26, u"\x1bv"},
    {27, u"\x1bw"},
    {28, u"\x1bx"},
    {29, u"\x1by"},
    {30, u"\x1bz"},
    {31,
     u"\x1b"
     u"a"},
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
static_assert(std::size(kKeyStrings) == 45);

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kExtended = 0x4000;
constexpr uint16_t kVkF1 = 0x70;

constexpr std::array<KeyPair, 76> kKeyMap = [] {
  std::array<KeyPair, 76> map{};
  size_t at = 0;
  auto add = [&](uint16_t pcKey, int16_t key) { map[at++] = {pcKey, key}; };
  // F1 to F12 plain, with Shift, with Alt and with Ctrl.
  constexpr struct {
    uint16_t modifiers;
    int16_t firstKey;
  } kFunctionRows[] = {{0, kKeyF1}, {kShift, kKeyShiftF1}, {kAlt, kKeyAltF1}, {kCtrl, kKeyCtrlF1}};
  for (const auto& row : kFunctionRows)
    for (int16_t f = 0; f < 12; ++f) add(static_cast<uint16_t>(row.modifiers | (kVkF1 + f)), row.firstKey + f);
  add(0x1B, 1);
  add(0x0D, 2);
  add(kCtrl | 0x0D, 3);
  add(0x08, 4);
  add(kCtrl | 0x08, 5);
  add(0x09, 6);
  add(kShift | 0x09, 7);
  // Home, End, Insert and Delete of the grey block only.
  add(kExtended | 0x24, kKeyHome);
  add(kExtended | 0x23, kKeyEnd);
  add(kExtended | 0x2D, kKeyInsert);
  add(kExtended | 0x2E, kKeyDelete);
  // The arrows and the page keys of both blocks.
  constexpr struct {
    uint16_t vk;
    int16_t key;
  } kBothBlocks[] = {{0x26, kKeyUpArrow},    {0x28, kKeyDownArrow}, {0x25, kKeyLeftArrow},
                     {0x27, kKeyRightArrow}, {0x21, kKeyPageUp},    {0x22, kKeyPageDown}};
  for (const auto& key : kBothBlocks) {
    add(kExtended | key.vk, key.key);
    add(key.vk, key.key);
  }
  // Ctrl with keypad 7, 1, 4 and 6.
  add(kCtrl | 0x67, kKeyCtrlHome);
  add(kCtrl | 0x61, 67);
  add(kCtrl | 0x64, 68);
  add(kCtrl | 0x66, kKeyCtrlRightArrow);
  add(0, 0);
  return map;
}();
static_assert(kKeyMap[74].pcKey != 0 && kKeyMap[75].pcKey == 0);

}  // namespace

const EmKeyListEntry* KeyNames() { return kKeyNames; }
const KeyPair* KeyMap() { return kKeyMap.data(); }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> KeyStrings() { return kKeyStrings; }
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::ansi
