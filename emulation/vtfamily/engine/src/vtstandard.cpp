#include "vtengine/vtstandard.h"

#include "vtengine/vtcharsets.h"
#include "vtengine/vtkeystrings.h"
#include "vtengine/vtproperties.h"
#include "vtengine/vtsequences.h"

namespace ql::vt {
namespace {

// Columns 8, 16, ..., 128 counted from 0.
constexpr int32_t kDefaultTabs[] = {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, -1};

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
  profile.udkSelectors = kUdkSelectors;
  profile.properties = {StandardPropertyDefinitions(), StandardDialogGroups(), u"strat105"};
  profile.sequenceTables = StandardSequenceTables();
  profile.dispatch = StandardDispatch();
  profile.defaultTabs = kDefaultTabs;
  return profile;
}

}  // namespace ql::vt
