// Numbered messages from hosts and modules: ids from 0x1000 go to the
// session's modules by range, the kernel's own ids below to the display or
// the session's handlers (sessionmessagehandlers.cpp); the translation the
// session hands out.
#include <string>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "printing/printerdetails.h"
#include "runtime/kernellanguage.h"
#include "session/session.h"
#include "session/sessionmessages.h"
#include "text/utf16.h"

namespace ql {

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
  if (TDisplay::HandlesMessage(id)) return display_->HandleMessage(id, wParam, lParam);
  if (id == kKernelMsgPrinterDetails && printerSettings_) {
    // A printer session without a window prints on its own printer choice;
    // the module that prints finds the default printer.
    auto* place = reinterpret_cast<HGLOBAL*>(lParam);
    if (!place) return TE_INVALID_PARAM;
    *place = BuildPrinterDetails(*printerSettings_, std::u16string());
    return TE_OK;
  }
  const LRESULT handled = DispatchSessionMessage(*this, id, wParam, lParam);
  return handled != TMessageHandlers::kNotHandled ? handled : TE_UNKNOWN_MSG;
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
