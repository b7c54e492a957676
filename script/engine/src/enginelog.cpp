#include "basicengine/enginelog.h"

#include "api/monitor.h"
#include "framework/monitorclient.h"
#include "platform/loader.h"

namespace ql::basic {

namespace {

constexpr TraceGroupName kTraceGroups[] = {
    {0, u"general"},
    {kTraceGroupErrors, u"errors"},
    {0, nullptr},
};

}  // namespace

TDebugLog& EngineLog() {
  static TDebugLog log(TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort);
  return log;
}

void PrepareEngineLog() {
  TDebugLog& log = EngineLog();
  log.SetModuleInstance(ModuleOfAddress(reinterpret_cast<const void*>(&PrepareEngineLog)));
  log.DefineGroups(kTraceGroups);
  log.LoadDefaultSettings();
  log.SetName(u"scripts");
  log.ResetClock();
}

void WriteAlways(std::u16string_view text) { EngineLog().Output(1, kTraceGroupErrors, text); }

}  // namespace ql::basic
