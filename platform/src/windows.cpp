// Creating, destroying, finding and describing windows.
#include <algorithm>

#include "platform/dialogmanager.h"
#include "platform/errors.h"
#include "platform/guibackend.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "publication.h"
#include "remotewindow.h"
#include "text/utf16.h"
#include "windowregistry.h"

namespace {

// The Window is built only after the checks have passed, so a refused request leaves no entry in
// the registry.
HWND CreateWindowOfClass(const std::u16string& className, bool classIsText, std::u16string windowName, DWORD style,
                         HWND parent, HINSTANCE instance, const void* caller) {
  if (style & WS_VISIBLE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  // The calling module matters only when no instance was given. A class named by an atom is not
  // looked up at all and ends in ERROR_CANNOT_FIND_WND_CLASS.
  const auto windowClass =
      classIsText ? ql::LookUpClass(instance, className, instance ? nullptr : ql::ModuleOfAddress(caller)) : nullptr;
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parent) {
    const auto parentWindow = ql::FindWindowEntry(parent);
    if (!parentWindow || parentWindow->remote) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
  }
  const auto queue = ql::CurrentQueue();
  if (!queue) return nullptr;
  auto window = std::make_shared<ql::Window>();
  window->threadId = GetCurrentThreadId();
  window->queue = queue;
  window->windowClass = windowClass;
  window->name = std::move(windowName);
  window->parent = parent;
  // The window takes its own copy of the class's procedure, so a later SetLong with GWLP_WNDPROC
  // changes this window and leaves the class alone.
  window->procedure.store(windowClass->procedure);
  // Registration comes last because other threads can find the window by its handle from here on,
  // so its fields must already be filled in.
  return ql::AddWindow(window);
}

// The window whose long values are read or written; stand-ins are refused.
std::shared_ptr<ql::Window> WindowForLongs(HWND handle) {
  // The owner thread is not checked: any thread of this process may read or write the values,
  // which is why they are atomics. The returned pointer keeps the Window alive even if it leaves
  // the registry meanwhile.
  auto window = ql::FindWindowEntry(handle);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (window->remote) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return window;
}

// The value a long index names in the window, or null when the window has
// none of that index: the user data and the procedure of every window, the
// style of a managed window, the message result and user value of a
// dialog's.
std::atomic<LONG_PTR>* LongValue(ql::Window& window, int index) {
  // The result points into the window, so the caller must hold its shared_ptr for as long as it
  // uses the slot.
  if (index == GWLP_USERDATA) return &window.userData;
  if (index == GWL_STYLE && window.managed) return &window.style;
  if (index == DWLP_MSGRESULT && window.dialog) return &window.messageResult;
  if (index == DWLP_USER && window.dialog) return &window.dialogUser;
  return nullptr;
}

// Returns the value that was replaced. Since 0 is also the failure result and success does not
// clear the last error, a caller who must tell them apart has to reset the last error first.
LONG_PTR SetLong(HWND handle, int index, LONG_PTR value) {
  const auto window = WindowForLongs(handle);
  if (!window) return 0;
  // The procedure is an atomic of another type, so it is handled before LongValue. The exchange
  // guarantees that a caller chaining to the old procedure gets exactly the one it displaced.
  if (index == GWLP_WNDPROC)
    return reinterpret_cast<LONG_PTR>(window->procedure.exchange(reinterpret_cast<WNDPROC>(value)));
  std::atomic<LONG_PTR>* slot = LongValue(*window, index);
  if (!slot) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // The new style is stored before the manager hears of it, so a read during StyleChanged already
  // sees it. Writing the same style again notifies nobody.
  const LONG_PTR previous = slot->exchange(value);
  // The toolkit's control follows its style.
  if (index == GWL_STYLE && previous != value)
    if (ql::gui::DialogManager* manager = ql::gui::InstalledDialogManager())
      manager->StyleChanged(handle, static_cast<DWORD>(previous), static_cast<DWORD>(value));
  return previous;
}

LONG_PTR GetLong(HWND handle, int index) {
  const auto window = WindowForLongs(handle);
  if (!window) return 0;
  if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(window->procedure.load());
  if (std::atomic<LONG_PTR>* slot = LongValue(*window, index)) return slot->load();
  // Reached for windows that are not managed, as LongValue serves the managed ones. A host
  // window's style comes from the backend; a plain window, or a missing backend, gives 0 without
  // an error. SetLong has no such case and answers ERROR_INVALID_INDEX.
  if (index == GWL_STYLE) {
    ql::gui::Backend* backend = ql::gui::InstalledBackend();
    return window->host && backend ? backend->HostWindowStyle(handle) : 0;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// The default of a managed window: its text is the registry's, the rest
// the manager's.
LRESULT ManagedDefault(ql::Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    const auto* text = reinterpret_cast<const char16_t*>(lParam);
    window.name = text ? std::u16string(ql::View(text)) : std::u16string();
    return TRUE;
  }
  if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(window.name.size());
  if (message == WM_GETTEXT) {
    auto* buffer = reinterpret_cast<char16_t*>(lParam);
    // A size of 0 must leave here, because wParam is unsigned and wParam - 1 would wrap to a huge
    // count.
    if (!buffer || wParam == 0) return 0;
    // wParam counts the terminator. With the text "Hello" and wParam 4, three units are copied,
    // the terminator goes to index 3 and 3 is returned; with wParam 10 all five fit.
    const size_t count = std::min<size_t>(window.name.size(), wParam - 1);
    window.name.copy(buffer, count);
    buffer[count] = u'\0';
    return static_cast<LRESULT>(count);
  }
  ql::gui::DialogManager* manager = ql::gui::InstalledDialogManager();
  return manager ? manager->DefaultProcedure(window.handle, message, wParam, lParam) : 0;
}

// A null name matches anything, while an atom is refused. This process's windows are searched
// first, and other processes are asked only when a class name is given.
HWND FindByNames(const char16_t* className, const char16_t* windowName) {
  if ((className && !ql::IsTextName(className)) || (windowName && !ql::IsTextName(windowName))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto local = ql::ListWindows([&](const ql::Window& w) {
    return !w.remote && !w.destroying.load() &&
           (!className || ql::EqualsNoCase(w.windowClass->name, ql::View(className))) &&
           (!windowName || ql::EqualsNoCase(w.name, ql::View(windowName)));
  });
  if (!local.empty()) return local.front()->handle;
  if (className) return ql::RemoteWindow::Find(ql::View(className), windowName);
  SetLastError(ERROR_NOT_FOUND);
  return nullptr;
}

// Null and atoms both become empty text, so callers that must tell them from a really empty name
// test IsTextName themselves.
std::u16string OptionalLatin1(LPCSTR text) { return ql::IsTextName(text) ? ql::Latin1ToUtf16(text) : std::u16string(); }

// A narrow name as wide text; null stays null and an atom stays an atom.
const char16_t* WideName(LPCSTR text, std::u16string& storage) {
  if (!ql::IsTextName(text)) return reinterpret_cast<const char16_t*>(text);
  // The returned pointer refers to the caller's storage, which must outlive its use and not be
  // shared between two names.
  storage = ql::Latin1ToUtf16(text);
  return storage.c_str();
}

}  // namespace

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int, int, int, int, HWND parent, HMENU,
                     HINSTANCE instance, LPVOID) {
  // The address has to be taken in the exported function itself: one level deeper it would lie in
  // this module and the class lookup would search on behalf of the wrong one.
  const void* caller = __builtin_return_address(0);
  return CreateWindowOfClass(OptionalLatin1(className), ql::IsTextName(className), OptionalLatin1(windowName), style,
                             parent, instance, caller);
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  const void* caller = __builtin_return_address(0);
  const bool classIsText = ql::IsTextName(className);
  // A visible popup, and a child of a dialog or of a host window (an edit
  // field over the terminal), are the GUI backend's.
  if (ql::gui::DialogManager* manager = ql::gui::InstalledDialogManager(); manager && classIsText) {
    ql::gui::WindowRequest request;
    request.className = ql::View(className);
    if (ql::IsTextName(windowName)) request.text = ql::View(windowName);
    request.style = style;
    request.exStyle = exStyle;
    request.x = x;
    request.y = y;
    request.width = width;
    request.height = height;
    request.parent = parent;
    // The menu argument doubles as the control's number for a child window, so it is narrowed to
    // an int here.
    request.controlId = static_cast<int>(reinterpret_cast<uintptr_t>(menu));
    request.instance = instance;
    request.caller = caller;
    request.parameter = param;
    // When the manager declines the request, creation falls through to the ordinary path below.
    if (manager->Shows(request)) return manager->CreateManagedWindow(request);
  }
  // An atom is replaced by empty text before ql::View could read from it as if it were an address.
  return CreateWindowOfClass(classIsText ? std::u16string(ql::View(className)) : std::u16string(), classIsText,
                             ql::IsTextName(windowName) ? std::u16string(ql::View(windowName)) : std::u16string(),
                             style, parent, instance, caller);
}

// Works only on the thread that owns the window. Managed windows go through the dialog manager,
// host windows are refused, and the rest are torn down here, children included.
BOOL DestroyWindow(HWND handle) {
  const auto window = ql::OwnWindowEntry(handle);
  if (!window) return FALSE;
  // A window the dialog manager shows goes with its toolkit window.
  if (window->managed) {
    if (ql::gui::DialogManager* manager = ql::gui::InstalledDialogManager())
      return manager->DestroyManagedWindow(handle);
    // Without a manager there is no toolkit window to take down, so the procedure is told directly
    // and the entry removed.
    ql::CallProcedure(*window, WM_DESTROY, 0, 0);
    ql::gui::RemoveManagedWindow(handle);
    return TRUE;
  }
  // The toolkit owns a host window: it goes when the toolkit destroys it.
  if (window->host) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The flag is set before WM_DESTROY goes out, so a handler that calls DestroyWindow on the same
  // handle gets TRUE at once instead of a second round of messages.
  if (window->destroying.exchange(true)) return TRUE;
  ql::CallProcedure(*window, WM_DESTROY, 0, 0);
  // Listed after WM_DESTROY, so children the handler created or destroyed are accounted for. The
  // thread test matches OwnWindowEntry, which would refuse another thread's child. The list is a
  // snapshot, so the recursive calls may change the registry while it is walked.
  const auto owned = ql::ListWindows(
      [&](const ql::Window& w) { return !w.remote && w.parent == handle && w.threadId == window->threadId; });
  for (const auto& child : owned) DestroyWindow(child->handle);
  // Other processes are cut off first, then the queue drops what it holds for the window; the
  // handle stays valid until both are done.
  if (window->publication) window->publication->Close();
  window->queue->ForgetWindow(handle);
  ql::RemoveWindow(handle);
  return TRUE;
}

BOOL IsWindow(HWND handle) {
  const auto window = ql::FindWindowEntry(handle);
  if (!window) return FALSE;
  if (window->remote && !window->remote->Alive()) {
    ql::RemoveWindow(handle);
    return FALSE;
  }
  return TRUE;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) { return SetLong(window, index, value); }
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) { return SetLong(window, index, value); }
LONG_PTR GetWindowLongPtrA(HWND window, int index) { return GetLong(window, index); }
LONG_PTR GetWindowLongPtrW(HWND window, int index) { return GetLong(window, index); }

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  std::u16string classStorage;
  std::u16string nameStorage;
  return FindByNames(WideName(className, classStorage), WideName(windowName, nameStorage));
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) { return FindByNames(className, windowName); }

// Steps through the matches one call at a time: this process's windows by rising handle, then
// those of other processes, resumed by socket path. Only top-level searches are supported.
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  if (parent) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (!childAfter) return FindByNames(className, windowName);
  if (!ql::IsTextName(className) || (windowName && !ql::IsTextName(windowName))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto after = ql::FindWindowEntry(childAfter);
  if (!after) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Just the handle's value counts as the position. With matching handles 3, 5 and 9 and
  // childAfter 5, the filter leaves 9.
  if (!after->remote) {
    // This process's windows of the class, by handle.
    auto local = ql::ListWindows([&](const ql::Window& w) {
      return !w.remote && !w.destroying.load() && ql::EqualsNoCase(w.windowClass->name, ql::View(className)) &&
             (!windowName || ql::EqualsNoCase(w.name, ql::View(windowName))) &&
             reinterpret_cast<uintptr_t>(w.handle) > reinterpret_cast<uintptr_t>(childAfter);
    });
    if (!local.empty()) {
      // The smallest remaining handle is picked explicitly, so the step does not depend on the
      // order in which ListWindows returns its entries.
      const auto next = std::min_element(local.begin(), local.end(), [](const auto& a, const auto& b) {
        return reinterpret_cast<uintptr_t>(a->handle) < reinterpret_cast<uintptr_t>(b->handle);
      });
      return (*next)->handle;
    }
    // No local match lies beyond childAfter, so the search moves on to the first one in another
    // process.
    return ql::RemoteWindow::Find(ql::View(className), windowName);
  }
  return ql::RemoteWindow::FindAfter(ql::View(className), windowName, after->remote->SocketPath());
}

DWORD GetWindowThreadProcessId(HWND handle, LPDWORD processId) {
  const auto window = ql::FindWindowEntry(handle);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (window->remote) {
    if (processId) *processId = static_cast<DWORD>(window->remote->ProcessId());
    return window->remote->ThreadId();
  }
  if (processId) *processId = GetCurrentProcessId();
  return window->threadId;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Managed windows are answered from the registry and the dialog manager and do not reach the
  // backend call below.
  if (const auto entry = ql::FindWindowEntry(window); entry && entry->managed)
    return ManagedDefault(*entry, message, wParam, lParam);
  // A host window's default processing is the toolkit's own handling of the
  // event that made the message.
  if (ql::gui::HostOfWindow(window))
    if (ql::gui::Backend* backend = ql::gui::InstalledBackend()) backend->DefaultProcessing(window, message);
  return 0;
}

namespace ql {

BOOL PublishWindow(HWND handle, PublishScope scope) {
  const auto window = ql::OwnWindowEntry(handle);
  if (!window) return FALSE;
  // During destruction the handle is still registered, but the window counts as gone, so a
  // WM_DESTROY handler cannot publish it anew.
  if (window->destroying.load()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (window->publication) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  DWORD error = 0;
  // Open reports failure by a null result and hands its reason back through error, which becomes
  // the last error.
  window->publication = Publication::Open(*window, scope, &error);
  if (!window->publication) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

}  // namespace ql
