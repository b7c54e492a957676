/*
 * Runs the printer configuration dialog for a session, joining the printer's settings, through a
 * binding, with a lookup that asks the kernel for each text.
 */
#include "prt3287/configdialog.h"

#include <string>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "printdialogs/configdialogrunner.h"
#include "prt3287/em3287.h"
#include "prt3287/prt3287configbinding.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

bool OpenConfigDialog(Em3287& printer, HWND parent) {
  if (!parent) return false;
  // The dialogs' texts through the kernel's translation, English when it
  // has none.
  const printing::TranslateFn translate = [&printer](const std::string& key, std::u16string_view english) {
    // Must outlive the kernel message, as the request only points into it.
    const std::string defaultText = Utf16ToUtf8(english);
    TranslateRecord request{};
    request.key = key.c_str();
    request.text = defaultText.c_str();
    // A refused request, a null text or malformed UTF-8 each fall back to the English.
    if (printer.Session().KernelMessage(kKernelMsgTranslate, 0, reinterpret_cast<LPARAM>(&request)) != TE_OK ||
        !request.text || !IsValidUtf8(request.text)) {
      return std::u16string(english);
    }
    return Utf8ToUtf16(request.text);
  };
  // A local, so the dialog may use it only during the call.
  Prt3287ConfigBinding binding(printer);
  return printing::RunPrinterConfigDialog(binding, printing::PrinterModule::Prt3287, translate, parent);
}

}  // namespace ql::ibm3270
