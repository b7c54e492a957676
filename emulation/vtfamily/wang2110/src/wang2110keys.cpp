// The 2110's keyboard: its 84 emulation keys and their names, the default
// map from PC keys, the second key table, the eighteen key-string tables
// (the engine's sixteen with the Wang function keys for 7-bit and 8-bit
// controls after the control keys) and the keys the host may define.
#include <iterator>

#include "vtengine/vtkeystrings.h"
#include "vtwang2110/wang2110profile.h"
#include "wang2110eightbit.h"

namespace ql::vt::wang2110 {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {84, u"Back Tab"},
    {15, u"Cancel"},
    {17, u"Control Cancel"},
    {3, u"Remove"},
    {28, u"Backspace"},
    {21, u"Down arrow"},
    {78, u"Numpad Enter"},
    {29, u"Erase"},
    {81, u"Erase Line"},
    {9, u"Execute"},
    {33, u"F1"},
    {42, u"F10"},
    {43, u"F11"},
    {44, u"F12"},
    {45, u"F13"},
    {46, u"F14"},
    {47, u"F15"},
    {48, u"F16"},
    {34, u"F2"},
    {35, u"F3"},
    {36, u"F4"},
    {37, u"F5"},
    {38, u"F6"},
    {39, u"F7"},
    {40, u"F8"},
    {41, u"F9"},
    {18, u"GL"},
    {13, u"Help"},
    {11, u"Home"},
    {1, u"Insert"},
    {65, u"Numpad 0"},
    {66, u"Numpad 1"},
    {67, u"Numpad 2"},
    {68, u"Numpad 3"},
    {69, u"Numpad 4"},
    {70, u"Numpad 5"},
    {71, u"Numpad 6"},
    {72, u"Numpad 7"},
    {73, u"Numpad 8"},
    {74, u"Numpad 9"},
    {77, u"Numpad Comma"},
    {75, u"Numpad Dot"},
    {76, u"Numpad Minus"},
    {22, u"Left arrow"},
    {32, u"Ctrl Return"},
    {80, u"Left Quote Key"},
    {7, u"Next Screen"},
    {5, u"Prev Screen"},
    {82, u"Reset"},
    {31, u"Return"},
    {23, u"Right arrow"},
    {16, u"Shifted Cancel"},
    {4, u"Shifted Remove"},
    {25, u"Shifted Down arrow"},
    {30, u"Shifted erase"},
    {10, u"Shifted Execute"},
    {49, u"Shift F1"},
    {58, u"Shift F10"},
    {59, u"Shift F11"},
    {60, u"Shift F12"},
    {61, u"Shift F13"},
    {62, u"Shift F14"},
    {63, u"Shift F15"},
    {64, u"Shift F16"},
    {50, u"Shift F2"},
    {51, u"Shift F3"},
    {52, u"Shift F4"},
    {53, u"Shift F5"},
    {54, u"Shift F6"},
    {55, u"Shift F7"},
    {56, u"Shift F8"},
    {57, u"Shift F9"},
    {19, u"Shifted GL"},
    {14, u"Shifted Help"},
    {12, u"Shifted Home"},
    {2, u"Shifted Insert"},
    {26, u"Shifted Left arrow"},
    {8, u"Shifted Next Screen"},
    {6, u"Shifted Prev Screen"},
    {27, u"Shifted Right arrow"},
    {24, u"Shifted Up arrow"},
    {83, u"Tab"},
    {79, u"Tilda Key"},
    {20, u"Up arrow"},
    {-1, u""},
};
static_assert(std::size(kKeyNames) == 85);

constexpr auto kKeyDescriptions = KeyDescriptionsOf(kKeyNames);

// PC key (virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended) to emulation key. The editing and arrow keys answer both as
// extended keys and from the keypad; Control Cancel and Reset have no PC
// key.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kExtended = 0x4000;

constexpr KeyPair kKeyMap[] = {
    {kExtended | 0x2D, 1}, {0x2D, 1}, {kExtended | 0x2E, 3}, {0x2E, 3}, {kExtended | 0x21, 5}, {0x21, 5},
    {kExtended | 0x22, 7}, {0x22, 7}, {kExtended | 0x23, 9}, {0x23, 9}, {kExtended | 0x24, 11}, {0x24, 11},
    {kAlt | kExtended | 0x2D, 2}, {kAlt | kExtended | 0x2E, 4},
    {kShift | kExtended | 0x21, 6}, {kShift | kExtended | 0x22, 8}, {kShift | kExtended | 0x23, 10},
    {kShift | kExtended | 0x24, 12},
    {kExtended | 0x26, 20}, {0x26, 20}, {kExtended | 0x28, 21}, {0x28, 21}, {kExtended | 0x25, 22}, {0x25, 22},
    {kExtended | 0x27, 23}, {0x27, 23},
    {kShift | kExtended | 0x26, 24}, {kShift | kExtended | 0x28, 25}, {kShift | kExtended | 0x25, 26},
    {kShift | kExtended | 0x27, 27},
    {kCtrl | 0x7B, 13}, {kShift | kCtrl | 0x7B, 14},
    {0x13, 15}, {kAlt | 0x13, 16},
    {kAlt | 0xDD, 18}, {kShift | kAlt | 0xDD, 19},
    {0x08, 28}, {kCtrl | 0x08, 29}, {kShift | kCtrl | 0x08, 30}, {kAlt | 0x08, 81},
    {0x0D, 31}, {kCtrl | 0x0D, 32}, {kExtended | 0x0D, 78},
    {0x70, 33}, {0x71, 34}, {0x72, 35}, {0x73, 36}, {0x74, 37}, {0x75, 38}, {0x76, 39}, {0x77, 40},
    {0x78, 41}, {0x79, 42}, {0x7A, 43}, {0x7B, 44},
    {kCtrl | 0x70, 45}, {kCtrl | 0x71, 46}, {kCtrl | 0x72, 47}, {kCtrl | 0x73, 48},
    {kShift | 0x70, 49}, {kShift | 0x71, 50}, {kShift | 0x72, 51}, {kShift | 0x73, 52}, {kShift | 0x74, 53},
    {kShift | 0x75, 54}, {kShift | 0x76, 55}, {kShift | 0x77, 56}, {kShift | 0x78, 57}, {kShift | 0x79, 58},
    {kShift | 0x7A, 59}, {kShift | 0x7B, 60},
    {kShift | kCtrl | 0x70, 61}, {kShift | kCtrl | 0x71, 62}, {kShift | kCtrl | 0x72, 63},
    {kShift | kCtrl | 0x73, 64},
    {0x60, 65}, {0x61, 66}, {0x62, 67}, {0x63, 68}, {0x64, 69}, {0x65, 70}, {0x66, 71}, {0x67, 72}, {0x68, 73},
    {0x69, 74}, {0x6E, 75}, {0x6D, 76}, {0x6B, 77},
    {kShift | 0xC0, 79}, {0xC0, 80},
    {0x09, 83}, {kShift | 0x09, 84},
    {0, 0},
};
static_assert(std::size(kKeyMap) == 93);

constexpr KeyStringEntry kControl[] = {
    {29, u"\x7F"}, {28, u"\x08"}, {32, u"\x0A"}, {83, u"\x09"}, {79, u"~"}, {80, u"`"},
};

// The function keys both families share, in the 7-bit form.
#define QL_COMMON_FUNCTION_KEYS                                                                            \
  {11, u"\x1B[H"}, {81, u"\x1B[K"}, {84, u"\x1B[Z"}, {5, u"\x1B[5~"}, {7, u"\x1B[6~"}, {9, u"\x1B[29~"},   \
      {15, u"\x1B[37~"}, {17, u"\x1B[38~"}, {20, u"\x1B[A"}, {21, u"\x1B[B"}, {23, u"\x1B[C"}, {22, u"\x1B[D"}

constexpr KeyStringEntry kWang7[] = {
    {1, u"\x1B["}, {3, u"\x7F"}, {13, u"\x1B[p"}, {82, u"\x1B[99p"}, QL_COMMON_FUNCTION_KEYS,
    {33, u"\x1B[1p"}, {34, u"\x1B[2p"}, {35, u"\x1B[3p"}, {36, u"\x1B[4p"}, {37, u"\x1B[5p"}, {38, u"\x1B[6p"},
    {39, u"\x1B[7p"}, {40, u"\x1B[8p"}, {41, u"\x1B[9p"}, {42, u"\x1B[10p"}, {43, u"\x1B[11p"}, {44, u"\x1B[12p"},
    {45, u"\x1B[13p"}, {46, u"\x1B[14p"}, {47, u"\x1B[15p"}, {48, u"\x1B[16p"},
    {49, u"\x1B[17p"}, {50, u"\x1B[18p"}, {51, u"\x1B[19p"}, {52, u"\x1B[20p"}, {53, u"\x1B[21p"},
    {54, u"\x1B[22p"}, {55, u"\x1B[23p"}, {56, u"\x1B[24p"}, {57, u"\x1B[25p"}, {58, u"\x1B[26p"},
    {59, u"\x1B[27p"}, {60, u"\x1B[28p"}, {61, u"\x1B[29p"}, {62, u"\x1B[30p"}, {63, u"\x1B[31p"},
    {64, u"\x1B[32p"},
};

constexpr KeyStringEntry kEdit7[] = {
    {1, u"\x1B[2~"}, {3, u"\x1B[3~"}, {13, u"\x1B[28~"}, QL_COMMON_FUNCTION_KEYS,
    {33, u"\x1BOP"}, {34, u"\x1BOQ"}, {35, u"\x1BOR"}, {36, u"\x1BOS"}, {37, u"\x1B[16~"}, {38, u"\x1B[17~"},
    {39, u"\x1B[18~"}, {40, u"\x1B[19~"}, {41, u"\x1B[20~"}, {42, u"\x1B[21~"}, {43, u"\x1B[23~"},
    {44, u"\x1B[24~"}, {45, u"\x1B[25~"}, {46, u"\x1B[26~"}, {47, u"\x1B[35~"}, {48, u"\x1B[36~"},
    {49, u"\x1B[31~"}, {50, u"\x1B[32~"}, {51, u"\x1B[33~"}, {52, u"\x1B[34~"}, {57, u"\x1B[1~"},
    {64, u"\x1B[4~"},
};
#undef QL_COMMON_FUNCTION_KEYS

constexpr auto kWang8Texts = EightBitForms(kWang7, EightBit::kCsi);
constexpr auto kWang8 = Entries(kWang8Texts);
constexpr auto kEdit8Texts = EightBitForms(kEdit7, EightBit::kCsiAndSs3);
constexpr auto kEdit8 = Entries(kEdit8Texts);

constexpr VtPadKeys kPadKeys = {kKeyNumPad0,   kKeyNumPadPeriod, kKeyNumPadMinus, kKeyNumPadComma,
                                u',',          kKeyNumPadEnter,  kKeyReturn,      kKeyUpArrow,
                                kKeyDownArrow, kKeyLeftArrow,    kKeyRightArrow};
constexpr auto kTables = KeyStringTables<kPadKeys>({{1, kControl}, {0, kWang7}, {0, kWang8}, {0, kEdit7}, {0, kEdit8}});
static_assert(kTables.size() == kKeyTableCount + kOwnKeyTables);

// DECUDK: F6 to F20 without F16 program Shift F6 to Shift F16.
constexpr UdkSelector kUdkSelectors[] = {
    {17, 54}, {18, 55}, {19, 56}, {20, 57}, {21, 58}, {23, 59}, {24, 60}, {25, 61}, {26, 62}, {27, 63}, {28, 64},
};

}  // namespace

const EmKeyListEntry* KeyNames() { return kKeyNames; }
const KeyPair* KeyMap() { return kKeyMap; }
std::span<const VtKeyDescription> KeyDescriptions() { return kKeyDescriptions; }
std::span<const DefaultKeyStringTable> KeyStrings() { return kTables; }
std::span<const UdkSelector> UdkSelectors() { return kUdkSelectors; }

}  // namespace ql::vt::wang2110
