// An inetd-style server for tests: listens on 127.0.0.1 and a port the
// system chooses, and runs a program for every connection it accepts, with
// the connection as the program's standard input and output (as inetd runs
// telnetd, or `sshd -i`). Standard error stays the test's. The programs
// inherit the environment (a TempHome's variables included) and die with the
// spawner, however the test ends.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace ql::testing {

class InetdSpawner {
 public:
  // The program is a path or a name looked up in PATH; the arguments do not
  // include the program itself.
  InetdSpawner(const std::string& program, const std::vector<std::string>& arguments);
  // Stops listening and kills every program still running.
  ~InetdSpawner();
  InetdSpawner(const InetdSpawner&) = delete;
  InetdSpawner& operator=(const InetdSpawner&) = delete;

  // Whether it listens (the program was found); Port() is its port on
  // 127.0.0.1.
  bool Started() const { return port_ != 0; }
  uint16_t Port() const { return port_; }
  // Connections accepted, and programs that have ended, so far.
  size_t Accepted() const { return accepted_; }
  size_t Finished() const { return finished_; }
  // Waits until that many programs have ended; false when a minute passes
  // first.
  bool WaitUntilFinished(size_t count) const;

 private:
  void Serve();
  void Spawn(int connection);
  void ReapEnded();

  std::string program_;
  std::vector<std::string> arguments_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::vector<pid_t> running_;
  std::atomic<size_t> accepted_{0};
  std::atomic<size_t> finished_{0};
  std::thread thread_;
};

// The path of a program found in PATH as a shell would find it; a name with
// a "/" is taken as it is. Empty when there is no such program.
std::string FindProgram(const std::string& name);

}  // namespace ql::testing
