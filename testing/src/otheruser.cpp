#include "testing/otheruser.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace ql::testing {

namespace {

constexpr const char* kUserName = "nobody";

// Runs the link step in a child process that has become the other user.
bool RunAs(uid_t uid, gid_t gid, const std::string& target, const std::string& link) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const bool became = setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
    _exit(became && symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1);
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
  return account && Available() && RunAs(account->pw_uid, account->pw_gid, target, Path(name));
}

}  // namespace ql::testing
