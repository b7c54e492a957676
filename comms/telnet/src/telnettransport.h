// What the telnet session needs of the transport that carries a
// connection: the TLS layer over the secure TCP library, or a transport of
// another kind. Calls come from the kernel's poll thread; the transport
// raises nothing on its own and does its work inside these calls.
#pragma once

#include <cstdint>
#include <string>

namespace ql {

// Status bits.
inline constexpr int32_t kTransportConnecting = 1;
inline constexpr int32_t kTransportConnected = 2;
inline constexpr int32_t kTransportDataWaiting = 4;

class TelnetTransport {
 public:
  virtual ~TelnetTransport() = default;

  // Prepares a connection attempt: 0, or -1 when it cannot be made.
  virtual int32_t Open() = 0;
  // Starts connecting; the outcome shows in Status. 0 when started.
  virtual int32_t Connect(const std::string& host, int32_t port, int32_t timeoutSeconds) = 0;
  // Handles what happened since the last call and answers the status bits
  // (-1 when no connection was opened).
  virtual int32_t Status() = 0;
  // Received bytes not yet taken with Recv.
  virtual int32_t Available() = 0;
  // Bytes copied (0 when none wait); -1 when no connection was opened.
  virtual int32_t Recv(uint8_t* buffer, int32_t length) = 0;
  // Bytes taken, possibly fewer than the length; -1 on failure.
  virtual int32_t Send(const uint8_t* data, int32_t length) = 0;
  virtual void Close() = 0;
  // The last WinSock-style error code and its text (null when none).
  virtual int32_t LastError() = 0;
  virtual const char* LastErrorMessage() = 0;
  // The local end of the connection ("" and 0 when unknown).
  virtual std::string LocalHost() = 0;
  virtual int32_t LocalPort() = 0;
  virtual void DoEvents() = 0;
  virtual void SetUseIpv6(bool useIpv6) = 0;
  // The terminal's new size. A transport that carries a terminal of its own
  // (an SSH shell's pseudo-terminal) passes it on; a byte pipe has nothing
  // to do, the size going to the host in telnet's NAWS.
  virtual void SetWindowSize(int32_t /*rows*/, int32_t /*columns*/) {}
};

}  // namespace ql
