#include <array>

#include "api/kernelmessages.h"
#include "desktop/quillonctrl.h"
#include "desktop/sessionstates.h"
#include "framework/propertydef.h"

namespace ql::desktop {
namespace {

// The session's short-name letter as the kernel reports it; a blank when
// the kernel is not bound or gives none.
std::u16string ShortNameOf(wxQuillonCtrl& control) {
  std::array<char, 2> letter = {' ', '\0'};
  if (control.Kernel.CustomMessage)
    control.Kernel.CustomMessage(control.Session, kKernelMsgShortName, 1, reinterpret_cast<uint64_t>(letter.data()));
  const char first = letter[0] == '\0' ? ' ' : letter[0];
  return std::u16string(1, static_cast<char16_t>(static_cast<unsigned char>(first)));
}

}  // namespace

void TSessionStates::LoadTexts(wxQuillonCtrl& control) {
  if (control.Kernel.PropGetValueW) {
    control.GetPropertyText(u"Description", descriptionTemplate);
    control.GetPropertyText(u"ShortDescription", shortDescriptionTemplate);
    control.GetPropertyText(u"StatusBarText", statusBarTemplate);
  }
  if (descriptionTemplate.empty()) descriptionTemplate = u"%T %E, %C, %O ";
  if (shortDescriptionTemplate.empty()) shortDescriptionTemplate = u"%N - %S";
  if (control.Kernel.PropGetValueW) {
    control.GetPropertyText(u"Host", host);
    uint8_t flag = 0;
    if (control.Kernel.PropGetValueW(control.Session, u"FullScreenClipboardDefault", kPropBoolean, &flag, nullptr) == 0)
      fullScreenClipboardDefault = flag != 0;
  }
  shortName = ShortNameOf(control);
  UpdateTexts();
}

}  // namespace ql::desktop
