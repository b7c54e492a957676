// A file the test's user may not write for as long as the object lives: a
// mode without write permission, or for the superuser, whom modes do not
// stop, the file system's immutable flag.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace ql::desktop::test {

class UnwritableFile {
 public:
  explicit UnwritableFile(std::string path) : path_(std::move(path)) {
    struct stat status {};
    if (stat(path_.c_str(), &status) != 0) return;
    mode_ = status.st_mode & 07777;
    if (geteuid() == 0)
      immutable_ = SetImmutable(true);
    else
      chmod(path_.c_str(), 0444);
  }
  ~UnwritableFile() {
    if (immutable_) SetImmutable(false);
    if (mode_) chmod(path_.c_str(), mode_);
  }
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  // Whether the user may in fact not write it now.
  bool Made() const { return access(path_.c_str(), W_OK) != 0; }

 private:
  bool SetImmutable(bool on) const {
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
  }

  std::string path_;
  mode_t mode_ = 0;
  bool immutable_ = false;
};

}  // namespace ql::desktop::test
