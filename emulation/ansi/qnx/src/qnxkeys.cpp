// The QNX keyboard: 121 emulation keys, their names, the strings they send
// by default (most of them FF hex then a code) and the default map from PC
// keys. Where the map lists a PC key twice, the first entry is the one the
// base's key map uses: the grey Delete sends PF4, the keypad digits digits.
#include "qnx/qnxtables.h"

#include <array>

#include "emulbase/tabstops.h"

namespace ql::qnx {
namespace {

// The ids are not one unbroken run: 71 to 73 and 113 are absent, which leaves 121 of the 125. The
// function keys must stay in consecutive groups of twelve, since the key map here and
// ProgrammedKey both reach them by adding an offset to the first key of a group.
constexpr EmKeyListEntry kKeyNames[] = {
    {1, u"Up arrow"},
    {2, u"Down arrow"},
    {3, u"Left arrow"},
    {4, u"Right arrow"},
    {5, u"PF1"},
    {6, u"PF2"},
    {7, u"PF3"},
    {8, u"PF4"},
    {9, u"PF5"},
    {10, u"PF6"},
    {11, u"Ctrl PF1"},
    {12, u"Ctrl PF2"},
    {13, u"Ctrl PF3"},
    {14, u"Ctrl PF4"},
    {15, u"Ctrl PF5"},
    {16, u"Ctrl PF6"},
    {17, u"Alt PF1"},
    {18, u"Alt PF2"},
    {19, u"Alt PF3"},
    {20, u"Alt PF4"},
    {21, u"Alt PF5"},
    {22, u"Alt PF6"},
    {23, u"F1"},
    {24, u"F2"},
    {25, u"F3"},
    {26, u"F4"},
    {27, u"F5"},
    {28, u"F6"},
    {29, u"F7"},
    {30, u"F8"},
    {31, u"F9"},
    {32, u"F10"},
    {33, u"F11"},
    {34, u"F12"},
    {35, u"Shift F1"},
    {36, u"Shift F2"},
    {37, u"Shift F3"},
    {38, u"Shift F4"},
    {39, u"Shift F5"},
    {40, u"Shift F6"},
    {41, u"Shift F7"},
    {42, u"Shift F8"},
    {43, u"Shift F9"},
    {44, u"Shift F10"},
    {45, u"Shift F11"},
    {46, u"Shift F12"},
    {47, u"Ctrl F1"},
    {48, u"Ctrl F2"},
    {49, u"Ctrl F3"},
    {50, u"Ctrl F4"},
    {51, u"Ctrl F5"},
    {52, u"Ctrl F6"},
    {53, u"Ctrl F7"},
    {54, u"Ctrl F8"},
    {55, u"Ctrl F9"},
    {56, u"Ctrl F10"},
    {57, u"Ctrl F11"},
    {58, u"Ctrl F12"},
    {59, u"Alt F1"},
    {60, u"Alt F2"},
    {61, u"Alt F3"},
    {62, u"Alt F4"},
    {63, u"Alt F5"},
    {64, u"Alt F6"},
    {65, u"Alt F7"},
    {66, u"Alt F8"},
    {67, u"Alt F9"},
    {68, u"Alt F10"},
    {69, u"Alt F11"},
    {70, u"Alt F12"},
    {74, u"Num Pad 0"},
    {75, u"Num Pad 1"},
    {76, u"Num Pad 2"},
    {77, u"Num Pad 3"},
    {78, u"Num Pad 4"},
    {79, u"Num Pad 5"},
    {80, u"Num Pad 6"},
    {81, u"Num Pad 7"},
    {82, u"Num Pad 8"},
    {83, u"Num Pad 9"},
    {84, u"Delete"},
    {85, u"Linefeed"},
    {86, u"Num Ins"},
    {87, u"Num Pad Dot"},
    {88, u"Num Del"},
    {89, u"Num End"},
    {90, u"Num Down Arrow"},
    {91, u"Num Page Down"},
    {92, u"Num Left Arrow"},
    {93, u"Num 5 NL Off"},
    {94, u"Num Right Arrow"},
    {95, u"Num Home"},
    {96, u"Num Up Arrow"},
    {97, u"Num Page Up"},
    {98, u"Num Pad Plus NL Off"},
    {99, u"Num Pad Minus NL Off"},
    {100, u"Ctrl Ins"},
    {101, u"Ctrl Del"},
    {102, u"Ctrl End"},
    {103, u"Ctrl Down Arrow"},
    {104, u"Ctrl Page Down"},
    {105, u"Ctrl Left Arrow"},
    {106, u"Ctrl Num 5 NL Off"},
    {107, u"Ctrl Home"},
    {108, u"Ctrl Up Arrow"},
    {109, u"Ctrl Page Up"},
    {110, u"Ctrl Num Plus NL Off"},
    {111, u"Ctrl Num Minus NL Off"},
    {112, u"Alt Ins"},
    {114, u"Alt End"},
    {115, u"Alt Down Arrow"},
    {116, u"Alt Page Down"},
    {117, u"Alt Left Arrow"},
    {118, u"Alt Num 5 NL Off"},
    {119, u"Alt Home"},
    {120, u"Alt Up Arrow"},
    {121, u"Alt Page Up"},
    {122, u"Alt Num Plus NL Off"},
    {123, u"Alt Num Minus NL Off"},
    {124, u"Ctrl Right Arrow"},
    {125, u"Alt Right Arrow"},
    {-1, u""},
};

// The codes can't be computed from the ids: F1 to F10 run from 81 to 8A hex, but F11 jumps to AE.
// Different keys may also share a string, as Num Ins (86) and PF1 (5) do with FF AB. A hex escape
// takes in every hex digit that follows it, so text such as "a" placed straight after one would
// change the code.
constexpr KeyStringEntry kKeyStrings[] = {
    {1, u"\xff\xa1"},
    {2, u"\xff\xa9"},
    {3, u"\xff\xa4"},
    {4, u"\xff\xa6"},
    {5, u"\xff\xab"},
    {6, u"\xff\xa0"},
    {7, u"\xff\xa2"},
    {8, u"\xff\xac"},
    {9, u"\xff\xa8"},
    {10, u"\xff\xaa"},
    {11, u"\xff\xbb"},
    {12, u"\xff\xb0"},
    {13, u"\xff\xb2"},
    {14, u"\xff\xbc"},
    {15, u"\xff\xb8"},
    {16, u"\xff\xba"},
    {17, u"\xff\xcb"},
    {18, u"\xff\xc0"},
    {19, u"\xff\xc2"},
    {20, u"\xff\xcc"},
    {21, u"\xff\xc8"},
    {22, u"\xff\xca"},
    {23, u"\xff\x81"},
    {24, u"\xff\x82"},
    {25, u"\xff\x83"},
    {26, u"\xff\x84"},
    {27, u"\xff\x85"},
    {28, u"\xff\x86"},
    {29, u"\xff\x87"},
    {30, u"\xff\x88"},
    {31, u"\xff\x89"},
    {32, u"\xff\x8a"},
    {33, u"\xff\xae"},
    {34, u"\xff\xaf"},
    {35, u"\xff\x8b"},
    {36, u"\xff\x8c"},
    {37, u"\xff\x8d"},
    {38, u"\xff\x8e"},
    {39, u"\xff\x8f"},
    {40, u"\xff\x90"},
    {41, u"\xff\x91"},
    {42, u"\xff\x92"},
    {43, u"\xff\x93"},
    {44, u"\xff\x94"},
    {45, u"\xff\xdb"},
    {46, u"\xff\xdc"},
    {47, u"\xff\x95"},
    {48, u"\xff\x96"},
    {49, u"\xff\x97"},
    {50, u"\xff\x98"},
    {51, u"\xff\x99"},
    {52, u"\xff\x9a"},
    {53, u"\xff\x9b"},
    {54, u"\xff\x9c"},
    {55, u"\xff\x9d"},
    {56, u"\xff\x9e"},
    {57, u"\xff\xbe"},
    {58, u"\xff\xbf"},
    {59, u"\xff\xd1"},
    {60, u"\xff\xd2"},
    {61, u"\xff\xd3"},
    {62, u"\xff\xd4"},
    {63, u"\xff\xd5"},
    {64, u"\xff\xd6"},
    {65, u"\xff\xd7"},
    {66, u"\xff\xd8"},
    {67, u"\xff\xd9"},
    {68, u"\xff\xda"},
    {69, u"\xff\xce"},
    {70, u"\xff\xcf"},
    {74, u"0"},
    {75, u"1"},
    {76, u"2"},
    {77, u"3"},
    {78, u"4"},
    {79, u"5"},
    {80, u"6"},
    {81, u"7"},
    {82, u"8"},
    {83, u"9"},
    {84, u"\x7f"},
    {85, u"^L"},
    {86, u"\xff\xab"},
    {87, u"."},
    {88, u"\xff\xac"},
    {89, u"\xff\xa8"},
    {90, u"\xff\xa9"},
    {91, u"\xff\xaa"},
    {92, u"\xff\xa4"},
    {93, u"\xff\xa5"},
    {94, u"\xff\xa6"},
    {95, u"\xff\xa0"},
    {96, u"\xff\xa1"},
    {97, u"\xff\xa2"},
    {98, u"\xff\xa3"},
    {99, u"\xff\xa7"},
    {100, u"\xff\xbb"},
    {101, u"\xff\xbc"},
    {102, u"\xff\xb8"},
    {103, u"\xff\xb9"},
    {104, u"\xff\xba"},
    {105, u"\xff\xb4"},
    {106, u"\xff\xb5"},
    {107, u"\xff\xb0"},
    {108, u"\xff\xb1"},
    {109, u"\xff\xb2"},
    {110, u"\xff\xb3"},
    {111, u"\xff\xb7"},
    {112, u"\xff\xcb"},
    {114, u"\xff\xc8"},
    {115, u"\xff\xc9"},
    {116, u"\xff\xca"},
    {117, u"\xff\xc4"},
    {118, u"\xff\xc5"},
    {119, u"\xff\xc0"},
    {120, u"\xff\xc1"},
    {121, u"\xff\xc2"},
    {122, u"\xff\xc3"},
    {123, u"\xff\xc7"},
    {124, u"\xff\xb6"},
    {125, u"\xff\xc6"},
};
// The one extra name is the closing entry with id -1.
static_assert(std::size(kKeyNames) == kKeyCount + 1);
// The strings have no closing entry, so their number is exactly the key count; a key added to one
// table alone stops the build.
static_assert(std::size(kKeyStrings) == kKeyCount);

// Derived from kKeyNames at compile time, so there is no second list of keys to keep in step by
// hand.
constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
constexpr uint16_t kShift = 0x100;
// The modifier bits all lie above the low byte that holds the virtual-key code, so combining them
// with "|" can't disturb the code: Ctrl with 0x2E is 0x22E.
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
// Tells apart keys that share a virtual-key code. Return (0x0D) with this bit is the keypad's
// Enter, and without it the main Return key.
constexpr uint16_t kExtended = 0x4000;
constexpr uint16_t kVkF1 = 0x70;
constexpr uint16_t kVkBackspace = 0x08;
constexpr uint16_t kVkReturn = 0x0D;
constexpr uint16_t kVkNumPad0 = 0x60;
constexpr uint16_t kVkDigit0 = 0x30;
constexpr uint16_t kVkDecimal = 0x6E;
constexpr uint16_t kVkSubtract = 0x6D;
constexpr uint16_t kVkInsert = 0x2D;
constexpr uint16_t kVkHome = 0x24;
constexpr uint16_t kVkPageUp = 0x21;
constexpr uint16_t kVkDelete = 0x2E;
constexpr uint16_t kVkEnd = 0x23;
constexpr uint16_t kVkPageDown = 0x22;
// The number of add calls below: 48 function keys, 4 arrows, 17 for the grey block, 4 for Delete
// and Linefeed, 10 digits, 14 "Num" keys, 13 Ctrl keypad keys, 10 Alt digits and 2 last ones.
// Change it with any mapping added or removed.
constexpr size_t kMappings = 122;

// Built by a lambda run at compile time, with one slot beyond the mappings for the end mark.
constexpr std::array<KeyPair, kMappings + 1> kKeyMap = [] {
  std::array<KeyPair, kMappings + 1> map{};
  size_t at = 0;
  // Appends a pair at the next free slot. The order of the calls matters, because an earlier pair
  // wins over a later one with the same PC key.
  auto add = [&](uint16_t pcKey, int32_t key) { map[at++] = {pcKey, static_cast<int16_t>(key)}; };
  // F1 to F12 plain, with Shift, with Ctrl and with Alt.
  constexpr uint16_t kFunctionModifiers[] = {0, kShift, kCtrl, kAlt};
  // Row 2 with f at 4 gives PC key 0x200 | 0x74 = 0x274, Ctrl F5, and emulation key 23 + 24 + 4 =
  // 51.
  for (size_t row = 0; row < 4; ++row)
    for (uint16_t f = 0; f < 12; ++f)
      add(static_cast<uint16_t>(kFunctionModifiers[row] | (kVkF1 + f)), kKeyF1 + static_cast<int32_t>(row) * 12 + f);
  // The grey arrows: Up, Down, Left, Right.
  constexpr uint16_t kArrows[] = {0x26, 0x28, 0x25, 0x27};
  // The position in kArrows is added to the first arrow's id, so its order must match keys 1 to 4.
  for (size_t i = 0; i < 4; ++i) add(kExtended | kArrows[i], kKeyUpArrow + static_cast<int32_t>(i));
  // The grey block: PF1 to PF6, with Ctrl (Insert aside) and with Alt.
  constexpr uint16_t kBlock[] = {kVkInsert, kVkHome, kVkPageUp, kVkDelete, kVkEnd, kVkPageDown};
  // Position i gives key 5 + i: Insert is PF1, Delete at position 3 is PF4 (8), and Page Down is
  // PF6 (10).
  for (size_t i = 0; i < 6; ++i) add(kExtended | kBlock[i], kKeyPf1 + static_cast<int32_t>(i));
  // The Ctrl keys start six ids later. Beginning at 1 leaves Ctrl PF1 (11) with no PC key in this
  // map, and Home becomes 5 + 6 + 1 = 12, Ctrl PF2.
  for (size_t i = 1; i < 6; ++i) add(kCtrl | kExtended | kBlock[i], kKeyPf1 + 6 + static_cast<int32_t>(i));
  // The Alt keys start twelve ids after PF1, so Alt Insert is 17 and Alt Page Down 22.
  for (size_t i = 0; i < 6; ++i) add(kAlt | kExtended | kBlock[i], kKeyPf1 + 12 + static_cast<int32_t>(i));
  // The grey block has already added this PC key, 0x402E, for PF4, so this later pair does not
  // decide what the key sends.
  add(kExtended | kVkDelete, kKeyDelete);
  // This is the pair through which the Delete emulation key is reached by default.
  add(kCtrl | kVkBackspace, kKeyDelete);
  // Without the extended bit this is the main Return key; Ctrl with the keypad's Enter is mapped
  // separately below.
  add(kCtrl | kVkReturn, kKeyLinefeed);
  add(kAlt | kVkReturn, kKeyLinefeed);
  // The keypad's digits, then the same keys as the "Num" keys.
  for (uint16_t digit = 0; digit < 10; ++digit) add(kVkNumPad0 + digit, kKeyNumPad0 + digit);
  constexpr struct {
    uint16_t vk;
    int32_t key;
  } kNumKeys[] = {{0x60, 86}, {0x61, 88}, {0x62, 89}, {0x63, 90},       {0x64, 91},       {0x65, 92},
                  {0x66, 93}, {0x67, 94}, {0x67, 96}, {0x68, 95},       {0x69, 97},       {kVkDecimal, 87},
                  {kVkSubtract, 99}, {kExtended | kVkReturn, 98}};
  // The pairs for 0x60 to 0x69 repeat PC keys the digit loop has just added and so give way to
  // them. The decimal, subtract and Enter pairs are the ones that take effect.
  for (const auto& key : kNumKeys) add(key.vk, key.key);
  // Ctrl with the keypad.
  constexpr struct {
    uint16_t vk;
    int32_t key;
  } kCtrlKeypad[] = {{0x60, 100}, {kVkDecimal, 101}, {0x61, 102}, {0x62, 103}, {0x63, 104},
                     {0x64, 105}, {0x65, 106},       {0x67, 107}, {0x68, 108}, {0x69, 109},
                     {0x66, 124}, {kVkSubtract, 111}, {kExtended | kVkReturn, 110}};
  // With Ctrl added the keypad codes are new to the map, so none of these pairs is hidden by an
  // earlier one: 0x60 becomes 0x260 and gives key 100.
  for (const auto& key : kCtrlKeypad) add(kCtrl | key.vk, key.key);
  // Alt with the digit keys of the main block.
  constexpr struct {
    // An offset from the digit 0 key, not a virtual-key code.
    uint16_t digit;
    int32_t key;
  } kAltDigits[] = {{0, 112}, {1, 114}, {2, 115}, {3, 116}, {4, 117},
                    {5, 118}, {7, 119}, {8, 120}, {9, 121}, {6, 125}};
  // Digit 6 gives 0x400 | 0x36 = 0x436 and key 125. The ids are listed rather than computed
  // because they skip 113 and put 125 out of line.
  for (const auto& key : kAltDigits) add(kAlt | (kVkDigit0 + key.digit), key.key);
  add(kAlt | kVkSubtract, 123);
  add(kAlt | kExtended | kVkReturn, 122);
  // Marks the end for readers that have only a pointer to the map. With more mappings than
  // kMappings allows, this write would fall outside the array and the constant could not be
  // evaluated.
  map[at] = {0, 0};
  return map;
}();
// Catches a count that is too high: the last mapping's slot would then still hold 0, and the list
// would end early.
static_assert(kKeyMap[kMappings - 1].pcKey != 0 && kKeyMap[kMappings].pcKey == 0);

}  // namespace

// This span and the key map's include their closing entries, so a loop over the whole span must
// stop at the end mark or skip it. The tables are constants of static storage, so pointers taken
// from these spans stay valid.
std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const KeyPair> KeyMap() { return kKeyMap; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
// Unlike the names and the map, this table is bounded by the span's size alone.
std::span<const KeyStringEntry> KeyStrings() { return kKeyStrings; }
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::qnx
