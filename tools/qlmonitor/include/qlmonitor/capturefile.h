// The file into which the monitor copies what it receives. Each line is
// flushed as soon as it is written, so the file is complete at every
// moment, also when the monitor ends abruptly.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ql::monitor {

class TCaptureFile {
 public:
  TCaptureFile() = default;
  ~TCaptureFile() { Close(); }
  TCaptureFile(const TCaptureFile&) = delete;
  TCaptureFile& operator=(const TCaptureFile&) = delete;

  // Closes any open capture, then creates or truncates the file (mode 0600
  // when new). False when it cannot be opened: no capture runs then.
  bool Open(const std::u16string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Writes the bytes and flushes them; nothing when no capture runs.
  void Write(std::string_view line);

 private:
  FILE* file_ = nullptr;
};

}  // namespace ql::monitor
