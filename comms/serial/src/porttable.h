// What the serial module keeps for all its sessions: the table of the 20
// ports a process may hold open, the trace switch and level the last
// settings built gave, and the clock the carrier check and the break run
// on.
#pragma once

#include <array>
#include <cstdint>

#include "platform/win32types.h"

namespace ql::serial {

class TSerialPropertiesEx;

// Flags of a port entry.
inline constexpr uint8_t kEntryInUse = 0x01;
inline constexpr uint8_t kEntryCarrierSeen = 0x02;
inline constexpr uint8_t kEntryCarrierPresent = 0x04;

struct PortEntry {
  // When the carrier went off (ModuleClock ticks).
  DWORD carrierLossTick = 0;
  uint8_t flags = 0;
  // The settings of the session holding the entry, with its open line.
  TSerialPropertiesEx* properties = nullptr;
};

inline constexpr size_t kPortCount = 20;
using PortTable = std::array<PortEntry, kPortCount>;

// The table, from the start-up hook to the shut-down hook; null outside
// them.
PortTable* Ports();
// The start-up hook: a table of free entries.
void StartUpPorts();
// The shut-down hook: frees the table.
void ShutDownPorts();
// The entry of the channel when it is in use, else null.
PortEntry* EntryInUse(uint8_t channel);

// The module-wide trace switch and level.
struct TraceSwitch {
  bool on = false;
  int32_t level = 0;
  bool Above(int32_t level) const { return on && this->level > level; }
};
TraceSwitch& ModuleTrace();

// Milliseconds as GetTickCount counts them, and a wait.
class SerialClock {
 public:
  virtual DWORD Ticks() = 0;
  virtual void Sleep(DWORD milliseconds) = 0;

 protected:
  ~SerialClock() = default;
};

// The clock in use: the system's unless a test set another (null restores
// it).
SerialClock& ModuleClock();
void SetModuleClock(SerialClock* clock);

}  // namespace ql::serial
