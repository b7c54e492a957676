// The controls of a dialog found by their ids and their order, and their
// texts and check states through their messages.
#include <algorithm>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "windowregistry.h"

namespace {

// The live windows whose parent is `parent`, in the order they were made.
std::vector<std::shared_ptr<ql::Window>> ChildrenOf(HWND parent) {
  // A null parent selects the windows that have none, which GetWindow uses for the siblings of
  // such a window. The shared pointers keep the entries valid while a caller walks the list.
  auto children = ql::ListWindows(
      [&](const ql::Window& w) { return !w.remote && !w.destroying.load() && w.parent == parent; });
  // Handle values stand for the order of creation, so this relies on handles being given out in
  // rising order. The first match in GetDlgItem and the neighbours in GetWindow follow from it.
  std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    return reinterpret_cast<uintptr_t>(a->handle) < reinterpret_cast<uintptr_t>(b->handle);
  });
  return children;
}

// Returns a handle so that it can stand as one branch of the conditional expressions in GetWindow.
HWND NotFound() {
  SetLastError(ERROR_NOT_FOUND);
  return nullptr;
}

}  // namespace

// Looks at direct children only, not at controls nested in them. If several share the id, the
// first in ChildrenOf's order wins.
HWND GetDlgItem(HWND dialog, int id) {
  if (!ql::FindWindowEntry(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A template's ids are 16-bit: -1 is 0xFFFF there.
  for (const auto& child : ChildrenOf(dialog))
    if (child->controlId == id || child->controlId == (id & 0xFFFF)) return child->handle;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  const auto entry = ql::FindWindowEntry(window);
  if (!entry) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return entry->controlId;
}

// A result of 0 may be the control's own answer or mean that there is no such control; in the
// second case GetDlgItem has set the last error.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowTextW(control, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    // The buffer is emptied so that a caller who ignores the result reads no stale text.
    if (text && size > 0) text[0] = u'\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(control, text, size));
}

// TRUE tells that the control was found, not that it took the check: the answer to BM_SETCHECK is
// dropped.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessageW(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(SendMessageW(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (!ql::FindWindowEntry(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A null text is sent as an empty one, so the window procedure gets a valid pointer from here.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR text, int size) {
  if (!text || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Emptied before the lookup and the message, so the caller has a terminated string even if the
  // window is gone or its procedure writes nothing.
  text[0] = u'\0';
  if (!ql::FindWindowEntry(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const auto copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text));
  // The procedure's answer is forced into the buffer's range before it is used as an index: with
  // size 10, an answer of 25 becomes 9 and -1 becomes 0.
  const int count = static_cast<int>(std::clamp<LRESULT>(copied, 0, size - 1));
  text[count] = u'\0';
  return count;
}

int GetWindowTextLengthW(HWND window) {
  if (!ql::FindWindowEntry(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(std::max<LRESULT>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0), 0));
}

HWND GetWindow(HWND window, UINT relation) {
  const auto entry = ql::FindWindowEntry(window);
  if (!entry) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (relation == GW_CHILD) {
    const auto children = ChildrenOf(window);
    return children.empty() ? NotFound() : children.front()->handle;
  }
  if (relation == GW_OWNER) {
    // Parent and owner share one field, and WS_CHILD tells which it is: for a child window the
    // field is the parent, so it has no owner to report.
    const bool child = (entry->style.load() & static_cast<LONG_PTR>(WS_CHILD)) != 0;
    return entry->parent && !child ? entry->parent : NotFound();
  }
  const auto siblings = ChildrenOf(entry->parent);
  const auto self = std::find_if(siblings.begin(), siblings.end(), [&](const auto& w) { return w->handle == window; });
  // The window itself can be absent from the list, because ChildrenOf leaves out remote windows
  // and those being destroyed.
  if (siblings.empty() || self == siblings.end()) return NotFound();
  if (relation == GW_HWNDFIRST) return siblings.front()->handle;
  if (relation == GW_HWNDLAST) return siblings.back()->handle;
  if (relation == GW_HWNDNEXT) return self + 1 == siblings.end() ? NotFound() : (*(self + 1))->handle;
  if (relation == GW_HWNDPREV) return self == siblings.begin() ? NotFound() : (*(self - 1))->handle;
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}
