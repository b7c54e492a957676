// The scroll-back history: a byte ring of line records (historyrecord.h),
// the oldest overwritten in place when a new line needs their room. Lines
// are numbered from the newest (index 0); display row r < 0 is index -r - 1.
// Reading walks record by record from where the last read stood, and keeps
// the last record read, so that consecutive rows cost one step each.
//
// Rows may also wait to be encoded: a caller that keeps a row's cells
// unchanged where they are (the screen image's spare storage rows) hands
// the row over with TakeRow, and the history encodes the rows that wait,
// oldest first, before anything reads or changes it, or when a batch is
// full. What any reader sees is what encoding each row as it came would
// have made; encoding a batch at a time keeps the encoder's code and
// branches warm from row to row.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "display/historyrecord.h"

namespace ql {

class HistoryBuffer {
 public:
  static constexpr uint32_t kMinCapacity = 4096;
  // The largest ring: the largest history size the settings offer (20 MB).
  static constexpr uint32_t kMaxCapacity = 20480 * 1024;
  // Widest row a record's 16-bit length can hold in the worst case.
  static constexpr int32_t kMaxRecordCols = ql::history::kMaxCols;
  // The most rows that wait to be encoded.
  static constexpr int32_t kWaitingRows = 32;

  HistoryBuffer();

  // Gives the ring a new size (at least kMinCapacity, rounded up to even,
  // at most kMaxCapacity), dropping the oldest lines that no longer fit and
  // keeping the others in order. 0, or TE_FAIL when the memory cannot be
  // had (the ring is then unchanged).
  int32_t SetCapacity(uint32_t bytes);

  // Encodes a row of `cols` cells and appends it. A row whose record with
  // attributes would not fit the whole ring is kept without them; a row
  // wider than kMaxRecordCols, or that does not fit even so, is not kept.
  void AddLine(int32_t cols, const char16_t* chars, const CellAttr* attrs, uint8_t lineAttr, bool keepAttrs);
  // A row to add as AddLine adds it, whose cells the caller leaves where
  // they are, unchanged, until WaitingRows() is 0 again (the rows that
  // waited are then encoded). A full batch is encoded first.
  void TakeRow(int32_t cols, const char16_t* chars, const CellAttr* attrs, uint8_t lineAttr, bool keepAttrs);
  int32_t WaitingRows() const { return waitingCount_; }
  void EncodeWaitingRows() {
    if (waitingCount_ > 0) EncodeWaitingRowsNow();
  }
  // Decodes the line of display row `row` (< 0) into `count` cells. A row
  // beyond the oldest line reads the oldest line; with no lines, or for a
  // row of 0 or more, nothing is written.
  void ReadLine(int32_t row, char16_t* chars, CellAttr* attrs, int32_t count);
  // The low byte of the line's flags: its line attribute, with
  // kLineNoAttributes when it was stored without attributes; 0 when there
  // is no such line.
  uint8_t LineFlags(int32_t row);

  uint32_t LineCount() {
    EncodeWaitingRows();
    return lineCount_;
  }
  uint32_t Capacity() const { return capacity_; }
  // The sum of the lengths of the stored records.
  uint32_t UsedBytes() {
    EncodeWaitingRows();
    return used_;
  }
  void Clear();

  // The history file: a 24-byte header and the records from the oldest to
  // the newest. Saving replaces the file atomically: 0, TE_HIST_OPENFAIL
  // when it cannot be created, TE_HIST_WRITEFAIL when writing failed.
  int32_t SaveFile(const std::u16string& path);
  // Loading a file that cannot be opened (a missing one, say) changes
  // nothing and answers 0. A file whose header or records are not sound is
  // refused whole with TE_HIST_INVALID (TE_HIST_WRONGVER for another
  // version), TE_MEMORY_ALLOC_FAIL when the ring cannot grow to hold it.
  int32_t LoadFile(const std::u16string& path);

  // The file's bytes, and the same check and load from bytes in memory.
  std::string FileImage();
  int32_t LoadImage(std::span<const uint8_t> image);

 private:
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(ring_.data()); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(ring_.data()); }
  uint16_t WordAt(uint32_t offset) const;
  // The ring offset `bytes` (at most the capacity) after `offset`.
  uint32_t Advanced(uint32_t offset, uint32_t bytes) const {
    const uint32_t to = offset + bytes;
    return to >= capacity_ ? to - capacity_ : to;
  }
  // How far ahead of the newest record's end, and over how many bytes, the
  // ring is asked into the caches before each row (about a row of 80
  // cells' record, a few records ahead).
  static constexpr uint32_t kPrefetchDistance = 1024;
  static constexpr uint32_t kPrefetchBytes = 192;
  void PrefetchAhead() const;
  void CopyIn(uint32_t offset, const uint8_t* bytes, uint32_t count);
  void CopyOut(uint32_t offset, uint8_t* bytes, uint32_t count) const;
  // Drops the oldest records until the free bytes after the newest hold
  // `bytes` (at most the capacity).
  void MakeRoom(uint32_t bytes);
  void AppendRecord(const uint16_t* words, uint32_t bytes);
  // Makes the `bytes` written at writePos_ the newest record.
  void CommitRecord(uint32_t bytes);
  void DropOldest();
  // Moves the walking position to line `index` (at most the oldest).
  void SeekTo(uint32_t index);
  // The record of display row `row`, read into the cache; empty when there
  // is no such line.
  std::span<const uint16_t> Fetch(int32_t row);
  void RestartWalk();
  // AddLine's encoding and appending, the rows that wait left as they are.
  void AppendLine(int32_t cols, const char16_t* chars, const CellAttr* attrs, uint8_t lineAttr, bool keepAttrs);
  void EncodeWaitingRowsNow();

  // A row handed over with TakeRow.
  struct WaitingRow {
    const char16_t* chars = nullptr;
    const CellAttr* attrs = nullptr;
    int32_t cols = 0;
    uint8_t lineAttr = 0;
    bool keepAttrs = false;
  };

  // The ring's words; offsets into it count bytes, always even.
  std::vector<uint16_t> ring_;
  uint32_t capacity_ = 0;
  uint32_t lineCount_ = 0;
  uint32_t used_ = 0;
  uint32_t newest_ = 0;
  uint32_t oldest_ = 0;
  uint32_t writePos_ = 0;
  uint32_t seekIndex_ = 0;
  uint32_t seekOffset_ = 0;
  std::vector<uint16_t> decodeCache_;
  int64_t cachedIndex_ = -1;
  std::vector<uint16_t> encodeBuffer_;
  std::array<WaitingRow, kWaitingRows> waiting_{};
  int32_t waitingCount_ = 0;
};

}  // namespace ql
