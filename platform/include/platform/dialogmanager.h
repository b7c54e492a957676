// The seam between the platform library's dialog calls (platform/dialogs.h)
// and the GUI backend that shows dialogs, their controls and popups.
//
// The backend installs a DialogManager on the GUI thread with the rest of
// its work (platform/guibackend.h). The windows it shows for modules are
// managed windows of the window registry: a class, a procedure, a parent,
// a control id and a style like any window made with CreateWindowExW,
// with the backend's toolkit window behind them.
#pragma once

#include <string>

#include "platform/dialogs.h"

namespace ql::gui {

// What CreateWindowExW, or a control of a dialog template, asks for.
struct WindowRequest {
  std::u16string className;
  std::u16string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  // Pixels: a child's within its parent's client area, a popup's on the
  // screen.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  HWND parent = nullptr;
  int controlId = 0;
  // Where the class is looked up (null: as CreateWindowExW looks it up
  // for the module of `caller`).
  HINSTANCE instance = nullptr;
  const void* caller = nullptr;
  LPVOID parameter = nullptr;
};

class QL_PLATFORM_API DialogManager {
 public:
  virtual ~DialogManager();

  // DialogBoxIndirectParamW on the GUI thread.
  virtual INT_PTR RunDialog(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                            LPARAM parameter) = 0;
  virtual BOOL EndDialog(HWND dialog, INT_PTR result) = 0;
  // Whether CreateWindowExW's window is one the manager shows: a visible
  // popup, or a child of a window it manages.
  virtual bool Shows(const WindowRequest& request) = 0;
  // Null with the last error set when the window cannot be made.
  virtual HWND CreateManagedWindow(const WindowRequest& request) = 0;
  // DestroyWindow of a managed window.
  virtual BOOL DestroyManagedWindow(HWND window) = 0;
  // DefWindowProcW of a managed window, for what the registry does not
  // answer itself (its text).
  virtual LRESULT DefaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // GWL_STYLE of a managed window was set.
  virtual void StyleChanged(HWND window, DWORD before, DWORD after) = 0;
  virtual BOOL MapDialogRect(HWND dialog, RECT* rect) = 0;
};

// The manager the dialog calls go to from now on (null: none).
QL_PLATFORM_API void InstallDialogManager(DialogManager* manager);
QL_PLATFORM_API DialogManager* InstalledDialogManager();

// ---- managed windows in the window registry ----
// A managed window of the calling thread: its class looked up as the
// request says (ERROR_CANNOT_FIND_WND_CLASS), its text, style, control id
// and parent the request's; `host` is the backend's host-window object
// when the window has a surface (platform/guibackend.h), else null.
QL_PLATFORM_API HWND AddManagedWindow(const WindowRequest& request, void* host);
// Ends the handle (its class may be unregistered once its windows are
// gone).
QL_PLATFORM_API void RemoveManagedWindow(HWND window);
// Whether the handle is a live managed window.
QL_PLATFORM_API bool IsManagedWindow(HWND window);
// Marks a managed window as a dialog's: DWLP_MSGRESULT and DWLP_USER are
// kept for it.
QL_PLATFORM_API void MarkDialogWindow(HWND window);
// The managed window's style as the registry keeps it, without telling the
// manager (the backend's own changes: shown, enabled).
QL_PLATFORM_API void UpdateManagedStyle(HWND window, DWORD mask, DWORD bits);

}  // namespace ql::gui
