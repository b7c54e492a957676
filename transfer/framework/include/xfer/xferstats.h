// The progress records of a batch of transfers: one XferFileStats per file
// (names, direction, size, bytes done, blocks, retries) and the batch's
// XferTotals, which every change of a file's record also updates.
#pragma once

#include <cstdint>
#include <string>

namespace ql::xfer {

class TFtSession;

struct XferTotals {
  explicit XferTotals(TFtSession* owner) : owner(owner) {}
  // Every field but the owner back to zero.
  void Reset();
  uint64_t FilesDone() const { return filesSucceeded + filesSkipped + filesFailed; }

  TFtSession* owner;
  // All ones: the size is not known.
  uint64_t totalSize = 0;
  uint64_t bytesDone = 0;
  uint64_t blocksSent = 0;
  uint64_t blocksReceived = 0;
  uint64_t retries = 0;
  uint64_t fileCount = 0;
  uint64_t filesSucceeded = 0;
  uint64_t filesSkipped = 0;
  uint64_t filesFailed = 0;
};

class XferFileStats {
 public:
  // Counts itself into the totals' files when it has totals.
  XferFileStats(XferTotals* totals, std::u16string localName, std::u16string remoteName, bool sending);

  // The file read (the local one when sending) and the file written.
  const std::u16string& SourceName() const { return sending ? localName : remoteName; }
  const std::u16string& TargetName() const { return sending ? remoteName : localName; }

  void SetSize(uint64_t n);
  // When sending: the size of the local file (0 when it cannot be read).
  void TakeLocalSize();
  // With totals: the size the owner session's server gives for the remote
  // file.
  void TakeRemoteSize();
  void AddBytes(uint64_t n);
  // The bytes done so far; the totals move by the difference, down too.
  void SetBytes(uint64_t n);
  void CountBlockSent();
  void CountBlockReceived();
  void CountRetry();
  void FileSucceeded();
  void FileFailed();
  // Progress (this record) to every monitor of the owner session's current
  // protocol object.
  void NotifyProgress();
  // The source and target names, then Progress, to the same monitors.
  void NotifyNames();

  bool sending;
  std::u16string localName;
  std::u16string remoteName;
  XferTotals* totals;
  uint64_t size = 0;
  uint64_t bytesDone = 0;
  uint64_t blocksSent = 0;
  uint64_t blocksReceived = 0;
  uint64_t retries = 0;
};

}  // namespace ql::xfer
