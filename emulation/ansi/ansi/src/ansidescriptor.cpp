#include "ansi/ansiex.h"
#include "ansi/ansimodule.h"
#include "ansi/ansisequences.h"
#include "ansi/ansitables.h"

namespace ql::ansi {

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"ansi",
      .ModuleName = u"ANSI",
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
              .name = u"ANSI Colour (X3.64)",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<AnsiEx>,
  };
  return descriptor;
}

}  // namespace ql::ansi
