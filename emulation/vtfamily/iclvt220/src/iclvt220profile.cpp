#include "vticlvt220/iclvt220profile.h"

#include "vtengine/vtmodule.h"
#include "vtengine/vtproperties.h"
#include "vtengine/vtstandard.h"

namespace ql::vt::iclvt220 {
namespace {

VtProfile MakeProfile() {
  VtProfile profile = StandardProfile();
  profile.shortName = u"iclvt220";
  profile.moduleName = u"ICLVT220";
  profile.emulationName = u"ICL VT220 PLUS";
  profile.variant = 5;
  profile.switches.scrollUpOnShrink = true;
  profile.switches.sgrColoursSwapped = true;
  profile.switches.sgrKeepsPrintableRange = true;
  profile.switches.resetClearsUserKeys = true;
  profile.reset.suppCharSet = 6;
  profile.features.compose = false;
  profile.secondaryAttributes = u">61;12;0c";
  profile.charMaps = CharMaps();
  profile.designations = Designations();
  profile.keyStrings = KeyStrings();
  profile.modeKeys = {kKeyBackspace, kKeyTilde, kKeyLeftQuote};
  profile.localKeys = {.compose = 0,
                       .holdScreen = kKeyHoldScreen,
                       .answerback = kKeyAnswerback,
                       .printScreen = kKeyPrintScreen,
                       .ctrlPrintScreen = kKeyCtrlPrintScreen,
                       .breakKey = kKeyBreak};
  profile.udkSelectors = UdkSelectors();
  profile.udkClearKeys = {.selectorKeys = true};
  profile.keyMap = KeyMap();
  profile.keyNames = KeyNames();
  profile.secondKeyTable = KeyDescriptions().data();
  profile.properties = {PropertyDefinitions(), StandardDialogGroups(), u"iclvt220", 3};
  return profile;
}

}  // namespace

const VtProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return VtModuleDescriptor<kProfile>(); }

}  // namespace ql::vt::iclvt220
