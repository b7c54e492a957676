// Character sets of the VT engine: the state of the four designated sets and
// their invocation, and the engine's standard maps and designation rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

// The national replacement sets, each chosen by its finals in national mode.
inline constexpr DesignationRule kNationalDesignations[] = {
    {u'4', DesignationKind::kNational, u"Dutch"},
    {u'C', DesignationKind::kNational, u"Finnish"},
    {u'6', DesignationKind::kNational, u"Norwegian/Danish"},
    {u'E', DesignationKind::kNational, u"Norwegian/Danish"},
    {u'`', DesignationKind::kNational, u"Norwegian/Danish"},
    {u'7', DesignationKind::kNational, u"Swedish"},
    {u'H', DesignationKind::kNational, u"Swedish"},
    {u'9', DesignationKind::kNational, u"French/Canadian"},
    {u'Q', DesignationKind::kNational, u"French/Canadian"},
    {u'=', DesignationKind::kNational, u"Swiss"},
    {u'K', DesignationKind::kNational, u"German"},
    {u'R', DesignationKind::kNational, u"French"},
    {u'Y', DesignationKind::kNational, u"Italian"},
    {u'Z', DesignationKind::kNational, u"Spanish"},
};

// The graphics, supplemental and British finals of a VT220.
inline constexpr DesignationRule kVt220Designations[] = {
    {u'0', DesignationKind::kMap, kDecSpecialGraphics},
    {u'3', DesignationKind::kMap, kDecSpecialGraphics},
    {u'2', DesignationKind::kMapInVt100, kDecSpecialGraphics},
    {u'1', DesignationKind::kMapInVt100, kAscii},
    {u'<', DesignationKind::kUserSupplemental, nullptr},
    {u'%', DesignationKind::kMultinationalSupplemental, u"Portuguese"},
    {u'5', DesignationKind::kMultinationalSupplemental, u"Finnish"},
    {u'A', DesignationKind::kBritish, u"English (UK)"},
};

// A build's designation rules: the groups one after the other.
template <size_t... N>
constexpr std::array<DesignationRule, (N + ...)> JoinedDesignations(const DesignationRule (&... groups)[N]) {
  std::array<DesignationRule, (N + ...)> rules{};
  size_t next = 0;
  for (const std::span<const DesignationRule> group : {std::span<const DesignationRule>(groups)...})
    for (const DesignationRule& rule : group) rules[next++] = rule;
  return rules;
}

}  // namespace vt

}  // namespace ql
