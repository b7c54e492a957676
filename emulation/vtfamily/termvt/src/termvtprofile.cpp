/*
 * Builds the termvt profile once, at program start, by copying the engine's standard profile and
 * replacing its identity, key tables and property table; the module descriptor is then
 * instantiated on that constant.
 */
#include "vttermvt/termvtprofile.h"

#include "vtengine/vtmodule.h"
#include "vtengine/vtproperties.h"
#include "vtengine/vtstandard.h"

namespace ql::vt::termvt {
namespace {

VtProfile MakeProfile() {
  // Whatever is not assigned below keeps the engine's standard value.
  VtProfile profile = StandardProfile();
  profile.shortName = u"termvt";
  profile.moduleName = u"TERMVT";
  profile.emulationName = u"DEC VT";
  profile.variant = 7;
  profile.reset.termId = 7;
  profile.features.macrosBypassKeyboardLock = true;
  profile.keyStrings = KeyStrings();
  profile.keyMap = KeyMap();
  profile.keyNames = KeyNames();
  profile.secondKeyTable = KeyDescriptions().data();
  profile.udkSelectors = UdkSelectors();
  profile.properties = {PropertyDefinitions(), StandardDialogGroups(), u"termvt", 7};
  return profile;
}

}  // namespace

const VtProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return VtModuleDescriptor<kProfile>(); }

}  // namespace ql::vt::termvt
