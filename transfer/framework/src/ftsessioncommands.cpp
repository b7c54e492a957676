// The transfer commands: the interactive transfer, receive and send without
// the window, and the commands the module does not offer. Each holds the
// kernel's per-session transfer flag while it runs.
#include <string>

#include "api/filetransfermessages.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"
#include "xfer/ftsession.h"
#include "xfer/inkernelmonitor.h"
#include "xfer/sessionprotocol.h"
#include "xfer/transferwindow.h"
#include "xfer/windowrunner.h"

namespace ql::xfer {

namespace {

// Puts the message-box switch back when the command ends.
class MessageBoxesOff {
 public:
  explicit MessageBoxesOff(TFtSession& session)
      : session_(session), previous_(session.MessageBoxesEnabled() ? 1 : 0) {
    session_.EnableMsgBox(0);
  }
  ~MessageBoxesOff() { session_.EnableMsgBox(previous_); }
  MessageBoxesOff(const MessageBoxesOff&) = delete;
  MessageBoxesOff& operator=(const MessageBoxesOff&) = delete;

 private:
  TFtSession& session_;
  int32_t previous_;
};

}  // namespace

int32_t TFtSession::Manual() {
  if (busy_) {
    ShowError(Translate("ft_cpp_2214", u"File transfer already busy!"));
    return TE_FTBUSY;
  }
  if (HostReady() != TE_OK) return TE_OK;
  if (!AcquireTransfer()) return TE_OK;
  int32_t result = TE_OK;
  if (HostReadyForTransfer(true)) {
    result = OpenWindow({}, {}, 0);
  } else {
    const std::u16string text =
        Translate("ft_cpp_2231", u"File transfer cannot start - host is not ready");
    ErrorPostRecord record{.Size = sizeof(ErrorPostRecord), .errorId = TE_FAIL, .text = text.c_str(),
                           .intParam = 0, .level = 2};
    KernelMessage(kKernelMsgPostError, 0, reinterpret_cast<LPARAM>(&record));
  }
  ReleaseTransfer();
  return result;
}

int32_t TFtSession::OpenWindow(const std::u16string& localName, const std::u16string& remoteName, int32_t openMode) {
  // A module without windows has nothing to open.
  if (!windows_) return TE_OK;
  if (windows_->RunTransferWindow(HostWindow(), *this, localName, remoteName, openMode) == TE_OK) return TE_OK;
  const std::u16string text =
      Translate("ft_cpp_nodisplay", u"File transfer window cannot open - there is no display");
  ErrorPostRecord record{.Size = sizeof(ErrorPostRecord), .errorId = TE_FAIL, .text = text.c_str(),
                         .intParam = 0, .level = 2};
  KernelMessage(kKernelMsgPostError, 0, reinterpret_cast<LPARAM>(&record));
  return TE_FAIL;
}

int32_t TFtSession::CmdGet(const char16_t* remoteName, const char16_t* localName) {
  return TransferCommand(false, localName, remoteName);
}

int32_t TFtSession::CmdSend(const char16_t* localName, const char16_t* remoteName) {
  return TransferCommand(true, localName, remoteName);
}

int32_t TFtSession::TransferCommand(bool send, const char16_t* localName, const char16_t* remoteName) {
  if (busy_) return TE_FTBUSY;
  if (!AcquireTransfer()) return TE_FTBUSY;
  int32_t result = TE_OK;
  {
    MessageBoxesOff boxesOff(*this);
    if (!HostReadyForTransfer(false)) {
      result = TE_HOST_NOT_READY;
    } else if (NameMissing(!send, localName, remoteName)) {
      // The user picks the missing name in the window.
      result = OpenWindow(std::u16string(ql::View(localName)), std::u16string(ql::View(remoteName)), send ? 1 : 2);
    } else {
      result = RunInKernel(send, localName, remoteName);
    }
    KernelMessage(kKernelMsgFileTransfer, 0, static_cast<LPARAM>(result));
  }
  ReleaseTransfer();
  return result;
}

int32_t TFtSession::RunInKernel(bool send, const char16_t* localName, const char16_t* remoteName) {
  SetBusy(true);
  ProtocolScope scope(*this);
  SessionProtocol* protocol = &scope.Protocol();
  KernelMessage(kKernelMsgFileTransfer, 1, 0);
  // Every report of the protocol goes to the kernel; the monitor ends
  // before the kernel hears that the transfer has ended.
  InKernelMonitor monitor(*protocol);
  std::u16string local(ql::View(localName));
  ResolveLocalPath(local);
  const std::u16string remote(ql::View(remoteName));
  // A source that cannot be sent is refused before the protocol prepares
  // (an FTP protocol logs on then), so that its own cause is what shows.
  int32_t result = send ? protocol->RefuseSource(local, 1) : TE_OK;
  if (result == TE_OK) {
    protocol->Prepare();
    if (send) {
      protocol->BeforeFile();
      result = protocol->SendFile(local, remote, 0);
    } else {
      result = protocol->ReceiveFile(remote, local, 0);
    }
  }
  SetBusy(false);
  return result;
}

TFtSession::ProtocolScope::ProtocolScope(TFtSession& session)
    : session_(session), protocol_(session.NewProtocol()), previous_(session.currentProtocol_) {
  session_.currentProtocol_ = protocol_.get();
}

TFtSession::ProtocolScope::~ProtocolScope() { session_.currentProtocol_ = previous_; }

TFtSession::FilenameConsumer::FilenameConsumer(TFtSession& session)
    : session_(session), previous_(session.consumerTop_) {
  session_.consumerTop_ = this;
}

TFtSession::FilenameConsumer::~FilenameConsumer() { session_.consumerTop_ = previous_; }

void TFtSession::RefreshRemote(TransferWindow& window) {
  if (window.RemotePageIndex() != 0) return;
  std::vector<FileListEntry> rows;
  RepopulateRemoteList(rows);
  window.ShowRemoteList(std::move(rows));
}

int32_t TFtSession::UnsupportedCommand() {
  if (AcquireTransfer()) {
    NewProtocol();
    ReleaseTransfer();
  }
  return TE_FTBUSY;
}

int32_t TFtSession::CmdDir() { return UnsupportedCommand(); }
int32_t TFtSession::CmdRemoteTerm() { return UnsupportedCommand(); }
int32_t TFtSession::CmdServerTerm() { return UnsupportedCommand(); }

int32_t TFtSession::CmdServerStart() {
  std::unique_ptr<SessionProtocol> held = NewProtocol();
  return UnsupportedCommand();
}

int32_t TFtSession::ProtocolCommand(uint32_t id, void* record) {
  if (!AcquireTransfer()) return TE_FTBUSY;
  std::unique_ptr<SessionProtocol> protocol = NewProtocol();
  int32_t result;
  switch (id) {
    case kFtMsgProtocolCommand1: result = protocol->MessageCommand1(record); break;
    case kFtMsgProtocolCommand2: result = protocol->MessageCommand2(record); break;
    default: result = protocol->MessageCommand3(record); break;
  }
  protocol.reset();
  ReleaseTransfer();
  return result;
}

}  // namespace ql::xfer
