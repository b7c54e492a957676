// The ICL 7561's keys: their names in the key-name table's order, the
// default PC keys and the second key table of empty descriptions.
#include <array>

#include "term7561/term7561keys.h"

namespace ql::term7561 {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {kKeyAfterLastNonSpace, u"After Last n-space"},
    {kKeyBackspace, u"Backspace"},
    {kKeyBackwardWord, u"Backward One Word"},
    {kKeyClearTypeAhead, u"Clear Type-Ahead"},
    {kKeySelectiveClear, u"Sel Clear From Cur"},
    {kKeyClearScreen, u"Clear Screen"},
    {kKeyDelete, u"Delete"},
    {kKeyDelete80, u"Delete 80 chars"},
    {kKeyDeleteLine, u"Delete Line"},
    {kKeyDeleteSpaces, u"Del (non) spaces"},
    {kKeyCursorDown, u"Cursor Down"},
    {kKeyClearLine, u"Clear Line"},
    {kKeyEraseField, u"Erase Field"},
    {kKeyEraseFieldFromCursor, u"Erase Field from Cursor"},
    {kKeyEraseLineFromCursor, u"Erase Line from Cursor"},
    {kKeyRowStart, u" Left"},
    {kKeyRowEnd, u" Right"},
    {kKeyFirstNonSpace, u"First non-space"},
    {kKeyForceSend, u"Force Send"},
    {kKeyForwardWord, u"Forward One Word"},
    {kKeyInsert, u"Insert"},
    {kKeyInsert80, u"Insert 80 chars"},
    {kKeyInsertLine, u"Insert Line"},
    {kKeyCursorLeft, u"Cursor Left"},
    {kKeyNextLine, u"Move to Next Line"},
    {kKeyMoveToSom, u"Move to SOM"},
    {kKeyNextField, u"Next Field"},
    {kKeyTypedNewLine, u"Typed New Line"},
    {kKeyPrevField, u"Prev Field"},
    {kKeyPrintAll, u"Print All"},
    {kKeyPrintSomToCursor, u"Print - SOM to Cur"},
    {kKeyCursorRight, u"Cursor Right"},
    {kKeySend, u"Send"},
    {kKeySendSingleChar, u"Send Single Char"},
    {kKeyMoveSom, u"Move SOM"},
    {kKeyCursorUp, u"Cursor Up"},
    {-1, nullptr},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// the extended (cursor-block or keypad) form.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrlKey = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kExtended = 0x4000;
constexpr uint16_t kVkBack = 0x08;
constexpr uint16_t kVkTab = 0x09;
constexpr uint16_t kVkReturn = 0x0D;
constexpr uint16_t kVkEscape = 0x1B;
constexpr uint16_t kVkPageUp = 0x21;
constexpr uint16_t kVkPageDown = 0x22;
constexpr uint16_t kVkEnd = 0x23;
constexpr uint16_t kVkHome = 0x24;
constexpr uint16_t kVkLeft = 0x25;
constexpr uint16_t kVkUp = 0x26;
constexpr uint16_t kVkRight = 0x27;
constexpr uint16_t kVkDown = 0x28;
constexpr uint16_t kVkInsert = 0x2D;
constexpr uint16_t kVkDelete = 0x2E;
constexpr uint16_t kVkF5 = 0x74;
constexpr uint16_t kVkF6 = 0x75;
constexpr uint16_t Letter(char c) { return static_cast<uint16_t>(c); }

constexpr KeyPair kKeyMap[] = {
    {kVkReturn, kKeySend},
    {kVkReturn | kExtended, kKeySend},
    {kVkTab, kKeyNextField},
    {kVkTab | kShift, kKeyPrevField},
    {Letter('P') | kAlt, kKeyPrintAll},
    {Letter('L') | kCtrlKey, kKeyClearScreen},
    {kVkUp, kKeyCursorUp},
    {kVkUp | kExtended, kKeyCursorUp},
    {kVkDown, kKeyCursorDown},
    {kVkDown | kExtended, kKeyCursorDown},
    {kVkLeft, kKeyCursorLeft},
    {kVkLeft | kExtended, kKeyCursorLeft},
    {kVkRight, kKeyCursorRight},
    {kVkRight | kExtended, kKeyCursorRight},
    {kVkReturn | kCtrlKey, kKeyForceSend},
    {kVkReturn | kCtrlKey | kExtended, kKeyForceSend},
    {kVkBack, kKeyBackspace},
    {Letter('H') | kCtrlKey, kKeyBackspace},
    {kVkDelete | kExtended, kKeyDelete},
    {kVkInsert | kExtended, kKeyInsert},
    {kVkPageUp | kCtrlKey | kExtended, kKeyDeleteLine},
    {kVkDelete | kCtrlKey | kExtended, kKeyEraseField},
    {kVkHome | kCtrlKey | kExtended, kKeyMoveSom},
    {kVkEnd | kCtrlKey | kExtended, kKeyTypedNewLine},
    {kVkEscape, kKeySendSingleChar},
    {Letter('S') | kCtrlKey, kKeyFirstNonSpace},
    {Letter('E') | kCtrlKey, kKeyAfterLastNonSpace},
    {Letter('F') | kCtrlKey, kKeyForwardWord},
    {Letter('B') | kCtrlKey, kKeyBackwardWord},
    {Letter('D') | kCtrlKey, kKeyDeleteSpaces},
    {kVkLeft | kCtrlKey | kExtended, kKeyRowStart},
    {kVkRight | kCtrlKey | kExtended, kKeyRowEnd},
    {kVkPageDown | kCtrlKey | kExtended, kKeyInsertLine},
    {kVkPageUp | kExtended, kKeyDelete80},
    {kVkPageDown | kExtended, kKeyInsert80},
    {kVkHome | kExtended, kKeyMoveToSom},
    {kVkEnd | kExtended, kKeyNextLine},
    {Letter('L') | kShift | kAlt, kKeySelectiveClear},
    {Letter('P') | kShift | kAlt, kKeyPrintSomToCursor},
    {Letter('T') | kCtrlKey, kKeyClearTypeAhead},
    {kVkF5 | kCtrlKey, kKeyEraseLineFromCursor},
    {kVkF6 | kCtrlKey, kKeyEraseFieldFromCursor},
    {kVkDelete | kAlt | kExtended, kKeyClearLine},
    {0, 0},
};
static_assert(std::size(kKeyMap) == kKeyMapPairs + 1);

}  // namespace

std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const KeyPair> KeyMap() { return kKeyMap; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }

}  // namespace ql::term7561
