/*
 * Gathers the module's tables, key data and the factory for Console386Ex into one descriptor,
 * which ThisEmulationModule hands out and the test harness opens its sessions with.
 */
#include "console386/console386ex.h"
#include "console386/console386module.h"
#include "console386/console386sequences.h"
#include "console386/console386tables.h"

namespace ql::console386 {

const EmModuleDescriptor& Descriptor() {
  // Built on the first call and then shared: each caller gets a reference to the same object,
  // which lives until the program ends.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"console386",
      .ModuleName = u"CONSOLE386",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = 1,
      .Description =
          {
              .name = u"Unix Ansi Consoles",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<Console386Ex>,
  };
  return descriptor;
}

}  // namespace ql::console386
