// A port on 127.0.0.1 that refuses connections for the object's lifetime.
// A socket bound to it that never listens keeps every other socket off it,
// so no server of a test running beside this one can start listening there
// (as one could on a port that was merely free a moment ago).
#pragma once

#include <cstdint>

namespace ql::testing {

class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  // 0 when no port could be bound.
  uint16_t Port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

}  // namespace ql::testing
