// The monitor of a transfer a host program drives without the window: for
// the time of one command it observes the session's protocol object and
// hands each report to the kernel as a status record (kernel message 119),
// which the kernel raises as event 49 for the host.
#pragma once

#include <string>

#include "api/records.h"
#include "xfer/xfermonitor.h"

namespace ql::xfer {

class SessionProtocol;

class InKernelMonitor final : public XferMonitor {
 public:
  // Joins the protocol's monitors; leaves them again when it ends.
  explicit InKernelMonitor(SessionProtocol& protocol);
  ~InKernelMonitor() override;
  InKernelMonitor(const InKernelMonitor&) = delete;
  InKernelMonitor& operator=(const InKernelMonitor&) = delete;

  void LogLine(int kind, const std::u16string& text) override;
  void SetSourceName(const std::u16string& name) override;
  void SetTargetName(const std::u16string& name) override;
  // A progress report of the file's record.
  void Progress(const XferFileStats& file) override { FileReport(kFtProgress, file); }
  void FileReport(int kind, const XferFileStats& file) override;
  // The error text, then the summary of an ended transfer.
  void ReportError(const std::u16string& text) override;
  // The summary: ended after a cancel request, else completed.
  void TransferComplete() override;
  void RequestCancel() override { cancel_ = true; }
  bool CancelRequested() const override { return cancel_; }

 private:
  void Send(const FtStatusRecord& record);

  SessionProtocol& protocol_;
  bool cancel_ = false;
};

}  // namespace ql::xfer
