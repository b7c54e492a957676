#include "cfgrunner/basedialog.h"

#include "platform/controls.h"

namespace ql::cfg {

TBaseDialog::TBaseDialog(HINSTANCE instance, HWND parent, int templateId)
    : instance_(instance), parent_(parent), templateId_(templateId) {}

TBaseDialog::~TBaseDialog() = default;

void TBaseDialog::OnInitDialog(WPARAM, LPARAM) {
  for (const std::unique_ptr<TBaseControl>& control : controls_) control->Subclass();
}

INT_PTR TBaseDialog::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
    EndDialog(LOWORD(wParam) == IDOK ? 1 : 2);
  return 0;
}

void TBaseDialog::OnInitDone() {}

INT_PTR TBaseDialog::DoModal() {
  return DialogBoxParamW(instance_, MAKEINTRESOURCEW(static_cast<WORD>(templateId_)), parent_, &BaseDialogProc,
                         reinterpret_cast<LPARAM>(this));
}

void TBaseDialog::EndDialog(INT_PTR result) { ::EndDialog(window_, result); }

void TBaseDialog::AddControl(TBaseControl* control) { controls_.emplace_back(control); }

INT_PTR BaseDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<TBaseDialog*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
    dialog->window_ = window;
    dialog->OnInitDialog(wParam, lParam);
    dialog->OnInitDone();
    return TRUE;
  }
  auto* dialog = reinterpret_cast<TBaseDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return dialog ? dialog->OnMessage(message, wParam, lParam) : 0;
}

TBaseControl::TBaseControl(TBaseDialog* owner, int id) : id_(id), owner_(owner) { owner_->AddControl(this); }

TBaseControl::~TBaseControl() = default;

LRESULT TBaseControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return previous_ ? CallWindowProcW(previous_, window_, message, wParam, lParam)
                   : DefWindowProcW(window_, message, wParam, lParam);
}

void TBaseControl::Subclass() {
  window_ = GetDlgItem(owner_->Window(), id_);
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BaseControlWndProc)));
}

LRESULT BaseControlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<TBaseControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return control ? control->WindowProc(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

void TComboBox::SetCurSel(int index) {
  if (Window()) SendMessageW(Window(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TComboBox::AddString(const std::u16string& text) {
  if (Window()) SendMessageW(Window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int TComboBox::GetCurSel() const {
  return Window() ? static_cast<int>(SendMessageW(Window(), CB_GETCURSEL, 0, 0)) : -1;
}

}  // namespace ql::cfg
