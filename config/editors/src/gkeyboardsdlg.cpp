// Dialog 135: the layout each picture of dialog 134 shows.
#include "cfgeditors/keymapdlg.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "framework/stringconv.h"
#include "platform/controls.h"

namespace ql::cfg {

using namespace gkeymapdlg;

namespace {

constexpr char16_t kHelpTopic[] = u"grkeymap.keyboards";

constexpr DialogTextKey kTexts[] = {
    {kPcLayoutLabel, u"IDC_STATIC_64"}, {kEmLayoutLabel, u"IDC_STATIC_65"}, {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},            {IDHELP, u"IDHELP"},
};

// Names are added in layout order, because the position in the list is later passed to the owner
// as the layout index. A sorted list would pick the wrong layout.
void FillLayouts(TComboBox& list, GKbKeyboard& keyboard, int32_t chosen) {
  for (size_t i = 0; i < keyboard.LayoutCount(); ++i) list.AddString(TStringConv(keyboard.Layout(i).name.c_str()).Wide());
  list.SetCurSel(chosen);
}

}  // namespace

KeyboardsDlg::KeyboardsDlg(KeymapDlg& owner)
    : TBaseDialog(ModuleInstance(), owner.Window(), kKeyboardsDialogId),
      owner_(owner),
      state_(owner.State()),
      pcLayouts_(new TComboBox(this, kPcLayouts)),
      emLayouts_(new TComboBox(this, kEmLayouts)) {}

void KeyboardsDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  TBaseDialog::OnInitDialog(wParam, lParam);
  TranslateDialogTexts(Window(), u"IDD_KBD_KEYBOARDS", kTexts);
}

void KeyboardsDlg::OnInitDone() {
  // Kept for Cancel before anything can be chosen, since the owner's select functions overwrite
  // both indexes in the state at once.
  startPcLayout_ = state_.PCKbLang;
  startEmLayout_ = state_.EmKbLang;
  FillLayouts(*emLayouts_, owner_.EmKeyboard(), state_.EmKbLang);
  FillLayouts(*pcLayouts_, owner_.PcKeyboard(), state_.PCKbLang);
}

INT_PTR KeyboardsDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND) return TBaseDialog::OnMessage(message, wParam, lParam);
  const int id = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  // The choice takes effect in dialog 134 straight away, not on OK.
  if (id == kPcLayouts && notification == CBN_SELCHANGE) owner_.SelectPcLayout(pcLayouts_->GetCurSel());
  if (id == kEmLayouts && notification == CBN_SELCHANGE) owner_.SelectEmLayout(emLayouts_->GetCurSel());
  if (id == IDHELP && notification == BN_CLICKED) ShowHelpTopic(*state_.runner, kHelpTopic);
  // Cancel undoes by selecting the start layouts again: after going from 0 to 2, the state is set
  // back to 0 and the picture follows. It has to happen before the base class ends the dialog.
  if (id == IDCANCEL) {
    owner_.SelectPcLayout(startPcLayout_);
    owner_.SelectEmLayout(startEmLayout_);
  }
  // OK and Cancel end the dialog there.
  return TBaseDialog::OnMessage(message, wParam, lParam);
}

}  // namespace ql::cfg
