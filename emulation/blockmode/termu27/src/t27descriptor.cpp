#include "termu27/t27emex.h"
#include "termu27/t27keys.h"
#include "termu27/t27module.h"
#include "termu27/t27sequences.h"

namespace ql::t27 {
namespace {

// The terminal starts without tab stops: the settings set them.
constexpr int32_t kNoTabs[] = {-1};
// The eight key-string tables the base searches, all empty: the host
// programs the keys.
constexpr int32_t kKeyStringTableCount = 8;

}  // namespace

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"termu27",
      .ModuleName = u"TERMU27",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      .EmSwitchNotify4 = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = kKeyStringTableCount,
      .Description =
          {
              .name = u"Unisys T27",
              .allowEmptyParameters = false,
              .defaultTabs = kNoTabs,
          },
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<T27EmEx>,
  };
  return descriptor;
}

}  // namespace ql::t27
