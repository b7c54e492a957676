/*
 * Copies the engine's standard profile, replaces its names, variant and keyboard tables, and
 * leaves the rest as it was. The copy is made once, during static initialisation, and the module
 * descriptor is built on it.
 */
#include "vtstrat105/strat105profile.h"

#include "vtengine/vtmodule.h"
#include "vtengine/vtstandard.h"

namespace ql {

namespace vt::strat105 {
namespace {

VtProfile MakeProfile() {
  VtProfile profile = StandardProfile();
  profile.shortName = u"strat105";
  profile.moduleName = u"STRAT105";
  profile.emulationName = u"STRATUS STRAT105";
  profile.variant = 8;
  profile.keyMap = KeyMap();
  profile.keyNames = KeyNames();
  // The length is dropped here; the row of key -1 marks the end.
  profile.secondKeyTable = KeyDescriptions().data();
  return profile;
}

}  // namespace

const VtProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return VtModuleDescriptor<kProfile>(); }

}  // namespace vt::strat105

}  // namespace ql
