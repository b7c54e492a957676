// The process's window classes and windows. Handles are numbers handed out
// once; every call looks its handle up here, so a stale handle finds nothing.
// No lock of the registry is held while a window procedure runs.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "msgqueue.h"
#include "platform/messages.h"

namespace ql {

class Publication;
class RemoteWindow;

struct WindowClass {
  HINSTANCE instance = nullptr;
  std::u16string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  ATOM atom = 0;
  int windows = 0;  // live windows of the class; guarded by the registry
};

struct Window {
  HWND handle = nullptr;
  // Owner thread and its queue; none for the stand-in of a window of
  // another process.
  DWORD threadId = 0;
  std::shared_ptr<ThreadQueue> queue;
  std::shared_ptr<WindowClass> windowClass;
  std::u16string name;
  HWND parent = nullptr;
  std::atomic<WNDPROC> procedure{nullptr};
  std::atomic<LONG_PTR> userData{0};
  std::atomic<bool> destroying{false};
  // The socket through which other processes reach it; owner thread only.
  std::shared_ptr<Publication> publication;
  // Set for the stand-in of a window of another process.
  std::shared_ptr<RemoteWindow> remote;
  // Set for a host window: the GUI backend's object for the toolkit window.
  void* host = nullptr;
  // ---- managed windows (platform/dialogmanager.h) ----
  // A window the dialog manager shows: a dialog, a control, a popup. Its
  // name is its window text; its style is kept here.
  bool managed = false;
  // A dialog's window, with the values of DWLP_MSGRESULT and DWLP_USER.
  bool dialog = false;
  int controlId = 0;
  std::atomic<LONG_PTR> style{0};
  std::atomic<LONG_PTR> messageResult{0};
  std::atomic<LONG_PTR> dialogUser{0};
};

// Class and window names may be given as atoms, numbers below 0x10000 in
// place of a pointer; they are not text.
inline bool IsTextName(const void* name) { return reinterpret_cast<uintptr_t>(name) >= 0x10000; }

// ---- classes ----
// ERROR_CLASS_ALREADY_EXISTS, or 0 (no atoms left) with
// ERROR_NOT_ENOUGH_MEMORY.
ATOM AddClass(HINSTANCE instance, const std::u16string& name, UINT style, WNDPROC procedure);
BOOL RemoveClass(HINSTANCE instance, const std::u16string& name);
// As CreateWindowEx looks a class up (see messages.h); null when none.
std::shared_ptr<WindowClass> LookUpClass(HINSTANCE instance, const std::u16string& name, HINSTANCE callerModule);

// ---- windows ----
// Registers the window and gives it its handle. Counts it in its class.
HWND AddWindow(const std::shared_ptr<Window>& window);
// Takes the window out of the registry (its handle is invalid from then on).
void RemoveWindow(HWND handle);
// Ends a window the GUI backend's toolkit owned (a host or a managed
// window): it is destroying, its queued messages and composition dropped,
// and out of the registry.
void RetireToolkitWindow(HWND handle);
std::shared_ptr<Window> FindWindowEntry(HWND handle);
// A window of this process that the calling thread owns; null with the
// last error set otherwise: ERROR_INVALID_WINDOW_HANDLE, or
// ERROR_ACCESS_DENIED for a window of another thread or process.
std::shared_ptr<Window> OwnWindowEntry(HWND handle);
// Windows (stand-ins of other processes' windows too) that match.
std::vector<std::shared_ptr<Window>> ListWindows(const std::function<bool(const Window&)>& matches);

// Calls the procedure of a window owned by the calling thread; false (and
// *result 0) when there is no such window.
bool DeliverToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
LRESULT CallProcedure(const Window& window, UINT message, WPARAM wParam, LPARAM lParam);

// The thread has ended: its windows go without further messages.
void ReleaseThreadWindows(DWORD threadId);

// Registered message numbers: the name of one, empty when the number is not
// registered in this process; the number of a name, 0 when it is not
// registered; and the registration itself (0 with the last error set).
std::u16string RegisteredMessageName(UINT message);
UINT RegisteredMessageNumber(std::u16string_view name);
UINT RegisterMessageName(std::u16string_view name);

}  // namespace ql
