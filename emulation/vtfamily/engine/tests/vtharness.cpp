/*
 * Takes the standard profile and replaces only its names and variant, giving the harness its
 * default identity.
 */
#include "vtharness.h"

#include "vtengine/vtstandard.h"

namespace ql::vt::testing {

VtProfile TestProfile() {
  VtProfile profile = StandardProfile();
  profile.shortName = u"strat105";
  profile.moduleName = u"STRAT105";
  profile.emulationName = u"STRATUS STRAT105";
  profile.variant = 8;
  return profile;
}

const VtProfile kTestProfile = TestProfile();

}  // namespace ql::vt::testing
