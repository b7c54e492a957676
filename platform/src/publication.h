// The receiving end of a published window: a listening Unix-domain socket in
// the runtime directory and the connections of the processes that found the
// window. Everything here runs on the window's owner thread, from its
// message calls.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "msgqueue.h"
#include "platform/messages.h"

namespace ql {

struct Window;

class Publication : public std::enable_shared_from_this<Publication> {
 public:
  // Listens for the window; null with *error set when it cannot.
  static std::shared_ptr<Publication> Open(const Window& window, PublishScope scope, DWORD* error);
  ~Publication();

  // Stops listening, closes every connection and removes the socket file
  // (unless another process has since taken its name).
  void Close();

 private:
  class Listener;
  class Connection;

  Publication(HWND window, std::shared_ptr<ThreadQueue> queue, std::string directory, std::string path);
  void AcceptAll();
  void Forget(const Connection* connection);

  const HWND window_;
  const std::shared_ptr<ThreadQueue> queue_;
  const std::string directory_;
  const std::string path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::shared_ptr<Listener> listener_;
  std::vector<std::shared_ptr<Connection>> connections_;
  bool closed_ = false;
};

// Holds the runtime directory's publishing lock while it lives.
class PublishLock {
 public:
  explicit PublishLock(const std::string& directory);
  ~PublishLock();
  PublishLock(const PublishLock&) = delete;
  PublishLock& operator=(const PublishLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace ql
