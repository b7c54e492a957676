// The T27 keyboard tables as the terminal's keyboard lays them out.
#include "termu27/t27keys.h"

#include <array>
#include <iterator>

namespace ql::t27 {
namespace {

// The names by key code (entry 0 unused).
constexpr const char16_t* kNamesByCode[kKeyCount + 1] = {
    nullptr,
    u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12", u"F13", u"F14",
    u"F15", u"F16",
    u"Shift F1", u"Shift F2", u"Shift F3", u"Shift F4", u"Shift F5", u"Shift F6", u"Shift F7", u"Shift F8",
    u"Shift F9", u"Shift F10", u"Shift F11", u"Shift F12", u"Shift F13", u"Shift F14", u"Shift F15", u"Shift F16",
    u"Return", u"Shift Return", u"Home", u"End", u"Shift Home", u"Backspace", u"Left Arrow", u"Right Arrow",
    u"Up Arrow", u"Down Arrow", u"Tab", u"Back Tab", u"Transmit", u"Line Transmit", u"Specify", u"Roll Up",
    u"Roll Down", u"Page Up", u"Page Down", u"Toggle Insert/Overtype", u"Character Delete", u"Clear",
    u"Clear Page", u"Erase to Line End", u"Erase to Page End", u"Soft Reset", u"Program Reset", u"Home in Page",
    u"End in Page", u"Print All, no feed", u"Print All", u"Print Selective", u"Set Forms Mode",
    u"Reset Forms Mode", u"Set Search Mode", u"Reset Search Mode", u"Set Search <key>", u"Search Next",
    u"Move Line Up", u"Move Line Down", u"Clear Variable Tabs", u"Toggle Tabstop", u"Force Uppercase",
    u"Allow Lowercase", u"Align KBC to DCP", u"Set Mark <key>", u"Toggle Insert Ln/Pg", u"ETX key",
    u"Previous Page", u"Next Page", u"Set Mobile Home", u"Local", u"Clear (not host mappable)",
    u"Clear Page (not host mappable)",
};

// The order in which configuration lists the keys.
constexpr int16_t kNameOrder[kKeyCount] = {
    77, 76, 79, 38, 44, 53, 52, 54, 85, 55, 86, 73, 42, 36, 61, 56, 57, 80, 1,  10, 11, 12,
    13, 14, 15, 16, 2,  3,  4,  5,  6,  7,  8,  9,  75, 35, 60, 39, 46, 84, 78, 72, 71, 82,
    51, 50, 81, 63, 62, 64, 59, 66, 68, 33, 40, 49, 48, 67, 70, 69, 65, 83, 37, 34, 17, 26,
    27, 28, 29, 30, 31, 32, 18, 19, 20, 21, 22, 23, 24, 25, 58, 47, 43, 74, 45, 41,
};

// The names in configuration order, each looked up by its key code: the first entry is key 77,
// "Align KBC to DCP". The entry with key -1 and no name closes the list.
constexpr std::array<EmKeyListEntry, kKeyCount + 1> kKeyNames = [] {
  std::array<EmKeyListEntry, kKeyCount + 1> names{};
  for (size_t i = 0; i < kKeyCount; ++i) names[i] = {kNameOrder[i], kNamesByCode[kNameOrder[i]]};
  names[kKeyCount] = {-1, nullptr};
  return names;
}();
// Proves kNameOrder a permutation of 1 to kKeyCount. A list that is too short fails too, since the
// missing entries are 0 and so below 1.
static_assert([] {
  std::array<bool, kKeyCount + 1> seen{};
  for (int16_t key : kNameOrder) {
    if (key < 1 || key > kKeyCount || seen[static_cast<size_t>(key)]) return false;
    seen[static_cast<size_t>(key)] = true;
  }
  return true;
}(), "every key named once");

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt,
// 0x4000 the grey (extended) key.
constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
// The extended flag tells the separate cursor keys from those on the numeric pad, and the pad's
// Enter from the main Return.
constexpr uint16_t kGrey = 0x4000;
constexpr uint16_t kVkBack = 0x08;
constexpr uint16_t kVkTab = 0x09;
// The numeric pad's 5 sends this code while Num Lock is off and kVkNumpad5 while it is on.
constexpr uint16_t kVkClear = 0x0C;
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
constexpr uint16_t kVkNumpad5 = 0x65;
constexpr uint16_t kVkAdd = 0x6B;
constexpr uint16_t kVkSubtract = 0x6D;
// The function keys' codes run on without a gap: F12 is 0x70 + 11 = 0x7B.
constexpr uint16_t kVkF1 = 0x70;
// The OEM codes name key positions; the character printed on the key depends on the keyboard
// layout.
constexpr uint16_t kVkOemSemicolon = 0xBA;
constexpr uint16_t kVkOemPeriod = 0xBE;
constexpr uint16_t kVkOemOpenBracket = 0xDB;
constexpr uint16_t kVkOemCloseBracket = 0xDD;
constexpr uint16_t kShiftCtrl = kShift | kCtrl;

// The pairs in the order of the keyboard's table; the two Clear keys that
// no host may map have no PC key and are left out.
constexpr size_t kPairCount = 102;

// The number of pairs must match kPairCount exactly. One too many would write past the array,
// which a constant expression does not allow, and one too few fails the assertion below, so a new
// pair needs the count raised with it.
constexpr std::array<KeyPair, kPairCount + 1> kKeyMap = [] {
  std::array<KeyPair, kPairCount + 1> map{};
  size_t at = 0;
  auto add = [&](uint16_t pcKey, int32_t key) { map[at++] = {pcKey, static_cast<int16_t>(key)}; };
  // Gives both forms of a PC key the same function: Return is entered as 0x000D and as 0x400D.
  auto plainAndGrey = [&](uint16_t pcKey, int32_t key) {
    add(pcKey, key);
    add(static_cast<uint16_t>(kGrey | pcKey), key);
  };
  auto f = [](int n) { return static_cast<uint16_t>(kVkF1 + n - 1); };
  for (int n = 1; n <= 10; ++n) add(f(n), n);
  add(f(11), 11);
  add(f(12), 12);
  // Alt+F1 and Alt+F2 are second ways to the keys 11 and 12 that F11 and F12 give.
  add(kAlt | f(1), 11);
  add(kAlt | f(2), 12);
  // Ctrl with F3 to F6 gives F13 to F16: for n = 13 the PC key is 0x200 | 0x72 = 0x272.
  for (int n = 13; n <= 16; ++n) add(kCtrl | f(n - 10), n);
  for (int n = 1; n <= 12; ++n) add(kShift | f(n), kKeyShiftF1 + n - 1);
  add(kShiftCtrl | f(1), kKeyShiftF1 + 10);
  add(kShiftCtrl | f(2), kKeyShiftF1 + 11);
  // The same four keys with Shift added: for n = 13 Shift+Ctrl+F3 gives kKeyShiftF1 + 12.
  for (int n = 13; n <= 16; ++n) add(kShiftCtrl | f(n - 10), kKeyShiftF1 + n - 1);
  plainAndGrey(kVkReturn, kKeyReturn);
  add(kShift | kVkReturn, 34);
  // Home is mapped only in its grey form, here and with modifiers, so the numeric pad's Home has
  // no pair. End alone has both forms.
  add(kGrey | kVkHome, 35);
  plainAndGrey(kVkEnd, 36);
  add(kGrey | kShift | kVkHome, 37);
  add(kVkBack, 38);
  add(kVkTab, 43);
  add(kShift | kVkTab, 44);
  plainAndGrey(kVkLeft, 39);
  plainAndGrey(kVkRight, 40);
  plainAndGrey(kVkUp, 41);
  plainAndGrey(kVkDown, 42);
  add(kVkAdd, 45);
  add(kVkSubtract, 46);
  // Both codes of the pad's 5 are mapped, so the key works with Num Lock on or off.
  add(kShiftCtrl | kVkClear, 47);
  add(kShiftCtrl | kVkNumpad5, 47);
  add(kGrey | kAlt | kVkUp, 48);
  add(kGrey | kAlt | kVkDown, 49);
  plainAndGrey(kVkPageUp, 50);
  plainAndGrey(kVkPageDown, 51);
  plainAndGrey(kVkInsert, 52);
  plainAndGrey(kVkDelete, 53);
  add(kVkEscape, 54);
  add(kShift | kVkEscape, 55);
  add(kGrey | kShift | kVkEnd, 56);
  add(kGrey | kShiftCtrl | kVkEnd, 57);
  // A letter's virtual-key code is its capital's ASCII code, so the character can be combined
  // directly: Shift+Ctrl+C is 0x343.
  add(kShiftCtrl | 'C', 58);
  add(kShiftCtrl | 'R', 59);
  add(kGrey | kCtrl | kVkHome, 60);
  add(kGrey | kCtrl | kVkEnd, 61);
  add(kShiftCtrl | kVkOemOpenBracket, 62);
  add(kShiftCtrl | kVkOemCloseBracket, 63);
  add(kShiftCtrl | kVkOemSemicolon, 64);
  add(kShiftCtrl | 'W', 65);
  add(kShiftCtrl | 'Q', 66);
  add(kShiftCtrl | 'A', 67);
  add(kShiftCtrl | 'S', 68);
  add(kShiftCtrl | 'E', 69);
  add(kShiftCtrl | 'N', 70);
  // Each combination of modifiers is a pair of its own: Alt+Up is key 48, and with Shift as well
  // it is key 71.
  add(kGrey | kShift | kAlt | kVkUp, 71);
  add(kGrey | kShift | kAlt | kVkDown, 72);
  add(kShiftCtrl | 'O', 73);
  add(kShiftCtrl | 'P', 74);
  add(kShiftCtrl | 'Y', 75);
  add(kShiftCtrl | 'T', 76);
  add(kShiftCtrl | kVkOemPeriod, 77);
  add(kShiftCtrl | 'H', 78);
  add(kAlt | kVkInsert, 79);
  add(kGrey | kAlt | kVkInsert, 79);
  add(kShiftCtrl | 'X', 80);
  plainAndGrey(kCtrl | kVkPageUp, 81);
  plainAndGrey(kCtrl | kVkPageDown, 82);
  add(kGrey | kShiftCtrl | kVkHome, 83);
  add(kShiftCtrl | 'L', 84);
  // The closing pair sits at index kPairCount and is not part of the count.
  add(0, 0);
  return map;
}();
// The last counted pair must be a real key and the one after it the closing zero.
static_assert(kKeyMap[kPairCount - 1].pcKey != 0 && kKeyMap[kPairCount].pcKey == 0);

}  // namespace

// This pointer form includes the closing entry, so a caller can walk to key -1; the span below
// stops before it.
const EmKeyListEntry* KeyNames() { return kKeyNames.data(); }
std::span<const EmKeyListEntry> KeyNameTable() { return {kKeyNames.data(), kKeyCount}; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
// Here too the pointer's list ends with the zero pair, which KeyMapTable leaves out.
const KeyPair* KeyMap() { return kKeyMap.data(); }
std::span<const KeyPair> KeyMapTable() { return {kKeyMap.data(), kPairCount}; }

}  // namespace ql::t27
