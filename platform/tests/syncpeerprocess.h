// Runs the syncpeer program (fixtures/syncpeer.cpp) as another process of
// the same user, with this process's environment.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace ql::platform::test {

class SyncPeer {
 public:
  explicit SyncPeer(const std::vector<std::string>& args);
  // Kills the peer when it still runs.
  ~SyncPeer();
  SyncPeer(const SyncPeer&) = delete;
  SyncPeer& operator=(const SyncPeer&) = delete;

  // The next line the peer prints, empty when none comes in time.
  std::string ReadLine(int timeoutMs = 20000);
  // Closes the peer's input, which ends a peer that holds something.
  void EndInput();
  void Kill();
  // The peer's exit code once it ended; -1 when it was killed or did not end
  // within 60 seconds.
  int Wait();

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

}  // namespace ql::platform::test
