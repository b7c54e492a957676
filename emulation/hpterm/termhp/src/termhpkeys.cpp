/*
 * Holds the keyboard's constant data: key names, the map from PC keys to terminal keys, and the
 * strings that terminal keys send. A PC key code leads through kKeyMap to a key id, and the id is
 * looked up in the string tables that are enabled. HP mode and the VT modes have tables of their
 * own, and cursor keys, keypad and Insert have separate ones because their strings change with a
 * mode. The functions at the end give views of this data or copies of it, and the asserts tie its
 * sizes to the shared counts.
 */
#include "termhp/hpkeys.h"

#include <algorithm>

namespace ql::termhp {
namespace {

// Ids such as kKeyF1 + 1 rely on the function keys and the keypad digits being numbered without
// gaps. The row with -1 ends the list.
constexpr EmKeyListEntry kKeyNames[] = {
    {kKeyBackspace, u"Backspace"},
    {kKeyShiftTab, u"Sh Tab"},
    {kKeyBreak, u"Break"},
    {kKeyClearDisplay, u"Clear Display"},
    {kKeyClearLine, u"Clear Line"},
    {kKeyClearTypeAhead, u"Clear TypeAhead"},
    {kKeyDeleteChar, u"Delete Char"},
    {kKeyDel, u"Del"},
    {kKeyDeleteLine, u"Delete Line"},
    {kKeyDown, u"DOWN Arrow"},
    {kKeyEsc, u"Esc"},
    {kKeyF1, u"F1"},
    {kKeyF1 + 1, u"F2"},
    {kKeyF1 + 2, u"F3"},
    {kKeyF1 + 3, u"F4"},
    {kKeyF1 + 4, u"F5"},
    {kKeyF1 + 5, u"F6"},
    {kKeyF1 + 6, u"F7"},
    {kKeyF8, u"F8"},
    {kKeyHardReset, u"Hard Reset"},
    {kKeyHome, u"Home"},
    {kKeyInsertChar, u"Insert Char"},
    {kKeyInsertLine, u"Insert Line"},
    {kKeyNumpad0, u"Num Pad 0"},
    {kKeyNumpad0 + 1, u"Num Pad 1"},
    {kKeyNumpad0 + 2, u"Num Pad 2"},
    {kKeyNumpad0 + 3, u"Num Pad 3"},
    {kKeyNumpad0 + 4, u"Num Pad 4"},
    {kKeyNumpad0 + 5, u"Num Pad 5"},
    {kKeyNumpad0 + 6, u"Num Pad 6"},
    {kKeyNumpad0 + 7, u"Num Pad 7"},
    {kKeyNumpad0 + 8, u"Num Pad 8"},
    {kKeyNumpad9, u"Num Pad 9"},
    {kKeyNumpadComma, u"Num Pad Comma"},
    {kKeyNumpadDot, u"Num Pad Dot"},
    {kKeyNumpadEnter, u"Num Pad Enter"},
    {kKeyNumpadMinus, u"Num Pad Minus"},
    {kKeyLeft, u"LEFT Arrow"},
    {kKeyLeftEnter, u"Left Enter"},
    {kKeyLinefeed, u"Linefeed"},
    {kKeyMenu, u"Menu"},
    {kKeyNext, u"Next"},
    {kKeyNumpadTab, u"Num Pad Tab"},
    {kKeyPf1, u"PF1"},
    {kKeyPf2, u"PF2"},
    {kKeyPf3, u"PF3"},
    {kKeyPf4, u"PF4"},
    {kKeyPrev, u"Prev"},
    {kKeyPrint, u"Print"},
    {kKeyReturn, u"Return"},
    {kKeyRight, u"RIGHT Arrow"},
    {kKeyRightEnter, u"Right Enter"},
    {kKeyScrollDown, u"Scroll Down"},
    {kKeyScrollUp, u"Scroll Up"},
    {kKeySelect, u"Select"},
    {kKeyHomeEnd, u"Home End"},
    {kKeySoftReset, u"Soft Reset"},
    {kKeyStop, u"Stop"},
    {kKeySystem, u"System"},
    {kKeyTab, u"Tab"},
    {kKeyUp, u"UP Arrow"},
    {kKeyUser, u"User"},
    {-1, nullptr},
};
// One more than the keys, for the end row. Adding a name without raising kKeyNameCount stops the
// build.
static_assert(std::size(kKeyNames) == kKeyNameCount + 1);

// Generated from kKeyNames at compile time, so both tables have the same ids in the same order.
constexpr std::array<EmKeyDescriptionEntry, kKeyNameCount + 1> kKeyDescriptions = [] {
  std::array<EmKeyDescriptionEntry, kKeyNameCount + 1> rows{};
  // The loop leaves out the end row of kKeyNames, which gets its own form below: null texts and
  // all bits set, where a real key has empty texts and zeros.
  for (size_t i = 0; i < kKeyNameCount; ++i) rows[i] = {kKeyNames[i].id, u"", u"", 0, 0};
  rows[kKeyNameCount] = {-1, nullptr, nullptr, 0xFFFFFFFFu, 0xFFFFFFFFu};
  return rows;
}();

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Control, 0x400 Alt,
// 0x4000 the extended key; the numeric pad's navigation keys and their
// extended copies map alike.
constexpr KeyPair kKeyMap[] = {
    {0x000D, kKeyReturn},         // Enter
    {0x420D, kKeyPrint},          // Ctrl+Enter, extended
    {0x001B, kKeyEsc},            // Esc
    {0x011B, kKeyDel},            // Shift+Esc
    {0x0008, kKeyBackspace},      // Backspace
    {0x0009, kKeyTab},            // Tab
    {0x0109, kKeyShiftTab},       // Shift+Tab
    {0x007A, kKeyBreak},          // F11
    {0x0454, kKeySoftReset},      // Alt+T
    {0x007B, kKeyStop},           // F12
    {0x0078, kKeyMenu},           // F9
    {0x0079, kKeySystem},         // F10
    {0x0179, kKeyUser},           // Shift+F10
    {0x0470, kKeyClearLine},      // Alt+F1
    {0x0471, kKeyClearDisplay},   // Alt+F2
    {0x0472, kKeyInsertLine},     // Alt+F3
    {0x002D, kKeyInsertChar},     // Insert
    {0x402D, kKeyInsertChar},     // Insert, extended
    {0x002E, kKeyDeleteChar},     // Delete
    {0x402E, kKeyDeleteChar},     // Delete, extended
    {0x0024, kKeyHome},           // Home
    {0x4024, kKeyHome},           // Home, extended
    {0x0023, kKeyHomeEnd},        // End
    {0x4023, kKeyHomeEnd},        // End, extended
    {0x0021, kKeyPrev},           // Page Up
    {0x4021, kKeyPrev},           // Page Up, extended
    {0x0022, kKeyNext},           // Page Down
    {0x4022, kKeyNext},           // Page Down, extended
    {0x0026, kKeyUp},             // Up
    {0x4026, kKeyUp},             // Up, extended
    {0x0028, kKeyDown},           // Down
    {0x4028, kKeyDown},           // Down, extended
    {0x0025, kKeyLeft},           // Left
    {0x4025, kKeyLeft},           // Left, extended
    {0x0027, kKeyRight},          // Right
    {0x4027, kKeyRight},          // Right, extended
    {0x0226, kKeyScrollUp},       // Ctrl+numeric-pad 8
    {0x4226, kKeyScrollUp},       // Ctrl+Up, extended
    {0x0228, kKeyScrollDown},     // Ctrl+numeric-pad 2
    {0x4228, kKeyScrollDown},     // Ctrl+Down, extended
    {0x0070, kKeyF1},             // F1
    {0x0071, kKeyF1 + 1},         // F2
    {0x0072, kKeyF1 + 2},         // F3
    {0x0073, kKeyF1 + 3},         // F4
    {0x0074, kKeyF1 + 4},         // F5
    {0x0075, kKeyF1 + 5},         // F6
    {0x0076, kKeyF1 + 6},         // F7
    {0x0077, kKeyF8},             // F8
    {0x0452, kKeyHardReset},      // Alt+R
    {0x026B, kKeyNumpadTab},      // Ctrl+numeric-pad +
    {0x027A, kKeySelect},         // Ctrl+F11
    {0x400D, kKeyRightEnter},     // the numeric pad's Enter
    {0x027B, kKeyClearTypeAhead}, // Ctrl+F12
    {0x0270, kKeyPf1},            // Ctrl+F1
    {0x0271, kKeyPf2},            // Ctrl+F2
    {0x0272, kKeyPf3},            // Ctrl+F3
    {0x0273, kKeyPf4},            // Ctrl+F4
    {0x020D, kKeyLinefeed},       // Ctrl+Enter
    {0x0460, kKeyNumpad0},        // Alt+numeric-pad 0
    {0x0461, kKeyNumpad0 + 1},    // Alt+numeric-pad 1
    {0x0462, kKeyNumpad0 + 2},    // Alt+numeric-pad 2
    {0x0463, kKeyNumpad0 + 3},    // Alt+numeric-pad 3
    {0x0464, kKeyNumpad0 + 4},    // Alt+numeric-pad 4
    {0x0465, kKeyNumpad0 + 5},    // Alt+numeric-pad 5
    {0x0466, kKeyNumpad0 + 6},    // Alt+numeric-pad 6
    {0x0467, kKeyNumpad0 + 7},    // Alt+numeric-pad 7
    {0x0468, kKeyNumpad0 + 8},    // Alt+numeric-pad 8
    {0x0469, kKeyNumpad9},        // Alt+numeric-pad 9
    {0x440D, kKeyNumpadEnter},    // Alt+Enter, extended
    {0x046D, kKeyNumpadMinus},    // Alt+numeric-pad -
    {0x046B, kKeyNumpadComma},    // Alt+numeric-pad +
    {0x046E, kKeyNumpadDot},      // Alt+numeric-pad .
    {0, 0},
};
// The extra row is the {0, 0} that ends the map.
static_assert(std::size(kKeyMap) == kKeyMapPairs + 1);

// Strings like u"\x1b" u"F" are split on purpose: a hex escape takes in every hex digit that
// follows, so \x1bF would be the single character 0x1BF. Letters such as K or h are not hex digits
// and need no split.
constexpr KeyStringEntry kHpMode[] = {
    {kKeyReturn, u"\r"},          {kKeyEsc, u"\x1b"},           {kKeyTab, u"\t"},
    {kKeyShiftTab, u"\x1bi"},     {kKeyClearLine, u"\x1bK"},    {kKeyClearDisplay, u"\x1bJ"},
    {kKeyInsertLine, u"\x1bL"},   {kKeyDeleteLine, u"\x1bM"},   {kKeyDeleteChar, u"\x1bP"},
    {kKeyHome, u"\x1bh"},         {kKeyHomeEnd, u"\x1b" u"F"},  {kKeyPrev, u"\x1bV"},
    {kKeyNext, u"\x1bU"},         {kKeyUp, u"\x1b" u"A"},       {kKeyDown, u"\x1b" u"B"},
    {kKeyLeft, u"\x1b" u"D"},     {kKeyRight, u"\x1b" u"C"},    {kKeyDel, u"\x7f"},
    {kKeyBackspace, u"\b"},       {kKeyScrollUp, u"\x1bS"},     {kKeyScrollDown, u"\x1bT"},
};
// HP terminals begin inserting on ESC Q and end it on ESC R. The key sends ESC R from this table
// and ESC Q from the next, so one of the two should be enabled at a time.
constexpr KeyStringEntry kInsertOn[] = {{kKeyInsertChar, u"\x1bR"}};
constexpr KeyStringEntry kInsertOff[] = {{kKeyInsertChar, u"\x1bQ"}};
// Editing keys send ESC [ number ~ here. The arrows and the keypad are absent because their
// strings depend on further modes.
constexpr KeyStringEntry kVtMode[] = {
    {kKeyReturn, u"\r"},           {kKeyEsc, u"\x1b"},           {kKeyDel, u"\x7f"},
    {kKeyBackspace, u"\b"},        {kKeyTab, u"\t"},             {kKeyShiftTab, u"\x1b[Z"},
    {kKeyInsertChar, u"\x1b[2~"},  {kKeyDeleteChar, u"\x1b[3~"}, {kKeyPrev, u"\x1b[5~"},
    {kKeyNext, u"\x1b[6~"},        {kKeyHome, u"\x1b[1~"},       {kKeyHomeEnd, u"\x1b[4~"},
};
// PF1 to PF4 send ESC O with P to S. Del and Backspace repeat their strings from kVtMode;
// EnterVt100 enables both tables together, so a change to one belongs in the other as well.
constexpr KeyStringEntry kVtFunction[] = {
    {kKeyPf1, u"\x1bOP"}, {kKeyPf2, u"\x1bOQ"}, {kKeyPf3, u"\x1bOR"},      {kKeyPf4, u"\x1bOS"},
    {kKeyDel, u"\x7f"},   {kKeyBackspace, u"\b"}, {kKeyLinefeed, u"\n"},
};
// Normal arrows send ESC [ and a letter, the application ones below ESC O and the same letter.
// Enabling one table goes with disabling the other.
constexpr KeyStringEntry kVtCursorNormalKeys[] = {
    {kKeyUp, u"\x1b[A"}, {kKeyDown, u"\x1b[B"}, {kKeyRight, u"\x1b[C"}, {kKeyLeft, u"\x1b[D"}};
constexpr KeyStringEntry kVtCursorApplicationKeys[] = {
    {kKeyUp, u"\x1bOA"}, {kKeyDown, u"\x1bOB"}, {kKeyRight, u"\x1bOC"}, {kKeyLeft, u"\x1bOD"}};
// The final letter is the numeric table's character plus 0x40: "5" is 0x35 and gives 0x75, u; the
// minus gives m, and Enter's 0x0D gives M.
constexpr KeyStringEntry kVtKeypadApplicationKeys[] = {
    {kKeyNumpad0, u"\x1bOp"},     {kKeyNumpad0 + 1, u"\x1bOq"}, {kKeyNumpad0 + 2, u"\x1bOr"},
    {kKeyNumpad0 + 3, u"\x1bOs"}, {kKeyNumpad0 + 4, u"\x1bOt"}, {kKeyNumpad0 + 5, u"\x1bOu"},
    {kKeyNumpad0 + 6, u"\x1bOv"}, {kKeyNumpad0 + 7, u"\x1bOw"}, {kKeyNumpad0 + 8, u"\x1bOx"},
    {kKeyNumpad9, u"\x1bOy"},     {kKeyNumpadMinus, u"\x1bOm"}, {kKeyNumpadComma, u"\x1bOl"},
    {kKeyNumpadDot, u"\x1bOn"},   {kKeyNumpadEnter, u"\x1bOM"},
};
constexpr KeyStringEntry kVtKeypadNumericKeys[] = {
    {kKeyNumpad0, u"0"},     {kKeyNumpad0 + 1, u"1"}, {kKeyNumpad0 + 2, u"2"}, {kKeyNumpad0 + 3, u"3"},
    {kKeyNumpad0 + 4, u"4"}, {kKeyNumpad0 + 5, u"5"}, {kKeyNumpad0 + 6, u"6"}, {kKeyNumpad0 + 7, u"7"},
    {kKeyNumpad0 + 8, u"8"}, {kKeyNumpad9, u"9"},     {kKeyNumpadMinus, u"-"}, {kKeyNumpadComma, u","},
    {kKeyNumpadDot, u"."},   {kKeyNumpadEnter, u"\r"},
};
// HpModeKeyStrings copies this table into an array of exactly that size, so a longer table would
// overrun it.
static_assert(std::size(kHpMode) == kHpModeKeyCount);

// Indexed by the key set constants such as kHpModeKeys, so the order here must be theirs. The
// assert below compares the count alone and would not notice two tables swapped.
constexpr std::span<const KeyStringEntry> kTables[] = {
    kHpMode,     kInsertOn,           kInsertOff,
    kVtMode,     kVtFunction,         kVtCursorNormalKeys,
    kVtCursorApplicationKeys, kVtKeypadApplicationKeys, kVtKeypadNumericKeys,
};
static_assert(std::size(kTables) == kKeySetCount);

}  // namespace

// This view and the next two include the end row, so a loop over one of them meets it as its last
// element.
std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
// A PC key code is a sum: 0x420D is 0x4000 + 0x200 + 0x0D, the extended Enter with Control.
std::span<const KeyPair> DefaultKeyMap() { return kKeyMap; }

// At the start the HP mode table and the one for insert switched off are enabled, the rest
// disabled; entering and leaving the VT modes changes the flags later. The entries are views of
// the constant tables, not copies.
std::array<DefaultKeyStringTable, kKeySetCount> InitialKeyStringTables() {
  std::array<DefaultKeyStringTable, kKeySetCount> tables{};
  for (size_t table = 0; table < kKeySetCount; ++table)
    tables[table] = {static_cast<uint16_t>(table == kHpModeKeys || table == kInsertOffKey), kTables[table]};
  return tables;
}

// Returned by value, so a caller can alter its strings while kHpMode keeps the defaults.
std::array<KeyStringEntry, kHpModeKeyCount> HpModeKeyStrings() {
  std::array<KeyStringEntry, kHpModeKeyCount> table{};
  std::copy(std::begin(kHpMode), std::end(kHpMode), table.begin());
  return table;
}

}  // namespace ql::termhp
