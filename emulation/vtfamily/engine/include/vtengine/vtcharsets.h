// Character sets of the VT engine: the state of the four designated sets and
// their invocation, and the engine's standard maps and designation rules.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "vtengine/vtprofile.h"

namespace ql {

class TEmCharMap;

namespace vt {

struct CharsetState {
  // The maps designated as G0 to G3 (null: none yet).
  std::array<const TEmCharMap*, 4> g{};
  // Which of G0 to G3 are invoked into GL (codes 0 to 127) and GR (128 to
  // 255).
  int32_t glIndex = 0;
  int32_t grIndex = 2;
  // Set in a saved copy that holds a state.
  bool valid = false;
  // GR is left alone while set (VT52 and VT100 modes).
  bool sevenBitOnly = false;

  bool operator==(const CharsetState&) const = default;
};

// Names of the engine's maps.
inline constexpr char16_t kHostsNational[] = u"HostsNational";
inline constexpr char16_t kAscii[] = u"ASCII";
inline constexpr char16_t kAscii8Bit[] = u"ASCII (8bit)";
inline constexpr char16_t kDecSpecialGraphics[] = u"DEC Special Graphics";
inline constexpr char16_t kDecSupplemental[] = u"DEC Supplemental";
inline constexpr char16_t kIsoLatinSupplemental[] = u"ISO Latin Supplemental";
inline constexpr char16_t kDecTechnical[] = u"DEC Technical";

// The seven maps, in slot order: "HostsNational", "ASCII", "ASCII (8bit)",
// "DEC Special Graphics", "DEC Supplemental", "ISO Latin Supplemental",
// "DEC Technical".
std::span<const VtCharMapSource> StandardCharMaps();
// The designation rules of every final character the engine knows.
std::span<const DesignationRule> StandardDesignations();

}  // namespace vt

}  // namespace ql
