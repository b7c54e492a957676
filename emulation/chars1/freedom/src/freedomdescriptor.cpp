/*
 * Gathers the module's switches, sequence, dispatch and key tables, tab stops and the factory for
 * FreeEx sessions into the one constant descriptor that Descriptor() hands out.
 */
#include "freedom/freeex.h"
#include "freedom/freedommodule.h"
#include "freedom/freedomsequences.h"
#include "freedom/freedomtables.h"

namespace ql::freedom {

const EmModuleDescriptor& Descriptor() {
  // Built on the first call and shared by later ones. KeyDescriptions() is reduced to a pointer
  // here, so its length is lost and readers depend on its end row.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"freedom",
      .ModuleName = u"FREEDOM",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      .EmSwitchNotify4 = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = 1,
      .Description =
          {
              .name = u"Freedom One",
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<FreeEx>,
  };
  return descriptor;
}

}  // namespace ql::freedom
