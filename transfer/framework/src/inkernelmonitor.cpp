#include "xfer/inkernelmonitor.h"

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "xfer/ftsession.h"
#include "xfer/sessionprotocol.h"
#include "xfer/statusrecord.h"

namespace ql::xfer {

InKernelMonitor::InKernelMonitor(SessionProtocol& protocol) : protocol_(protocol) { protocol_.AddMonitor(this); }

InKernelMonitor::~InKernelMonitor() { protocol_.RemoveMonitor(this); }

void InKernelMonitor::Send(const FtStatusRecord& record) {
  TKernelInterface& kernel = protocol_.Session().Kernel();
  kernel.Call(kernel.ExpQuillonMsg, TE_FAIL, kKernelMsgFtStatus, WPARAM{0}, reinterpret_cast<LPARAM>(&record));
}

void InKernelMonitor::LogLine(int /*kind*/, const std::u16string& text) { Send(TextStatus(kFtMessage, text)); }

void InKernelMonitor::SetSourceName(const std::u16string& name) { Send(NameStatus(name)); }

void InKernelMonitor::SetTargetName(const std::u16string& name) { Send(NameStatus(name)); }

void InKernelMonitor::FileReport(int kind, const XferFileStats& file) { Send(FileStatus(kind, file)); }

void InKernelMonitor::ReportError(const std::u16string& text) {
  Send(TextStatus(kFtErrorText, text));
  Send(StatusRecord(kFtEnded));
}

void InKernelMonitor::TransferComplete() { Send(StatusRecord(cancel_ ? kFtEnded : kFtCompleted)); }

}  // namespace ql::xfer
