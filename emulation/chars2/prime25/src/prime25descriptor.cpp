/*
 * Builds the constant record that describes this module: its names, switches, tables and the
 * function that creates a Prime25Ex. The sequence, dispatch, tab and key tables come from accessor
 * functions.
 */
#include "prime25/prime25ex.h"
#include "prime25/prime25module.h"
#include "prime25/prime25sequences.h"
#include "prime25/prime25tables.h"

namespace ql::prime25 {

const EmModuleDescriptor& Descriptor() {
  // Built on the first call, once even if threads race, and the reference returned stays valid
  // until program exit.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"prime25",
      .ModuleName = u"PRIME25",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchWriteText = true,
      .EmSwitchShiftState = true,
      .EmSwitchNotify4 = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = kKeyTableCount,
      .Description =
          {
              .name = u"PRIME25",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<Prime25Ex>,
  };
  return descriptor;
}

}  // namespace ql::prime25
