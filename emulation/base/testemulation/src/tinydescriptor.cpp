// The tiny module's descriptor: its names, hook switches, tables, terminal
// description and factory.
#include "tiny/tinyemulation.h"
#include "tiny/tinytables.h"

namespace ql::tiny {
namespace {

constexpr int32_t kTabs[] = {8, 16, 24, 32, 40, 48, 56, 64, 72, -1};

}  // namespace

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = kShortName,
      .ModuleName = kModuleWord,
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchWriteText = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = 2,
      .Description = {u"TINY TERMINAL", u"", true, kTabs},
      .DefaultKeyMap = KeyMap(),
      .KeyNames = KeyNames(),
      .SecondKeyTable = KeyNames(),
      .CreateEmulation = &CreateEmulationOf<TinyEmulation>,
  };
  return descriptor;
}

}  // namespace ql::tiny
