/*
 * Gathers what the emulation offers, its switches, sequence and key tables, default tab stops and
 * factory, into one constant descriptor that is handed out by reference.
 */
#include "term3164/term3164ex.h"
#include "term3164/term3164keys.h"
#include "term3164/term3164module.h"
#include "term3164/term3164sequences.h"

namespace ql::term3164 {
namespace {

// No tab stops at start.
constexpr int32_t kNoTabs[] = {-1};
// The key-string tables: the base keys, the line-drawing digits and the
// line-drawing characters of DRAW.
constexpr int32_t kKeyStringTables = static_cast<int32_t>(kKeySetCount);

}  // namespace

const EmModuleDescriptor& Descriptor() {
  // Built at the first call and kept until the program ends, so each caller gets the same object.
  // The key tables go in as bare pointers: their storage must last as long as the descriptor, and
  // the tab list relies on its -1 to mark the end.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"term3164",
      .ModuleName = u"TERM3164",
      .EmSwitchStart = true,
      .EmSwitchStop = true,
      .EmSwitchFilterChar = true,
      .EmSwitchWriteText = true,
      .EmSwitchFilterKey = true,
      .EmSwitchOutChar = true,
      .EmSwitchShiftState = true,
      .EmSequenceTables = SequenceTables(),
      .EmDispatchTable = DispatchTable(),
      .EmKeyStringTableCount = kKeyStringTables,
      .Description =
          {
              .name = u"IBM 3164 ASCII Color",
              .allowEmptyParameters = false,
              .defaultTabs = kNoTabs,
          },
      .DefaultKeyMap = KeyMap().data(),
      .KeyNames = KeyNames().data(),
      .SecondKeyTable = KeyDescriptions().data(),
      .CreateEmulation = &CreateEmulationOf<Term3164Ex>,
  };
  return descriptor;
}

}  // namespace ql::term3164
