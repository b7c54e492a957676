#include "xfer/xferstats.h"

#include <sys/stat.h>

#include "text/utf16.h"
#include "xfer/ftsession.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

void XferTotals::Reset() { *this = XferTotals(owner); }

XferFileStats::XferFileStats(XferTotals* totals, std::u16string localName, std::u16string remoteName, bool sending)
    : sending(sending), localName(std::move(localName)), remoteName(std::move(remoteName)), totals(totals) {
  if (totals) ++totals->fileCount;
}

void XferFileStats::SetSize(uint64_t n) {
  size = n;
  if (totals) totals->totalSize += n;
}

void XferFileStats::TakeLocalSize() {
  if (!sending) return;
  struct stat info;
  const bool known = ::stat(ql::Utf16ToUtf8(localName).c_str(), &info) == 0;
  SetSize(known ? static_cast<uint64_t>(info.st_size) : 0);
}

void XferFileStats::TakeRemoteSize() {
  if (!totals || !totals->owner) return;
  SetSize(totals->owner->RemoteFileSize(remoteName));
}

void XferFileStats::AddBytes(uint64_t n) {
  bytesDone += n;
  if (totals) totals->bytesDone += n;
  NotifyProgress();
}

void XferFileStats::SetBytes(uint64_t n) {
  if (totals) totals->bytesDone = totals->bytesDone + n - bytesDone;
  bytesDone = n;
  NotifyProgress();
}

void XferFileStats::CountBlockSent() {
  ++blocksSent;
  if (totals) ++totals->blocksSent;
}

void XferFileStats::CountBlockReceived() {
  ++blocksReceived;
  if (totals) ++totals->blocksReceived;
}

void XferFileStats::CountRetry() {
  ++retries;
  if (totals) ++totals->retries;
}

void XferFileStats::FileSucceeded() {
  if (totals) ++totals->filesSucceeded;
  NotifyProgress();
}

void XferFileStats::FileFailed() {
  if (totals) ++totals->filesFailed;
  NotifyProgress();
}

void XferFileStats::NotifyProgress() {
  if (!totals || !totals->owner) return;
  if (SessionProtocol* protocol = totals->owner->CurrentProtocol()) protocol->Progress(*this);
}

void XferFileStats::NotifyNames() {
  if (!totals || !totals->owner) return;
  SessionProtocol* protocol = totals->owner->CurrentProtocol();
  if (!protocol) return;
  protocol->SetSourceName(SourceName());
  protocol->SetTargetName(TargetName());
  protocol->Progress(*this);
}

}  // namespace ql::xfer
