// The linux build's keyboard: the PC keys of the Linux console and their
// names, the default map from PC keys, the second key table and the strings
// the keys send.
#include "vtlinux/linuxprofile.h"

#include <iterator>

#include "vtengine/vtkeystrings.h"

namespace ql::vt::linux_console {
namespace {

// The id -1 ends this table, and readers such as the key-count test walk it until a negative id,
// so the entry must stay last. The ids are the ones that the key map and the string tables use,
// and they have gaps: 19, 32 to 39 and 52 to 59 name no key. A number changed here must change in
// those tables too.
constexpr EmKeyListEntry kKeyNames[] = {
    {1, u"Home"},
    {2, u"Insert"},
    {3, u"Delete"},
    {4, u"End"},
    {5, u"Page Up"},
    {6, u"Page Down"},
    {7, u"F1"},
    {8, u"F2"},
    {9, u"F3"},
    {10, u"F4"},
    {11, u"F5"},
    {12, u"F6"},
    {13, u"F7"},
    {14, u"F8"},
    {15, u"F9"},
    {16, u"F10"},
    {17, u"F11"},
    {18, u"F12"},
    {20, u"Shift F1"},
    {21, u"Shift F2"},
    {22, u"Shift F3"},
    {23, u"Shift F4"},
    {24, u"Shift F5"},
    {25, u"Shift F6"},
    {26, u"Shift F7"},
    {27, u"Shift F8"},
    {28, u"Shift F9"},
    {29, u"Shift F10"},
    {30, u"Shift F11"},
    {31, u"Shift F12"},
    {40, u"Control F1"},
    {41, u"Control F2"},
    {42, u"Control F3"},
    {43, u"Control F4"},
    {44, u"Control F5"},
    {45, u"Control F6"},
    {46, u"Control F7"},
    {47, u"Control F8"},
    {48, u"Control F9"},
    {49, u"Control F10"},
    {50, u"Control F11"},
    {51, u"Control F12"},
    {60, u"Up arrow"},
    {61, u"Down arrow"},
    {62, u"Left arrow"},
    {63, u"Right arrow"},
    {64, u"Erase"},
    {65, u"Backspace"},
    {66, u"Return"},
    {67, u"Linefeed"},
    {68, u"Advance      (NP 0)"},
    {69, u"Back Up      (NP 1)"},
    {70, u"Line         (NP 2)"},
    {71, u"Upper Case   (NP 3)"},
    {72, u"Word         (NP 4)"},
    {73, u"Para         (NP 5)"},
    {74, u"Bold         (NP 6)"},
    {75, u"Sent         (NP 7)"},
    {76, u"Tab Pos      (NP 8)"},
    {77, u"Under Line   (NP 9)"},
    {78, u"Sel          (NP .)"},
    {79, u"Cut          (NP -)"},
    {80, u"Paste\t\t(NP ,)"},
    {81, u"Num Pad Enter"},
    {82, u"Hold Screen"},
    {83, u"Answerback Key"},
    {84, u"Print Screen"},
    {85, u"Ctrl Print Screen"},
    {86, u"Break"},
    {87, u"Tilda Key"},
    {88, u"Left Quote Key"},
    {89, u"Tab"},
    {90, u"Back Tab"},
    {-1, u""},
};

// PC key (virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended) to emulation key.
constexpr KeyPair kKeyMap[] = {
    {0x4024, 1}, {0x24, 1}, {0x402D, 2}, {0x2D, 2}, {0x402E, 3}, {0x2E, 3}, {0x4023, 4}, {0x23, 4},
    {0x4021, 5}, {0x21, 5}, {0x4022, 6}, {0x22, 6}, {0x70, 7}, {0x71, 8}, {0x72, 9}, {0x73, 10},
    {0x74, 11}, {0x75, 12}, {0x76, 13}, {0x77, 14}, {0x78, 15}, {0x79, 16}, {0x7A, 17}, {0x7B, 18},
    {0x170, 20}, {0x171, 21}, {0x172, 22}, {0x173, 23}, {0x174, 24}, {0x175, 25}, {0x176, 26}, {0x177, 27},
    {0x178, 28}, {0x179, 29}, {0x17A, 30}, {0x17B, 31}, {0x270, 40}, {0x271, 41}, {0x272, 42}, {0x273, 43},
    {0x274, 44}, {0x275, 45}, {0x276, 46}, {0x277, 47}, {0x278, 48}, {0x279, 49}, {0x27A, 50}, {0x27B, 51},
    {0x4026, 60}, {0x26, 60}, {0x4028, 61}, {0x28, 61}, {0x4025, 62}, {0x25, 62}, {0x4027, 63}, {0x27, 63},
    {0x208, 64}, {0x8, 65}, {0xD, 66}, {0x20D, 67}, {0x60, 68}, {0x61, 69}, {0x62, 70}, {0x63, 71},
    {0x64, 72}, {0x65, 73}, {0x66, 74}, {0x67, 75}, {0x68, 76}, {0x69, 77}, {0x6E, 78}, {0x46D, 79},
    {0x6B, 80}, {0x400D, 81}, {0x13, 82}, {0x241, 83}, {0x250, 84}, {0x350, 85}, {0x242, 86}, {0x1C0, 87},
    {0xC0, 88}, {0x9, 89}, {0x109, 90},
    {0, 0},
};

// Each key once, in the order of its key names.
constexpr auto kKeyDescriptions = KeyDescriptionsOf(kKeyNames);

// Strings that hold no 8-bit CSI. Ctrl+Backspace, for instance, is PC key 0x208, which the map
// turns into key 64, and that sends 0x18. Return (66) has no entry here because what it sends
// depends on the new-line mode.
constexpr KeyStringEntry kControl[] = {
    {64, u"\x18"}, {65, u"\x08"}, {67, u"\x0A"}, {89, u"\x09"}, {90, u"\x1B[Z"}, {87, u"~"}, {88, u"`"},
};

// CSI must be a string literal, since it is joined to the next literal by the preprocessor's
// neighbour rule and not at run time. F1 to F5 carry a second bracket, so F1 is ESC [ [ A in the
// 7-bit form. The numbers from F6 on skip 22: F10 is 21~ and F11 is 23~.
#define QL_F1_TO_F12(CSI, FIRST)                                                                                    \
  {FIRST, CSI u"[A"}, {FIRST + 1, CSI u"[B"}, {FIRST + 2, CSI u"[C"}, {FIRST + 3, CSI u"[D"}, {FIRST + 4, CSI u"[E"}, \
      {FIRST + 5, CSI u"17~"}, {FIRST + 6, CSI u"18~"}, {FIRST + 7, CSI u"19~"}, {FIRST + 8, CSI u"20~"},            \
      {FIRST + 9, CSI u"21~"}, {FIRST + 10, CSI u"23~"}, {FIRST + 11, CSI u"24~"}
// The plain row starts at key 7 and the Control row at key 40, and both send the same strings. The
// Shift row is written out because its numbers differ: Shift F1 and Shift F2 repeat F11 and F12
// with 23~ and 24~, and Shift F11 and Shift F12 send those two again.
#define QL_FUNCTION_KEYS(CSI)                                                                                       \
  {1, CSI u"1~"}, {2, CSI u"2~"}, {3, CSI u"3~"}, {4, CSI u"4~"}, {5, CSI u"5~"}, {6, CSI u"6~"}, {90, CSI u"Z"},   \
      QL_F1_TO_F12(CSI, 7), {20, CSI u"23~"}, {21, CSI u"24~"}, {22, CSI u"25~"}, {23, CSI u"26~"},                 \
      {24, CSI u"28~"}, {25, CSI u"29~"}, {26, CSI u"31~"}, {27, CSI u"32~"}, {28, CSI u"33~"}, {29, CSI u"34~"},   \
      {30, CSI u"23~"}, {31, CSI u"24~"}, QL_F1_TO_F12(CSI, 40)

constexpr KeyStringEntry kFunction7[] = {QL_FUNCTION_KEYS(u"\x1B[")};
// The prefix is a literal of its own, so the hex escape ends before the text that follows: Home
// becomes 0x9B, 1, ~ and the digit is not read as part of the escape.
constexpr KeyStringEntry kFunction8[] = {QL_FUNCTION_KEYS(u"\x9B")};
#undef QL_FUNCTION_KEYS
#undef QL_F1_TO_F12
// Seven single keys and three rows of twelve function keys make 43.
static_assert(std::size(kFunction7) == 43);

constexpr VtPadKeys kPadKeys = {kKeyNumPad0,   kKeyNumPadPeriod, kKeyNumPadMinus, kKeyNumPadComma,
                                u',',          kKeyNumPadEnter,  kKeyReturn,      kKeyUpArrow,
                                kKeyDownArrow, kKeyLeftArrow,    kKeyRightArrow};
constexpr auto kKeyStrings = KeyStringTables<kPadKeys>({{1, kControl}, {0, kFunction7}, {0, kFunction8}});
// A table added to or taken from the list above stops the build here when the count no longer
// agrees with the engine's.
static_assert(kKeyStrings.size() == kKeyTableCount);

}  // namespace

// A bare pointer without a length: the caller stops at the id -1. The key map below ends in the
// same way at PC key 0.
const EmKeyListEntry* KeyNames() { return kKeyNames; }
const KeyPair* KeyMap() { return kKeyMap; }
// The profile keeps only the data pointer of this span, so the length does not travel with it.
std::span<const VtKeyDescription> KeyDescriptions() { return kKeyDescriptions; }
std::span<const DefaultKeyStringTable> KeyStrings() { return kKeyStrings; }

}  // namespace ql::vt::linux_console
