// A file written in full under a temporary name and put in place of the
// file it replaces only once it is complete, so that a write that fails or
// is abandoned leaves the old file as it was, and a link planted under the
// name can never send the bytes elsewhere.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/win32types.h"

namespace ql {

class QL_PLATFORM_API ReplacementFile {
 public:
  ReplacementFile() = default;
  // A file that was not put in place is removed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Makes the new file, mode 0600, created new (O_EXCL) beside the file
  // that ql::WritableFileName names for `path`. False with the last error
  // set: ERROR_ACCESS_DENIED for a refused link, for a name that is no
  // regular file and for a file that may not be written.
  bool Create(const std::string& path);
  // The new file's descriptor while it is open, else -1.
  int Descriptor() const { return fd_; }
  // The file that the new one replaces; null when there was none.
  const struct stat* Replaced() const { return replaces_ ? &replaced_ : nullptr; }
  // Closes the new file and renames it onto the name: false with the last
  // error set, the old file kept.
  bool Commit();
  // Closes and removes the new file; the old one stays.
  void Discard();

 private:
  int fd_ = -1;
  std::string temporary_;
  std::string target_;
  bool replaces_ = false;
  struct stat replaced_ {};
};

}  // namespace ql
