// term5250.so: the 5250 display module. It parses no character sequences:
// host data arrives as records.
#include "term5250/term5250module.h"

#include "term5250/term5250em.h"
#include "term5250/term5250keys.h"

namespace ql::ibm5250 {

namespace {

EmModuleDescriptor MakeDescriptor() {
  static const auto kKeyDescriptions = EmptyKeyDescriptions(kTerm5250KeyNames);
  EmModuleDescriptor descriptor;
  descriptor.ShortName = u"term5250";
  descriptor.ModuleName = u"TERM5250";
  descriptor.EmSwitchStart = true;
  descriptor.EmSwitchStop = true;
  descriptor.EmSwitchPacket = true;
  descriptor.EmSwitchFilterKey = true;
  descriptor.EmSwitchNotify4 = true;
  descriptor.DefaultKeyMap = kTerm5250KeyMap;
  descriptor.KeyNames = kTerm5250KeyNames;
  descriptor.SecondKeyTable = kKeyDescriptions.data();
  descriptor.Description.name = u"IBM 5250 Emulation";
  descriptor.CreateEmulation = &CreateEmulationOf<Term5250EmEx>;
  return descriptor;
}

}  // namespace

const EmModuleDescriptor& Term5250Descriptor() {
  static const EmModuleDescriptor descriptor = MakeDescriptor();
  return descriptor;
}

}  // namespace ql::ibm5250
