// The ssh module's descriptor: its names and its session class.
#include "commsbase/moduledescriptor.h"
#include "commssession.h"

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
      .ShortName = u"ssh",
      .ModuleName = u"SSH",
      .ModuleKind = 19,
      .VersionText = "4.8.1.3848",
      .Description = "SSH",
      .TraceGroups = kTraceGroups,
      .CreateSession = &CreateSession,
      .StartUp = nullptr,
      .ShutDown = nullptr,
  };
  return descriptor;
}
