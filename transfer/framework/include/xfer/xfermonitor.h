// What a transfer's progress monitor receives from the protocol object: the
// log lines, the names, the errors, the end and the cancel request. The
// monitors of the window, the progress dialog and the kernel report each of
// these their own way.
#pragma once

#include <string>

namespace ql::xfer {

class XferFileStats;

class XferMonitor {
 public:
  virtual ~XferMonitor() = default;

  // A line of the transfer log; `kind` 1 is the protocol's own.
  virtual void LogLine(int kind, const std::u16string& text) = 0;
  virtual void SetSourceName(const std::u16string& name) = 0;
  virtual void SetTargetName(const std::u16string& name) = 0;
  // The file's record or its totals changed.
  virtual void Progress(const XferFileStats& /*file*/) {}
  // A report of the file's record of the kind given.
  virtual void FileReport(int /*kind*/, const XferFileStats& /*file*/) {}
  virtual void ReportError(const std::u16string& text) = 0;
  virtual void TransferComplete() = 0;
  virtual void RequestCancel() = 0;
  virtual bool CancelRequested() const = 0;
};

}  // namespace ql::xfer
