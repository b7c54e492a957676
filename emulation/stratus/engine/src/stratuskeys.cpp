// The STRAT102 keyboard's tables: the 202 emulation keys with their names in
// the order the key lists show them, the strings they send by default in
// four tables, and the default map from PC keys (virtual-key code + 0x100
// Shift, 0x200 Ctrl, 0x400 Alt, 0x4000 grey key).
//
// A FUNCT key stands for FUNCT held with a key of the terminal and sends
// SOH, the key's character and CR (LF for letters and digits).
#include "stratus/stratuskeys.h"

#include <array>
#include <iterator>

#include "stratus/keytablebuilders.h"
#include "stratus/stratusfunctkeys.h"

namespace ql::stratus {
namespace {

constexpr EmKeyListEntry kNamesBeforeFunct[] = {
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
};
constexpr EmKeyListEntry kNamesAfterFunct[] = {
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
constexpr auto kKeyNames = Concatenated(kNamesBeforeFunct, kFunctKeyNames, kNamesAfterFunct);
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// Table 0: Escape, Return and Backspace, then the FUNCT keys.
constexpr KeyStringEntry kControlStrings[] = {
    {6, u"\x1B"},
    {1, u"\x0D"},
    {2, u"\x08"},
};
constexpr auto kControlAndFunctStrings = Concatenated(kControlStrings, kFunctKeyStrings);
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
constexpr KeyPair kMapBeforeFunct[] = {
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
};
constexpr KeyPair kMapEnd[] = {{0, 0}};
constexpr auto kKeyMap = Concatenated(kMapBeforeFunct, kFunctKeyMap, kMapEnd);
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
    .names = kKeyNames.data(),
    .descriptions = kKeyDescriptions,
    .map = kKeyMap.data(),
    .strings = kKeyStrings,
    .classes = kKeyClasses,
    .localFunctions = kLocalFunctions,
    .passLock = kPassLock,
    .editDesignators = TableOf(kEditDesignators),
    .tvi950FunctionDesignators = TableOf(kTvi950FunctionDesignators),
    .functionDesignators = TableOf(kStrat102FunctionDesignators),
    .programmableKeys = kProgrammableKeys,
};

}  // namespace

const StratusKeyTables& Strat102KeyTables() { return kTables; }

}  // namespace ql::stratus
