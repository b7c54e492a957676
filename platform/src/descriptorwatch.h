// A descriptor that a window of the thread watches (ql::WatchDescriptor): a
// source of the thread's queue, registered one-shot, so that once the
// descriptor is ready the window gets its message once, and nothing more
// until the next watch call arms it again.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "msgqueue.h"

namespace ql {

// The file a descriptor refers to. A descriptor number that is closed and
// taken again by another file then no longer matches.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// False when fd is not an open descriptor.
bool IdentifyDescriptor(int fd, FileIdentity* identity);

class DescriptorWatch final : public QueueSource {
 public:
  DescriptorWatch(ThreadQueue& queue, int fd, FileIdentity identity, uint64_t key)
      : queue_(queue), fd_(fd), identity_(identity), key_(key) {}

  int Fd() const override { return fd_; }
  // The descriptor is ready: the window's message, unless it waits already.
  void Serve() override;

  // Whether the descriptor number still refers to the watched file.
  bool StillOpen() const;
  const FileIdentity& Identity() const { return identity_; }
  // Its key among the queue's sources and in the epoll set.
  uint64_t Key() const { return key_; }

  void Aim(HWND window, UINT message, WPARAM wParam) {
    window_ = window;
    message_ = message;
    wParam_ = wParam;
  }
  HWND Window() const { return window_; }

 private:
  // The queue owns its watches and outlives them.
  ThreadQueue& queue_;
  const int fd_;
  const FileIdentity identity_;
  const uint64_t key_;
  HWND window_ = nullptr;
  UINT message_ = 0;
  WPARAM wParam_ = 0;
};

}  // namespace ql
