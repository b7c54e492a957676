// Saving and loading the history as a file.
#include "display/historyfile.h"

#include <cstring>

#include "display/historybuffer.h"
#include "display/historyrecord.h"
#include "framework/fileio.h"
#include "framework/kernelerrors.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"

namespace ql {

namespace {

// Failures of an atomic rewrite that mean the file could not be created at
// all; any other failure happened while it was written.
bool IsCreateFailure(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return true;
    default:
      return false;
  }
}

// The caller must make sure that offset + 2 lies within the bytes, as nothing is checked here; the
// copy makes an unaligned offset harmless.
uint16_t WordAt(std::span<const uint8_t> bytes, size_t offset) {
  uint16_t word;
  std::memcpy(&word, bytes.data() + offset, sizeof word);
  return word;
}

// Walks the record chain of the data: every record must have a sound frame
// and the records must fill the data exactly, as many as the header says,
// the last one where the header says.
bool IsSoundChain(std::span<const uint8_t> data, const HistoryFileHeader& header) {
  // Empty data passes only with a line count and a newest offset of 0, the values these start
  // from.
  uint32_t offset = 0;
  uint32_t lines = 0;
  uint32_t lastStart = 0;
  while (offset < data.size()) {
    // Keeps the reads of the length and the mark inside the data; the subtraction cannot wrap,
    // since offset is below the size.
    if (data.size() - offset < ql::history::kMinRecordBytes) return false;
    const uint32_t length = WordAt(data, offset);
    // The lower bound makes every pass move forward, and the upper one keeps the closing length,
    // read next, inside the data.
    if (length % 2 != 0 || length < ql::history::kMinRecordBytes || length > data.size() - offset) return false;
    if (WordAt(data, offset + 2) != ql::history::kRecordMark || WordAt(data, offset + length - 2) != length)
      return false;
    lastStart = offset;
    offset += length;
    ++lines;
  }
  return lines == header.lineCount && lastStart == header.newestOffset;
}

// The magic is tested before the version, so a foreign file is invalid rather than of a wrong
// version. Data shorter or longer than the header tells is refused.
int32_t CheckImage(std::span<const uint8_t> image, HistoryFileHeader& header) {
  if (image.size() < sizeof header) return TE_HIST_INVALID;
  std::memcpy(&header, image.data(), sizeof header);
  if (header.magic != kHistoryFileMagic) return TE_HIST_INVALID;
  if (header.version != kHistoryFileVersion) return TE_HIST_WRONGVER;
  const std::span<const uint8_t> data = image.subspan(sizeof header);
  if (header.dataLength != data.size() || header.oldestOffset != 0) return TE_HIST_INVALID;
  if (header.capacity < header.dataLength || header.capacity > HistoryBuffer::kMaxCapacity) return TE_HIST_INVALID;
  return IsSoundChain(data, header) ? TE_OK : TE_HIST_INVALID;
}

}  // namespace

std::string HistoryBuffer::FileImage() {
  EncodeWaitingRows();
  HistoryFileHeader header{};
  header.magic = kHistoryFileMagic;
  header.version = kHistoryFileVersion;
  header.capacity = capacity_;
  header.dataLength = used_;
  header.lineCount = lineCount_;
  header.oldestOffset = 0;
  // The ring is written out from its oldest record on, so offsets count from there. With a
  // capacity of 1000, oldest at 900 and newest at 100, this gives (100 + 1000 - 900) % 1000 = 200.
  header.newestOffset = lineCount_ > 0 ? (newest_ + capacity_ - oldest_) % capacity_ : 0;
  std::string image(sizeof header + used_, '\0');
  std::memcpy(image.data(), &header, sizeof header);
  CopyOut(oldest_, reinterpret_cast<uint8_t*>(image.data() + sizeof header), used_);
  return image;
}

int32_t HistoryBuffer::SaveFile(const std::u16string& path) {
  if (ql::WriteFileAtomically(path.c_str(), FileImage())) return TE_OK;
  return IsCreateFailure(GetLastError()) ? TE_HIST_OPENFAIL : TE_HIST_WRITEFAIL;
}

// The image is checked before the stored history is cleared, so a refused one leaves the old lines
// in place. The capacity changes only when the data does not fit the present one, and then becomes
// the file's.
int32_t HistoryBuffer::LoadImage(std::span<const uint8_t> image) {
  EncodeWaitingRows();
  HistoryFileHeader header;
  if (const int32_t code = CheckImage(image, header)) return code;
  if (capacity_ < header.dataLength && SetCapacity(header.capacity) != TE_OK) return TE_MEMORY_ALLOC_FAIL;
  Clear();
  if (header.dataLength == 0) return TE_OK;
  CopyIn(0, image.data() + sizeof header, header.dataLength);
  used_ = header.dataLength;
  lineCount_ = header.lineCount;
  oldest_ = 0;
  newest_ = header.newestOffset;
  // Data that fills the ring exactly wraps the write position to 0. The capacity cannot be 0 here,
  // because empty data has returned already.
  writePos_ = used_ % capacity_;
  RestartWalk();
  return TE_OK;
}

int32_t HistoryBuffer::LoadFile(const std::u16string& path) {
  const HANDLE file =
      OpenFileRetryW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr, 0);
  // A file that cannot be opened, for whatever reason, counts as success and leaves the history as
  // it was.
  if (file == INVALID_HANDLE_VALUE) return TE_OK;
  DWORD sizeHigh = 0;
  const uint64_t size = GetFileSize(file, &sizeHigh) | (static_cast<uint64_t>(sizeHigh) << 32);
  // A longer file than the largest sound one is refused unread.
  if (size > sizeof(HistoryFileHeader) + kMaxCapacity) {
    CloseFile(file);
    return TE_HIST_INVALID;
  }
  std::vector<uint8_t> image(size);
  DWORD read = 0;
  const DWORD error = ReadFileBlock(file, image.data(), static_cast<DWORD>(size), &read);
  CloseFile(file);
  if (error != 0) return TE_HIST_INVALID;
  // After a short read the image is smaller than its header tells, so CheckImage refuses it.
  image.resize(read);
  return LoadImage(image);
}

}  // namespace ql
