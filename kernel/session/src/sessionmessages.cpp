#include "session/sessionmessages.h"

#include "api/events.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace {

// Ids of the kernel's own messages.
enum : uint32_t {
  kMsgConnectionState = 81,
  kMsgPromptConnectParams = 105,
  kMsgFtStatus = 119,
  kMsgFileTransfer = 122,
  kMsgAppMessage54 = 132,
  kMsgPostError = 2060,
  kMsgWriteTrace = 2064,
  kMsgMayClose = 2072,
  kMsgQueueAppMessage = 2085,
  kMsgAppMessage47 = 2094,
  kMsgAppMessage55 = 2102,
  // Ids from here on belong to the session's modules.
  kFirstModuleMessage = 0x1000,
};

LRESULT PostErrorMessage(void* owner, WPARAM /*argument*/, void* record) {
  const auto* post = static_cast<const ErrorPostRecord*>(record);
  if (!post) return TE_INVALID_PARAM;
  if (post->Size != sizeof(ErrorPostRecord)) return TE_WRONGSIZE;
  static_cast<TSession*>(owner)->PostError(post->level, post->errorId, post->text, post->intParam);
  return TE_OK;
}

LRESULT WriteTraceMessage(void* owner, WPARAM /*argument*/, void* record) {
  const auto* trace = static_cast<const TraceWriteRecord*>(record);
  if (!trace || !trace->text) return TE_INVALID_PARAM;
  const int group = trace->group == -1 ? ql::kTraceUser : trace->group;
  static_cast<TSession*>(owner)->TraceLog()->PrintText(trace->level, group, trace->text);
  return TE_OK;
}

}  // namespace

namespace ql {

const TMessageHandlerEntry kSessionMessageHandlers[] = {
    {kMsgPostError, PostErrorMessage},
    {kMsgWriteTrace, WriteTraceMessage},
    {0, nullptr},
};

}  // namespace ql

int64_t TSession::ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  // No module is bound that could take the module ranges.
  if (id >= kFirstModuleMessage) return TE_NOMODULE;
  const LRESULT handled = messageHandlers_->Dispatch(id, wParam, reinterpret_cast<void*>(lParam));
  if (handled != TMessageHandlers::kNotHandled) return handled;
  switch (id) {
    case kDispMsgKeyboardState:
    case kDispMsgTerminalSize:
    case kDispMsgKeyNameTable:
    case kDispMsgUpdateNotifyMode:
    case kDispMsgReserved66:
    case kDispMsgReserved67:
    case kDispMsgInsertMode:
      return display_->HandleMessage(id, wParam, lParam);
    case kMsgConnectionState:
      SetConnectionState(static_cast<int32_t>(wParam), (lParam & 0xFFFF) != 0);
      return TE_OK;
    case kMsgPromptConnectParams:
      events_->Fire(NEV_PROMPT_CONNECT_PARAMS, wParam, lParam);
      return TE_OK;
    case kMsgFtStatus:
      events_->Fire(NEV_FTSTATUS, 0, lParam);
      return TE_OK;
    case kMsgFileTransfer:
      events_->Fire(NEV_FILEXFER, wParam, lParam);
      return TE_UNKNOWN_MSG;
    case kMsgAppMessage54:
      events_->Fire(NEV_APPMSG, 54, lParam);
      return TE_OK;
    case kMsgAppMessage47:
      events_->Fire(NEV_APPMSG, 47, lParam);
      return TE_OK;
    case kMsgAppMessage55:
      events_->Fire(NEV_APPMSG, 55, lParam);
      return TE_OK;
    case kMsgQueueAppMessage: {
      auto* record = reinterpret_cast<AppMessageRecord*>(lParam);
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
    case kMsgMayClose:
      return inPoll_ || pumpingMessages_ ? TE_BUSY : TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}
