#include "testing/otheruser.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace ql::testing {

namespace {

constexpr const char* kUserName = "nobody";

// Runs the step in a child process that has become the other user; true
// when it became that user and the step succeeded.
bool RunAs(uid_t uid, gid_t gid, const std::function<bool()>& step) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const bool became = setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
    _exit(became && step() ? 0 : 1);
  }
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
  const passwd* account = OtherAccount();
  const std::string link = Path(name);
  return account && Available() &&
         RunAs(account->pw_uid, account->pw_gid, [&] { return symlink(target.c_str(), link.c_str()) == 0; });
}

bool OtherUser::PlantFile(const std::string& name, const std::string& content) const {
  const passwd* account = OtherAccount();
  const std::string file = Path(name);
  return account && Available() && RunAs(account->pw_uid, account->pw_gid, [&] {
           const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
           if (fd < 0) return false;
           const bool written = write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
           return close(fd) == 0 && written;
         });
}

}  // namespace ql::testing
