// The BULL7800 keyboard tables as the terminal's keyboard lays them out.
#include "bull7800/bull7800keys.h"

#include <array>
#include <iterator>
#include <string_view>

namespace ql::bull {
namespace {

// Key names in the terminal's own order (not that of the ids).
constexpr EmKeyListEntry kKeyNames[] = {
    {kKeySetAttribute, u"Set Attribute"},
    {kKeyAutoLf, u"Auto LF"},
    {kKeyBackspace, u"Backspace"},
    {kKeyBackTab, u"Back Tab"},
    {kKeyBreak, u"Break"},
    {kKeyCharMode, u"Char Mode"},
    {kKeyControlTransmit, u"Control-Transmit"},
    {kKeyClear, u"Clear"},
    {kKeyDataSpaceHome, u"Data Space Home"},
    {kKeyDeleteCharacter, u"Delete Character"},
    {kKeyDeleteLine, u"Delete Line"},
    {kKeyDeleteAttribute, u"Delete Attribute"},
    {kKeyDownArrow, u"Down Arrow"},
    {kKeyEraseEndOfField, u"Erase End of Field"},
    {kKeyEraseEndOfPage, u"Erase End of Page"},
    {kKeyEscape, u"Escape"},
    {kKeyF1, u"F1"},
    {kKeyF1 + 9, u"F10"},
    {kKeyF1 + 10, u"F11"},
    {kKeyF1 + 11, u"F12"},
    {kKeyF1 + 1, u"F2"},
    {kKeyF1 + 2, u"F3"},
    {kKeyF1 + 3, u"F4"},
    {kKeyF1 + 4, u"F5"},
    {kKeyF1 + 5, u"F6"},
    {kKeyF1 + 6, u"F7"},
    {kKeyF1 + 7, u"F8"},
    {kKeyF1 + 8, u"F9"},
    {kKeyFormMode, u"Form Mode"},
    {kKeyHome, u"Home"},
    {kKeyInsertLine, u"Insert Line"},
    {kKeyInsertMode, u"Insert Mode"},
    {kKeyInsertModeReset, u"Insert Mode Reset"},
    {kKeyLeftArrow, u"Left Arrow"},
    {kKeyLeftBlank, u"Left Blank"},
    {kKeyLineFeed, u"LF"},
    {kKeyLocal, u"Local"},
    {kKeyNextSegment, u"Next Segment"},
    {kKeyPreviousSegment, u"Previous Segment"},
    {kKeyPrint, u"Print"},
    {kKeyResetError, u"Reset Error"},
    {kKeyResetToInitialState, u"Reset to Initial State"},
    {kKeyReturn, u"Return"},
    {kKeyRightArrow, u"Right Arrow"},
    {kKeyRightBlank, u"Right Blank"},
    {kKeyScrollDown, u"Scroll Down"},
    {kKeyScrollUp, u"Scroll Up"},
    {kKeyShiftF1, u"Shift F1"},
    {kKeyShiftF1 + 9, u"Shift F10"},
    {kKeyShiftF1 + 10, u"Shift F11"},
    {kKeyShiftF1 + 11, u"Shift F12"},
    {kKeyShiftF1 + 1, u"Shift F2"},
    {kKeyShiftF1 + 2, u"Shift F3"},
    {kKeyShiftF1 + 3, u"Shift F4"},
    {kKeyShiftF1 + 4, u"Shift F5"},
    {kKeyShiftF1 + 5, u"Shift F6"},
    {kKeyShiftF1 + 6, u"Shift F7"},
    {kKeyShiftF1 + 7, u"Shift F8"},
    {kKeyShiftF1 + 8, u"Shift F9"},
    {kKeyTab, u"Tab"},
    {kKeyClearTab, u"Clear Tab"},
    {kKeyInitializeTabs, u"Initialize Tabs"},
    {kKeySetTab, u"Set Tab"},
    {kKeyTextMode, u"Text Mode"},
    {kKeyTransmit, u"Transmit"},
    {kKeyUpArrow, u"Up Arrow"},
    {-1, u""},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);
static_assert([] {
  for (size_t i = 0; i < kKeyCount; ++i)
    for (size_t j = i + 1; j < kKeyCount; ++j)
      if (kKeyNames[i].id == kKeyNames[j].id) return false;
  return true;
}(), "each key named once");

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// the grey (extended) key.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kGrey = 0x4000;
constexpr uint16_t kVkF1 = 0x70;
constexpr uint16_t kVkEnd = 0x23;
constexpr uint16_t kVkHome = 0x24;
constexpr uint16_t kVkPageUp = 0x21;
constexpr uint16_t kVkPageDown = 0x22;
constexpr uint16_t kVkInsert = 0x2D;
// No keyboard key gives code 2: Break, Delete Line and Insert Line are
// there for a user's keyboard map to move.
constexpr uint16_t kNoKeyboardKey = 0x0002;

// The pairs in the terminal's order. Where keys share a PC key, the first
// pair wins (grey End is Erase End of Field, Ctrl grey End Char Mode, Tab
// Tab). Local and Reset to Initial State have no PC key: the map ends at
// PC key 0, so they are left out and reached through a user's map.
constexpr size_t kPairCount = 64;

constexpr std::array<KeyPair, kPairCount + 1> kKeyMap = [] {
  std::array<KeyPair, kPairCount + 1> map{};
  size_t at = 0;
  auto add = [&](uint16_t pcKey, int16_t key) { map[at++] = {pcKey, key}; };
  auto functionKeys = [&](uint16_t modifiers, int16_t first) {
    constexpr int kOrder[] = {0, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int f : kOrder) add(static_cast<uint16_t>(modifiers | (kVkF1 + f)), static_cast<int16_t>(first + f));
  };
  add(kVkPageUp, kKeySetAttribute);
  add(kCtrl | kVkF1, kKeyAutoLf);
  add(0x08, kKeyBackspace);
  add(kShift | 0x09, kKeyBackTab);
  add(kNoKeyboardKey, kKeyBreak);
  add(kGrey | kCtrl | kVkEnd, kKeyCharMode);
  add(kGrey | kCtrl | 0x0D, kKeyControlTransmit);
  add(kGrey | kCtrl | kVkPageDown, kKeyClear);
  add(kGrey | kCtrl | kVkHome, kKeyDataSpaceHome);
  add(kGrey | kCtrl | 0x25, kKeyDeleteCharacter);
  add(kNoKeyboardKey, kKeyDeleteLine);
  add(kCtrl | (kVkF1 + 9), kKeyDeleteAttribute);
  add(kGrey | 0x28, kKeyDownArrow);
  add(kGrey | kVkEnd, kKeyEraseEndOfField);
  add(kGrey | kCtrl | kVkEnd, kKeyEraseEndOfPage);
  add(0x1B, kKeyEscape);
  functionKeys(0, kKeyF1);
  add(kGrey | kVkEnd, kKeyFormMode);
  add(kGrey | kVkHome, kKeyHome);
  add(kNoKeyboardKey, kKeyInsertLine);
  add(kGrey | kVkInsert, kKeyInsertMode);
  add(kGrey | kAlt | kVkInsert, kKeyInsertModeReset);
  add(kGrey | 0x25, kKeyLeftArrow);
  add(kCtrl | 0x20, kKeyLeftBlank);
  add(0x6D, kKeyLineFeed);
  add(kGrey | kVkEnd, kKeyNextSegment);
  add(kGrey | kAlt | kVkHome, kKeyPreviousSegment);
  add(0x2C, kKeyPrint);
  add(0x12, kKeyResetError);
  add(0x0D, kKeyReturn);
  add(kGrey | 0x27, kKeyRightArrow);
  add(kAlt | 0x20, kKeyRightBlank);
  add(kGrey | kAlt | kVkPageUp, kKeyScrollDown);
  add(kGrey | kAlt | kVkPageDown, kKeyScrollUp);
  functionKeys(kShift, kKeyShiftF1);
  add(0x09, kKeyTab);
  add(kCtrl | 0x09, kKeyClearTab);
  add(kCtrl | kVkEnd, kKeyInitializeTabs);
  add(0x09, kKeySetTab);
  add(kGrey | kShift | kVkEnd, kKeyTextMode);
  add(0x6B, kKeyTransmit);
  add(kGrey | 0x26, kKeyUpArrow);
  add(0, 0);
  return map;
}();
static_assert(kKeyMap[kPairCount - 1].pcKey != 0 && kKeyMap[kPairCount].pcKey == 0);

constexpr KeyStringEntry kMainStrings[] = {
    {kKeyBackspace, u"\b"},
    {kKeyLineFeed, u"\n"},
    {kKeyTransmit, u"\x1bi"},
    {kKeyHome, u"\x1bH"},
    {kKeyDataSpaceHome, u"\x1b[H"},
    {kKeyPrint, u"\x1b[0p"},
    {kKeyTab, u"\t"},
    {kKeyBackTab, u"\x1b[Z"},
    {kKeySetTab, u"\x1bp"},
    {kKeyClearTab, u"\x1b[g"},
    {kKeyInitializeTabs, u"\x1b[N"},
    {kKeyEraseEndOfField, u"\x1bK"},
    {kKeyEraseEndOfPage, u"\x1bJ"},
    {kKeyInsertMode, u"\x1b[I"},
    {kKeyInsertModeReset, u"\x1b[J"},
    {kKeyDeleteCharacter, u"\x1b[P"},
    {kKeyDeleteLine, u"\x1b[M"},
    {kKeyInsertLine, u"\x1b[L"},
    {kKeyUpArrow, u"\x1b" u"A"},
    {kKeyDownArrow, u"\x1b" u"B"},
    {kKeyLeftArrow, u"\x1b" u"D"},
    {kKeyRightArrow, u"\x1b" u"C"},
    {kKeyScrollUp, u"\x1b[0s"},
    {kKeyScrollDown, u"\x1b[1s"},
    {kKeyNextSegment, u"\x1b[2s"},
    {kKeyPreviousSegment, u"\x1b[3s"},
    {kKeySetAttribute, u"\x1bs"},
    {kKeyDeleteAttribute, u"\x1b[Q"},
    {kKeyFormMode, u"\x1b[h"},
    {kKeyTextMode, u"\x1b[l"},
    {kKeyCharMode, u"\x1bk"},
    {kKeyResetError, u"\x1b" u"e"},
    {kKeyClear, u"\x1b`"},
    {kKeyResetToInitialState, u"\x1b" u"c"},
    {kKeyEscape, u"\x1b"},
    {kKeyLeftBlank, u"\x1b!"},
    {kKeyRightBlank, u"\x1b\""},
    {kKeyF1, u"\x1b" u"0"},
    {kKeyF1 + 1, u"\x1b" u"2"},
    {kKeyF1 + 2, u"\x1b" u"6"},
    {kKeyF1 + 3, u"\x1b" u"8"},
    {kKeyF1 + 4, u"\x1b:"},
    {kKeyF1 + 5, u"\x1b<"},
    {kKeyF1 + 6, u"\x1b>"},
    {kKeyF1 + 7, u"\x1bP"},
    {kKeyF1 + 8, u"\x1bR"},
    {kKeyF1 + 9, u"\x1bT"},
    {kKeyF1 + 10, u"\x1b\\"},
    {kKeyF1 + 11, u"\x1b^"},
    {kKeyShiftF1, u"\x1b" u"1"},
    {kKeyShiftF1 + 1, u"\x1b" u"5"},
    {kKeyShiftF1 + 2, u"\x1b" u"7"},
    {kKeyShiftF1 + 3, u"\x1b" u"9"},
    {kKeyShiftF1 + 4, u"\x1b;"},
    {kKeyShiftF1 + 5, u"\x1b="},
    {kKeyShiftF1 + 6, u"\x1b?"},
    {kKeyShiftF1 + 7, u"\x1bQ"},
    {kKeyShiftF1 + 8, u"\x1bS"},
    {kKeyShiftF1 + 9, u"\x1bV"},
    {kKeyShiftF1 + 10, u"\x1b]"},
    {kKeyShiftF1 + 11, u"\x1b_"},
};
// Every key but Return, Auto LF, Local, Break and Control-Transmit, which
// the module's key filter handles.
static_assert(std::size(kMainStrings) == kKeyCount - 5);

constexpr KeyStringEntry kReturnCr[] = {{kKeyReturn, u"\r"}};
constexpr KeyStringEntry kReturnCrLf[] = {{kKeyReturn, u"\r\n"}};

constexpr std::span<const KeyStringEntry> kKeyStringTables[] = {kMainStrings, kReturnCr, kReturnCrLf};
static_assert(std::size(kKeyStringTables) == kKeyStringTableCount);

}  // namespace

const EmKeyListEntry* KeyNames() { return kKeyNames; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
const KeyPair* KeyMap() { return kKeyMap.data(); }

std::span<const KeyStringEntry> KeyStrings(int32_t table) {
  return table >= 0 && table < kKeyStringTableCount ? kKeyStringTables[table] : std::span<const KeyStringEntry>{};
}

}  // namespace ql::bull
