// The host end of a session's connection in the host-program tests: a
// socket listening on 127.0.0.1 that the fake comms module connects to, and
// the one connection accepted from it. The peer never blocks: the test
// pumps the kernel's thread while it waits for bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/tcplistener.h"

namespace ql::kernel::test {

class HostPeer {
 public:
  HostPeer();
  ~HostPeer();
  HostPeer(const HostPeer&) = delete;
  HostPeer& operator=(const HostPeer&) = delete;

  // 0 when no socket could listen.
  int32_t Port() const { return listener_.IsListening() ? listener_.LocalEndpoint().Port() : 0; }
  // Takes the waiting connection; false while none waits.
  bool Accept();
  // Sends all the bytes (the connection takes what a test sends at once).
  bool Send(const std::string& bytes);
  // Reads what has arrived into Received(); false once the kernel's end
  // has closed the connection.
  bool Drain();
  const std::string& Received() const { return received_; }
  // Ends the connection in order.
  void Close();

 private:
  ql::net::TcpListener listener_;
  int connection_ = -1;
  std::string received_;
};

}  // namespace ql::kernel::test
