/*
 * Turns the engine's standard profile into the terminal's by replacing its identity, switches,
 * reset state, character sets, keyboard, properties and control functions; a field not set here
 * keeps the standard value. The profile stores addresses of several of the build's tables, so
 * those must live as long as it does. It is made once, during static initialisation, and
 * Descriptor gives it to the engine's module descriptor.
 */
#include "vtterm97801/term97801profile.h"

#include "vtengine/vtmodule.h"
#include "vtengine/vtproperties.h"
#include "vtengine/vtstandard.h"

namespace ql::vt::term97801 {
namespace {

VtProfile MakeProfile() {
  VtProfile profile = StandardProfile();
  profile.shortName = u"term97801";
  profile.moduleName = u"TERM97801";
  profile.emulationName = u"SIEMENS 97801";
  profile.variant = 3;
  profile.switches.wrapAtOnce = true;
  profile.switches.autowrapAfterReset = true;
  profile.switches.indexWrapsWithoutAutoscroll = true;
  profile.switches.eraseDisplayInRegion = true;
  profile.switches.ansiMode53SwitchesColumns = true;
  profile.switches.sgrStartsFromDefault = true;
  // The properties below take their default mode and terminal id from the same constants, so a
  // reset and the defaults agree.
  profile.reset.operatingMode = kOwnMode;
  profile.reset.termId = kOwnTermId;
  profile.screenPropertiesCode = 155;
  profile.charMaps = CharMaps();
  profile.fixedDefaultCharsets = &DefaultCharsets();
  profile.designations = Designations();
  profile.designations96 = &Designations96();
  profile.nationalToggle = &NationalToggle();
  profile.keyStrings = KeyStrings();
  // The build gives Backspace, Tilda and Left Quote no strings of their own.
  profile.modeKeys = {};
  // Compose is also in the key strings, with ESC z; the other five have no string there.
  profile.localKeys = {.compose = kKeyCompose,
                       .holdScreen = kKeyHoldScreen,
                       .answerback = kKeyAnswerback,
                       .printScreen = kKeyPrintScreen,
                       .ctrlPrintScreen = kKeyCtrlPrintScreen,
                       .breakKey = kKeyBreak};
  profile.udkSelectors = UdkSelectors();
  profile.udkClearKeys = {kKeyShiftF6, kKeyShiftF20};
  profile.functionKeyIds = FunctionKeys();
  profile.keyMap = KeyMap();
  profile.keyNames = KeyNames();
  // Only a pointer is kept, so the table's closing row has to stay.
  profile.secondKeyTable = KeyDescriptions().data();
  profile.properties = {.definitions = PropertyDefinitions(),
                        .dialogGroups = StandardDialogGroups(),
                        .moduleWord = u"term97801",
                        .defaultTermId = kOwnTermId,
                        .defaultOperatingMode = kOwnMode,
                        .defaultAutowrap = true,
                        .defaultAutoscroll = true};
  profile.sequenceTables = SequenceTables();
  profile.dispatch = Dispatch();
  return profile;
}

}  // namespace

const VtProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return VtModuleDescriptor<kProfile>(); }

}  // namespace ql::vt::term97801
