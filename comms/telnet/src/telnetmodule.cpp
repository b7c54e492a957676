// The telnet module's descriptor: its names, its session class and its
// start-up work.
#include "commsbase/moduledescriptor.h"
#include "commssession.h"
#include "telnetchannel.h"

namespace {

constexpr TraceGroupName kTraceGroups[] = {
    {0, u"general"},
    {kTraceGroupErrors, u"errors"},
    {0, nullptr},
};

std::unique_ptr<Communication> CreateSession(std::unique_ptr<TKernelInterface> kernel) {
  return std::make_unique<CommsSession>(std::move(kernel));
}

}  // namespace

const ql::CommsModuleDescriptor& ql::ThisCommsModule() {
  static const CommsModuleDescriptor descriptor{
      .ShortName = u"telnet",
      .ModuleName = u"TELNET",
      .ModuleKind = 19,
      .VersionText = "4.8.1.3848",
      .Description = "Telnet - SSL Enabled",
      .TraceGroups = kTraceGroups,
      .CreateSession = &CreateSession,
      .StartUp = [] { init_channels(); },
      .ShutDown = nullptr,
  };
  return descriptor;
}
