// The services record of a session for a plug-in working for it.
#include "emulbase/sessionservices.h"

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

SessionServices& SessionServices::Of(const EmSessionServices* services) {
  return *static_cast<SessionServices*>(services->owner);
}

SessionServices::SessionServices(EmulSession& session, void* emulation)
    : session_(session),
      record_{sizeof(EmSessionServices), 0,           emulation, &KernelMessage, &EventEnable, &TranslateText, this,
              &WriteString} {}

int32_t SessionServices::KernelMessage(const EmSessionServices* services, uint32_t id, WPARAM argument,
                                       LPARAM record) {
  return Of(services).session_.KernelMessage(id, argument, record);
}

int32_t SessionServices::WriteString(const EmSessionServices* services, int32_t row, int32_t column,
                                     const char16_t* text, int32_t count, const CellAttr* attribute,
                                     const CellAttr* mask) {
  const TKernelInterface& kernel = Of(services).session_.Kernel();
  return kernel.Call(kernel.ExpScrMvWriteString, 1, row, column, text, count, attribute, mask);
}

int32_t SessionServices::EventEnable(const EmSessionServices* services, uint32_t event, int32_t on) {
  return Of(services).session_.EventEnable(event, on);
}

const char16_t* SessionServices::TranslateText(const EmSessionServices* services, const char* key,
                                               const char16_t* english) {
  SessionServices& self = Of(services);
  const std::string defaultText = Utf16ToUtf8(View(english));
  TranslateRecord request{};
  request.key = key;
  request.text = defaultText.c_str();
  if (!key || Of(services).session_.KernelMessage(kKernelMsgTranslate, 0, reinterpret_cast<LPARAM>(&request)) != TE_OK ||
      !request.text || !IsValidUtf8(request.text)) {
    return english;
  }
  self.translation_ = Utf8ToUtf16(request.text);
  return self.translation_.c_str();
}

}  // namespace ql
