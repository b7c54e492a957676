// The iclvt220 character sets: the engine's seven maps and the ICL special
// graphics set, which the final "D" designates in every form; the national
// replacement sets are reached only through "%", "5" and "A".
#include <algorithm>
#include <array>
#include <vector>

#include "vtengine/vtcharsets.h"
#include "vticlvt220/iclvt220profile.h"

namespace ql::vt::iclvt220 {
namespace {

// Codes 0x20 to 0x7F; the private-use images are glyphs of the symbol font.
constexpr uint16_t kIclGraphics[] = {
    0x0020, 0x2193, 0xE28E, 0xE28F, 0xE2C6, 0xE2C7, 0xE2C8, 0xE2C9, 0xE2CB, 0xE2CC, 0xE2CD, 0x25C4, 0xE287, 0x0020,
    0x0020, 0x0020, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x0020, 0xE325,
    0x2190, 0x2192, 0x0020, 0x0020, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049,
    0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0xE326, 0xE337, 0xE339, 0xE327, 0x2191, 0x2666, 0x2593, 0x2409, 0x240C, 0x240D, 0x240A,
    0x00BA, 0x00B1, 0x2424, 0x240B, 0x2518, 0x2510, 0x250C, 0x2514, 0x253C, 0x00AF, 0xE2C3, 0x2500, 0xE2C1, 0xE2BF,
    0xE2EF, 0xE2F0, 0xE2F2, 0xE2F1, 0x2502, 0x2264, 0x2265, 0x03A0, 0xE32F, 0x00A3, 0xE28A, 0x0020,
};
static_assert(std::size(kIclGraphics) == 0x60);

// The controls as they are, then the graphics.
constexpr std::array<uint16_t, 128> kIclGraphicsDefaults = [] {
  std::array<uint16_t, 128> table{};
  for (uint16_t c = 0; c < 0x20; ++c) table[c] = c;
  for (size_t i = 0; i < std::size(kIclGraphics); ++i) table[0x20 + i] = kIclGraphics[i];
  return table;
}();

std::vector<VtCharMapSource> MakeMaps() {
  std::vector<VtCharMapSource> maps(StandardCharMaps().begin(), StandardCharMaps().end());
  maps.push_back({kIclSpecialGraphics, kIclGraphicsDefaults, 0});
  return maps;
}

// The engine's rules without its national finals, and "D".
std::vector<DesignationRule> MakeDesignations() {
  std::vector<DesignationRule> rules;
  for (const DesignationRule& rule : StandardDesignations())
    if (rule.kind != DesignationKind::kNational) rules.push_back(rule);
  rules.push_back({u'D', DesignationKind::kMap, kIclSpecialGraphics});
  return rules;
}

}  // namespace

std::span<const VtCharMapSource> CharMaps() {
  static const std::vector<VtCharMapSource> maps = MakeMaps();
  return maps;
}

std::span<const DesignationRule> Designations() {
  static const std::vector<DesignationRule> rules = MakeDesignations();
  return rules;
}

}  // namespace ql::vt::iclvt220
