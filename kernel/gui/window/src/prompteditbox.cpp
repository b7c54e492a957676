#include "gui/prompteditbox.h"

#include <algorithm>
#include <vector>

#include "api/kernelmessages.h"

namespace ql {

PromptEditBox::~PromptEditBox() {
  // The window that would hear of it is going too.
  if (control_) {
    SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc_));
    SetWindowLongPtrW(control_, GWLP_USERDATA, 0);
    DestroyWindow(control_);
  }
  if (brush_) DeleteObject(brush_);
}

void PromptEditBox::Create(HWND parent, int32_t x, int32_t y, int32_t height, int32_t width, bool password,
                           int32_t mode, HFONT font) {
  if (control_) return;
  DWORD style = DWORD{WS_CHILD} | DWORD{WS_VISIBLE} | DWORD{WS_BORDER} | DWORD{ES_AUTOHSCROLL};
  if (password) style |= DWORD{ES_PASSWORD};
  HWND control = CreateWindowExW(0, u"edit", u"", style, x, y, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(id_)), nullptr, nullptr);
  if (!control) return;
  control_ = control;
  mode_ = mode;
  font_ = font;
  parent_ = GetParent(control);
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  controlProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PromptEditBox::SubclassProc)));
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
  SetFocus(control);
}

void PromptEditBox::Destroy() {
  if (!control_) return;
  HWND control = control_;
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc_));
  SetWindowLongPtrW(control, GWLP_USERDATA, 0);
  DestroyWindow(control);
  control_ = nullptr;
  NMHDR header{control, static_cast<UINT_PTR>(id_), kPromptEditDestroyed};
  SendMessageW(parent_, WM_NOTIFY, reinterpret_cast<WPARAM>(control), reinterpret_cast<LPARAM>(&header));
}

void PromptEditBox::SetText(const std::u16string& text) {
  if (!control_) return;
  SendMessageW(control_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  const auto length = static_cast<WPARAM>(text.size());
  SendMessageW(control_, EM_SETSEL, length, static_cast<LPARAM>(length));
}

std::u16string PromptEditBox::GetText() const {
  if (!control_) return {};
  const auto length = static_cast<size_t>(SendMessageW(control_, WM_GETTEXTLENGTH, 0, 0));
  if (length == 0) return {};
  std::vector<char16_t> buffer(length + 1, u'\0');
  const auto copied = static_cast<size_t>(
      SendMessageW(control_, WM_GETTEXT, static_cast<WPARAM>(buffer.size()), reinterpret_cast<LPARAM>(buffer.data())));
  std::u16string text(buffer.data(), std::min(copied, length));
  // What may be a password leaves no copy behind.
  std::fill(buffer.begin(), buffer.end(), u'\0');
  return text;
}

void PromptEditBox::SetColours(COLORREF text, COLORREF background) {
  coloursSet_ = true;
  textColour_ = text;
  backColour_ = background;
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(background);
}

HBRUSH PromptEditBox::GetColourBrush(HDC dc) const {
  if (!coloursSet_) return nullptr;
  SetBkColor(dc, backColour_);
  SetTextColor(dc, textColour_);
  return brush_;
}

void PromptEditBox::Notify(uint32_t code) const {
  NMHDR header{control_, static_cast<UINT_PTR>(id_), code};
  SendMessageW(parent_, WM_NOTIFY, reinterpret_cast<WPARAM>(control_), reinterpret_cast<LPARAM>(&header));
}

LRESULT PromptEditBox::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<PromptEditBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return box ? box->OnMessage(window, message, wParam, lParam) : 0;
}

LRESULT PromptEditBox::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The procedure to hand on to, kept before a notification may destroy
  // the control.
  const WNDPROC next = controlProc_;
  if (message == WM_KEYDOWN) {
    keyWParam_ = wParam;
    keyLParam_ = lParam;
    if (wParam == VK_RETURN) {
      Notify(kPromptEditEntered);
    } else if (wParam == VK_ESCAPE) {
      Destroy();
      Notify(kPromptEditAbandoned);
      return 0;
    } else if (mode_ == kPromptEditFunctionKeysEnd && wParam >= VK_F1 && wParam <= VK_F24) {
      Notify(kPromptEditEntered);
    }
  }
  if (control_ != window || !next) return 0;
  return next(window, message, wParam, lParam);
}

}  // namespace ql
