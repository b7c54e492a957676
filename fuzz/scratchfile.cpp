#include "scratchfile.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "text/utf16.h"

namespace ql::fuzz {

namespace {

// A directory in memory when the system has one: a target that rewrites
// its files many times an input runs at the speed of its parsing, not of
// the disk's journal.
std::filesystem::path ScratchParent() {
  const std::filesystem::path memory = "/dev/shm";
  std::error_code error;
  if (std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK | X_OK) == 0) return memory;
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchFile::ScratchFile(const char* name) {
  std::string pattern = (ScratchParent() / "qlfuzz.XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    abort();
  }
  directory_ = pattern;
  path_ = directory_ + "/" + name;
  widePath_ = Utf8ToUtf16(path_);
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  if (error) {
    std::fprintf(stderr, "%s: %s\n", path_.c_str(), error.message().c_str());
    abort();
  }
}

ScratchFile::~ScratchFile() {
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void ScratchFile::Write(const uint8_t* data, size_t size) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    std::perror(path_.c_str());
    abort();
  }
}

}  // namespace ql::fuzz
