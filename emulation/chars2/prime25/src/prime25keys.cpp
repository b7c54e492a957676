// The Prime25 keyboard: 98 emulation keys, their names, the default map
// from PC keys and the four default key-string tables (Translate CR, the
// main keys, and the 7-bit and 8-bit function keys).
#include <array>
#include <iterator>

#include "prime25/prime25tables.h"

namespace ql::prime25 {
namespace {

// The numbers are the emulation keys that the key map and the key-string tables below refer to, so
// renumbering a key here means changing them too. KeyNames() hands out a bare pointer without a
// length; the -1 entry marks the end.
constexpr EmKeyListEntry kKeyNames[] = {
    {78, u"Backspace"}, {92, u"Delete Character"}, {91, u"Insert Character"}, {96, u"Clear Line"},
    {95, u"Clear Screen"}, {6, u"Delete"}, {16, u"Down Arrow"}, {3, u"End"}, {80, u"Enter"}, {1, u"Escape"},
    {19, u"F1"}, {28, u"F10"}, {44, u"Shift F10"}, {29, u"F11"}, {45, u"Shift F11"}, {30, u"F12"},
    {46, u"Shift F12"}, {31, u"F13"}, {47, u"Shift F13"}, {32, u"F14"}, {48, u"Shift F14"}, {33, u"F15"},
    {49, u"Shift F15"}, {34, u"F16"}, {50, u"Shift F16"}, {35, u"Shift F1"}, {20, u"F2"}, {36, u"Shift F2"},
    {21, u"F3"}, {37, u"Shift F3"}, {22, u"F4"}, {38, u"Shift F4"}, {23, u"F5"}, {39, u"Shift F5"}, {24, u"F6"},
    {40, u"Shift F6"}, {25, u"F7"}, {41, u"Shift F7"}, {26, u"F8"}, {42, u"Shift F8"}, {27, u"F9"},
    {43, u"Shift F9"}, {4, u"Home"}, {5, u"Insert"}, {67, u"Num Pad Insert"}, {68, u"Num Pad End"},
    {69, u"Num Pad Down Arrow"}, {70, u"Num Pad Pg Dn "}, {71, u"Num Pad Left Arrow"}, {72, u"Num Pad 5 NL off"},
    {73, u"Num Pad Right Arrow"}, {74, u"Num Pad Home"}, {75, u"Num Pad Up Arrow"}, {76, u"Num Pad Pg Up"},
    {77, u"Num Pad Delete"}, {62, u"Num Pad Enter"}, {63, u"Num Pad -"}, {64, u"Num Pad +"}, {65, u"Num Pad /"},
    {66, u"Num Pad *"}, {18, u"Left Arrow"}, {94, u"Delete Line"}, {93, u"Insert Line"}, {51, u"Num Pad 0"},
    {52, u"Num Pad 1"}, {53, u"Num Pad 2"}, {54, u"Num Pad 3"}, {55, u"Num Pad 4"}, {56, u"Num Pad 5"},
    {57, u"Num Pad 6"}, {58, u"Num Pad 7"}, {59, u"Num Pad 8"}, {60, u"Num Pad 9"}, {61, u"Num Pad ."},
    {88, u"Shift Num Pad Enter"}, {90, u"Shift Num Pad -"}, {89, u"Shift Num Pad +"}, {11, u"Page Down"},
    {12, u"Page Up"}, {98, u"Shift Send"}, {17, u"Right Arrow"}, {97, u"Send"}, {79, u"Shift Backspace"},
    {10, u"Shift Delete"}, {83, u"Shift Down Arrow"}, {7, u"Shift End"}, {81, u"Shift Enter"}, {2, u"Shift Escape"},
    {9, u"Shift Home"}, {8, u"Shift Insert"}, {84, u"Shift Left Arrow"}, {86, u"Shift Page Up"},
    {87, u"Shift Page Down"}, {85, u"Shift Right Arrow"}, {14, u"Shift Tab"}, {82, u"Shift Up Arrow"}, {13, u"Tab"},
    {15, u"Up Arrow"},
    {-1, nullptr},
};
// kKeyNameCount leaves out the closing -1 entry, hence the + 1.
static_assert(std::size(kKeyNames) == kKeyNameCount + 1);

// Derived from kKeyNames at compile time, so a change to the names reaches it without a second
// list to edit.
constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// A row of consecutive PC keys mapped to consecutive emulation keys.
struct KeyRun {
  // The first PC key: a Windows virtual-key code in the low byte, modifiers above it. 0x0100 is
  // Shift, 0x0200 Ctrl, 0x0400 Alt and 0x4000 an extended key, so 0x4426 is Alt with the extended
  // Up Arrow.
  uint16_t pcKey;
  int16_t key;
  // Both numbers advance together: {0x0070, 19, 12} maps 0x0070 to 0x007B onto keys 19 to 30, F1
  // to F12.
  int16_t count;
};

// Clear Screen, Clear Line, Send and Shift Send (95 to 98) have no PC key here.
constexpr KeyRun kKeyRuns[] = {
    {0x0008, 78, 1}, {0x0408, 79, 1}, {0x0009, 13, 1}, {0x0109, 14, 1}, {0x000D, 80, 1}, {0x040D, 81, 1},
    {0x400D, 62, 1}, {0x440D, 88, 1}, {0x001B, 1, 1},  {0x041B, 2, 1},
    // F1-F12, Shift F1-F12; Ctrl F1-F4 are F13-F16, Shift Ctrl F1-F4 Shift F13-F16.
    {0x0070, 19, 12}, {0x0170, 35, 12}, {0x0270, 31, 4}, {0x0370, 47, 4},
    // The extended cursor and editing keys, and with Alt their shifted keys.
    {0x4026, 15, 1}, {0x4028, 16, 1}, {0x4027, 17, 1}, {0x4025, 18, 1}, {0x4024, 4, 1}, {0x4023, 3, 1},
    {0x402D, 5, 1},  {0x402E, 6, 1},  {0x4021, 12, 1}, {0x4022, 11, 1}, {0x4426, 82, 1}, {0x4428, 83, 1},
    {0x4427, 85, 1}, {0x4425, 84, 1}, {0x4424, 9, 1},  {0x4423, 7, 1},  {0x442D, 8, 1},  {0x442E, 10, 1},
    {0x4421, 86, 1}, {0x4422, 87, 1},
    // The keypad without Num Lock.
    {0x002D, 67, 1}, {0x0023, 68, 1}, {0x0028, 69, 1}, {0x0022, 70, 1}, {0x0025, 71, 1}, {0x000C, 72, 1},
    {0x0027, 73, 1}, {0x0024, 74, 1}, {0x0026, 75, 1}, {0x0021, 76, 1}, {0x002E, 77, 1},
    // The keypad's digits, point and operators.
    {0x0060, 51, 10}, {0x006E, 61, 1}, {0x006D, 63, 1}, {0x006B, 64, 1}, {0x006A, 66, 1}, {0x406F, 65, 1},
    {0x046D, 90, 1}, {0x046B, 89, 1}, {0x026A, 92, 1}, {0x426F, 91, 1}, {0x046A, 94, 1}, {0x446F, 93, 1},
};

// The sum of the run lengths, not the number of rows, because a row can stand for several keys. It
// sizes kKeyMap.
constexpr size_t kKeyMapEntries = [] {
  size_t count = 0;
  for (const KeyRun& run : kKeyRuns) count += static_cast<size_t>(run.count);
  return count;
}();
static_assert(kKeyMapEntries == 94);

// Expands the runs in their order. The extra last element is never written and stays zero from the
// initialization, which closes the map for readers of the bare pointer KeyMap() returns.
constexpr std::array<KeyPair, kKeyMapEntries + 1> kKeyMap = [] {
  std::array<KeyPair, kKeyMapEntries + 1> map{};
  size_t at = 0;
  for (const KeyRun& run : kKeyRuns)
    for (int16_t i = 0; i < run.count; ++i)
      map[at++] = {static_cast<uint16_t>(run.pcKey + i), static_cast<int16_t>(run.key + i)};
  return map;
}();

// Enter sends CR LF here, where kMain has CR alone for the same key 80.
constexpr KeyStringEntry kTranslateCr[] = {{80, u"\r\n"}};

// These keys do not occur in the 7-bit or 8-bit table. The text of key 97 is split in two literals
// because a hex escape takes in every hex digit after it: "\x1b7" would be one character, not ESC
// and 7.
constexpr KeyStringEntry kMain[] = {
    {1, u"\x1b"},    {13, u"\t"},     {78, u"\b"},     {80, u"\r"},     {3, u"\x1bT"},  {7, u"\x1bY"},
    {8, u"\x1br"},   {11, u"\x1bK"},  {12, u"\x1bJ"},  {14, u"\x1bI"},  {97, u"\x1b" u"7"}, {98, u"\x1bP"},
};
static_assert(std::size(kMain) == 12);

// STX, the key's character, CR: "1" to "@" for F1-F16, "!" to "0" for
// Shift F1-Shift F16.
constexpr std::array<char16_t[4], 32> kFunctionTexts = [] {
  // Zeroed, so the fourth character of each text stays a terminator that the length 3 used in
  // kSevenBit leaves out.
  std::array<char16_t[4], 32> texts{};
  for (size_t i = 0; i < 16; ++i) {
    texts[i][0] = texts[16 + i][0] = u'\x02';
    // The characters run on through ASCII past the digits: F9 has "9", F10 has ":" and F16 has
    // "@". F1 thus sends 02 31 0D.
    texts[i][1] = static_cast<char16_t>(u'1' + i);
    texts[16 + i][1] = static_cast<char16_t>(u'!' + i);
    texts[i][2] = texts[16 + i][2] = u'\r';
  }
  return texts;
}();

// 32 function keys and 35 others. The size must change with the entries: one too many fails to
// compile, one too few would leave an unfilled entry at the end.
constexpr std::array<KeyStringEntry, 67> kSevenBit = [] {
  std::array<KeyStringEntry, 67> table{};
  size_t at = 0;
  // Keys 19 to 34 are F1-F16 and 35 to 50 Shift F1-Shift F16, the same order as kFunctionTexts, so
  // one index serves both.
  for (uint16_t i = 0; i < 32; ++i) table[at++] = {static_cast<uint16_t>(19 + i), {kFunctionTexts[i], 3}};
  constexpr KeyStringEntry kOthers[] = {
      {15, u"\x1a"},  {16, u"\n"},    {17, u"\x06"},  {18, u"\x15"},  {4, u"\x01"},   {5, u"\x1bq"},
      {6, u"\x7f"},   {51, u"0"},     {52, u"1"},     {53, u"2"},     {54, u"3"},     {55, u"4"},
      {56, u"5"},     {57, u"6"},     {58, u"7"},     {59, u"8"},     {60, u"9"},     {61, u"."},
      {72, u"5"},     {67, u"\x1br"}, {68, u"\x1bT"}, {69, u"\n"},    {70, u"\x1bK"}, {71, u"\b"},
      {73, u"\x0c"},  {75, u"\x0b"},  {74, u"\x1e"},  {76, u"\x1bJ"}, {77, u"\x7f"},  {91, u"\x1bQ"},
      {92, u"\x1bl"}, {93, u"\x1bM"}, {94, u"\x1bW"}, {95, u"\x1bk"}, {96, u"\x1bK"},
  };
  static_assert(std::size(kOthers) == 35);
  for (const KeyStringEntry& entry : kOthers) table[at++] = entry;
  return table;
}();

// One byte a key.
constexpr std::array<char16_t, 32> kEightBitFunctionBytes = [] {
  // F1 to F16 get 0x80 to 0x8F, Shift F1 to Shift F16 0x90 to 0x9F. The array stands at namespace
  // scope because kEightBit's entries point into it.
  std::array<char16_t, 32> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char16_t>(0x80 + i);
  return bytes;
}();
// The ASCII digits with the high bit set, for keys 51 to 60.
constexpr std::array<char16_t, 10> kEightBitDigits = {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9};

constexpr std::array<KeyStringEntry, 63> kEightBit = [] {
  std::array<KeyStringEntry, 63> table{};
  size_t at = 0;
  // The length 1 is needed: no terminator follows a byte, the next key's byte does.
  for (uint16_t i = 0; i < 32; ++i) table[at++] = {static_cast<uint16_t>(19 + i), {&kEightBitFunctionBytes[i], 1}};
  for (uint16_t i = 0; i < 10; ++i) table[at++] = {static_cast<uint16_t>(51 + i), {&kEightBitDigits[i], 1}};
  // Without Num Lock some keypad keys send their digit's byte, others that of the cursor key: 68
  // sends 0xB1 like Num Pad 1, 69 sends 0xD2 like Down Arrow.
  constexpr KeyStringEntry kOthers[] = {
      {15, u"\xd3"}, {16, u"\xd2"}, {17, u"\xd1"}, {18, u"\xd0"}, {4, u"\xd4"},  {5, u"\xf5"},  {6, u"\xdd"},
      {61, u"\xce"}, {67, u"\xf5"}, {68, u"\xb1"}, {69, u"\xd2"}, {70, u"\xb3"}, {71, u"\xd0"}, {72, u"\xb5"},
      {73, u"\xd1"}, {74, u"\xd4"}, {75, u"\xd3"}, {76, u"\xb9"}, {77, u"\xce"}, {62, u"\xba"}, {63, u"\xcd"},
  };
  static_assert(std::size(kOthers) == 21);
  for (const KeyStringEntry& entry : kOthers) table[at++] = entry;
  return table;
}();

}  // namespace

const EmKeyListEntry* KeyNames() { return kKeyNames; }
// Like KeyNames(), a pointer without a length; the key-string accessors below return spans that
// carry theirs. All refer to constants that last as long as the program.
const KeyPair* KeyMap() { return kKeyMap.data(); }
std::span<const EmKeyDescriptionEntry> KeyDescriptions() { return kKeyDescriptions; }
std::span<const KeyStringEntry> TranslateCrKeyStrings() { return kTranslateCr; }
std::span<const KeyStringEntry> MainKeyStrings() { return kMain; }
std::span<const KeyStringEntry> SevenBitKeyStrings() { return kSevenBit; }
std::span<const KeyStringEntry> EightBitKeyStrings() { return kEightBit; }

}  // namespace ql::prime25
