#include "platform/net/tcplistener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "socketfd.h"
#include "wakearm.h"

namespace ql::net {

TcpListener::~TcpListener() { Close(); }

int TcpListener::Listen(const std::string& address, int port, int backlog) {
  if (fd_ >= 0 || port < 0 || port > 65535 || backlog < 0) return WSAEINVAL;
  Endpoint local;
  if (ParseNumericEndpoint(address, static_cast<uint16_t>(port), AddressFamily::Any, local) != 0) return WSAEINVAL;
  int error = 0;
  SocketFd socket = OpenStreamSocket(local.Family(), error);
  if (error) return error;
  const int on = 1;
  setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // An IPv6 listener takes IPv6 connections only, whatever the system's
  // default for dual-stack sockets.
  if (local.Family() == AF_INET6) setsockopt(socket.Get(), IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  if (bind(socket.Get(), local.Sockaddr(), local.Length()) != 0 || listen(socket.Get(), backlog) != 0)
    return LastSocketError();
  fd_ = socket.Release();
  ArmWake(fd_, POLLIN, -1);
  return 0;
}

int TcpListener::Accept(TcpClient& client) {
  const TlsOptions& tls = client.Options().tls;
  if (fd_ < 0 || client.Options().receiveQueueLimit == 0 || (tls.enabled && tls.serverName.empty())) return WSAEINVAL;
  if (client.State() != TcpState::Disconnected) return WSAEISCONN;
  int fd;
  do {
    fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // The next connection wakes the thread again.
  ArmWake(fd_, POLLIN, -1);
  if (fd < 0) return LastSocketError();
  return client.AdoptAccepted(fd);
}

void TcpListener::Close() {
  DisarmWake(fd_);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

Endpoint TcpListener::LocalEndpoint() const { return LocalEndpointOf(fd_); }

}  // namespace ql::net
