// The 2110's character sets: the engine's first five maps, and designations
// that keep the supplemental set and Finnish out of the VT52 and VT100
// modes and know no "%" sets.
#include <algorithm>
#include <vector>

#include "vtengine/vtcharsets.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::wang2110 {

// "HostsNational", "ASCII", "ASCII (8bit)", "DEC Special Graphics" and "DEC
// Supplemental".
std::span<const VtCharMapSource> CharMaps() { return StandardCharMaps().first(5); }

// Made on first use: the profile that holds them may be made first.
std::span<const DesignationRule> Designations() {
  static const std::vector<DesignationRule> rules = [] {
    std::vector<DesignationRule> table;
    for (const DesignationRule& rule : StandardDesignations())
      if (rule.final != u'<' && rule.final != u'%' && rule.final != u'5') table.push_back(rule);
    table.push_back({u'<', DesignationKind::kMapOutsideVt100, kDecSupplemental});
    table.push_back({u'5', DesignationKind::kNationalOutsideVt100, u"Finnish"});
    return table;
  }();
  return rules;
}

}  // namespace ql::vt::wang2110
