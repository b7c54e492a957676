#include "hostpeer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace ql::kernel::test {

HostPeer::HostPeer() { listener_.Listen("127.0.0.1", 0, 1); }

HostPeer::~HostPeer() { Close(); }

bool HostPeer::Accept() {
  if (connection_ < 0) connection_ = accept4(listener_.Fd(), nullptr, nullptr, SOCK_NONBLOCK);
  return connection_ >= 0;
}

bool HostPeer::Send(const std::string& bytes) {
  size_t sent = 0;
  while (connection_ >= 0 && sent < bytes.size()) {
    const ssize_t n = send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return sent == bytes.size();
}

bool HostPeer::Drain() {
  char buffer[65536];
  for (;;) {
    const ssize_t n = recv(connection_, buffer, sizeof buffer, 0);
    if (n > 0) {
      received_.append(buffer, static_cast<size_t>(n));
      continue;
    }
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

void HostPeer::Close() {
  if (connection_ >= 0) close(connection_);
  connection_ = -1;
}

}  // namespace ql::kernel::test
