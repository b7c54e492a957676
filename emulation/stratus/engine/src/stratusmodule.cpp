#include "stratus/stratusmodule.h"

#include <iterator>

#include "emulbase/tabstops.h"

namespace ql::stratus {

EmModuleDescriptor DescribeStratusModule(const StratusProfile& profile,
                                         std::unique_ptr<EmulWrapperBase> (*factory)(EmulSession& session)) {
  return EmModuleDescriptor{
      .ShortName = profile.shortName,
      .ModuleName = profile.moduleWord,
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      // The graphics window's close delay is measured on it.
      .EmSwitchNotify4 = true,
      .EmSequenceTables = profile.sequences,
      .EmDispatchTable = profile.dispatch,
      .EmKeyStringTableCount = static_cast<int32_t>(profile.keys.strings.size()),
      .Description =
          {
              .name = profile.terminalName,
              // At a numeric parameter a character that is no digit ends an
              // empty parameter of value 0.
              .allowEmptyParameters = true,
              .defaultTabs = kEveryEighthColumn,
          },
      .DefaultKeyMap = profile.keys.map,
      .KeyNames = profile.keys.names,
      .SecondKeyTable = profile.keys.descriptions.data(),
      .CreateEmulation = factory,
  };
}

}  // namespace ql::stratus
