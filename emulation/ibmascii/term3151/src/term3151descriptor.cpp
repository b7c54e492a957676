// What term3151.so is: its names, the hooks it serves, its tables and the
// factory of its emulation object.
#include "term3151/term3151ex.h"
#include "term3151/term3151keys.h"
#include "term3151/term3151module.h"
#include "term3151/term3151sequences.h"

namespace ql::term3151 {
namespace {

// No tab stops at start.
constexpr int32_t kNoTabs[] = {-1};

}  // namespace

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"term3151",
      .ModuleName = u"TERM3151",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      .EmSwitchShiftState = true,
      .EmSwitchNotify4 = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = kKeySetCount,
      .Description =
          {
              .name = u"IBM 3151",
              .allowEmptyParameters = false,
              .defaultTabs = kNoTabs,
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<Term3151Ex>,
  };
  return descriptor;
}

}  // namespace ql::term3151
