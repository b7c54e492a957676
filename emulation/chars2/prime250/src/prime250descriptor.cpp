/*
 * Gathers the module's sequence, dispatch and key tables, its default tabs and the function
 * creating a Prime250Ex into one descriptor, built on the first call and returned by reference
 * ever after.
 */
#include "prime250/prime250ex.h"
#include "prime250/prime250module.h"
#include "prime250/prime250sequences.h"
#include "prime250/prime250tables.h"

namespace ql::prime250 {

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"prime250",
      .ModuleName = u"PRIME250",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = kKeyGroupCount,
      .Description =
          {
              .name = u"Prime PRIME250 (Char mode)",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<Prime250Ex>,
  };
  return descriptor;
}

}  // namespace ql::prime250
