#include "session/captureoutput.h"

#include <algorithm>
#include <cstring>

#include "framework/fileio.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace ql::capture {

namespace {

// The bytes gathered before a write to the file.
constexpr size_t kBufferBytes = 64 * 1024;
// Deflate's output buffer, used again for the whole capture.
constexpr size_t kDeflateBytes = 16384;
// How long the open tries again while another process opens the file.
constexpr DWORD kOpenRetryMs = 2000;

}  // namespace

CaptureOutput::CaptureOutput() : file_(INVALID_HANDLE_VALUE), buffer_(kBufferBytes) {}

CaptureOutput::~CaptureOutput() { Close(); }

DWORD CaptureOutput::Open(const std::u16string& fileName, bool append) {
  Close();
  failed_ = false;
  DWORD error = 0;
  HANDLE file = OpenFileRetryW(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               &error, kOpenRetryMs);
  if (file == INVALID_HANDLE_VALUE) return error != 0 ? error : ERROR_INVALID_HANDLE;
  // The lock comes before any change: a file another capture holds is left
  // as it is.
  const bool placed = ql::LockFileExclusive(file) &&
                      (append ? SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER
                              : SetEndOfFile(file));
  if (!placed) {
    error = GetLastError();
    CloseFile(file);
    return error != 0 ? error : ERROR_INVALID_HANDLE;
  }
  file_ = file;
  return 0;
}

bool CaptureOutput::StartCompression(int32_t level) {
  if (compressing_) return true;
  stream_ = z_stream{};
  if (deflateInit(&stream_, level) != Z_OK) return false;
  deflated_.resize(kDeflateBytes);
  compressing_ = true;
  return true;
}

bool CaptureOutput::Write(const void* data, size_t length) {
  if (!IsOpen() || length == 0) return !failed_;
  if (!compressing_) return WriteUncompressed(data, length);
  stream_.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  stream_.avail_in = static_cast<uInt>(length);
  return Deflate(Z_NO_FLUSH);
}

bool CaptureOutput::WriteUncompressed(const void* data, size_t length) {
  if (!IsOpen() || length == 0) return !failed_;
  return Buffer(static_cast<const uint8_t*>(data), length);
}

// Runs deflate until it leaves room in its output buffer, writing what it
// produced each time.
bool CaptureOutput::Deflate(int flush) {
  int result = Z_OK;
  do {
    stream_.next_out = deflated_.data();
    stream_.avail_out = static_cast<uInt>(deflated_.size());
    result = deflate(&stream_, flush);
    if (result == Z_STREAM_ERROR) {
      failed_ = true;
      break;
    }
    if (!Buffer(deflated_.data(), deflated_.size() - stream_.avail_out)) break;
  } while (stream_.avail_out == 0);
  return !failed_;
}

bool CaptureOutput::Buffer(const uint8_t* data, size_t length) {
  if (failed_) return false;
  while (length != 0) {
    if (buffered_ == 0 && length >= buffer_.size()) {
      // A block at least as large as the buffer goes straight to the file.
      DWORD written = 0;
      const auto count = static_cast<DWORD>(std::min<size_t>(length, 0x40000000));
      if (WriteFileBlock(file_, data, count, &written) != 0 || written != count) failed_ = true;
      if (failed_) return false;
      data += count;
      length -= count;
      continue;
    }
    const size_t taken = std::min(length, buffer_.size() - buffered_);
    std::memcpy(buffer_.data() + buffered_, data, taken);
    buffered_ += taken;
    data += taken;
    length -= taken;
    if (buffered_ == buffer_.size() && !Flush()) return false;
  }
  return true;
}

bool CaptureOutput::Flush() {
  if (buffered_ == 0 || !IsOpen()) return !failed_;
  DWORD written = 0;
  if (!failed_ && (WriteFileBlock(file_, buffer_.data(), static_cast<DWORD>(buffered_), &written) != 0 ||
                   written != buffered_))
    failed_ = true;
  buffered_ = 0;
  return !failed_;
}

void CaptureOutput::Finish() {
  if (compressing_ && IsOpen()) {
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    Deflate(Z_FINISH);
  }
  Close();
}

void CaptureOutput::Close() {
  Flush();
  EndCompression();
  if (IsOpen()) CloseFile(file_);
  file_ = INVALID_HANDLE_VALUE;
  buffered_ = 0;
}

void CaptureOutput::EndCompression() {
  if (!compressing_) return;
  deflateEnd(&stream_);
  compressing_ = false;
  deflated_.clear();
  deflated_.shrink_to_fit();
}

}  // namespace ql::capture
