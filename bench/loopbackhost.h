// A host on a port of 127.0.0.1 for the benchmarks: it accepts one
// connection and sends each block of bytes it is given, from a thread of
// its own, so that the benchmark's thread only waits for the other end.
#pragma once

#include <netinet/in.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace ql::bench {

sockaddr_in Loopback(uint16_t port);
// A socket listening on a port of 127.0.0.1 that the system chooses, which
// goes into `port`.
int ListenOnLoopback(int backlog, uint16_t& port);

class LoopbackHost {
 public:
  LoopbackHost();
  ~LoopbackHost();
  LoopbackHost(const LoopbackHost&) = delete;
  LoopbackHost& operator=(const LoopbackHost&) = delete;

  uint16_t Port() const { return port_; }
  // The bytes go out once the connection is there and what was given
  // before is sent.
  void Send(std::string bytes);

 private:
  void Serve();

  // Before the listener, which sets it.
  uint16_t port_ = 0;
  int listener_ = -1;
  int connection_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ql::bench
