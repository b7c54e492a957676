/*
 * Gathers what the emulation base needs to run this module into one record: names, switches,
 * sequence and dispatch tables, default keys and the factory that creates a Tandem653EmEx.
 */
#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653module.h"
#include "tandem653/tandem653sequences.h"
#include "tandem653/tandem653tables.h"

namespace ql::tandem {

const EmModuleDescriptor& Descriptor() {
  // Built on the first call and shared by later ones, so the returned reference stays valid. The
  // initialisers must follow the member order of EmModuleDescriptor.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"tandem653",
      .ModuleName = u"Tandem653",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = 1,
      .Description =
          {
              .name = u"Tandem 653X",
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<Tandem653EmEx>,
  };
  return descriptor;
}

}  // namespace ql::tandem
