// Numbered messages from hosts and modules: ids from 0x1000 go to the
// session's modules by range, the kernel's own ids below to the handler
// table, the display and the session. A message that reads or writes
// through lParam answers 20 when it is null, unless a null pointer only
// means "no output".
#include <string>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "runtime/kernellanguage.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Message 111 copies at most this many characters and a terminator.
constexpr size_t kDirectoryUnits = 260;

}  // namespace

int64_t TSession::ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  if (id >= kFirstFileTransferMessage) {
    FXferLink& link = FileTransfer();
    return link.FtMessage ? link.FtMessage(link.Handle, id, wParam, lParam) : TE_NOMODULE;
  }
  if (id >= kFirstEmulationMessage) {
    EmulLink& link = Emulation();
    return link.EmMessage ? link.EmMessage(link.Handle, id, wParam, lParam) : TE_NOMODULE;
  }
  if (id >= kFirstCommsMessage) {
    CommsLink& link = Comms();
    return link.CmMessage ? link.CmMessage(link.Handle, id, wParam, lParam) : TE_NOMODULE;
  }
  const LRESULT handled = messageHandlers_->Dispatch(id, wParam, reinterpret_cast<void*>(lParam));
  if (handled != TMessageHandlers::kNotHandled) return handled;
  return KernelMessage(id, wParam, lParam);
}

int64_t TSession::KernelMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  if (TDisplay::HandlesMessage(id)) return display_->HandleMessage(id, wParam, lParam);
  switch (id) {
    case kKernelMsgConnectionState:
      SetConnectionState(static_cast<int32_t>(wParam), (lParam & 0xFFFF) != 0);
      return TE_OK;
    case kKernelMsgEmulationReset:
      return EmReset(wParam);
    case kKernelMsgChangeEmulation: {
      const auto* name = reinterpret_cast<const char16_t*>(lParam);
      if (!name) return TE_INVALID_PARAM;
      pendingEmulation_ = name;
      return TE_OK;
    }
    case kKernelMsgSuspendCommsInput:
      if (lParam) *reinterpret_cast<uint8_t*>(lParam) = commsInputSuspended_ ? 1 : 0;
      commsInputSuspended_ = wParam != 0;
      return TE_OK;
    case kKernelMsgCommsState:
      if (lParam) *reinterpret_cast<int32_t*>(lParam) = commsState_;
      return TE_OK;
    case kKernelMsgConnectPrompt:
      events_->Fire(NEV_PROMPT_CONNECT_PARAMS, wParam, lParam);
      return TE_OK;
    case kKernelMsgFtStatus:
      events_->Fire(NEV_FTSTATUS, 0, lParam);
      return TE_OK;
    case kKernelMsgFileTransfer:
      events_->Fire(NEV_FILEXFER, wParam, lParam);
      return TE_UNKNOWN_MSG;
    case kKernelMsgUndoAvailable:
      events_->Fire(NEV_APPMSG, kAppMsgUndoAvailable, lParam);
      return TE_OK;
    case kKernelMsgAppMessage47:
      events_->Fire(NEV_APPMSG, kAppMsgHelpTopic, lParam);
      return TE_OK;
    case kKernelMsgAppMessage55:
      events_->Fire(NEV_APPMSG, 55, lParam);
      return TE_OK;
    case kKernelMsgQueueAppMessage:
      return QueueAppMessage(reinterpret_cast<AppMessageRecord*>(lParam));
    case kKernelMsgConfigDirectory: {
      // Four directories: programs, global, user and user-local.
      if (wParam >= TConfigDirs::kDirectoryCount || !lParam) return TE_INVALID_PARAM;
      CopyTextW(reinterpret_cast<char16_t*>(lParam), configDirs_->Directory(wParam).c_str(), kDirectoryUnits);
      return TE_OK;
    }
    case kKernelMsgConfigModified:
      properties_->ConfigModified = true;
      return TE_OK;
    case kKernelMsgSshKeysDir:
      if (lParam) CopyTextW(reinterpret_cast<char16_t*>(lParam), globalConfig_->SshKeysDir.c_str(), wParam);
      return TE_OK;
    case kKernelMsgGetModuleText:
      if (lParam) CopyTextW(reinterpret_cast<char16_t*>(lParam), moduleText_.c_str(), wParam);
      return TE_OK;
    case kKernelMsgSetModuleText:
      if (!lParam) return TE_INVALID_PARAM;
      moduleText_ = reinterpret_cast<const char16_t*>(lParam);
      return TE_OK;
    case kKernelMsgGetModuleTextNarrow:
      if (lParam) CopyTextA(reinterpret_cast<char*>(lParam), ql::Utf16LowBytes(moduleText_).c_str(), wParam);
      return TE_OK;
    case kKernelMsgSetModuleTextNarrow:
      if (!lParam) return TE_INVALID_PARAM;
      moduleText_ = ql::Latin1ToUtf16(reinterpret_cast<const char*>(lParam));
      return TE_OK;
    case kKernelMsgConfigReload:
      ConfigReload();
      return TE_OK;
    case kKernelMsgCreateVar:
    case kKernelMsgDestroyVar:
    case kKernelMsgQueryVar:
    case kKernelMsgGetIntVar:
    case kKernelMsgGetStringVar:
    case kKernelMsgSetIntVar:
    case kKernelMsgSetStringVar:
      return VariableMessage(id, reinterpret_cast<SessionVarRecord*>(lParam));
    case kKernelMsgHostLookup:
      return LookUpHost(reinterpret_cast<HostLookupRecord*>(lParam));
    case kKernelMsgHostNames:
      if (lParam) CopyTextW(reinterpret_cast<char16_t*>(lParam), hostsTable_.NameList(u',').c_str(), wParam);
      return TE_OK;
    case kKernelMsgHostNamesNarrow:
      if (lParam)
        CopyTextA(reinterpret_cast<char*>(lParam), ql::Utf16LowBytes(hostsTable_.NameList(u',')).c_str(), wParam);
      return TE_OK;
    case kKernelMsgAddGraphicsItem:
      return AddGraphicsItem(reinterpret_cast<TGraphicsItem*>(lParam));
    case kKernelMsgUpdateGraphicsItem:
      return UpdateGraphicsItem(reinterpret_cast<const TGraphicsItem*>(lParam));
    case kKernelMsgRemoveGraphicsItem:
      return RemoveGraphicsItem(static_cast<int32_t>(wParam));
    case kKernelMsgTraceLog:
      if (!lParam) return TE_INVALID_PARAM;
      *reinterpret_cast<TDebugLog**>(lParam) = &log_;
      return TE_OK;
    case kKernelMsgMayClose:
      return inPoll_ || pumpingMessages_ ? TE_BUSY : TE_OK;
    case kKernelMsgQueryUser:
      if (!lParam) return TE_INVALID_PARAM;
      return QueryUser(reinterpret_cast<QueryUserRecord*>(lParam));
    case kKernelMsgTranslate:
      return Translate(reinterpret_cast<TranslateRecord*>(lParam));
    case kKernelMsgFontControl:
    case kKernelMsgFontControlNarrow:
      return TE_FAIL;
    case kKernelMsgChainScript:
      if (!lParam) return TE_INVALID_PARAM;
      ChainScript(wParam, reinterpret_cast<const char*>(lParam));
      return TE_OK;
    case kKernelMsgDataArrived:
    case kKernelMsgNothing2101:
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

int64_t TSession::QueueAppMessage(AppMessageRecord* record) {
  if (!record) return TE_INVALID_PARAM;
  if (record->Size != sizeof(AppMessageRecord)) return TE_PARAM_SIZE_ERROR;
  if (record->length > TEventCaller::kQueueDataLimit) return TE_TOOLARGE;
  if (record->length != 0)
    events_->AsyncNotifyData(NEV_APPMSG, record->message, reinterpret_cast<const void*>(record->value),
                             record->length);
  else
    events_->AsyncNotify(NEV_APPMSG, record->message, static_cast<LPARAM>(record->value));
  record->result = 0;
  record->reserved2 = 0;
  return TE_OK;
}

int64_t TSession::Translate(TranslateRecord* record) {
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(TranslateRecord)) return TE_PARAM_SIZE_ERROR;
  const std::u16string key = ql::Latin1ToUtf16(record->key ? record->key : "");
  const std::u16string fallback = ql::Latin1ToUtf16(record->text ? record->text : "");
  translation_ = ql::Utf16LowBytes(ql::TranslateKernelText(key, fallback));
  record->text = translation_.c_str();
  return TE_OK;
}

}  // namespace ql
