// The Tandem 6530 keyboard: 70 emulation keys with their names and the
// characters their function-key messages carry, the names in name order,
// the default map from PC keys and the strings the keys send by default.
#include <array>
#include <string_view>

#include "tandem653/tandem653tables.h"

namespace ql::tandem {
namespace {

constexpr int16_t kNul = 0;

constexpr EmulationKey kKeys[] = {
    {kKeyReturn, u"Return", 'V'},
    {kKeyShiftReturn, u"Shift Return", 'v'},
    {kKeyCtrlReturn, u"Ctrl Return", kNoFunctionCode},
    {kKeyHome, u"Home", kNoFunctionCode},
    {kKeyEnd, u"END", kNoFunctionCode},
    {kKeyShiftHome, u"Shift Home", kNoFunctionCode},
    {kKeyBackspace, u"Backspace", kNoFunctionCode},
    {kKeyLeft, u"Left", kNoFunctionCode},
    {kKeyRight, u"Right Arrow", kNoFunctionCode},
    {kKeyUp, u"Up Arrow", kNoFunctionCode},
    {kKeyDown, u"Down Arrow", kNoFunctionCode},
    {kKeySetTab, u"Set Tab (SET)", kNoFunctionCode},
    {kKeyClearTab, u"Clear Tab (TAB)", kNoFunctionCode},
    {kKeyClearAllTabs, u"Clear All Tabs (CLR)", kNoFunctionCode},
    {kKeyTab, u"Tab", kNoFunctionCode},
    {kKeyBackTab, u"Back Tab", kNoFunctionCode},
    {kKeyRollUp, u"Roll Up", kNoFunctionCode},
    {kKeyRollDown, u"Roll Down", kNoFunctionCode},
    {kKeyShiftRollUp, u"Shift Roll Up", 'p'},
    {kKeyShiftRollDown, u"Shift Roll Down", 'q'},
    {kKeyPrevPage, u"Prev Page", 'S'},
    {kKeyNextPage, u"Next Page", 'R'},
    {kKeyShiftPrevPage, u"Shift Prev Page", kNul},
    {kKeyShiftNextPage, u"Shift Next Page", kNul},
    {kKeyCharInsert, u"CHAR/INS", kNoFunctionCode},
    {kKeyShiftCharInsert, u"Shift CHAR/INS", kNoFunctionCode},
    {kKeyCharDelete, u"CHAR/DEL", kNoFunctionCode},
    {kKeyLineInsertDelete, u"DEL/LINE/INS", kNoFunctionCode},
    {kKeyControlDelete, u"CTRL/DELS", 't'},
    {kKeyEraseLine, u"Erase Line", kNoFunctionCode},
    {kKeyErasePage, u"Erase Page", kNoFunctionCode},
    {kKeyPrint, u"Print", kNul},
    {kKeyStatusOn, u"Status On", kNoFunctionCode},
    {kKeyStatusOff, u"Status Off", kNoFunctionCode},
    {kKeySoftReset, u"Soft Reset", kNoFunctionCode},
    {kKeyProgramReset, u"Program Reset", kNoFunctionCode},
    {37, u"F1", '@'},
    {38, u"F2", 'A'},
    {39, u"F3", 'B'},
    {40, u"F4", 'C'},
    {41, u"F5", 'D'},
    {42, u"F6", 'E'},
    {43, u"F7", 'F'},
    {44, u"F8", 'G'},
    {45, u"F9", 'H'},
    {46, u"F10", 'I'},
    {47, u"F11", 'J'},
    {48, u"F12", 'K'},
    {49, u"F13", 'L'},
    {50, u"F14", 'M'},
    {51, u"F15", 'N'},
    {52, u"F16", 'O'},
    {53, u"Shift F1", '`'},
    {54, u"Shift F2", 'a'},
    {55, u"Shift F3", 'b'},
    {56, u"Shift F4", 'c'},
    {57, u"Shift F5", 'd'},
    {58, u"Shift F6", 'e'},
    {59, u"Shift F7", 'f'},
    {60, u"Shift F8", 'g'},
    {61, u"Shift F9", 'h'},
    {62, u"Shift F10", 'i'},
    {63, u"Shift F11", 'j'},
    {64, u"Shift F12", 'k'},
    {65, u"Shift F13", 'l'},
    {66, u"Shift F14", 'm'},
    {67, u"Shift F15", 'n'},
    {68, u"Shift F16", 'o'},
    {kKeyControlHome, u"Control Home", kNoFunctionCode},
    {kKeyControlInsert, u"Control Insert", 'T'},
};
static_assert(std::size(kKeys) == kKeyCount);
static_assert([] {
  for (size_t i = 0; i < std::size(kKeys); ++i)
    if (kKeys[i].id != static_cast<int16_t>(i + 1)) return false;
  return true;
}(), "the keys stand in id order");

constexpr EmKeyListEntry kKeyNames[] = {
    {16, u"Back Tab"},
    {7, u"Backspace"},
    {27, u"CHAR/DEL"},
    {25, u"CHAR/INS"},
    {29, u"CTRL/DELS"},
    {14, u"Clear All Tabs (CLR)"},
    {13, u"Clear Tab (TAB)"},
    {69, u"Control Home"},
    {70, u"Control Insert"},
    {3, u"Ctrl Return"},
    {28, u"DEL/LINE/INS"},
    {11, u"Down Arrow"},
    {5, u"END"},
    {30, u"Erase Line"},
    {31, u"Erase Page"},
    {37, u"F1"},
    {46, u"F10"},
    {47, u"F11"},
    {48, u"F12"},
    {49, u"F13"},
    {50, u"F14"},
    {51, u"F15"},
    {52, u"F16"},
    {38, u"F2"},
    {39, u"F3"},
    {40, u"F4"},
    {41, u"F5"},
    {42, u"F6"},
    {43, u"F7"},
    {44, u"F8"},
    {45, u"F9"},
    {4, u"Home"},
    {8, u"Left"},
    {22, u"Next Page"},
    {21, u"Prev Page"},
    {32, u"Print"},
    {36, u"Program Reset"},
    {1, u"Return"},
    {9, u"Right Arrow"},
    {18, u"Roll Down"},
    {17, u"Roll Up"},
    {12, u"Set Tab (SET)"},
    {26, u"Shift CHAR/INS"},
    {53, u"Shift F1"},
    {62, u"Shift F10"},
    {63, u"Shift F11"},
    {64, u"Shift F12"},
    {65, u"Shift F13"},
    {66, u"Shift F14"},
    {67, u"Shift F15"},
    {68, u"Shift F16"},
    {54, u"Shift F2"},
    {55, u"Shift F3"},
    {56, u"Shift F4"},
    {57, u"Shift F5"},
    {58, u"Shift F6"},
    {59, u"Shift F7"},
    {60, u"Shift F8"},
    {61, u"Shift F9"},
    {6, u"Shift Home"},
    {24, u"Shift Next Page"},
    {23, u"Shift Prev Page"},
    {2, u"Shift Return"},
    {20, u"Shift Roll Down"},
    {19, u"Shift Roll Up"},
    {35, u"Soft Reset"},
    {34, u"Status Off"},
    {33, u"Status On"},
    {15, u"Tab"},
    {10, u"Up Arrow"},
    {-1, u""},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);
static_assert([] {
  bool seen[kKeyCount + 1] = {};
  for (size_t i = 0; i < kKeyCount; ++i) {
    const EmKeyListEntry& entry = kKeyNames[i];
    if (entry.id < 1 || entry.id > kKeyCount || seen[entry.id]) return false;
    seen[entry.id] = true;
    if (std::u16string_view(entry.name) != kKeys[entry.id - 1].name) return false;
    if (i > 0 && !(std::u16string_view(kKeyNames[i - 1].name) < std::u16string_view(entry.name))) return false;
  }
  return true;
}(), "every key once, under its own name, in the order of the names");

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

constexpr KeyStringEntry kKeyStrings[] = {
    {kKeyReturn, u"\r"},
    {kKeyShiftReturn, u"\r"},
    {kKeyBackspace, u"\b"},
    {kKeyLeft, u"\b"},
};

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// the grey (extended) key.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kGrey = 0x4000;
constexpr uint16_t kVkF1 = 0x70;

// Control Insert has no key of its own: the grey Insert key stays CHAR/INS,
// and a user's keyboard map may give it one.
constexpr size_t kPairCount = 83;

constexpr std::array<KeyPair, kPairCount + 1> kKeyMap = [] {
  std::array<KeyPair, kPairCount + 1> map{};
  size_t at = 0;
  auto add = [&](uint16_t pcKey, int16_t key) { map[at++] = {pcKey, key}; };
  add(0x0D, kKeyReturn);
  add(kShift | 0x0D, kKeyShiftReturn);
  add(kCtrl | 0x0D, kKeyCtrlReturn);
  add(kGrey | 0x24, kKeyHome);
  add(kGrey | 0x23, kKeyEnd);
  add(kGrey | kShift | 0x24, kKeyShiftHome);
  add(0x08, kKeyBackspace);
  // The arrows, the page keys, Insert and Delete of both blocks.
  constexpr struct {
    uint16_t vk;
    int16_t key;
  } kBothBlocks[] = {{0x25, kKeyLeft},     {0x27, kKeyRight},    {0x26, kKeyUp},           {0x28, kKeyDown},
                     {0x21, kKeyPrevPage}, {0x22, kKeyNextPage}, {0x2D, kKeyCharInsert}, {0x2E, kKeyCharDelete}};
  for (const auto& key : kBothBlocks) {
    add(kGrey | key.vk, key.key);
    add(key.vk, key.key);
  }
  add(kAlt | '0', kKeySetTab);
  add(kAlt | kShift | '0', kKeyClearTab);
  add(kAlt | '3', kKeyClearAllTabs);
  add(0x09, kKeyTab);
  add(kShift | 0x09, kKeyBackTab);
  add(kGrey | kAlt | 0x26, kKeyRollUp);
  add(kGrey | kAlt | 0x28, kKeyRollDown);
  add(kGrey | kAlt | kShift | 0x26, kKeyShiftRollUp);
  add(kGrey | kAlt | kShift | 0x28, kKeyShiftRollDown);
  add(kGrey | kAlt | 0x21, kKeyShiftPrevPage);
  add(kGrey | kShift | 0x21, kKeyShiftPrevPage);
  add(kGrey | kAlt | 0x22, kKeyShiftNextPage);
  add(kGrey | kShift | 0x22, kKeyShiftNextPage);
  add(kGrey | kShift | 0x2D, kKeyShiftCharInsert);
  add(kGrey | kCtrl | 0x2D, kKeyLineInsertDelete);
  add(kGrey | kCtrl | 0x2E, kKeyControlDelete);
  add(kAlt | '2', kKeyEraseLine);
  add(kAlt | kShift | '2', kKeyErasePage);
  add(kCtrl | kShift | 'P', kKeyPrint);
  add(kGrey | kCtrl | 0x21, kKeyStatusOn);
  add(kGrey | kCtrl | 0x22, kKeyStatusOff);
  add(kCtrl | kShift | 'S', kKeySoftReset);
  add(kCtrl | kShift | 'R', kKeyProgramReset);
  // F1 to F12 plain and with Shift; F11 and F12 also as Alt F1 and Alt F2,
  // Shift F11 and Shift F12 as Ctrl Shift F1 and F2; F13 to F16 as Ctrl F3
  // to F6, and with Shift.
  for (int16_t f = 0; f < 12; ++f) {
    add(static_cast<uint16_t>(kVkF1 + f), static_cast<int16_t>(kKeyF1 + f));
    add(static_cast<uint16_t>(kShift | (kVkF1 + f)), static_cast<int16_t>(kKeyShiftF1 + f));
  }
  add(kAlt | kVkF1, kKeyF1 + 10);
  add(kAlt | (kVkF1 + 1), kKeyF1 + 11);
  add(kCtrl | kShift | kVkF1, kKeyShiftF1 + 10);
  add(kCtrl | kShift | (kVkF1 + 1), kKeyShiftF1 + 11);
  for (int16_t f = 0; f < 4; ++f) {
    add(static_cast<uint16_t>(kCtrl | (kVkF1 + 2 + f)), static_cast<int16_t>(kKeyF1 + 12 + f));
    add(static_cast<uint16_t>(kCtrl | kShift | (kVkF1 + 2 + f)), static_cast<int16_t>(kKeyShiftF1 + 12 + f));
  }
  add(kGrey | kCtrl | 0x24, kKeyControlHome);
  add(0, 0);
  return map;
}();
static_assert(kKeyMap[kPairCount - 1].pcKey != 0 && kKeyMap[kPairCount].pcKey == 0);
static_assert([] {
  for (size_t i = 0; i < kPairCount; ++i)
    for (size_t j = i + 1; j < kPairCount; ++j)
      if (kKeyMap[i].pcKey == kKeyMap[j].pcKey) return false;
  return true;
}(), "each PC key names one emulation key");

}  // namespace

std::span<const EmulationKey> EmulationKeys() { return kKeys; }

int16_t FunctionCode(int32_t key) { return key >= 1 && key <= kKeyCount ? kKeys[key - 1].functionCode : kNoFunctionCode; }

const EmKeyListEntry* KeyNames() { return kKeyNames; }
const KeyPair* KeyMap() { return kKeyMap.data(); }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> KeyStrings() { return kKeyStrings; }

}  // namespace ql::tandem
