// The serial module's descriptor: its names, its session class and the
// port table's start-up and shut-down.
#include "commsbase/moduledescriptor.h"
#include "commssession.h"
#include "porttable.h"

const ql::CommsModuleDescriptor& ql::ThisCommsModule() {
  static const CommsModuleDescriptor descriptor{
      .ShortName = u"serial",
      .ModuleName = u"Serial",
      .ModuleKind = 17,
      .VersionText = "4.8.1.3848",
      .Description = "Serial Comms",
      .CreateSession = &CreateSessionOf<ql::serial::CommsSession>,
      .StartUp = &ql::serial::StartUpPorts,
      .ShutDown = &ql::serial::ShutDownPorts,
  };
  return descriptor;
}
