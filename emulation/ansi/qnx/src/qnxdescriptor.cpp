/*
 * Gathers the module's tables and the creation function for QNXEx into one constant record, handed
 * out by reference.
 */
#include "qnx/qnxex.h"
#include "qnx/qnxmodule.h"
#include "qnx/qnxsequences.h"
#include "qnx/qnxtables.h"

namespace ql::qnx {

const EmModuleDescriptor& Descriptor() {
  // Built on the first call and then kept. The key map and key names go in as bare pointers, so
  // their end marks replace a length.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"qnx",
      .ModuleName = u"QNX",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchWriteText = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = 1,
      .Description =
          {
              .name = u"QNX Console",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<QNXEx>,
  };
  return descriptor;
}

}  // namespace ql::qnx
