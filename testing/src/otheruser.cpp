#include "testing/otheruser.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testing/loopbacklistener.h"

namespace ql::testing {

namespace {

constexpr const char* kUserName = "nobody";

// Makes this process the other user; true when it is that user now.
bool BecomeNobody() {
  const passwd* nobody = getpwnam(kUserName);
  if (!nobody) return false;
  return setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0 &&
         geteuid() == nobody->pw_uid;
}

// Runs the step in a child process that has become the other user; true
// when it became that user and the step succeeded.
bool RunAsOtherUser(const std::function<bool()>& step) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) _exit(BecomeNobody() && step() ? 0 : 1);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const passwd* OtherAccount() {
  if (geteuid() != 0) return nullptr;
  const passwd* account = getpwnam(kUserName);
  return account && account->pw_uid != 0 ? account : nullptr;
}

constexpr int kLineWaitMs = 30000;


void WriteLine(int fd, const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Accepts and reads until the input ends; then reports the counts. A
// connection that a client made (and perhaps already closed) before the
// input ended waits in the listener's queue until accepted, and a client's
// bytes in its socket until read, however late this process gets to run:
// once the input ends, what is waiting is still taken in, without waiting
// for more.
int CountWhatArrives(int input, int output) {
  uint16_t port = 0;
  const int listener = ListenOnLoopback(port);
  if (listener < 0) return 2;
  WriteLine(output, "port " + std::to_string(port));
  std::vector<pollfd> watched = {{input, POLLIN, 0}, {listener, POLLIN, 0}};
  size_t connections = 0;
  size_t bytes = 0;
  bool inputEnded = false;
  for (;;) {
    const int ready = poll(watched.data(), watched.size(), inputEnded ? 0 : -1);
    if (ready < 0) continue;
    if (ready == 0) break;
    if (watched[0].revents != 0) {
      inputEnded = true;
      watched[0].fd = -1;
    }
    if (watched[1].revents & POLLIN) {
      const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        ++connections;
        watched.push_back({client, POLLIN, 0});
      }
    }
    for (size_t i = 2; i < watched.size(); ++i) {
      if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = read(watched[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        bytes += static_cast<size_t>(n);
      } else {
        close(watched[i].fd);
        watched[i].fd = -1;
      }
    }
  }
  WriteLine(output, "received " + std::to_string(connections) + " " + std::to_string(bytes));
  return 0;
}

}  // namespace

OtherUser::OtherUser() {
  const passwd* account = OtherAccount();
  if (!account) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "quillon-shared-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  if (chown(pattern.c_str(), account->pw_uid, account->pw_gid) != 0 || chmod(pattern.c_str(), 01777) != 0) {
    rmdir(pattern.c_str());
    return;
  }
  directory_ = pattern;
}

OtherUser::~OtherUser() {
  if (directory_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(directory_, ec);
}

std::string OtherUser::Path(const std::string& name) const { return directory_ + "/" + name; }

bool OtherUser::PlantLink(const std::string& name, const std::string& target) const {
  const std::string link = Path(name);
  return OtherAccount() && Available() &&
         RunAsOtherUser([&] { return symlink(target.c_str(), link.c_str()) == 0; });
}

bool OtherUser::PlantFile(const std::string& name, const std::string& content) const {
  const std::string file = Path(name);
  return OtherAccount() && Available() && RunAsOtherUser([&] {
           const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
           if (fd < 0) return false;
           const bool written = write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
           return close(fd) == 0 && written;
         });
}


OtherUserProcess::OtherUserProcess(const Body& body) {
  int toChild[2];
  int fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(toChild[1]);
    close(fromChild[0]);
    if (!BecomeNobody()) _exit(3);
    _exit(body(toChild[0], fromChild[1]));
  }
  close(toChild[0]);
  close(fromChild[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
  if (pid < 0) return;
  pid_ = pid;
}

OtherUserProcess::~OtherUserProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

std::string OtherUserProcess::ReadLine() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLineWaitMs);
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0 || output_ < 0) return {};
    pollfd watched{output_, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n <= 0) return {};
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

void OtherUserProcess::CloseInput() {
  if (input_ < 0) return;
  close(input_);
  input_ = -1;
}

int OtherUserProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  const pid_t ended = waitpid(pid_, &status, 0);
  pid_ = -1;
  return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

OtherUserListener::OtherUserListener() : process_(&CountWhatArrives) {
  const std::string line = process_.ReadLine();
  if (line.rfind("port ", 0) == 0) port_ = static_cast<uint16_t>(std::stoi(line.substr(5)));
}

OtherUserListener::Received OtherUserListener::Finish() {
  process_.CloseInput();
  const std::string line = process_.ReadLine();
  process_.Wait();
  Received received;
  if (line.rfind("received ", 0) != 0) return received;
  const size_t space = line.find(' ', 9);
  received.connections = std::stoul(line.substr(9, space - 9));
  received.bytes = std::stoul(line.substr(space + 1));
  return received;
}

OtherUserClient::OtherUserClient(uint16_t port, const std::string& bytes)
    : process_([port, bytes](int input, int output) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 2;
        size_t done = 0;
        while (done < bytes.size()) {
          const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
          if (n <= 0) return 2;
          done += static_cast<size_t>(n);
        }
        WriteLine(output, "sent");
        // Open until the test lets go.
        char ignored;
        while (read(input, &ignored, 1) > 0) {
        }
        close(fd);
        return 0;
      }) {
  sent_ = process_.ReadLine() == "sent";
}

OtherUserHost::OtherUserHost(const std::string& bytes)
    : process_([bytes](int input, int output) {
        uint16_t port = 0;
        const int listener = ListenOnLoopback(port);
        if (listener < 0) return 2;
        WriteLine(output, "port " + std::to_string(port));
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return 2;
        size_t done = 0;
        while (done < bytes.size()) {
          const ssize_t n = write(client, bytes.data() + done, bytes.size() - done);
          if (n <= 0) return 2;
          done += static_cast<size_t>(n);
        }
        WriteLine(output, "sent");
        // What the client sends is read and dropped until the test lets go.
        std::vector<pollfd> watched = {{input, POLLIN, 0}, {client, POLLIN, 0}};
        for (;;) {
          if (poll(watched.data(), watched.size(), -1) < 0) continue;
          if (watched[0].revents != 0) break;
          char buffer[4096];
          if (watched[1].revents != 0 && read(client, buffer, sizeof buffer) <= 0) watched[1].fd = -1;
        }
        close(client);
        return 0;
      }) {
  const std::string line = process_.ReadLine();
  if (line.rfind("port ", 0) == 0) port_ = static_cast<uint16_t>(std::stoi(line.substr(5)));
}

bool OtherUserHost::WaitSent() { return process_.ReadLine() == "sent"; }

}  // namespace ql::testing
