/*
 * Assembles a VtProfile from the standard tables for characters, keys, properties and sequences.
 * StandardProfile returns it by value, so a caller can change its copy without affecting
 * another's. Fields not assigned here, such as switches and reset, keep the defaults of VtProfile.
 */
#include "vtengine/vtstandard.h"

#include "emulbase/tabstops.h"
#include "vtengine/vtcharsets.h"
#include "vtengine/vtkeystrings.h"
#include "vtengine/vtproperties.h"
#include "vtengine/vtsequences.h"

namespace ql::vt {
namespace {

// DECUDK: F6 to F20 without F16 program Shift F6 to Shift F16.
constexpr UdkSelector kUdkSelectors[] = {
    {17, 49}, {18, 50}, {19, 51}, {20, 52}, {21, 53}, {23, 54}, {24, 55}, {25, 56}, {26, 57}, {27, 58}, {28, 59},
};

}  // namespace

VtProfile StandardProfile() {
  VtProfile profile;
  profile.charMaps = StandardCharMaps();
  profile.designations = StandardDesignations();
  profile.keyStrings = StandardKeyStrings();
  profile.modeKeys = {kKeyBackspace, kKeyTilde, kKeyLeftQuote};
  profile.localKeys = {.compose = kKeyCompose,
                       .holdScreen = kKeyHoldScreen,
                       .answerback = kKeyAnswerback,
                       .printScreen = kKeyPrintScreen,
                       .ctrlPrintScreen = kKeyCtrlPrintScreen,
                       .breakKey = kKeyBreak};
  // A table with entries is also what enables DECUDK: VT::BeginUserKeys returns at once when there
  // are no selectors.
  profile.udkSelectors = kUdkSelectors;
  profile.properties = {StandardPropertyDefinitions(), StandardDialogGroups(), u"strat105"};
  profile.sequenceTables = StandardSequenceTables();
  profile.dispatch = StandardDispatch();
  profile.defaultTabs = kEveryEighthColumn;
  return profile;
}

}  // namespace ql::vt
