// The PT250 keyboard: 199 emulation keys, their names, the default map from
// PC keys and the nine default key-string groups the host's modes switch.
#include <array>
#include <iterator>

#include "prime250/prime250tables.h"

namespace ql::prime250 {
namespace {

constexpr EmKeyListEntry kKeyNames[] = {
    {4, u"Back Tab"}, {50, u"Cancel"}, {6, u"Clear"}, {5, u"Ctrl Back Tab"}, {1, u"Ctrl BS"}, {52, u"Ctrl Cancel"},
    {7, u"Ctrl Clear"}, {10, u"Ctrl Delete"}, {73, u"Ctrl Down arrow"}, {56, u"Ctrl End"}, {62, u"Ctrl Enter"},
    {14, u"Ctrl Erase"}, {132, u"Ctrl F1"}, {141, u"Ctrl F10"}, {133, u"Ctrl F2"}, {134, u"Ctrl F3"},
    {135, u"Ctrl F4"}, {136, u"Ctrl F5"}, {137, u"Ctrl F6"}, {138, u"Ctrl F7"}, {139, u"Ctrl F8"}, {140, u"Ctrl F9"},
    {18, u"Ctrl Help"}, {74, u"Ctrl Left arrow"}, {48, u"Ctrl Lg Unlabelled"}, {25, u"Ctrl Menu"},
    {104, u"Ctrl PA1"}, {105, u"Ctrl PA2"}, {106, u"Ctrl PA3"}, {107, u"Ctrl PA4"}, {33, u"Ctrl Page Down"},
    {29, u"Ctrl Page Up"}, {176, u"Ctrl PF1"}, {185, u"Ctrl PF10"}, {186, u"Ctrl PF11"}, {187, u"Ctrl PF12"},
    {177, u"Ctrl PF2"}, {178, u"Ctrl PF3"}, {179, u"Ctrl PF4"}, {180, u"Ctrl PF5"}, {181, u"Ctrl PF6"},
    {182, u"Ctrl PF7"}, {183, u"Ctrl PF8"}, {184, u"Ctrl PF9"}, {37, u"Ctrl Print Scrn"}, {75, u"Ctrl Right arrow"},
    {91, u"Ctrl Scroll Down"}, {88, u"Ctrl Scroll Left"}, {89, u"Ctrl Scroll Right"}, {90, u"Ctrl Scroll Up"},
    {53, u"Ctrl Sh Cancel"}, {11, u"Ctrl Sh Delete"}, {77, u"Ctrl Sh Down arrow"}, {57, u"Ctrl Sh End"},
    {63, u"Ctrl Sh Enter"}, {15, u"Ctrl Sh Erase"}, {142, u"Ctrl Sh F1"}, {151, u"Ctrl Sh F10"},
    {143, u"Ctrl Sh F2"}, {144, u"Ctrl Sh F3"}, {145, u"Ctrl Sh F4"}, {146, u"Ctrl Sh F5"}, {147, u"Ctrl Sh F6"},
    {148, u"Ctrl Sh F7"}, {149, u"Ctrl Sh F8"}, {150, u"Ctrl Sh F9"}, {19, u"Ctrl Sh Help"},
    {78, u"Ctrl Sh Left arrow"}, {49, u"Ctrl Sh Lg Unlabelled"}, {26, u"Ctrl Sh Menu"}, {108, u"Ctrl Sh PA1"},
    {109, u"Ctrl Sh PA2"}, {110, u"Ctrl Sh PA3"}, {111, u"Ctrl Sh PA4"}, {34, u"Ctrl Sh Page Down"},
    {30, u"Ctrl Sh Page Up"}, {188, u"Ctrl Sh PF1"}, {197, u"Ctrl Sh PF10"}, {198, u"Ctrl Sh PF11"},
    {199, u"Ctrl Sh PF12"}, {189, u"Ctrl Sh PF2"}, {190, u"Ctrl Sh PF3"}, {191, u"Ctrl Sh PF4"},
    {192, u"Ctrl Sh PF5"}, {193, u"Ctrl Sh PF6"}, {194, u"Ctrl Sh PF7"}, {195, u"Ctrl Sh PF8"},
    {196, u"Ctrl Sh PF9"}, {79, u"Ctrl Sh Right arrow"}, {95, u"Ctrl Sh Scroll Down"}, {92, u"Ctrl Sh Scroll Left"},
    {93, u"Ctrl Sh Scroll Right"}, {94, u"Ctrl Sh Scroll Up"}, {41, u"Ctrl Sh Stop"}, {45, u"Ctrl Sh Unlabelled"},
    {76, u"Ctrl Sh Up Arrow"}, {40, u"Ctrl Stop"}, {3, u"Ctrl Tab"}, {44, u"Ctrl Unlabelled"},
    {72, u"Ctrl Up Arrow"}, {8, u"Delete"}, {65, u"Down arrow"}, {54, u"End/Begin"}, {60, u"Enter"}, {12, u"Erase"},
    {58, u"Escape"}, {112, u"F1"}, {121, u"F10"}, {113, u"F2"}, {114, u"F3"}, {115, u"F4"}, {116, u"F5"},
    {117, u"F6"}, {118, u"F7"}, {119, u"F8"}, {120, u"F9"}, {16, u"Help"}, {20, u"Home"}, {22, u"Insert"},
    {66, u"Left arrow"}, {46, u"Lg Unlabelled"}, {23, u"Menu"}, {96, u"PA1"}, {97, u"PA2"}, {98, u"PA3"},
    {99, u"PA4"}, {31, u"Page Down"}, {27, u"Page Up"}, {152, u"PF1"}, {161, u"PF10"}, {162, u"PF11"},
    {163, u"PF12"}, {153, u"PF2"}, {154, u"PF3"}, {155, u"PF4"}, {156, u"PF5"}, {157, u"PF6"}, {158, u"PF7"},
    {159, u"PF8"}, {160, u"PF9"}, {35, u"Print Scrn"}, {59, u"Return"}, {67, u"Right arrow"}, {83, u"Scroll Down"},
    {80, u"Scroll Left"}, {81, u"Scroll Right"}, {82, u"Scroll Up"}, {51, u"Shift Cancel"}, {9, u"Shift Delete"},
    {69, u"Shift Down arrow"}, {55, u"Shift End"}, {61, u"Shift Enter"}, {13, u"Shift Erase"}, {122, u"Shift F1"},
    {131, u"Shift F10"}, {123, u"Shift F2"}, {124, u"Shift F3"}, {125, u"Shift F4"}, {126, u"Shift F5"},
    {127, u"Shift F6"}, {128, u"Shift F7"}, {129, u"Shift F8"}, {130, u"Shift F9"}, {17, u"Shift Help"},
    {21, u"Shift Home"}, {70, u"Shift Left arrow"}, {47, u"Shift Lg Unlabelled"}, {24, u"Shift Menu"},
    {100, u"Shift PA1"}, {101, u"Shift PA2"}, {102, u"Shift PA3"}, {103, u"Shift PA4"}, {32, u"Shift Page Down"},
    {28, u"Shift Page Up"}, {164, u"Shift PF1"}, {173, u"Shift PF10"}, {174, u"Shift PF11"}, {175, u"Shift PF12"},
    {165, u"Shift PF2"}, {166, u"Shift PF3"}, {167, u"Shift PF4"}, {168, u"Shift PF5"}, {169, u"Shift PF6"},
    {170, u"Shift PF7"}, {171, u"Shift PF8"}, {172, u"Shift PF9"}, {36, u"Shift Print Scrn"},
    {71, u"Shift Right arrow"}, {87, u"Shift Scroll Down"}, {84, u"Shift Scroll Left"}, {85, u"Shift Scroll Right"},
    {86, u"Shift Scroll Up"}, {39, u"Shift Stop"}, {43, u"Shift Unlabelled"}, {68, u"Shift Up Arrow"}, {38, u"Stop"},
    {2, u"Tab"}, {42, u"Unlabelled"}, {64, u"Up arrow"},
    {-1, nullptr},
};
static_assert(std::size(kKeyNames) == kKeyCount + 1);

constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// Keypad 1 maps to End/Begin and to Help; the map keeps the order of
// equal PC keys, so End/Begin, listed first, is the one a press finds.
constexpr KeyPair kKeyMap[] = {
    {0x0009, 2},   {0x0109, 4},   {0x0209, 3},   {0x0309, 5},   {0x0208, 1},   {0x402E, 8},   {0x422E, 10},
    {0x000D, 59},  {0x400D, 60},  {0x001B, 58},  {0x006A, 12},  {0x0060, 22},  {0x0061, 54},  {0x0061, 16},
    {0x0062, 65},  {0x0063, 31},  {0x0064, 66},  {0x0066, 67},  {0x0067, 20},  {0x0068, 64},  {0x0069, 27},
    // The cursor block (extended keys) as the keypad's keys of the same
    // names: without them the arrows, Home, End, Insert and the page keys a
    // user presses first sent nothing.
    {0x4026, 64},  {0x4028, 65},  {0x4025, 66},  {0x4027, 67},  {0x4024, 20},  {0x4023, 54},  {0x402D, 22},
    {0x4021, 27},  {0x4022, 31},
    // F1-F12, Shift F1-F12 and Ctrl F1-F12 are the PF keys.
    {0x0070, 152}, {0x0071, 153}, {0x0072, 154}, {0x0073, 155}, {0x0074, 156}, {0x0075, 157}, {0x0076, 158},
    {0x0077, 159}, {0x0078, 160}, {0x0079, 161}, {0x007A, 162}, {0x007B, 163}, {0x0170, 164}, {0x0171, 165},
    {0x0172, 166}, {0x0173, 167}, {0x0174, 168}, {0x0175, 169}, {0x0176, 170}, {0x0177, 171}, {0x0178, 172},
    {0x0179, 173}, {0x017A, 174}, {0x017B, 175}, {0x0270, 176}, {0x0271, 177}, {0x0272, 178}, {0x0273, 179},
    {0x0274, 180}, {0x0275, 181}, {0x0276, 182}, {0x0277, 183}, {0x0278, 184}, {0x0279, 185}, {0x027A, 186},
    {0x027B, 187},
    // Alt with F1-F10 but F4 is F1-F10.
    {0x0470, 112}, {0x0471, 113}, {0x0472, 114}, {0x0474, 116}, {0x0475, 117}, {0x0476, 118}, {0x0477, 119},
    {0x0478, 120}, {0x0479, 121},
    {0, 0},
};
static_assert(std::size(kKeyMap) == kKeyMapPairs + 1);

constexpr KeyStringEntry kInsertSets[] = {{22, u"\x1b[4h"}};
constexpr KeyStringEntry kInsertResets[] = {{22, u"\x1b[4l"}};
constexpr KeyStringEntry kEscapeKey[] = {{58, u"\x1b"}};
constexpr KeyStringEntry kEscapeSilent[] = {{58, u""}};
constexpr KeyStringEntry kReturnNewLine[] = {{59, u"\r\n"}};

constexpr KeyStringEntry kCursorKeys[] = {
    {54, u"\x1b[V"}, {31, u"\x1b$b"}, {27, u"\x1b$a"}, {80, u"\x1b[k"}, {83, u"\x1b[T"},
    {81, u"\x1b[j"}, {82, u"\x1b[S"}, {20, u"\x1b$A"}, {21, u"\x1b$B"}, {64, u"\x1b[A"},
    {65, u"\x1b[B"}, {66, u"\x1b[D"}, {67, u"\x1b[C"},
};
static_assert(std::size(kCursorKeys) == 13);

constexpr KeyStringEntry kEditingKeys[] = {
    {59, u"\r"},           {1, u"\x7f"},          {2, u"\t"},            {60, u"\r"},           {62, u"\n"},
    {4, u"\x1b[Z"},        {6, u"\x1b$G"},        {7, u"\x1b$?"},        {8, u"\x1b[P"},        {9, u"\x1b[M"},
    {12, u"\x1b[X"},       {13, u"\x1b[K"},       {14, u"\x1b[O"},       {15, u"\x1b[J"},       {16, u"\x1b_1\x1b\\"},
    {17, u"\x1b_2\x1b\\"}, {18, u"\x1b_3\x1b\\"}, {19, u"\x1b_4\x1b\\"}, {23, u"\x1b_0\x1b\\"}, {24, u"\x1b_5\x1b\\"},
    {25, u"\x1b_6\x1b\\"}, {26, u"\x1b_7\x1b\\"},
};
static_assert(std::size(kEditingKeys) == 22);

// A function key: ESC, the introducer ("N" or "O") and the final
// character.
struct FunctionKey {
  uint16_t key;
  char16_t introducer;
  char16_t final;
};

constexpr FunctionKey kFunctionKeys[] = {
    // ESC N: PA1-PA4, Shift, Ctrl and Ctrl Sh PA1-PA4
    {96, u'N', u'!'}, {97, u'N', u'"'}, {98, u'N', u'#'}, {99, u'N', u'$'}, {100, u'N', u'%'}, {101, u'N', u'&'},
    {102, u'N', u'\''}, {103, u'N', u'('}, {104, u'N', u')'}, {105, u'N', u'*'}, {106, u'N', u'+'},
    {107, u'N', u','}, {108, u'N', u'-'}, {109, u'N', u'.'}, {110, u'N', u'/'}, {111, u'N', u'0'},
    // ESC N: Unlabelled
    {42, u'N', u'5'}, {43, u'N', u'6'}, {44, u'N', u'7'}, {45, u'N', u'8'},
    // ESC N: Lg Unlabelled
    {46, u'N', u'9'}, {47, u'N', u';'}, {48, u'N', u':'}, {49, u'N', u'<'},
    // ESC N: Shift scroll keys
    {86, u'N', u'='}, {87, u'N', u'@'}, {84, u'N', u'C'}, {85, u'N', u'F'},
    // ESC N: Ctrl scroll keys
    {90, u'N', u'>'}, {91, u'N', u'A'}, {88, u'N', u'D'}, {89, u'N', u'G'},
    // ESC N: Ctrl Sh scroll keys
    {94, u'N', u'?'}, {95, u'N', u'B'}, {92, u'N', u'E'}, {93, u'N', u'H'},
    // ESC N: Shift arrows
    {68, u'N', u'I'}, {69, u'N', u'L'}, {70, u'N', u'O'}, {71, u'N', u'R'},
    // ESC N: Ctrl arrows
    {72, u'N', u'J'}, {73, u'N', u'M'}, {74, u'N', u'P'}, {75, u'N', u'S'},
    // ESC N: Ctrl Sh arrows
    {76, u'N', u'K'}, {77, u'N', u'N'}, {78, u'N', u'Q'}, {79, u'N', u'T'},
    // ESC N: Cancel keys
    {50, u'N', u'U'}, {51, u'N', u'V'}, {52, u'N', u'W'}, {53, u'N', u'X'},
    // ESC N: Ctrl Delete, Ctrl Sh Delete
    {10, u'N', u'Y'}, {11, u'N', u'Z'},
    // ESC N: Shift, Ctrl and Ctrl Sh Page Down
    {32, u'N', u'^'}, {33, u'N', u'_'}, {34, u'N', u'`'},
    // ESC N: Shift, Ctrl and Ctrl Sh Page Up
    {28, u'N', u'['}, {29, u'N', u'\\'}, {30, u'N', u']'},
    // ESC N: Ctrl End, Ctrl Sh End
    {56, u'N', u'a'}, {57, u'N', u'b'},
    // ESC O: PF1-PF12
    {152, u'O', u'A'}, {153, u'O', u'B'}, {154, u'O', u'C'}, {155, u'O', u'D'}, {156, u'O', u'E'}, {157, u'O', u'F'},
    {158, u'O', u'G'}, {159, u'O', u'H'}, {160, u'O', u'I'}, {161, u'O', u'J'}, {162, u'O', u'K'}, {163, u'O', u'L'},
    // ESC O: Shift PF1-PF12
    {164, u'O', u'O'}, {165, u'O', u'P'}, {166, u'O', u'Q'}, {167, u'O', u'R'}, {168, u'O', u'S'}, {169, u'O', u'T'},
    {170, u'O', u'U'}, {171, u'O', u'V'}, {172, u'O', u'W'}, {173, u'O', u'X'}, {174, u'O', u'Y'}, {175, u'O', u'Z'},
    // ESC O: Ctrl PF1-PF12
    {176, u'O', u']'}, {177, u'O', u'^'}, {178, u'O', u'_'}, {179, u'O', u'`'}, {180, u'O', u'a'}, {181, u'O', u'b'},
    {182, u'O', u'c'}, {183, u'O', u'd'}, {184, u'O', u'e'}, {185, u'O', u'f'}, {186, u'O', u'g'}, {187, u'O', u'h'},
    // ESC O: Ctrl Sh PF1-PF12
    {188, u'O', u'k'}, {189, u'O', u'l'}, {190, u'O', u'm'}, {191, u'O', u'n'}, {192, u'O', u'o'}, {193, u'O', u'p'},
    {194, u'O', u'q'}, {195, u'O', u'r'}, {196, u'O', u's'}, {197, u'O', u't'}, {198, u'O', u'u'}, {199, u'O', u'v'},
    // ESC O: F1-F10
    {112, u'O', u'!'}, {113, u'O', u'"'}, {114, u'O', u'#'}, {115, u'O', u'$'}, {116, u'O', u'%'}, {117, u'O', u'&'},
    {118, u'O', u'\''}, {119, u'O', u'('}, {120, u'O', u'M'}, {121, u'O', u'N'},
    // ESC O: Shift F1-F10
    {122, u'O', u')'}, {123, u'O', u'*'}, {124, u'O', u'+'}, {125, u'O', u','}, {126, u'O', u'-'}, {127, u'O', u'.'},
    {128, u'O', u'/'}, {129, u'O', u'0'}, {130, u'O', u'['}, {131, u'O', u'\\'},
    // ESC O: Ctrl F1-F10
    {132, u'O', u'1'}, {133, u'O', u'2'}, {134, u'O', u'3'}, {135, u'O', u'4'}, {136, u'O', u'5'}, {137, u'O', u'6'},
    {138, u'O', u'7'}, {139, u'O', u'8'}, {140, u'O', u'i'}, {141, u'O', u'j'},
    // ESC O: Ctrl Sh F1-F10
    {142, u'O', u'9'}, {143, u'O', u':'}, {144, u'O', u';'}, {145, u'O', u'<'}, {146, u'O', u'='}, {147, u'O', u'>'},
    {148, u'O', u'?'}, {149, u'O', u'@'}, {150, u'O', u'W'}, {151, u'O', u'x'},
    // ESC O: Shift Stop, Ctrl Sh Stop, Ctrl Tab, Ctrl Back Tab
    {39, u'O', u'y'}, {41, u'O', u'z'}, {3, u'O', u'|'}, {5, u'O', u'{'},
};
constexpr size_t kFunctionKeyCount = std::size(kFunctionKeys);
static_assert(kFunctionKeyCount == 154);

// Each function key's text: ESC, introducer, final and, for the group of
// the function-key return mode, CR.
constexpr std::array<std::array<char16_t, 4>, kFunctionKeyCount> kFunctionTexts = [] {
  std::array<std::array<char16_t, 4>, kFunctionKeyCount> texts{};
  for (size_t i = 0; i < kFunctionKeyCount; ++i)
    texts[i] = {u'\x1b', kFunctionKeys[i].introducer, kFunctionKeys[i].final, u'\r'};
  return texts;
}();

template <size_t kLength>
constexpr std::array<KeyStringEntry, kFunctionKeyCount> FunctionKeyGroup() {
  std::array<KeyStringEntry, kFunctionKeyCount> group{};
  for (size_t i = 0; i < kFunctionKeyCount; ++i)
    group[i] = {kFunctionKeys[i].key, {kFunctionTexts[i].data(), kLength}};
  return group;
}

constexpr auto kFunctionKeysPlain = FunctionKeyGroup<3>();
constexpr auto kFunctionKeysCr = FunctionKeyGroup<4>();

struct GroupSource {
  std::span<const KeyStringEntry> strings;
  bool on;
};

constexpr GroupSource kGroups[] = {
    {kInsertSets, true},        {kInsertResets, true},     {kEscapeKey, true},
    {kEscapeSilent, false},     {kReturnNewLine, false},   {kCursorKeys, true},
    {kFunctionKeysPlain, true}, {kFunctionKeysCr, false},  {kEditingKeys, true},
};
static_assert(std::size(kGroups) == kKeyGroupCount);

}  // namespace

std::span<const EmKeyListEntry> KeyNames() { return kKeyNames; }
std::span<const KeyPair> KeyMap() { return kKeyMap; }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> KeyStringGroup(int32_t group) { return kGroups[group].strings; }
bool KeyGroupInitiallyOn(int32_t group) { return kGroups[group].on; }

}  // namespace ql::prime250
