/*
 * Gathers the module's sequence tables, key tables and switches into one descriptor, which
 * ThisEmulationModule hands out. It is built on the first call and then shared, always by
 * reference. The key tables go in as bare pointers, so their storage must last as long as the
 * descriptor does.
 */
#include "termp12/termp12ex.h"
#include "termp12/termp12module.h"
#include "termp12/termp12sequences.h"
#include "termp12/termp12tables.h"

namespace ql::termp12 {

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"termp12",
      .ModuleName = u"TERMP12",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchNotify4 = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = kKeyStringTableCount,
      .Description =
          {
              .name = u"McDonnell Douglas Series",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<TermP12Ex>,
  };
  return descriptor;
}

}  // namespace ql::termp12
