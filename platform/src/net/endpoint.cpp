#include "platform/net/endpoint.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

#include "platform/errors.h"

namespace ql::net {

Endpoint::Endpoint(const sockaddr* address, socklen_t length) {
  const bool ipv4 = address->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in));
  const bool ipv6 = address->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6));
  if (!ipv4 && !ipv6) return;
  length_ = ipv4 ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
  std::memcpy(&storage_, address, length_);
}

int Endpoint::Family() const { return IsValid() ? storage_.ss_family : AF_UNSPEC; }

std::string Endpoint::Address() const {
  if (!IsValid()) return {};
  char text[NI_MAXHOST];
  if (getnameinfo(Sockaddr(), length_, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) return {};
  return text;
}

uint16_t Endpoint::Port() const {
  switch (Family()) {
    case AF_INET:
      return ntohs(reinterpret_cast<const sockaddr_in*>(&storage_)->sin_port);
    case AF_INET6:
      return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_port);
    default:
      return 0;
  }
}

int ParseNumericEndpoint(const std::string& host, uint16_t port, AddressFamily family, Endpoint& out) {
  if (host.empty() || host.find('\0') != std::string::npos) return WSAHOST_NOT_FOUND;
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  hints.ai_family = family == AddressFamily::IPv4 ? AF_INET : family == AddressFamily::IPv6 ? AF_INET6 : AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // With AI_NUMERICHOST the call only parses; it never looks anything up.
  const int result = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (result != 0) return result == EAI_ADDRFAMILY ? WSANO_DATA : WSAHOST_NOT_FOUND;
  out = Endpoint(found->ai_addr, found->ai_addrlen);
  freeaddrinfo(found);
  return 0;
}

}  // namespace ql::net
