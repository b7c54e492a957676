#include "framework/bufferedfile.h"

#include "framework/controlchars.h"
#include "framework/fileio.h"
#include "text/utf16.h"

namespace ql {

TBufferedFile::TBufferedFile(HANDLE handle) : handle_(handle) {}

int TBufferedFile::ReadByte() {
  if (available_ == 0 && !atEnd_) {
    DWORD read = 0;
    ReadFileBlock(handle_, buffer_, kBufferSize, &read);
    available_ = read;
    position_ = 0;
  }
  if (available_ == 0) {
    atEnd_ = true;
    return -1;
  }
  --available_;
  return buffer_[position_++];
}

char16_t* TBufferedFile::ReadLine(char16_t* buffer, size_t capacity) {
  size_t stored = 0;
  while (capacity > 1) {
    const int byte = ReadByte();
    if (byte < 0) break;
    if (byte == kCr) continue;
    buffer[stored++] = static_cast<char16_t>(byte);
    --capacity;
    if (byte == kLf) break;
  }
  if (capacity != 0) buffer[stored] = 0;
  return stored != 0 ? buffer : nullptr;
}

size_t TBufferedFile::Read(char16_t* buffer, size_t count) {
  size_t stored = 0;
  while (stored < count) {
    const int byte = ReadByte();
    if (byte < 0) break;
    if (byte != kCr) buffer[stored++] = static_cast<char16_t>(byte);
  }
  return stored;
}

bool TBufferedFile::WriteText(const char16_t* text) {
  WriteChunks(text, ql::Length(text));
  return true;
}

size_t TBufferedFile::Write(const char16_t* text, size_t count) {
  WriteChunks(text, count);
  return count;
}

// Fills chunks of up to 1023 bytes (1024 when a CR LF pair ends one) and
// writes each. The chunk is separate from the read buffer, so writing never
// disturbs bytes not yet read.
void TBufferedFile::WriteChunks(const char16_t* text, size_t count) {
  uint8_t chunk[kBufferSize];
  size_t next = 0;
  while (next < count) {
    uint32_t filled = 0;
    while (filled < kBufferSize - 1 && next < count) {
      const char16_t c = text[next++];
      if (c == kLf) chunk[filled++] = kCr;
      chunk[filled++] = static_cast<uint8_t>(c);
    }
    WriteFileBlock(handle_, chunk, filled, nullptr);
  }
}

}  // namespace ql
