// The strat105 build's keyboard: its emulation keys and their names, the
// default map from PC keys and the second key table.
#include "vtstrat105/strat105profile.h"

namespace ql {

namespace vt::strat105 {
namespace {

// The ids are those of the emulation keys, 1 to 92 without 73 and 74, which makes 90 keys, and
// they do not follow the labels: F1 is 7, F5 is 75 and F6 is 11. A lookup therefore has to compare
// ids and cannot use one as an index. The row of id -1 ends the list for readers that get only a
// pointer. KeyDescriptionsOf derives the second key table from these rows, so adding, removing or
// moving a row changes that table too, and a new key also needs a pair in kKeyMap before a PC key
// can reach it.
constexpr EmKeyListEntry kKeyNames[] = {
    {65, u"Answerback Key"},
    {72, u"Back Tab"},
    {68, u"Break"},
    {30, u"Erase"},
    {48, u"Compose Key"},
    {67, u"Ctrl Print Screen"},
    {31, u"Backspace"},
    {27, u"Down arrow"},
    {82, u"Gray End"},
    {47, u"Num Pad Enter"},
    {15, u"F10"},
    {16, u"F11"},
    {17, u"F12"},
    {18, u"F13"},
    {19, u"F14"},
    {20, u"F15"},
    {21, u"F16"},
    {22, u"F17"},
    {23, u"F18"},
    {24, u"F19"},
    {25, u"F20"},
    {75, u"F5"},
    {11, u"F6"},
    {12, u"F7"},
    {13, u"F8"},
    {14, u"F9"},
    {1, u"Find"},
    {64, u"Hold Screen"},
    {81, u"Gray Home"},
    {2, u"Insert Here"},
    {34, u"Advance      (NP 0)"},
    {35, u"Back Up      (NP 1)"},
    {36, u"Line         (NP 2)"},
    {37, u"Upper Case   (NP 3)"},
    {38, u"Word         (NP 4)"},
    {39, u"Para         (NP 5)"},
    {40, u"Bold         (NP 6)"},
    {41, u"Sent         (NP 7)"},
    {42, u"Tab Pos      (NP 8)"},
    {43, u"Under Line   (NP 9)"},
    {46, u"Paste\t\t(NP ,)"},
    {44, u"Sel          (NP .)"},
    {45, u"Cut          (NP -)"},
    {28, u"Left arrow"},
    {33, u"Linefeed"},
    {70, u"Left Quote Key"},
    {6, u"Next Screen"},
    {84, u"Gray Page Up"},
    {83, u"Gray Page Down"},
    {7, u"F1"},
    {8, u"F2"},
    {9, u"F3"},
    {10, u"F4"},
    {5, u"Prev Screen"},
    {66, u"Print Screen"},
    {3, u"Remove"},
    {32, u"Return"},
    {29, u"Right arrow"},
    {4, u"Select"},
    {90, u"Shift Gray Down"},
    {86, u"Shift Gray End"},
    {76, u"Shift F1"},
    {53, u"Shift F10"},
    {54, u"Shift F11"},
    {55, u"Shift F12"},
    {56, u"Shift F13"},
    {57, u"Shift F14"},
    {58, u"Shift F15"},
    {59, u"Shift F16"},
    {60, u"Shift F17"},
    {61, u"Shift F18"},
    {62, u"Shift F19"},
    {77, u"Shift F2"},
    {63, u"Shift F20"},
    {78, u"Shift F3"},
    {79, u"Shift F4"},
    {80, u"Shift F5"},
    {49, u"Shift F6"},
    {50, u"Shift F7"},
    {51, u"Shift F8"},
    {52, u"Shift F9"},
    {85, u"Shift Gray Home"},
    {91, u"Shift Gray Left"},
    {88, u"Shift Gray Page Up"},
    {87, u"Shift Gray Page Down"},
    {92, u"Shift Gray Right"},
    {89, u"Shift Gray Up"},
    {71, u"Tab"},
    {69, u"Tilda Key"},
    {26, u"Up arrow"},
    {-1, u""},
};

// PC key (virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended) to emulation key.
constexpr KeyPair kKeyMap[] = {
    {0x270, 65}, {0x109, 72}, {0x272, 68}, {0x208, 30}, {0x450, 48}, {0x671, 67}, {0x8, 31}, {0x4028, 27},
    {0x28, 27}, {0x4023, 82}, {0x400D, 47}, {0x79, 15}, {0x7A, 16}, {0x7B, 17}, {0x474, 18}, {0x475, 19},
    {0x476, 20}, {0x477, 21}, {0x478, 22}, {0x479, 23}, {0x47A, 24}, {0x47B, 25}, {0x74, 75}, {0x75, 11},
    {0x76, 12}, {0x77, 13}, {0x78, 14}, {0x4024, 1}, {0x24, 1}, {0x273, 64}, {0x4024, 81}, {0x402D, 2},
    {0x2D, 2}, {0x60, 34}, {0x61, 35}, {0x62, 36}, {0x63, 37}, {0x64, 38}, {0x65, 39}, {0x66, 40},
    {0x67, 41}, {0x68, 42}, {0x69, 43}, {0x6B, 46}, {0x6E, 44}, {0x46D, 45}, {0x4025, 28}, {0x25, 28},
    {0x20D, 33}, {0xC0, 70}, {0x4022, 6}, {0x22, 6}, {0x4022, 84}, {0x4021, 83}, {0x70, 7}, {0x90, 7},
    {0x71, 8}, {0x406F, 8}, {0x72, 9}, {0x6A, 9}, {0x73, 10}, {0x6D, 10}, {0x4021, 5}, {0x21, 5},
    {0x271, 66}, {0x402E, 3}, {0x2E, 3}, {0xD, 32}, {0x4027, 29}, {0x27, 29}, {0x4023, 4}, {0x23, 4},
    {0x4128, 90}, {0x4123, 86}, {0x170, 76}, {0x179, 53}, {0x17A, 54}, {0x17B, 55}, {0x274, 56}, {0x275, 57},
    {0x276, 58}, {0x277, 59}, {0x278, 60}, {0x279, 61}, {0x27A, 62}, {0x171, 77}, {0x27B, 63}, {0x172, 78},
    {0x173, 79}, {0x174, 80}, {0x175, 49}, {0x176, 50}, {0x177, 51}, {0x178, 52}, {0x4124, 85}, {0x4125, 91},
    {0x4122, 88}, {0x4121, 87}, {0x4127, 92}, {0x4126, 89}, {0x9, 71}, {0x1C0, 69}, {0x4026, 26}, {0x26, 26},
    {0, 0},
};

// Each key once, in the order of its key names.
constexpr auto kKeyDescriptions = KeyDescriptionsOf(kKeyNames);

}  // namespace

// Hands out the bare array, so a caller walks it until the id is negative; no length goes with it.
const EmKeyListEntry* KeyNames() { return kKeyNames; }
// Ends at the pair whose PC key is 0. The order of the pairs matters where a PC key is listed
// twice: 0x4023 stands with 82 before it stands with 4, and the first pair is the one that takes
// effect. The same holds for 0x4021, 0x4022 and 0x4024, so sorting the map could change what those
// keys do.
const KeyPair* KeyMap() { return kKeyMap; }
// The span counts the closing row as well, 91 rows for 90 keys. The profile keeps only its data
// pointer, so that closing row is what tells a reader of the profile where to stop.
std::span<const VtKeyDescription> KeyDescriptions() { return kKeyDescriptions; }

}  // namespace vt::strat105

}  // namespace ql
