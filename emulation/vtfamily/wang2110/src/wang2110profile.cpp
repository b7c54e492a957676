#include "vtwang2110/wang2110profile.h"

#include "vtengine/vtmodule.h"
#include "vtengine/vtproperties.h"
#include "vtengine/vtstandard.h"

namespace ql::vt::wang2110 {
namespace {

VtProfile MakeProfile() {
  VtProfile profile = StandardProfile();
  profile.shortName = u"wang2110";
  profile.moduleName = u"WANG2110";
  profile.emulationName = u"WANG 2110";
  profile.variant = 2;
  profile.switches.remembersLastCharacter = true;
  profile.reset.operatingMode = kWang2110AMode;
  profile.reset.termId = kWang2110ATermId;
  // No status line, and SuppCharSet has no set to choose.
  profile.features.statusLine = false;
  profile.features.supplementalSwap = false;
  profile.secondaryAttributes = u">1;10;0c";
  profile.charMaps = CharMaps();
  profile.designations = Designations();
  profile.keyStrings = KeyStrings();
  profile.modeKeys = {.backspace = kKeyBackspace, .tilde = kKeyTilde, .leftQuote = kKeyLeftQuote};
  profile.keyTablePlaces = {.ownTablesAfterControl = kOwnKeyTables,
                            .privateFunctionKeys7 = kWangKeyStrings7,
                            .privateFunctionKeys8 = kWangKeyStrings8};
  // The scancode keyboard stands in for the engine's key handling.
  profile.localKeys = {};
  profile.scancodes = &Scancodes();
  profile.udkSelectors = UdkSelectors();
  profile.udkClearKeys = {kKeyShiftF6, kKeyShiftF16};
  profile.keyMap = KeyMap();
  profile.keyNames = KeyNames();
  profile.secondKeyTable = KeyDescriptions().data();
  profile.properties = {.definitions = PropertyDefinitions(),
                        .dialogGroups = StandardDialogGroups(),
                        .moduleWord = u"wang2110",
                        .defaultTermId = kWang2110ATermId,
                        .defaultOperatingMode = kWang2110Mode,
                        .groups = PropertyGroups()};
  profile.sequenceTables = SequenceTables();
  profile.dispatch = Dispatch();
  return profile;
}

}  // namespace

const VtProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return VtModuleDescriptor<kProfile>(); }

}  // namespace ql::vt::wang2110
