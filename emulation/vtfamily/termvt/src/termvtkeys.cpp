// The termvt build's keyboard: the DEC VT keys and their names, the default
// map from PC keys, the second key table, the function-key strings and the
// DECUDK selectors.
#include "vttermvt/termvtprofile.h"

#include "vtengine/vtkeystrings.h"

namespace ql::vt::termvt {
namespace {

// Ids run from 1 to 72 without a gap, and -1 ends the list for callers that get only a pointer.
// The key map, the function-key strings and the DECUDK selectors refer to keys by these ids, so
// renumbering a row means changing those tables too. The spaces and tabs inside the names are part
// of them.
constexpr EmKeyListEntry kKeyNames[] = {
    {1, u"Find"},
    {2, u"Insert Here"},
    {3, u"Remove"},
    {4, u"Select"},
    {5, u"Prev Screen"},
    {6, u"Next Screen"},
    {7, u"Gold Key   (PF1)"},
    {8, u"Page       (PF2)"},
    {9, u"Del Word   (PF3)"},
    {10, u"Del Char   (PF4)"},
    {11, u"F6"},
    {12, u"F7"},
    {13, u"F8"},
    {14, u"F9"},
    {15, u"F10"},
    {16, u"F11"},
    {17, u"F12"},
    {18, u"F13"},
    {19, u"F14"},
    {20, u"Help"},
    {21, u"Do"},
    {22, u"F17"},
    {23, u"F18"},
    {24, u"F19"},
    {25, u"F20"},
    {26, u"Up arrow"},
    {27, u"Down arrow"},
    {28, u"Left arrow"},
    {29, u"Right arrow"},
    {30, u"Erase"},
    {31, u"Backspace"},
    {32, u"Return"},
    {33, u"Linefeed"},
    {34, u"Advance      (NP 0)"},
    {35, u"Back Up      (NP 1)"},
    {36, u"Line         (NP 2)"},
    {37, u"Upper Case   (NP 3)"},
    {38, u"Word         (NP 4)"},
    {39, u"Para         (NP 5)"},
    {40, u"Bold         (NP 6)"},
    {41, u"Sent         (NP 7)"},
    {42, u"Tab Pos      (NP 8)"},
    {43, u"Under Line   (NP 9)"},
    {44, u"Sel          (NP .)"},
    {45, u"Cut          (NP -)"},
    {46, u"Paste\t\t(NP ,)"},
    {47, u"Num Pad Enter"},
    {48, u"Compose Key"},
    {49, u"Shift F6"},
    {50, u"Shift F7"},
    {51, u"Shift F8"},
    {52, u"Shift F9"},
    {53, u"Shift F10"},
    {54, u"Shift F11"},
    {55, u"Shift F12"},
    {56, u"Shift F13"},
    {57, u"Shift F14"},
    {58, u"Shift Help"},
    {59, u"Shift Do"},
    {60, u"Shift F17"},
    {61, u"Shift F18"},
    {62, u"Shift F19"},
    {63, u"Shift F20"},
    {64, u"Hold Screen"},
    {65, u"Answerback Key"},
    {66, u"Print Screen"},
    {67, u"Ctrl Print Screen"},
    {68, u"Break"},
    {69, u"Tilda Key"},
    {70, u"Left Quote Key"},
    {71, u"Tab"},
    {72, u"Back Tab"},
    {-1, u""},
};

// PC key (virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended) to emulation key.
constexpr KeyPair kKeyMap[] = {
    {0x4024, 1}, {0x24, 1}, {0x402D, 2}, {0x2D, 2}, {0x402E, 3}, {0x2E, 3}, {0x4023, 4}, {0x23, 4},
    {0x4021, 5}, {0x21, 5}, {0x4022, 6}, {0x22, 6}, {0x70, 7}, {0x90, 7}, {0x71, 8}, {0x406F, 8},
    {0x72, 9}, {0x6A, 9}, {0x73, 10}, {0x6D, 10}, {0x75, 11}, {0x76, 12}, {0x77, 13}, {0x78, 14},
    {0x79, 15}, {0x7A, 16}, {0x7B, 17}, {0x474, 18}, {0x475, 19}, {0x476, 20}, {0x477, 21}, {0x478, 22},
    {0x479, 23}, {0x47A, 24}, {0x47B, 25}, {0x4026, 26}, {0x26, 26}, {0x4028, 27}, {0x28, 27}, {0x4025, 28},
    {0x25, 28}, {0x4027, 29}, {0x27, 29}, {0x208, 30}, {0x8, 31}, {0xD, 32}, {0x20D, 33}, {0x60, 34},
    {0x61, 35}, {0x62, 36}, {0x63, 37}, {0x64, 38}, {0x65, 39}, {0x66, 40}, {0x67, 41}, {0x68, 42},
    {0x69, 43}, {0x6E, 44}, {0x46D, 45}, {0x6B, 46}, {0x400D, 47}, {0x450, 48}, {0x175, 49}, {0x176, 50},
    {0x177, 51}, {0x178, 52}, {0x179, 53}, {0x17A, 54}, {0x17B, 55}, {0x274, 56}, {0x275, 57}, {0x276, 58},
    {0x277, 59}, {0x278, 60}, {0x279, 61}, {0x27A, 62}, {0x27B, 63}, {0x273, 64}, {0x270, 65}, {0x271, 66},
    {0x671, 67}, {0x272, 68}, {0x1C0, 69}, {0xC0, 70}, {0x9, 71}, {0x109, 72},
    {0, 0},
};

// Each key once, in the order of its key names.
constexpr auto kKeyDescriptions = KeyDescriptionsOf(kKeyNames);

// Holds the key list once for both control forms. CSI and SS3 are string literals that join the
// literal after them, so key 11 becomes ESC [ 17~ in one table and 0x9B 17~ in the other. An
// escape is converted before literals are joined, so the digit after 0x9B is not drawn into it.
// The numbers skip 22, 27 and 30: F10 sends 21~ and F11 sends 23~.
#define QL_FUNCTION_KEYS(CSI, SS3)                                                                               \
  {1, CSI u"1~"}, {2, CSI u"2~"}, {3, CSI u"3~"}, {4, CSI u"4~"}, {5, CSI u"5~"}, {6, CSI u"6~"}, {72, CSI u"Z"},  \
      {7, SS3 u"P"}, {8, SS3 u"Q"}, {9, SS3 u"R"}, {10, SS3 u"S"}, {11, CSI u"17~"}, {12, CSI u"18~"},             \
      {13, CSI u"19~"}, {14, CSI u"20~"}, {15, CSI u"21~"}, {16, CSI u"23~"}, {17, CSI u"24~"}, {18, CSI u"25~"},  \
      {19, CSI u"26~"}, {20, CSI u"28~"}, {21, CSI u"29~"}, {22, CSI u"31~"}, {23, CSI u"32~"}, {24, CSI u"33~"},  \
      {25, CSI u"34~"}

constexpr KeyStringEntry kFunctionKeys7[] = {QL_FUNCTION_KEYS(u"\x1B[", u"\x1BO")};
constexpr KeyStringEntry kFunctionKeys8[] = {QL_FUNCTION_KEYS(u"\x9B", u"\x8F")};
#undef QL_FUNCTION_KEYS
// Keys 1 to 25 and Back Tab (72) make 26; a row dropped from or added to the list stops the build
// here.
static_assert(std::size(kFunctionKeys7) == 26);

// The engine's tables with termvt's function keys in place of the edit keys.
const std::array<DefaultKeyStringTable, kKeyTableCount> kKeyStrings = [] {
  std::array<DefaultKeyStringTable, kKeyTableCount> tables{};
  const std::span<const DefaultKeyStringTable> standard = StandardKeyStrings();
  // The standard tables must not outnumber kKeyTableCount, because the copy does not check the
  // size of its target.
  std::copy(standard.begin(), standard.end(), tables.begin());
  // Only the strings of these two rows change; whatever else a row holds stays as the engine set
  // it. The rows refer to the constant arrays above, which last as long as the program.
  tables[kEditKeyStrings7].strings = kFunctionKeys7;
  tables[kEditKeyStrings8].strings = kFunctionKeys8;
  return tables;
}();

// F6 (17) to F20 (34) program Shift F6 to Shift F20.
constexpr UdkSelector kUdkSelectors[] = {
    {17, 49}, {18, 50}, {19, 51}, {20, 52}, {21, 53}, {23, 54}, {24, 55}, {25, 56},
    {26, 57}, {28, 58}, {29, 59}, {31, 60}, {32, 61}, {33, 62}, {34, 63},
};

}  // namespace

// No length goes with the pointer, so a caller walks on until the negative id.
const EmKeyListEntry* KeyNames() { return kKeyNames; }
// The pair {0, 0} ends the map. Several PC keys may lead to one key: 0x4024 and 0x24 both give 1,
// Find.
const KeyPair* KeyMap() { return kKeyMap; }
std::span<const VtKeyDescription> KeyDescriptions() { return kKeyDescriptions; }
// Taking the span needs only the array's address and fixed size, so the profile can be built
// before the rows are filled in; reading a row needs them filled.
std::span<const DefaultKeyStringTable> KeyStrings() { return kKeyStrings; }
// Each selector pairs a DECUDK key number with a key id: 23 leads to 54, so the definition 23/41
// gives Shift F11 the letter A. The numbers 22, 27 and 30 have no pair.
std::span<const UdkSelector> UdkSelectors() { return kUdkSelectors; }

}  // namespace ql::vt::termvt
