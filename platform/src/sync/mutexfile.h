// The file behind a named mutex, shared by every process that holds the
// mutex open. Two bytes of it are locked with open-file-description locks
// (which belong to this process's descriptor, and go when it is closed or
// the process ends): every holder keeps a shared lock on the holders' byte,
// the owner an exclusive lock on the owner's byte. The file's first byte
// marks the mutex as owned from the moment an owner takes it until it
// releases it, so that the next owner can tell that the last one ended
// without releasing.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win32types.h"

namespace ql::sync {

// The end of a wait of some milliseconds, or of none (INFINITE).
class Deadline {
 public:
  explicit Deadline(DWORD timeoutMs);
  bool IsInfinite() const { return infinite_; }
  std::chrono::steady_clock::time_point At() const { return at_; }
  bool Passed() const { return !infinite_ && std::chrono::steady_clock::now() >= at_; }

 private:
  bool infinite_;
  std::chrono::steady_clock::time_point at_;
};

// The path of the file of a mutex name, in the runtime directory; the error
// when there is none.
DWORD MutexFilePath(std::u16string_view name, std::string& path);

class MutexFile {
 public:
  enum class Outcome { Taken, Abandoned, TimedOut, Failed };

  // Opens the file as a holder of the mutex. With `create`, a missing mutex
  // is created (owned by the caller when `takeOwnership`); without it, a
  // mutex that no process holds open is ERROR_FILE_NOT_FOUND. `existed`
  // tells whether another holder was there.
  static DWORD Open(const std::string& path, bool create, bool takeOwnership, std::unique_ptr<MutexFile>& file,
                    bool& existed);
  ~MutexFile();
  MutexFile(const MutexFile&) = delete;
  MutexFile& operator=(const MutexFile&) = delete;

  // Takes the owner's lock, waiting until the deadline. Failed sets the last
  // error.
  Outcome Acquire(const Deadline& deadline);
  // Gives the owner's lock up; an abandoning owner leaves the mark, so that
  // the next owner learns of it.
  void Release(bool abandon);

 private:
  explicit MutexFile(int fd) : fd_(fd) {}
  Outcome WaitForOwnerLock(const Deadline& deadline);
  bool Mark(char state);

  int fd_;
};

}  // namespace ql::sync
