/*
 * Gathers the module's sequence, dispatch, key and tab tables, its callback switches and the
 * function that creates a TermAdmEx into one descriptor.
 */
#include "termadm/admex.h"
#include "termadm/admmodule.h"
#include "termadm/admsequences.h"
#include "termadm/admtables.h"

namespace ql::termadm {

const EmModuleDescriptor& Descriptor() {
  // Built once, on the first call. The key tables go in as bare pointers without a length, so
  // their end rows must stay.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"termadm",
      .ModuleName = u"TERMADM",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = 3,
      .Description =
          {
              .name = u"AWA TERMADM",
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<TermAdmEx>,
  };
  return descriptor;
}

}  // namespace ql::termadm
