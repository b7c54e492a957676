// Socket addresses: an IPv4 or IPv6 address with its port, and the parsing of
// numeric address texts, which never involves a name lookup.
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <string>

#include "platform/win32types.h"

namespace ql::net {

// Which address families a connection may use.
enum class AddressFamily { Any, IPv4, IPv6 };

class QL_PLATFORM_API Endpoint {
 public:
  Endpoint() = default;
  // Copies an IPv4 or IPv6 socket address; anything else gives an invalid
  // endpoint.
  Endpoint(const sockaddr* address, socklen_t length);

  bool IsValid() const { return length_ > 0; }
  // AF_INET, AF_INET6, or AF_UNSPEC when invalid.
  int Family() const;
  // Numeric text of the address ("127.0.0.1", "::1"); empty when invalid.
  std::string Address() const;
  uint16_t Port() const;

  const sockaddr* Sockaddr() const { return reinterpret_cast<const sockaddr*>(&storage_); }
  socklen_t Length() const { return length_; }

 private:
  sockaddr_storage storage_{};
  socklen_t length_ = 0;
};

// Turns a numeric address text ("127.0.0.1", "::1", "fe80::1%lo") and a port
// into an endpoint of an allowed family. Returns 0, WSAHOST_NOT_FOUND when the
// text is not a numeric address (it may be a host name), or WSANO_DATA when it
// is an address of a family that is not allowed.
QL_PLATFORM_API int ParseNumericEndpoint(const std::string& host, uint16_t port, AddressFamily family,
                                         Endpoint& out);

}  // namespace ql::net
