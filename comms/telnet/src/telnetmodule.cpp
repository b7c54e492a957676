// The telnet module's descriptor: its names, its session class and its
// start-up work.
#include "commsbase/moduledescriptor.h"
#include "commssession.h"
#include "telnetchannel.h"

const ql::CommsModuleDescriptor& ql::ThisCommsModule() {
  static const CommsModuleDescriptor descriptor{
      .ShortName = u"telnet",
      .ModuleName = u"TELNET",
      .ModuleKind = 19,
      .VersionText = "4.8.1.3848",
      .Description = "Telnet - SSL Enabled",
      .CreateSession = &CreateSessionOf<CommsSession>,
      .StartUp = [] { init_channels(); },
  };
  return descriptor;
}
