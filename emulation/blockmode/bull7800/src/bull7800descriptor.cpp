#include "bull7800/bull7800keys.h"
#include "bull7800/bull7800module.h"
#include "bull7800/bull7800sequences.h"
#include "bull7800/vipex.h"

namespace ql::bull {
namespace {

// The terminal starts without tab stops.
constexpr int32_t kNoTabs[] = {-1};

}  // namespace

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"bull7800",
      .ModuleName = u"BULL7800",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = kKeyStringTableCount,
      .Description =
          {
              .name = u"Bull BULL7800 Series",
              .allowEmptyParameters = false,
              .defaultTabs = kNoTabs,
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<VIPEx>,
  };
  return descriptor;
}

}  // namespace ql::bull
