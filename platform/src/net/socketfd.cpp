#include "socketfd.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"

namespace ql::net {

void SocketFd::Replace(int replacement, bool abortive) {
  if (fd_ >= 0) {
    if (abortive) {
      const linger reset{1, 0};
      setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    close(fd_);
  }
  fd_ = replacement;
}

int LastSocketError() { return WinSockErrorFromErrno(errno); }

namespace {

int SetIntOption(int fd, int level, int name, int value) {
  return setsockopt(fd, level, name, &value, sizeof value) == 0 ? 0 : LastSocketError();
}

}  // namespace

// Urgent data stays in the byte stream. A telnet host marks the Synch it
// sends after an interrupt as urgent (telnetd makes the IAC of its IAC DM
// the urgent byte); a socket that took that byte out of band would lose the
// IAC and show the Data Mark as a character.
SocketFd OpenStreamSocket(int family, int& error) {
  SocketFd socket(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP));
  error = socket.IsOpen() ? SetIntOption(socket.Get(), SOL_SOCKET, SO_OOBINLINE, 1) : LastSocketError();
  return socket;
}

int ApplyConnectionOptions(int fd, const TcpOptions& options) {
  if (options.noDelay)
    if (const int error = SetIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1)) return error;
  if (options.keepAliveSeconds > 0) {
    if (const int error = SetIntOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1)) return error;
    const int idle = static_cast<int>(options.keepAliveSeconds > 32767 ? 32767 : options.keepAliveSeconds);
    if (const int error = SetIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, idle)) return error;
  }
  return 0;
}

int PendingSocketError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return LastSocketError();
  return WinSockErrorFromErrno(error);
}

short ReadyEvents(int fd, short events) {
  pollfd entry{fd, events, 0};
  while (poll(&entry, 1, 0) < 0)
    if (errno != EINTR) return POLLERR;
  return entry.revents;
}

Endpoint LocalEndpointOf(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (fd < 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return Endpoint(reinterpret_cast<sockaddr*>(&address), length);
}

Endpoint RemoteEndpointOf(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (fd < 0 || getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return Endpoint(reinterpret_cast<sockaddr*>(&address), length);
}

}  // namespace ql::net
