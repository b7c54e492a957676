// A file in a private temporary directory (in memory, below /dev/shm, where
// the system has it) that a fuzz target rewrites with each input; the
// directory is removed when the program ends. A name with
// directories in it is a file below directories of their names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ql::fuzz {

class ScratchFile {
 public:
  explicit ScratchFile(const char* name);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::u16string& Path() const { return widePath_; }
  const std::string& NarrowPath() const { return path_; }
  // The private directory.
  const std::string& Directory() const { return directory_; }
  // Replaces the file's contents with the input; aborts when it cannot.
  void Write(const uint8_t* data, size_t size) const;

 private:
  std::string directory_;
  std::string path_;
  std::u16string widePath_;
};

}  // namespace ql::fuzz
