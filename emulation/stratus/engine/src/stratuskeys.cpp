// The STRAT102 keyboard's tables: the 202 emulation keys with their names in
// the order the key lists show them, the strings they send by default in
// four tables, and the default map from PC keys (virtual-key code + 0x100
// Shift, 0x200 Ctrl, 0x400 Alt, 0x4000 grey key).
//
// A FUNCT key stands for FUNCT held with a key of the terminal and sends
// SOH, the key's character and CR (LF for letters and digits).
#include "stratus/stratuskeys.h"

#include <array>
#include <initializer_list>
#include <iterator>

namespace ql::stratus {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {2, u"Backspace"},
    {22, u"Back Tab"},
    {32, u"Char Delete"},
    {30, u"Char Insert"},
    {56, u"Clear Entry"},
    {24, u"Clear Space"},
    {110, u"Control F1"},
    {119, u"Control F10"},
    {120, u"Control F11"},
    {121, u"Control F12"},
    {122, u"Control F13"},
    {123, u"Control F14"},
    {124, u"Control F15"},
    {125, u"Control F16"},
    {111, u"Control F2"},
    {112, u"Control F3"},
    {113, u"Control F4"},
    {114, u"Control F5"},
    {115, u"Control F6"},
    {116, u"Control F7"},
    {117, u"Control F8"},
    {118, u"Control F9"},
    {12, u"Cursor Down"},
    {6, u"Escape"},
    {70, u"F1"},
    {79, u"F10"},
    {80, u"F11"},
    {81, u"F12"},
    {82, u"F13"},
    {83, u"F14"},
    {84, u"F15"},
    {85, u"F16"},
    {71, u"F2"},
    {72, u"F3"},
    {73, u"F4"},
    {74, u"F5"},
    {75, u"F6"},
    {76, u"F7"},
    {77, u"F8"},
    {78, u"F9"},
    {311, u"FUNCT - < 0 >"},
    {302, u"FUNCT - < 11 >"},
    {303, u"FUNCT - < 12 >"},
    {304, u"FUNCT - < 13 >"},
    {305, u"FUNCT - < 14 >"},
    {306, u"FUNCT - < 15 >"},
    {307, u"FUNCT - < 16 >"},
    {308, u"FUNCT - < 17 >"},
    {309, u"FUNCT - < 18 >"},
    {310, u"FUNCT - < 19 >"},
    {225, u"FUNCT - < A >"},
    {208, u"FUNCT - < & >"},
    {203, u"FUNCT - < @ >"},
    {226, u"FUNCT - < B >  (Cycle Back)"},
    {317, u"FUNCT - < \\ >"},
    {227, u"FUNCT - < C >  (Cycle)"},
    {207, u"FUNCT - < ^ >"},
    {217, u"FUNCT - < : >"},
    {322, u"FUNCT - < , >"},
    {228, u"FUNCT - < D >"},
    {205, u"FUNCT - < $ >"},
    {218, u"FUNCT - < \" >"},
    {229, u"FUNCT - < E >"},
    {316, u"FUNCT - < = >"},
    {202, u"FUNCT - < ! >"},
    {230, u"FUNCT - < F >  (Line Feed)"},
    {360, u"FUNCT - < F1 >"},
    {369, u"FUNCT - < F10 >"},
    {370, u"FUNCT - < F11 >"},
    {371, u"FUNCT - < F12 >"},
    {361, u"FUNCT - < F2 >"},
    {362, u"FUNCT - < F3 >"},
    {363, u"FUNCT - < F4 >"},
    {364, u"FUNCT - < F5 >"},
    {365, u"FUNCT - < F6 >"},
    {366, u"FUNCT - < F7 >"},
    {367, u"FUNCT - < F8 >"},
    {368, u"FUNCT - < F9 >"},
    {324, u"FUNCT - < / >"},
    {323, u"FUNCT - < . >"},
    {231, u"FUNCT - < G >  (Goto)"},
    {232, u"FUNCT - < H >"},
    {204, u"FUNCT - < # >"},
    {234, u"FUNCT - < I >  (Interrupt)"},
    {235, u"FUNCT - < J >"},
    {236, u"FUNCT - < K >"},
    {237, u"FUNCT - < L >  (Line)"},
    {219, u"FUNCT - < < >"},
    {215, u"FUNCT - < { >"},
    {210, u"FUNCT - < ( >"},
    {301, u"FUNCT - < ` >"},
    {318, u"FUNCT - < [ >"},
    {238, u"FUNCT - < M >  (Mark)"},
    {315, u"FUNCT - < - >"},
    {239, u"FUNCT - < N >"},
    {240, u"FUNCT - < O >"},
    {241, u"FUNCT - < P >  (No Pause)"},
    {206, u"FUNCT - < % >"},
    {213, u"FUNCT - < + >"},
    {242, u"FUNCT - < Q >"},
    {221, u"FUNCT - < ? >"},
    {243, u"FUNCT - < R >  (Redisplay)"},
    {220, u"FUNCT - < > >"},
    {216, u"FUNCT - < } >"},
    {211, u"FUNCT - < ) >"},
    {321, u"FUNCT - < ' >"},
    {319, u"FUNCT - < ] >"},
    {244, u"FUNCT - < S >"},
    {320, u"FUNCT - < ; >"},
    {356, u"FUNCT - < SPACE >"},
    {209, u"FUNCT - < * >"},
    {245, u"FUNCT - < T >"},
    {201, u"FUNCT - < ~ >"},
    {246, u"FUNCT - < U >  (Underline)"},
    {212, u"FUNCT - < _ >"},
    {247, u"FUNCT - < V >"},
    {214, u"FUNCT - < | >"},
    {248, u"FUNCT - < W >"},
    {249, u"FUNCT - < X >"},
    {250, u"FUNCT - < Y >"},
    {251, u"FUNCT - < Z >"},
    {330, u"FUNCT - < a >"},
    {331, u"FUNCT - < b >"},
    {332, u"FUNCT - < c >"},
    {333, u"FUNCT - < d >"},
    {334, u"FUNCT - < e >"},
    {335, u"FUNCT - < f >"},
    {336, u"FUNCT - < g >"},
    {337, u"FUNCT - < h >"},
    {338, u"FUNCT - < i >"},
    {339, u"FUNCT - < j >"},
    {340, u"FUNCT - < k >"},
    {341, u"FUNCT - < l >"},
    {342, u"FUNCT - < m >"},
    {343, u"FUNCT - < n >"},
    {344, u"FUNCT - < o >"},
    {345, u"FUNCT - < p >"},
    {346, u"FUNCT - < q >"},
    {347, u"FUNCT - < r >"},
    {348, u"FUNCT - < s >"},
    {349, u"FUNCT - < t >"},
    {350, u"FUNCT - < u >"},
    {351, u"FUNCT - < v >"},
    {352, u"FUNCT - < w >"},
    {353, u"FUNCT - < x >"},
    {354, u"FUNCT - < y >"},
    {355, u"FUNCT - < z >"},
    {10, u"Cursor Home"},
    {16, u"Cursor Left "},
    {60, u"Linefeed"},
    {36, u"Line Delete"},
    {38, u"Line Erase with Spaces"},
    {34, u"Line Insert"},
    {4, u"Local Escape"},
    {50, u"Next Page"},
    {58, u"Numpad Enter"},
    {54, u"Numpad Tab"},
    {40, u"Page Erase with Spaces"},
    {5, u"Pause Session"},
    {51, u"Previous Page"},
    {26, u"Print Formatted"},
    {1, u"Return"},
    {18, u"Cursor Right"},
    {52, u"Send Page"},
    {3, u"Break"},
    {23, u"Clear Tab"},
    {33, u"Replace Mode"},
    {31, u"Insert Mode"},
    {57, u"Clear Tab Stops"},
    {25, u"Clear All"},
    {13, u"Shift Down Arrow"},
    {90, u"Shifted F1"},
    {99, u"Shifted F10"},
    {100, u"Shifted F11"},
    {101, u"Shifted F12"},
    {102, u"Shifted F13"},
    {103, u"Shifted F14"},
    {104, u"Shifted F15"},
    {105, u"Shifted F16"},
    {91, u"Shifted F2"},
    {92, u"Shifted F3"},
    {93, u"Shifted F4"},
    {94, u"Shifted F5"},
    {95, u"Shifted F6"},
    {96, u"Shifted F7"},
    {97, u"Shifted F8"},
    {98, u"Shifted F9"},
    {11, u"Shifted Cursor Home"},
    {17, u"Shifted Left Arrow"},
    {37, u"Line Edit Mode"},
    {39, u"Line Erase with Nulls"},
    {35, u"Page Edit Mode"},
    {59, u"Shift Numpad Enter"},
    {55, u"Shifted Numpad Tab"},
    {41, u"Page Erase with Nulls"},
    {27, u"Print All"},
    {19, u"Shifted Right Arrow"},
    {53, u"Send Line"},
    {21, u"Set Tab"},
    {15, u"Shifted Up Arrow"},
    {20, u"Tab"},
    {14, u"Cursor Up"},
    {-1, nullptr},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// Table 0: Escape, Return and Backspace, then the FUNCT keys.
constexpr KeyStringEntry kControlAndFunctStrings[] = {
    {6, u"\x1B"},
    {1, u"\x0D"},
    {2, u"\x08"},
    {360, u"\x01!\x0D"},
    {361, u"\x01@\x0D"},
    {362, u"\x01#\x0D"},
    {363, u"\x01$\x0D"},
    {364, u"\x01%\x0D"},
    {365, u"\x01^\x0D"},
    {366, u"\x01&\x0D"},
    {367, u"\x01*\x0D"},
    {368, u"\x01(\x0D"},
    {369, u"\x01)\x0D"},
    {370, u"\x01_\x0D"},
    {371, u"\x01+\x0D"},
    {311,
     u"\x01"
     u"0\x0A"},
    {302,
     u"\x01"
     u"1\x0A"},
    {303,
     u"\x01"
     u"2\x0A"},
    {304,
     u"\x01"
     u"3\x0A"},
    {305,
     u"\x01"
     u"4\x0A"},
    {306,
     u"\x01"
     u"5\x0A"},
    {307,
     u"\x01"
     u"6\x0A"},
    {308,
     u"\x01"
     u"7\x0A"},
    {309,
     u"\x01"
     u"8\x0A"},
    {310,
     u"\x01"
     u"9\x0A"},
    {225,
     u"\x01"
     u"A\x0A"},
    {226,
     u"\x01"
     u"B\x0A"},
    {227,
     u"\x01"
     u"C\x0A"},
    {228,
     u"\x01"
     u"D\x0A"},
    {229,
     u"\x01"
     u"E\x0A"},
    {230,
     u"\x01"
     u"F\x0A"},
    {231, u"\x01G\x0A"},
    {232, u"\x01H\x0A"},
    {234, u"\x01I\x0A"},
    {235, u"\x01J\x0A"},
    {236, u"\x01K\x0A"},
    {237, u"\x01L\x0A"},
    {238, u"\x01M\x0A"},
    {239, u"\x01N\x0A"},
    {240, u"\x01O\x0A"},
    {241, u"\x01P\x0A"},
    {242, u"\x01Q\x0A"},
    {243, u"\x01R\x0A"},
    {244, u"\x01S\x0A"},
    {245, u"\x01T\x0A"},
    {246, u"\x01U\x0A"},
    {247, u"\x01V\x0A"},
    {248, u"\x01W\x0A"},
    {249, u"\x01X\x0A"},
    {250, u"\x01Y\x0A"},
    {251, u"\x01Z\x0A"},
    {356, u"\x01 \x0D"},
    {202, u"\x01!\x0D"},
    {203, u"\x01@\x0D"},
    {204, u"\x01#\x0D"},
    {205, u"\x01$\x0D"},
    {206, u"\x01%\x0D"},
    {207, u"\x01^\x0D"},
    {208, u"\x01&\x0D"},
    {209, u"\x01*\x0D"},
    {210, u"\x01(\x0D"},
    {211, u"\x01)\x0D"},
    {212, u"\x01_\x0D"},
    {213, u"\x01+\x0D"},
    {217, u"\x01:\x0D"},
    {218, u"\x01\"\x0D"},
    {219, u"\x01<\x0D"},
    {220, u"\x01>\x0D"},
    {221, u"\x01?\x0D"},
    {301, u"\x01`\x0D"},
    {315, u"\x01-\x0D"},
    {316, u"\x01=\x0D"},
    {317, u"\x01\\\x0D"},
    {318, u"\x01[\x0D"},
    {319, u"\x01]\x0D"},
    {320, u"\x01;\x0D"},
    {321, u"\x01'\x0D"},
    {322, u"\x01,\x0D"},
    {323, u"\x01.\x0D"},
    {324, u"\x01/\x0D"},
    {330,
     u"\x01"
     u"a\x0A"},
    {331,
     u"\x01"
     u"b\x0A"},
    {332,
     u"\x01"
     u"c\x0A"},
    {333,
     u"\x01"
     u"d\x0A"},
    {334,
     u"\x01"
     u"e\x0A"},
    {335,
     u"\x01"
     u"f\x0A"},
    {336, u"\x01g\x0A"},
    {337, u"\x01h\x0A"},
    {338, u"\x01i\x0A"},
    {339, u"\x01j\x0A"},
    {340, u"\x01k\x0A"},
    {341, u"\x01l\x0A"},
    {342, u"\x01m\x0A"},
    {343, u"\x01n\x0A"},
    {344, u"\x01o\x0A"},
    {345, u"\x01p\x0A"},
    {346, u"\x01q\x0A"},
    {347, u"\x01r\x0A"},
    {348, u"\x01s\x0A"},
    {349, u"\x01t\x0A"},
    {350, u"\x01u\x0A"},
    {351, u"\x01v\x0A"},
    {352, u"\x01w\x0A"},
    {353, u"\x01x\x0A"},
    {354, u"\x01y\x0A"},
    {355, u"\x01z\x0A"},
    {215, u"\x01{\x0D"},
    {214, u"\x01|\x0D"},
    {216, u"\x01}\x0D"},
    {201, u"\x01~\x0D"},
};
static_assert(std::size(kControlAndFunctStrings) == 110);

// Table 1: the cursor, editing, page and keypad keys.
constexpr KeyStringEntry kEditingStrings[] = {
    {10, u"\x1E"},
    {11, u"\x1B[H"},
    {12, u"\x16"},
    {13, u"\x0A"},
    {14, u"\x0B"},
    {15, u"\x1Bj"},
    {16, u"\x08"},
    {17, u"\x1B[D"},
    {18, u"\x0C"},
    {19, u"\x1B[C"},
    {20, u"\x09"},
    {21,
     u"\x1B"
     u"1"},
    {22, u"\x1BI"},
    {23,
     u"\x1B"
     u"2"},
    {24, u"\x1A"},
    {25, u"\x1B*"},
    {26, u"\x1BP"},
    {27, u"\x1BL"},
    {30, u"\x1BQ"},
    {31, u"\x1Br"},
    {32, u"\x1BW"},
    {33, u"\x1Bq"},
    {34,
     u"\x1B"
     u"E"},
    {35, u"\x1BN"},
    {36, u"\x1BR"},
    {37, u"\x1BO"},
    {38, u"\x1BT"},
    {39, u"\x1Bt"},
    {40, u"\x1BY"},
    {41, u"\x1By"},
    {50, u"\x1BK"},
    {51, u"\x1BJ"},
    {52,
     u"\x1B"
     u"7"},
    {53,
     u"\x1B"
     u"6"},
    {54, u"\x09"},
    {55, u"\x09"},
    {56, u"\x18"},
    {57,
     u"\x1B"
     u"3"},
    {58, u"\x0D"},
    {59, u"\x0D\x0A"},
    {60, u"\x0A"},
};
static_assert(std::size(kEditingStrings) == 41);

// Tables 2 and 3: F1 to F16 and Shifted F1 to Shifted F16 in the two
// function-key sets; one of them is enabled at a time.
constexpr KeyStringEntry kFunctionKeySet1[] = {
    {70, u"\x01@\x0D"},
    {71,
     u"\x01"
     u"A\x0D"},
    {72,
     u"\x01"
     u"B\x0D"},
    {73,
     u"\x01"
     u"C\x0D"},
    {74,
     u"\x01"
     u"D\x0D"},
    {75,
     u"\x01"
     u"E\x0D"},
    {76,
     u"\x01"
     u"F\x0D"},
    {77, u"\x01G\x0D"},
    {78, u"\x01H\x0D"},
    {79, u"\x01I\x0D"},
    {80, u"\x01J\x0D"},
    {81, u"\x01K\x0D"},
    {82, u"\x01L\x0D"},
    {83, u"\x01M\x0D"},
    {84, u"\x01N\x0D"},
    {85, u"\x01O\x0D"},
    {90, u"\x01`\x0D"},
    {91,
     u"\x01"
     u"a\x0D"},
    {92,
     u"\x01"
     u"b\x0D"},
    {93,
     u"\x01"
     u"c\x0D"},
    {94,
     u"\x01"
     u"d\x0D"},
    {95,
     u"\x01"
     u"e\x0D"},
    {96,
     u"\x01"
     u"f\x0D"},
    {97, u"\x01g\x0D"},
    {98, u"\x01h\x0D"},
    {99, u"\x01i\x0D"},
    {100, u"\x01j\x0D"},
    {101, u"\x01k\x0D"},
    {102, u"\x01l\x0D"},
    {103, u"\x01m\x0D"},
    {104, u"\x01n\x0D"},
    {105, u"\x01o\x0D"},
};
static_assert(std::size(kFunctionKeySet1) == 32);

constexpr KeyStringEntry kFunctionKeySet2[] = {
    {70, u"\x01P\x0D"},  {71, u"\x01Q\x0D"},     {72, u"\x01R\x0D"},  {73, u"\x01S\x0D"},  {74, u"\x01T\x0D"},
    {75, u"\x01U\x0D"},  {76, u"\x01V\x0D"},     {77, u"\x01W\x0D"},  {78, u"\x01X\x0D"},  {79, u"\x01Y\x0D"},
    {80, u"\x01Z\x0D"},  {81, u"\x01[\x0D"},     {82, u"\x01\\\x0D"}, {83, u"\x01]\x0D"},  {84, u"\x01^\x0D"},
    {85, u"\x01_\x0D"},  {90, u"\x01p\x0D"},     {91, u"\x01q\x0D"},  {92, u"\x01r\x0D"},  {93, u"\x01s\x0D"},
    {94, u"\x01t\x0D"},  {95, u"\x01u\x0D"},     {96, u"\x01v\x0D"},  {97, u"\x01w\x0D"},  {98, u"\x01x\x0D"},
    {99, u"\x01y\x0D"},  {100, u"\x01z\x0D"},    {101, u"\x01{\x0D"}, {102, u"\x01|\x0D"}, {103, u"\x01}\x0D"},
    {104, u"\x01~\x0D"}, {105, u"\x01\x7F\x0D"},
};
static_assert(std::size(kFunctionKeySet2) == 32);

constexpr DefaultKeyStringTable kKeyStrings[] = {
    {1, kControlAndFunctStrings},
    {1, kEditingStrings},
    {1, kFunctionKeySet1},
    {0, kFunctionKeySet2},
};

// Keys 11, 21 to 25, 39 to 41, 50 to 53, 56, 57, 82 to 85, 102 to 105 and
// 122 to 125 have no PC key.
constexpr KeyPair kKeyMap[] = {
    // Backspace, Enter, Shift+Enter, Esc, Shift+Esc, Tab, Shift+Ctrl+Tab, Pause.
    {0x0008, 2},
    {0x000D, 1},
    {0x010D, 60},
    {0x001B, 6},
    {0x011B, 4},
    {0x0009, 20},
    {0x0309, 3},
    {0x0013, 5},
    // F1 to F12, alone and with Shift, Ctrl and Alt.
    {0x0070, 70},
    {0x0071, 71},
    {0x0072, 72},
    {0x0073, 73},
    {0x0074, 74},
    {0x0075, 75},
    {0x0076, 76},
    {0x0077, 77},
    {0x0078, 78},
    {0x0079, 79},
    {0x007A, 80},
    {0x007B, 81},
    {0x0170, 90},
    {0x0171, 91},
    {0x0172, 92},
    {0x0173, 93},
    {0x0174, 94},
    {0x0175, 95},
    {0x0176, 96},
    {0x0177, 97},
    {0x0178, 98},
    {0x0179, 99},
    {0x017A, 100},
    {0x017B, 101},
    {0x0270, 110},
    {0x0271, 111},
    {0x0272, 112},
    {0x0273, 113},
    {0x0274, 114},
    {0x0275, 115},
    {0x0276, 116},
    {0x0277, 117},
    {0x0278, 118},
    {0x0279, 119},
    {0x027A, 120},
    {0x027B, 121},
    {0x0470, 360},
    {0x0471, 361},
    {0x0472, 362},
    {0x0473, 363},
    {0x0474, 364},
    {0x0475, 365},
    {0x0476, 366},
    {0x0477, 367},
    {0x0478, 368},
    {0x0479, 369},
    {0x047A, 370},
    {0x047B, 371},
    // Shift+Ctrl+F11 and F12: the two prints.
    {0x037A, 26},
    {0x037B, 27},
    // The arrows of the keypad and the grey ones.
    {0x0026, 14},
    {0x4026, 14},
    {0x0028, 12},
    {0x4028, 12},
    {0x0025, 16},
    {0x4025, 16},
    {0x0027, 18},
    {0x4027, 18},
    // grey Home.
    {0x4024, 10},
    // Shift with the arrows.
    {0x0126, 15},
    {0x4126, 15},
    {0x0128, 13},
    {0x4128, 13},
    {0x0125, 17},
    {0x4125, 17},
    {0x0127, 19},
    {0x4127, 19},
    // grey Delete and Insert, alone and with Alt.
    {0x402E, 32},
    {0x402D, 30},
    {0x442E, 33},
    {0x442D, 31},
    // Delete and Insert of the keypad.
    {0x002E, 36},
    {0x002D, 34},
    {0x012E, 37},
    {0x042D, 35},
    // grey PageUp, the keypad's Enter and +.
    {0x4021, 38},
    {0x400D, 58},
    {0x410D, 59},
    {0x006B, 54},
    {0x016B, 55},
    // Alt with a letter: its FUNCT capital (Ctrl+Alt for A, C, E, F, H, S and V).
    {0x0641, 225},
    {0x0442, 226},
    {0x0643, 227},
    {0x0444, 228},
    {0x0645, 229},
    {0x0646, 230},
    {0x0447, 231},
    {0x0648, 232},
    {0x0449, 234},
    {0x044A, 235},
    {0x044B, 236},
    {0x044C, 237},
    {0x044D, 238},
    {0x044E, 239},
    {0x044F, 240},
    {0x0450, 241},
    {0x0451, 242},
    {0x0452, 243},
    {0x0653, 244},
    {0x0454, 245},
    {0x0455, 246},
    {0x0656, 247},
    {0x0457, 248},
    {0x0458, 249},
    {0x0459, 250},
    {0x045A, 251},
    // Shift+Alt with a letter: its FUNCT small letter.
    {0x0541, 330},
    {0x0542, 331},
    {0x0543, 332},
    {0x0544, 333},
    {0x0545, 334},
    {0x0546, 335},
    {0x0547, 336},
    {0x0548, 337},
    {0x0549, 338},
    {0x054A, 339},
    {0x054B, 340},
    {0x054C, 341},
    {0x054D, 342},
    {0x054E, 343},
    {0x054F, 344},
    {0x0550, 345},
    {0x0551, 346},
    {0x0552, 347},
    {0x0553, 348},
    {0x0554, 349},
    {0x0555, 350},
    {0x0556, 351},
    {0x0557, 352},
    {0x0558, 353},
    {0x0559, 354},
    {0x055A, 355},
    // Alt with a digit.
    {0x0431, 302},
    {0x0432, 303},
    {0x0433, 304},
    {0x0434, 305},
    {0x0435, 306},
    {0x0436, 307},
    {0x0437, 308},
    {0x0438, 309},
    {0x0439, 310},
    {0x0430, 311},
    // Shift+Alt with a digit: FUNCT with the digit's shifted symbol.
    {0x0531, 202},
    {0x0532, 203},
    {0x0533, 204},
    {0x0534, 205},
    {0x0535, 206},
    {0x0536, 207},
    {0x0537, 208},
    {0x0538, 209},
    {0x0539, 210},
    {0x0530, 211},
    // Alt with ` - = \ [ ] ; ' , . /.
    {0x04C0, 301},
    {0x04BD, 315},
    {0x04BB, 316},
    {0x04DC, 317},
    {0x04DB, 318},
    {0x04DD, 319},
    {0x04BA, 320},
    {0x04DE, 321},
    {0x04BC, 322},
    {0x04BE, 323},
    {0x04BF, 324},
    // Shift+Alt with the same keys.
    {0x05C0, 201},
    {0x05BD, 212},
    {0x05BB, 213},
    {0x05DC, 214},
    {0x05DB, 215},
    {0x05DD, 216},
    {0x05BA, 217},
    {0x05DE, 218},
    {0x05BC, 219},
    {0x05BE, 220},
    {0x05BF, 221},
    // Shift+Alt+Space.
    {0x0520, 356},
    {0, 0},
};
static_assert(std::size(kKeyMap) == 183 + 1);

// Keys 1 and 2 always go to the host; the cursor, editing and keypad keys
// act locally in local edit; Break, Local Escape, Pause and Escape are the
// terminal's own.
constexpr KeyClassRange kKeyClasses[] = {
    {1, 2, KeyClass::kToHost},       {3, 6, KeyClass::kLocalFunction}, {10, 27, KeyClass::kLocalEdit},
    {30, 41, KeyClass::kLocalEdit},  {50, 59, KeyClass::kLocalEdit},
};

constexpr LocalFunctionEntry kLocalFunctions[] = {
    {3, LocalFunction::kBreak},
    {4, LocalFunction::kLocalEscape},
    {5, LocalFunction::kPause},
    {6, LocalFunction::kEscape},
};

// Break, Local Escape, the F keys, shifted and with Ctrl, and FUNCT with
// the F keys.
constexpr KeyRange kPassLock[] = {{3, 4}, {70, 85}, {90, 105}, {110, 125}, {360, 371}};

// A run of designators from `first` on naming keys from `key` on, `step`
// apart.
struct DesignatorRun {
  char16_t first;
  char16_t last;
  int16_t key;
  int16_t step;
};

template <size_t N>
constexpr std::array<CodePair, N> Designators(std::initializer_list<DesignatorRun> runs) {
  std::array<CodePair, N> pairs{};
  size_t at = 0;
  for (const DesignatorRun& run : runs)
    for (char16_t c = run.first; c <= run.last; ++c)
      pairs[at++] = {static_cast<int16_t>(c), static_cast<int16_t>(run.key + (c - run.first) * run.step)};
  return pairs;
}

// "@" to "S" name the editing keys of even ids, "`" to "s" the odd ones
// after them.
constexpr auto kEditDesignators = Designators<40>({
    {u'@', u'H', 10, 2},
    {u'I', u'N', 30, 2},
    {u'O', u'S', 50, 2},
    {u'`', u'h', 11, 2},
    {u'i', u'n', 31, 2},
    {u'o', u's', 51, 2},
});
constexpr auto kTvi950FunctionDesignators = Designators<32>({
    {u'1', u';', 70, 1},
    {u'G', u'K', 81, 1},
    {u'<', u'F', 90, 1},
    {u'L', u'P', 101, 1},
});
constexpr auto kStrat102FunctionDesignators = Designators<32>({
    {u'1', u'@', 70, 1},
    {u'A', u'P', 90, 1},
});

// F1 to F16, then Shifted F1 to Shifted F16.
constexpr auto kProgrammableKeys = [] {
  std::array<int16_t, 32> keys{};
  for (int16_t i = 0; i < 16; ++i) {
    keys[static_cast<size_t>(i)] = static_cast<int16_t>(kKeyF1 + i);
    keys[static_cast<size_t>(16 + i)] = static_cast<int16_t>(kKeyShiftedF1 + i);
  }
  return keys;
}();

constexpr StratusKeyTables kTables{
    .names = kKeyNames,
    .descriptions = kKeyDescriptions,
    .map = kKeyMap,
    .strings = kKeyStrings,
    .classes = kKeyClasses,
    .localFunctions = kLocalFunctions,
    .passLock = kPassLock,
    .editDesignators = {static_cast<int16_t>(kEditDesignators.size()), kEditDesignators.data()},
    .tvi950FunctionDesignators = {static_cast<int16_t>(kTvi950FunctionDesignators.size()),
                                  kTvi950FunctionDesignators.data()},
    .functionDesignators = {static_cast<int16_t>(kStrat102FunctionDesignators.size()),
                            kStrat102FunctionDesignators.data()},
    .programmableKeys = kProgrammableKeys,
};

}  // namespace

const StratusKeyTables& Strat102KeyTables() { return kTables; }

}  // namespace ql::stratus
