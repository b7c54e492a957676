/*
 * Translates between GDK keysyms, evdev key codes and characters on one side and Win32 virtual
 * keys, scan codes and key-message bits on the other. IdentifyKey builds a key's identity from the
 * lookup tables; KeyCharacter and KeyLParam then work from that identity. ControlKeyScan and
 * LevelModifiers go the other way, from a character or shift level to the key and modifiers that
 * produce it. Apart from the tables, built on first use and constant afterwards, nothing is
 * remembered between calls.
 */
#include "keytable.h"

#include <gdk/gdkkeysyms.h>

#include <array>
#include <map>

namespace ql::gui {
namespace {

// typesCharacter decides whether KeyCharacter may return anything: true for Enter or a keypad
// digit, false for arrows, modifiers and function keys.
struct KeysymKey {
  int virtualKey;
  bool typesCharacter;
};

// Keys that map by keysym: everything but the character keys of the main
// block.
const std::map<unsigned, KeysymKey>& KeysymKeys() {
  static const std::map<unsigned, KeysymKey> keys = [] {
    std::map<unsigned, KeysymKey> table = {
        {GDK_KEY_BackSpace, {VK_BACK, true}},
        {GDK_KEY_Tab, {VK_TAB, true}},
        {GDK_KEY_ISO_Left_Tab, {VK_TAB, true}},
        {GDK_KEY_Return, {VK_RETURN, true}},
        {GDK_KEY_KP_Enter, {VK_RETURN, true}},
        {GDK_KEY_Escape, {VK_ESCAPE, true}},
        {GDK_KEY_Shift_L, {VK_SHIFT, false}},
        {GDK_KEY_Shift_R, {VK_SHIFT, false}},
        {GDK_KEY_Control_L, {VK_CONTROL, false}},
        {GDK_KEY_Control_R, {VK_CONTROL, false}},
        {GDK_KEY_Alt_L, {VK_MENU, false}},
        {GDK_KEY_Alt_R, {VK_MENU, false}},
        {GDK_KEY_Meta_L, {VK_MENU, false}},
        {GDK_KEY_Meta_R, {VK_MENU, false}},
        {GDK_KEY_ISO_Level3_Shift, {VK_MENU, false}},
        {GDK_KEY_Pause, {VK_PAUSE, false}},
        {GDK_KEY_Break, {VK_CANCEL, false}},
        {GDK_KEY_Caps_Lock, {VK_CAPITAL, false}},
        {GDK_KEY_Prior, {VK_PRIOR, false}},
        {GDK_KEY_Next, {VK_NEXT, false}},
        {GDK_KEY_End, {VK_END, false}},
        {GDK_KEY_Home, {VK_HOME, false}},
        {GDK_KEY_Left, {VK_LEFT, false}},
        {GDK_KEY_Up, {VK_UP, false}},
        {GDK_KEY_Right, {VK_RIGHT, false}},
        {GDK_KEY_Down, {VK_DOWN, false}},
        {GDK_KEY_Print, {VK_SNAPSHOT, false}},
        {GDK_KEY_Sys_Req, {VK_SNAPSHOT, false}},
        {GDK_KEY_Insert, {VK_INSERT, false}},
        {GDK_KEY_Delete, {VK_DELETE, false}},
        {GDK_KEY_Super_L, {VK_LWIN, false}},
        {GDK_KEY_Super_R, {VK_RWIN, false}},
        {GDK_KEY_Menu, {VK_APPS, false}},
        {GDK_KEY_Num_Lock, {VK_NUMLOCK, false}},
        {GDK_KEY_Scroll_Lock, {VK_SCROLL, false}},
        // The keypad with Num Lock on (or Shift inverting it off)...
        {GDK_KEY_KP_Multiply, {VK_MULTIPLY, true}},
        {GDK_KEY_KP_Add, {VK_ADD, true}},
        {GDK_KEY_KP_Subtract, {VK_SUBTRACT, true}},
        {GDK_KEY_KP_Decimal, {VK_DECIMAL, true}},
        {GDK_KEY_KP_Divide, {VK_DIVIDE, true}},
        // ...and with Num Lock off: the navigation codes.
        {GDK_KEY_KP_Insert, {VK_INSERT, false}},
        {GDK_KEY_KP_End, {VK_END, false}},
        {GDK_KEY_KP_Down, {VK_DOWN, false}},
        {GDK_KEY_KP_Next, {VK_NEXT, false}},
        {GDK_KEY_KP_Left, {VK_LEFT, false}},
        {GDK_KEY_KP_Begin, {VK_CLEAR, false}},
        {GDK_KEY_KP_Right, {VK_RIGHT, false}},
        {GDK_KEY_KP_Home, {VK_HOME, false}},
        {GDK_KEY_KP_Up, {VK_UP, false}},
        {GDK_KEY_KP_Prior, {VK_PRIOR, false}},
        {GDK_KEY_KP_Delete, {VK_DELETE, false}},
    };
    // Relies on keysyms and virtual keys both running consecutively: digit 7 pairs GDK_KEY_KP_0 +
    // 7 with VK_NUMPAD0 + 7. The function keys below work the same way.
    for (unsigned digit = 0; digit < 10; ++digit)
      table.emplace(GDK_KEY_KP_0 + digit, KeysymKey{VK_NUMPAD0 + static_cast<int>(digit), true});
    for (unsigned function = 0; function < 24; ++function)
      table.emplace(GDK_KEY_F1 + function, KeysymKey{VK_F1 + static_cast<int>(function), false});
    return table;
  }();
  return keys;
}

// The character keys by position: the virtual key of the US layout.
const std::map<unsigned, int>& PositionKeys() {
  static const std::map<unsigned, int> keys = [] {
    std::map<unsigned, int> table = {
        {11, '0'},        {12, VK_OEM_MINUS}, {13, VK_OEM_PLUS},   {26, VK_OEM_4},  {27, VK_OEM_6},
        {39, VK_OEM_1},   {40, VK_OEM_7},     {41, VK_OEM_3},      {43, VK_OEM_5},  {51, VK_OEM_COMMA},
        {52, VK_OEM_PERIOD}, {53, VK_OEM_2},  {57, VK_SPACE},      {86, VK_OEM_102},
    };
    // Digit d sits at code d + 1, so '1' is 2 and '9' is 10. '0' comes after '9' at 11, which is
    // why it has its own entry above.
    for (unsigned digit = 1; digit <= 9; ++digit) table.emplace(digit + 1, '0' + static_cast<int>(digit));
    constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr unsigned kRowStarts[] = {16, 30, 44};
    // Letters of a row have consecutive codes: 'Q' is 16, 'E' is 18 and 'P' is 25. The inner loop
    // ends at the string's terminating null.
    for (size_t row = 0; row < 3; ++row)
      for (unsigned i = 0; kRows[row][i]; ++i) table.emplace(kRowStarts[row] + i, kRows[row][i]);
    return table;
  }();
  return keys;
}

struct Scan {
  int code;
  bool extended;
};

// The keys whose evdev code is not their set-1 scan code.
const std::map<unsigned, Scan>& OtherScanCodes() {
  // Num Lock's 69 equals 0x45 and is listed only for its extended flag, so this table has to be
  // searched before the rule that a low code is its own scan code.
  static const std::map<unsigned, Scan> codes = {
      {69, {0x45, true}},   // Num Lock
      {96, {0x1C, true}},   // keypad Enter
      {97, {0x1D, true}},   // right Ctrl
      {98, {0x35, true}},   // keypad /
      {99, {0x37, true}},   // Print Screen
      {100, {0x38, true}},  // right Alt
      {102, {0x47, true}},  // Home
      {103, {0x48, true}},  // Up
      {104, {0x49, true}},  // Page Up
      {105, {0x4B, true}},  // Left
      {106, {0x4D, true}},  // Right
      {107, {0x4F, true}},  // End
      {108, {0x50, true}},  // Down
      {109, {0x51, true}},  // Page Down
      {110, {0x52, true}},  // Insert
      {111, {0x53, true}},  // Delete
      {119, {0x45, false}},  // Pause
      {125, {0x5B, true}},  // left Win
      {126, {0x5C, true}},  // right Win
      {127, {0x5D, true}},  // Menu
      {183, {0x64, false}}, {184, {0x65, false}}, {185, {0x66, false}}, {186, {0x67, false}},
      {187, {0x68, false}}, {188, {0x69, false}}, {189, {0x6A, false}}, {190, {0x6B, false}},
      {191, {0x6C, false}}, {192, {0x6D, false}}, {193, {0x6E, false}}, {194, {0x76, false}},  // F13-F24
  };
  return codes;
}

// The highest evdev code that is its own set-1 scan code.
constexpr unsigned kLastSetOneCode = 88;

}  // namespace

// The virtual key and the scan code are found independently: the first from the keysym, or failing
// that from position and layout, the second from the evdev code. A field that no table or rule
// covers keeps KeyIdentity's default.
KeyIdentity IdentifyKey(unsigned keysym, unsigned evdevCode, unsigned unshiftedKeysym) {
  KeyIdentity key;
  if (const auto found = KeysymKeys().find(keysym); found != KeysymKeys().end()) {
    key.virtualKey = found->second.virtualKey;
    key.typesCharacter = found->second.typesCharacter;
  } else {
    key.typesCharacter = true;
    // Position gives the US key first, and a Latin letter then overrides it. On a French layout
    // code 16 types 'a', so 'Q' becomes 'A' while the scan code stays 0x10; on a Cyrillic layout
    // the unshifted keysym is outside a to z and 'Q' stands.
    if (const auto position = PositionKeys().find(evdevCode); position != PositionKeys().end())
      key.virtualKey = position->second;
    // A key that types a Latin letter on this layout is that letter's key.
    if (unshiftedKeysym >= GDK_KEY_a && unshiftedKeysym <= GDK_KEY_z)
      key.virtualKey = 'A' + static_cast<int>(unshiftedKeysym - GDK_KEY_a);
  }
  // Tested by keysym before the code is looked up, because the Pause key yields Break when Ctrl is
  // held, and its code 119 would give Pause's 0x45.
  if (keysym == GDK_KEY_Break) {
    key.scanCode = 0x46;
    key.extended = true;
  } else if (const auto other = OtherScanCodes().find(evdevCode); other != OtherScanCodes().end()) {
    key.scanCode = other->second.code;
    key.extended = other->second.extended;
  } else if (evdevCode <= kLastSetOneCode) {
    key.scanCode = static_cast<int>(evdevCode);
  }
  return key;
}

// An empty result means the key types nothing, which differs from U'\0', the real character of
// Ctrl+Shift+2. Callers must test the optional and not the character.
std::optional<char32_t> KeyCharacter(const KeyIdentity& key, bool control, bool alt, bool shift, char32_t typed) {
  if (!key.typesCharacter) return std::nullopt;
  // AltGr counts as Ctrl plus Alt, so control codes are made only while Alt is up; otherwise a
  // character typed with AltGr would be lost to them.
  const bool controlOnly = control && !alt;
  switch (key.virtualKey) {
    case VK_RETURN:
      return controlOnly ? U'\x0A' : U'\x0D';
    case VK_BACK:
      return controlOnly ? U'\x7F' : U'\x08';
    case VK_TAB:
      if (controlOnly) return std::nullopt;
      return U'\x09';
    case VK_ESCAPE:
      return U'\x1B';
    default:
      break;
  }
  if (controlOnly) {
    const int vk = key.virtualKey;
    // Ctrl+C gives 'C' - 'A' + 1 = 3, with or without Shift, and whatever `typed` holds.
    if (vk >= 'A' && vk <= 'Z') return static_cast<char32_t>(vk - 'A' + 1);
    if (vk == VK_OEM_4) return U'\x1B';
    if (vk == VK_OEM_5) return U'\x1C';
    if (vk == VK_OEM_6) return U'\x1D';
    if (shift && vk == '6') return U'\x1E';
    if (shift && vk == VK_OEM_MINUS) return U'\x1F';
    if (shift && vk == '2') return U'\0';
    if (vk == VK_SPACE) return U' ';
    return std::nullopt;
  }
  // Reached without Ctrl, or with Ctrl and Alt together: the layout's own character is used, and 0
  // means it produced none.
  if (typed == 0) return std::nullopt;
  return typed;
}

// Packs the modifiers into the high byte and the virtual key into the low one, the same form
// LayoutKeyScan returns. An empty result sends VkKeyScanW on to the layout.
std::optional<SHORT> ControlKeyScan(char16_t character) {
  const auto scan = [](int modifiers, int virtualKey) { return static_cast<SHORT>((modifiers << 8) | virtualKey); };
  switch (character) {
    case 0x0D:
      return scan(0, VK_RETURN);
    case 0x0A:
      return scan(kScanCtrl, VK_RETURN);
    case 0x08:
      return scan(0, VK_BACK);
    case 0x7F:
      return scan(kScanCtrl, VK_BACK);
    case 0x09:
      return scan(0, VK_TAB);
    case 0x1B:
      return scan(0, VK_ESCAPE);
    case 0x20:
      return scan(0, VK_SPACE);
    case 0x1C:
      return scan(kScanCtrl, VK_OEM_5);
    case 0x1D:
      return scan(kScanCtrl, VK_OEM_6);
    case 0x1E:
      return scan(kScanCtrl | kScanShift, '6');
    case 0x1F:
      return scan(kScanCtrl | kScanShift, VK_OEM_MINUS);
    case 0x00:
      return scan(kScanCtrl | kScanShift, '2');
    default:
      break;
  }
  // Must follow the switch: 0x08, 0x09, 0x0A and 0x0D also lie in this range but belong to
  // Backspace, Tab and Enter. What remains maps to Ctrl and a letter, so 0x03 gives 'A' + 3 - 1 =
  // 'C'.
  if (character >= 0x01 && character <= 0x1A) return scan(kScanCtrl, 'A' + character - 1);
  return std::nullopt;
}

// Levels 2 and 3 are those reached with AltGr, expressed as Ctrl+Alt. LayoutKeyScan skips levels
// above 3, so for it the default case is level 0, which needs no modifier.
int LevelModifiers(int level) {
  switch (level) {
    case 1:
      return kScanShift;
    case 2:
      return kScanCtrl | kScanAlt;
    case 3:
      return kScanShift | kScanCtrl | kScanAlt;
    default:
      return 0;
  }
}

bool IsSystemKey(int virtualKey, bool altHeld, bool controlHeld) {
  // Ctrl held with Alt makes the key an ordinary one, which keeps AltGr characters out of the
  // system messages. F10 is a system key whatever is held.
  return (altHeld && !controlHeld) || virtualKey == VK_F10;
}

LPARAM KeyLParam(const KeyIdentity& key, bool system, bool altHeld, bool wasDown, bool release) {
  // The low bits hold a repeat count of 1; the scan code is masked to a byte so it cannot spill
  // into the flag bits.
  LPARAM lParam = 1 | (static_cast<LPARAM>(key.scanCode & 0xFF) << kKeyScanShift);
  if (key.extended) lParam |= kKeyExtendedBit;
  // Needs both conditions: F10 pressed alone is a system key without Alt, and Ctrl+Alt+X has Alt
  // held but is no system key, so neither sets the bit.
  if (system && altHeld) lParam |= kKeyAltDownBit;
  // A release sets this whatever `wasDown` says, since a key going up was down before.
  if (wasDown || release) lParam |= kKeyPreviousBit;
  if (release) lParam |= kKeyTransitionBit;
  return lParam;
}

}  // namespace ql::gui
