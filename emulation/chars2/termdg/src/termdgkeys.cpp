// The Data General keyboard: 103 emulation keys, their names, the strings
// they send in DG mode and in ANSI mode, and the default map from PC keys.
// The ANSI texts are written in the key-text notation, where a caret pair
// ("^I") names a control character: they are kept here as the control
// characters themselves (sent as two characters, Tab and Enter in ANSI mode
// reached the host as "^I" and "^J"). A user's key string replaces them.
#include <array>
#include <string_view>

#include "emulbase/tabstops.h"
#include "termdg/dgtables.h"

namespace ql::termdg {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {114, u"Back Space"},
    {22, u"C1"},
    {24, u"C2"},
    {26, u"C3"},
    {28, u"C4"},
    {19, u"CR"},
    {89, u"CMD-Print"},
    {90, u"CMD-Shift-Print"},
    {118, u"Ctrl C1"},
    {120, u"Ctrl C2"},
    {122, u"Ctrl C3"},
    {124, u"Ctrl C4"},
    {119, u"Ctrl Shifted C1"},
    {121, u"Ctrl Shifted C2"},
    {123, u"Ctrl Shifted C3"},
    {125, u"Ctrl Shifted C4"},
    {3, u"Delete"},
    {11, u"Down arrow"},
    {112, u"Erase EOL"},
    {5, u"Erase Page"},
    {21, u"Escape"},
    {30, u"F1"},
    {39, u"F10"},
    {69, u"Ctrl F10"},
    {108, u"Ctrl shift fn10"},
    {54, u"Shift F10"},
    {40, u"F11"},
    {70, u"Ctrl F11"},
    {109, u"Ctrl shift fn11"},
    {55, u"Shift F11"},
    {41, u"F12"},
    {71, u"Ctrl F12"},
    {110, u"Ctrl shift fn12"},
    {56, u"Shift F12"},
    {42, u"F13"},
    {72, u"Ctrl F13"},
    {115, u"Ctrl shift fn13"},
    {57, u"Shift F13"},
    {43, u"F14"},
    {73, u"Ctrl F14"},
    {116, u"Ctrl shift fn14"},
    {58, u"Shift F14"},
    {44, u"F15"},
    {74, u"Ctrl F15"},
    {117, u"Ctrl shift fn15"},
    {59, u"Shift F15"},
    {60, u"Ctrl F1"},
    {99, u"Ctrl shift fn1"},
    {45, u"Shift F1"},
    {31, u"F2"},
    {61, u"Ctrl F2"},
    {100, u"Ctrl shift fn2"},
    {46, u"Shift F2"},
    {32, u"F3"},
    {62, u"Ctrl F3"},
    {101, u"Ctrl shift fn3"},
    {47, u"Shift F3"},
    {33, u"F4"},
    {63, u"Ctrl F4"},
    {102, u"Ctrl shift fn4"},
    {48, u"Shift F4"},
    {34, u"F5"},
    {64, u"Ctrl F5"},
    {103, u"Ctrl shift fn5"},
    {49, u"Shift F5"},
    {35, u"F6"},
    {65, u"Ctrl F6"},
    {104, u"Ctrl shift fn6"},
    {50, u"Shift F6"},
    {36, u"F7"},
    {66, u"Ctrl F7"},
    {105, u"Ctrl shift fn7"},
    {51, u"Shift F7"},
    {37, u"F8"},
    {67, u"Ctrl F8"},
    {106, u"Ctrl shift fn8"},
    {52, u"Shift F8"},
    {38, u"F9"},
    {68, u"Ctrl F9"},
    {107, u"Ctrl shift fn9"},
    {53, u"Shift F9"},
    {1, u"Home"},
    {15, u"Left arrow"},
    {126, u"NC Key"},
    {17, u"New Line"},
    {13, u"Right arrow"},
    {23, u"Shifted C1"},
    {25, u"Shifted C2"},
    {27, u"Shifted C3"},
    {29, u"Shifted C4"},
    {20, u"Shifted CR"},
    {4, u"Shifted Delete"},
    {12, u"Shifted Down arrow"},
    {113, u"Shifted Erase EOL"},
    {6, u"Shifted Erase Page"},
    {2, u"Shifted Home"},
    {16, u"Shifted Left arrow"},
    {18, u"Shifted New Line"},
    {14, u"Shifted Right arrow"},
    {8, u"Shifted Tab"},
    {10, u"Shifted up arrow"},
    {7, u"Tab"},
    {9, u"Up arrow"},
    {-1, nullptr},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// ---- the strings ---------------------------------------------------------------

// A function key's text: the prefix, then one or three characters.
struct KeyText {
  std::array<char16_t, 8> units{};
  size_t length = 0;
  constexpr void Add(char16_t c) { units[length++] = c; }
  constexpr std::u16string_view View() const { return {units.data(), length}; }
};

// The four shifts of the function keys, in the order of their tables.
enum Shift : int32_t { kPlain, kShifted, kCtrl, kCtrlShifted, kShifts };

constexpr int16_t FunctionKeyOf(int32_t shift, int32_t n) {
  switch (shift) {
    case kPlain: return FunctionKey(n);
    case kShifted: return ShiftFunctionKey(n);
    case kCtrl: return CtrlFunctionKey(n);
    default: return CtrlShiftFunctionKey(n);
  }
}

// DG mode: RS and one character, 0x70 (plain), 0x60 (Shift), 0x30 (Ctrl)
// or 0x20 (Ctrl Shift) plus n mod 15.
constexpr KeyText DgFunctionText(int32_t shift, int32_t n) {
  constexpr char16_t kBase[kShifts] = {0x70, 0x60, 0x30, 0x20};
  KeyText text;
  text.Add(0x1E);
  text.Add(static_cast<char16_t>(kBase[shift] + n % 15));
  return text;
}

// ANSI mode: ESC [, the shift's digit, n as two digits (00 for F15), z;
// Ctrl F10 shares Ctrl F15's text.
constexpr KeyText AnsiFunctionText(int32_t shift, int32_t n) {
  const int32_t number = n == 15 || (shift == kCtrl && n == 10) ? 0 : n;
  KeyText text;
  text.Add(0x1B);
  text.Add(u'[');
  text.Add(static_cast<char16_t>(u'0' + shift));
  text.Add(static_cast<char16_t>(u'0' + number / 10));
  text.Add(static_cast<char16_t>(u'0' + number % 10));
  text.Add(u'z');
  return text;
}

constexpr int32_t kFunctionKeys = 15 * kShifts;

template <KeyText (*Make)(int32_t, int32_t)>
constexpr std::array<KeyText, kFunctionKeys> kFunctionTexts = [] {
  std::array<KeyText, kFunctionKeys> texts{};
  for (int32_t shift = 0; shift < kShifts; ++shift)
    for (int32_t n = 1; n <= 15; ++n) texts[static_cast<size_t>(shift * 15 + n - 1)] = Make(shift, n);
  return texts;
}();

// C1-C4 in ANSI mode: ESC [, the shift's digit, 2, then 0-3, z.
constexpr std::array<KeyText, 16> kAnsiCTexts = [] {
  std::array<KeyText, 16> texts{};
  for (int32_t shift = 0; shift < kShifts; ++shift)
    for (int32_t n = 0; n < 4; ++n) {
      KeyText& text = texts[static_cast<size_t>(shift * 4 + n)];
      text.Add(0x1B);
      text.Add(u'[');
      text.Add(static_cast<char16_t>(u'0' + shift));
      text.Add(u'2');
      text.Add(static_cast<char16_t>(u'0' + n));
      text.Add(u'z');
    }
  return texts;
}();

constexpr int16_t CKeyOf(int32_t shift, int32_t n) {
  switch (shift) {
    case kPlain: return CKey(n);
    case kShifted: return ShiftedCKey(n);
    case kCtrl: return CtrlCKey(n);
    default: return CtrlShiftedCKey(n);
  }
}

// The keys other than the function keys, in DG mode.
constexpr KeyStringEntry kDgOtherKeys[] = {
    {CKey(1), u"\x1e\\"},
    {CKey(2), u"\x1e]"},
    {CKey(3), u"\x1e^"},
    {CKey(4), u"\x1e_"},
    {ShiftedCKey(1), u"\x1eX"},
    {ShiftedCKey(2), u"\x1eY"},
    {ShiftedCKey(3), u"\x1eZ"},
    {ShiftedCKey(4), u"\x1e["},
    {kKeyHome, u"\x10"},
    {kKeyShiftedHome, u"\x1e\x10"},
    {kKeyUpArrow, u"\x17"},
    {kKeyShiftedUpArrow, u"\x1e\x17"},
    {kKeyDownArrow, u"\x1a"},
    {kKeyShiftedDownArrow, u"\x1e\x1a"},
    {kKeyRightArrow, u"\x18"},
    {kKeyShiftedRightArrow, u"\x1e\x18"},
    {kKeyLeftArrow, u"\x19"},
    {kKeyShiftedLeftArrow, u"\x1e\x19"},
    {kKeyErasePage, u"\x0c"},
    {kKeyShiftedErasePage, u"\x0c"},
    {kKeyEraseEol, u"\x0b"},
    {kKeyShiftedEraseEol, u"\x0b"},
    {kKeyTab, u"\x09"},
    {kKeyShiftedTab, u"\x09"},
    {kKeyNewLine, u"\x0a"},
    {kKeyShiftedNewLine, u"\x0a"},
    {kKeyCr, u"\x0d"},
    {kKeyShiftedCr, u"\x0d"},
    {kKeyEscape, u"\x1b"},
    // The Delete keys send nothing in DG mode.
    {kKeyDelete, u""},
    {kKeyShiftedDelete, u""},
    {kKeyBackSpace, u"\x7f"},
    {kKeyCmdPrint, u"\x1e\x11"},
    {kKeyCmdShiftPrint, u"\x1e\x01"},
};

constexpr KeyStringEntry kAnsiOtherKeys[] = {
    {kKeyHome, u"\x1b[D"},
    {kKeyShiftedHome, u"\x1b[H"},
    {kKeyUpArrow, u"\x1b[A"},
    {kKeyShiftedUpArrow, u"\x1b[A"},
    {kKeyDownArrow, u"\x1b[B"},
    {kKeyShiftedDownArrow, u"\x1b[B"},
    {kKeyRightArrow, u"\x1b[C"},
    {kKeyShiftedRightArrow, u"\x1b[C"},
    {kKeyLeftArrow, u"\x1b[D"},
    {kKeyShiftedLeftArrow, u"\x1b[D"},
    {kKeyErasePage, u"\x1b[\x06J"},
    {kKeyShiftedErasePage, u"\x1b[\x06J"},
    {kKeyEraseEol, u"\x1b[\x0b"},
    {kKeyShiftedEraseEol, u"\x1b[\x0b"},
    {kKeyTab, u"\x09"},
    {kKeyShiftedTab, u"\x09"},
    {kKeyNewLine, u"\x0a"},
    {kKeyShiftedNewLine, u"\x0a"},
    {kKeyCr, u"\x0c"},
    {kKeyShiftedCr, u"\x0c"},
    {kKeyEscape, u"\x1b"},
    {kKeyDelete, u"\x7f"},
    {kKeyShiftedDelete, u"\x7f"},
    {kKeyCmdPrint, u"\x1b[i"},
    {kKeyCmdShiftPrint, u"\x1b[i"},
};

constexpr size_t kDgKeyCount = 94;
constexpr size_t kAnsiKeyCount = 101;
static_assert(kFunctionKeys + std::size(kDgOtherKeys) == kDgKeyCount);
static_assert(kFunctionKeys + kAnsiCTexts.size() + std::size(kAnsiOtherKeys) == kAnsiKeyCount);

constexpr std::array<KeyStringEntry, kDgKeyCount> kDgKeys = [] {
  std::array<KeyStringEntry, kDgKeyCount> keys{};
  size_t k = 0;
  for (int32_t shift = 0; shift < kShifts; ++shift)
    for (int32_t n = 1; n <= 15; ++n)
      keys[k++] = {static_cast<uint16_t>(FunctionKeyOf(shift, n)),
                   kFunctionTexts<DgFunctionText>[static_cast<size_t>(shift * 15 + n - 1)].View()};
  for (const KeyStringEntry& entry : kDgOtherKeys) keys[k++] = entry;
  return keys;
}();

constexpr std::array<KeyStringEntry, kAnsiKeyCount> kAnsiKeys = [] {
  std::array<KeyStringEntry, kAnsiKeyCount> keys{};
  size_t k = 0;
  for (int32_t shift = 0; shift < kShifts; ++shift)
    for (int32_t n = 1; n <= 15; ++n)
      keys[k++] = {static_cast<uint16_t>(FunctionKeyOf(shift, n)),
                   kFunctionTexts<AnsiFunctionText>[static_cast<size_t>(shift * 15 + n - 1)].View()};
  for (int32_t shift = 0; shift < kShifts; ++shift)
    for (int32_t n = 1; n <= 4; ++n)
      keys[k++] = {static_cast<uint16_t>(CKeyOf(shift, n)), kAnsiCTexts[static_cast<size_t>(shift * 4 + n - 1)].View()};
  for (const KeyStringEntry& entry : kAnsiOtherKeys) keys[k++] = entry;
  return keys;
}();

// ---- the key map ----------------------------------------------------------------

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrlKey = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kExtended = 0x4000;
constexpr uint16_t kVkF1 = 0x70;

struct Pair {
  uint16_t pcKey;
  int16_t key;
};

// The plain keys and their shifted forms, as one table of rows.
constexpr Pair kOtherKeys[] = {
    {0x24, CKey(1)},
    {0x21, CKey(2)},
    {0x23, CKey(3)},
    {0x22, CKey(4)},
    {0x24 | kShift, ShiftedCKey(1)},
    {0x21 | kShift, ShiftedCKey(2)},
    {0x23 | kShift, ShiftedCKey(3)},
    {0x22 | kShift, ShiftedCKey(4)},
    {0x24 | kCtrlKey, CtrlCKey(1)},
    {0x21 | kCtrlKey, CtrlCKey(2)},
    {0x23 | kCtrlKey, CtrlCKey(3)},
    {0x22 | kCtrlKey, CtrlCKey(4)},
    {0x24 | kCtrlKey | kShift, CtrlShiftedCKey(1)},
    {0x21 | kCtrlKey | kShift, CtrlShiftedCKey(2)},
    {0x23 | kCtrlKey | kShift, CtrlShiftedCKey(3)},
    {0x22 | kCtrlKey | kShift, CtrlShiftedCKey(4)},
    {0x08, kKeyBackSpace},
    {0x0D | kExtended, kKeyCr},
    {0x0D | kExtended | kShift, kKeyShiftedCr},
    {0x0D, kKeyNewLine},
    {0x0D | kShift, kKeyShiftedNewLine},
    {0x13, kKeyCmdPrint},
    {0x13 | kAlt, kKeyCmdShiftPrint},
    {0x2E | kExtended, kKeyDelete},
    {0x2E | kExtended | kShift, kKeyShiftedDelete},
    {0x28 | kExtended, kKeyDownArrow},
    {0x28 | kExtended | kShift, kKeyShiftedDownArrow},
    {0x26 | kExtended, kKeyUpArrow},
    {0x26 | kExtended | kShift, kKeyShiftedUpArrow},
    {0x25 | kExtended, kKeyLeftArrow},
    {0x25 | kExtended | kShift, kKeyShiftedLeftArrow},
    {0x27 | kExtended, kKeyRightArrow},
    {0x27 | kExtended | kShift, kKeyShiftedRightArrow},
    {0x24 | kExtended, kKeyHome},
    {0x24 | kExtended | kShift, kKeyShiftedHome},
    {0x23 | kExtended, kKeyEraseEol},
    {0x23 | kExtended | kShift, kKeyShiftedEraseEol},
    {0x22 | kExtended, kKeyErasePage},
    {0x22 | kExtended | kShift, kKeyShiftedErasePage},
    {0x1B, kKeyEscape},
    {0x2D | kExtended | kAlt, kKeyNc},
    {0x09, kKeyTab},
    {0x09 | kShift, kKeyShiftedTab},
};

constexpr size_t kKeyMapPairs = 103;
static_assert(kFunctionKeys + std::size(kOtherKeys) == kKeyMapPairs);

// F1-F12, and F13-F15 on Alt+F1-F3, each with its shift's modifiers.
constexpr uint16_t FunctionPcKey(int32_t shift, int32_t n) {
  constexpr uint16_t kModifiers[kShifts] = {0, kShift, kCtrlKey, kCtrlKey | kShift};
  const uint16_t key = n <= 12 ? static_cast<uint16_t>(kVkF1 + n - 1) : static_cast<uint16_t>(kVkF1 + n - 13 + kAlt);
  return static_cast<uint16_t>(key | kModifiers[shift]);
}

constexpr std::array<KeyPair, kKeyMapPairs + 1> kKeyMap = [] {
  std::array<KeyPair, kKeyMapPairs + 1> pairs{};
  size_t k = 0;
  for (int32_t shift = 0; shift < kShifts; ++shift)
    for (int32_t n = 1; n <= 15; ++n) pairs[k++] = {FunctionPcKey(shift, n), FunctionKeyOf(shift, n)};
  for (const Pair& pair : kOtherKeys) pairs[k++] = {pair.pcKey, pair.key};
  pairs[k] = {0, 0};
  return pairs;
}();

}  // namespace

std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const KeyPair> KeyMap() { return kKeyMap; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> DgKeyStrings() { return kDgKeys; }
std::span<const KeyStringEntry> AnsiKeyStrings() { return kAnsiKeys; }
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::termdg
