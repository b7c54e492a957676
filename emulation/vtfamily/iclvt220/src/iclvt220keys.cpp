// The iclvt220 keyboard: the ICL VT220 Plus keys and their names, the default
// map from PC keys, the second key table, the sixteen key-string tables and
// the DECUDK selectors.
#include <array>

#include "vtengine/vtkeystrings.h"
#include "vticlvt220/iclvt220profile.h"

namespace ql::vt::iclvt220 {
namespace {

// In the order the keyboard dialogs list them.
constexpr EmKeyListEntry kKeyNames[] = {
    {116, u"Alt Escape"},
    {35, u"Alt F1"},
    {44, u"Alt F10"},
    {45, u"Alt F11"},
    {46, u"Alt F12"},
    {36, u"Alt F2"},
    {37, u"Alt F3"},
    {38, u"Alt F4"},
    {39, u"Alt F5"},
    {40, u"Alt F6"},
    {41, u"Alt F7"},
    {42, u"Alt F8"},
    {43, u"Alt F9"},
    {117, u"Alt Shift Escape"},
    {51, u"Alt Shift F1"},
    {60, u"Alt Shift F10"},
    {52, u"Alt Shift F2"},
    {53, u"Alt Shift F3"},
    {54, u"Alt Shift F4"},
    {55, u"Alt Shift F5"},
    {56, u"Alt Shift F6"},
    {57, u"Alt Shift F7"},
    {58, u"Alt Shift F8"},
    {59, u"Alt Shift F9"},
    {62, u"Answerback Key"},
    {61, u"Break"},
    {90, u"Erase"},
    {126, u"Ctrl Down arrow"},
    {120, u"Ctrl Num Pad Enter"},
    {65, u"Ctrl F1"},
    {74, u"Ctrl F10"},
    {75, u"Ctrl F11"},
    {76, u"Ctrl F12"},
    {66, u"Ctrl F2"},
    {67, u"Ctrl F3"},
    {68, u"Ctrl F4"},
    {69, u"Ctrl F5"},
    {70, u"Ctrl F6"},
    {71, u"Ctrl F7"},
    {72, u"Ctrl F8"},
    {73, u"Ctrl F9"},
    {127, u"Ctrl Left arrow"},
    {124, u"Ctrl NP -"},
    {121, u"Ctrl NP +"},
    {122, u"Ctrl NP /"},
    {123, u"Ctrl NP *"},
    {113, u"Ctrl Print Screen"},
    {128, u"Ctrl Right arrow"},
    {125, u"Ctrl Up arrow"},
    {3, u"Delete"},
    {91, u"Backspace"},
    {81, u"Down arrow"},
    {4, u"End"},
    {107, u"Num Pad Enter"},
    {7, u"F1"},
    {16, u"F10"},
    {17, u"F11"},
    {18, u"F12"},
    {8, u"F2"},
    {9, u"F3"},
    {10, u"F4"},
    {11, u"F5"},
    {12, u"F6"},
    {13, u"F7"},
    {14, u"F8"},
    {15, u"F9"},
    {111, u"Hold Screen"},
    {1, u"Home"},
    {2, u"Insert"},
    {94, u"Advance      (NP 0)"},
    {95, u"Back Up      (NP 1)"},
    {96, u"Line         (NP 2)"},
    {97, u"Upper Case   (NP 3)"},
    {98, u"Word         (NP 4)"},
    {99, u"Para         (NP 5)"},
    {100, u"Bold         (NP 6)"},
    {101, u"Sent         (NP 7)"},
    {102, u"Tab Pos      (NP 8)"},
    {103, u"Under Line   (NP 9)"},
    {104, u"Sel          (NP .)"},
    {105, u"Cut          (NP -)"},
    {106, u"Paste\t\t(NP +)"},
    {82, u"Left arrow"},
    {93, u"Linefeed"},
    {115, u"Left Quote Key"},
    {6, u"Page Down"},
    {5, u"Page Up"},
    {112, u"Print Screen"},
    {92, u"Return"},
    {83, u"Right arrow"},
    {21, u"Shift F1"},
    {30, u"Shift F10"},
    {31, u"Shift F11"},
    {32, u"Shift F12"},
    {22, u"Shift F2"},
    {23, u"Shift F3"},
    {24, u"Shift F4"},
    {25, u"Shift F5"},
    {26, u"Shift F6"},
    {27, u"Shift F7"},
    {28, u"Shift F8"},
    {29, u"Shift F9"},
    {118, u"Shift Tab"},
    {119, u"Tab"},
    {114, u"Tilda Key"},
    {80, u"Up arrow"},
    {-1, u""},
};
static_assert(std::size(kKeyNames) == 107);

// PC key (virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended) to emulation key, in the order of the key names.
constexpr KeyPair kKeyMap[] = {
    {0x41B, 116}, {0x470, 35}, {0x479, 44}, {0x47A, 45}, {0x47B, 46}, {0x471, 36}, {0x472, 37}, {0x473, 38},
    {0x474, 39}, {0x475, 40}, {0x476, 41}, {0x477, 42}, {0x478, 43}, {0x51B, 117}, {0x570, 51}, {0x579, 60},
    {0x571, 52}, {0x572, 53}, {0x573, 54}, {0x574, 55}, {0x575, 56}, {0x576, 57}, {0x577, 58}, {0x578, 59},
    {0x57B, 62}, {0x57A, 61}, {0x208, 90}, {0x4228, 126}, {0x420D, 120}, {0x270, 65}, {0x279, 74}, {0x27A, 75},
    {0x27B, 76}, {0x271, 66}, {0x272, 67}, {0x273, 68}, {0x274, 69}, {0x275, 70}, {0x276, 71}, {0x277, 72},
    {0x278, 73}, {0x4225, 127}, {0x26D, 124}, {0x26B, 121}, {0x426F, 122}, {0x26A, 123}, {0x350, 113}, {0x4227, 128},
    {0x4226, 125}, {0x402E, 3}, {0x2E, 3}, {0x8, 91}, {0x4028, 81}, {0x28, 81}, {0x4023, 4}, {0x23, 4},
    {0x400D, 107}, {0x70, 7}, {0x79, 16}, {0x7A, 17}, {0x7B, 18}, {0x71, 8}, {0x72, 9}, {0x73, 10},
    {0x74, 11}, {0x75, 12}, {0x76, 13}, {0x77, 14}, {0x78, 15}, {0x13, 111}, {0x4024, 1}, {0x24, 1},
    {0x402D, 2}, {0x2D, 2}, {0x60, 94}, {0x61, 95}, {0x62, 96}, {0x63, 97}, {0x64, 98}, {0x65, 99},
    {0x66, 100}, {0x67, 101}, {0x68, 102}, {0x69, 103}, {0x6E, 104}, {0x46D, 105}, {0x6B, 106}, {0x4025, 82},
    {0x25, 82}, {0x20D, 93}, {0xC0, 115}, {0x4022, 6}, {0x22, 6}, {0x4021, 5}, {0x21, 5}, {0x250, 112},
    {0xD, 92}, {0x4027, 83}, {0x27, 83}, {0x170, 21}, {0x179, 30}, {0x17A, 31}, {0x17B, 32}, {0x171, 22},
    {0x172, 23}, {0x173, 24}, {0x174, 25}, {0x175, 26}, {0x176, 27}, {0x177, 28}, {0x178, 29}, {0x109, 118},
    {0x9, 119}, {0x1C0, 114}, {0x4026, 80}, {0x26, 80},
    {0, 0},
};
static_assert(std::size(kKeyMap) == 117);

// Each key once, in the order of its key names.
constexpr auto kKeyDescriptions = KeyDescriptionsOf(kKeyNames);

constexpr KeyStringEntry kControl[] = {
    {90, u"\x18"}, {91, u"\x08"}, {93, u"\x0A"}, {119, u"\x09"}, {114, u"~"}, {115, u"`"},
};

// The Ctrl keys send PU2 before the key's own string; the Alt Escape keys
// send PU1 and ESC.
#define QL_FUNCTION_KEYS(CSI, SS3, PU1, PU2)                                                                         \
  {1, CSI u"1~"}, {2, CSI u"2~"}, {3, CSI u"3~"}, {4, CSI u"4~"}, {5, CSI u"5~"}, {6, CSI u"6~"}, {118, CSI u"Z"},   \
      {7, SS3 u"P"}, {8, SS3 u"Q"}, {9, SS3 u"R"}, {10, SS3 u"S"}, {11, CSI u"16~"}, {12, CSI u"17~"},               \
      {13, CSI u"18~"}, {14, CSI u"19~"}, {15, CSI u"20~"}, {16, CSI u"21~"}, {17, CSI u"28~"}, {18, CSI u"29~"},    \
      {21, CSI u"11~"}, {22, CSI u"12~"}, {23, CSI u"13~"}, {24, CSI u"14~"}, {25, CSI u"15~"}, {35, CSI u"23~"},    \
      {36, CSI u"24~"}, {37, CSI u"25~"}, {38, CSI u"26~"}, {39, CSI u"35~"}, {40, CSI u"36~"}, {41, CSI u"31~"},    \
      {42, CSI u"32~"}, {43, CSI u"33~"}, {44, CSI u"34~"}, {45, CSI u"39~"}, {46, CSI u"40~"}, {55, CSI u"37~"},    \
      {56, CSI u"38~"}, {116, PU1 u"\x1B"}, {117, PU1 u"\x1B"}, {65, PU2 SS3 u"P"}, {66, PU2 SS3 u"Q"},              \
      {67, PU2 SS3 u"R"}, {68, PU2 SS3 u"S"}, {69, PU2 CSI u"16~"}, {70, PU2 CSI u"17~"}, {71, PU2 CSI u"18~"},      \
      {72, PU2 CSI u"19~"}, {73, PU2 CSI u"20~"}, {74, PU2 CSI u"21~"}, {75, PU2 CSI u"28~"}, {76, PU2 CSI u"29~"},  \
      {120, PU2 SS3 u"M"}, {121, PU2 SS3 u"l"}, {122, PU2 SS3 u"k"}, {123, PU2 SS3 u"j"}, {124, PU2 SS3 u"m"},       \
      {125, PU2 SS3 u"A"}, {126, PU2 SS3 u"B"}, {127, PU2 SS3 u"D"}, {128, PU2 SS3 u"C"}

constexpr KeyStringEntry kFunction7[] = {QL_FUNCTION_KEYS(u"\x1B[", u"\x1BO", u"\x1BQ", u"\x1BR")};
constexpr KeyStringEntry kFunction8[] = {QL_FUNCTION_KEYS(u"\x9B", u"\x8F", u"\x91", u"\x92")};
#undef QL_FUNCTION_KEYS
static_assert(std::size(kFunction7) == 61);

constexpr VtPadKeys kPadKeys = {kKeyNumPad0,   kKeyNumPadPeriod, kKeyNumPadMinus, kKeyNumPadPlus,
                                u'+',          kKeyNumPadEnter,  kKeyReturn,      kKeyUpArrow,
                                kKeyDownArrow, kKeyLeftArrow,    kKeyRightArrow};
constexpr auto kKeyStrings = KeyStringTables<kPadKeys>({{1, kControl}, {0, kFunction7}, {0, kFunction8}});
static_assert(kKeyStrings.size() == kKeyTableCount);

// F6 to F10 program Shift F6 to Shift F10, F11 to F14 Alt Shift F1 to F4,
// Help and Do Shift F11 and Shift F12, F17 to F20 Alt Shift F7 to F10. A
// DECUDK clear removes these keys in this order.
constexpr UdkSelector kUdkSelectors[] = {
    {17, 26}, {18, 27}, {19, 28}, {20, 29}, {21, 30}, {23, 51}, {24, 52}, {25, 53},
    {26, 54}, {28, 31}, {29, 32}, {31, 57}, {32, 58}, {33, 59}, {34, 60},
};

}  // namespace

const EmKeyListEntry* KeyNames() { return kKeyNames; }
const KeyPair* KeyMap() { return kKeyMap; }
std::span<const VtKeyDescription> KeyDescriptions() { return kKeyDescriptions; }
std::span<const DefaultKeyStringTable> KeyStrings() { return kKeyStrings; }
std::span<const UdkSelector> UdkSelectors() { return kUdkSelectors; }

}  // namespace ql::vt::iclvt220
