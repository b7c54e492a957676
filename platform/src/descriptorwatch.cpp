#include "descriptorwatch.h"

#include <sys/stat.h>

namespace ql {

bool IdentifyDescriptor(int fd, FileIdentity* identity) {
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) return false;
  *identity = FileIdentity{status.st_dev, status.st_ino};
  return true;
}

void DescriptorWatch::Serve() {
  // The number was closed meanwhile while its file lives on elsewhere (a
  // duplicate still holds it): the watch is dead and says nothing.
  if (StillOpen()) queue_.PostCoalesced(window_, message_, wParam_, 0);
}

bool DescriptorWatch::StillOpen() const {
  FileIdentity now;
  return IdentifyDescriptor(fd_, &now) && now == identity_;
}

}  // namespace ql
