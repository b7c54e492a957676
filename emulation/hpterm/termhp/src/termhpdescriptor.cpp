/*
 * Hands the program one description of this emulation: its switches, its sequence, dispatch and
 * key tables, and the function that creates an HPEmEx.
 */
#include "termhp/hpemex.h"
#include "termhp/hpkeys.h"
#include "termhp/hpsequences.h"
#include "termhp/termhpmodule.h"

namespace ql::termhp {
namespace {

// No tab stops at start.
constexpr int32_t kNoTabs[] = {-1};

}  // namespace

const EmModuleDescriptor& Descriptor() {
  // Built on the first call and kept until the program ends, so references stay valid. The key
  // tables are passed as bare pointers without a length, which is why they need their end rows.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"termhp",
      .ModuleName = u"TERMHP",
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
      .EmKeyStringTableCount = static_cast<int32_t>(kKeySetCount),
      .Description =
          {
              .name = u"Hewlett Packard Series",
              .allowEmptyParameters = true,
              .defaultTabs = kNoTabs,
          },
      .DefaultKeyMap = DefaultKeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<HPEmEx>,
  };
  return descriptor;
}

}  // namespace ql::termhp
