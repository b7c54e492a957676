// Another program run by a test, with its standard output (and, when asked,
// its standard error) read line by line. It inherits the environment (a
// TempHome's variables included) and dies with the test: the destructor kills
// and reaps it unless it has ended, and the kernel kills it when the test
// program ends without running destructors (by _exit or a signal). It is
// tied to the thread that started it: start it from a thread that outlives
// it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace ql::testing {

class ChildProcess {
 public:
  // Starts the program; arguments do not include the program itself. With
  // withErrors its standard error joins its output; else it stays the test's.
  // With an input its standard input is a pipe that holds the text and then
  // ends; else it stays the test's.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments, bool withErrors = false,
               const std::optional<std::string>& input = std::nullopt);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The next line of its output without the line feed; nothing when none
  // comes within the time or the output has ended.
  std::optional<std::string> ReadLine(int timeoutMs = 60000);
  // Waits for the program to end, reading its output meanwhile: its wait
  // status (as waitpid gives it), or nothing when it is still running after
  // the time. The output not yet read as lines stays in Unread().
  std::optional<int> WaitForExit(int timeoutMs);
  const std::string& Unread() const { return pending_; }

 private:
  // Reads what has arrived within the time; false once the output has ended.
  bool ReadMore(int timeoutMs);
  // Output is waiting to be read (or its end).
  bool HasInput() const;

  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;
};

}  // namespace ql::testing
