// How the connections of platform/net arm the thread's wake target (see
// platform/net/waketarget.h).
#pragma once

#include <poll.h>

#include <span>

namespace ql::net {

// After a call on a connection: watches each descriptor for its events
// (a descriptor that awaits nothing is no longer watched) and, when the
// connection has work now (timeoutMs 0), posts the wake. Nothing when the
// thread has no wake target.
void ArmWake(std::span<const pollfd> descriptors, int timeoutMs);
void ArmWake(int fd, short events, int timeoutMs);
// The connection is about to close the descriptor.
void DisarmWake(int fd);

// The thread's queue was found empty, or its owner's loop is back: a hold
// of HoldWakesUntilQueueEmpty ends, and what it kept is done.
void QueueFoundEmpty();

// Runs `arm` (the arming of a connection) when the outermost of the
// connection's calls returns, so that a call made from one of its callbacks
// leaves the arming to the call that runs the callback. `depth` is the
// connection's count of its calls on the stack.
template <class Arm>
class ArmWakeOnReturn {
 public:
  ArmWakeOnReturn(int& depth, Arm arm) : depth_(depth), arm_(arm) { ++depth_; }
  ~ArmWakeOnReturn() {
    if (--depth_ == 0) arm_();
  }
  ArmWakeOnReturn(const ArmWakeOnReturn&) = delete;
  ArmWakeOnReturn& operator=(const ArmWakeOnReturn&) = delete;

 private:
  int& depth_;
  Arm arm_;
};

}  // namespace ql::net
