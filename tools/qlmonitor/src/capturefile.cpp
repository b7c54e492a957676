/*
 * Keeps one stdio stream over a descriptor opened with its own mode and close-on-exec flag; a null
 * stream means no capture, which turns closing and writing into no-ops.
 */
#include "qlmonitor/capturefile.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/files.h"

namespace ql::monitor {

bool TCaptureFile::Open(const std::u16string& path) {
  Close();
  const int fd = ql::OpenWritableFile(ql::FileSystemPath(path.c_str()), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  file_ = fdopen(fd, "w+");
  // fdopen takes the descriptor over only when it succeeds, so after a failure it must be closed
  // here.
  if (!file_) close(fd);
  return file_ != nullptr;
}

void TCaptureFile::Close() {
  if (!file_) return;
  fclose(file_);
  file_ = nullptr;
}

void TCaptureFile::Write(std::string_view line) {
  if (!file_) return;
  fwrite(line.data(), 1, line.size(), file_);
  fflush(file_);
}

}  // namespace ql::monitor
