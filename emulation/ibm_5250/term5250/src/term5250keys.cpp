// The 5250 display's key vocabulary: the emulation keys by code and name,
// and the default map from PC keys (virtual-key code, 0x100 Shift, 0x200
// Ctrl, 0x4000 extended) to them.
#include "term5250/term5250keys.h"

namespace ql::ibm5250 {

const EmKeyListEntry kTerm5250KeyNames[kTerm5250KeyNameCount + 1] = {
    {1, u"Return"},
    {2, u"Enter"},
    {3, u"Backspace"},
    {4, u"Field Advance (Tab)"},
    {5, u"Field Backspace (Back Tab)"},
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
    {34, u"Insert Char"},
    {35, u"Delete Char"},
    {36, u"Erase to End of Field"},
    {37, u"Erase Input"},
    {38, u"Duplicate"},
    {39, u"Device Cancel"},
    {40, u"Test Request"},
    {41, u"System Request"},
    {42, u"Clear"},
    {43, u"Reset"},
    {44, u"Home"},
    {45, u"Roll Up"},
    {46, u"Roll Down"},
    {47, u"Field +"},
    {48, u"Field -"},
    {49, u"Help"},
    {50, u"Clear Busy"},
    {51, u"Attention"},
    {52, u"Field Exit"},
    {53, u"Vertical Bar"},
    {54, u"Hex"},
    {55, u"Character Map Test"},
    {56, u"End"},
    {57, u"Toggle SOSI Display"},
    // The name ends with a blank.
    {58, u"Alternate Codepage "},
    {-1, nullptr},
};

const KeyPair kTerm5250KeyMap[kTerm5250KeyMapCount + 1] = {
    {0x000D, 1},   // Enter: Return
    {0x400D, 2},   // keypad Enter: Enter
    {0x010D, 52},  // Shift+Enter: Field Exit
    {0x0009, 4},   // Tab: Field Advance
    {0x0109, 5},   // Shift+Tab: Field Backspace
    {0x0008, 3},   // Backspace
    {0x0026, 6},   {0x4026, 6},  // Up
    {0x0028, 7},   {0x4028, 7},  // Down
    {0x0025, 8},   {0x4025, 8},  // Left
    {0x0027, 9},   {0x4027, 9},  // Right
    {0x0024, 44},  {0x4024, 44},  // Home
    {0x4023, 56},  // End
    {0x002D, 34},  {0x402D, 34},  // Insert: Insert Char
    {0x002E, 35},  {0x402E, 35},  // Delete: Delete Char
    {0x4021, 46},  // Page Up: Roll Down
    {0x4022, 45},  // Page Down: Roll Up
    {0x001B, 43},  // Escape: Reset
    {0x0070, 10},  {0x0071, 11},  {0x0072, 12},  {0x0073, 13},  {0x0074, 14},  {0x0075, 15},  // F1-F6
    {0x0076, 16},  {0x0077, 17},  {0x0078, 18},  {0x0079, 19},  {0x007A, 20},  {0x007B, 21},  // F7-F12
    {0x0170, 22},  {0x0171, 23},  {0x0172, 24},  {0x0173, 25},  {0x0174, 26},  {0x0175, 27},  // F13-F18
    {0x0176, 28},  {0x0177, 29},  {0x0178, 30},  {0x0179, 31},  {0x017A, 32},  {0x017B, 33},  // F19-F24
    {0x006B, 47},  // keypad +: Field +
    {0x006D, 48},  // keypad -: Field -
    {0x0241, 51},  // Ctrl+A: Attention
    {0x0242, 50},  // Ctrl+B: Clear Busy
    {0x0243, 39},  // Ctrl+C: Device Cancel
    {0x0244, 38},  // Ctrl+D: Duplicate
    {0x0245, 36},  // Ctrl+E: Erase to End of Field
    {0x0248, 49},  // Ctrl+H: Help
    {0x0249, 37},  // Ctrl+I: Erase Input
    {0x024C, 42},  // Ctrl+L: Clear
    {0x0253, 41},  // Ctrl+S: System Request
    {0x0254, 40},  // Ctrl+T: Test Request
    {0x0258, 54},  // Ctrl+X: Hex
    {0x0270, 55},  // Ctrl+F1: Character Map Test
    {0x0271, 57},  // Ctrl+F2: Toggle SOSI Display
    {0x0272, 58},  // Ctrl+F3: Alternate Codepage
    {0x0131, 53},  // Shift+1: Vertical Bar
    {0, 0},
};

}  // namespace ql::ibm5250
