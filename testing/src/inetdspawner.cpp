#include "testing/inetdspawner.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "testing/loopbacklistener.h"

extern char** environ;

namespace ql::testing {

namespace {

// How often the serving thread looks for programs that ended.
constexpr int kReapIntervalMs = 20;

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
  const char* path = getenv("PATH");
  const std::string directories = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    const size_t end = directories.find(':', start);
    const std::string directory = directories.substr(start, end == std::string::npos ? end : end - start);
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) return {};
    start = end + 1;
  }
}

InetdSpawner::InetdSpawner(const std::string& program, const std::vector<std::string>& arguments)
    : program_(FindProgram(program)), arguments_(arguments) {
  if (program_.empty() || pipe2(wake_, O_CLOEXEC) != 0) return;
  listener_ = ListenOnLoopback(port_);
  if (listener_ < 0) return;
  thread_ = std::thread([this] { Serve(); });
}

InetdSpawner::~InetdSpawner() {
  if (thread_.joinable()) {
    const char stop = 1;
    (void)!write(wake_[1], &stop, 1);
    thread_.join();
  }
  for (pid_t pid : running_) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  for (int fd : {listener_, wake_[0], wake_[1]})
    if (fd >= 0) close(fd);
}

bool InetdSpawner::WaitUntilFinished(size_t count) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (finished_ < count) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    usleep(kReapIntervalMs * 1000);
  }
  return true;
}

void InetdSpawner::Serve() {
  for (;;) {
    pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    poll(watched, 2, running_.empty() ? -1 : kReapIntervalMs);
    ReapEnded();
    if (watched[1].revents) return;
    if (!(watched[0].revents & POLLIN)) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    ++accepted_;
    Spawn(connection);
    close(connection);
  }
}

void InetdSpawner::Spawn(int connection) {
  std::vector<char*> argv;
  argv.push_back(program_.data());
  for (std::string& argument : arguments_) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls here. The program dies with the
    // spawner's thread, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (dup2(connection, STDIN_FILENO) < 0 || dup2(connection, STDOUT_FILENO) < 0) _exit(127);
    execve(program_.c_str(), argv.data(), environ);
    _exit(127);
  }
  if (pid > 0) {
    running_.push_back(pid);
  } else {
    ++finished_;
  }
}

void InetdSpawner::ReapEnded() {
  for (auto it = running_.begin(); it != running_.end();) {
    if (waitpid(*it, nullptr, WNOHANG) == *it) {
      it = running_.erase(it);
      ++finished_;
    } else {
      ++it;
    }
  }
}

}  // namespace ql::testing
