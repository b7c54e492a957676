// Where a window stands among windows: its parent and its top-level
// window. Windows made with CreateWindowEx have the parent they were made
// with; a host window (a toolkit window, platform/guibackend.h) has the
// nearest toolkit window above it that is a host window too, as the GUI
// backend tells.
#pragma once

#include "platform/messages.h"

// GetAncestor's kinds.
enum : UINT {
  GA_PARENT = 1,
  GA_ROOT = 2,
  GA_ROOTOWNER = 3,
};

extern "C" {
// Null for a top-level window; null with ERROR_INVALID_WINDOW_HANDLE for a
// handle that is no window.
QL_PLATFORM_API HWND GetParent(HWND window);
// GA_PARENT the parent; GA_ROOT and GA_ROOTOWNER the window at the top of
// the parents (the window itself when it has none). Null with
// ERROR_INVALID_PARAMETER for another kind.
QL_PLATFORM_API HWND GetAncestor(HWND window, UINT kind);
}

namespace ql::gui {

// The parent of a host window as the GUI backend knows it (null: none);
// installed by the backend, null removes it.
using HostParentHook = HWND (*)(HWND window);
QL_PLATFORM_API void SetHostParentHook(HostParentHook hook);

}  // namespace ql::gui
