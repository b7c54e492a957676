#include "hostwindowadapter.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/scrolbar.h>
#include <wx/toplevel.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "keystate.h"
#include "pixelcopy.h"
#include "scrollcodes.h"
#include "platform/guibackend.h"
#include "platform/imm.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

std::set<HostWindowAdapter*>& Adapters() {
  static std::set<HostWindowAdapter*>* adapters = new std::set<HostWindowAdapter*>;
  return *adapters;
}

// The process's surface observer (GUI thread only).
SurfaceObserver& Observer() {
  static SurfaceObserver* observer = new SurfaceObserver;
  return *observer;
}

// The keysym the key at a hardware keycode types on the layout's first
// group without modifiers; 0 when the keymap does not say.
unsigned UnshiftedKeysym(unsigned keycode) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return 0;
  guint keysym = 0;
  if (!gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(display), keycode, GdkModifierType(0), 0,
                                           &keysym, nullptr, nullptr, nullptr))
    return 0;
  return keysym;
}

// The key of a wx key event.
KeyIdentity KeyOf(const wxKeyEvent& event) {
  const unsigned keycode = event.GetRawKeyFlags();
  return IdentifyKey(event.GetRawKeyCode(), keycode >= 8 ? keycode - 8 : 0, UnshiftedKeysym(keycode));
}

LPARAM PointParam(int x, int y) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<int16_t>(x)), static_cast<WORD>(static_cast<int16_t>(y))));
}

// The double-click time and distance the desktop is set to.
struct DoubleClickSettings {
  int time = 400;
  int distance = 5;
};

DoubleClickSettings DoubleClick() {
  DoubleClickSettings settings;
  if (GtkSettings* gtk = gtk_settings_get_default())
    g_object_get(gtk, "gtk-double-click-time", &settings.time, "gtk-double-click-distance", &settings.distance,
                 nullptr);
  return settings;
}

// The button of a mouse event: 1 left, 2 right, 3 middle, 0 another.
int ButtonOf(const wxMouseEvent& event) {
  switch (event.GetButton()) {
    case wxMOUSE_BTN_LEFT:
      return 1;
    case wxMOUSE_BTN_RIGHT:
      return 2;
    case wxMOUSE_BTN_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// The messages of a button: down, up, double click.
constexpr UINT kButtonMessages[4][3] = {{0, 0, 0},
                                        {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                                        {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                        {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}};
constexpr WPARAM kButtonFlags[4] = {0, MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};

// The rectangles of `outer` that `inner`, a rectangle inside it, leaves
// uncovered: the strips above, below, left and right of it.
std::vector<wxRect> Uncovered(const wxRect& outer, const wxRect& inner) {
  if (inner.IsEmpty()) return {outer};
  std::vector<wxRect> strips;
  const auto add = [&](int x, int y, int width, int height) {
    if (width > 0 && height > 0) strips.emplace_back(x, y, width, height);
  };
  add(outer.x, outer.y, outer.width, inner.y - outer.y);
  add(outer.x, inner.GetBottom() + 1, outer.width, outer.GetBottom() - inner.GetBottom());
  add(outer.x, inner.y, inner.x - outer.x, inner.height);
  add(inner.GetRight() + 1, inner.y, outer.GetRight() - inner.GetRight(), inner.height);
  return strips;
}

WORD ScrollCode(wxEventType type) {
  if (type == wxEVT_SCROLLWIN_TOP) return SB_TOP;
  if (type == wxEVT_SCROLLWIN_BOTTOM) return SB_BOTTOM;
  if (type == wxEVT_SCROLLWIN_LINEUP) return SB_LINEUP;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return SB_LINEDOWN;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return SB_PAGEUP;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return SB_PAGEDOWN;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) return SB_THUMBTRACK;
  return SB_THUMBPOSITION;
}

}  // namespace

const std::set<HostWindowAdapter*>& HostWindowAdapter::All() { return Adapters(); }

HostWindowAdapter::HostWindowAdapter(wxWindow* window, WNDPROC procedure, KeyState& keys)
    : window_(window), keys_(keys) {
  handle_ = AddHostWindow(this, procedure);
  if (handle_) Start();
}

HostWindowAdapter::HostWindowAdapter(wxWindow* window, const WindowRequest& request, KeyState& keys)
    : window_(window), keys_(keys), managed_(true) {
  // The built-in controls' classes make double clicks; a module's class
  // says whether it wants them.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(request.instance, request.className.c_str(), &windowClass))
    doubleClicks_ = (windowClass.style & CS_DBLCLKS) != 0;
  handle_ = AddManagedWindow(request, this);
  if (handle_) Start();
}

void HostWindowAdapter::Start() {
  Adapters().insert(this);
  ResizeSurface();
  if (WxBackend* backend = WxBackend::Instance()) window_->SetCursor(backend->Cursor());
  window_->Bind(wxEVT_DESTROY, &HostWindowAdapter::OnDestroy, this);
  window_->Bind(wxEVT_SIZE, &HostWindowAdapter::OnSize, this);
  window_->Bind(wxEVT_PAINT, &HostWindowAdapter::OnPaint, this);
  window_->Bind(wxEVT_ERASE_BACKGROUND, &HostWindowAdapter::OnEraseBackground, this);
  window_->Bind(wxEVT_SET_FOCUS, &HostWindowAdapter::OnSetFocus, this);
  window_->Bind(wxEVT_KILL_FOCUS, &HostWindowAdapter::OnKillFocus, this);
  window_->Bind(wxEVT_KEY_DOWN, &HostWindowAdapter::OnKeyDown, this);
  window_->Bind(wxEVT_KEY_UP, &HostWindowAdapter::OnKeyUp, this);
  window_->Bind(wxEVT_CHAR, &HostWindowAdapter::OnChar, this);
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN,
                           wxEVT_MIDDLE_UP})
    window_->Bind(wxEventTypeTag<wxMouseEvent>(type), &HostWindowAdapter::OnMouseButton, this);
  for (wxEventType type : {wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DCLICK})
    window_->Bind(wxEventTypeTag<wxMouseEvent>(type), &HostWindowAdapter::OnWxDoubleClick, this);
  window_->Bind(wxEVT_MOTION, &HostWindowAdapter::OnMouseMotion, this);
  window_->Bind(wxEVT_MOUSEWHEEL, &HostWindowAdapter::OnMouseWheel, this);
  for (wxEventType type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                           wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                           wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    window_->Bind(wxEventTypeTag<wxScrollWinEvent>(type), &HostWindowAdapter::OnScroll, this);
  if (dynamic_cast<wxScrollBar*>(window_)) {
    for (wxEventType type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                             wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                             wxEVT_SCROLL_THUMBRELEASE})
      window_->Bind(wxEventTypeTag<wxScrollEvent>(type), &HostWindowAdapter::OnScrollBarControl, this);
  }
  window_->Bind(wxEVT_MOUSE_CAPTURE_LOST, &HostWindowAdapter::OnCaptureLost, this);
  UseWindowsScrollBars(*window_);
}

HostWindowAdapter::HostWindowAdapter(wxWindow* window, KeyState& keys) : window_(window), keys_(keys) {
  handle_ = AddHostWindow(this, &DefWindowProcW);
  if (!handle_) return;
  Adapters().insert(this);
  surface_ = wxBitmap(1, 1, 24);
  window_->Bind(wxEVT_DESTROY, &HostWindowAdapter::OnDestroy, this);
}

HostWindowAdapter::~HostWindowAdapter() {
  Adapters().erase(this);
  if (handle_) RemoveHostWindow(handle_);
  if (WxBackend* backend = WxBackend::Instance()) backend->ForgetWindow(*this);
}

wxSize HostWindowAdapter::ClientSize() const { return window_ ? window_->GetClientSize() : wxSize(); }

// ---- the surface ----------------------------------------------------------------

void HostWindowAdapter::ResizeSurface() {
  wxSize size = ClientSize();
  size.IncTo(wxSize(1, 1));
  const bool hadSurface = surface_.IsOk();
  if (hadSurface && surface_.GetSize() == size) return;
  wxBitmap next(size, 24);
  {
    wxMemoryDC copy(next);
    copy.SetBackground(*wxBLACK_BRUSH);
    copy.Clear();
    if (hadSurface) {
      if (surfaceDC_) {
        copy.Blit(0, 0, surface_.GetWidth(), surface_.GetHeight(), surfaceDC_.get(), 0, 0);
      } else {
        wxMemoryDC old(surface_);
        copy.Blit(0, 0, surface_.GetWidth(), surface_.GetHeight(), &old, 0, 0);
      }
    }
  }
  const wxSize old = hadSurface ? surface_.GetSize() : wxSize(0, 0);
  surface_ = next;
  if (surfaceDC_) surfaceDC_->SelectObject(surface_);
  // What the surface did not hold before is to be painted.
  if (size.GetWidth() > old.GetWidth())
    Invalidate(wxRect(old.GetWidth(), 0, size.GetWidth() - old.GetWidth(), size.GetHeight()));
  if (size.GetHeight() > old.GetHeight())
    Invalidate(wxRect(0, old.GetHeight(), size.GetWidth(), size.GetHeight() - old.GetHeight()));
}

wxMemoryDC& HostWindowAdapter::OpenSurface() {
  if (!surfaceDC_) surfaceDC_ = std::make_unique<wxMemoryDC>(surface_);
  ++surfaceUsers_;
  return *surfaceDC_;
}

void HostWindowAdapter::CloseSurface() {
  // The context stays open: the paint handler and the drawing shown at
  // once copy from it, and opening one costs more than a small drawing.
  if (surfaceUsers_ > 0) --surfaceUsers_;
}

wxImage HostWindowAdapter::Capture() {
  if (!surfaceDC_) return surface_.ConvertToImage();
  // The pixels the context draws on: the bitmap it holds is brought up to
  // date only when it is deselected.
  cairo_surface_t* pixels = PlainImage(*surfaceDC_);
  if (!pixels) return surfaceDC_->GetAsBitmap().ConvertToImage();
  cairo_surface_flush(pixels);
  const int width = cairo_image_surface_get_width(pixels);
  const int height = cairo_image_surface_get_height(pixels);
  const int stride = cairo_image_surface_get_stride(pixels);
  const unsigned char* data = cairo_image_surface_get_data(pixels);
  wxImage image(width, height, false);
  unsigned char* rgb = image.GetData();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x, rgb += 3) {
      rgb[0] = static_cast<unsigned char>(row[x] >> 16);
      rgb[1] = static_cast<unsigned char>(row[x] >> 8);
      rgb[2] = static_cast<unsigned char>(row[x]);
    }
  }
  return image;
}

// ---- painting ---------------------------------------------------------------------

void HostWindowAdapter::Invalidate(const wxRect& rect) {
  if (!window_) return;
  const wxRect area = rect.Intersect(wxRect(ClientSize()));
  if (area.GetWidth() <= 0 || area.GetHeight() <= 0) return;
  invalid_ = invalid_.IsEmpty() ? area : invalid_.Union(area);
  ++changes_;
  window_->RefreshRect(area, false);
}

wxRect HostWindowAdapter::TakeInvalid() { return std::exchange(invalid_, wxRect()); }

void HostWindowAdapter::ShowDrawn(const wxRect& rect) {
  if (!window_) return;
  if (!inPaint_) {
    ++changes_;
    if (!Present(rect)) window_->RefreshRect(rect, false);
  }
  if (const SurfaceObserver& observer = Observer()) observer(handle_, rect);
}

bool HostWindowAdapter::Present(const wxRect& rect) {
  // What the window shows is the surface: drawing outside a paint goes to
  // the X server at once, as a window's own drawing does, instead of
  // waiting for the toolkit's next frame, which would paint the frame's
  // panes under it too.
  // A child shown over the window (an edit box over a field) is drawn by
  // the toolkit after the window: the toolkit's paint keeps it on top.
  for (const wxWindow* child : window_->GetChildren())
    if (child->IsShown()) return false;
  GdkWindow* drawing = window_->GTKGetDrawingWindow();
  cairo_surface_t* pixels = surfaceDC_ ? PlainImage(*surfaceDC_) : nullptr;
  if (!drawing || !pixels || !gdk_window_is_viewable(drawing) || window_->GetLayoutDirection() == wxLayout_RightToLeft)
    return false;
  const wxRect area = rect.Intersect(wxRect(ClientSize()));
  if (area.IsEmpty()) return true;
  // Straight onto the window: no paint of the toolkit's begins, so what it
  // has to repaint stays as it was.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  cairo_t* screen = gdk_cairo_create(drawing);
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!screen) return false;
  cairo_surface_flush(pixels);
  cairo_set_operator(screen, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(screen, pixels, 0, 0);
  cairo_rectangle(screen, area.x, area.y, area.width, area.height);
  cairo_fill(screen);
  cairo_destroy(screen);
  gdk_display_flush(gdk_window_get_display(drawing));
  return true;
}

void HostWindowAdapter::SetSurfaceObserver(SurfaceObserver observer) { Observer() = std::move(observer); }

void HostWindowAdapter::PaintNow() {
  if (window_) window_->Update();
}

void HostWindowAdapter::OnPaint(wxPaintEvent& event) {
  const wxRegion update = window_->GetUpdateRegion();
  if (!invalid_.IsEmpty() || paintsByDefault_) {
    const wxRect box = update.GetBox();
    if (!box.IsEmpty()) invalid_ = invalid_.IsEmpty() ? box : invalid_.Union(box);
    inPaint_ = true;
    paintsByDefault_ = Deliver(WM_PAINT, 0, 0);
    inPaint_ = false;
    // The procedure had the invalid area; what it did not paint stays as
    // it was.
    invalid_ = wxRect();
    if (paintsByDefault_) {
      event.Skip();
      return;
    }
  }
  if (!surfaceDC_) surfaceDC_ = std::make_unique<wxMemoryDC>(surface_);
  // The surface's pixels straight onto the toolkit's paint context: a
  // paint DC would look up the theme's font and colours first, which costs
  // far more than copying a few cells.
  cairo_t* paint = window_->GTKPaintContext();
  cairo_surface_t* pixels = PlainImage(*surfaceDC_);
  if (paint && pixels && window_->GetLayoutDirection() != wxLayout_RightToLeft) {
    cairo_surface_flush(pixels);
    cairo_save(paint);
    cairo_set_operator(paint, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(paint, pixels, 0, 0);
    for (wxRegionIterator part(update); part; ++part) {
      const wxRect rect = part.GetRect();
      cairo_rectangle(paint, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_fill(paint);
    cairo_restore(paint);
    return;
  }
  wxPaintDC screen(window_);
  for (wxRegionIterator part(update); part; ++part) {
    const wxRect rect = part.GetRect();
    screen.Blit(rect.x, rect.y, rect.width, rect.height, surfaceDC_.get(), rect.x, rect.y);
  }
}

void HostWindowAdapter::OnEraseBackground(wxEraseEvent&) {
  // Nothing: painting covers the client area.
}

// ---- delivery ----------------------------------------------------------------------

bool HostWindowAdapter::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!handle_) return true;
  const UINT outerMessage = std::exchange(delivering_, message);
  const bool outerDefault = std::exchange(defaultRequested_, false);
  SendMessageW(handle_, message, wParam, lParam);
  const bool wantsDefault = defaultRequested_;
  delivering_ = outerMessage;
  defaultRequested_ = outerDefault;
  return wantsDefault;
}

// A window that answers WM_GETDLGCODE with DLGC_WANTALLKEYS (a terminal)
// has every key of its own, used or not: the toolkit's own bindings of the
// keys it leaves (GTK moves the focus out of a notebook page with Ctrl and
// an arrow key, and out of the window with Tab) would take the keyboard
// away from it, which no key does to such a window on Windows. System keys
// still reach the toolkit, for the menus' mnemonics.
bool HostWindowAdapter::DeliverKey(UINT message, WPARAM virtualKey, LPARAM lParam) {
  if (!Deliver(message, virtualKey, lParam)) return false;
  if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) return true;
  return !handle_ || (SendMessageW(handle_, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS) == 0;
}

void HostWindowAdapter::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  if (handle_) PostMessageW(handle_, message, wParam, lParam);
}

void HostWindowAdapter::PostCharacter(UINT message, char32_t code, LPARAM lParam) {
  if (code < 0x10000) {
    Post(message, code, lParam);
    return;
  }
  // Outside the BMP: a message per UTF-16 unit.
  Post(message, 0xD800 + ((code - 0x10000) >> 10), lParam);
  Post(message, 0xDC00 + ((code - 0x10000) & 0x3FF), lParam);
}

void HostWindowAdapter::DeliverComposition(char32_t code) {
  std::u16string text;
  if (code < 0x10000) {
    text.push_back(static_cast<char16_t>(code));
  } else {
    text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
  }
  SetCompositionResult(handle_, text);
  if (Deliver(WM_IME_COMPOSITION, 0, GCS_RESULTSTR)) PostCharacter(WM_CHAR, code, 1);
}

void HostWindowAdapter::RequestDefault(UINT message) {
  if (message == delivering_) defaultRequested_ = true;
}

void HostWindowAdapter::OnDestroy(wxWindowDestroyEvent& event) {
  event.Skip();
  if (event.GetEventObject() != window_) return;
  pendingKey_.reset();
  // ---- capture ----
  // A window that goes gives up the mouse, as on Windows.
  if (window_->HasCapture()) window_->ReleaseMouse();
  if (WxBackend* backend = WxBackend::Instance()) backend->CaptureLost(*this);
  if (handle_) RemoveHostWindow(std::exchange(handle_, nullptr));
  window_ = nullptr;
  if (wxTheApp) wxTheApp->ScheduleForDestruction(this);
}

void HostWindowAdapter::OnSize(wxSizeEvent& event) {
  ResizeSurface();
  WPARAM kind = SIZE_RESTORED;
  if (const wxTopLevelWindow* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(window_))) {
    if (top->IsIconized())
      kind = SIZE_MINIMIZED;
    else if (top->IsMaximized())
      kind = SIZE_MAXIMIZED;
  }
  const wxSize size = ClientSize();
  if (Deliver(WM_SIZE, kind, PointParam(size.GetWidth(), size.GetHeight()))) event.Skip();
}

void HostWindowAdapter::OnSetFocus(wxFocusEvent& event) {
  Deliver(WM_SETFOCUS, 0, 0);
  event.Skip();
}

void HostWindowAdapter::OnKillFocus(wxFocusEvent& event) {
  FlushPendingKey();
  Deliver(WM_KILLFOCUS, 0, 0);
  event.Skip();
}

// ---- keys ------------------------------------------------------------------------------

void HostWindowAdapter::OnKeyDown(wxKeyEvent& event) {
  FlushPendingKey();
  const KeyIdentity key = KeyOf(event);
  keysDown_[event.GetRawKeyFlags()] = key;
  const bool wasDown = keys_.IsDown(key.virtualKey);
  keys_.SyncModifiers(event.ShiftDown(), event.RawControlDown(), event.AltDown());
  keys_.Press(key, event.GetRawKeyCode());
  const bool alt = keys_.IsDown(VK_MENU);
  const bool control = keys_.IsDown(VK_CONTROL);
  const bool system = IsSystemKey(key.virtualKey, alt, control);
  KeyMessage message;
  message.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  message.key = key;
  message.lParam = KeyLParam(key, system, alt, wasDown, false);
  message.control = control;
  message.alt = alt;
  message.shift = keys_.IsDown(VK_SHIFT);
  // Held until wx says which character the key typed.
  pendingKey_ = message;
  event.Skip();
  CallAfter(&HostWindowAdapter::FlushPendingKey);
}

void HostWindowAdapter::OnChar(wxKeyEvent& event) {
  const wxChar typed = event.GetUnicodeKey();
  if (!pendingKey_) {
    // A character without a key-down of its own: the input method
    // committed it. The window reads it as the composition's result; one
    // that leaves it to the default gets it as a typed character.
    if (typed != WXK_NONE) DeliverComposition(static_cast<char32_t>(typed));
    return;
  }
  const KeyMessage key = *std::exchange(pendingKey_, std::nullopt);
  const auto character = KeyCharacter(key.key, key.control, key.alt, key.shift,
                                      typed == WXK_NONE ? 0 : static_cast<char32_t>(typed));
  if (character) {
    // The character first, then the key-down: a window that takes the
    // character out of the queue after a used key finds it there.
    PostCharacter(key.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, *character, key.lParam);
  }
  if (DeliverKey(key.message, key.key.virtualKey, key.lParam)) event.Skip();
}

void HostWindowAdapter::FlushPendingKey() {
  if (!pendingKey_) return;
  const KeyMessage key = *std::exchange(pendingKey_, std::nullopt);
  Deliver(key.message, key.key.virtualKey, key.lParam);
}

void HostWindowAdapter::OnKeyUp(wxKeyEvent& event) {
  FlushPendingKey();
  KeyIdentity key = KeyOf(event);
  if (const auto down = keysDown_.find(event.GetRawKeyFlags()); down != keysDown_.end()) {
    key = down->second;
    keysDown_.erase(down);
  }
  keys_.SyncModifiers(event.ShiftDown(), event.RawControlDown(), event.AltDown());
  const bool alt = keys_.IsDown(VK_MENU);
  const bool system = IsSystemKey(key.virtualKey, alt, keys_.IsDown(VK_CONTROL));
  keys_.Release(key, event.GetRawKeyCode());
  if (DeliverKey(system ? WM_SYSKEYUP : WM_KEYUP, key.virtualKey, KeyLParam(key, system, alt, true, true)))
    event.Skip();
}

// ---- mouse and scroll bars -------------------------------------------------------------

WPARAM HostWindowAdapter::MouseFlags(const wxMouseEvent& event) const {
  WPARAM flags = 0;
  if (event.LeftIsDown()) flags |= MK_LBUTTON;
  if (event.RightIsDown()) flags |= MK_RBUTTON;
  if (event.MiddleIsDown()) flags |= MK_MBUTTON;
  if (event.ShiftDown()) flags |= MK_SHIFT;
  if (event.RawControlDown()) flags |= MK_CONTROL;
  return flags;
}

void HostWindowAdapter::OnMouseButton(wxMouseEvent& event) {
  const int button = ButtonOf(event);
  if (button == 0) {
    event.Skip();
    return;
  }
  WPARAM flags = MouseFlags(event);
  UINT message = 0;
  if (event.ButtonDown() || event.ButtonDClick()) {
    flags |= kButtonFlags[button];
    if (!managed_ && window_->AcceptsFocus() && wxWindow::FindFocus() != window_) window_->SetFocus();
    // Windows makes a double click of a second press of the same button
    // within the double-click time and distance; the press after a double
    // click starts again.
    const DoubleClickSettings settings = DoubleClick();
    const long time = event.GetTimestamp();
    const wxPoint point = event.GetPosition();
    const bool doubleClick = doubleClicks_ && lastPress_.button == button && !lastPress_.madeDoubleClick &&
                             time - lastPress_.time <= settings.time &&
                             std::abs(point.x - lastPress_.point.x) <= settings.distance &&
                             std::abs(point.y - lastPress_.point.y) <= settings.distance;
    lastPress_ = Press{button, time, point, doubleClick};
    message = kButtonMessages[button][doubleClick ? 2 : 0];
  } else {
    flags &= ~kButtonFlags[button];
    message = kButtonMessages[button][1];
  }
  // As on Windows, the window knows where the pointer is before a button
  // acts there: a point no move reported (the toolkit gave the move to
  // another widget before the window took the mouse) comes first as a move,
  // with the buttons as they were.
  const wxPoint point = event.GetPosition();
  if (lastMove_ != point) {
    lastMove_ = point;
    Deliver(WM_MOUSEMOVE, flags ^ kButtonFlags[button], PointParam(point.x, point.y));
  }
  if (Deliver(message, flags, PointParam(event.GetX(), event.GetY()))) event.Skip();
}

void HostWindowAdapter::OnWxDoubleClick(wxMouseEvent& event) {
  // wx leaves out the second press of a double click and sends its own
  // double click instead: it is that press.
  OnMouseButton(event);
}

void HostWindowAdapter::OnMouseMotion(wxMouseEvent& event) {
  lastMove_ = event.GetPosition();
  if (Deliver(WM_MOUSEMOVE, MouseFlags(event), PointParam(event.GetX(), event.GetY()))) event.Skip();
}

void HostWindowAdapter::OnMouseWheel(wxMouseEvent& event) {
  // A smooth scroll's event without a turn of its own is no notch.
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() == 0 || event.GetWheelRotation() == 0) {
    event.Skip();
    return;
  }
  const int delta = event.GetWheelRotation() * WHEEL_DELTA / event.GetWheelDelta();
  const wxPoint screen = window_->ClientToScreen(event.GetPosition());
  const WPARAM wParam = MAKELONG(static_cast<WORD>(MouseFlags(event)), static_cast<WORD>(static_cast<int16_t>(delta)));
  // The toolkit's own handling would move the window's scroll bars, which
  // only their procedure sets.
  if (Deliver(WM_MOUSEWHEEL, wParam, PointParam(screen.x, screen.y)) && !window_->CanScroll(wxVERTICAL) &&
      !window_->CanScroll(wxHORIZONTAL))
    event.Skip();
}

void HostWindowAdapter::OnScroll(wxScrollWinEvent& event) {
  const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
  const WPARAM wParam =
      ScrollParam(horizontal ? SB_HORZ : SB_VERT, ScrollCode(event.GetEventType()), event.GetPosition());
  if (Deliver(horizontal ? WM_HSCROLL : WM_VSCROLL, wParam, 0)) event.Skip();
}

WPARAM HostWindowAdapter::ScrollParam(int bar, WORD code, int step) {
  barMoved_[static_cast<size_t>(bar)] = true;
  const int position = PositionOfStep(ScrollBarValues(bar), ScrollBarSteps(bar), step);
  return MAKELONG(code, static_cast<WORD>(position));
}

// ---- scroll-bar controls, surface scrolling and capture ---------------------------------

void HostWindowAdapter::OnScrollBarControl(wxScrollEvent& event) {
  const UINT message = event.GetOrientation() == wxHORIZONTAL ? WM_HSCROLL : WM_VSCROLL;
  const WPARAM wParam = ScrollParam(SB_CTL, ControlScrollCode(event.GetEventType()), event.GetPosition());
  if (Deliver(message, wParam, reinterpret_cast<LPARAM>(handle_))) event.Skip();
}

void HostWindowAdapter::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (WxBackend* backend = WxBackend::Instance()) backend->CaptureLost(*this);
}

void HostWindowAdapter::ScrollSurface(int dx, int dy, const wxRect& area, const wxRect& clip, bool invalidate) {
  if (!window_) return;
  const wxRect client(ClientSize());
  const wxRect scroll = area.Intersect(client);
  const wxRect kept = scroll.Intersect(clip);
  if (kept.IsEmpty()) return;
  // The pixels that land inside the scroll and clip rectangles.
  wxRect target = scroll;
  target.Offset(dx, dy);
  target = target.Intersect(kept);
  if (target.GetWidth() > 0 && target.GetHeight() > 0) {
    wxRect source = target;
    source.Offset(-dx, -dy);
    wxMemoryDC& surface = OpenSurface();
    const wxBitmap moved = surface.GetAsBitmap(&source);
    surface.DrawBitmap(moved, target.x, target.y);
    CloseSurface();
    ShowDrawn(target);
  } else {
    target = wxRect();
  }
  if (invalidate)
    for (const wxRect& strip : Uncovered(kept, target)) Invalidate(strip);
}

}  // namespace ql::gui
