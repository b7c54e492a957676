// Converting a character-map file in place. The old bytes are kept in
// path + ".bak" (owner access only) before anything else; the new text then
// replaces the file through a temporary file renamed over it, so the map is
// whole at every moment and keeps its mode.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "framework/kernelerrors.h"
#include "platform/profile.h"
#include "qln4conv/charmapconverter.h"
#include "text/utf16.h"
#include "platform/files.h"

namespace ql::charmapconv {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

enum class OpenResult { kOpened, kNotWritable, kNotReadable };

// The file's bytes, when it is a regular file that may be read and written.
OpenResult ReadWritableFile(const std::string& path, std::string& bytes) {
  // Non-blocking, so that a named pipe given as the map does not hang the
  // session; it is refused below as no regular file.
  const FileDescriptor file(ql::OpenWritableFile(path, O_RDWR | O_NONBLOCK | O_CLOEXEC, 0));
  struct stat status {};
  if (file.Get() < 0 || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return OpenResult::kNotWritable;
  char block[4096];
  while (true) {
    const ssize_t count = read(file.Get(), block, sizeof block);
    if (count == 0) return OpenResult::kOpened;
    if (count < 0) {
      if (errno == EINTR) continue;
      return OpenResult::kNotReadable;
    }
    bytes.append(block, static_cast<size_t>(count));
  }
}

}  // namespace

int32_t ConvertFile(const std::u16string& path, std::u16string& message) {
  const std::string narrowPath = ql::Utf16ToUtf8(path);
  std::string bytes;
  switch (ReadWritableFile(narrowPath, bytes)) {
    case OpenResult::kNotWritable:
      message = u"Could not open " + path + u" for writing";
      return TE_CONVERSION_FAILED;
    case OpenResult::kNotReadable:
      message = u"Could not open " + path + u" for reading";
      return TE_CONVERSION_FAILED;
    case OpenResult::kOpened:
      break;
  }
  const std::u16string backupPath = path + u".bak";
  if (!WriteFileAtomically(backupPath.c_str(), bytes, true)) {
    message = u"Could not create backup file " + backupPath;
    return TE_CONVERSION_FAILED;
  }
  if (!WriteFileAtomically(path.c_str(), ConvertText(bytes))) {
    message = u"Could not open " + path + u" for writing";
    return TE_CONVERSION_FAILED;
  }
  return TE_OK;
}

}  // namespace ql::charmapconv
