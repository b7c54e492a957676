// The prompt edit box: a single-line edit control laid over one screen
// field, in which the user types the field's contents. Enter, Escape and
// (in mode 1) F1 to F24 end the entry; the control tells its parent, the
// host window, with WM_NOTIFY, and the terminal window takes the text.
// At most one control exists at a time; it is destroyed with its text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/editwindows.h"
#include "platform/gdi.h"
#include "platform/guiwindows.h"

namespace ql {

class PromptEditBox {
 public:
  PromptEditBox() = default;
  // The control goes, and the brush.
  ~PromptEditBox();
  PromptEditBox(const PromptEditBox&) = delete;
  PromptEditBox& operator=(const PromptEditBox&) = delete;

  // The control over the parent at the pixels, a password control when
  // asked, taking the focus; nothing when one exists already or it cannot
  // be made.
  void Create(HWND parent, int32_t x, int32_t y, int32_t height, int32_t width, bool password, int32_t mode,
              HFONT font);
  // The control's procedure back, the control destroyed, the parent told
  // (0x10003).
  void Destroy();
  // The text, with the caret after it.
  void SetText(const std::u16string& text);
  // The control's text; empty without a control.
  std::u16string GetText() const;
  // The colours the control is drawn in from now on, with a brush of the
  // background.
  void SetColours(COLORREF text, COLORREF background);
  // Without colours of its own the system's: null.
  void ClearColours() { coloursSet_ = false; }
  // WM_CTLCOLOREDIT: the colours into the context and the brush, or null.
  HBRUSH GetColourBrush(HDC dc) const;
  // WM_NOTIFY to the parent with the code.
  void Notify(uint32_t code) const;

  HWND Control() const { return control_; }
  // The key that ended the entry, as its WM_KEYDOWN had it.
  WPARAM LastKeyWParam() const { return keyWParam_; }
  LPARAM LastKeyLParam() const { return keyLParam_; }

  // The control's procedure while the box has it.
  static LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  int32_t id_ = 102;
  HWND control_ = nullptr;
  HWND parent_ = nullptr;
  WNDPROC controlProc_ = nullptr;
  WPARAM keyWParam_ = 0;
  LPARAM keyLParam_ = 0;
  int32_t mode_ = 0;
  HFONT font_ = nullptr;
  bool coloursSet_ = false;
  COLORREF textColour_ = 0;
  COLORREF backColour_ = 0;
  HBRUSH brush_ = nullptr;
};

}  // namespace ql
