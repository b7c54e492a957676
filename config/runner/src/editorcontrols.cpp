#include "cfgrunner/editorcontrols.h"

#include "cfgrunner/defaultform.h"
#include "platform/controls.h"

namespace ql::cfg {

void FillComboItems(HWND dialog, const std::vector<std::u16string>& items) {
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_RESETCONTENT, 0, 0);
  for (const std::u16string& text : items)
    SendDlgItemMessageW(dialog, kIdValueCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void SelectComboText(HWND dialog, const std::u16string& text) {
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(text.c_str()));
}

std::u16string ComboText(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETCURSEL, 0, 0);
  if (selected < 0) return {};
  const LRESULT length = SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length <= 0) return {};
  std::vector<char16_t> text(static_cast<size_t>(length) + 1, u'\0');
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                      reinterpret_cast<LPARAM>(text.data()));
  return std::u16string(text.data());
}

}  // namespace ql::cfg
