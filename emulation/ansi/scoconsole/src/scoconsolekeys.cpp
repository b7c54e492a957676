// The SCO console's keyboard: 91 emulation keys, their names, the strings of
// the seven key-string tables, the default map from PC keys and the
// function keys the host may define.
#include "emulbase/tabstops.h"
#include "scoconsole/scoconsoletables.h"

namespace ql::scoconsole {
namespace {

// In the order the key lists show them.
constexpr EmKeyListEntry kKeyNames[] = {
    {32, u"Alt F1"},
    {41, u"Alt F10"},
    {42, u"Alt F11"},
    {43, u"Alt F12"},
    {33, u"Alt F2"},
    {34, u"Alt F3"},
    {35, u"Alt F4"},
    {36, u"Alt F5"},
    {37, u"Alt F6"},
    {38, u"Alt F7"},
    {39, u"Alt F8"},
    {40, u"Alt F9"},
    {4, u"Backspace"},
    {5, u"Ctrl Backspace"},
    {3, u"Ctrl Enter"},
    {44, u"Ctrl F1"},
    {53, u"Ctrl F10"},
    {54, u"Ctrl F11"},
    {55, u"Ctrl F12"},
    {45, u"Ctrl F2"},
    {46, u"Ctrl F3"},
    {47, u"Ctrl F4"},
    {48, u"Ctrl F5"},
    {49, u"Ctrl F6"},
    {50, u"Ctrl F7"},
    {51, u"Ctrl F8"},
    {52, u"Ctrl F9"},
    {90, u"Control Shift F1"},
    {99, u"Control Shift F10"},
    {100, u"Control Shift F11"},
    {101, u"Control Shift F12"},
    {91, u"Control Shift F2"},
    {92, u"Control Shift F3"},
    {93, u"Control Shift F4"},
    {94, u"Control Shift F5"},
    {95, u"Control Shift F6"},
    {96, u"Control Shift F7"},
    {97, u"Control Shift F8"},
    {98, u"Control Shift F9"},
    {59, u"Delete"},
    {61, u"Down Arrow"},
    {57, u"End"},
    {2, u"Enter"},
    {1, u"Escape"},
    {8, u"F1"},
    {17, u"F10"},
    {18, u"F11"},
    {19, u"F12"},
    {9, u"F2"},
    {10, u"F3"},
    {11, u"F4"},
    {12, u"F5"},
    {13, u"F6"},
    {14, u"F7"},
    {15, u"F8"},
    {16, u"F9"},
    {56, u"Home"},
    {58, u"Insert"},
    {67, u"Numpad 0"},
    {68, u"Numpad 1"},
    {69, u"Numpad 2"},
    {70, u"Numpad 3"},
    {71, u"Numpad 4"},
    {72, u"Numpad 5"},
    {73, u"Numpad 6"},
    {74, u"Numpad 7"},
    {75, u"Numpad 8"},
    {76, u"Numpad 9"},
    {79, u"Numpad Comma"},
    {77, u"Numpad Dot"},
    {66, u"Numpad Enter"},
    {78, u"Numpad Minus"},
    {62, u"Left Arrow"},
    {65, u"Page Down"},
    {64, u"Page Up"},
    {63, u"Right Arrow"},
    {20, u"Shift F1"},
    {29, u"Shift F10"},
    {30, u"Shift F11"},
    {31, u"Shift F12"},
    {21, u"Shift F2"},
    {22, u"Shift F3"},
    {23, u"Shift F4"},
    {24, u"Shift F5"},
    {25, u"Shift F6"},
    {26, u"Shift F7"},
    {27, u"Shift F8"},
    {28, u"Shift F9"},
    {7, u"Shift Tab"},
    {6, u"Tab"},
    {60, u"Up Arrow"},
    {-1, u""},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// What each key sends whatever the modes; Alt F1 to Alt F12 send nothing.
// Shift F2 sends what Shift Tab sends, Control Shift F12 what Shift F3
// sends.
constexpr KeyStringEntry kGeneral[] = {
    {1, u"\x1b"},
    {2, u"\r"},
    {3, u"\n"},
    {4, u"\b"},
    {5, u"\x7f"},
    {6, u"\t"},
    {7, u"\x1b[Z"},
    // F1 to F12.
    {8, u"\x1b[M"}, {9, u"\x1b[N"}, {10, u"\x1b[O"}, {11, u"\x1b[P"}, {12, u"\x1b[Q"}, {13, u"\x1b[R"},
    {14, u"\x1b[S"}, {15, u"\x1b[T"}, {16, u"\x1b[U"}, {17, u"\x1b[V"}, {18, u"\x1b[W"}, {19, u"\x1b[X"},
    // Shift F1 to Shift F12.
    {20, u"\x1b[Y"}, {21, u"\x1b[Z"}, {22, u"\x1b[a"}, {23, u"\x1b[b"}, {24, u"\x1b[c"}, {25, u"\x1b[d"},
    {26, u"\x1b[e"}, {27, u"\x1b[f"}, {28, u"\x1b[g"}, {29, u"\x1b[h"}, {30, u"\x1b[i"}, {31, u"\x1b[j"},
    // Ctrl F1 to Ctrl F12.
    {44, u"\x1b[k"}, {45, u"\x1b[l"}, {46, u"\x1b[m"}, {47, u"\x1b[n"}, {48, u"\x1b[o"}, {49, u"\x1b[p"},
    {50, u"\x1b[q"}, {51, u"\x1b[r"}, {52, u"\x1b[s"}, {53, u"\x1b[t"}, {54, u"\x1b[u"}, {55, u"\x1b[v"},
    // Control Shift F1 to Control Shift F12.
    {90, u"\x1b[w"}, {91, u"\x1b[x"}, {92, u"\x1b[y"}, {93, u"\x1b[z"}, {94, u"\x1b[@"}, {95, u"\x1b[["},
    {96, u"\x1b[\\"}, {97, u"\x1b[]"}, {98, u"\x1b[^"}, {99, u"\x1b[_"}, {100, u"\x1b[`"}, {101, u"\x1b[a"},
    {56, u"\x1b[H"},
    {57, u"\x1b[F"},
    {58, u"\x1b[L"},
    {59, u"\x7f"},
    {60, u"\x1b[A"},
    {61, u"\x1b[B"},
    {62, u"\x1b[D"},
    {63, u"\x1b[C"},
    {64, u"\x1b[I"},
    {65, u"\x1b[G"},
};
static_assert(std::size(kGeneral) == 65);

constexpr KeyStringEntry kCursorNormal[] = {
    {60, u"\x1b[A"}, {61, u"\x1b[B"}, {62, u"\x1b[D"}, {63, u"\x1b[C"}};
constexpr KeyStringEntry kCursorApplication[] = {
    {60, u"\x1bOA"}, {61, u"\x1bOB"}, {62, u"\x1bOD"}, {63, u"\x1bOC"}};
constexpr KeyStringEntry kKeypadApplication[] = {
    {67, u"\x1bOp"}, {68, u"\x1bOq"}, {69, u"\x1bOr"}, {70, u"\x1bOs"}, {71, u"\x1bOt"}, {72, u"\x1bOu"},
    {73, u"\x1bOv"}, {74, u"\x1bOw"}, {75, u"\x1bOx"}, {76, u"\x1bOy"}, {77, u"\x1bOn"}, {78, u"\x1bOm"},
    {79, u"\x1bOl"}, {66, u"\x1bOM"}};
constexpr KeyStringEntry kKeypadNumeric[] = {
    {67, u"0"}, {68, u"1"}, {69, u"2"}, {70, u"3"}, {71, u"4"}, {72, u"5"}, {73, u"6"},
    {74, u"7"}, {75, u"8"}, {76, u"9"}, {77, u"."}, {79, u","}, {78, u"-"}, {66, u"\r"}};
constexpr KeyStringEntry kReturnCr[] = {{2, u"\r"}};
constexpr KeyStringEntry kReturnCrLf[] = {{2, u"\r\n"}};

constexpr std::span<const KeyStringEntry> kKeyTables[] = {
    kGeneral, kCursorNormal, kCursorApplication, kKeypadApplication, kKeypadNumeric, kReturnCr, kReturnCrLf,
};
static_assert(std::size(kKeyTables) == kKeyTableCount);

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kExtended = 0x4000;
constexpr uint16_t kVkF1 = 0x70;
constexpr uint16_t kVkNumpad0 = 0x60;

constexpr size_t kKeyMapEntries = 101;

constexpr std::array<KeyPair, kKeyMapEntries + 1> kKeyMap = [] {
  std::array<KeyPair, kKeyMapEntries + 1> map{};
  size_t at = 0;
  auto add = [&](uint16_t pcKey, int16_t key) { map[at++] = {pcKey, key}; };
  constexpr struct {
    uint16_t modifiers;
    int16_t firstKey;
  } kFunctionRows[] = {{0, kKeyF1},
                       {kShift, kKeyShiftF1},
                       {kAlt, kKeyAltF1},
                       {kCtrl, kKeyCtrlF1},
                       {kCtrl | kShift, kKeyControlShiftF1}};
  for (const auto& row : kFunctionRows)
    for (int16_t f = 0; f < 12; ++f)
      add(static_cast<uint16_t>(row.modifiers | (kVkF1 + f)), static_cast<int16_t>(row.firstKey + f));
  add(0x1B, kKeyEscape);
  add(0x0D, kKeyEnter);
  add(kCtrl | 0x0D, kKeyCtrlEnter);
  add(kExtended | 0x0D, kKeyNumpadEnter);
  add(0x08, kKeyBackspace);
  add(kCtrl | 0x08, kKeyCtrlBackspace);
  add(0x09, kKeyTab);
  add(kShift | 0x09, kKeyShiftTab);
  // Home, End, Insert, Delete, the arrows and the page keys of both blocks.
  constexpr uint16_t kBlock[] = {0x24, 0x23, 0x2D, 0x2E, 0x26, 0x28, 0x25, 0x27, 0x21, 0x22};
  for (int16_t i = 0; i < 10; ++i) {
    add(kBlock[i], static_cast<int16_t>(kKeyHome + i));
    add(kExtended | kBlock[i], static_cast<int16_t>(kKeyHome + i));
  }
  for (int16_t digit = 0; digit < 10; ++digit)
    add(static_cast<uint16_t>(kVkNumpad0 + digit), static_cast<int16_t>(kKeyNumpad0 + digit));
  add(0x6E, kKeyNumpadDot);
  add(0x6D, kKeyNumpadMinus);
  add(0x6B, kKeyNumpadComma);
  add(0, 0);
  return map;
}();
static_assert(kKeyMap[kKeyMapEntries - 1].pcKey != 0 && kKeyMap[kKeyMapEntries].pcKey == 0);

}  // namespace

const EmKeyListEntry* KeyNames() { return kKeyNames; }
const KeyPair* KeyMap() { return kKeyMap.data(); }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }

std::span<const KeyStringEntry> KeyStrings(int32_t table) {
  return table >= 0 && table < kKeyTableCount ? kKeyTables[table] : std::span<const KeyStringEntry>{};
}

bool KeyTableInitiallyOn(int32_t table) { return table == kGeneralKeys || table == kKeypadNumericKeys; }

// F1 to F12, Shift F1 to Shift F12, Ctrl F1 to Ctrl F12.
int16_t FunctionKeyOf(int32_t index) {
  if (index >= 0 && index < 12) return static_cast<int16_t>(kKeyF1 + index);
  if (index >= 12 && index < 24) return static_cast<int16_t>(kKeyShiftF1 + index - 12);
  if (index >= 24 && index < 36) return static_cast<int16_t>(kKeyCtrlF1 + index - 24);
  return 0;
}

std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::scoconsole
