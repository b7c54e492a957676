// Line-oriented reading and writing of single-byte text files through a fixed
// 1024-byte buffer. Each byte read becomes the character of the same code;
// each character written becomes its low 8 bits. The object does not own the
// handle: the caller opens it (OpenFileRetryW) and closes it (CloseFile).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32types.h"

namespace ql {

class TBufferedFile {
 public:
  explicit TBufferedFile(HANDLE handle);

  // The next byte as 0 to 255, or -1 at the end of the file. A failed read
  // counts as the end, for good.
  int ReadByte();

  // Reads one line into buffer (capacity characters, terminator included),
  // dropping every CR and keeping the LF that ends it. A line longer than the
  // buffer is split: the rest comes with the next call. The text is
  // NUL-terminated when capacity is not 0. Returns buffer, or null when no
  // character was stored (end of file).
  char16_t* ReadLine(char16_t* buffer, size_t capacity);

  // Reads up to count characters, dropping every CR; stops early only at the
  // end of the file. Returns the number stored; adds no terminator.
  size_t Read(char16_t* buffer, size_t count);

  // Writes a NUL-terminated text with each LF preceded by a CR. Write errors
  // are ignored; returns true.
  bool WriteText(const char16_t* text);

  // Writes exactly count characters (NULs included), each LF preceded by a CR.
  // Write errors are ignored; returns count.
  size_t Write(const char16_t* text, size_t count);

 private:
  static constexpr uint32_t kBufferSize = 1024;

  void WriteChunks(const char16_t* text, size_t count);

  HANDLE handle_;
  uint8_t buffer_[kBufferSize];
  uint32_t position_ = 0;
  uint32_t available_ = 0;
  bool atEnd_ = false;
};

}  // namespace ql
