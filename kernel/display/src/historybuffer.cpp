#include "display/historybuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "display/historyrecord.h"
#include "framework/kernelerrors.h"
#include "historyplainrow.h"

namespace ql {

static_assert(std::endian::native == std::endian::little, "history records are little-endian words");

namespace {

uint32_t NormalisedCapacity(uint32_t bytes) {
  const uint32_t bounded = std::clamp(bytes, HistoryBuffer::kMinCapacity, HistoryBuffer::kMaxCapacity);
  return bounded + (bounded & 1);
}

}  // namespace

HistoryBuffer::HistoryBuffer() { SetCapacity(kMinCapacity); }

uint16_t HistoryBuffer::WordAt(uint32_t offset) const {
  uint16_t word;
  std::memcpy(&word, Bytes() + offset % capacity_, sizeof word);
  return word;
}

void HistoryBuffer::CopyIn(uint32_t offset, const uint8_t* bytes, uint32_t count) {
  const uint32_t first = std::min(count, capacity_ - offset);
  std::memcpy(Bytes() + offset, bytes, first);
  if (first < count) std::memcpy(Bytes(), bytes + first, count - first);
}

void HistoryBuffer::CopyOut(uint32_t offset, uint8_t* bytes, uint32_t count) const {
  const uint32_t first = std::min(count, capacity_ - offset);
  std::memcpy(bytes, Bytes() + offset, first);
  std::memcpy(bytes + first, Bytes(), count - first);
}

int32_t HistoryBuffer::SetCapacity(uint32_t bytes) {
  EncodeWaitingRows();
  const uint32_t capacity = NormalisedCapacity(bytes);
  if (capacity == capacity_) return TE_OK;
  std::vector<uint16_t> ring;
  try {
    ring.resize(capacity / 2);
  } catch (const std::bad_alloc&) {
    return TE_FAIL;
  }
  while (used_ > capacity) DropOldest();
  if (lineCount_ > 0) {
    CopyOut(oldest_, reinterpret_cast<uint8_t*>(ring.data()), used_);
    newest_ = (newest_ + capacity_ - oldest_) % capacity_;
  } else {
    newest_ = 0;
  }
  oldest_ = 0;
  writePos_ = used_ % capacity;
  ring_.swap(ring);
  capacity_ = capacity;
  RestartWalk();
  return TE_OK;
}

void HistoryBuffer::AddLine(int32_t cols, const char16_t* chars, const CellAttr* attrs, uint8_t lineAttr,
                            bool keepAttrs) {
  EncodeWaitingRows();
  AppendLine(cols, chars, attrs, lineAttr, keepAttrs);
}

void HistoryBuffer::TakeRow(int32_t cols, const char16_t* chars, const CellAttr* attrs, uint8_t lineAttr,
                            bool keepAttrs) {
  if (waitingCount_ == kWaitingRows) EncodeWaitingRowsNow();
  waiting_[waitingCount_++] = {chars, attrs, cols, lineAttr, keepAttrs};
}

void HistoryBuffer::EncodeWaitingRowsNow() {
  for (int32_t row = 0; row < waitingCount_; ++row) {
    const WaitingRow& waiting = waiting_[row];
    AppendLine(waiting.cols, waiting.chars, waiting.attrs, waiting.lineAttr, waiting.keepAttrs);
  }
  waitingCount_ = 0;
}

void HistoryBuffer::AppendLine(int32_t cols, const char16_t* chars, const CellAttr* attrs, uint8_t lineAttr,
                               bool keepAttrs) {
  if (cols <= 0 || cols > kMaxRecordCols || !chars || !attrs) return;
  PrefetchAhead();
  const size_t room = ql::history::MaxRecordWords(cols);
  // While the free bytes after the newest record hold the largest record
  // the row can make (a ring not yet full), the row is encoded in place.
  if (room * 2 <= std::min(capacity_ - used_, capacity_ - writePos_)) {
    uint16_t* record = ring_.data() + writePos_ / 2;
    const size_t words = ql::history::EncodeRow(chars, attrs, cols, lineAttr, keepAttrs, record);
    CommitRecord(static_cast<uint32_t>(words * 2));
    return;
  }
  // Otherwise (a full ring, the usual state of a long session) the oldest
  // records lie where the row goes, and only as many are dropped as its
  // record needs the room of: a plain row's record is measured first,
  // then written in place once they are dropped; other rows are encoded
  // into a buffer and copied in.
  bool oneAttribute = false;
  int32_t text = ql::history::kTextNotFound;
  if (cols >= ql::history::kPlainRowCells) {
    const size_t words = ql::history::MeasurePlainRow(chars, attrs, cols, keepAttrs, text, oneAttribute);
    const auto bytes = static_cast<uint32_t>(words * 2);
    if (words != 0 && bytes <= capacity_) {
      if (writePos_ + bytes <= capacity_) {
        MakeRoom(bytes);
        ql::history::WritePlainRow(chars, attrs, cols, lineAttr, keepAttrs, text, ring_.data() + writePos_ / 2);
        CommitRecord(bytes);
      } else {
        if (encodeBuffer_.size() < words) encodeBuffer_.resize(words);
        ql::history::WritePlainRow(chars, attrs, cols, lineAttr, keepAttrs, text, encodeBuffer_.data());
        AppendRecord(encodeBuffer_.data(), bytes);
      }
      return;
    }
  } else {
    oneAttribute = ql::history::IsOneAttribute(attrs, cols);
  }
  if (encodeBuffer_.size() < room) encodeBuffer_.resize(room);
  // The coded form is told what the plain one found of the run that ends
  // the row.
  size_t words = ql::history::EncodeCodedLine(chars, attrs, cols, lineAttr, keepAttrs, oneAttribute,
                                              encodeBuffer_.data(), text);
  if (words * 2 > capacity_ && keepAttrs)
    words = ql::history::EncodeCodedLine(chars, attrs, cols, lineAttr, false, oneAttribute, encodeBuffer_.data(), text);
  if (words * 2 > capacity_) return;
  AppendRecord(encodeBuffer_.data(), static_cast<uint32_t>(words * 2));
}

void HistoryBuffer::PrefetchAhead() const {
  // The ring is far larger than the processor's caches: the bytes the
  // records after this one go to (in a full ring the oldest records, read
  // as they are dropped, lie there too) are asked for a few records ahead,
  // so that writing them does not wait on memory.
  for (uint32_t line = 0; line < kPrefetchBytes; line += 64)
    __builtin_prefetch(Bytes() + Advanced(writePos_, kPrefetchDistance + line), 1);
}

void HistoryBuffer::DropOldest() {
  // Records start at even offsets of an even ring: a length word never
  // wraps.
  const uint16_t length = ring_[oldest_ / 2];
  oldest_ = Advanced(oldest_, length);
  used_ -= length;
  --lineCount_;
}

void HistoryBuffer::MakeRoom(uint32_t bytes) {
  // The free bytes run from writePos_ to oldest_; a full ring has none.
  // The oldest records are dropped as DropOldest does, kept in locals while
  // the loop runs.
  uint32_t oldest = oldest_;
  uint32_t used = used_;
  uint32_t lines = lineCount_;
  while (lines > 0 && capacity_ - used < bytes) {
    const uint16_t length = ring_[oldest / 2];
    oldest = Advanced(oldest, length);
    used -= length;
    --lines;
  }
  oldest_ = oldest;
  used_ = used;
  lineCount_ = lines;
}

void HistoryBuffer::AppendRecord(const uint16_t* words, uint32_t bytes) {
  MakeRoom(bytes);
  CopyIn(writePos_, reinterpret_cast<const uint8_t*>(words), bytes);
  CommitRecord(bytes);
}

void HistoryBuffer::CommitRecord(uint32_t bytes) {
  newest_ = writePos_;
  writePos_ = Advanced(writePos_, bytes);
  if (lineCount_ == 0) oldest_ = newest_;
  ++lineCount_;
  used_ += bytes;
  RestartWalk();
}

void HistoryBuffer::RestartWalk() {
  seekIndex_ = 0;
  seekOffset_ = newest_;
  cachedIndex_ = -1;
}

void HistoryBuffer::Clear() {
  // The rows that wait would only be dropped with the others.
  waitingCount_ = 0;
  lineCount_ = 0;
  used_ = 0;
  newest_ = oldest_ = writePos_ = 0;
  RestartWalk();
}

void HistoryBuffer::SeekTo(uint32_t index) {
  index = std::min(index, lineCount_ - 1);
  // Start from whichever known position lies nearest: where the walk
  // stands, the newest line or the oldest.
  const uint32_t fromSeek = index > seekIndex_ ? index - seekIndex_ : seekIndex_ - index;
  if (index < fromSeek) {
    seekIndex_ = 0;
    seekOffset_ = newest_;
  }
  if (lineCount_ - 1 - index < std::min(fromSeek, index)) {
    seekIndex_ = lineCount_ - 1;
    seekOffset_ = oldest_;
  }
  while (seekIndex_ < index) {
    seekOffset_ = (seekOffset_ + capacity_ - WordAt(seekOffset_ + capacity_ - 2)) % capacity_;
    ++seekIndex_;
  }
  while (seekIndex_ > index) {
    seekOffset_ = (seekOffset_ + WordAt(seekOffset_)) % capacity_;
    --seekIndex_;
  }
}

std::span<const uint16_t> HistoryBuffer::Fetch(int32_t row) {
  EncodeWaitingRows();
  if (row >= 0 || lineCount_ == 0) return {};
  const uint32_t index = std::min(static_cast<uint32_t>(-(static_cast<int64_t>(row) + 1)), lineCount_ - 1);
  if (cachedIndex_ != index) {
    SeekTo(index);
    const uint32_t bytes = WordAt(seekOffset_);
    decodeCache_.resize(bytes / 2);
    CopyOut(seekOffset_, reinterpret_cast<uint8_t*>(decodeCache_.data()), bytes);
    cachedIndex_ = index;
  }
  return decodeCache_;
}

void HistoryBuffer::ReadLine(int32_t row, char16_t* chars, CellAttr* attrs, int32_t count) {
  const std::span<const uint16_t> record = Fetch(row);
  if (!record.empty() && chars && attrs) ql::history::DecodeLine(record, chars, attrs, count);
}

uint8_t HistoryBuffer::LineFlags(int32_t row) { return ql::history::LineFlags(Fetch(row)); }

}  // namespace ql
