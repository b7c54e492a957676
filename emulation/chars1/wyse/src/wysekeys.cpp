// The Wyse keyboard: 132 emulation keys with their names in the order the
// configuration lists them, the default map from PC keys, and the default
// strings of the common keys, the character key codes and the eight-bit key
// codes.
#include "wyse/wysekeys.h"

namespace ql::wyse {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {95, u"Auxiliary Print Toggle"},
    {78, u"Backspace"},
    {92, u"Delete Character"},
    {91, u"Insert Character"},
    {152, u"Control Page Down"},
    {151, u"Control Page Up"},
    {6, u"Delete"},
    {16, u"Down Arrow"},
    {3, u"End"},
    {80, u"Enter"},
    {1, u"Escape"},
    {19, u"F1"},
    {28, u"F10"},
    {109, u"Control F10"},
    {129, u"Control Shift F10"},
    {44, u"Shift F10"},
    {29, u"F11"},
    {110, u"Control F11"},
    {130, u"Control Shift F11"},
    {45, u"Shift F11"},
    {30, u"F12"},
    {111, u"Control F12"},
    {131, u"Control Shift F12"},
    {46, u"Shift F12"},
    {31, u"F13"},
    {112, u"Control F13"},
    {132, u"Control Shift F13"},
    {47, u"Shift F13"},
    {32, u"F14"},
    {113, u"Control F14"},
    {133, u"Control Shift F14"},
    {48, u"Shift F14"},
    {33, u"F15"},
    {114, u"Control F15"},
    {134, u"Control Shift F15"},
    {49, u"Shift F15"},
    {34, u"F16"},
    {115, u"Control F16"},
    {135, u"Control Shift F16"},
    {50, u"Shift F16"},
    {100, u"Control F1"},
    {120, u"Control Shift F1"},
    {35, u"Shift F1"},
    {20, u"F2"},
    {101, u"Control F2"},
    {121, u"Control Shift F2"},
    {36, u"Shift F2"},
    {21, u"F3"},
    {102, u"Control F3"},
    {122, u"Control Shift F3"},
    {37, u"Shift F3"},
    {22, u"F4"},
    {103, u"Control F4"},
    {123, u"Control Shift F4"},
    {38, u"Shift F4"},
    {23, u"F5"},
    {104, u"Control F5"},
    {124, u"Control Shift F5"},
    {39, u"Shift F5"},
    {24, u"F6"},
    {105, u"Control F6"},
    {125, u"Control Shift F6"},
    {40, u"Shift F6"},
    {25, u"F7"},
    {106, u"Control F7"},
    {126, u"Control Shift F7"},
    {41, u"Shift F7"},
    {26, u"F8"},
    {107, u"Control F8"},
    {127, u"Control Shift F8"},
    {42, u"Shift F8"},
    {27, u"F9"},
    {108, u"Control F9"},
    {128, u"Control Shift F9"},
    {43, u"Shift F9"},
    {96, u"Hold Screen"},
    {4, u"Home"},
    {5, u"Insert"},
    {67, u"Num Pad Insert"},
    {68, u"Num Pad End"},
    {69, u"Num Pad Down Arrow"},
    {70, u"Num Pad Pg Dn "},
    {71, u"Num Pad Left Arrow"},
    {72, u"Num Pad 5 NL off"},
    {73, u"Num Pad Right Arrow"},
    {74, u"Num Pad Home"},
    {75, u"Num Pad Up Arrow"},
    {76, u"Num Pad Pg Up"},
    {77, u"Num Pad Delete"},
    {62, u"Num Pad Enter"},
    {63, u"Num Pad -"},
    {64, u"Num Pad +"},
    {65, u"Num Pad /"},
    {66, u"Num Pad *"},
    {18, u"Left Arrow"},
    {94, u"Delete Line"},
    {93, u"Insert Line"},
    {51, u"Num Pad 0"},
    {52, u"Num Pad 1"},
    {53, u"Num Pad 2"},
    {54, u"Num Pad 3"},
    {55, u"Num Pad 4"},
    {56, u"Num Pad 5"},
    {57, u"Num Pad 6"},
    {58, u"Num Pad 7"},
    {59, u"Num Pad 8"},
    {60, u"Num Pad 9"},
    {61, u"Num Pad ."},
    {88, u"Shift Num Pad Enter"},
    {90, u"Shift Num Pad -"},
    {89, u"Shift Num Pad +"},
    {11, u"Page Down"},
    {12, u"Page Up"},
    {97, u"Print"},
    {17, u"Right Arrow"},
    {98, u"Send"},
    {79, u"Shift Backspace"},
    {10, u"Shift Delete"},
    {83, u"Shift Down Arrow"},
    {7, u"Shift End"},
    {81, u"Shift Enter"},
    {2, u"Shift Escape"},
    {9, u"Shift Home"},
    {8, u"Shift Insert"},
    {84, u"Shift Left Arrow"},
    {86, u"Shift Page Up"},
    {87, u"Shift Page Down"},
    {85, u"Shift Right Arrow"},
    {14, u"Shift Tab"},
    {82, u"Shift Up Arrow"},
    {13, u"Tab"},
    {15, u"Up Arrow"},
    {-1, nullptr},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr std::array<EmKeyDescriptionEntry, kKeyCount + 1> kKeyDescriptions = [] {
  std::array<EmKeyDescriptionEntry, kKeyCount + 1> rows{};
  for (size_t i = 0; i < kKeyCount; ++i) rows[i] = {kKeyNames[i].id, u"", u"", 0, 0};
  rows[kKeyCount] = {-1, nullptr, nullptr, 0xFFFFFFFFu, 0xFFFFFFFFu};
  return rows;
}();

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Control, 0x400 Alt,
// 0x4000 extended key.
constexpr KeyPair kKeyMap[] = {
    {0x0070, 19},  // F1
    {0x0170, 35},  // Shift F1
    {0x0270, 100},  // Control F1
    {0x0370, 120},  // Control Shift F1
    {0x0071, 20},  // F2
    {0x0171, 36},  // Shift F2
    {0x0271, 101},  // Control F2
    {0x0371, 121},  // Control Shift F2
    {0x0072, 21},  // F3
    {0x0172, 37},  // Shift F3
    {0x0272, 102},  // Control F3
    {0x0372, 122},  // Control Shift F3
    {0x0073, 22},  // F4
    {0x0173, 38},  // Shift F4
    {0x0273, 103},  // Control F4
    {0x0373, 123},  // Control Shift F4
    {0x0074, 23},  // F5
    {0x0174, 39},  // Shift F5
    {0x0274, 104},  // Control F5
    {0x0374, 124},  // Control Shift F5
    {0x0075, 24},  // F6
    {0x0175, 40},  // Shift F6
    {0x0275, 105},  // Control F6
    {0x0375, 125},  // Control Shift F6
    {0x0076, 25},  // F7
    {0x0176, 41},  // Shift F7
    {0x0276, 106},  // Control F7
    {0x0376, 126},  // Control Shift F7
    {0x0077, 26},  // F8
    {0x0177, 42},  // Shift F8
    {0x0277, 107},  // Control F8
    {0x0377, 127},  // Control Shift F8
    {0x0078, 27},  // F9
    {0x0178, 43},  // Shift F9
    {0x0278, 108},  // Control F9
    {0x0378, 128},  // Control Shift F9
    {0x0079, 28},  // F10
    {0x0179, 44},  // Shift F10
    {0x0279, 109},  // Control F10
    {0x0379, 129},  // Control Shift F10
    {0x007A, 29},  // F11
    {0x017A, 45},  // Shift F11
    {0x027A, 110},  // Control F11
    {0x037A, 130},  // Control Shift F11
    {0x007B, 30},  // F12
    {0x017B, 46},  // Shift F12
    {0x027B, 111},  // Control F12
    {0x037B, 131},  // Control Shift F12
    {0x0470, 31},  // F13
    {0x0570, 47},  // Shift F13
    {0x0471, 32},  // F14
    {0x0571, 48},  // Shift F14
    {0x0472, 33},  // F15
    {0x0572, 49},  // Shift F15
    {0x0473, 34},  // F16
    {0x0573, 50},  // Shift F16
    {0x001B, 1},  // Escape
    {0x011B, 2},  // Shift Escape
    {0x0009, 13},  // Tab
    {0x0109, 14},  // Shift Tab
    {0x0008, 78},  // Backspace
    {0x0108, 79},  // Shift Backspace
    {0x000D, 80},  // Enter
    {0x010D, 81},  // Shift Enter
    {0x400D, 62},  // Num Pad Enter
    {0x410D, 88},  // Shift Num Pad Enter
    {0x4026, 15},  // Up Arrow
    {0x4126, 82},  // Shift Up Arrow
    {0x4028, 16},  // Down Arrow
    {0x4128, 83},  // Shift Down Arrow
    {0x4025, 18},  // Left Arrow
    {0x4125, 84},  // Shift Left Arrow
    {0x4027, 17},  // Right Arrow
    {0x4127, 85},  // Shift Right Arrow
    {0x4024, 4},  // Home
    {0x4424, 9},  // Shift Home
    {0x4023, 3},  // End
    {0x4423, 7},  // Shift End
    {0x402D, 5},  // Insert
    {0x442D, 8},  // Shift Insert
    {0x402E, 6},  // Delete
    {0x442E, 10},  // Shift Delete
    {0x4021, 12},  // Page Up
    {0x4022, 11},  // Page Down
    {0x4121, 86},  // Shift Page Up
    {0x4122, 87},  // Shift Page Down
    {0x4221, 151},  // Control Page Up
    {0x0221, 151},  // Control Page Up
    {0x4222, 152},  // Control Page Down
    {0x0222, 152},  // Control Page Down
    {0x002D, 67},  // Num Pad Insert
    {0x0023, 68},  // Num Pad End
    {0x0028, 69},  // Num Pad Down Arrow
    {0x0022, 70},  // Num Pad Pg Dn 
    {0x0025, 71},  // Num Pad Left Arrow
    {0x0027, 73},  // Num Pad Right Arrow
    {0x0024, 74},  // Num Pad Home
    {0x0026, 75},  // Num Pad Up Arrow
    {0x0021, 76},  // Num Pad Pg Up
    {0x002E, 77},  // Num Pad Delete
    {0x0060, 51},  // Num Pad 0
    {0x0061, 52},  // Num Pad 1
    {0x0062, 53},  // Num Pad 2
    {0x0063, 54},  // Num Pad 3
    {0x0064, 55},  // Num Pad 4
    {0x0065, 56},  // Num Pad 5
    {0x0066, 57},  // Num Pad 6
    {0x0067, 58},  // Num Pad 7
    {0x0068, 59},  // Num Pad 8
    {0x0069, 60},  // Num Pad 9
    {0x006E, 61},  // Num Pad .
    {0x0065, 72},  // Num Pad 5 NL off
    {0x006D, 63},  // Num Pad -
    {0x006B, 64},  // Num Pad +
    {0x006A, 66},  // Num Pad *
    {0x406F, 65},  // Num Pad /
    {0x046D, 90},  // Shift Num Pad -
    {0x046B, 89},  // Shift Num Pad +
    {0x426F, 91},  // Insert Character
    {0x026A, 92},  // Delete Character
    {0x446F, 93},  // Insert Line
    {0x046A, 94},  // Delete Line
    {0x0013, 96},  // Hold Screen
    {0x0413, 95},  // Auxiliary Print Toggle
    {0x0250, 97},  // Print
    {0x0253, 98},  // Send
    {0, 0},
};
static_assert(std::size(kKeyMap) == 127);

// Keys every keyboard mode sends alike.
constexpr KeyStringEntry kCommonKeys[] = {
    {1, u"\u001B"},  // Escape
    {13, u"\u0009"},  // Tab
    {78, u"\u0008"},  // Backspace
    {80, u"\u000D"},  // Enter
    {3, u"\u001BT"},  // End
    {7, u"\u001BY"},  // Shift End
    {8, u"\u001Br"},  // Shift Insert
    {11, u"\u001BK"},  // Page Down
    {12, u"\u001BJ"},  // Page Up
    {14, u"\u001BI"},  // Shift Tab
    {98, u"\u001B7"},  // Send
    {100, u"\u0080"},  // Control F1
    {101, u"\u0081"},  // Control F2
    {102, u"\u0082"},  // Control F3
    {103, u"\u0083"},  // Control F4
    {104, u"\u0084"},  // Control F5
    {105, u"\u0085"},  // Control F6
    {106, u"\u0086"},  // Control F7
    {107, u"\u0087"},  // Control F8
    {108, u"\u0088"},  // Control F9
    {109, u"\u0089"},  // Control F10
    {110, u"\u008A"},  // Control F11
    {111, u"\u008B"},  // Control F12
    {112, u""},  // Control F13
    {113, u""},  // Control F14
    {114, u""},  // Control F15
    {115, u""},  // Control F16
    {120, u"\u0090"},  // Control Shift F1
    {121, u"\u0091"},  // Control Shift F2
    {122, u"\u0092"},  // Control Shift F3
    {123, u"\u0093"},  // Control Shift F4
    {124, u"\u0094"},  // Control Shift F5
    {125, u"\u0095"},  // Control Shift F6
    {126, u"\u0096"},  // Control Shift F7
    {127, u"\u0097"},  // Control Shift F8
    {128, u"\u0098"},  // Control Shift F9
    {129, u"\u0099"},  // Control Shift F10
    {130, u"\u009A"},  // Control Shift F11
    {131, u"\u009B"},  // Control Shift F12
    {132, u""},  // Control Shift F13
    {133, u""},  // Control Shift F14
    {134, u""},  // Control Shift F15
    {135, u""},  // Control Shift F16
};

// Character key codes.
constexpr KeyStringEntry kCharacterCodeKeys[] = {
    {15, u"\u000B"},  // Up Arrow
    {16, u"\u000A"},  // Down Arrow
    {17, u"\u000C"},  // Right Arrow
    {18, u"\u0008"},  // Left Arrow
    {6, u"\u001BW"},  // Delete
    {4, u"\u001E"},  // Home
    {5, u"\u001Bq"},  // Insert
    {19, u"\u0001@\u000D"},  // F1
    {20, u"\u0001A\u000D"},  // F2
    {21, u"\u0001B\u000D"},  // F3
    {22, u"\u0001C\u000D"},  // F4
    {23, u"\u0001D\u000D"},  // F5
    {24, u"\u0001E\u000D"},  // F6
    {25, u"\u0001F\u000D"},  // F7
    {26, u"\u0001G\u000D"},  // F8
    {27, u"\u0001H\u000D"},  // F9
    {28, u"\u0001I\u000D"},  // F10
    {29, u"\u0001J\u000D"},  // F11
    {30, u"\u0001K\u000D"},  // F12
    {31, u"\u0001L\u000D"},  // F13
    {32, u"\u0001M\u000D"},  // F14
    {33, u"\u0001N\u000D"},  // F15
    {34, u"\u0001O\u000D"},  // F16
    {35, u"\u0001`\u000D"},  // Shift F1
    {36, u"\u0001a\u000D"},  // Shift F2
    {37, u"\u0001b\u000D"},  // Shift F3
    {38, u"\u0001c\u000D"},  // Shift F4
    {39, u"\u0001d\u000D"},  // Shift F5
    {40, u"\u0001e\u000D"},  // Shift F6
    {41, u"\u0001f\u000D"},  // Shift F7
    {42, u"\u0001g\u000D"},  // Shift F8
    {43, u"\u0001h\u000D"},  // Shift F9
    {44, u"\u0001i\u000D"},  // Shift F10
    {45, u"\u0001j\u000D"},  // Shift F11
    {46, u"\u0001k\u000D"},  // Shift F12
    {47, u"\u0001l\u000D"},  // Shift F13
    {48, u"\u0001m\u000D"},  // Shift F14
    {49, u"\u0001n\u000D"},  // Shift F15
    {50, u"\u0001o\u000D"},  // Shift F16
    {51, u"0"},  // Num Pad 0
    {52, u"1"},  // Num Pad 1
    {53, u"2"},  // Num Pad 2
    {54, u"3"},  // Num Pad 3
    {55, u"4"},  // Num Pad 4
    {56, u"5"},  // Num Pad 5
    {57, u"6"},  // Num Pad 6
    {58, u"7"},  // Num Pad 7
    {59, u"8"},  // Num Pad 8
    {60, u"9"},  // Num Pad 9
    {61, u"."},  // Num Pad .
    {62, u"\u000D"},  // Num Pad Enter
    {63, u"-"},  // Num Pad -
    {64, u"+"},  // Num Pad +
    {65, u"/"},  // Num Pad /
    {66, u"*"},  // Num Pad *
    {67, u"\u001Br"},  // Num Pad Insert
    {68, u"\u001BT"},  // Num Pad End
    {69, u"\u000A"},  // Num Pad Down Arrow
    {70, u"\u001BK"},  // Num Pad Pg Dn 
    {71, u"\u0008"},  // Num Pad Left Arrow
    {72, u"5"},  // Num Pad 5 NL off
    {73, u"\u000C"},  // Num Pad Right Arrow
    {74, u"\u001E"},  // Num Pad Home
    {75, u"\u000B"},  // Num Pad Up Arrow
    {76, u"\u001BJ"},  // Num Pad Pg Up
    {77, u"\u007F"},  // Num Pad Delete
    {91, u"\u001BQ"},  // Insert Character
    {92, u"\u001BW"},  // Delete Character
    {93, u"\u001BE"},  // Insert Line
    {94, u"\u001BR"},  // Delete Line
};

// Eight-bit key codes.
constexpr KeyStringEntry kEightBitKeys[] = {
    {15, u"\u00D3"},  // Up Arrow
    {16, u"\u00D2"},  // Down Arrow
    {17, u"\u00D1"},  // Right Arrow
    {18, u"\u00D0"},  // Left Arrow
    {6, u"\u00DD"},  // Delete
    {4, u"\u00D4"},  // Home
    {5, u"\u00F5"},  // Insert
    {19, u"\u0080"},  // F1
    {20, u"\u0081"},  // F2
    {21, u"\u0082"},  // F3
    {22, u"\u0083"},  // F4
    {23, u"\u0084"},  // F5
    {24, u"\u0085"},  // F6
    {25, u"\u0086"},  // F7
    {26, u"\u0087"},  // F8
    {27, u"\u0088"},  // F9
    {28, u"\u0089"},  // F10
    {29, u"\u008A"},  // F11
    {30, u"\u008B"},  // F12
    {31, u""},  // F13
    {32, u""},  // F14
    {33, u""},  // F15
    {34, u""},  // F16
    {35, u"\u0090"},  // Shift F1
    {36, u"\u0091"},  // Shift F2
    {37, u"\u0092"},  // Shift F3
    {38, u"\u0093"},  // Shift F4
    {39, u"\u0094"},  // Shift F5
    {40, u"\u0095"},  // Shift F6
    {41, u"\u0096"},  // Shift F7
    {42, u"\u0097"},  // Shift F8
    {43, u"\u0098"},  // Shift F9
    {44, u"\u0099"},  // Shift F10
    {45, u"\u009A"},  // Shift F11
    {46, u"\u009B"},  // Shift F12
    {47, u""},  // Shift F13
    {48, u""},  // Shift F14
    {49, u""},  // Shift F15
    {50, u""},  // Shift F16
    {51, u"\u00B0"},  // Num Pad 0
    {52, u"\u00B1"},  // Num Pad 1
    {53, u"\u00B2"},  // Num Pad 2
    {54, u"\u00B3"},  // Num Pad 3
    {55, u"\u00B4"},  // Num Pad 4
    {56, u"\u00B5"},  // Num Pad 5
    {57, u"\u00B6"},  // Num Pad 6
    {58, u"\u00B7"},  // Num Pad 7
    {59, u"\u00B8"},  // Num Pad 8
    {60, u"\u00B9"},  // Num Pad 9
    {61, u"\u00CE"},  // Num Pad .
    {62, u"\u00BA"},  // Num Pad Enter
    {63, u"\u00CD"},  // Num Pad -
    {67, u"\u00F5"},  // Num Pad Insert
    {68, u"\u00B1"},  // Num Pad End
    {69, u"\u00D2"},  // Num Pad Down Arrow
    {70, u"\u00B3"},  // Num Pad Pg Dn 
    {71, u"\u00D0"},  // Num Pad Left Arrow
    {72, u"\u00B5"},  // Num Pad 5 NL off
    {73, u"\u00D1"},  // Num Pad Right Arrow
    {74, u"\u00D4"},  // Num Pad Home
    {75, u"\u00D3"},  // Num Pad Up Arrow
    {76, u"\u00B9"},  // Num Pad Pg Up
    {77, u"\u00CE"},  // Num Pad Delete
};

}  // namespace

std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const KeyPair> KeyMap() { return kKeyMap; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> CommonKeyStrings() { return kCommonKeys; }
std::span<const KeyStringEntry> CharacterCodeKeyStrings() { return kCharacterCodeKeys; }
std::span<const KeyStringEntry> EightBitKeyStrings() { return kEightBitKeys; }

}  // namespace ql::wyse
