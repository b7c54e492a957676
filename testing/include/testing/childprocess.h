// Another program run by a test, with its standard output read line by line.
// It inherits the environment (a TempHome's variables included) and dies with
// the test: the destructor kills and reaps it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace ql::testing {

class ChildProcess {
 public:
  // Starts the program; arguments do not include the program itself.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The next line of its output without the line feed; nothing when none
  // comes within the time or the output has ended.
  std::optional<std::string> ReadLine(int timeoutMs = 10000);

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;
};

}  // namespace ql::testing
