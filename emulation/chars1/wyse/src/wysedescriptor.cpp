/*
 * Builds the one module descriptor for this emulation, joining its names, feature switches,
 * sequence and dispatch tables, key tables and the factory for WyseEx.
 */
#include "wyse/wyseex.h"
#include "wyse/wysekeys.h"
#include "wyse/wysemodule.h"
#include "wyse/wysesequences.h"

namespace ql::wyse {
namespace {

// No tab stops at start.
constexpr int32_t kNoTabs[] = {-1};

}  // namespace

const EmModuleDescriptor& Descriptor() {
  // A function-local static is built once, on the first call. The key tables go in as bare
  // pointers without their lengths, so their closing rows, {0, 0} or id -1, are what marks the
  // end.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"wyse",
      .ModuleName = u"WYSE",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      .EmSwitchShiftState = true,
      .EmSwitchNotify4 = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = static_cast<int32_t>(kKeySetCount),
      .Description =
          {
              .name = u"Wyse",
              .allowEmptyParameters = false,
              .defaultTabs = kNoTabs,
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<WyseEx>,
  };
  return descriptor;
}

}  // namespace ql::wyse
