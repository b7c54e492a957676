// A host that echoes what is typed, as a shell's terminal does: it offers
// to echo (so that the client does not echo locally), sends back each
// printable character, a CR as CR LF, and for Ctrl+U (the kill character)
// erases the characters of the line, and drops telnet commands. It serves
// every connection, so that a raw socket can measure the round trip to it
// beside the terminal's.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ql::bench {

class EchoHost {
 public:
  // The greeting goes to each connection after the offer.
  explicit EchoHost(std::string greeting = {});
  ~EchoHost();
  EchoHost(const EchoHost&) = delete;
  EchoHost& operator=(const EchoHost&) = delete;

  uint16_t Port() const { return port_; }

 private:
  void Accept();
  void Echo(int connection) const;

  const std::string greeting_;
  // Before the listener, which sets it.
  uint16_t port_ = 0;
  int listener_ = -1;
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<int> connections_;
  std::vector<std::thread> servers_;
};

}  // namespace ql::bench
