#include "vtengine/vtstandard.h"

#include "vtengine/vtcharsets.h"
#include "vtengine/vtkeystrings.h"
#include "vtengine/vtsequences.h"

namespace ql::vt {
namespace {

// Columns 8, 16, ..., 128 counted from 0.
constexpr int32_t kDefaultTabs[] = {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, -1};

}  // namespace

VtProfile StandardProfile() {
  VtProfile profile;
  profile.charMaps = StandardCharMaps();
  profile.designations = StandardDesignations();
  profile.keyStrings = StandardKeyStrings();
  profile.modeKeys = {kKeyBackspace, kKeyTilde, kKeyLeftQuote};
  profile.sequenceTables = StandardSequenceTables();
  profile.dispatch = StandardDispatch();
  profile.defaultTabs = kDefaultTabs;
  return profile;
}

}  // namespace ql::vt
