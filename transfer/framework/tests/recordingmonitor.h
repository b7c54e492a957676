// A progress monitor that keeps what the protocol reported, for the tests.
#pragma once

#include <string>
#include <vector>

#include "xfer/xfermonitor.h"

namespace ql::xfer::test {

class RecordingMonitor : public XferMonitor {
 public:
  void LogLine(int /*kind*/, const std::u16string& text) override { lines.push_back(text); }
  void SetSourceName(const std::u16string& name) override { lines.push_back(u"source " + name); }
  void SetTargetName(const std::u16string& name) override { lines.push_back(u"target " + name); }
  void ReportError(const std::u16string& text) override { lines.push_back(u"error " + text); }
  void TransferComplete() override { lines.push_back(u"complete"); }
  void RequestCancel() override { cancelled = true; }
  bool CancelRequested() const override { return cancelled; }

  std::vector<std::u16string> lines;
  bool cancelled = false;
};

}  // namespace ql::xfer::test
