// Owning socket descriptor and the few socket calls the network objects
// share.
#pragma once

#include <utility>

#include "platform/net/endpoint.h"
#include "platform/net/tcpoptions.h"

namespace ql::net {

class SocketFd {
 public:
  SocketFd() = default;
  explicit SocketFd(int fd) : fd_(fd) {}
  SocketFd(SocketFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  SocketFd& operator=(SocketFd&& other) noexcept {
    if (this != &other) Replace(std::exchange(other.fd_, -1), false);
    return *this;
  }
  ~SocketFd() { Close(); }

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Gives up ownership of the descriptor.
  int Release() { return std::exchange(fd_, -1); }
  // Closes the descriptor; abortive sends a reset instead of the orderly end.
  void Close(bool abortive = false) { Replace(-1, abortive); }

 private:
  void Replace(int replacement, bool abortive);

  int fd_ = -1;
};

// The WinSock code of the calling thread's errno.
int LastSocketError();
// A non-blocking, close-on-exec TCP socket of the endpoint's family; on
// failure the result is closed and error holds the code.
SocketFd OpenStreamSocket(int family, int& error);
// Applies the per-connection options (no-delay, keep-alive); 0 or a code.
int ApplyConnectionOptions(int fd, const TcpOptions& options);
// The socket's pending error (SO_ERROR) as a WinSock code.
int PendingSocketError(int fd);
// What poll reports on the socket for events right now, without waiting.
short ReadyEvents(int fd, short events);
Endpoint LocalEndpointOf(int fd);
Endpoint RemoteEndpointOf(int fd);

}  // namespace ql::net
