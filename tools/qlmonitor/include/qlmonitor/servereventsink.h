// How the receivers hand what they take in to the monitor's display, and
// what the monitor knows of a TCP client.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qlmonitor/monitorframing.h"

namespace ql::monitor {

// One TCP connection of a trace client.
struct MonitorClientInfo {
  // From the connection's hello; empty until it arrives.
  std::string processText;
  std::string moduleText;
  int32_t connectionId = 0;
  // Messages received on the connection, counted after each one.
  int32_t messageCount = 0;
};

// Receives every line and record; `client` is the TCP connection that
// brought it, or null (the window, and the receiver's own lines).
class TServerEventSink {
 public:
  virtual ~TServerEventSink() = default;
  virtual void OnTraceText(std::string_view text, const MonitorClientInfo* client) = 0;
  virtual void OnTraceRecord(const MonitorTraceFields& record, const MonitorClientInfo* client) = 0;
};

// Receives what reaches the monitor's window: the data word, the bytes.
class TTransportEventSink {
 public:
  virtual ~TTransportEventSink() = default;
  virtual void OnWindowData(uint64_t kind, const void* data, size_t length) = 0;
};

}  // namespace ql::monitor
