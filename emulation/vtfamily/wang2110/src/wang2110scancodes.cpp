// The 2110's scancodes: what each emulation key sends in scancode mode with
// 7-bit and 8-bit controls, the codes of the PC keys that reach the
// emulation without an emulation key, and the modifiers' prefixes and break
// codes.
#include <iterator>

#include "vtwang2110/wang2110profile.h"
#include "wang2110eightbit.h"

namespace ql::vt::wang2110 {
namespace {

// The shift-make and shift-break strings, which nothing changes: "+" before
// a shifted key, 0xCD (ESC "NM" with 7-bit controls) once Shift is up.
#define QL_SHIFT_MAKE u"+"
#define QL_SHIFT_BREAK7 u"\x1BNM"
#define QL_SHIFT_BREAK8 u"\xCD"

// Keys 33 to 47 (F1 to F15) and, shifted, 49 to 63.
#define QL_FUNCTION_KEY(KEY, CODE) {KEY, u"\x1BN" CODE}, {KEY + 16, QL_SHIFT_MAKE u"\x1BN" CODE QL_SHIFT_BREAK7}

constexpr KeyStringEntry kScancodes7[] = {
    {1, u"r"},
    {2, u"+r\x1BNM"},
    {3, u"b"},
    {4, u"+b\x1BNM"},
    {5, u"q"},
    {6, u"+q\x1BNM"},
    {7, u"a"},
    {8, u"+a\x1BNM"},
    {9, u"c"},
    {10, u"+c\x1BNM"},
    {11, u"6"},
    {12, u"+6\x1BNM"},
    {13, u"F"},
    {14, u"+F\x1BNM"},
    {15, u"\""},
    {16, u"+\"\x1BNM"},
    {17, u"4\"\x1BNV"},
    {18, u"d"},
    {19, u"+d\x1BNM"},
    {20, u"9"},
    {21, u"8"},
    {22, u"="},
    {23, u">"},
    {24, u"+9\x1BNM"},
    {25, u"+8\x1BNM"},
    {26, u"+=\x1BNM"},
    {27, u"+>\x1BNM"},
    {28, u";"},
    {29, u"*"},
    {30, u"+*\x1BNM"},
    {31, u"T"},
    {32, u"$T\x1BNV"},
    QL_FUNCTION_KEY(33, u"0"),
    QL_FUNCTION_KEY(34, u"/"),
    QL_FUNCTION_KEY(35, u"."),
    QL_FUNCTION_KEY(36, u"-"),
    QL_FUNCTION_KEY(37, u","),
    QL_FUNCTION_KEY(38, u"+"),
    QL_FUNCTION_KEY(39, u"*"),
    QL_FUNCTION_KEY(40, u")"),
    QL_FUNCTION_KEY(41, u"("),
    QL_FUNCTION_KEY(42, u"'"),
    QL_FUNCTION_KEY(43, u"&"),
    QL_FUNCTION_KEY(44, u"%"),
    QL_FUNCTION_KEY(45, u"$"),
    QL_FUNCTION_KEY(46, u"#"),
    QL_FUNCTION_KEY(47, u"\""),
    {48, u"!"},
    {64, u"+!\x1BNM"},
    {65, u"D"},
    {66, u"A"},
    {67, u"@"},
    {68, u" "},
    {69, u"Q"},
    {70, u"P"},
    {71, u"'"},
    {72, u"`"},
    {73, u"%"},
    {74, u"&"},
    {75, u"B"},
    {76, u"#"},
    {77, u"+B\x1BNM"},
    {78, u","},
    {79, u"0"},
    {80, u"C"},
    {81, u"5+\x1BNW"},
    {82, u"\x1B$d\x1BNM\x1BNV\""},
    {83, u"\x1BN!"},
    {84, u"/"},
};
#undef QL_FUNCTION_KEY
static_assert(std::size(kScancodes7) == 84);

// The 8-bit codes where they are not the 7-bit ones converted: the Tilda
// key's is made of the shift strings.
constexpr KeyStringEntry kOwnScancodes8[] = {
    {19, u"+t" QL_SHIFT_BREAK8},
    {79, QL_SHIFT_MAKE u"2" QL_SHIFT_BREAK8},
    {80, u"2"},
    {81, u"5;\xD7"},
};
constexpr auto kScancodes8Texts = EightBitForms(kScancodes7, EightBit::kScancode, kOwnScancodes8);
constexpr auto kScancodes8 = Entries(kScancodes8Texts);

// By virtual-key code: "A" to "Z", "0" to "9", the punctuation keys and the
// space bar.
constexpr KeyStringEntry kPcKeyScancodes[] = {
    {0x41, u"_"}, {0x42, u"K"}, {0x43, u"M"}, {0x44, u"]"}, {0x45, u"m"},  {0x46, u"\\"}, {0x47, u"["},
    {0x48, u"Z"}, {0x49, u"h"}, {0x4A, u"Y"}, {0x4B, u"X"}, {0x4C, u"W"},  {0x4D, u"I"},  {0x4E, u"J"},
    {0x4F, u"g"}, {0x50, u"f"}, {0x51, u"o"}, {0x52, u"l"}, {0x53, u"^"},  {0x54, u"k"},  {0x55, u"i"},
    {0x56, u"L"}, {0x57, u"n"}, {0x58, u"N"}, {0x59, u"j"}, {0x5A, u"O"},  {0x30, u"u"},  {0x31, u"~"},
    {0x32, u"}"}, {0x33, u"|"}, {0x34, u"{"}, {0x35, u"z"}, {0x36, u"y"},  {0x37, u"x"},  {0x38, u"w"},
    {0x39, u"v"}, {0xBC, u"H"}, {0xBE, u":"}, {0xBF, u"G"}, {0xBA, u"V"},  {0xDE, u"U"},  {0xDB, u"e"},
    {0xDD, u"1"}, {0xBD, u"?"}, {0xBB, u"t"}, {0xDC, u"3"}, {0x20, u"<"},
};
static_assert(std::size(kPcKeyScancodes) == 47);

// Shift, Ctrl and Alt: the later held wins the prefix.
constexpr ScancodeModifier kModifiers[] = {
    {0x1, 0x100, QL_SHIFT_MAKE[0], QL_SHIFT_BREAK7, QL_SHIFT_BREAK8},
    {0x2, 0x200, u'4', u"\x1BNV", u"\xD6"},
    {0x4, 0x400, u'5', u"\x1BNW", u"\xD7"},
};
#undef QL_SHIFT_MAKE
#undef QL_SHIFT_BREAK7
#undef QL_SHIFT_BREAK8

constexpr VtScancodes kScancodes{kScancodes7, kScancodes8, kPcKeyScancodes, kModifiers};

}  // namespace

const VtScancodes& Scancodes() { return kScancodes; }

}  // namespace ql::vt::wang2110
