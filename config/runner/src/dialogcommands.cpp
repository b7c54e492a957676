#include "cfgrunner/dialogcommands.h"

#include "cfgrunner/dialogitems.h"
#include "cfgrunner/texts.h"

namespace ql::cfg {

void TranslateDialogTexts(HWND dialog, std::u16string_view captionKey, std::span<const DialogTextKey> keys) {
  const int length = GetWindowTextLengthW(dialog);
  std::u16string caption(static_cast<size_t>(length) + 1, u'\0');
  caption.resize(static_cast<size_t>(GetWindowTextW(dialog, caption.data(), length + 1)));
  SetWindowTextW(dialog, Translate(captionKey, caption).c_str());
  for (const DialogTextKey& text : keys)
    if (GetDlgItem(dialog, text.id))
      SetDlgItemString(dialog, text.id, Translate(text.key, GetDlgItemString(dialog, text.id)));
}

}  // namespace ql::cfg
