// The serial module's session: a host over a local serial line. It opens
// the port its settings name in the module's port table, configures the
// line, reads and writes what the line holds and takes now, sends a break,
// resumes a stalled flow, watches the carrier, and closes the port with or
// without dropping DTR. The line's descriptor wakes the kernel's poll when
// data arrives.
#pragma once

#include <cstdint>
#include <memory>

#include "commsbase/communication.h"
#include "framework/propertyeventsink.h"
#include "porttable.h"
#include "serialproperties.h"

namespace ql::serial {

class CommsSession final : public Communication, public TPropertyEventSink {
 public:
  static constexpr uint32_t kMaxBlock = 2048;
  // The longest break: the kernel's thread waits while it lasts.
  static constexpr DWORD kLongestBreakMs = 1000;
  // How long a carrier that has been seen may be gone.
  static constexpr DWORD kCarrierGraceMs = 500;

  explicit CommsSession(std::unique_ptr<TKernelInterface> kernel);
  ~CommsSession() override;

  TSerialPropertiesEx& Properties() { return *properties_; }

  // Rebuilds the line settings and the trace switch from the settings:
  // after every load and every group of values set.
  void GroupAfterSet() override;
  bool PacketCapable(uint64_t mode) override;

  // The port's operations with the codes of the comms base (COMM_*),
  // through the session's I/O buffer: the base calls them, and so may a
  // test.
  using Communication::IoBuffer;
  uint8_t connect_IO() override;
  int32_t disconnect_IO(bool userRequest) override;
  bool InputPending() override { return false; }
  int32_t read_block_IO(uint8_t* buffer, uint32_t& count) override;
  int32_t write_block_IO(uint32_t& count) override;
  int32_t send_break_IO() override;
  int32_t read_packet_IO(uint32_t& count) override { return read_block_IO(IoBuffer(), count); }
  int32_t write_packet_IO(uint32_t& count) override { return write_block_IO(count); }
  int32_t unlock_IO() override;
  void UpdateConnectState() override {}

 private:
  // A line of the debug log when the module's trace switch is on and its
  // level above `above`.
  template <typename... Args>
  void PortTrace(int32_t above, const char* format, const Args&... args) {
    if (ModuleTrace().Above(above)) LogPrint(format, args...);
  }
  // The session's entry when it is in use.
  PortEntry* Entry() const { return EntryInUse(Channel()); }
  // Whether the carrier allows a transfer (the entry must be in use).
  bool CheckCarrier(PortEntry& entry);
  // Opens and configures the line the settings name; null with the reason
  // traced (and put into the last error text where it has one).
  std::unique_ptr<SerialLine> OpenLine();
  // The line errors and the bytes waiting, into the debug log.
  void TraceLineStatus(const LineStatus& status);
  // Arms the wake of the kernel's thread for the line's descriptor: for
  // data, and for room when the last write was held.
  void WatchLine();

  static const TMessageHandlerEntry kHandlers[];

  std::unique_ptr<TSerialPropertiesEx> properties_;
  bool logOpen_ = false;
  bool outputHeld_ = false;
};

}  // namespace ql::serial
