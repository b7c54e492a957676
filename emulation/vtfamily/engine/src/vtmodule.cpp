/*
 * Turns a VtProfile into the module descriptor for an emulation, so that terminals differ by
 * profile data and by the factory that creates the session object. The start, stop, text, filter,
 * key and output switches are on for every profile; only the shift-state switch depends on the
 * profile.
 */
#include "vtengine/vtmodule.h"

namespace ql::vt {

// The factory pointer is stored, not called, so describing a module creates no emulation.
EmModuleDescriptor DescribeVtModule(const VtProfile& profile,
                                    std::unique_ptr<EmulWrapperBase> (*factory)(EmulSession& session)) {
  return EmModuleDescriptor{
      .ShortName = profile.shortName,
      .ModuleName = profile.moduleName,
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      // The scancode keyboard sends break codes as modifiers are released.
      .EmSwitchShiftState = profile.scancodes != nullptr,
      .EmSequenceTables = profile.sequenceTables,
      .EmDispatchTable = profile.dispatch,
      .EmKeyStringTableCount = static_cast<int32_t>(profile.keyStrings.size()),
      .Description =
          {
              .name = profile.emulationName,
              .allowEmptyParameters = true,
              .defaultTabs = profile.defaultTabs,
          },
      .DefaultKeyMap = profile.keyMap,
      .KeyNames = profile.keyNames,
      .SecondKeyTable = profile.secondKeyTable,
      .CreateEmulation = factory,
  };
}

}  // namespace ql::vt
