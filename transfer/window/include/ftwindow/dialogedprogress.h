// The logic of the transfer window's progress dialog: each progress report
// compared with the last, and every changed value, the throughput (every 5
// seconds) and the remaining time handed to a setter. The clock is
// injectable, so that the timing needs no waiting in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "xfer/xfermonitor.h"
#include "xfer/xferstats.h"

namespace ql::xfer {

class SessionProtocol;

struct ProgressRows {
  bool size = true;
  bool bytes = true;
  bool blocksSent = false;
  bool blocksReceived = false;
  bool retries = false;
  bool throughput = true;
  bool duration = true;
  bool percent = true;
};

// "H:MM:SS" of a number of seconds.
std::u16string DurationText(uint32_t seconds);

class DialogedXferProgress : public XferMonitor {
 public:
  using Clock = std::function<int64_t()>;
  // Joins the protocol's monitors; `cancel` is the owner's cancel flag.
  DialogedXferProgress(SessionProtocol& protocol, XferMonitor& owner, const ProgressRows& rows, Clock clock = {});
  ~DialogedXferProgress() override;
  DialogedXferProgress(const DialogedXferProgress&) = delete;
  DialogedXferProgress& operator=(const DialogedXferProgress&) = delete;

  void LogLine(int /*kind*/, const std::u16string& /*text*/) override {}
  void Progress(const XferFileStats& file) override;
  void ReportError(const std::u16string& /*text*/) override {}
  void TransferComplete() override {}
  void RequestCancel() override { owner_.RequestCancel(); }
  bool CancelRequested() const override { return owner_.CancelRequested(); }

  virtual void Cancel() { owner_.RequestCancel(); }
  virtual void ShowDialog() {}
  virtual void SetFileSize(const std::u16string&) {}
  virtual void SetFileBytes(const std::u16string&) {}
  virtual void SetFileBlocksSent(uint64_t) {}
  virtual void SetFileBlocksReceived(uint64_t) {}
  virtual void SetFileRetries(uint64_t) {}
  virtual void SetFileThroughput(uint64_t) {}
  virtual void SetFileDuration(const std::u16string&) {}
  virtual void SetFilePercent(uint32_t) {}
  virtual void SetFileGauge(uint32_t) {}
  virtual void SetAllSize(const std::u16string&) {}
  virtual void SetAllBytes(const std::u16string&) {}
  virtual void SetAllBlocksSent(uint64_t) {}
  virtual void SetAllBlocksReceived(uint64_t) {}
  virtual void SetAllRetries(uint64_t) {}
  virtual void SetAllThroughput(uint64_t) {}
  virtual void SetAllDuration(const std::u16string&) {}
  virtual void SetAllPercent(uint32_t) {}
  virtual void SetAllGauge(uint32_t) {}

 protected:
  const ProgressRows rows_;

 private:
  SessionProtocol& protocol_;
  XferMonitor& owner_;
  Clock clock_;
  bool firstUpdate_ = true;
  int64_t lastRateTime_ = 0;
  int64_t lastDurationTime_ = 0;
  uint64_t rateSampleBytes_ = ~0ull;
  XferFileStats lastFile_{nullptr, u"", u"", false};
  XferTotals lastTotals_{nullptr};
};

}  // namespace ql::xfer
