// The protocol object's base: the file operations a protocol has not
// overridden, and the reports passed to every monitor.
#include "xfer/sessionprotocol.h"

#include "framework/kernelerrors.h"
#include "text/utf16.h"
#include "xfer/ftsession.h"
#include "xfer/xfermonitor.h"
#include "xfer/xferstats.h"

namespace ql::xfer {

SessionProtocol::SessionProtocol(TFtSession& session) : session_(session), startTime_(std::time(nullptr)) {}

int32_t SessionProtocol::SendFile(const std::u16string& /*localName*/, const std::u16string& /*remoteName*/,
                                  int32_t /*flag*/) {
  return TE_FAIL;
}

int32_t SessionProtocol::ReceiveFile(const std::u16string& /*remoteName*/, const std::u16string& /*localName*/,
                                     int32_t /*flag*/) {
  return TE_FAIL;
}

int32_t SessionProtocol::MessageCommand1(void* /*record*/) { return TE_FAIL; }
int32_t SessionProtocol::MessageCommand2(void* /*record*/) { return TE_FAIL; }
int32_t SessionProtocol::MessageCommand3(void* /*record*/) { return TE_FAIL; }

bool SessionProtocol::CheckRemoteExists(std::u16string& /*remoteName*/, int32_t /*policy*/) { return true; }

int32_t SessionProtocol::RefuseSource(const std::u16string& /*sourceName*/, int32_t /*flag*/) { return TE_OK; }

void SessionProtocol::LogLine(const std::u16string& text) {
  for (XferMonitor* monitor : monitors_) monitor->LogLine(1, text);
}

void SessionProtocol::SetSourceName(const std::u16string& name) {
  for (XferMonitor* monitor : monitors_) monitor->SetSourceName(name);
}

void SessionProtocol::SetTargetName(const std::u16string& name) {
  for (XferMonitor* monitor : monitors_) monitor->SetTargetName(name);
}

void SessionProtocol::ReportError(const std::u16string& text) {
  for (XferMonitor* monitor : monitors_) monitor->ReportError(text);
}

void SessionProtocol::TransferComplete() {
  for (XferMonitor* monitor : monitors_) monitor->TransferComplete();
}

void SessionProtocol::RequestCancel() {
  for (XferMonitor* monitor : monitors_) monitor->RequestCancel();
}

bool SessionProtocol::CancelRequested() const {
  for (const XferMonitor* monitor : monitors_) {
    if (monitor->CancelRequested()) return true;
  }
  return false;
}

void SessionProtocol::Progress(const XferFileStats& file) {
  for (XferMonitor* monitor : monitors_) monitor->Progress(file);
}

void SessionProtocol::AddBytes(uint64_t n) {
  if (currentFile_) currentFile_->AddBytes(n);
}

void SessionProtocol::ReportBytes(uint64_t n) {
  if (currentFile_) currentFile_->SetBytes(n);
}

void SessionProtocol::CountBlockSent() {
  if (currentFile_) currentFile_->CountBlockSent();
}

void SessionProtocol::CountBlockReceived() {
  if (currentFile_) currentFile_->CountBlockReceived();
}

void SessionProtocol::CountRetry() {
  if (currentFile_) currentFile_->CountRetry();
}

void SessionProtocol::NotifyProgress() {
  if (currentFile_) currentFile_->NotifyProgress();
}

void SessionProtocol::ShowWarning(const std::u16string& text) {
  session_.ShowBox(ql::Utf8ToUtf16(session_.ProtocolName()) + u" " + Translate("ft_cpp_388", u"File Transfer"), text,
                   false);
}

std::u16string SessionProtocol::Translate(const char* key, const char16_t* text) const {
  return session_.Translate(key, text);
}

}  // namespace ql::xfer
