#include "scratchfile.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "text/utf16.h"

namespace ql::fuzz {

ScratchFile::ScratchFile(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qlfuzz.XXXXXX").string();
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
