// The ADM 11 keyboard: 24 emulation keys, their names in alphabetical
// order, the strings the control and function keys send, the Escape key's
// string (searched only while the host's personality asks for it) and the
// default map from PC keys.
#include <array>

#include "emulbase/tabstops.h"
#include "termadm/admtables.h"

namespace ql::termadm {
namespace {

// Sorted by name, so a row's position says nothing about its key number. The row with -1 marks the
// end for the descriptor, which receives only a pointer.
constexpr EmKeyListEntry kKeyNames[] = {
    {1, u"Backspace"},
    {7, u"Break"},
    {5, u"Clear/Delete"},
    {10, u"Down Arrow (LF)"},
    {2, u"Escape"},
    {16, u"F1"},
    {17, u"F2"},
    {18, u"F3"},
    {19, u"F4"},
    {20, u"F5"},
    {21, u"F6"},
    {22, u"F7"},
    {23, u"F8"},
    {13, u"Home"},
    {12, u"Left Arrow"},
    {4, u"Page/Erase/Line"},
    {8, u"Page/Print/Line"},
    {3, u"Reset (SH Escape)"},
    {14, u"Return"},
    {11, u"Right Arrow"},
    {6, u"Sh Clear/Delete"},
    {24, u"Status"},
    {15, u"Tab"},
    {9, u"Up Arrow"},
    {-1, nullptr},
};
// 24 keys and the end row.
static_assert(std::size(kKeyNames) == kKeyCount + 1);

// Takes the key numbers from kKeyNames in the same order, so the two tables cannot drift apart.
// Each text is empty, and a row with -1 ends the table.
constexpr std::array<EmKeyDescriptionEntry, kKeyCount + 1> kKeyDescriptions = [] {
  std::array<EmKeyDescriptionEntry, kKeyCount + 1> rows{};
  for (size_t i = 0; i < kKeyCount; ++i) rows[i] = {kKeyNames[i].id, u"", u"", 1, 0};
  rows[kKeyCount] = {-1, nullptr, nullptr, 0xFFFFFFFFu, 0xFFFFFFFFu};
  return rows;
}();

// Each key sends one control character, such as 0x0A for Down Arrow and 0x15 for Left Arrow. The
// keys that FilterKey handles itself are absent, since they never get as far as a string.
constexpr KeyStringEntry kControlKeys[] = {
    {kKeyBackspace, u"\x08"}, {kKeyUpArrow, u"\x1a"}, {kKeyDownArrow, u"\x0a"}, {kKeyRightArrow, u"\x06"},
    {kKeyLeftArrow, u"\x15"}, {kKeyReturn, u"\x0d"},  {kKeyHome, u"\x01"},      {kKeyTab, u"\x09"},
};

// "#", the key's digit and a carriage return, so F3 sends "#3" and 0x0D. Numbers 16 to 23 are
// kKeyF1 to kKeyF8.
constexpr KeyStringEntry kFunctionKeys[] = {
    {16, u"#1\r"}, {17, u"#2\r"}, {18, u"#3\r"}, {19, u"#4\r"},
    {20, u"#5\r"}, {21, u"#6\r"}, {22, u"#7\r"}, {23, u"#8\r"},
};

// A set of its own, so that Escape can be switched without touching the other keys; the TermAdm
// constructor starts it disabled.
constexpr KeyStringEntry kEscapeKey[] = {{kKeyEscape, u"\x1b"}};

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
constexpr KeyPair kKeyMap[] = {
    {0x0008, kKeyBackspace},
    {0x442E, kKeyBreak},
    {0x402E, kKeyClearDelete},
    {0x002E, kKeyClearDelete},
    {0x4028, kKeyDownArrow},
    {0x0028, kKeyDownArrow},
    {0x001B, kKeyEscape},
    {0x0070, 16},
    {0x0071, 17},
    {0x0072, 18},
    {0x0073, 19},
    {0x0074, 20},
    {0x0075, 21},
    {0x0076, 22},
    {0x0077, 23},
    {0x0170, 20},
    {0x0171, 21},
    {0x0172, 22},
    {0x0173, 23},
    {0x4024, kKeyHome},
    {0x0024, kKeyHome},
    {0x4025, kKeyLeftArrow},
    {0x0025, kKeyLeftArrow},
    {0x4022, kKeyPageEraseLine},
    {0x0022, kKeyPageEraseLine},
    {0x4021, kKeyPageEraseLine},
    {0x0021, kKeyPageEraseLine},
    {0x4023, kKeyPagePrintLine},
    {0x0023, kKeyPagePrintLine},
    {0x011B, kKeyReset},
    {0x000D, kKeyReturn},
    {0x400D, kKeyReturn},
    {0x4027, kKeyRightArrow},
    {0x0027, kKeyRightArrow},
    {0x422E, kKeyShiftClearDelete},
    {0x026E, kKeyShiftClearDelete},
    {0x0078, kKeyStatus},
    {0x0009, kKeyTab},
    {0x4026, kKeyUpArrow},
    {0x0026, kKeyUpArrow},
    {0, 0},
};
// 40 mappings and the zero end row. Most navigation keys appear twice, with 0x4000 for the
// separate keys and without it for the number pad. Shift adds four to a function key: 0x0170,
// Shift with F1, gives 20, which is F5.
static_assert(std::size(kKeyMap) == 41);

}  // namespace

// The size of this span includes the end row, 25 for 24 keys; the spans of KeyMap and
// KeyDescriptions count theirs too.
std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const KeyPair> KeyMap() { return kKeyMap; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
// The three string tables have no end row and depend on the span's size.
std::span<const KeyStringEntry> ControlKeyStrings() { return kControlKeys; }
std::span<const KeyStringEntry> FunctionKeyStrings() { return kFunctionKeys; }
std::span<const KeyStringEntry> EscapeKeyStrings() { return kEscapeKey; }
// The stops come from the shared tab stop header, not from a table of this module.
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::termadm
