#include "testing/privatecupsd.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "testing/inetdspawner.h"

namespace ql::testing {

namespace {

// The queues' device: a backend of the scheduler's own that is never run
// (the queues are disabled); lpadmin only asks that it exists.
constexpr char kHoldBackend[] =
    "#!/bin/sh\n"
    "[ $# -eq 0 ] && { echo 'direct hold \"Unknown\" \"Held jobs\"'; exit 0; }\n"
    "exit 1\n";

bool Answers(const std::string& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace

PrivateCupsd::PrivateCupsd(const TempHome& home) : home_(home), root_(home.Path("cups")) {
  const std::string socketPath = root_ + "/cups.sock";
  home.WriteFile("cups/etc/cupsd.conf",
                 "Listen " + socketPath +
                     "\n"
                     "LogLevel warn\n"
                     "Browsing No\n"
                     "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
  home.WriteFile("cups/etc/cups-files.conf", "ServerRoot " + root_ + "/etc\nCacheDir " + root_ +
                                                 "/cache\nStateDir " + root_ + "/state\nRequestRoot " + root_ +
                                                 "/spool\nTempDir " + root_ + "/spool\nErrorLog " + root_ +
                                                 "/error_log\nAccessLog " + root_ + "/access_log\nPageLog " +
                                                 root_ + "/page_log\nServerBin " + root_ +
                                                 "/bin\nDataDir /usr/share/cups\n");
  const std::string backend = home.WriteFile("cups/bin/backend/hold", kHoldBackend);
  chmod(backend.c_str(), 0700);
  for (const char* dir : {"/cache", "/state", "/spool"}) mkdir((root_ + dir).c_str(), 0755);
  home.SetVariable("CUPS_SERVER", socketPath);
  cupsd_ = std::make_unique<ChildProcess>(
      FindProgram("cupsd"),
      std::vector<std::string>{"-f", "-c", root_ + "/etc/cupsd.conf", "-s", root_ + "/etc/cups-files.conf"}, true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (cupsd_->Started() && !running_ && std::chrono::steady_clock::now() < deadline) {
    running_ = Answers(socketPath);
    if (!running_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

PrivateCupsd::~PrivateCupsd() = default;

bool PrivateCupsd::RunTool(const std::string& tool, const std::vector<std::string>& arguments) const {
  ChildProcess process(FindProgram(tool), arguments, true);
  const std::optional<int> status = process.WaitForExit(60000);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool PrivateCupsd::AddHeldQueue(const std::string& name, bool isDefault) {
  if (!RunTool("lpadmin", {"-p", name, "-E", "-v", "hold:/" + name})) return false;
  if (!RunTool("cupsdisable", {name})) return false;
  return !isDefault || RunTool("lpadmin", {"-d", name});
}

std::optional<std::string> PrivateCupsd::WaitForDocument(int job, int timeoutMs) const {
  char name[32];
  std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
  const std::string path = root_ + name;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    // The scheduler has the whole document once the client's request has
    // ended, which the print calls wait for.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return TempHome::ReadFile(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

}  // namespace ql::testing
