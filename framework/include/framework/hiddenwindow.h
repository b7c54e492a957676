// Hidden windows: invisible popup windows of size zero that receive messages
// for the object they carry.
#pragma once

#include "platform/messages.h"

namespace ql {

// Registers a window class of the module instance with the given procedure
// (double-click style, arrow cursor, window-colour background). A class that
// is already registered stays as it was.
void RegisterHiddenWindowClass(HINSTANCE instance, const char* className, WNDPROC procedure);
void UnregisterHiddenWindowClass(HINSTANCE instance, const char* className);

// Creates a popup window of the class at position and size zero, with the
// owner object in its GWLP_USERDATA. The class is looked up in the calling
// module. Returns the window, or null when it cannot be made.
HWND CreateHiddenWindow(const char* className, const char* windowName, void* owner, HWND parent);

// Clears the window's owner object first, so that no message reaches the
// owner any more, then destroys the window. A null window is ignored.
void DestroyHiddenWindow(HWND window);

}  // namespace ql
