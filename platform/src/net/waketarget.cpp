#include "platform/net/waketarget.h"

#include <atomic>
#include <cerrno>
#include <map>
#include <utility>

#include "platform/errors.h"
#include "wakearm.h"

namespace ql::net {

namespace {

thread_local WakeMessage wakeTarget;

// What a thread that holds its wakes keeps for their release.
struct HeldWakes {
  bool held = false;
  // Held until the thread's queue is found empty, not by a toolkit.
  bool untilQueueEmpty = false;
  // The last arming of each descriptor: its awaited events, 0 for none.
  std::map<int, short> arming;
  bool wake = false;
};
thread_local HeldWakes heldWakes;

std::atomic<bool> wakesOn{true};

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

bool IsTarget(HWND window, UINT message) { return window == wakeTarget.window && message == wakeTarget.message; }

}  // namespace

void SetWakeTarget(HWND window, UINT message) { wakeTarget = window ? WakeMessage{window, message} : WakeMessage{}; }

WakeMessage WakeTarget() { return wakeTarget; }

void Wake() {
  if (wakeTarget.window) PostWake(wakeTarget.window, wakeTarget.message);
}

void PostWake(HWND window, UINT message) {
  if (!window || !wakesOn) return;
  if (heldWakes.held && IsTarget(window, message)) {
    heldWakes.wake = true;
    return;
  }
  const KeepErrors keep;
  PostCoalescedMessage(window, message, 0, 0);
}

void HoldWakes() {
  heldWakes.held = true;
  heldWakes.untilQueueEmpty = false;
}

void HoldWakesUntilQueueEmpty() {
  if (heldWakes.held) return;
  heldWakes.held = true;
  heldWakes.untilQueueEmpty = true;
}

void QueueFoundEmpty() {
  if (heldWakes.untilQueueEmpty) ReleaseWakes();
}

void ReleaseWakes() {
  if (!heldWakes.held) return;
  heldWakes.untilQueueEmpty = false;
  const std::map<int, short> arming = std::exchange(heldWakes.arming, {});
  const bool wake = std::exchange(heldWakes.wake, false);
  heldWakes.held = false;
  const WakeMessage target = wakeTarget;
  if (!target.window || !wakesOn) return;
  const KeepErrors keep;
  for (const auto& [fd, events] : arming) Watch(target, fd, events);
  if (wake) PostCoalescedMessage(target.window, target.message, 0, 0);
}

bool WakesKept() { return heldWakes.held && (heldWakes.wake || !heldWakes.arming.empty()); }

void SwitchWakes(bool on) { wakesOn = on; }

bool WakesOn() { return wakesOn; }

void ArmWake(std::span<const pollfd> descriptors, int timeoutMs) {
  const WakeMessage target = wakeTarget;
  if (!target.window || !wakesOn) return;
  if (heldWakes.held) {
    for (const pollfd& descriptor : descriptors)
      if (descriptor.fd >= 0) heldWakes.arming[descriptor.fd] = static_cast<short>(descriptor.events & kAwaitedEvents);
    if (timeoutMs == 0) heldWakes.wake = true;
    return;
  }
  const KeepErrors keep;
  for (const pollfd& descriptor : descriptors) Watch(target, descriptor.fd, descriptor.events);
  if (timeoutMs == 0) PostCoalescedMessage(target.window, target.message, 0, 0);
}

void ArmWake(int fd, short events, int timeoutMs) {
  const pollfd descriptor{fd, events, 0};
  ArmWake(std::span(&descriptor, 1), timeoutMs);
}

void DisarmWake(int fd) {
  if (fd < 0) return;
  heldWakes.arming.erase(fd);
  if (!wakeTarget.window) return;
  const KeepErrors keep;
  UnwatchDescriptor(fd);
}

}  // namespace ql::net
