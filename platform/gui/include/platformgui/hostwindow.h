// Host windows: wx windows lent to code that expects Win32 windows.
//
// A registered wx window gets a window handle whose procedure receives the
// window's wx events as Win32 message records (size, paint, focus, keys and
// characters, mouse buttons and moves, the wheel, scroll bars), and draws
// through GetDC and BeginPaint into the window's surface, a bitmap of its
// client size that the window's paint handler shows. A message that the
// procedure hands to DefWindowProcW leaves the event to wx. The handle ends
// when the wx window is destroyed. Give the window wxWANTS_CHARS so that it
// sees Tab and Return.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>

#include "platform/messages.h"

namespace ql::gui {

// Null when the backend is not attached or the window is already
// registered.
QL_PLATFORM_API HWND RegisterHostWindow(wxWindow* window, WNDPROC procedure);
// A handle for a wx window whose events stay wx's own (a frame): other code
// can name it (the top of a window chain, the owner of a box) and the
// messages sent to it go to DefWindowProcW. It draws nothing. Null when the
// backend is not attached or the window already has a handle.
QL_PLATFORM_API HWND NameWindow(wxWindow* window);
// The handle of a registered or named window, or null.
QL_PLATFORM_API HWND HostWindowHandle(const wxWindow* window);
// The wx window of a registered or named handle, or of a window the dialog
// manager shows (a dialog, its controls, a popup); null for any other
// handle (a hidden window, one of another process, one that has ended).
QL_PLATFORM_API wxWindow* HostWindowOf(HWND window);
// A copy of the window's surface; an invalid image for a handle that is
// not a host window.
QL_PLATFORM_API wxImage CaptureSurface(HWND window);

// How often the program of a host window changed what the window shows
// since it was registered: each area it invalidated and each drawing into
// the surface outside a paint (through GetDC, or a scroll of its pixels).
// Paints that only show the surface again (the window uncovered, shown
// again) do not count. 0 for a handle that is not a host window.
QL_PLATFORM_API uint64_t HostWindowChanges(HWND window);

// Told on the GUI thread each time drawing into a host window's surface
// ends (ReleaseDC, EndPaint) with the rectangle it touched, in client
// pixels: the moment what was drawn is on the surface, which benchmarks
// time. One observer per process; an empty function removes it.
using SurfaceObserver = std::function<void(HWND window, const wxRect& touched)>;
QL_PLATFORM_API void ObserveSurfaces(SurfaceObserver observer);

}  // namespace ql::gui
