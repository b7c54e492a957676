// The nsvt module's descriptor: its names and its session class.
#include "commsbase/moduledescriptor.h"
#include "commssession.h"

const ql::CommsModuleDescriptor& ql::ThisCommsModule() {
  static const CommsModuleDescriptor descriptor{
      .ShortName = u"nsvt",
      .ModuleName = u"NSVT",
      .ModuleKind = 19,
      .VersionText = "4.8.1.3848",
      .Description = "Quillon NSVT - HPNS Comms Module",
      .CreateSession = &CreateSessionOf<nsvt::CommsSession>,
  };
  return descriptor;
}
