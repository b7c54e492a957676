// Settings of a TCP connection, read when it is opened (Connect or Accept)
// unless said otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/endpoint.h"
#include "platform/net/tlsoptions.h"

namespace ql::net {

struct TcpOptions {
  // Address families a host name may resolve to, or a numeric address be of.
  AddressFamily family = AddressFamily::Any;
  // Time allowed for name resolution and connection together, in
  // milliseconds of the object's clock; 0 waits until the system gives up.
  uint32_t connectTimeoutMs = 0;
  // Sends small writes at once instead of coalescing them (TCP_NODELAY).
  bool noDelay = false;
  // Seconds of silence before the system starts keep-alive probes; 0 sends
  // none.
  uint32_t keepAliveSeconds = 0;
  // Numeric local address and port to connect from; empty and 0 let the
  // system choose.
  std::string localAddress;
  uint16_t localPort = 0;
  // Closes with a reset instead of the orderly end, dropping unsent data.
  // Read when the connection is closed.
  bool abortiveClose = false;
  // Most bytes held received but not yet taken by the owner; while the queue
  // is full the socket is not read, so TCP holds the peer back. At least 1.
  size_t receiveQueueLimit = 65536;
  // TLS over the connection: from Connect, from an Accept, or from StartTls
  // on an open plain connection.
  TlsOptions tls;
};

}  // namespace ql::net
