#include "ftwindow/dialogedprogress.h"

#include <chrono>
#include <cstdio>

#include "text/utf16.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

namespace {

int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::u16string Decimal(uint64_t value) { return ql::Utf8ToUtf16(std::to_string(static_cast<int64_t>(value))); }

uint32_t Capped(uint64_t percent) { return static_cast<uint32_t>(percent); }

}  // namespace

std::u16string DurationText(uint32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
  return ql::Utf8ToUtf16(text);
}

DialogedXferProgress::DialogedXferProgress(SessionProtocol& protocol, XferMonitor& owner, const ProgressRows& rows,
                                           Clock clock)
    : rows_(rows), protocol_(protocol), owner_(owner), clock_(clock ? std::move(clock) : Clock(SecondsNow)) {
  protocol_.AddMonitor(this);
}

DialogedXferProgress::~DialogedXferProgress() { protocol_.RemoveMonitor(this); }

void DialogedXferProgress::Progress(const XferFileStats& file) {
  if (!file.totals) return;
  const XferTotals& totals = *file.totals;
  const int64_t now = clock_();
  const bool several = totals.fileCount > 1;
  if (firstUpdate_) {
    firstUpdate_ = false;
    protocol_.SetThroughput(0);
    rateSampleBytes_ = 0;
    lastRateTime_ = lastDurationTime_ = now;
  }
  if (rows_.size && file.size != lastFile_.size) {
    SetFileSize(Decimal(file.size));
    if (several) SetAllSize(Decimal(totals.totalSize));
  }
  if (file.bytesDone != lastFile_.bytesDone) {
    if (rows_.bytes) {
      SetFileBytes(Decimal(file.bytesDone));
      if (several) SetAllBytes(Decimal(totals.bytesDone));
    }
    if (rows_.percent && file.size != 0) {
      const uint32_t percent = Capped(file.bytesDone * 100 / file.size);
      SetFilePercent(percent);
      SetFileGauge(percent);
    }
  }
  if (file.blocksReceived != lastFile_.blocksReceived && rows_.blocksReceived) {
    SetFileBlocksReceived(file.blocksReceived);
    if (several) SetAllBlocksReceived(totals.blocksReceived);
  }
  if (file.blocksSent != lastFile_.blocksSent && rows_.blocksSent) {
    SetFileBlocksSent(file.blocksSent);
    if (several) SetAllBlocksSent(totals.blocksSent);
  }
  if (file.retries != lastFile_.retries && rows_.retries) {
    SetFileRetries(file.retries);
    if (several) SetAllRetries(totals.retries);
  }
  if (several && totals.FilesDone() != lastTotals_.FilesDone() && totals.fileCount != 0) {
    const uint32_t percent = Capped(totals.FilesDone() * 100 / totals.fileCount);
    SetAllPercent(percent);
    SetAllGauge(percent);
  }
  if (now >= lastRateTime_ + 5) {
    const uint64_t rate = (totals.bytesDone - rateSampleBytes_) / static_cast<uint64_t>(now - lastRateTime_);
    protocol_.SetThroughput(static_cast<uint32_t>(rate));
    SetFileThroughput(protocol_.Throughput());
    if (several) SetAllThroughput(protocol_.Throughput());
    lastRateTime_ = now;
    rateSampleBytes_ = totals.bytesDone;
  }
  const uint32_t throughput = protocol_.Throughput();
  if (totals.totalSize != ~0ull && now > lastDurationTime_ && throughput > 0) {
    if (totals.bytesDone > totals.totalSize) {
      SetFileDuration(u"");
      SetAllDuration(u"");
    } else {
      SetFileDuration(DurationText(static_cast<uint32_t>((file.size - file.bytesDone) / throughput)));
      if (several)
        SetAllDuration(DurationText(static_cast<uint32_t>((totals.totalSize - totals.bytesDone) / throughput)));
    }
    lastDurationTime_ = now;
  }
  lastFile_ = file;
  lastTotals_ = totals;
  ShowDialog();
}

}  // namespace ql::xfer
