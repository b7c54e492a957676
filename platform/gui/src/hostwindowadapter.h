// One host window: turns the wx events of a wx window into the Win32
// message records its procedure expects, and keeps the window's surface,
// the bitmap that GetDC and BeginPaint draw into and that the paint handler
// shows.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/window.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "barsteps.h"
#include "keytable.h"
#include "platform/dialogmanager.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"

namespace ql::gui {

class KeyState;

class HostWindowAdapter final : public wxEvtHandler {
 public:
  HostWindowAdapter(wxWindow* window, WNDPROC procedure, KeyState& keys);
  // A handle only: the window's events stay wx's, its messages go to the
  // default and its surface is a single pixel nothing shows.
  HostWindowAdapter(wxWindow* window, KeyState& keys);
  // A managed window of the dialog manager (platform/dialogmanager.h):
  // the procedure is its class's, and a click does not take the focus,
  // which only the window's program gives it.
  HostWindowAdapter(wxWindow* window, const WindowRequest& request, KeyState& keys);
  ~HostWindowAdapter() override;
  HostWindowAdapter(const HostWindowAdapter&) = delete;
  HostWindowAdapter& operator=(const HostWindowAdapter&) = delete;

  // Every live host window of the process.
  static const std::set<HostWindowAdapter*>& All();

  // Null when the window could not be registered.
  HWND Handle() const { return handle_; }
  // Null once the wx window is being destroyed.
  wxWindow* Window() const { return window_; }
  wxSize ClientSize() const;

  // ---- the surface ----
  // A memory context on the surface, shared by every context got on the
  // window until the last one is closed.
  wxMemoryDC& OpenSurface();
  void CloseSurface();
  // The open memory context on the surface, or null.
  wxMemoryDC* SurfaceDC() const { return surfaceDC_.get(); }
  wxImage Capture();

  // ---- painting ----
  // Adds to the area the next WM_PAINT repaints, and has wx paint soon.
  void Invalidate(const wxRect& rect);
  // The invalid area (empty when none); the window is valid afterwards.
  wxRect TakeInvalid();
  // Shows what was drawn on the surface there, unless the paint handler is
  // about to show it; the surface observer learns of it.
  void ShowDrawn(const wxRect& rect);
  static void SetSurfaceObserver(SurfaceObserver observer);
  void PaintNow();
  // How often the window's program changed what it shows: every area it
  // invalidated and every drawing outside a paint (a paint only shows what
  // an invalidation, counted there, asked for).
  uint64_t Changes() const { return changes_; }

  // DefWindowProc was called: the event of the message being delivered goes
  // on to wx.
  void RequestDefault(UINT message);

  // ---- scroll bars, surface scrolling and capture ----
  // The values last set on a bar (SB_HORZ, SB_VERT, SB_CTL), in the
  // record's form; a bar never set holds zeros.
  SCROLLINFO& ScrollBarValues(int bar) { return scrollBars_[static_cast<size_t>(bar)]; }
  // What the toolkit's bar was last given of those values, in its steps.
  BarSteps& ScrollBarSteps(int bar) { return barSteps_[static_cast<size_t>(bar)]; }
  // Whether the user moved the toolkit's bar since it was last given
  // values (so that it may no longer show them), and no longer so.
  bool TakeScrollBarMoved(int bar) { return std::exchange(barMoved_[static_cast<size_t>(bar)], false); }
  // Moves the surface's pixels inside `area` by (dx, dy), changing only
  // those within `clip`, and shows them; the part of area and clip that no
  // moved pixel covers is invalidated when `invalidate` is set.
  void ScrollSurface(int dx, int dy, const wxRect& area, const wxRect& clip, bool invalidate);

 private:
  // Binds the wx window's events once the handle exists.
  void Start();
  // Calls the procedure; true when it handed the message to DefWindowProc.
  bool Deliver(UINT message, WPARAM wParam, LPARAM lParam);
  // Delivers a key message; true when the toolkit may act on the key: the
  // procedure left it to the default, and the key is a system key or the
  // window does not want every key for itself.
  bool DeliverKey(UINT message, WPARAM virtualKey, LPARAM lParam);
  void Post(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_CHAR or WM_SYSCHAR with one character: one message, or two for a
  // character outside the BMP.
  void PostCharacter(UINT message, char32_t code, LPARAM lParam);
  // A character an input method committed: WM_IME_COMPOSITION with it as
  // the result string, or WM_CHAR when the window leaves that to the
  // default.
  void DeliverComposition(char32_t code);

  void OnDestroy(wxWindowDestroyEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnMouseButton(wxMouseEvent& event);
  void OnMouseMotion(wxMouseEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnWxDoubleClick(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  // A host window that is a scroll-bar control: its own WM_VSCROLL or
  // WM_HSCROLL, with its handle in lParam.
  void OnScrollBarControl(wxScrollEvent& event);
  // wx took the capture away (another window grabbed the pointer).
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  // The surface at the client size; what it loses or gains is invalid.
  void ResizeSurface();
  // Copies the surface's rectangle onto the window on the X server now;
  // false when the window cannot be drawn on (not shown, mirrored).
  bool Present(const wxRect& rect);
  // A held key-down without its character: delivered now.
  void FlushPendingKey();
  // wParam of the mouse messages: the buttons and modifiers held.
  WPARAM MouseFlags(const wxMouseEvent& event) const;

  wxWindow* window_;
  KeyState& keys_;
  HWND handle_ = nullptr;
  bool managed_ = false;
  // As on Windows, only a window of a class with CS_DBLCLKS hears double
  // clicks; others hear each press as a press.
  bool doubleClicks_ = true;

  wxBitmap surface_;
  std::unique_ptr<wxMemoryDC> surfaceDC_;
  int surfaceUsers_ = 0;
  wxRect invalid_;
  bool inPaint_ = false;
  uint64_t changes_ = 0;
  // The procedure's last WM_PAINT went to DefWindowProc: wx paints.
  bool paintsByDefault_ = false;

  // The message being delivered, and whether it asked for the default.
  UINT delivering_ = 0;
  bool defaultRequested_ = false;

  // A key-down waiting for its character.
  std::optional<KeyMessage> pendingKey_;
  // The keys down, by hardware keycode: a key goes up as the key it went
  // down as, whatever the modifiers or the keymap say by then.
  std::map<unsigned, KeyIdentity> keysDown_;

  // Windows' double clicks, made from the press times: the last press.
  struct Press {
    int button = 0;
    long time = 0;
    wxPoint point;
    bool madeDoubleClick = false;
  };
  Press lastPress_;

  std::array<SCROLLINFO, 3> scrollBars_{};
  std::array<BarSteps, 3> barSteps_{};
  std::array<bool, 3> barMoved_{};
  // A scroll message from the toolkit's bar of that kind: its thumb's step
  // as a position of the values, the bar marked as moved.
  WPARAM ScrollParam(int bar, WORD code, int step);
  // ---- the pointer ----
  // Where the last WM_MOUSEMOVE put the pointer: a button message elsewhere
  // is preceded by a move there, as on Windows.
  std::optional<wxPoint> lastMove_;
};

}  // namespace ql::gui
