// The 97801's keyboard: its emulation keys and their names, the default map
// from PC keys, the second key table, the strings the keys send, the keys
// the host may define with DECUDK and with its function-key definitions.
#include <iterator>

#include "vtengine/vtkeystrings.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801 {
namespace {

// The ids come in blocks: 1 to 22 for F1 to F22, 31 to 52 for the same keys shifted, 110 to 119
// for the digits of the numeric pad. Code below computes ids from the start of a block, so
// renumbering a key inside one breaks its strings or its host definitions. The row of id -1 ends
// the list.
constexpr EmKeyListEntry kKeyNames[] = {
    {131, u"Answerback Key"},
    {61, u"Backspace"},
    {66, u"Back Tab"},
    {132, u"Break"},
    {74, u"CE"},
    {81, u"Compose Key"},
    {134, u"Ctrl Print Screen"},
    {91, u"Delete Char"},
    {93, u"Delete Line"},
    {92, u"Delete Word"},
    {80, u"Double Zero"},
    {101, u"Cursor Down"},
    {77, u"End"},
    {135, u"Endemarker"},
    {64, u"Numpad Enter"},
    {1, u"F1"},
    {10, u"F10"},
    {11, u"F11"},
    {12, u"F12"},
    {13, u"F13"},
    {14, u"F14"},
    {15, u"F15"},
    {16, u"F16"},
    {17, u"F17"},
    {18, u"F18"},
    {19, u"F19"},
    {2, u"F2"},
    {20, u"F20"},
    {21, u"F21"},
    {22, u"F22"},
    {3, u"F3"},
    {4, u"F4"},
    {5, u"F5"},
    {6, u"F6"},
    {7, u"F7"},
    {8, u"F8"},
    {9, u"F9"},
    {75, u"Help"},
    {67, u"Hold Screen"},
    {82, u"Home"},
    {136, u"Insert Char"},
    {95, u"Insert Line"},
    {94, u"Insert Word"},
    {110, u"Numpad 0"},
    {111, u"Numpad 1"},
    {112, u"Numpad 2"},
    {113, u"Numpad 3"},
    {114, u"Numpad 4"},
    {115, u"Numpad 5"},
    {116, u"Numpad 6"},
    {117, u"Numpad 7"},
    {118, u"Numpad 8"},
    {119, u"Numpad 9"},
    {122, u"Numpad ,"},
    {120, u"Numpad ."},
    {121, u"Numpad -"},
    {96, u"Cursor Left"},
    {63, u"Linefeed"},
    {102, u"Lower F18"},
    {103, u"Lower F19"},
    {104, u"Lower F20"},
    {105, u"Lower F21"},
    {106, u"Lower F22"},
    {71, u"Mode"},
    {83, u"Page End"},
    {73, u"Print"},
    {133, u"Print Screen"},
    {62, u"Return"},
    {98, u"Cursor Right"},
    {84, u"Row Left"},
    {85, u"Row Right"},
    {79, u"Scroll Down"},
    {78, u"Scroll Up"},
    {31, u"Shift F1"},
    {40, u"Shift F10"},
    {41, u"Shift F11"},
    {42, u"Shift F12"},
    {43, u"Shift F13"},
    {44, u"Shift F14"},
    {45, u"Shift F15"},
    {46, u"Shift F16"},
    {47, u"Shift F17"},
    {48, u"Shift F18"},
    {49, u"Shift F19"},
    {32, u"Shift F2"},
    {50, u"Shift F20"},
    {51, u"Shift F21"},
    {52, u"Shift F22"},
    {33, u"Shift F3"},
    {34, u"Shift F4"},
    {35, u"Shift F5"},
    {36, u"Shift F6"},
    {37, u"Shift F7"},
    {38, u"Shift F8"},
    {39, u"Shift F9"},
    {97, u"Shifted Cursor Left"},
    {72, u"Shifted Mode"},
    {99, u"Shifted Cursor Right"},
    {76, u"Start"},
    {65, u"Tab"},
    {100, u"Cursor Up"},
    {-1, u""},
};
// 101 keys and the closing row.
static_assert(std::size(kKeyNames) == 102);

// PC key (virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended) to emulation key: F13 to F22 on Ctrl+F1 to Ctrl+F10, the
// shifted ones with Shift as well; Endemarker has no PC key.
constexpr KeyPair kKeyMap[] = {
    {0x27A, 131}, {0x8, 61}, {0x109, 66}, {0x37A, 132}, {0x46B, 74}, {0x450, 81}, {0x37B, 134}, {0x402E, 91},
    {0x422E, 93}, {0x412E, 92}, {0x460, 80}, {0x4028, 101}, {0x4223, 77}, {0x400D, 64}, {0x70, 1}, {0x79, 10},
    {0x7A, 11}, {0x7B, 12}, {0x270, 13}, {0x271, 14}, {0x272, 15}, {0x273, 16}, {0x274, 17}, {0x275, 18}, {0x276, 19},
    {0x71, 2}, {0x277, 20}, {0x278, 21}, {0x279, 22}, {0x72, 3}, {0x73, 4}, {0x74, 5}, {0x75, 6}, {0x76, 7},
    {0x77, 8}, {0x78, 9}, {0x472, 75}, {0x13, 67}, {0x4024, 82}, {0x422D, 136}, {0x442D, 95}, {0x402D, 94},
    {0x60, 110}, {0x61, 111}, {0x62, 112}, {0x63, 113}, {0x64, 114}, {0x65, 115}, {0x66, 116}, {0x67, 117},
    {0x68, 118}, {0x69, 119}, {0x6B, 122}, {0x6E, 120}, {0x6D, 121}, {0x4025, 96}, {0x20D, 63}, {0x475, 102},
    {0x476, 103}, {0x477, 104}, {0x478, 105}, {0x479, 106}, {0x470, 71}, {0x4023, 83}, {0x471, 73}, {0x27B, 133},
    {0xD, 62}, {0x4027, 98}, {0x4124, 84}, {0x4123, 85}, {0x4128, 79}, {0x4126, 78}, {0x170, 31}, {0x179, 40},
    {0x17A, 41}, {0x17B, 42}, {0x370, 43}, {0x371, 44}, {0x372, 45}, {0x373, 46}, {0x374, 47}, {0x375, 48},
    {0x376, 49}, {0x171, 32}, {0x377, 50}, {0x378, 51}, {0x379, 52}, {0x172, 33}, {0x173, 34}, {0x174, 35},
    {0x175, 36}, {0x176, 37}, {0x177, 38}, {0x178, 39}, {0x4125, 97}, {0x570, 72}, {0x4127, 99}, {0x474, 76},
    {0x9, 65}, {0x4026, 100},
    {0, 0},
};
// 100 pairs and the closing {0, 0}: each key but Endemarker, 135, has exactly one PC key, so the
// order of the pairs does not affect what a key does.
static_assert(std::size(kKeyMap) == 101);

// Each key once, in the order of its key names.
constexpr auto kKeyDescriptions = KeyDescriptionsOf(kKeyNames);

// Keys that send a plain control character, and Back Tab, which sends ESC [ Z. They are kept apart
// from kEdit so that the two can be passed to KeyStringTables as separate tables.
constexpr KeyStringEntry kControl[] = {{61, u"\x08"}, {63, u"\x0A"}, {65, u"\x09"}, {66, u"\x1B[Z"}};

// The same strings whatever the controls: the terminal has no 8-bit form of
// these keys.
constexpr KeyStringEntry kEdit[] = {
    {1, u"\x1B@"},  {2, u"\x1B" u"A"},  {3, u"\x1B" u"B"},  {4, u"\x1B" u"C"},  {5, u"\x1B" u"D"},
    {6, u"\x1B" u"F"},  {7, u"\x1BG"},  {8, u"\x1BH"},  {9, u"\x1BI"},  {10, u"\x1BJ"},
    {11, u"\x1BK"}, {12, u"\x1BL"}, {13, u"\x1BM"}, {14, u"\x1BN"}, {15, u"\x1BO"},
    {16, u"\x1BP"}, {17, u"\x1B" u"0"}, {18, u"\x1B_"}, {19, u"\x1B" u"d"}, {20, u"\x1BT"},
    {21, u"\x1BV"}, {22, u"\x1BX"}, {31, u"\x1B "}, {32, u"\x1B;"}, {33, u"\x1B\""},
    {34, u"\x1B#"}, {35, u"\x1B$"}, {36, u"\x1B%"}, {37, u"\x1B&"}, {38, u"\x1B'"},
    {39, u"\x1B<"}, {40, u"\x1B="}, {41, u"\x1B*"}, {42, u"\x1B+"}, {43, u"\x1B,"},
    {44, u"\x1B-"}, {45, u"\x1B."}, {46, u"\x1B/"}, {47, u"\x1B" u"1"}, {48, u"\x1B" u"2"},
    {49, u"\x1B" u"3"}, {50, u"\x1BU"}, {51, u"\x1BW"}, {52, u"\x1BY"}, {71, u"\x1B" u"4"},
    {72, u"\x1B" u"5"}, {73, u"\x1Bg"}, {74, u"\x1B^"}, {75, u"\x1B>"}, {76, u"\x1Bm"},
    {77, u"\x04"}, {135, u"\x1B]"}, {78, u"\x1B[S"}, {79, u"\x1B[T"}, {80, u"00"},
    {81, u"\x1Bz"}, {82, u"\x1B[H"}, {83, u"\x1B!"}, {84, u"\x1Bq"}, {85, u"\x1B~"},
    {91, u"\x1B[P"}, {92, u"\x1Bp"}, {93, u"\x1B[M"}, {94, u"\x1Bo"}, {95, u"\x1B[L"},
    {136, u"\x1B[@"}, {96, u"\x1B[D"}, {97, u"\x1B" u"9"}, {98, u"\x1B[C"}, {99, u"\x1B:"},
    {100, u"\x1B[A"}, {101, u"\x1B[B"}, {102, u"\x1B" u"6"}, {103, u"\x1B" u"7"}, {104, u"\x1B" u"8"},
    {105, u"\x1Bl"}, {106, u"\x1BZ"},
};
// With the 4 keys of kControl, the 13 pad keys, Enter and Return, this leaves 5 of the 101 keys
// without a string: Hold Screen, Answerback, Break and the two Print Screen keys, which the
// profile names as local keys. Strings such as u"\x1B" u"A" are split because A to F, a to f and
// digits would otherwise be read as part of the hex escape.
static_assert(std::size(kEdit) == 77);

// Of the pad digits only the first is named, so the keys for 1 to 9 must follow it directly, as
// 111 to 119 do. The arrows are listed here although kEdit gives them strings as well.
constexpr VtPadKeys kPadKeys = {kKeyNumPad0,   kKeyNumPadPeriod, kKeyNumPadMinus, kKeyNumPadComma,
                                u',',          kKeyNumPadEnter,  kKeyReturn,      kKeyUpArrow,
                                kKeyDownArrow, kKeyLeftArrow,    kKeyRightArrow};
// kEdit is passed twice, under 1 and under 0, because its strings are the same for both; kControl
// is needed once.
constexpr auto kKeyStrings = KeyStringTables<kPadKeys>({{1, kControl}, {1, kEdit}, {0, kEdit}});
// Fails the build when a table is added or dropped without the engine's count agreeing.
static_assert(kKeyStrings.size() == kKeyTableCount);

// DECUDK: the DEC key numbers and the keys they program, Shift F6 to
// Shift F22.
constexpr UdkSelector kUdkSelectors[] = {
    {17, 36}, {18, 37}, {19, 38}, {20, 39}, {21, 40}, {23, 41}, {24, 42}, {25, 43}, {26, 44},
    {27, 45}, {28, 46}, {31, 47}, {32, 48}, {33, 49}, {35, 50}, {36, 51}, {37, 52},
};

// The function keys' identifiers: 0x03 F1, "`" F2, "a" to "n" F3 to F16,
// "q" to "v" F17 to F22; the shifted keys by the same identifiers.
constexpr char16_t kIdentifiers[] = u"\x03`abcdefghijklmnqrstuv";
// The id of Shift F1; the shifted keys run on from it without a gap.
constexpr int16_t kFirstShiftedKey = 31;

// Pairs the identifiers with consecutive keys from kFirstKey on, so that one identifier string
// serves both the plain and the shifted keys.
template <int16_t kFirstKey>
constexpr auto FunctionKeysFrom() {
  // One less than the literal's size, to leave out its closing zero: 23 - 1 = 22.
  std::array<FunctionKeyId, std::size(kIdentifiers) - 1> ids{};
  // The place in the string decides the key. "a" is at 2 and gives key 3, or 33 in the shifted
  // list; "q" follows "n" directly, at 16, and gives key 17. An identifier inserted in the middle
  // would move all those after it to the next key.
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = {kIdentifiers[i], static_cast<int16_t>(kFirstKey + i)};
  return ids;
}
constexpr auto kUnshiftedKeys = FunctionKeysFrom<1>();
constexpr auto kShiftedKeys = FunctionKeysFrom<kFirstShiftedKey>();
// The last shifted key is 31 + 21 = 52, Shift F22, so a lost or extra identifier is caught here.
static_assert(kUnshiftedKeys.size() == 22 && kShiftedKeys.back().key == 52);

}  // namespace

// A caller gets no length and stops at the negative id.
const EmKeyListEntry* KeyNames() { return kKeyNames; }
// Here the end is the pair whose PC key is 0.
const KeyPair* KeyMap() { return kKeyMap; }
std::span<const VtKeyDescription> KeyDescriptions() { return kKeyDescriptions; }
std::span<const DefaultKeyStringTable> KeyStrings() { return kKeyStrings; }
// Selector 17 stands for key 36, so a DECUDK definition of 17/41 gives Shift F6 the string "A".
// The selectors have gaps, for example at 22, and cannot be computed from the keys.
std::span<const UdkSelector> UdkSelectors() { return kUdkSelectors; }
// The plain list comes first and the shifted one second; both use the same identifiers, so only
// the position tells them apart.
FunctionKeyIds FunctionKeys() { return {kUnshiftedKeys, kShiftedKeys}; }

}  // namespace ql::vt::term97801
