// The numbered module messages of FtMessage: the property messages over the
// module's property sets, the version, the transfer commands and cancel.
#include <array>
#include <string_view>

#include "api/filetransfermessages.h"
#include "api/modulemessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertyset.h"
#include "kernelbinding/propertymessages.h"
#include "xfer/ftsession.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

namespace {

constexpr std::u16string_view kVersionText = u"4.8.1.3848";
constexpr int32_t kModuleNumber = 1289;

// The command records' size check: the result is written only for a record
// of the right size.
template <typename Command>
int32_t RunCommandRecord(void* record, Command command) {
  if (!record) return TE_INVALID_PARAM;
  auto* request = static_cast<FtCommandRecord*>(record);
  if (request->size != sizeof(FtCommandRecord)) return TE_WRONGSIZE;
  request->result = command(*request);
  return TE_OK;
}

}  // namespace

int32_t TFtSession::Message(uint32_t id, WPARAM argument, void* record) {
  int32_t handled = PreviewMessage(id, argument, record);
  if (handled != TE_UNKNOWN_MSG) return handled;
  handled = HandleMessage(id, argument, record);
  if (handled != TE_UNKNOWN_MSG) return handled;

  if (IsPropertyMessage(id)) return PropertyMessage(id, record);
  switch (id) {
    case kFtMsgVersion: {
      if (!record) return TE_INVALID_PARAM;
      if (kVersionText.size() >= argument) return TE_BUFFTOOSMALL;
      auto* buffer = static_cast<char16_t*>(record);
      kVersionText.copy(buffer, kVersionText.size());
      buffer[kVersionText.size()] = 0;
      return TE_OK;
    }
    case kFtMsgModuleNumber:
      if (!record) return TE_INVALID_PARAM;
      *static_cast<int32_t*>(record) = kModuleNumber;
      return TE_OK;
    case kFtMsgCancel:
      if (currentProtocol_) currentProtocol_->RequestCancel();
      return TE_OK;
    case kFtMsgFileTransfer: return RunCommandRecord(record, [this](const FtCommandRecord&) { return Manual(); });
    case kFtMsgCmdGet:
      return RunCommandRecord(record, [this](const FtCommandRecord& r) { return CmdGet(r.remoteFile, r.localFile); });
    case kFtMsgCmdSend:
      return RunCommandRecord(record, [this](const FtCommandRecord& r) { return CmdSend(r.localFile, r.remoteFile); });
    case kFtMsgCmdNotImplemented: return TE_NOTIMPLEMENTED;
    case kFtMsgCmdDir: return RunCommandRecord(record, [this](const FtCommandRecord&) { return CmdDir(); });
    case kFtMsgCmdRemoteTerm: return RunCommandRecord(record, [this](const FtCommandRecord&) { return CmdRemoteTerm(); });
    case kFtMsgCmdServerStart:
      return RunCommandRecord(record, [this](const FtCommandRecord&) { return CmdServerStart(); });
    case kFtMsgCmdServerTerm: return RunCommandRecord(record, [this](const FtCommandRecord&) { return CmdServerTerm(); });
    case kFtMsgProtocolCommand1:
    case kFtMsgProtocolCommand2:
    case kFtMsgProtocolCommand3: return ProtocolCommand(id, record);
    case kFtMsgNoConnectButton: return NoConnectButton(0) ? TE_OK : 2;
    default: return TE_UNKNOWN_MSG;
  }
}

int32_t TFtSession::PropertyMessage(uint32_t id, void* record) {
  const int32_t result = AnswerPropertyMessage(propertySets_, id, record);
  if (id != kModuleMsgPropSetStrings || result != TE_OK) return result;
  // The kernel's session properties follow the module's.
  for (const char16_t* name : {u"FileTransferDir", u"FileTransferDirAlias"}) {
    const std::u16string value = ReadSetting(name);
    kernel_.Call(kernel_.ExpPropSetValueW, TE_FAIL, name, kPropWideText, static_cast<const void*>(value.c_str()));
  }
  return TE_OK;
}

}  // namespace ql::xfer
