// The window of a dialog made from a template: a wx dialog in dialog units
// of the template's font, whose messages go to the dialog procedure first
// and to the dialog's default after, and whose keys move the focus and
// press buttons as Windows' dialog manager does.
#pragma once

#include <wx/dialog.h>

#include "managedwindow.h"
#include "platform/dialogtemplates.h"

namespace ql::gui {

class DialogWindow final : public ManagedWindow {
 public:
  DialogWindow(wxDialog* dialog, const ParsedDialog& parsed, DLGPROC procedure);
  ~DialogWindow() override;

  wxDialog& Dialog() const { return *dialog_; }
  // The dialog's font, as WM_SETFONT hands it to the procedure.
  HFONT Font() const { return font_; }
  bool HasTemplateFont() const { return templateFont_; }
  // Dialog units in pixels.
  wxRect ToPixels(int x, int y, int width, int height) const;
  // The client area from the template, centred over the owner.
  void Place(const ParsedDialog& parsed, wxWindow* owner);

  std::optional<LRESULT> Serve(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The dialog's controls in template order.
  std::vector<ManagedWindow*> Controls() const;
  // The first WS_TABSTOP control that can take the focus, or null.
  HWND FirstTabStop() const;
  // The focus the dialog procedure chose at WM_INITDIALOG, given again
  // once the dialog is shown.
  void KeepInitialFocus();

  // Runs the modal loop unless the dialog ended already.
  void RunModal();
  void End(INT_PTR result);
  INT_PTR Result() const { return result_; }

  // The dialog's own handling of what the procedure left (its table of
  // defaults).
  LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDefaultId(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetDefaultId(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  LRESULT OnNextControl(WPARAM wParam, LPARAM lParam);

 private:
  // ---- keyboard ----
  void OnCharHook(wxKeyEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  // WM_COMMAND of a button id as its click (the button's window in
  // lParam when there is one).
  void Command(int id);
  void MoveFocus(HWND to);
  void MoveByTab(ManagedWindow* focus, bool backward);
  void MoveInGroup(ManagedWindow* focus, bool backward);
  void PressDefault(ManagedWindow* focus, LRESULT code);
  bool PressMnemonic(ManagedWindow* focus, char16_t letter);
  ManagedWindow* FocusedControl() const;

  wxDialog* dialog_;
  DLGPROC procedure_;
  HFONT font_ = nullptr;
  bool templateFont_ = false;
  int defaultId_ = IDOK;
  bool modal_ = false;
  bool ended_ = false;
  INT_PTR result_ = 0;
  HWND initialFocus_ = nullptr;
};

}  // namespace ql::gui
