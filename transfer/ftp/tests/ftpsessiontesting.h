// The FTP session in its own process, with no kernel behind it (every
// kernel call fails, so texts stay English and kernel variables cannot be
// read), a protocol object made current as a transfer or the window makes
// one, and a monitor that keeps every report.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ftp/ftpsession.h"
#include "text/utf16.h"
#include "xfer/sessionprotocol.h"
#include "xfer/xfermonitor.h"

namespace ql::xfer {

// Rows as the failures of the tests show them.
inline void PrintTo(const FileListEntry& row, std::ostream* out) {
  *out << (row.kind == FileListEntry::kFolder ? "folder " : "file ") << ql::Utf16ToUtf8(row.name) << " | "
       << ql::Utf16ToUtf8(row.size) << " | " << ql::Utf16ToUtf8(row.date) << " | " << ql::Utf16ToUtf8(row.permissions);
}

}  // namespace ql::xfer

namespace ql::xfer::test {

class LogMonitor : public XferMonitor {
 public:
  void LogLine(int /*kind*/, const std::u16string& text) override { lines.push_back(ql::Utf16ToUtf8(text)); }
  void SetSourceName(const std::u16string& name) override { lines.push_back("source " + ql::Utf16ToUtf8(name)); }
  void SetTargetName(const std::u16string& name) override { lines.push_back("target " + ql::Utf16ToUtf8(name)); }
  void ReportError(const std::u16string& text) override { lines.push_back("error " + ql::Utf16ToUtf8(text)); }
  void TransferComplete() override { lines.push_back("complete"); }
  void RequestCancel() override { cancelled = true; }
  bool CancelRequested() const override { return cancelled; }

  // Whether a line equals the text, and whether one begins with it.
  bool Has(const std::string& text) const {
    for (const std::string& line : lines)
      if (line == text) return true;
    return false;
  }
  bool HasStart(const std::string& start) const {
    for (const std::string& line : lines)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }
  int Count(const std::string& text) const {
    int count = 0;
    for (const std::string& line : lines) count += line == text;
    return count;
  }
  std::string Joined() const {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  std::vector<std::string> lines;
  bool cancelled = false;
};

class FtpSessionFixture {
 public:
  FtpSessionFixture() : scope_(std::make_unique<TFtSession::ProtocolScope>(session)) {
    scope_->Protocol().AddMonitor(&monitor);
  }
  ~FtpSessionFixture() { scope_->Protocol().RemoveMonitor(&monitor); }

  SessionProtocol& Protocol() { return scope_->Protocol(); }
  // Runs a command line as the command box runs it.
  void Command(const std::u16string& line) {
    session.SetCommandActive(true);
    session.RunCommand(line);
    session.SetCommandActive(false);
  }
  void Connect(const std::string& host, int port, const std::string& user, const std::string& password) {
    TFProperties& p = session.Properties();
    p.address = ql::Utf8ToUtf16(host);
    p.port = port;
    p.username = ql::Utf8ToUtf16(user);
    p.password = ql::Utf8ToUtf16(password);
    Protocol().Prepare();
  }

  xfer_FTP session{nullptr, nullptr};
  LogMonitor monitor;

 private:
  std::unique_ptr<TFtSession::ProtocolScope> scope_;
};

}  // namespace ql::xfer::test
