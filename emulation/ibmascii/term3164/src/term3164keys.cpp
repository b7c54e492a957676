// The IBM 3164 keyboard's tables: the 117 emulation keys with their names
// in the order a key-map editor lists them, the default map from PC keys,
// and the three default key-string tables.
#include "term3164/term3164keys.h"

#include <algorithm>
#include <iterator>

namespace ql::term3164 {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {37, u"Alt Cursor"},
    {3, u"Backspace"},
    {20, u"Backtab"},
    {25, u"Break"},
    {31, u"Cancel"},
    {14, u"Clear"},
    {2, u"Def F"},
    {12, u"Del"},
    {17, u"Delete Char"},
    {18, u"Delete Line"},
    {29, u"Down Arrow"},
    {45, u"Enter"},
    {23, u"Erase EOF"},
    {24, u"Erase EOP"},
    {15, u"Erase Input"},
    {1, u"Escape"},
    {84, u"F1"},
    {93, u"F10"},
    {94, u"F11"},
    {95, u"F12"},
    {96, u"F13"},
    {97, u"F14"},
    {98, u"F15"},
    {99, u"F16"},
    {100, u"F17"},
    {101, u"F18"},
    {102, u"F19"},
    {85, u"F2"},
    {103, u"F20"},
    {104, u"F21"},
    {105, u"F22"},
    {106, u"F23"},
    {107, u"F24"},
    {86, u"F3"},
    {87, u"F4"},
    {88, u"F5"},
    {89, u"F6"},
    {90, u"F7"},
    {91, u"F8"},
    {92, u"F9"},
    {16, u"Hold"},
    {11, u"Cursor Home"},
    {8, u"Insert Char"},
    {9, u"Insert Line"},
    {36, u"Jump"},
    {108, u"0"},
    {109, u"1"},
    {110, u"2"},
    {111, u"3"},
    {112, u"4"},
    {113, u"5"},
    {114, u"6"},
    {115, u"7"},
    {116, u"8"},
    {117, u"9"},
    {61, u"Line Draw 0"},
    {62, u"Line Draw 1"},
    {63, u"Line Draw 2"},
    {64, u"Line Draw 3"},
    {65, u"Line Draw 4"},
    {66, u"Line Draw 5"},
    {67, u"Line Draw 6"},
    {68, u"Line Draw 7"},
    {69, u"Line Draw 8"},
    {70, u"Line Draw 9"},
    {71, u"Line Draw ,"},
    {60, u"Line Draw ."},
    {34, u"Left Arrow"},
    {6, u"LF"},
    {4, u"Line Draw"},
    {48, u"Local"},
    {40, u"Msg"},
    {50, u"Num Pad 0"},
    {51, u"Num Pad 1"},
    {52, u"Num Pad 2"},
    {53, u"Num Pad 3"},
    {54, u"Num Pad 4"},
    {55, u"Num Pad 5"},
    {56, u"Num Pad 6"},
    {57, u"Num Pad 7"},
    {58, u"Num Pad 8"},
    {59, u"Num Pad 9"},
    {49, u"Num Pad ."},
    {38, u"Prg att key 1"},
    {41, u"Prg att key 2"},
    {44, u"Prg att key 3"},
    {39, u"Page"},
    {10, u"Print"},
    {13, u"Print Line"},
    {22, u"Print Msg"},
    {28, u"Reset"},
    {5, u"Return"},
    {32, u"Right Arrow"},
    {21, u"Send"},
    {42, u"Send Line"},
    {73, u"Shift Line Draw 0"},
    {74, u"Shift Line Draw 1"},
    {75, u"Shift Line Draw 2"},
    {76, u"Shift Line Draw 3"},
    {77, u"Shift Line Draw 4"},
    {78, u"Shift Line Draw 5"},
    {79, u"Shift Line Draw 6"},
    {80, u"Shift Line Draw 7"},
    {81, u"Shift Line Draw 8"},
    {82, u"Shift Line Draw 9"},
    {83, u"Shift Line Draw ,"},
    {72, u"Shift Line Draw ."},
    {43, u"Send Msg"},
    {47, u"Subscript"},
    {46, u"Superscript"},
    {7, u"Tab"},
    {19, u"Trace"},
    {26, u"Up Arrow"},
    {30, u"Window DOWN"},
    {35, u"Window LEFT"},
    {33, u"Window RIGHT"},
    {27, u"Window UP"},
    {-1, nullptr},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr std::array<EmKeyDescriptionEntry, kKeyCount + 1> kKeyDescriptions = [] {
  std::array<EmKeyDescriptionEntry, kKeyCount + 1> rows{};
  for (size_t i = 0; i < kKeyCount; ++i) rows[i] = {kKeyNames[i].id, u"", u"", 0, 0};
  rows[kKeyCount] = {-1, nullptr, nullptr, 0xFFFFFFFF, 0xFFFFFFFF};
  return rows;
}();

// The grey keys and the pad Enter are extended (0x4000); 0x100 Shift,
// 0x200 Ctrl, 0x400 Alt.
constexpr KeyPair kKeyMap[] = {
    {0x0070, 84},  // F1
    {0x0071, 85},  // F2
    {0x0072, 86},  // F3
    {0x0073, 87},  // F4
    {0x0074, 88},  // F5
    {0x0075, 89},  // F6
    {0x0076, 90},  // F7
    {0x0077, 91},  // F8
    {0x0078, 92},  // F9
    {0x0079, 93},  // F10
    {0x007A, 94},  // F11
    {0x007B, 95},  // F12
    {0x0170, 96},  // Shift F1
    {0x0171, 97},  // Shift F2
    {0x0172, 98},  // Shift F3
    {0x0173, 99},  // Shift F4
    {0x0174, 100},  // Shift F5
    {0x0175, 101},  // Shift F6
    {0x0176, 102},  // Shift F7
    {0x0177, 103},  // Shift F8
    {0x0178, 104},  // Shift F9
    {0x0179, 105},  // Shift F10
    {0x017A, 106},  // Shift F11
    {0x017B, 107},  // Shift F12
    {0x0030, 108},  // 0
    {0x0031, 109},  // 1
    {0x0032, 110},  // 2
    {0x0033, 111},  // 3
    {0x0034, 112},  // 4
    {0x0035, 113},  // 5
    {0x0036, 114},  // 6
    {0x0037, 115},  // 7
    {0x0038, 116},  // 8
    {0x0039, 117},  // 9
    {0x0060, 50},  // pad 0
    {0x0061, 51},  // pad 1
    {0x0062, 52},  // pad 2
    {0x0063, 53},  // pad 3
    {0x0064, 54},  // pad 4
    {0x0065, 55},  // pad 5
    {0x0066, 56},  // pad 6
    {0x0067, 57},  // pad 7
    {0x0068, 58},  // pad 8
    {0x0069, 59},  // pad 9
    {0x006E, 49},  // pad .
    {0x0260, 73},  // Ctrl pad 0
    {0x0261, 74},  // Ctrl pad 1
    {0x0262, 75},  // Ctrl pad 2
    {0x0263, 76},  // Ctrl pad 3
    {0x0264, 77},  // Ctrl pad 4
    {0x0265, 78},  // Ctrl pad 5
    {0x0266, 79},  // Ctrl pad 6
    {0x0267, 80},  // Ctrl pad 7
    {0x0268, 81},  // Ctrl pad 8
    {0x0269, 82},  // Ctrl pad 9
    {0x026E, 72},  // Ctrl pad .
    {0x026B, 83},  // Ctrl pad +
    {0x002D, 61},  // pad Insert (Num Lock off)
    {0x0023, 62},  // pad End (Num Lock off)
    {0x0028, 63},  // pad Down (Num Lock off)
    {0x0022, 64},  // pad PgDn (Num Lock off)
    {0x0025, 65},  // pad Left (Num Lock off)
    {0x000C, 66},  // pad Clear (Num Lock off)
    {0x0027, 67},  // pad Right (Num Lock off)
    {0x0024, 68},  // pad Home (Num Lock off)
    {0x0026, 69},  // pad Up (Num Lock off)
    {0x0021, 70},  // pad PgUp (Num Lock off)
    {0x002E, 60},  // pad Delete
    {0x006B, 71},  // pad +
    {0x001B, 1},  // Escape
    {0x0008, 3},  // Backspace
    {0x0009, 7},  // Tab
    {0x000D, 5},  // Return
    {0x4026, 26},  // Up
    {0x4028, 29},  // Down
    {0x4025, 34},  // Left
    {0x4027, 32},  // Right
    {0x4024, 11},  // Home
    {0x402D, 8},  // Insert
    {0x402E, 17},  // Delete
    {0x4023, 20},  // End
    {0x4021, 14},  // PgUp
    {0x4022, 23},  // PgDn
    {0x400D, 45},  // pad Enter
    {0x406F, 36},  // pad /
    {0x4226, 27},  // Ctrl Up
    {0x4228, 30},  // Ctrl Down
    {0x4225, 35},  // Ctrl Left
    {0x4227, 33},  // Ctrl Right
    {0x4224, 12},  // Ctrl Home
    {0x422E, 18},  // Ctrl Delete
    {0x4223, 21},  // Ctrl End
    {0x4221, 15},  // Ctrl PgUp
    {0x4222, 24},  // Ctrl PgDn
    {0x420D, 46},  // Ctrl pad Enter
    {0x426F, 37},  // Ctrl pad /
    {0x442D, 10},  // Alt Insert
    {0x4424, 13},  // Alt Home
    {0x4423, 22},  // Alt End
    {0x442E, 19},  // Alt Delete
    {0x4426, 28},  // Alt Up
    {0x4428, 31},  // Alt Down
    {0x4421, 16},  // Alt PgUp
    {0x4422, 25},  // Alt PgDn
    {0x440D, 47},  // Alt pad Enter
    {0x446F, 38},  // Alt pad /
    {0x040D, 6},  // Alt Return
    {0x0408, 4},  // Alt Backspace
    {0x041B, 2},  // Alt Escape
    {0x042D, 9},  // Alt pad Insert
    {0x046B, 48},  // Alt pad +
    {0x006A, 39},  // pad *
    {0x026A, 40},  // Ctrl pad *
    {0x046A, 41},  // Alt pad *
    {0x006D, 42},  // pad -
    {0x026D, 43},  // Ctrl pad -
    {0x046D, 44},  // Alt pad -
    {0, 0},
};
static_assert(std::size(kKeyMap) == kKeyCount + 1);

// A final space stands for the turnaround character, which the settings
// put there.
constexpr KeyStringEntry kBaseKeys[] = {
    {49, u"."},  // Num Pad .
    {50, u"0"},  // Num Pad 0
    {51, u"1"},  // Num Pad 1
    {52, u"2"},  // Num Pad 2
    {53, u"3"},  // Num Pad 3
    {54, u"4"},  // Num Pad 4
    {55, u"5"},  // Num Pad 5
    {56, u"6"},  // Num Pad 6
    {57, u"7"},  // Num Pad 7
    {58, u"8"},  // Num Pad 8
    {59, u"9"},  // Num Pad 9
    {108, u"0"},  // 0
    {109, u"1"},  // 1
    {110, u"2"},  // 2
    {111, u"3"},  // 3
    {112, u"4"},  // 4
    {113, u"5"},  // 5
    {114, u"6"},  // 6
    {115, u"7"},  // 7
    {116, u"8"},  // 8
    {117, u"9"},  // 9
    {26, u"\u001BA"},  // Up Arrow
    {29, u"\u001BB"},  // Down Arrow
    {32, u"\u001BC"},  // Right Arrow
    {34, u"\u001BD"},  // Left Arrow
    {27, u"\u001B A"},  // Window UP
    {30, u"\u001B B"},  // Window DOWN
    {33, u"\u001B C"},  // Window RIGHT
    {35, u"\u001B D"},  // Window LEFT
    {11, u"\u001BH"},  // Cursor Home
    {3, u"\u0008"},  // Backspace
    {7, u"\u0009"},  // Tab
    {20, u"\u001B2"},  // Backtab
    {12, u"\u007F"},  // Del
    {1, u"\u001B"},  // Escape
    {6, u"\u000A"},  // LF
    {36, u"\u001B\u0022A"},  // Jump
    {39, u"\u001B!A"},  // Page
    {28, u"\u001B!z"},  // Reset
    {25, u" "},  // Break
    {23, u"\u001BI"},  // Erase EOF
    {24, u"\u001BJ"},  // Erase EOP
    {15, u"\u001BK"},  // Erase Input
    {18, u"\u001BO"},  // Delete Line
    {17, u"\u001BQ"},  // Delete Char
    {9, u"\u001BN"},  // Insert Line
    {14, u"\u001BL "},  // Clear
    {43, u"\u001B 8 "},  // Send Msg
    {13, u"\u001BU "},  // Print Line
    {22, u"\u001BV "},  // Print Msg
    {38, u"\u001B!m "},  // Prg att key 1
    {41, u"\u001B!n "},  // Prg att key 2
    {44, u"\u001B!o "},  // Prg att key 3
    {84, u"\u001Ba "},  // F1
    {85, u"\u001Bb "},  // F2
    {86, u"\u001Bc "},  // F3
    {87, u"\u001Bd "},  // F4
    {88, u"\u001Be "},  // F5
    {89, u"\u001Bf "},  // F6
    {90, u"\u001Bg "},  // F7
    {91, u"\u001Bh "},  // F8
    {92, u"\u001Bi "},  // F9
    {93, u"\u001Bj "},  // F10
    {94, u"\u001Bk "},  // F11
    {95, u"\u001Bl "},  // F12
    {96, u"\u001B!a "},  // F13
    {97, u"\u001B!b "},  // F14
    {98, u"\u001B!c "},  // F15
    {99, u"\u001B!d "},  // F16
    {100, u"\u001B!e "},  // F17
    {101, u"\u001B!f "},  // F18
    {102, u"\u001B!g "},  // F19
    {103, u"\u001B!h "},  // F20
    {104, u"\u001B!i "},  // F21
    {105, u"\u001B!j "},  // F22
    {106, u"\u001B!k "},  // F23
    {107, u"\u001B!l "},  // F24
    {19, u""},  // Trace
    {16, u""},  // Hold
    {37, u""},  // Alt Cursor
    {40, u""},  // Msg
    {2, u""},  // Def F
    {31, u""},  // Cancel
    {46, u""},  // Superscript
    {47, u""},  // Subscript
    {4, u""},  // Line Draw
    {10, u""},  // Print
    {8, u""},  // Insert Char
    {5, u""},  // Return
    {45, u""},  // Enter
    {21, u""},  // Send
    {42, u""},  // Send Line
};
static_assert(std::size(kBaseKeys) == 92);

constexpr KeyStringEntry kLineDrawDigitKeys[] = {
    {60, u"."},  // Line Draw .
    {61, u"0"},  // Line Draw 0
    {62, u"1"},  // Line Draw 1
    {63, u"2"},  // Line Draw 2
    {64, u"3"},  // Line Draw 3
    {65, u"4"},  // Line Draw 4
    {66, u"5"},  // Line Draw 5
    {67, u"6"},  // Line Draw 6
    {68, u"7"},  // Line Draw 7
    {69, u"8"},  // Line Draw 8
    {70, u"9"},  // Line Draw 9
    {71, u","},  // Line Draw ,
    {72, u"."},  // Shift Line Draw .
    {73, u"0"},  // Shift Line Draw 0
    {74, u"1"},  // Shift Line Draw 1
    {75, u"2"},  // Shift Line Draw 2
    {76, u"3"},  // Shift Line Draw 3
    {77, u"4"},  // Shift Line Draw 4
    {78, u"5"},  // Shift Line Draw 5
    {79, u"6"},  // Shift Line Draw 6
    {80, u"7"},  // Shift Line Draw 7
    {81, u"8"},  // Shift Line Draw 8
    {82, u"9"},  // Shift Line Draw 9
    {83, u","},  // Shift Line Draw ,
};
static_assert(std::size(kLineDrawDigitKeys) == 24);

// The line-drawing characters of the 3164 set; the session's character
// map gives the host their codes.
constexpr KeyStringEntry kLineDrawKeys[] = {
    {60, u"\u00BF"},  // Line Draw .
    {61, u"\u00BD"},  // Line Draw 0
    {62, u"\u00ED"},  // Line Draw 1
    {63, u"\u00F6"},  // Line Draw 2
    {64, u"\u00EA"},  // Line Draw 3
    {65, u"\u00F4"},  // Line Draw 4
    {66, u"\u00EE"},  // Line Draw 5
    {67, u"\u00F5"},  // Line Draw 6
    {68, u"\u00EC"},  // Line Draw 7
    {69, u"\u00F7"},  // Line Draw 8
    {70, u"\u00EB"},  // Line Draw 9
    {71, u"\u00F1"},  // Line Draw ,
    {72, u"\u00BE"},  // Shift Line Draw .
    {73, u"\u00BC"},  // Shift Line Draw 0
    {74, u"\u00FC"},  // Shift Line Draw 1
    {75, u"\u00F2"},  // Shift Line Draw 2
    {76, u"\u00FB"},  // Shift Line Draw 3
    {77, u"\u00EF"},  // Shift Line Draw 4
    {78, u"\u00FE"},  // Shift Line Draw 5
    {79, u"\u00F0"},  // Shift Line Draw 6
    {80, u"\u00FD"},  // Shift Line Draw 7
    {81, u"\u00F3"},  // Shift Line Draw 8
    {82, u"\u00FA"},  // Shift Line Draw 9
    {83, u"\u00F8"},  // Shift Line Draw ,
};
static_assert(std::size(kLineDrawKeys) == 24);

}  // namespace

std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const KeyPair> KeyMap() { return kKeyMap; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> BaseKeyStrings() { return kBaseKeys; }
std::span<const KeyStringEntry> LineDrawDigitKeyStrings() { return kLineDrawDigitKeys; }
std::span<const KeyStringEntry> LineDrawKeyStrings() { return kLineDrawKeys; }

}  // namespace ql::term3164
