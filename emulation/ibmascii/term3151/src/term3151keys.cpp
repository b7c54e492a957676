// The IBM 3151 keyboard's tables: the 125 emulation keys with their names
// in the order a key-map editor lists them, the default map from PC keys,
// and the three default key-string tables.
#include "term3151/term3151keys.h"

#include <iterator>

namespace ql::term3151 {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {110, u"Alt Cursor"},
    {3, u"Backspace"},
    {9, u"Backtab"},
    {15, u"Break"},
    {106, u"Cancel"},
    {20, u"Clear"},
    {2, u"Def F"},
    {19, u"Del"},
    {22, u"Delete Char"},
    {23, u"Delete Line"},
    {27, u"Down Arrow"},
    {7, u"Enter"},
    {24, u"Erase EOF"},
    {25, u"Erase EOP"},
    {21, u"Erase Input"},
    {1, u"Escape"},
    {69, u"F1"},
    {78, u"F10"},
    {79, u"F11"},
    {80, u"F12"},
    {81, u"F13"},
    {82, u"F14"},
    {83, u"F15"},
    {84, u"F16"},
    {85, u"F17"},
    {86, u"F18"},
    {87, u"F19"},
    {70, u"F2"},
    {88, u"F20"},
    {89, u"F21"},
    {90, u"F22"},
    {91, u"F23"},
    {92, u"F24"},
    {93, u"F25"},
    {94, u"F26"},
    {95, u"F27"},
    {96, u"F28"},
    {97, u"F29"},
    {71, u"F3"},
    {98, u"F30"},
    {99, u"F31"},
    {100, u"F32"},
    {101, u"F33"},
    {102, u"F34"},
    {103, u"F35"},
    {104, u"F36"},
    {72, u"F4"},
    {73, u"F5"},
    {74, u"F6"},
    {75, u"F7"},
    {76, u"F8"},
    {77, u"F9"},
    {14, u"Hold"},
    {18, u"Cursor Home"},
    {16, u"Insert Char"},
    {17, u"Insert Line"},
    {109, u"Jump"},
    {120, u"0"},
    {121, u"1"},
    {122, u"2"},
    {123, u"3"},
    {124, u"4"},
    {125, u"5"},
    {126, u"6"},
    {127, u"7"},
    {128, u"8"},
    {129, u"9"},
    {46, u"Line Draw 0"},
    {47, u"Line Draw 1"},
    {48, u"Line Draw 2"},
    {49, u"Line Draw 3"},
    {50, u"Line Draw 4"},
    {51, u"Line Draw 5"},
    {52, u"Line Draw 6"},
    {53, u"Line Draw 7"},
    {54, u"Line Draw 8"},
    {55, u"Line Draw 9"},
    {56, u"Line Draw ,"},
    {45, u"Line Draw ."},
    {29, u"Left Arrow"},
    {6, u"LF"},
    {4, u"Line Draw"},
    {119, u"Local"},
    {111, u"Msg"},
    {35, u"Num Pad 0"},
    {36, u"Num Pad 1"},
    {37, u"Num Pad 2"},
    {38, u"Num Pad 3"},
    {39, u"Num Pad 4"},
    {40, u"Num Pad 5"},
    {41, u"Num Pad 6"},
    {42, u"Num Pad 7"},
    {43, u"Num Pad 8"},
    {44, u"Num Pad 9"},
    {34, u"Num Pad ."},
    {116, u"Prg att key 1"},
    {117, u"Prg att key 2"},
    {118, u"Prg att key 3"},
    {10, u"Print"},
    {12, u"Print Line"},
    {13, u"Print Msg"},
    {105, u"Reset"},
    {5, u"Return"},
    {28, u"Right Arrow"},
    {107, u"Send"},
    {112, u"Send Line"},
    {58, u"Shift Line Draw 0"},
    {59, u"Shift Line Draw 1"},
    {60, u"Shift Line Draw 2"},
    {61, u"Shift Line Draw 3"},
    {62, u"Shift Line Draw 4"},
    {63, u"Shift Line Draw 5"},
    {64, u"Shift Line Draw 6"},
    {65, u"Shift Line Draw 7"},
    {66, u"Shift Line Draw 8"},
    {67, u"Shift Line Draw 9"},
    {68, u"Shift Line Draw ,"},
    {57, u"Shift Line Draw ."},
    {108, u"Shift PRINT"},
    {113, u"Send Msg"},
    {115, u"Subscript"},
    {114, u"Superscript"},
    {8, u"Tab"},
    {11, u"Trace"},
    {26, u"Up Arrow"},
    {-1, nullptr},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = [] {
  auto rows = EmptyKeyDescriptions(kKeyNames);
  rows[kKeyCount] = {-1, nullptr, nullptr, 0xFFFFFFFF, 0xFFFFFFFF};
  return rows;
}();

// The grey keys and the pad Enter are extended (0x4000); 0x100 Shift,
// 0x200 Ctrl, 0x400 Alt.
constexpr KeyPair kKeyMap[] = {
    {0x0070, 69},  // F1
    {0x0071, 70},  // F2
    {0x0072, 71},  // F3
    {0x0073, 72},  // F4
    {0x0074, 73},  // F5
    {0x0075, 74},  // F6
    {0x0076, 75},  // F7
    {0x0077, 76},  // F8
    {0x0078, 77},  // F9
    {0x0079, 78},  // F10
    {0x007A, 79},  // F11
    {0x007B, 80},  // F12
    {0x0170, 81},  // Shift F1
    {0x0171, 82},  // Shift F2
    {0x0172, 83},  // Shift F3
    {0x0173, 84},  // Shift F4
    {0x0174, 85},  // Shift F5
    {0x0175, 86},  // Shift F6
    {0x0176, 87},  // Shift F7
    {0x0177, 88},  // Shift F8
    {0x0178, 89},  // Shift F9
    {0x0179, 90},  // Shift F10
    {0x017A, 91},  // Shift F11
    {0x017B, 92},  // Shift F12
    {0x0370, 93},  // Shift Ctrl F1
    {0x0371, 94},  // Shift Ctrl F2
    {0x0372, 95},  // Shift Ctrl F3
    {0x0373, 96},  // Shift Ctrl F4
    {0x0374, 97},  // Shift Ctrl F5
    {0x0375, 98},  // Shift Ctrl F6
    {0x0376, 99},  // Shift Ctrl F7
    {0x0377, 100},  // Shift Ctrl F8
    {0x0378, 101},  // Shift Ctrl F9
    {0x0379, 102},  // Shift Ctrl F10
    {0x037A, 103},  // Shift Ctrl F11
    {0x037B, 104},  // Shift Ctrl F12
    {0x0270, 105},  // Ctrl F1
    {0x0271, 107},  // Ctrl F2
    {0x0272, 109},  // Ctrl F3
    {0x0273, 111},  // Ctrl F4
    {0x0274, 112},  // Ctrl F5
    {0x0275, 114},  // Ctrl F6
    {0x0276, 116},  // Ctrl F7
    {0x0277, 118},  // Ctrl F8
    {0x0470, 106},  // Alt F1
    {0x0471, 108},  // Alt F2
    {0x0472, 110},  // Alt F3
    {0x0474, 113},  // Alt F5
    {0x0475, 115},  // Alt F6
    {0x0476, 117},  // Alt F7
    {0x0477, 119},  // Alt F8
    {0x0250, 10},  // Ctrl P
    {0x0246, 2},  // Ctrl F
    {0x0013, 14},  // Pause
    {0x001B, 1},  // Escape
    {0x0008, 3},  // Backspace
    {0x0009, 8},  // Tab
    {0x0109, 9},  // Shift Tab
    {0x000D, 5},  // Return
    {0x040D, 6},  // Alt Return
    {0x0408, 4},  // Alt Backspace
    {0x4026, 26},  // Up
    {0x4028, 27},  // Down
    {0x4025, 29},  // Left
    {0x4027, 28},  // Right
    {0x4024, 18},  // Home
    {0x402D, 16},  // Insert
    {0x402E, 22},  // Delete
    {0x4021, 20},  // PgUp
    {0x4022, 24},  // PgDn
    {0x400D, 7},  // pad Enter
    {0x4424, 19},  // Alt Home
    {0x442D, 17},  // Alt Insert
    {0x442E, 23},  // Alt Delete
    {0x4421, 21},  // Alt PgUp
    {0x4422, 25},  // Alt PgDn
    {0x4224, 12},  // Ctrl Home
    {0x4223, 13},  // Ctrl End
    {0x422E, 11},  // Ctrl Delete
    {0x4222, 15},  // Ctrl PgDn
    {0x0030, 120},  // 0
    {0x0031, 121},  // 1
    {0x0032, 122},  // 2
    {0x0033, 123},  // 3
    {0x0034, 124},  // 4
    {0x0035, 125},  // 5
    {0x0036, 126},  // 6
    {0x0037, 127},  // 7
    {0x0038, 128},  // 8
    {0x0039, 129},  // 9
    {0x0060, 35},  // pad 0
    {0x0061, 36},  // pad 1
    {0x0062, 37},  // pad 2
    {0x0063, 38},  // pad 3
    {0x0064, 39},  // pad 4
    {0x0065, 40},  // pad 5
    {0x0066, 41},  // pad 6
    {0x0067, 42},  // pad 7
    {0x0068, 43},  // pad 8
    {0x0069, 44},  // pad 9
    {0x006E, 34},  // pad .
    {0x002D, 46},  // pad Insert (Num Lock off)
    {0x0023, 47},  // pad End (Num Lock off)
    {0x0028, 48},  // pad Down (Num Lock off)
    {0x0022, 49},  // pad PgDn (Num Lock off)
    {0x0025, 50},  // pad Left (Num Lock off)
    {0x000C, 51},  // pad Clear (Num Lock off)
    {0x0027, 52},  // pad Right (Num Lock off)
    {0x0024, 53},  // pad Home (Num Lock off)
    {0x0026, 54},  // pad Up (Num Lock off)
    {0x0021, 55},  // pad PgUp (Num Lock off)
    {0x002E, 45},  // pad Delete
    {0x006B, 56},  // pad +
    {0x0260, 58},  // Ctrl pad 0
    {0x0261, 59},  // Ctrl pad 1
    {0x0262, 60},  // Ctrl pad 2
    {0x0263, 61},  // Ctrl pad 3
    {0x0264, 62},  // Ctrl pad 4
    {0x0265, 63},  // Ctrl pad 5
    {0x0266, 64},  // Ctrl pad 6
    {0x0267, 65},  // Ctrl pad 7
    {0x0268, 66},  // Ctrl pad 8
    {0x0269, 67},  // Ctrl pad 9
    {0x026E, 57},  // Ctrl pad .
    {0x026B, 68},  // Ctrl pad +
    {0, 0},
};
static_assert(std::size(kKeyMap) == kKeyCount + 1);

// A final space stands for the turnaround character, which the settings
// put there.
constexpr KeyStringEntry kBaseKeys[] = {
    {34, u"."},  // Num Pad .
    {35, u"0"},  // Num Pad 0
    {36, u"1"},  // Num Pad 1
    {37, u"2"},  // Num Pad 2
    {38, u"3"},  // Num Pad 3
    {39, u"4"},  // Num Pad 4
    {40, u"5"},  // Num Pad 5
    {41, u"6"},  // Num Pad 6
    {42, u"7"},  // Num Pad 7
    {43, u"8"},  // Num Pad 8
    {44, u"9"},  // Num Pad 9
    {120, u"0"},  // 0
    {121, u"1"},  // 1
    {122, u"2"},  // 2
    {123, u"3"},  // 3
    {124, u"4"},  // 4
    {125, u"5"},  // 5
    {126, u"6"},  // 6
    {127, u"7"},  // 7
    {128, u"8"},  // 8
    {129, u"9"},  // 9
    {26, u"\u001BA"},  // Up Arrow
    {27, u"\u001BB"},  // Down Arrow
    {28, u"\u001BC"},  // Right Arrow
    {29, u"\u001BD"},  // Left Arrow
    {18, u"\u001BH"},  // Cursor Home
    {3, u"\u0008"},  // Backspace
    {8, u"\u0009"},  // Tab
    {9, u"\u001B2"},  // Backtab
    {19, u"\u007F"},  // Del
    {1, u"\u001B"},  // Escape
    {6, u"\u000A"},  // LF
    {109, u"\u001B\u0022A"},  // Jump
    {15, u" "},  // Break
    {24, u"\u001BI"},  // Erase EOF
    {25, u"\u001BJ"},  // Erase EOP
    {21, u"\u001BK"},  // Erase Input
    {23, u"\u001BO"},  // Delete Line
    {22, u"\u001BQ"},  // Delete Char
    {17, u"\u001BN"},  // Insert Line
    {20, u"\u001BL "},  // Clear
    {113, u"\u001B 8 "},  // Send Msg
    {10, u"\u001BW "},  // Print
    {108, u"\u001B W "},  // Shift PRINT
    {12, u"\u001BU "},  // Print Line
    {13, u"\u001BV "},  // Print Msg
    {105, u"\u001B!z "},  // Reset
    {116, u"\u001B!m "},  // Prg att key 1
    {117, u"\u001B!n "},  // Prg att key 2
    {118, u"\u001B!o "},  // Prg att key 3
    {69, u"\u001Ba "},  // F1
    {70, u"\u001Bb "},  // F2
    {71, u"\u001Bc "},  // F3
    {72, u"\u001Bd "},  // F4
    {73, u"\u001Be "},  // F5
    {74, u"\u001Bf "},  // F6
    {75, u"\u001Bg "},  // F7
    {76, u"\u001Bh "},  // F8
    {77, u"\u001Bi "},  // F9
    {78, u"\u001Bj "},  // F10
    {79, u"\u001Bk "},  // F11
    {80, u"\u001Bl "},  // F12
    {81, u"\u001B!a "},  // F13
    {82, u"\u001B!b "},  // F14
    {83, u"\u001B!c "},  // F15
    {84, u"\u001B!d "},  // F16
    {85, u"\u001B!e "},  // F17
    {86, u"\u001B!f "},  // F18
    {87, u"\u001B!g "},  // F19
    {88, u"\u001B!h "},  // F20
    {89, u"\u001B!i "},  // F21
    {90, u"\u001B!j "},  // F22
    {91, u"\u001B!k "},  // F23
    {92, u"\u001B!l "},  // F24
    {93, u"\u001B\u0022a "},  // F25
    {94, u"\u001B\u0022b "},  // F26
    {95, u"\u001B\u0022c "},  // F27
    {96, u"\u001B\u0022d "},  // F28
    {97, u"\u001B\u0022e "},  // F29
    {98, u"\u001B\u0022f "},  // F30
    {99, u"\u001B\u0022g "},  // F31
    {100, u"\u001B\u0022h "},  // F32
    {101, u"\u001B\u0022i "},  // F33
    {102, u"\u001B\u0022j "},  // F34
    {103, u"\u001B\u0022k "},  // F35
    {104, u"\u001B\u0022l "},  // F36
    {16, u"\u001BP \u0008"},  // Insert Char
    {107, u"\u001B8 "},  // Send
    {112, u"\u001B!8 "},  // Send Line
    {119, u""},  // Local
    {11, u""},  // Trace
    {14, u""},  // Hold
    {110, u""},  // Alt Cursor
    {111, u""},  // Msg
    {2, u""},  // Def F
    {106, u""},  // Cancel
    {114, u""},  // Superscript
    {115, u""},  // Subscript
    {4, u""},  // Line Draw
    {5, u""},  // Return
    {7, u""},  // Enter
};
static_assert(std::size(kBaseKeys) == 101);

constexpr KeyStringEntry kLineDrawDigitKeys[] = {
    {45, u"."},  // Line Draw .
    {46, u"0"},  // Line Draw 0
    {47, u"1"},  // Line Draw 1
    {48, u"2"},  // Line Draw 2
    {49, u"3"},  // Line Draw 3
    {50, u"4"},  // Line Draw 4
    {51, u"5"},  // Line Draw 5
    {52, u"6"},  // Line Draw 6
    {53, u"7"},  // Line Draw 7
    {54, u"8"},  // Line Draw 8
    {55, u"9"},  // Line Draw 9
    {56, u","},  // Line Draw ,
    {57, u"."},  // Shift Line Draw .
    {58, u"0"},  // Shift Line Draw 0
    {59, u"1"},  // Shift Line Draw 1
    {60, u"2"},  // Shift Line Draw 2
    {61, u"3"},  // Shift Line Draw 3
    {62, u"4"},  // Shift Line Draw 4
    {63, u"5"},  // Shift Line Draw 5
    {64, u"6"},  // Shift Line Draw 6
    {65, u"7"},  // Shift Line Draw 7
    {66, u"8"},  // Shift Line Draw 8
    {67, u"9"},  // Shift Line Draw 9
    {68, u","},  // Shift Line Draw ,
};
static_assert(std::size(kLineDrawDigitKeys) == 24);

// The line-drawing codes DRAW sends; the session's character map gives
// the host their codes.
constexpr KeyStringEntry kLineDrawKeys[] = {
    {45, u"\u00BF"},  // Line Draw .
    {46, u"\u00BD"},  // Line Draw 0
    {47, u"\u00ED"},  // Line Draw 1
    {48, u"\u00F6"},  // Line Draw 2
    {49, u"\u00EA"},  // Line Draw 3
    {50, u"\u00F4"},  // Line Draw 4
    {51, u"\u00EE"},  // Line Draw 5
    {52, u"\u00F5"},  // Line Draw 6
    {53, u"\u00EC"},  // Line Draw 7
    {54, u"\u00F7"},  // Line Draw 8
    {55, u"\u00EB"},  // Line Draw 9
    {56, u"\u00F1"},  // Line Draw ,
    {57, u"\u00BE"},  // Shift Line Draw .
    {58, u"\u00BC"},  // Shift Line Draw 0
    {59, u"\u00FC"},  // Shift Line Draw 1
    {60, u"\u00F2"},  // Shift Line Draw 2
    {61, u"\u00FB"},  // Shift Line Draw 3
    {62, u"\u00EF"},  // Shift Line Draw 4
    {63, u"\u00FE"},  // Shift Line Draw 5
    {64, u"\u00F0"},  // Shift Line Draw 6
    {65, u"\u00FD"},  // Shift Line Draw 7
    {66, u"\u00F3"},  // Shift Line Draw 8
    {67, u"\u00FA"},  // Shift Line Draw 9
    {68, u"\u00F8"},  // Shift Line Draw ,
};
static_assert(std::size(kLineDrawKeys) == 24);

}  // namespace

std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const KeyPair> KeyMap() { return kKeyMap; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> BaseKeyStrings() { return kBaseKeys; }
std::span<const KeyStringEntry> LineDrawDigitKeyStrings() { return kLineDrawDigitKeys; }
std::span<const KeyStringEntry> LineDrawKeyStrings() { return kLineDrawKeys; }

}  // namespace ql::term3151
