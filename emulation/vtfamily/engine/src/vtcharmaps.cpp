// The built-in contents of the engine's character maps and its designation
// rules.
#include <array>

#include "vtengine/vtcharsets.h"

namespace ql::vt {
namespace {

// Codes 26 to 31 as the terminal shows them, then the printable characters
// 32 to 127 as they are.
constexpr std::array<uint16_t, 102> kAsciiDefaults = [] {
  std::array<uint16_t, 102> table{};
  constexpr uint16_t kLow[] = {0x00BF, 0x2190, 0xE01C, 0x2194, 0x25B2, 0x25BC};
  for (size_t i = 0; i < 6; ++i) table[i] = kLow[i];
  for (uint16_t c = 32; c <= 127; ++c) table[c - 26] = c;
  return table;
}();

// Codes 1 to 255: the symbols of codes 1 to 7, 24 and 25, the other controls
// as they are, then as "ASCII", then the upper half as it is.
constexpr std::array<uint16_t, 255> kAscii8BitDefaults = [] {
  std::array<uint16_t, 255> table{};
  constexpr uint16_t kSymbols[] = {0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0xE007};
  for (uint16_t c = 1; c <= 255; ++c) table[c - 1] = c;
  for (size_t i = 0; i < 7; ++i) table[i] = kSymbols[i];
  table[24 - 1] = 0x2191;
  table[25 - 1] = 0x2193;
  for (uint16_t c = 26; c <= 127; ++c) table[c - 1] = kAsciiDefaults[c - 26];
  return table;
}();

// A 7-bit set: codes 0 to 127 as they are, except from `first` on.
template <size_t N>
constexpr std::array<uint16_t, 128> SevenBitSet(uint16_t first, const uint16_t (&images)[N]) {
  std::array<uint16_t, 128> table{};
  for (uint16_t c = 0; c < 128; ++c) table[c] = c;
  for (size_t i = 0; i < N; ++i) table[first + i] = images[i];
  return table;
}

constexpr uint16_t kSpecialGraphics[] = {
    0x00A0, 0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1, 0x2424, 0x240B,
    0x2518, 0x2510, 0x250C, 0x2514, 0x253C, 0x23BA, 0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C,
    0x2524, 0x2534, 0x252C, 0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7,
};
constexpr auto kSpecialGraphicsDefaults = SevenBitSet(0x5F, kSpecialGraphics);

// The DEC multinational supplement at codes 0x21 to 0x7E; positions the set
// leaves empty show the Latin-1 character of the same code.
constexpr uint16_t kDecSupplementalSet[] = {
    0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A4, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE,
    0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC,
    0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA,
    0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x0152, 0x00D8,
    0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0178, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6,
    0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x0153, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FF, 0x00FE,
};
constexpr auto kDecSupplementalDefaults = SevenBitSet(0x21, kDecSupplementalSet);

// ISO 8859-1's upper half at codes 0x20 to 0x7F.
constexpr std::array<uint16_t, 128> kIsoLatinDefaults = [] {
  std::array<uint16_t, 128> table{};
  for (uint16_t c = 0; c < 128; ++c) table[c] = c < 0x20 ? c : static_cast<uint16_t>(c + 0x80);
  return table;
}();

// The DEC technical set at codes 0x21 to 0x7E; its empty positions show the
// code's ASCII character.
constexpr uint16_t kDecTechnicalSet[] = {
    0x23B7, 0x250C, 0x2500, 0x2320, 0x2321, 0x2502, 0x23A1, 0x23A3, 0x23A4, 0x23A6, 0x239B, 0x239D, 0x239E, 0x23A0,
    0x23A8, 0x23AC, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x2264,
    0x2260, 0x2265, 0x222B, 0x2234, 0x221D, 0x221E, 0x00F7, 0x0394, 0x2207, 0x03A6, 0x0393, 0x223C, 0x2243, 0x0398,
    0x00D7, 0x039B, 0x21D4, 0x21D2, 0x2261, 0x03A0, 0x03A8, 0x0052, 0x03A3, 0x0054, 0x0055, 0x221A, 0x03A9, 0x039E,
    0x03A5, 0x2282, 0x2283, 0x2229, 0x222A, 0x2227, 0x2228, 0x00AC, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6,
    0x03B3, 0x03B7, 0x03B9, 0x03B8, 0x03BA, 0x03BB, 0x006D, 0x03BD, 0x2202, 0x03C0, 0x03C8, 0x03C1, 0x03C3, 0x03C4,
    0x0075, 0x0192, 0x03C9, 0x03BE, 0x03C5, 0x03B6, 0x2190, 0x2191, 0x2192, 0x2193,
};
constexpr auto kDecTechnicalDefaults = SevenBitSet(0x21, kDecTechnicalSet);

constexpr VtCharMapSource kMaps[] = {
    {kHostsNational, kAsciiDefaults, 26},
    {kAscii, kAsciiDefaults, 26},
    {kAscii8Bit, kAscii8BitDefaults, 1},
    {kDecSpecialGraphics, kSpecialGraphicsDefaults, 0},
    {kDecSupplemental, kDecSupplementalDefaults, 0},
    {kIsoLatinSupplemental, kIsoLatinDefaults, 0},
    {kDecTechnical, kDecTechnicalDefaults, 0},
};

constexpr DesignationRule kAsciiDesignation[] = {{u'B', DesignationKind::kMap, kAscii}};
constexpr auto kDesignations = JoinedDesignations(kAsciiDesignation, kVt220Designations, kNationalDesignations);

}  // namespace

std::span<const VtCharMapSource> StandardCharMaps() { return kMaps; }
std::span<const DesignationRule> StandardDesignations() { return kDesignations; }

}  // namespace ql::vt
