// The 97801's character sets: the engine's seven maps and ten of the
// terminal's own, their designations by final character, the default sets,
// the 96-character designations and the national toggle.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "vtengine/vtcharsets.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801 {
namespace {

// The terminal's own sets cover codes 0x20 to 0x7E ("ISO Right" to 0x7F).
constexpr uint16_t kFirst = 0x20;
// 0x7E - 0x20 + 1 = 95. A code's place in a table is the code less kFirst.
constexpr size_t kSetSize = 95;
using SetTable = std::array<uint16_t, kSetSize>;

// Every code as itself, then the listed codes changed.
struct Change {
  // Must lie from 0x20 to 0x7E, as it becomes an index once kFirst is taken off.
  uint16_t code;
  uint16_t image;
};
// Fills the table with plain ASCII and then overwrites single places, so a code listed twice ends
// with its last image. For {0x24, 0x00A4} the place is 0x24 - 0x20 = 4. The tables are built at
// compile time, where a code outside the range stops the build instead of writing past the array.
constexpr SetTable AsciiExcept(std::initializer_list<Change> changes) {
  SetTable table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint16_t>(kFirst + i);
  for (const Change& change : changes) table[change.code - kFirst] = change.image;
  return table;
}

constexpr SetTable kInternationalADefaults = AsciiExcept({});
// Differs from ASCII in one place: the dollar sign's code shows the currency sign.
constexpr SetTable kInternationalDefaults = AsciiExcept({{0x24, 0x00A4}});
// DIN 66003.
constexpr SetTable kGermanDefaults = AsciiExcept({{0x40, 0x00A7},
                                                     {0x5B, 0x00C4},
                                                     {0x5C, 0x00D6},
                                                     {0x5D, 0x00DC},
                                                     {0x7B, 0x00E4},
                                                     {0x7C, 0x00F6},
                                                     {0x7D, 0x00FC},
                                                     {0x7E, 0x00DF}});

// Listed in code order from 0x20, with 0x0020 where a code shows a blank. Code 0x41 is at place 33
// and shows U+0144. The list must keep all 95 values: with one left out, every later code would
// shift by one and the last place would silently become 0.
constexpr SetTable kEuroDefaults = {
    0x0020, 0x00E0, 0x00E1, 0x00E2, 0x00E4, 0x00E5, 0x0105, 0x00E3, 0x0103, 0x00E6, 0x00E7, 0x010D, 0x0107, 0x00F0,
    0x0111, 0x0064, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x011B, 0x0119, 0x0067, 0x0069, 0x00EE, 0x00EC, 0x00ED, 0x00EF,
    0x006A, 0x013A, 0x0142, 0x013A, 0x0148, 0x0144, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F6, 0x00F5, 0x00F8, 0x0151,
    0x0020, 0x00FE, 0x0159, 0x0155, 0x0020, 0x015B, 0x015F, 0x00DF, 0x0020, 0x0020, 0x00F9, 0x00FA, 0x00FB, 0x00FC,
    0x016F, 0x0171, 0x00FD, 0x00FF, 0x017E, 0x017A, 0x017C, 0x00C9, 0x00C5, 0x00C6, 0x00D0, 0x0049, 0xE325, 0x0074,
    0x00D8, 0x0020, 0x00DE, 0x00C4, 0x00D6, 0x00DC, 0x00A7, 0x0024, 0x00A3, 0x00AE, 0x00A9, 0x03A9, 0x00A5, 0x00B0,
    0x00C7, 0xE287, 0x03A0, 0x02D8, 0x00B4, 0x0022, 0x00D1, 0x2514, 0x2518, 0x0020, 0x02C7,
};

// Codes 0x30 to 0x7B are a run of private-use glyphs.
constexpr SetTable kBracketsDefaults = [] {
  // The table starts as zeros, not blanks, so the pieces below must cover it without a gap: 16
  // values for 0x20 to 0x2F, 76 for the run and 3 at the end make 95.
  SetTable table{};
  constexpr uint16_t kLow[] = {0x0020, 0xE35F, 0xE265, 0x2584, 0x2580, 0xE25B, 0xE266, 0xE25D,
                               0xE259, 0xE32C, 0xE32D, 0xE32E, 0x00B7, 0x25BA, 0xE349, 0x0020};
  for (size_t i = 0; i < std::size(kLow); ++i) table[i] = kLow[i];
  // Code 0x30 gives 0xE2D9 and code 0x7B gives 0xE2D9 + 0x4B = 0xE324.
  for (uint16_t code = 0x30; code <= 0x7B; ++code) table[code - kFirst] = static_cast<uint16_t>(0xE2D9 + code - 0x30);
  table[0x7C - kFirst] = 0x0393;
  table[0x7D - kFirst] = 0x03C3;
  table[0x7E - kFirst] = 0x03B3;
  return table;
}();

constexpr SetTable kFacetDefaults = {
    0x0020, 0x0020, 0xE290, 0xE291, 0x2584, 0xE292, 0xE293, 0xE25D, 0xE2B7, 0xE2B8, 0xE2D5, 0xE2BB, 0xE2BD, 0xE2BE,
    0xE2C0, 0xE2C1, 0xE2C2, 0xE2C3, 0xE2C4, 0xE295, 0xE296, 0xE297, 0xE298, 0xE299, 0xE29B, 0xE29C, 0xE29D, 0xE29E,
    0xE2A0, 0xE2A1, 0xE2A2, 0xE2A3, 0xE2E9, 0xE2EA, 0xE2EB, 0xE2EC, 0xE2ED, 0xE2EE, 0xE2EF, 0xE2F0, 0xE2F1, 0xE2F2,
    0xE2F3, 0xE265, 0xE35F, 0xE348, 0xE2D2, 0xE2A5, 0xE2A6, 0xE2A7, 0xE2A8, 0xE2A9, 0xE2AB, 0xE2AA, 0xE30A, 0xE2AE,
    0xE2B0, 0xE2C0, 0xE2B6, 0xE20F, 0xE291, 0xE2B9, 0xE2BA, 0x2588, 0xE309, 0xE30A, 0xE30B, 0xE30C, 0xE30D, 0xE30E,
    0xE30F, 0xE310, 0xE311, 0xE312, 0xE313, 0xE20F, 0xE210, 0xE2D4, 0x2593, 0x0020, 0x2584, 0xE293, 0xE25D, 0x2588,
    0xE2B8, 0xE2BE, 0xE2BF, 0xE256, 0xE2C1, 0xE255, 0xE2C2, 0xE254, 0xE2C3, 0xE253, 0xE2C4,
};

// Codes 0x40 to 0x5F are blank.
constexpr SetTable kIbmDefaults = [] {
  // Blanks go in first because the two lists leave a gap: kLow holds 32 values, for 0x20 to 0x3F,
  // and kHigh 31, for 0x60 to 0x7E.
  SetTable table{};
  table.fill(0x0020);
  constexpr uint16_t kLow[] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0xE28A, 0xE262, 0xE28C, 0xE28D,
                               0x2640, 0x2642, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0xE349,
                               0xE2B7, 0x21AB, 0x2191, 0x2193, 0x2192, 0x2190, 0xE35E, 0x2194, 0x25B2, 0x25BC};
  constexpr uint16_t kHigh[] = {0x00BA, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079, 0x207B,
                                0x207A, 0xE2CA, 0x03A3, 0x2320, 0x2321, 0x2080, 0x2081, 0x2082, 0x2083, 0x2084, 0x2085,
                                0x2086, 0x2087, 0x2088, 0x2089, 0x208B, 0x208A, 0x03C9, 0x03B1, 0x03A6};
  std::copy(std::begin(kLow), std::end(kLow), table.begin());
  // Starts at place 64, and 64 + 31 = 95, so the list ends exactly at the end of the table; a
  // longer one would not compile.
  std::copy(std::begin(kHigh), std::end(kHigh), table.begin() + (0x60 - kFirst));
  return table;
}();

// Only codes 0x30 to 0x4F show something.
constexpr SetTable kMathematicsDefaults = [] {
  SetTable table{};
  table.fill(0x0020);
  constexpr uint16_t kSigns[] = {0x00A1, 0x00A2, 0x00A5, 0x00AB, 0x00BB, 0x00B1, 0x00D7, 0x00F7, 0x00BC, 0x00BD, 0x00BE,
                                 0x00BF, 0x00B7, 0xE33D, 0xE339, 0x0020, 0x215B, 0x215C, 0x215D, 0x215E, 0xE288, 0xE33F,
                                 0xE340, 0xE341, 0xE342, 0xE289, 0xE343, 0xE344, 0xE345, 0xE346, 0xE347, 0xE348};
  // The 32 signs start at place 16. Code 0x3F, within the run, is a blank too.
  std::copy(std::begin(kSigns), std::end(kSigns), table.begin() + (0x30 - kFirst));
  return table;
}();

// Every code blank: what a single shift into G2 shows after a reset.
constexpr SetTable kBlanksDefaults = [] {
  SetTable table{};
  table.fill(0x0020);
  return table;
}();

// The ISO 8859 right half: code c shows c + 128.
constexpr std::array<uint16_t, 96> kIsoRightDefaults = [] {
  // One entry more than the other sets, since a 96-character set also uses 0x7F: code 0x20 shows
  // 0xA0 and 0x7F shows 0xFF.
  std::array<uint16_t, 96> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint16_t>(kFirst + i + 0x80);
  return table;
}();

// "HostsNational" first, then the engine's other six, then the terminal's.
std::vector<VtCharMapSource> MakeMaps() {
  // The engine's maps are copied first and keep their order; the terminal's are appended.
  // Designations and default sets refer to a map by its name constant, so a map they name has to
  // be in this list.
  std::vector<VtCharMapSource> maps(StandardCharMaps().begin(), StandardCharMaps().end());
  maps.insert(maps.end(), {
                              {kInternationalA, kInternationalADefaults, kFirst},
                              {kInternational, kInternationalDefaults, kFirst},
                              {kGerman, kGermanDefaults, kFirst},
                              {kEuro, kEuroDefaults, kFirst},
                              {kBrackets, kBracketsDefaults, kFirst},
                              {kFacet, kFacetDefaults, kFirst},
                              {kIbm, kIbmDefaults, kFirst},
                              {kMathematics, kMathematicsDefaults, kFirst},
                              {kBlanks, kBlanksDefaults, kFirst},
                              {kIsoRight, kIsoRightDefaults, kFirst},
                          });
  return maps;
}

using enum DesignationKind;
// The key is the final character of a designation, so ESC ( K puts the German set into G0. The
// finals are case sensitive.
constexpr DesignationRule kOwnDesignations[] = {
    {u'B', kMap, kInternationalA},
    {u'@', kMap, kInternational},
    {u'K', kMap, kGerman},
    {u'c', kMap, kFacet},
    {u't', kMap, kMathematics},
    {u'u', kMap, kEuro},
    {u'v', kMap, kIbm},
    {u'w', kMap, kBrackets},
};
// The terminal's own rules go in ahead of the VT220 ones; keep that order when adding to either
// list.
constexpr auto kDesignations = JoinedDesignations(kOwnDesignations, kVt220Designations);

// G1 depends on the control mode: ASCII with 7-bit controls, Brackets with 8-bit ones. The right
// half starts on G3, which holds ISO Right, so byte 0xE4 is looked up as code 0x64 and shows
// U+00E4.
constexpr VtDefaultCharsets kDefaultCharsets{
    .g0 = kInternationalA,
    .g1SevenBit = kInternationalA,
    .g1EightBit = kBrackets,
    .g2 = kBlanks,
    .g3 = kIsoRight,
    .grIndex = 3,
};

// Finals of 96-character designations and the ISO 8859 part each selects. The letters do not
// follow the part numbers: "@" is part 7 and "F" is part 5.
constexpr IsoPartName kIsoParts[] = {
    {u'@', u"ISO_8859_7"}, {u'A', u"ISO_8859_1"}, {u'B', u"ISO_8859_2"},
    {u'C', u"ISO_8859_3"}, {u'D', u"ISO_8859_4"}, {u'F', u"ISO_8859_5"},
};

// A final that kIsoParts does not list, such as "E", falls back to otherPart, ISO 8859-1.
constexpr Vt96Designations kDesignations96{
    .upperMap = kIsoRight,
    .parts = kIsoParts,
    .otherPart = u"ISO_8859_1",
    .g2Map = kInternationalA,
};

// Tied to the terminal's own operating mode, 53; the two sets differ only in the eight codes that
// kGermanDefaults changes.
constexpr VtNationalToggle kNationalToggle{.operatingMode = kOwnMode, .offSet = kInternationalA, .onSet = kGerman};

}  // namespace

// Made on first use: the profile that holds them may be made first.
std::span<const VtCharMapSource> CharMaps() {
  // Nothing changes the vector after it is built, so the span returned here stays valid while the
  // module is loaded.
  static const std::vector<VtCharMapSource> maps = MakeMaps();
  return maps;
}
std::span<const DesignationRule> Designations() { return kDesignations; }
// Returns a reference to a constant, not a copy, because the profile stores its address. Being
// constexpr, it is ready before any profile is made, and needs no first-use guard.
const VtDefaultCharsets& DefaultCharsets() { return kDefaultCharsets; }
const Vt96Designations& Designations96() { return kDesignations96; }
const VtNationalToggle& NationalToggle() { return kNationalToggle; }

}  // namespace ql::vt::term97801
