#include "xfer/statusrecord.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "text/utf16.h"
#include "xfer/xferstats.h"

namespace ql::xfer {

namespace {

constexpr size_t kNameBytes = sizeof(FtStatusRecord::text1) - 1;
constexpr size_t kLongTextBytes = kFtStatusLongTextBytes - 1;

// The UTF-8 text cut to at most `limit` bytes without splitting a character.
std::string_view CutUtf8(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  // Back over continuation bytes to the start of the character cut in two.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The text from text1 on, over text2 where it runs on; the zero after it
// stays from the fill.
void Store(FtStatusRecord& record, std::string_view text) {
  std::memcpy(reinterpret_cast<char*>(&record) + offsetof(FtStatusRecord, text1), text.data(), text.size());
}

}  // namespace

FtStatusRecord StatusRecord(int32_t kind) {
  FtStatusRecord record;
  std::memset(&record, 0, sizeof(record));
  record.Size = sizeof(FtStatusRecord);
  record.kind = kind;
  return record;
}

FtStatusRecord NameStatus(const std::u16string& name) {
  FtStatusRecord record = StatusRecord(kFtFileStarts);
  const std::string utf8 = ql::Utf16ToUtf8(name);
  Store(record, CutUtf8(utf8, kNameBytes));
  return record;
}

FtStatusRecord FileStatus(int32_t kind, const XferFileStats& file) {
  FtStatusRecord record = StatusRecord(kind);
  record.done = file.bytesDone;
  if (file.totals) {
    record.total = file.totals->totalSize;
    record.count1 = static_cast<int32_t>(static_cast<uint32_t>(file.totals->filesSucceeded));
    record.count2 = static_cast<int32_t>(static_cast<uint32_t>(file.totals->fileCount));
  }
  const std::string local = ql::Utf16ToUtf8(file.localName);
  const std::string_view localCut = CutUtf8(local, kNameBytes);
  std::memcpy(record.text1, localCut.data(), localCut.size());
  const std::string remote = ql::Utf16ToUtf8(file.remoteName);
  const std::string_view remoteCut = CutUtf8(remote, kNameBytes);
  std::memcpy(record.text2, remoteCut.data(), remoteCut.size());
  return record;
}

FtStatusRecord TextStatus(int32_t kind, const std::u16string& text) {
  FtStatusRecord record = StatusRecord(kind);
  if (kind == kFtErrorText) {
    const std::string latin1 = ql::Utf16ToLatin1Lossy(text);
    Store(record, std::string_view(latin1).substr(0, std::min(latin1.size(), kLongTextBytes)));
  } else {
    const std::string utf8 = ql::Utf16ToUtf8(text);
    Store(record, CutUtf8(utf8, kLongTextBytes));
  }
  return record;
}

}  // namespace ql::xfer
