// The file a capture writes: created with mode 0600 and held under an
// exclusive lock, written through a buffer, and optionally through deflate
// (the zlib wrapper at zlib's default window and memory settings). The
// bytes that reach the file are exactly the bytes written, or their zlib
// stream.
//
// A write that falls short leaves the output failed for good: every later
// write answers false, so a caller that acts on short writes notices the
// failure at its next write even when a buffered earlier write caused it.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32types.h"

namespace ql::capture {

class CaptureOutput {
 public:
  CaptureOutput();
  // Closes the file without finishing the zlib stream.
  ~CaptureOutput();
  CaptureOutput(const CaptureOutput&) = delete;
  CaptureOutput& operator=(const CaptureOutput&) = delete;

  // Opens the file for reading and writing, at its end when appending, else
  // emptied: 0, or the system error (ERROR_SHARING_VIOLATION while another
  // capture holds it).
  DWORD Open(const std::u16string& fileName, bool append);
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }

  // From now on the bytes written go through deflate at the level: true
  // when zlib took the level, else nothing changes.
  bool StartCompression(int32_t level);
  bool Compressing() const { return compressing_; }

  // The bytes, through deflate when compressing: false once the output has
  // failed. Nothing is written for no file or no bytes (true).
  bool Write(const void* data, size_t length);
  // The bytes straight to the file, never compressed.
  bool WriteUncompressed(const void* data, size_t length);
  // Writes the buffered bytes to the file.
  bool Flush();
  // Ends the zlib stream when compressing, writes what is buffered and
  // closes the file.
  void Finish();
  // Closes the file as it is: the zlib stream is dropped unfinished.
  void Close();

 private:
  bool Deflate(int flush);
  bool Buffer(const uint8_t* data, size_t length);
  void EndCompression();

  HANDLE file_;
  bool failed_ = false;
  std::vector<uint8_t> buffer_;
  size_t buffered_ = 0;
  bool compressing_ = false;
  z_stream stream_{};
  std::vector<uint8_t> deflated_;
};

}  // namespace ql::capture
