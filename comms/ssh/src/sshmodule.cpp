// The ssh module's descriptor: its names and its session class.
#include "commsbase/moduledescriptor.h"
#include "commssession.h"

const ql::CommsModuleDescriptor& ql::ThisCommsModule() {
  static const CommsModuleDescriptor descriptor{
      .ShortName = u"ssh",
      .ModuleName = u"SSH",
      .ModuleKind = 19,
      .VersionText = "4.8.1.3848",
      .Description = "SSH",
      .CreateSession = &CreateSessionOf<CommsSession>,
  };
  return descriptor;
}
