#include "guikeyboard/physicalkeys.h"

#include <array>

namespace ql {
namespace {

// Every key takes Shift, Ctrl and Alt but the six modifier keys.
constexpr PhysicalKey kRows[] = {
    {0x001B, kAllModifiers, 700},  // Escape
    {0x000D, kAllModifiers, 701},  // Enter
    {0x0008, kAllModifiers, 702},  // Backspace
    {0x0009, kAllModifiers, 703},  // Tab
    {0x0020, kAllModifiers, 704},  // Space
    {0x0070, kAllModifiers, 705},  // F1
    {0x0071, kAllModifiers, 706},  // F2
    {0x0072, kAllModifiers, 707},  // F3
    {0x0073, kAllModifiers, 708},  // F4
    {0x0074, kAllModifiers, 709},  // F5
    {0x0075, kAllModifiers, 710},  // F6
    {0x0076, kAllModifiers, 711},  // F7
    {0x0077, kAllModifiers, 712},  // F8
    {0x0078, kAllModifiers, 713},  // F9
    {0x0079, kAllModifiers, 714},  // F10
    {0x007A, kAllModifiers, 715},  // F11
    {0x007B, kAllModifiers, 716},  // F12
    {0x002D, kAllModifiers, 717},  // Insert (Numpad)
    {0x002E, kAllModifiers, 718},  // Delete (Numpad)
    {0x0024, kAllModifiers, 723},  // Home (Numpad)
    {0x0023, kAllModifiers, 724},  // End (Numpad)
    {0x0021, kAllModifiers, 725},  // Page Up (Numpad)
    {0x0022, kAllModifiers, 726},  // Page Down (Numpad)
    {0x0026, kAllModifiers, 720},  // Up Arrow (Numpad)
    {0x0028, kAllModifiers, 719},  // Down Arow (Numpad)
    {0x0025, kAllModifiers, 721},  // Left Arrow (Numpad)
    {0x0027, kAllModifiers, 722},  // Right Arrow (Numpad)
    {0x000C, kAllModifiers, 727},  // Numpad 5 (Numlock off)
    {0x0060, kAllModifiers, 728},  // Numpad 0
    {0x0061, kAllModifiers, 729},  // Numpad 1
    {0x0062, kAllModifiers, 730},  // Numpad 2
    {0x0063, kAllModifiers, 731},  // Numpad 3
    {0x0064, kAllModifiers, 732},  // Numpad 4
    {0x0065, kAllModifiers, 733},  // Numpad 5
    {0x0066, kAllModifiers, 734},  // Numpad 6
    {0x0067, kAllModifiers, 735},  // Numpad 7
    {0x0068, kAllModifiers, 736},  // Numpad 8
    {0x0069, kAllModifiers, 737},  // Numpad 9
    {0x006E, kAllModifiers, 738},  // Numpad Decimal Point
    {0x006B, kAllModifiers, 739},  // Numpad +
    {0x006D, kAllModifiers, 740},  // Numpad -
    {0x406F, kAllModifiers, 741},  // Numpad /
    {0x006A, kAllModifiers, 742},  // Numpad *
    {0x400D, kAllModifiers, 743},  // Numpad Enter
    {0x4026, kAllModifiers, 744},  // Grey Up Arrow
    {0x4028, kAllModifiers, 745},  // Grey Down Arrow
    {0x4025, kAllModifiers, 746},  // Grey Left Arrow
    {0x4027, kAllModifiers, 747},  // Grey Right Arrow
    {0x402D, kAllModifiers, 748},  // Grey Insert
    {0x402E, kAllModifiers, 749},  // Grey Delete
    {0x4024, kAllModifiers, 750},  // Grey Home
    {0x4023, kAllModifiers, 751},  // Grey End
    {0x4021, kAllModifiers, 752},  // Grey Page Up
    {0x4022, kAllModifiers, 753},  // Grey Page Down
    {0x0041, kAllModifiers, 754},  // A
    {0x0042, kAllModifiers, 755},  // B
    {0x0043, kAllModifiers, 756},  // C
    {0x0044, kAllModifiers, 757},  // D
    {0x0045, kAllModifiers, 758},  // E
    {0x0046, kAllModifiers, 759},  // F
    {0x0047, kAllModifiers, 760},  // G
    {0x0048, kAllModifiers, 761},  // H
    {0x0049, kAllModifiers, 762},  // I
    {0x004A, kAllModifiers, 763},  // J
    {0x004B, kAllModifiers, 764},  // K
    {0x004C, kAllModifiers, 765},  // L
    {0x004D, kAllModifiers, 766},  // M
    {0x004E, kAllModifiers, 767},  // N
    {0x004F, kAllModifiers, 768},  // O
    {0x0050, kAllModifiers, 769},  // P
    {0x0051, kAllModifiers, 770},  // Q
    {0x0052, kAllModifiers, 771},  // R
    {0x0053, kAllModifiers, 772},  // S
    {0x0054, kAllModifiers, 773},  // T
    {0x0055, kAllModifiers, 774},  // U
    {0x0056, kAllModifiers, 775},  // V
    {0x0057, kAllModifiers, 776},  // W
    {0x0058, kAllModifiers, 777},  // X
    {0x0059, kAllModifiers, 778},  // Y
    {0x005A, kAllModifiers, 779},  // Z
    {0x0030, kAllModifiers, 780},  // 0 (Main Keyboard)
    {0x0031, kAllModifiers, 781},  // 1 (Main Keyboard)
    {0x0032, kAllModifiers, 782},  // 2 (Main Keyboard)
    {0x0033, kAllModifiers, 783},  // 3 (Main Keyboard)
    {0x0034, kAllModifiers, 784},  // 4 (Main Keyboard)
    {0x0035, kAllModifiers, 785},  // 5 (Main Keyboard)
    {0x0036, kAllModifiers, 786},  // 6 (Main Keyboard)
    {0x0037, kAllModifiers, 787},  // 7 (Main Keyboard)
    {0x0038, kAllModifiers, 788},  // 8 (Main Keyboard)
    {0x0039, kAllModifiers, 789},  // 9 (Main Keyboard)
    {0x00BC, kAllModifiers, 790},  // ,  (Comma)
    {0x00BE, kAllModifiers, 791},  // .  (Period on Main Keyboard)
    {0x00BF, kAllModifiers, 792},  // / (Slash on Main Keyboard)
    {0x00BA, kAllModifiers, 793},  // ;  (Semi-Colon)
    {0x00DE, kAllModifiers, 794},  // '  (Right Quote)
    {0x00DB, kAllModifiers, 795},  // [  (Left Square Bracket)
    {0x00DD, kAllModifiers, 796},  // ]  (Right Square Bracket)
    {0x00C0, kAllModifiers, 797},  // `  (Left Quote)
    {0x00BD, kAllModifiers, 798},  // -  (Minus on Main Keyboard)
    {0x00BB, kAllModifiers, 799},  // =  (Equal Sign)
    {0x00DC, kAllModifiers, 800},  // \  (Back Slash)
    {0x0090, kAllModifiers, 801},  // Num Lock
    {0x0091, kAllModifiers, 802},  // Scroll Lock
    {0x0013, kAllModifiers, 803},  // Pause
    {0x0014, kAllModifiers, 804},  // Caps Lock
    {0x0010, 0, 805},  // Left Shift
    {0x0011, 0, 806},  // Left Ctrl
    {0x0012, 0, 807},  // Left Alt
    {0x4010, 0, 808},  // Right Shift
    {0x4011, 0, 809},  // Right Ctrl
    {0x4012, 0, 810},  // Right Alt
};
static_assert(std::size(kRows) == kPhysicalKeyCount);

// The texts of ids 700 to 810, by id.
constexpr int32_t kFirstTextId = 700;
constexpr const char16_t* kTexts[] = {
    u"Escape",
    u"Enter",
    u"Backspace",
    u"Tab",
    u"Space",
    u"F1",
    u"F2",
    u"F3",
    u"F4",
    u"F5",
    u"F6",
    u"F7",
    u"F8",
    u"F9",
    u"F10",
    u"F11",
    u"F12",
    u"Insert (Numpad)",
    u"Delete (Numpad)",
    u"Down Arow (Numpad)",
    u"Up Arrow (Numpad)",
    u"Left Arrow (Numpad)",
    u"Right Arrow (Numpad)",
    u"Home (Numpad)",
    u"End (Numpad)",
    u"Page Up (Numpad)",
    u"Page Down (Numpad)",
    u"Numpad 5 (Numlock off)",
    u"Numpad 0",
    u"Numpad 1",
    u"Numpad 2",
    u"Numpad 3",
    u"Numpad 4",
    u"Numpad 5",
    u"Numpad 6",
    u"Numpad 7",
    u"Numpad 8",
    u"Numpad 9",
    u"Numpad Decimal Point",
    u"Numpad +",
    u"Numpad -",
    u"Numpad /",
    u"Numpad *",
    u"Numpad Enter",
    u"Grey Up Arrow",
    u"Grey Down Arrow",
    u"Grey Left Arrow",
    u"Grey Right Arrow",
    u"Grey Insert",
    u"Grey Delete",
    u"Grey Home",
    u"Grey End",
    u"Grey Page Up",
    u"Grey Page Down",
    u"A",
    u"B",
    u"C",
    u"D",
    u"E",
    u"F",
    u"G",
    u"H",
    u"I",
    u"J",
    u"K",
    u"L",
    u"M",
    u"N",
    u"O",
    u"P",
    u"Q",
    u"R",
    u"S",
    u"T",
    u"U",
    u"V",
    u"W",
    u"X",
    u"Y",
    u"Z",
    u"0 (Main Keyboard)",
    u"1 (Main Keyboard)",
    u"2 (Main Keyboard)",
    u"3 (Main Keyboard)",
    u"4 (Main Keyboard)",
    u"5 (Main Keyboard)",
    u"6 (Main Keyboard)",
    u"7 (Main Keyboard)",
    u"8 (Main Keyboard)",
    u"9 (Main Keyboard)",
    u",  (Comma)",
    u".  (Period on Main Keyboard)",
    u"/ (Slash on Main Keyboard)",
    u";  (Semi-Colon)",
    u"'  (Right Quote)",
    u"[  (Left Square Bracket)",
    u"]  (Right Square Bracket)",
    u"`  (Left Quote)",
    u"-  (Minus on Main Keyboard)",
    u"=  (Equal Sign)",
    u"\\  (Back Slash)",
    u"Num Lock",
    u"Scroll Lock",
    u"Pause",
    u"Caps Lock",
    u"Left Shift",
    u"Left Ctrl",
    u"Left Alt",
    u"Right Shift",
    u"Right Ctrl",
    u"Right Alt",
};
static_assert(std::size(kTexts) == kPhysicalKeyCount);

}  // namespace

std::span<const PhysicalKey> PhysicalKeyTable() { return kRows; }

const char16_t* PhysicalKeyText(int32_t textId) {
  const int32_t index = textId - kFirstTextId;
  return index >= 0 && index < static_cast<int32_t>(std::size(kTexts)) ? kTexts[index] : nullptr;
}

}  // namespace ql
