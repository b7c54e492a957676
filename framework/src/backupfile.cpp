#include "framework/backupfile.h"

#include <sys/stat.h>

#include <string>

#include "framework/fileio.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "platform/files.h"

namespace ql {

namespace {

constexpr DWORD kBlockSize = 1024;

// Closes the handle when the scope ends.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (IsOpen()) CloseFile(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// True when both names lead to the same file, hard links and symbolic links
// included.
bool IsSameFile(const std::u16string& first, const std::u16string& second) {
  struct stat a {};
  struct stat b {};
  return stat(ql::FileSystemPath(first.c_str()).c_str(), &a) == 0 &&
         stat(ql::FileSystemPath(second.c_str()).c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool CopyContent(HANDLE source, HANDLE target) {
  char block[kBlockSize];
  while (true) {
    DWORD read = 0;
    if (ReadFileBlock(source, block, kBlockSize, &read) != 0) return false;
    if (read == 0) return true;
    DWORD written = 0;
    if (WriteFileBlock(target, block, read, &written) != 0 || written != read) return false;
  }
}

}  // namespace

int32_t BackupFile(std::u16string_view path, std::u16string_view extension) {
  const std::u16string sourceName(path);
  const std::u16string backupName = ChangeFileExt(path, extension);
  FileHandle source(OpenFileRetryW(sourceName.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr, 0));
  if (!source.IsOpen()) return TE_FAIL;
  // Creating the backup would empty the file itself.
  if (IsSameFile(sourceName, backupName)) return TE_OK;
  FileHandle backup(OpenFileRetryW(backupName.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                   nullptr, 0));
  if (!backup.IsOpen()) return TE_FAIL;
  return CopyContent(source.Get(), backup.Get()) ? TE_OK : TE_FAIL;
}

}  // namespace ql
