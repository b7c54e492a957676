#include "testing/childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

extern char** environ;

namespace ql::testing {
namespace {

// What a pipe's buffer holds at least.
constexpr size_t kLongestInput = 4096;

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments, bool withErrors,
                           const std::optional<std::string>& input) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  // Closed by a successful exec; else the child writes its errno there.
  int execFds[2];
  if (pipe2(execFds, O_CLOEXEC) != 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return;
  }
  // The text waits in the pipe (it fits its buffer) before the child runs.
  int inputFds[2] = {-1, -1};
  if (input) {
    if (input->size() > kLongestInput || pipe2(inputFds, O_CLOEXEC) != 0 ||
        write(inputFds[1], input->data(), input->size()) != static_cast<ssize_t>(input->size())) {
      for (const int fd : {pipeFds[0], pipeFds[1], execFds[0], execFds[1], inputFds[0], inputFds[1]})
        if (fd >= 0) close(fd);
      return;
    }
    close(inputFds[1]);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here on. The kernel kills the child
    // when the test program ends, even by _exit or a signal, where no
    // destructor runs: else a server such as Xvfb would live on, holding
    // the output that ctest waits to see closed.
    if (dup2(pipeFds[1], STDOUT_FILENO) >= 0 && (!withErrors || dup2(pipeFds[1], STDERR_FILENO) >= 0) &&
        (inputFds[0] < 0 || dup2(inputFds[0], STDIN_FILENO) >= 0) && prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 &&
        getppid() == parent)
      execve(program.c_str(), argv.data(), environ);
    const int error = errno;
    ssize_t ignored = write(execFds[1], &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  close(pipeFds[1]);
  close(execFds[1]);
  if (inputFds[0] >= 0) close(inputFds[0]);
  output_ = pipeFds[0];
  if (pid < 0) {
    close(execFds[0]);
    return;
  }
  int error = 0;
  ssize_t got;
  do {
    got = read(execFds[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(execFds[0]);
  if (got > 0) {
    waitpid(pid, nullptr, 0);
    return;
  }
  pid_ = pid;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadMore(static_cast<int>(left.count()))) return std::nullopt;
  }
}

std::optional<int> ChildProcess::WaitForExit(int timeoutMs) {
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The output ends when the program and everything it started have closed
  // it; the program itself may end first.
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // What it wrote before it ended is waiting in the pipe.
      while (output_ >= 0 && ReadMore(0) && HasInput()) {
      }
      return status;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    if (!ReadMore(static_cast<int>(std::min<int64_t>(left.count(), 100)))) usleep(10000);
  }
}

bool ChildProcess::HasInput() const {
  pollfd state{output_, POLLIN, 0};
  return output_ >= 0 && poll(&state, 1, 0) > 0;
}

bool ChildProcess::ReadMore(int timeoutMs) {
  if (output_ < 0) return false;
  pollfd state{output_, POLLIN, 0};
  if (poll(&state, 1, timeoutMs) <= 0) return true;
  char chunk[4096];
  const ssize_t got = read(output_, chunk, sizeof chunk);
  if (got <= 0) {
    close(output_);
    output_ = -1;
    return false;
  }
  pending_.append(chunk, static_cast<size_t>(got));
  return true;
}

}  // namespace ql::testing
