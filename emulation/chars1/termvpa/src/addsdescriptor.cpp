/*
 * Gathers the module's names, switches, sequence and key tables and default tabs into one constant
 * record, whose CreateEmulation entry makes ADDSEx objects.
 */
#include "termvpa/addsex.h"
#include "termvpa/addsmodule.h"
#include "termvpa/addssequences.h"
#include "termvpa/addstables.h"

namespace ql::termvpa {

const EmModuleDescriptor& Descriptor() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and each call gives the same record.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"termvpa",
      .ModuleName = u"TERMVPA",
      .VersionText = u"1.0",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchShiftState = true,
      .EmSwitchNotify4 = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = 2,
      .Description =
          {
              .name = u"ADDS 2020 (Viewpoint mode)",
              .allowEmptyParameters = true,
              .defaultTabs = DefaultTabs(),
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<ADDSEx>,
  };
  return descriptor;
}

}  // namespace ql::termvpa
