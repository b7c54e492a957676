/*
 * One thread accepts connections and starts a further thread for each, which answers its peer
 * until recv or send ends it. The accepting thread and the destructor share the lists of sockets
 * and threads under the mutex; an echoing thread touches only its own socket and the constant
 * greeting.
 */
#include "echohost.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "loopbackhost.h"

namespace ql::bench {

// The thread starts in the body, once the mutex and the lists declared after it exist.
EchoHost::EchoHost(std::string greeting) : greeting_(std::move(greeting)), listener_(ListenOnLoopback(4, port_)) {
  acceptor_ = std::thread([this] { Accept(); });
}

EchoHost::~EchoHost() {
  // Shutting the listener down wakes the blocked accept, so after the join no connection can be
  // added.
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  std::lock_guard lock(mutex_);
  for (int connection : connections_) shutdown(connection, SHUT_RDWR);
  for (std::thread& server : servers_) server.join();
  // Closed only after the joins, so that no descriptor number is reused while a thread still reads
  // from it.
  for (int connection : connections_) close(connection);
  close(listener_);
}

void EchoHost::Accept() {
  for (;;) {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    const int on = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::lock_guard lock(mutex_);
    connections_.push_back(connection);
    servers_.emplace_back([this, connection] { Echo(connection); });
  }
}

void EchoHost::Echo(int connection) const {
  static constexpr unsigned char kOffer[] = {255, 251, 1, 255, 251, 3};  // WILL ECHO, WILL SUPPRESS-GO-AHEAD
  constexpr unsigned char kKill = 0x15;
  send(connection, kOffer, sizeof kOffer, MSG_NOSIGNAL);
  if (!greeting_.empty()) send(connection, greeting_.data(), greeting_.size(), MSG_NOSIGNAL);
  // Bytes of a telnet command still to drop; in a subnegotiation until
  // IAC SE.
  int command = 0;
  bool subnegotiation = false;
  unsigned char previous = 0;
  // Characters echoed since the last line end, which Ctrl+U erases.
  size_t lineLength = 0;
  unsigned char buffer[4096];
  for (;;) {
    const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    if (count <= 0) return;
    std::string echo;
    for (ssize_t i = 0; i < count; ++i) {
      const unsigned char byte = buffer[i];
      if (subnegotiation) {
        subnegotiation = !(previous == 255 && byte == 240);
      } else if (command > 0) {
        // For 255 253 1 the count goes 1, then 0 and back to 1 for the option byte, then 0.
        --command;
        if (command == 0 && byte == 250) subnegotiation = true;
        if (byte >= 251 && byte <= 254) command = 1;
      } else if (byte == 255) {
        command = 1;
      } else if (byte == '\r') {
        // An LF or NUL after the CR matches no branch and is dropped.
        echo += "\r\n";
        lineLength = 0;
      } else if (byte == kKill) {
        for (; lineLength > 0; --lineLength) echo += "\b \b";
      } else if (byte >= 0x20 && byte < 0x7F) {
        echo += static_cast<char>(byte);
        ++lineLength;
      }
      previous = byte;
    }
    if (!echo.empty() && send(connection, echo.data(), echo.size(), MSG_NOSIGNAL) <= 0) return;
  }
}

}  // namespace ql::bench
