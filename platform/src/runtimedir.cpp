#include "platform/runtimedir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/errors.h"

namespace ql {

bool RuntimeDirectory(std::string* path) {
  const char* xdg = getenv("XDG_RUNTIME_DIR");
  std::string dir;
  if (xdg && xdg[0] == '/') {
    dir = xdg;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  } else {
    dir = "/tmp/quillon-" + std::to_string(geteuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      SetLastErrorFromErrno(errno);
      return false;
    }
  }
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  *path = dir;
  return true;
}

}  // namespace ql
