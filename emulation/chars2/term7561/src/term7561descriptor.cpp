#include "term7561/term7561ex.h"
#include "term7561/term7561keys.h"
#include "term7561/term7561module.h"
#include "term7561/term7561sequences.h"
#include "term7561/term7561tables.h"

namespace ql::term7561 {

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"term7561",
      .ModuleName = u"TERM7561",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      // The module has no default key strings.
      .EmKeyStringTableCount = 0,
      .Description =
          {
              .name = u"ICL 7561 Emulation",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<Term7561Ex>,
  };
  return descriptor;
}

}  // namespace ql::term7561
