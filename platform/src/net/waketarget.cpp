#include "platform/net/waketarget.h"

#include <cerrno>

#include "platform/errors.h"
#include "wakearm.h"

namespace ql::net {

namespace {

thread_local WakeMessage wakeTarget;

constexpr short kAwaitedEvents = POLLIN | POLLOUT | POLLPRI;

// The arming leaves the caller's error values as they were.
class KeepErrors {
 public:
  KeepErrors() : lastError_(GetLastError()), errno_(errno) {}
  ~KeepErrors() {
    SetLastError(lastError_);
    errno = errno_;
  }
  KeepErrors(const KeepErrors&) = delete;
  KeepErrors& operator=(const KeepErrors&) = delete;

 private:
  const DWORD lastError_;
  const int errno_;
};

void Watch(const WakeMessage& target, int fd, short events) {
  if (fd < 0) return;
  if ((events & kAwaitedEvents) != 0)
    WatchDescriptor(fd, static_cast<short>(events & kAwaitedEvents), target.window, target.message, 0);
  else
    UnwatchDescriptor(fd);
}

}  // namespace

void SetWakeTarget(HWND window, UINT message) { wakeTarget = window ? WakeMessage{window, message} : WakeMessage{}; }

WakeMessage WakeTarget() { return wakeTarget; }

void Wake() {
  if (!wakeTarget.window) return;
  const KeepErrors keep;
  PostCoalescedMessage(wakeTarget.window, wakeTarget.message, 0, 0);
}

void ArmWake(std::span<const pollfd> descriptors, int timeoutMs) {
  const WakeMessage target = wakeTarget;
  if (!target.window) return;
  const KeepErrors keep;
  for (const pollfd& descriptor : descriptors) Watch(target, descriptor.fd, descriptor.events);
  if (timeoutMs == 0) Wake();
}

void ArmWake(int fd, short events, int timeoutMs) {
  const pollfd descriptor{fd, events, 0};
  ArmWake(std::span(&descriptor, 1), timeoutMs);
}

void DisarmWake(int fd) {
  if (!wakeTarget.window || fd < 0) return;
  const KeepErrors keep;
  UnwatchDescriptor(fd);
}

}  // namespace ql::net
