// The 3270 display's key vocabulary: the emulation keys by id and name,
// and the default map from PC keys to them.
#include "term3270/term3270keys.h"

namespace ql::ibm3270 {

const EmKeyListEntry kTerm3270KeyNames[kTerm3270KeyNameCount + 1] = {
    {1, u"Return"},
    {2, u"Enter"},
    {3, u"Backspace"},
    {4, u"Tab"},
    {5, u"Back Tab"},
    {6, u"UP Arrow"},
    {7, u"DOWN Arrow"},
    {8, u"LEFT Arrow"},
    {9, u"RIGHT Arrow"},
    {10, u"F1"},
    {11, u"F2"},
    {12, u"F3"},
    {13, u"F4"},
    {14, u"F5"},
    {15, u"F6"},
    {16, u"F7"},
    {17, u"F8"},
    {18, u"F9"},
    {19, u"F10"},
    {20, u"F11"},
    {21, u"F12"},
    {22, u"F13"},
    {23, u"F14"},
    {24, u"F15"},
    {25, u"F16"},
    {26, u"F17"},
    {27, u"F18"},
    {28, u"F19"},
    {29, u"F20"},
    {30, u"F21"},
    {31, u"F22"},
    {32, u"F23"},
    {33, u"F24"},
    {34, u"PA1"},
    {35, u"PA2"},
    {36, u"PA3"},
    {37, u"Insert Mode Toggle"},
    {38, u"Delete Char"},
    {40, u"Erase to End of Field"},
    {41, u"Erase Input"},
    {42, u"Duplicate"},
    {43, u"Field Mark"},
    {44, u"Device Cancel"},
    {45, u"Test Request"},
    {46, u"System Request"},
    {48, u"Clear Partition"},
    {49, u"Clear"},
    {50, u"Error Override"},
    {51, u"Reset"},
    {52, u"Home"},
    {60, u"Cursor Style"},
    {61, u"Page Up"},
    {62, u"Page Down"},
    {63, u"ATTN"},
    {64, u"Cursor Select"},
    {65, u"End of Field"},
    {66, u"Previous Word"},
    {67, u"Next Word"},
    {68, u"Word Wrap Mode"},
    {103, u"Cents Symbol"},
    {104, u"Vertical Bar"},
    {105, u"Clear Typeahead"},
    {106, u"NOT symbol"},
    {107, u"Carat"},
    {151, u"Print Screen"},
    {152, u"Log Screen"},
    {153, u"Character Test"},
    {154, u"Alternate Codepage"},
    {155, u"Toggle SOSI Display"},
    {160, u"_CR"},
    {161, u"_SM"},
    {-1, nullptr},
};

// PC key codes: the virtual-key code, + 0x100 Shift, 0x200 Ctrl, 0x400 Alt,
// 0x4000 a key of the extended set.
const KeyPair kTerm3270KeyMap[kTerm3270KeyMapCount + 1] = {
    {0x0275, 154},  // Alternate Codepage
    {0x0273, 63},  // ATTN
    {0x0008, 3},  // Backspace
    {0x0109, 5},  // Back Tab
    {0x0236, 107},  // Carat
    {0x0243, 103},  // Cents Symbol
    {0x025A, 153},  // Character Test
    {0x0478, 49},  // Clear
    {0x0279, 48},  // Clear Partition
    {0x0254, 105},  // Clear Typeahead
    {0x0274, 64},  // Cursor Select
    {0x0479, 60},  // Cursor Style
    {0x402E, 38},  // Delete Char
    {0x002E, 38},  // Delete Char
    {0x0475, 44},  // Device Cancel
    {0x4028, 7},  // DOWN Arrow
    {0x0028, 7},  // DOWN Arrow
    {0x0472, 42},  // Duplicate
    {0x4033, 65},  // End of Field
    {0x400D, 2},  // Enter
    {0x0470, 40},  // Erase to End of Field
    {0x0471, 41},  // Erase Input
    {0x027B, 50},  // Error Override
    {0x0070, 10},  // F1
    {0x0071, 11},  // F2
    {0x0072, 12},  // F3
    {0x0073, 13},  // F4
    {0x0074, 14},  // F5
    {0x0075, 15},  // F6
    {0x0076, 16},  // F7
    {0x0077, 17},  // F8
    {0x0078, 18},  // F9
    {0x0079, 19},  // F10
    {0x007A, 20},  // F11
    {0x007B, 21},  // F12
    {0x0170, 22},  // F13
    {0x0171, 23},  // F14
    {0x0172, 24},  // F15
    {0x0173, 25},  // F16
    {0x0174, 26},  // F17
    {0x0175, 27},  // F18
    {0x0176, 28},  // F19
    {0x0177, 29},  // F20
    {0x0178, 30},  // F21
    {0x0179, 31},  // F22
    {0x017A, 32},  // F23
    {0x017B, 33},  // F24
    {0x0474, 43},  // Field Mark
    {0x0024, 52},  // Home
    {0x4024, 52},  // Home
    {0x402D, 37},  // Insert Mode Toggle
    {0x002D, 37},  // Insert Mode Toggle
    {0x4025, 8},  // LEFT Arrow
    {0x0025, 8},  // LEFT Arrow
    {0x024C, 152},  // Log Screen
    {0x4037, 67},  // Next Word
    {0x0136, 106},  // NOT symbol
    {0x0270, 34},  // PA1
    {0x0271, 35},  // PA2
    {0x0272, 36},  // PA3
    {0x4022, 62},  // Page Down
    {0x4021, 61},  // Page Up
    {0x4035, 66},  // Previous Word
    {0x0250, 151},  // Print Screen
    {0x001B, 51},  // Reset
    {0x000D, 1},  // Return
    {0x4027, 9},  // RIGHT Arrow
    {0x0027, 9},  // RIGHT Arrow
    {0x0477, 46},  // System Request
    {0x0009, 4},  // Tab
    {0x0476, 45},  // Test Request
    {0x0276, 155},  // Toggle SOSI Display
    {0x4026, 6},  // UP Arrow
    {0x0026, 6},  // UP Arrow
    {0x0231, 104},  // Vertical Bar
    {0x4039, 68},  // Word Wrap Mode
    {0, 0},
};

}  // namespace ql::ibm3270
