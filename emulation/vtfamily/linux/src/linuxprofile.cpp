#include "vtlinux/linuxprofile.h"

#include "vtengine/vtcharsets.h"
#include "vtengine/vtmodule.h"
#include "vtengine/vtstandard.h"

namespace ql::vt::linux_console {
namespace {

// "HostsNational", "ASCII", "ASCII (8bit)", "DEC Special Graphics" and
// "DEC Supplemental": the engine's first five maps.
constexpr size_t kMapCount = 5;

VtProfile MakeProfile() {
  VtProfile profile = StandardProfile();
  profile.shortName = u"linux";
  profile.moduleName = u"LINUX";
  profile.emulationName = u"LINUX";
  profile.variant = 6;
  profile.fixedTerminalType = u"linux";
  profile.fixedTerminalTypeLong = u"LINUX";
  profile.switches.keepEighthBit = true;
  // The console's reset leaves it wrapping at the line's end, as the
  // "linux" terminal description (am) has it: `reset` must not turn it off.
  profile.switches.autowrapAfterReset = true;
  profile.reset = {.operatingMode = 51, .suppCharSet = 5, .lines = 25, .columns = 80, .termId = 0};
  profile.features = {.statusLine = false,
                      .compose = false,
                      .macrosBypassKeyboardLock = false,
                      .answerbackFromProperties = false,
                      .supplementalSwap = false};
  profile.charMaps = StandardCharMaps().first(kMapCount);
  profile.defaultLowerSet = kAscii8Bit;
  profile.designations = Designations();
  profile.udkSelectors = {};
  profile.keyStrings = KeyStrings();
  profile.modeKeys = {kKeyBackspace, kKeyTilde, kKeyLeftQuote};
  profile.localKeys = {.compose = 0,
                       .holdScreen = kKeyHoldScreen,
                       .answerback = kKeyAnswerback,
                       .printScreen = kKeyPrintScreen,
                       .ctrlPrintScreen = kKeyCtrlPrintScreen,
                       .breakKey = kKeyBreak};
  profile.keyMap = KeyMap();
  profile.keyNames = KeyNames();
  profile.secondKeyTable = KeyDescriptions().data();
  profile.properties = {PropertyDefinitions(), DialogGroups(), u"linux", 7};
  profile.sequenceTables = SequenceTables();
  profile.dispatch = Dispatch();
  return profile;
}

}  // namespace

const VtProfile kProfile = MakeProfile();

const EmModuleDescriptor& Descriptor() { return VtModuleDescriptor<kProfile>(); }

}  // namespace ql::vt::linux_console
