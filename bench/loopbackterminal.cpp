/*
 * Starts helper programs, picks and probes loopback ports, and runs the thread's message queue
 * until a condition holds. A port from FreePort goes to a program started with Spawn, and
 * WaitForListener then connects until that program answers. The caller has to reap the returned
 * pid.
 */
#include "loopbackterminal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/messages.h"

extern char** environ;

namespace ql::bench {

bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow from `arguments`, which outlives the spawn call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

bool WaitForListener(uint16_t port) {
  // 1000 attempts with 10 ms between them make the ten seconds.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool listening = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (listening) return true;
    usleep(10000);
  }
  return false;
}

uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

bool DispatchUntil(const std::function<bool()>& done, std::chrono::seconds giveUpAfter) {
  const auto giveUp = std::chrono::steady_clock::now() + giveUpAfter;
  pollfd queue{ql::MessageQueueFd(), POLLIN, 0};
  for (;;) {
    ql::PumpMessages(0);
    // Asked before the deadline, so a condition met by the last dispatch still counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > giveUp) return false;
    // Waits at most 100 ms, so done() and the deadline are checked even when no message comes.
    poll(&queue, 1, 100);
  }
}


}  // namespace ql::bench
