#include "termdg/dgemex.h"
#include "termdg/dgmodule.h"
#include "termdg/dgsequences.h"
#include "termdg/dgtables.h"

namespace ql::termdg {

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"termdg",
      .ModuleName = u"TERMDG",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = 2,
      .Description =
          {
              .name = u"DG Emulation",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<DGEmEx>,
  };
  return descriptor;
}

}  // namespace ql::termdg
