// The backend's record of a window the dialog manager shows for a module
// (a dialog, one of its controls, a window of a class the module
// registered, a popup): the toolkit window behind the handle, and the work
// the window's class does with its messages.
#pragma once

#include <wx/window.h>

#include <array>
#include <memory>
#include <optional>
#include <span>

#include "platform/dialogmanager.h"

namespace ql::gui {

class ManagedWindow {
 public:
  explicit ManagedWindow(wxWindow* window);
  virtual ~ManagedWindow();
  ManagedWindow(const ManagedWindow&) = delete;
  ManagedWindow& operator=(const ManagedWindow&) = delete;

  // Gives the record its handle once the registry has one; the record
  // then ends with its toolkit window.
  void Attach(HWND handle);
  HWND Handle() const { return handle_; }
  // Null once the toolkit window is being destroyed.
  wxWindow* Window() const { return window_; }
  HWND Parent() const;
  int Id() const;
  DWORD Style() const;

  // The handle exists: what the control tells its parent when it is made
  // (an owner-drawn list asks for its items' height).
  virtual void Created() {}
  // The dialog the control lies in has started (its procedure handled
  // WM_INITDIALOG) and is about to show.
  virtual void DialogStarted() {}
  // What the window's class does with a message; none leaves it to the
  // default procedure.
  virtual std::optional<LRESULT> Serve(UINT message, WPARAM wParam, LPARAM lParam);
  // What WM_GETDLGCODE answers by default.
  virtual LRESULT DialogCode() const { return 0; }
  // A class style of GWL_STYLE changed (shown and enabled are the
  // manager's).
  virtual void StyleChanged(DWORD before, DWORD after);
  // A control is a stop of the dialog's navigation only where the toolkit
  // can focus it.
  virtual bool TakesFocus() const;
  // Whether the dialog's navigation offers this window: Tab among
  // WS_TABSTOP windows, arrows within groups, mnemonics.
  virtual bool IsRadioButton() const { return false; }
  virtual bool IsAutoRadioButton() const { return false; }
  virtual bool IsPushButton() const { return false; }
  // The label of a static text or group box (its mnemonic names the
  // control after it).
  virtual bool IsLabel() const { return false; }
  // The user pressed the control's mnemonic.
  virtual void Press();

  // ---- scroll bars ----
  // What SetScrollInfo last set on a bar of the window (SB_HORZ, SB_VERT:
  // kept, not shown; SB_CTL of a scroll-bar control), or null for a bar it
  // does not have; BarChanged shows new values.
  virtual SCROLLINFO* ScrollValues(int bar);
  virtual void BarChanged(int bar, bool enabled);

  // WM_DESTROY has been delivered: the handle goes.
  bool Ending() const { return ending_; }
  void MarkEnding() { ending_ = true; }

 protected:
  // WM_COMMAND with the notification code to the parent.
  void Notify(WORD code) const;

 private:
  void OnDestroy(wxWindowDestroyEvent& event);

  wxWindow* window_;
  HWND handle_ = nullptr;
  bool ending_ = false;
  std::array<SCROLLINFO, 2> ownBars_{};
};

// A class's message handlers, looked up by message.
template <typename Control>
struct MessageHandler {
  UINT message;
  LRESULT (Control::*handle)(WPARAM wParam, LPARAM lParam);
};
template <typename Control>
std::optional<LRESULT> Dispatch(Control& control, std::span<const MessageHandler<Control>> table, UINT message,
                                WPARAM wParam, LPARAM lParam) {
  for (const MessageHandler<Control>& entry : table)
    if (entry.message == message) return (control.*entry.handle)(wParam, lParam);
  return std::nullopt;
}

// Every managed window of the process (GUI thread only).
class ManagedWindows {
 public:
  static ManagedWindow* Find(HWND window);
  // The record of the toolkit window or of the nearest window above it
  // that has one.
  static ManagedWindow* Around(const wxWindow* window);
  static void Add(std::unique_ptr<ManagedWindow> window);
  // The record leaves the table. Its toolkit window may still be ending
  // and tell the record's handlers of it (a tree's items go one by one),
  // so the record itself goes once the events are over: with DropRetired,
  // which runs from the toolkit's loop after the events being served.
  static void Forget(HWND window);
  static void DropRetired();
  // The records of the children of a window, in the order they were made.
  static std::vector<ManagedWindow*> ChildrenOf(HWND parent);
};

// The procedure of the backend's own classes: the record's Serve, else
// DefWindowProcW.
LRESULT ManagedClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_DESTROY to the window and then its children, each handle ended
// after its children's; the toolkit windows are left to the caller.
void EndManagedTree(HWND window);

}  // namespace ql::gui
