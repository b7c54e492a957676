#include "porttable.h"

#include <new>

#include "commsbase/moduleglobals.h"
#include "platform/ticks.h"
#include "serialerrors.h"

namespace ql::serial {

namespace {

PortTable* g_ports = nullptr;
TraceSwitch g_trace;

class SystemClock final : public SerialClock {
 public:
  DWORD Ticks() override { return GetTickCount(); }
  void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }
};

SystemClock g_systemClock;
SerialClock* g_clock = &g_systemClock;

}  // namespace

PortTable* Ports() { return g_ports; }

// Without memory the module has no table, and every connect is refused.
void StartUpPorts() {
  g_ports = new (std::nothrow) PortTable{};
  if (!g_ports) ql::LastConnectErrorText() = ModuleErrorText(kErrCannotAllocate);
}

// Every session has closed its port by now: a session that goes releases
// its entry whatever its close answered.
void ShutDownPorts() {
  delete g_ports;
  g_ports = nullptr;
}

PortEntry* EntryInUse(uint8_t channel) {
  if (!g_ports || channel >= kPortCount) return nullptr;
  PortEntry& entry = (*g_ports)[channel];
  return (entry.flags & kEntryInUse) ? &entry : nullptr;
}

TraceSwitch& ModuleTrace() { return g_trace; }

SerialClock& ModuleClock() { return *g_clock; }

void SetModuleClock(SerialClock* clock) { g_clock = clock ? clock : &g_systemClock; }

}  // namespace ql::serial
