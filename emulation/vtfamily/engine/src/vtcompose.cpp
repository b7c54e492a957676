// The compose sequences: two characters typed after the Compose Key give
// one character of the host's 8-bit set.
#include "vtengine/vtcompose.h"

#include <algorithm>

namespace ql::vt {
namespace {

// Each entry holds a pair, a second accepted spelling (mostly the reverse order) and the resulting
// 8-bit code. Matching is exact, so case counts: "AE" gives 0xC6 and "ae" 0xE6. This table is
// searched before the two below, so a pair listed here hides the same pair there.
constexpr ComposeEntry kMain[] = {
    {u"\" ", u" \"", 0xA8},
    {u"++", u"", 0x23},
    {u"' ", u" '", 0x27},
    {u"AA", u"", 0x40},
    {u"((", u"/<", 0x5C},
    {u"))", u"", 0x5D},
    {u"^ ", u" ^", 0x5E},
    {u"` ", u" `", 0x60},
    {u"(-", u"-(", 0x7B},
    {u"/^", u"^/", 0x7C},
    {u")-", u"-)", 0x7D},
    {u"~ ", u" ~", 0x7E},
    {u"!!", u"", 0xA1},
    {u"C/", u"C|", 0xA2},
    {u"L-", u"L=", 0xA3},
    {u"Y-", u"Y=", 0xA5},
    {u"SO", u"S!", 0xA7},
    {u"XO", u"X0", 0xA4},
    {u"CO", u"C0", 0xA9},
    {u"A_", u"_A", 0xAA},
    {u"<<", u"", 0xAB},
    {u"0^", u"^0", 0xB0},
    {u"+-", u"-+", 0xB1},
    {u"2^", u"^2", 0xB2},
    {u"3^", u"^3", 0xB3},
    {u"/U", u"", 0xB5},
    {u"P!", u"!P", 0xB6},
    {u".^", u"^.", 0xB7},
    {u"1^", u"^1", 0xB9},
    {u"O_", u"_O", 0xBA},
    {u">>", u"", 0xBB},
    {u"14", u"", 0xBC},
    {u"12", u"", 0xBD},
    {u"??", u"", 0xBF},
    {u"A`", u"`A", 0xC0},
    {u"A'", u"'A", 0xC1},
    {u"A^", u"^A", 0xC2},
    {u"A~", u"~A", 0xC3},
    {u"A\"", u"\"A", 0xC4},
    {u"A*", u"*A", 0xC5},
    {u"AE", u"", 0xC6},
    {u"C,", u",C", 0xC7},
    {u"E`", u"`E", 0xC8},
    {u"E'", u"'E", 0xC9},
    {u"E^", u"^E", 0xCA},
    {u"E\"", u"\"E", 0xCB},
    {u"I`", u"`I", 0xCC},
    {u"I'", u"'I", 0xCD},
    {u"I^", u"^I", 0xCE},
    {u"I\"", u"\"I", 0xCF},
    {u"N~", u"~N", 0xD1},
    {u"O`", u"`O", 0xD2},
    {u"O'", u"'O", 0xD3},
    {u"O^", u"^O", 0xD4},
    {u"O~", u"~O", 0xD5},
    {u"O\"", u"\"O", 0xD6},
    {u"O/", u"/O", 0xD8},
    {u"U`", u"`U", 0xD9},
    {u"U'", u"'U", 0xDA},
    {u"U^", u"^U", 0xDB},
    {u"U\"", u"\"U", 0xDC},
    {u"Y\"", u"\"Y", 0xDD},
    {u"ss", u"", 0xDF},
    {u"a`", u"`a", 0xE0},
    {u"a'", u"'a", 0xE1},
    {u"a^", u"^a", 0xE2},
    {u"a~", u"~a", 0xE3},
    {u"a\"", u"\"a", 0xE4},
    {u"a*", u"*a", 0xE5},
    {u"ae", u"", 0xE6},
    {u"c,", u",c", 0xE7},
    {u"e`", u"`e", 0xE8},
    {u"e'", u"'e", 0xE9},
    {u"e^", u"^e", 0xEA},
    {u"e\"", u"\"e", 0xEB},
    {u"i`", u"`i", 0xEC},
    {u"i'", u"'i", 0xED},
    {u"i^", u"^i", 0xEE},
    {u"i\"", u"\"i", 0xEF},
    {u"n~", u"~n", 0xF1},
    {u"o`", u"`o", 0xF2},
    {u"o'", u"'o", 0xF3},
    {u"o^", u"^o", 0xF4},
    {u"o~", u"~o", 0xF5},
    {u"o\"", u"\"o", 0xF6},
    {u"o/", u"/o", 0xF8},
    {u"u`", u"`u", 0xF9},
    {u"u'", u"'u", 0xFA},
    {u"u^", u"^u", 0xFB},
    {u"u\"", u"\"u", 0xFC},
};

// Tried only when suppCharSet is 6 and kMain has no match.
constexpr ComposeEntry kIsoLatin[] = {
    {u"  ", u"", 0xA0},
    {u"||", u"!^", 0xA6},
    {u"-,", u"", 0xAC},
    {u"--", u"", 0xAD},
    {u"RO", u"OR", 0xAE},
    {u"-^", u"^-", 0xAF},
    {u"34", u"", 0xBE},
    {u"-:", u":-", 0xF7},
    {u"xx", u"", 0xD7},
    {u"''", u"", 0xB4},
    {u",,", u"", 0xB8},
    {u"\"\"", u"", 0xA8},
    {u"Y'", u"'Y", 0xDD},
    {u"y'", u"'y", 0xFD},
    {u"TH", u"HT", 0xDE},
    {u"th", u"", 0xFE},
    {u"-D", u"D-", 0xD0},
    {u"-d", u"d-", 0xF0},
};

// Kept apart from kIsoLatin because the sets use the same codes for different characters: 0xD7 is
// the result of "OE" here and of "xx" there.
constexpr ComposeEntry kDecSupplemental[] = {
    {u"OE", u"", 0xD7},
    {u"oe", u"", 0xF7},
    {u"y\"", u"\"y", 0xFD},
};

// PC key codes up to this one type their low byte.
constexpr uint16_t kPrintableLimit = 0x36FF;

// The character of a key that composes: a printable low byte.
bool ComposesPrintable(uint16_t pcKey) {
  const uint16_t low = pcKey & 0xFF;
  // Both tests are needed: 0x1E61 passes as "a", while 0x3B41 has a printable low byte but lies
  // above the limit.
  return low >= 32 && low <= 126 && pcKey <= kPrintableLimit;
}

int32_t Find(std::span<const ComposeEntry> table, std::u16string_view pair) {
  const auto found = std::find_if(table.begin(), table.end(), [pair](const ComposeEntry& entry) {
    // An empty alternative means the pair has one spelling; the check keeps it from matching an
    // empty view.
    return entry.sequence == pair || (!entry.alternative.empty() && entry.alternative == pair);
  });
  // The tables hold only positive codes, so -1 cannot be mistaken for a result.
  return found == table.end() ? -1 : found->result;
}

}  // namespace

std::span<const ComposeEntry> MainComposeTable() { return kMain; }
std::span<const ComposeEntry> IsoLatinComposeTable() { return kIsoLatin; }
std::span<const ComposeEntry> DecSupplementalComposeTable() { return kDecSupplemental; }

int32_t ComposeCharacter(char16_t first, char16_t second, int32_t suppCharSet) {
  const char16_t pair[] = {first, second};
  const std::u16string_view view(pair, 2);
  const int32_t result = Find(kMain, view);
  if (result >= 0) return result;
  // Any value other than 6 selects the DEC table. "OE" therefore gives 0xD7 with 5 but -1 with 6.
  return Find(suppCharSet == 6 ? std::span<const ComposeEntry>(kIsoLatin) : std::span<const ComposeEntry>(kDecSupplemental),
              view);
}

// Takes one key of a sequence and moves kFirst to kSecond to kIdle. In kIdle each key passes and
// the state stays, so Take never starts a sequence itself. Typing "+" twice from kFirst returns
// kKept, then kComposed with 0x23.
Composer::Step Composer::Take(uint16_t pcKey, int32_t suppCharSet) {
  if (state_ == State::kIdle) return {Outcome::kPassed, 0};
  if (!ComposesPrintable(pcKey)) {
    // A key that cannot compose abandons the sequence and is passed on itself; a first character
    // already kept is not given back.
    state_ = State::kIdle;
    return {Outcome::kPassed, 0};
  }
  const auto character = static_cast<char16_t>(pcKey & 0xFF);
  if (state_ == State::kFirst) {
    first_ = character;
    state_ = State::kSecond;
    return {Outcome::kKept, 0};
  }
  // Reset before the lookup, so that a failed pair ends the sequence just as a composed one does.
  state_ = State::kIdle;
  const int32_t result = ComposeCharacter(first_, character, suppCharSet);
  if (result < 0) return {Outcome::kNoMatch, 0};
  // The value is the code in the host's set, not Unicode: "OE" yields 0xD7 rather than U+0152.
  return {Outcome::kComposed, static_cast<char16_t>(result)};
}

}  // namespace ql::vt
