// Reading an INI file whole, for the profile calls.
#pragma once

#include <string>

namespace ql::profile {

enum class ReadResult {
  Read,     // the bytes are in `bytes`
  Missing,  // no such file: reads give their defaults, a write creates it
  Failed,   // the file is there but cannot be read; the last error says why
};

// Reads the whole file at `path` (file-system form).
ReadResult ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace ql::profile
