#include "testing/tlsserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace ql::testing {

namespace {

using WallClock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(60);
constexpr char kListening[] = "ACCEPT 127.0.0.1:";

std::vector<std::string> Arguments(const TlsServerSettings& settings) {
  std::vector<std::string> arguments = {
      "openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", settings.certificateFile, "-key", settings.keyFile};
  if (!settings.clientCaFile.empty())
    arguments.insert(arguments.end(), {"-Verify", "1", "-verify_return_error", "-CAfile", settings.clientCaFile});
  if (settings.reverseLines) arguments.push_back("-rev");
  if (settings.onlyVersion == TlsServerVersion::Tls11)
    arguments.insert(arguments.end(), {"-tls1_1", "-cipher", "DEFAULT:@SECLEVEL=0"});
  if (settings.onlyVersion == TlsServerVersion::Tls12) arguments.push_back("-tls1_2");
  if (settings.showMessages) arguments.push_back("-msg");
  return arguments;
}

// The program's path, found in PATH as a shell would; empty when missing.
std::string ProgramPath(const std::string& name) {
  const char* path = getenv("PATH");
  std::string directories = path ? path : "/usr/bin:/bin";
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

int MillisecondsUntil(WallClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WallClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

TlsTestServer::TlsTestServer(const TlsServerSettings& settings) {
  const std::string program = ProgramPath("openssl");
  int toServer[2];
  int fromServer[2];
  if (program.empty() || pipe2(toServer, O_CLOEXEC) != 0) return;
  if (pipe2(fromServer, O_CLOEXEC) != 0) {
    close(toServer[0]);
    close(toServer[1]);
    return;
  }
  std::vector<std::string> arguments = Arguments(settings);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls here. The server dies with the test,
    // however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    dup2(toServer[0], STDIN_FILENO);
    dup2(fromServer[1], STDOUT_FILENO);
    dup2(fromServer[1], STDERR_FILENO);
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
  }
  close(toServer[0]);
  close(fromServer[1]);
  input_ = toServer[1];
  output_ = fromServer[0];
  fcntl(output_, F_SETFL, O_NONBLOCK);
  // A server whose client reads nothing must not block the test's writes.
  fcntl(input_, F_SETFL, O_NONBLOCK);
  // The line that names the port: "ACCEPT 127.0.0.1:<port>".
  if (pid_ < 0 || !WaitForOutput(kListening)) return;
  const size_t start = printed_.find(kListening) + sizeof kListening - 1;
  const auto deadline = WallClock::now() + kPatience;
  while (printed_.find('\n', start) == std::string::npos) {
    if (WallClock::now() >= deadline || output_ < 0) return;
    ReadOutput(std::min(MillisecondsUntil(deadline), 50));
  }
  port_ = static_cast<uint16_t>(std::stoi(printed_.substr(start)));
}

TlsTestServer::~TlsTestServer() {
  Kill();
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

void TlsTestServer::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void TlsTestServer::ReadOutput(int timeoutMs) {
  if (output_ < 0) return;
  pollfd entry{output_, POLLIN, 0};
  if (poll(&entry, 1, timeoutMs) <= 0) return;
  char chunk[65536];
  ssize_t count;
  while ((count = read(output_, chunk, sizeof chunk)) > 0) printed_.append(chunk, static_cast<size_t>(count));
  if (count == 0) {
    close(output_);
    output_ = -1;
  }
}

const std::string& TlsTestServer::Output() {
  ReadOutput(0);
  return printed_;
}

bool TlsTestServer::WaitForOutput(const std::string& text) {
  const auto deadline = WallClock::now() + kPatience;
  size_t searched = 0;
  for (;;) {
    if (printed_.find(text, searched) != std::string::npos) return true;
    searched = printed_.size() >= text.size() ? printed_.size() - text.size() : 0;
    if (WallClock::now() >= deadline || output_ < 0) return false;
    ReadOutput(std::min(MillisecondsUntil(deadline), 50));
  }
}

bool TlsTestServer::Input(const std::string& text) {
  size_t written = 0;
  const auto deadline = WallClock::now() + kPatience;
  while (written < text.size() && WallClock::now() < deadline) {
    const ssize_t count = write(input_, text.data() + written, text.size() - written);
    if (count > 0) {
      written += static_cast<size_t>(count);
      continue;
    }
    pollfd entry{input_, POLLOUT, 0};
    poll(&entry, 1, 50);
  }
  return written == text.size();
}

}  // namespace ql::testing
