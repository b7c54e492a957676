/*
 * Hands bytes from the caller's thread to a worker that writes them to one accepted connection.
 * Send appends to pending_ under mutex_ and wakes Serve, which takes the whole queue. The
 * destructor sets stop_, shuts the sockets down and joins before closing them.
 */
#include "loopbackhost.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ql::bench {

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

int ListenOnLoopback(int backlog, uint16_t& port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener, backlog);
  // Port 0 left the choice to bind, so the real number is read back.
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return listener;
}

LoopbackHost::LoopbackHost() : listener_(ListenOnLoopback(1, port_)) {
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHost::~LoopbackHost() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // On Linux this makes a waiting accept return, so that the join can finish.
  shutdown(listener_, SHUT_RDWR);
  if (connection_ >= 0) shutdown(connection_, SHUT_RDWR);
  thread_.join();
  close(listener_);
  if (connection_ >= 0) close(connection_);
}

void LoopbackHost::Send(std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    pending_ += std::move(bytes);
  }
  wake_.notify_all();
}

void LoopbackHost::Serve() {
  connection_ = accept(listener_, nullptr, nullptr);
  for (;;) {
    std::string bytes;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
      if (stop_) return;
      // Emptying the queue under the lock lets Send go on while the socket blocks.
      bytes.swap(pending_);
    }
    for (size_t at = 0; at < bytes.size();) {
      // May take only part of the block; with MSG_NOSIGNAL a closed peer gives an error, not
      // SIGPIPE.
      const ssize_t sent = send(connection_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (sent <= 0) return;
      at += static_cast<size_t>(sent);
    }
  }
}

}  // namespace ql::bench
