// The engine's configuration dialogs: the page set-up dialog on the
// engine's format and properties, over a window of the session.
#include <string>

#include "api/kernelmessages.h"
#include "printdialogs/configdialogrunner.h"
#include "prt5250/prt5250configbinding.h"
#include "prt5250/scsprinter.h"

namespace ql::ibm5250 {

bool SCSPrinter::ShowConfigDialog(HWND parent) {
  HWND window = parent;
  if (!window && services_) {
    services_->kernelMessage(services_, kKernelMsgWindowHandle, 0, reinterpret_cast<LPARAM>(&window));
  }
  if (!window) return false;
  const EmSessionServices* services = services_;
  const printing::TranslateFn translate = [services](const std::string& key, std::u16string_view english) {
    std::u16string fallback(english);
    const char16_t* text = services ? services->translateText(services, key.c_str(), fallback.c_str()) : nullptr;
    return text ? std::u16string(text) : fallback;
  };
  Prt5250ConfigBinding binding(*this);
  return printing::RunPrinterConfigDialog(binding, printing::PrinterModule::Prt5250, translate, window);
}

}  // namespace ql::ibm5250
