// Helpers shared by the file and directory calls.
#pragma once

#include <string>

#include "platform/win32types.h"

namespace ql {

// Sets the last error for a failed call on `path` from errno. A missing
// entry reports ERROR_FILE_NOT_FOUND when its directory exists and
// ERROR_PATH_NOT_FOUND when the directory is missing too, as callers expect.
DWORD SetLastErrorForPath(int err, const std::string& path);

// Owns a file descriptor and closes it when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Gives up ownership and returns the descriptor.
  int Release();

 private:
  int fd_;
};

}  // namespace ql
