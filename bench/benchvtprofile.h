// The VT engine as the benchmarks run it: the standard profile under a
// module name of its own.
#pragma once

#include "vtengine/vtmodule.h"
#include "vtengine/vtstandard.h"

namespace ql::bench {

inline const ql::vt::VtProfile kBenchVtProfile = [] {
  ql::vt::VtProfile profile = ql::vt::StandardProfile();
  profile.shortName = u"vtbench";
  profile.moduleName = u"VTBENCH";
  return profile;
}();

}  // namespace ql::bench
