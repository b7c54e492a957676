#include "scoconsole/scoconsoleex.h"
#include "scoconsole/scoconsolemodule.h"
#include "scoconsole/scoconsolesequences.h"
#include "scoconsole/scoconsoletables.h"

namespace ql::scoconsole {

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"scoconsole",
      .ModuleName = u"SCOCONSOLE",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = kKeyTableCount,
      .Description =
          {
              .name = u"SCO ANSI",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<ScoConsoleEmEx>,
  };
  return descriptor;
}

}  // namespace ql::scoconsole
