// What every standard control shares: its text, its font, its answer to
// WM_GETDLGCODE, and the keys the toolkit's control receives, which pass
// the window's procedure (and whatever replaced it) first: the control
// takes a key only when its own class procedure is reached.
#pragma once

#include <string>

#include "managedwindow.h"

namespace ql::gui {

class NativeControl : public ManagedWindow {
 public:
  explicit NativeControl(wxWindow* window);

  std::optional<LRESULT> Serve(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The common messages (public for their table).
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDialogCode(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyReached(WPARAM wParam, LPARAM lParam);

  // Routes the key-downs and characters of a toolkit window (the control,
  // or a part of it) through the window's procedure.
  void RouteKeys(wxWindow& window);

 protected:
  // The class's own messages; none for one it does not handle.
  virtual std::optional<LRESULT> ServeClass(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The window text (a label by default).
  virtual std::u16string Text() const;
  virtual void SetText(const std::u16string& text);

 private:
  void OnKey(wxKeyEvent& event, UINT message, UINT systemMessage);

  HFONT font_ = nullptr;
  // The key being delivered reached the class procedure.
  bool keyReached_ = false;
};

// Text between wx and UTF-16.
wxString ToWxText(std::u16string_view text);
std::u16string FromWxText(const wxString& text);
// A NUL-terminated text of lParam (null: empty).
std::u16string TextParameter(LPARAM lParam);
// Copies a text into a caller's buffer of `size` units with its NUL; the
// units copied without it.
LRESULT CopyText(const std::u16string& text, WPARAM size, LPARAM buffer);
// The same into a buffer the caller sized from a length message.
LRESULT CopyWholeText(const std::u16string& text, LPARAM buffer);

}  // namespace ql::gui
