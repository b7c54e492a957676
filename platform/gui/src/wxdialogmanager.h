// The dialog manager on wx: modal dialogs from templates, the windows made
// inside them and in host windows, popups, and what is left to their
// default procedure.
#pragma once

#include <wx/window.h>

#include "platform/dialogmanager.h"
#include "platformgui/dialogs.h"

namespace ql::gui {

class WxDialogManager final : public DialogManager {
 public:
  WxDialogManager();
  ~WxDialogManager() override;

  INT_PTR RunDialog(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                    LPARAM parameter) override;
  BOOL EndDialog(HWND dialog, INT_PTR result) override;
  bool Shows(const WindowRequest& request) override;
  HWND CreateManagedWindow(const WindowRequest& request) override;
  BOOL DestroyManagedWindow(HWND window) override;
  LRESULT DefaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void StyleChanged(HWND window, DWORD before, DWORD after) override;
  BOOL MapDialogRect(HWND dialog, RECT* rect) override;

  static void SetObserver(DialogObserver observer);

 private:
  // A child window of a standard or a registered class inside `parent`.
  static HWND MakeChild(wxWindow* parent, const WindowRequest& request);
};

// The toolkit window of a host, named or managed window, or null.
wxWindow* ToolkitWindowOf(HWND window);

}  // namespace ql::gui
