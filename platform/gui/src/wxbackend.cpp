/*
 * Carries out Windows-style window, GDI and font calls with wxWidgets. A call first checks that it
 * runs on the main thread, then turns its handle into an adapter, a dialog window or an entry of
 * the shared object table, and reports failure through its return value, mostly with the last
 * error set. The constructor fills the table with the stock objects that new contexts start with.
 * Drawing on a window goes through a context: creating it opens the window's surface, and ending
 * it closes the surface and shows the area that was touched.
 */
#include "wxbackend.h"

#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "fonts.h"
#include "hostwindowadapter.h"
#include "managedwindow.h"
#include "platform/dialogmanager.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platformgui/drawcounts.h"
#include "platformgui/hostwindow.h"
#include "text/utf16.h"
#include "wxdialogmanager.h"

namespace ql::gui {
namespace {

// The backend constructed last, or null. It is a plain pointer that owns nothing.
WxBackend* instance = nullptr;

// The screen's resolution that a scale factor of 1 means.
constexpr int kBaseDpi = 96;

// A null text gives an empty string, so callers may pass optional texts straight on.
wxString ToWxString(LPCWSTR text) {
  return text ? wxString::FromUTF8(ql::Utf16ToUtf8(ql::View(text))) : wxString();
}

// MessageBoxW's type as wx's style, and wx's answer as MessageBoxW's.
long MessageStyle(UINT type) {
  long style = 0;
  // The low four bits hold one number for the button set, not separate flags, so they are masked
  // and compared whole. MB_YESNO | MB_ICONWARNING is 0x34: 0x04 picks the buttons here and 0x30
  // the icon below.
  switch (type & 0x0F) {
    case MB_OKCANCEL:
      style = wxOK | wxCANCEL;
      break;
    case MB_YESNOCANCEL:
      style = wxYES_NO | wxCANCEL;
      break;
    case MB_YESNO:
      style = wxYES_NO;
      break;
    // MB_OK arrives here, and so does a button set with no case of its own, which gets a lone OK
    // button.
    default:
      style = wxOK;
      break;
  }
  // The second button is Cancel beside OK, but No in the yes/no sets, and wx has a separate style
  // for each.
  if (type & MB_DEFBUTTON2) style |= (type & 0x0F) == MB_OKCANCEL ? wxCANCEL_DEFAULT : wxNO_DEFAULT;
  switch (type & 0xF0) {
    case MB_ICONERROR:
      return style | wxICON_ERROR;
    case MB_ICONQUESTION:
      return style | wxICON_QUESTION;
    case MB_ICONWARNING:
      return style | wxICON_WARNING;
    case MB_ICONINFORMATION:
      return style | wxICON_INFORMATION;
    default:
      return style;
  }
}

// An answer other than OK, Yes or No counts as a cancel, so the caller gets one of the four IDs.
int MessageAnswer(int answer) {
  switch (answer) {
    case wxID_OK:
      return IDOK;
    case wxID_YES:
      return IDYES;
    case wxID_NO:
      return IDNO;
    default:
      return IDCANCEL;
  }
}

}  // namespace

// The cursor and its handle describe the same shape and must start in step, because SetCursor
// skips its work when the handle is unchanged. Objects marked as stock here are refused by
// DeleteObject, so the handles stay valid for the backend's life.
WxBackend::WxBackend() : cursor_(wxCURSOR_ARROW), cursorHandle_(ArrowCursor()) {
  instance = this;
  // The brush constants index this array, so its order must follow WHITE_BRUSH to NULL_BRUSH. The
  // last entry only fills the null brush's place.
  const COLORREF stockColours[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
  for (int object : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH}) {
    auto brush = std::make_unique<BrushObject>(stockColours[object], object == NULL_BRUSH);
    brush->stock = true;
    stockBrushes_[object] = reinterpret_cast<HGDIOBJ>(objects_.Add(std::move(brush)));
  }
  for (int object : {WHITE_PEN, BLACK_PEN, NULL_PEN}) {
    auto pen = std::make_unique<PenObject>(object == NULL_PEN ? PS_NULL : PS_SOLID, 1,
                                           object == WHITE_PEN ? 0xFFFFFF : 0x000000);
    pen->stock = true;
    // The pen constants follow the brushes, so the first one is subtracted to get a slot:
    // WHITE_PEN goes to 0, BLACK_PEN to 1 and NULL_PEN to 2.
    stockPens_[object - WHITE_PEN] = reinterpret_cast<HPEN>(objects_.Add(std::move(pen)));
  }
  // An empty bitmap that stands for "nothing selected" in a memory context. SelectObject never
  // hands it to wx.
  auto bitmap = std::make_unique<BitmapObject>(wxBitmap());
  bitmap->stock = true;
  defaultBitmap_ = reinterpret_cast<HBITMAP>(objects_.Add(std::move(bitmap)));
  // The zeroed description names no face. The font it yields is the one new contexts start with
  // and the one SelectedFont falls back on.
  auto font = MakeFont(LOGFONTW{});
  font->stock = true;
  defaultFont_ = reinterpret_cast<HFONT>(objects_.Add(std::move(font)));
}

WxBackend::~WxBackend() {
  // Cleared only while it still points here, so that destroying an older backend does not
  // unregister a newer one.
  if (instance == this) instance = nullptr;
}

WxBackend* WxBackend::Instance() { return instance; }

// Sets the error itself, so a caller only has to return its own failure value.
bool WxBackend::OnGuiThread() {
  if (wxThread::IsMain()) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

// An adapter whose wx window is gone counts as an invalid handle. Callers may therefore use
// Window() on the result without testing it again.
HostWindowAdapter* WxBackend::Adapter(HWND window) {
  auto* adapter = static_cast<HostWindowAdapter*>(HostOfWindow(window));
  if (!adapter || !adapter->Window()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return adapter;
}

// The thread is checked before the lookup, so the object table is not touched from another thread.
ContextObject* WxBackend::UsableContext(HDC dc) { return OnGuiThread() ? objects_.Context(dc) : nullptr; }

// ---- host windows -----------------------------------------------------------

BOOL WxBackend::GetClientRect(HWND window, RECT* rect) {
  if (!OnGuiThread()) return FALSE;
  // A window the dialog manager shows (a dialog, one of its controls)
  // has the client area of its toolkit window.
  wxWindow* managed = IsManagedWindow(window) ? ToolkitWindowOf(window) : nullptr;
  // Asked only when no dialog window was found, because a miss in Adapter sets the last error.
  HostWindowAdapter* adapter = managed ? nullptr : Adapter(window);
  if (!managed && !adapter) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const wxSize size = managed ? managed->GetClientSize() : adapter->ClientSize();
  *rect = RECT{0, 0, size.GetWidth(), size.GetHeight()};
  return TRUE;
}

BOOL WxBackend::InvalidateRect(HWND window, const RECT* rect, BOOL) {
  if (!OnGuiThread()) return FALSE;
  // Looked up without Adapter(), since a miss is no error yet: the handle may still belong to a
  // dialog's control, and Adapter() would already have set the last error.
  if (auto* adapter = static_cast<HostWindowAdapter*>(HostOfWindow(window)); adapter && adapter->Window()) {
    // A null rectangle means the whole client area.
    adapter->Invalidate(rect ? ToRect(*rect) : wxRect(adapter->ClientSize()));
    return TRUE;
  }
  // A control of a module's dialog (an owner-drawn button is drawn again
  // through its parent).
  wxWindow* control = ToolkitWindowOf(window);
  if (!control) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (rect) {
    control->RefreshRect(ToRect(*rect), false);
  } else {
    control->Refresh(false);
  }
  return TRUE;
}

BOOL WxBackend::UpdateWindow(HWND window) {
  if (!OnGuiThread()) return FALSE;
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return FALSE;
  adapter->PaintNow();
  return TRUE;
}

// Window and structure are checked before TakeInvalid, so a refused call does not take the pending
// area from the adapter. The context is an ordinary window context and stays open until EndPaint.
HDC WxBackend::BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (!OnGuiThread()) return nullptr;
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return nullptr;
  if (!paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  *paint = PAINTSTRUCT{};
  paint->rcPaint = FromRect(adapter->TakeInvalid());
  paint->hdc = AddWindowContext(*adapter);
  return paint->hdc;
}

BOOL WxBackend::EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!OnGuiThread()) return FALSE;
  if (!paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Ending the context is what brings the painted area to the screen. ReleaseDC also checks that
  // the context belongs to this window, so a mismatched pair fails.
  return ReleaseDC(window, paint->hdc) == 1 ? TRUE : FALSE;
}

HWND WxBackend::SetFocus(HWND window) {
  if (!OnGuiThread()) return nullptr;
  // Read before the focus moves, as the caller is owed the old window. With a null window this is
  // all the call does: the focus stays where it is.
  const HWND previous = GetFocus();
  if (window) {
    wxWindow* found = ToolkitWindowOf(window);
    if (!found) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    found->SetFocus();
  }
  return previous;
}

HWND WxBackend::GetFocus() {
  if (!OnGuiThread()) return nullptr;
  wxWindow* focus = wxWindow::FindFocus();
  if (!focus) return nullptr;
  // Windows of dialogs are asked first; the host window lookup decides only when none of them
  // answers.
  if (ManagedWindow* managed = ManagedWindows::Around(focus)) return managed->Handle();
  return HostWindowHandle(focus);
}

// Null is a valid shape here, the hidden pointer. A null result can therefore mean a hidden
// pointer before the call as well as a failure.
HCURSOR WxBackend::SetCursor(HCURSOR cursor) {
  if (!OnGuiThread()) return nullptr;
  const HCURSOR previous = cursorHandle_;
  // The pointer follows every mouse move: the same shape again changes
  // nothing.
  if (cursor == previous && cursor) return previous;
  // Handles are compared by identity with the four known shapes. An unknown handle returns before
  // cursorHandle_ changes, so the old shape stays in force.
  if (cursor == IBeamCursor())
    cursor_ = wxCursor(wxCURSOR_IBEAM);
  else if (cursor == ArrowCursor())
    cursor_ = wxCursor(wxCURSOR_ARROW);
  else if (cursor == HandCursor())
    cursor_ = wxCursor(wxCURSOR_HAND);
  else if (cursor == WaitCursor())
    cursor_ = wxCursor(wxCURSOR_WAIT);
  else if (!cursor)
    cursor_ = wxCursor(wxCURSOR_BLANK);
  else {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  cursorHandle_ = cursor;
  // The new shape goes to each host window that has a wx window; windows made later pick it up
  // through Cursor().
  for (HostWindowAdapter* adapter : HostWindowAdapter::All())
    if (adapter->Window()) adapter->Window()->SetCursor(cursor_);
  return previous;
}

BOOL WxBackend::SetCursorPos(int x, int y) {
  if (!OnGuiThread()) return FALSE;
  // wx moves the pointer relative to a window, so the first live host window serves as the
  // reference. If its client area starts at (100, 50), screen point (130, 70) becomes (30, 20),
  // and any other window would lead to the same spot.
  for (HostWindowAdapter* adapter : HostWindowAdapter::All()) {
    wxWindow* window = adapter->Window();
    if (!window) continue;
    const wxPoint client = window->ScreenToClient(wxPoint(x, y));
    window->WarpPointer(client.x, client.y);
    return TRUE;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

SHORT WxBackend::GetKeyState(int virtualKey) { return OnGuiThread() ? keys_.State(virtualKey) : 0; }

int WxBackend::MessageBoxW(HWND window, LPCWSTR text, LPCWSTR caption, UINT type) {
  // No button has the ID 0, so callers can tell a failure from an answer.
  if (!OnGuiThread()) return 0;
  // Over a host window, or over a window of a module's dialog.
  wxWindow* parent = nullptr;
  if (window) {
    wxWindow* owner = ToolkitWindowOf(window);
    if (!owner) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // The handle may be that of a control, but the box is made a child of the top-level window
    // around it.
    parent = wxGetTopLevelParent(owner);
  }
  wxMessageDialog dialog(parent, ToWxString(text), ToWxString(caption), MessageStyle(type));
  return MessageAnswer(dialog.ShowModal());
}

COLORREF WxBackend::GetSysColor(int element) {
  if (!OnGuiThread()) return 0;
  wxSystemColour colour;
  switch (element) {
    case COLOR_BTNFACE:
      colour = wxSYS_COLOUR_BTNFACE;
      break;
    case COLOR_BTNSHADOW:
      colour = wxSYS_COLOUR_BTNSHADOW;
      break;
    case COLOR_BTNHIGHLIGHT:
      colour = wxSYS_COLOUR_BTNHIGHLIGHT;
      break;
    case COLOR_3DDKSHADOW:
      colour = wxSYS_COLOUR_3DDKSHADOW;
      break;
    case COLOR_WINDOW:
      colour = wxSYS_COLOUR_WINDOW;
      break;
    case COLOR_WINDOWTEXT:
      colour = wxSYS_COLOUR_WINDOWTEXT;
      break;
    case COLOR_HIGHLIGHT:
      colour = wxSYS_COLOUR_HIGHLIGHT;
      break;
    case COLOR_HIGHLIGHTTEXT:
      colour = wxSYS_COLOUR_HIGHLIGHTTEXT;
      break;
    case COLOR_GRAYTEXT:
      colour = wxSYS_COLOUR_GRAYTEXT;
      break;
    case COLOR_BTNTEXT:
      colour = wxSYS_COLOUR_BTNTEXT;
      break;
    default:
      // An unknown element gives 0 without an error, which cannot be told from black.
      return 0;
  }
  const wxColour value = wxSystemSettings::GetColour(colour);
  // Red goes into the low byte: red 0x12, green 0x34 and blue 0x56 give 0x563412. The theme is
  // asked at each call, so nothing here goes stale when it changes.
  return RGB(value.Red(), value.Green(), value.Blue());
}

int WxBackend::GetSystemMetrics(int index) {
  if (!OnGuiThread()) return 0;
  wxSystemMetric metric;
  switch (index) {
    case SM_CXVSCROLL:
      metric = wxSYS_VSCROLL_X;
      break;
    case SM_CYHSCROLL:
      metric = wxSYS_HSCROLL_Y;
      break;
    case SM_CXBORDER:
      metric = wxSYS_BORDER_X;
      break;
    case SM_CYBORDER:
      metric = wxSYS_BORDER_Y;
      break;
    default:
      return 0;
  }
  // The theme may not say (-1): a border is then a pixel.
  const int value = wxSystemSettings::GetMetric(metric);
  if (value > 0) return value;
  // An answer of zero is treated like -1, so a border is at least 1 while a scroll bar may report
  // 0.
  return index == SM_CXBORDER || index == SM_CYBORDER ? 1 : 0;
}

BOOL WxBackend::SetWindowPos(HWND window, int width, int height, UINT flags) {
  if (!OnGuiThread()) return FALSE;
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return FALSE;
  // The size is all this call can change, so without it there is nothing to do and the call
  // succeeds, whatever width and height say.
  if (flags & SWP_NOSIZE) return TRUE;
  if (width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The numbers size the client area; the frame around it comes on top.
  adapter->Window()->SetClientSize(width, height);
  return TRUE;
}

namespace {

// The top-level window that holds a host window (itself for a frame).
wxTopLevelWindow* TopLevelOf(HostWindowAdapter& adapter) {
  // Null when the outermost parent is some other kind of window, so callers must test the result.
  return dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(adapter.Window()));
}

}  // namespace

BOOL WxBackend::GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  if (!OnGuiThread()) return FALSE;
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return FALSE;
  wxTopLevelWindow* top = TopLevelOf(*adapter);
  if (!placement || !top) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *placement = WINDOWPLACEMENT{};
  placement->length = sizeof *placement;
  // The order decides when several states hold: a hidden window reports SW_HIDE even if it is also
  // minimized or maximized.
  placement->showCmd = !top->IsShown()      ? SW_HIDE
                       : top->IsIconized()  ? SW_SHOWMINIMIZED
                       : top->IsMaximized() ? SW_SHOWMAXIMIZED
                                            : SW_SHOWNORMAL;
  const wxRect rect = top->GetRect();
  // wxRect's right and bottom edges are the last pixels inside, while RECT's lie one past them. A
  // window at left 10 with width 100 has GetRight() 109, so the RECT gets 110.
  placement->rcNormalPosition = RECT{rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1};
  return TRUE;
}

BOOL WxBackend::IsWindowVisible(HWND window) {
  if (!OnGuiThread()) return FALSE;
  // A window of a dialog: its own state and its parents'.
  if (IsManagedWindow(window)) {
    // The walk ends with the dialog's own top-level window, so a hidden window that owns the
    // dialog does not count.
    for (const wxWindow* at = ToolkitWindowOf(window); at; at = at->IsTopLevel() ? nullptr : at->GetParent())
      if (!at->IsShown()) return FALSE;
    // A handle without a toolkit window never enters the loop and must not pass as visible.
    return ToolkitWindowOf(window) ? TRUE : FALSE;
  }
  HostWindowAdapter* adapter = Adapter(window);
  wxTopLevelWindow* top = adapter ? TopLevelOf(*adapter) : nullptr;
  // A host window is judged by its top-level window alone; its own shown state is not looked at.
  return top && top->IsShown() ? TRUE : FALSE;
}

BOOL WxBackend::IsWindowEnabled(HWND window) {
  if (!OnGuiThread()) return FALSE;
  // A window of a dialog: its own state.
  if (IsManagedWindow(window)) {
    const wxWindow* found = ToolkitWindowOf(window);
    return found && found->IsThisEnabled() ? TRUE : FALSE;
  }
  HostWindowAdapter* adapter = Adapter(window);
  wxTopLevelWindow* top = adapter ? TopLevelOf(*adapter) : nullptr;
  // As with visibility, the top-level window answers for the host window.
  return top && top->IsEnabled() ? TRUE : FALSE;
}

LONG_PTR WxBackend::HostWindowStyle(HWND window) {
  if (!OnGuiThread()) return 0;
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return 0;
  // Only the two scroll bar bits are worked out, from the bars as they are now. Other style bits
  // read as 0.
  LONG_PTR style = 0;
  if (ScrollBarShown(*adapter->Window(), SB_VERT)) style |= WS_VSCROLL;
  if (ScrollBarShown(*adapter->Window(), SB_HORZ)) style |= WS_HSCROLL;
  return style;
}

void WxBackend::DefaultProcessing(HWND window, UINT message) {
  // Tested directly rather than through OnGuiThread, so a call from another thread is dropped
  // without setting an error. An unknown window is dropped as quietly.
  if (!wxThread::IsMain()) return;
  if (auto* adapter = static_cast<HostWindowAdapter*>(HostOfWindow(window))) adapter->RequestDefault(message);
}

// ---- contexts and objects -----------------------------------------------------

HDC WxBackend::AddWindowContext(HostWindowAdapter& window) {
  // The pen is not set, as a null pen stands for the black one. The caller must be on the main
  // thread and pass an adapter with a live window.
  auto context = std::make_unique<ContextObject>(ContextObject::Target::kWindow);
  context->window = &window;
  context->font = defaultFont_;
  context->brush = static_cast<HBRUSH>(stockBrushes_[WHITE_BRUSH]);
  // Pairs with CloseSurface in RemoveContext, so each window context must be ended through there
  // while its window lives.
  window.OpenSurface();
  return reinterpret_cast<HDC>(objects_.Add(std::move(context)));
}

HDC WxBackend::AddWrappedContext(wxDC& dc) {
  auto context = std::make_unique<ContextObject>(ContextObject::Target::kWrapped);
  // The wx context is borrowed and must outlive this one. ReleaseDC and DeleteDC both refuse such
  // a context, so whoever lent it ends it with RemoveContext.
  context->wrapped = &dc;
  context->font = defaultFont_;
  context->brush = static_cast<HBRUSH>(stockBrushes_[WHITE_BRUSH]);
  return reinterpret_cast<HDC>(objects_.Add(std::move(context)));
}

// Frees the bitmap on both sides: the mark that bars it from other contexts is cleared, and the
// wxMemoryDC lets go of it. A context without a bitmap passes through unchanged.
void WxBackend::Unselect(ContextObject& context) {
  if (BitmapObject* bitmap = objects_.Bitmap(context.bitmap)) bitmap->selectedIn = nullptr;
  if (context.memory) context.memory->SelectObject(wxNullBitmap);
  context.bitmap = nullptr;
}

void WxBackend::RemoveContext(HDC dc) {
  ContextObject* context = objects_.Context(dc);
  if (!context) return;
  // Done while the record still exists; otherwise the bitmap would stay marked as selected in a
  // dead context and could not be selected elsewhere.
  Unselect(*context);
  if (context->window) {
    const wxRect touched = context->touched;
    HostWindowAdapter* window = context->window;
    window->CloseSurface();
    // The surface is closed first, then the window is told what to show. A context that drew
    // nothing causes no update.
    if (!touched.IsEmpty()) window->ShowDrawn(touched);
  }
  objects_.Remove(dc);
}

// The handles are gathered before any is removed, so the table does not change while it is
// searched. RemoveContext is bypassed on purpose: a window that is going needs no surface closed
// or drawing shown. No bitmap needs freeing, since SelectObject lets only memory contexts take
// one.
void WxBackend::ForgetWindow(HostWindowAdapter& window) {
  CaptureLost(window);
  const std::vector<HDC> open = objects_.Contexts([&](const ContextObject& context) { return context.window == &window; });
  for (HDC dc : open) {
    objects_.Context(dc)->window = nullptr;
    objects_.Remove(dc);
  }
}

HDC WxBackend::GetDC(HWND window) {
  if (!OnGuiThread()) return nullptr;
  if (!window) return AddScreenContext();
  HostWindowAdapter* adapter = Adapter(window);
  return adapter ? AddWindowContext(*adapter) : nullptr;
}

int WxBackend::ReleaseDC(HWND window, HDC dc) {
  ContextObject* context = UsableContext(dc);
  if (!context) return 0;
  // A window context must be released with its own window, and a screen context with a null one.
  // Other memory contexts are refused here and end through DeleteDC.
  const bool owned = window ? context->target == ContextObject::Target::kWindow && context->window->Handle() == window
                            : context->screen;
  if (!owned) return 0;
  RemoveContext(dc);
  return 1;
}

int WxBackend::GetDeviceCaps(HDC dc, int index) {
  ContextObject* context = UsableContext(dc);
  if (!context || (index != LOGPIXELSX && index != LOGPIXELSY)) return 0;
  double scale = 1.0;
  if (context->window && context->window->Window()) scale = context->window->Window()->GetContentScaleFactor();
  // Rounded to the nearest whole number: a scale of 1.33 gives 127.68 and so 128. Contexts without
  // a window keep the scale of 1 and report 96.
  return static_cast<int>(kBaseDpi * scale + 0.5);
}

HDC WxBackend::CreateCompatibleDC(HDC dc) {
  if (!OnGuiThread()) return nullptr;
  // The given context only has to be alive; nothing is copied from it.
  if (dc && !objects_.Context(dc)) return nullptr;
  auto context = std::make_unique<ContextObject>(ContextObject::Target::kMemory);
  context->memory = std::make_unique<wxMemoryDC>();
  context->bitmap = defaultBitmap_;
  context->font = defaultFont_;
  context->brush = static_cast<HBRUSH>(stockBrushes_[WHITE_BRUSH]);
  return reinterpret_cast<HDC>(objects_.Add(std::move(context)));
}

HDC WxBackend::AddScreenContext() {
  HDC dc = CreateCompatibleDC(nullptr);
  // The flag is what separates this from an ordinary memory context: ReleaseDC takes it with a
  // null window and DeleteDC refuses it.
  if (dc) objects_.Context(dc)->screen = true;
  return dc;
}

BOOL WxBackend::DeleteDC(HDC dc) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  if (context->target != ContextObject::Target::kMemory || context->screen) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  RemoveContext(dc);
  return TRUE;
}

HBITMAP WxBackend::CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!OnGuiThread()) return nullptr;
  if (dc && !objects_.Context(dc)) return nullptr;
  if (width <= 0 || height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  wxBitmap bitmap(width, height, 24);
  if (!bitmap.IsOk()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  {
    // A new wxBitmap has undefined contents, so it is painted black. The block ends the wxMemoryDC
    // before the bitmap is stored, because wx allows a bitmap in only one such context at a time.
    wxMemoryDC blank(bitmap);
    blank.SetBackground(*wxBLACK_BRUSH);
    blank.Clear();
  }
  return reinterpret_cast<HBITMAP>(objects_.Add(std::make_unique<BitmapObject>(bitmap)));
}

HBRUSH WxBackend::CreateSolidBrush(COLORREF colour) {
  if (!OnGuiThread()) return nullptr;
  // Only the three colour bytes are kept; the top byte of a COLORREF is no part of the colour.
  return reinterpret_cast<HBRUSH>(objects_.Add(std::make_unique<BrushObject>(colour & 0xFFFFFF, false)));
}

HBITMAP WxBackend::CreateMonochromeBitmap(int width, int height, const void* bits) {
  if (!OnGuiThread()) return nullptr;
  // Rows of whole 16-bit words; a set bit is white.
  const auto* bytes = static_cast<const uint8_t*>(bits);
  // A width of 8 takes 2 bytes a row and a width of 17 takes 4. The caller must supply this many
  // bytes for each of the height rows.
  const int rowBytes = (width + 15) / 16 * 2;
  wxImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row with the mask 0x20.
      const bool set = bytes[y * rowBytes + x / 8] & (0x80 >> (x % 8));
      const unsigned char level = set ? 255 : 0;
      image.SetRGB(x, y, level, level, level);
    }
  return reinterpret_cast<HBITMAP>(objects_.Add(std::make_unique<BitmapObject>(wxBitmap(image))));
}

HBRUSH WxBackend::CreatePatternBrush(HBITMAP bitmap) {
  if (!OnGuiThread()) return nullptr;
  BitmapObject* source = objects_.Bitmap(bitmap);
  if (!source || !source->bitmap.IsOk()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The brush keeps its own copy: the bitmap may be deleted at once.
  const wxImage image = source->bitmap.ConvertToImage();
  auto brush = std::make_unique<BrushObject>(0, false);
  brush->patterned = true;
  // The pattern is 8 by 8 pixels, one byte a row with the leftmost pixel in the high bit. A
  // smaller bitmap repeats, so one 4 pixels wide appears twice across; of a larger one only the
  // top left corner counts. Red alone decides, which is enough for black and white.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (image.GetRed(x % image.GetWidth(), y % image.GetHeight()) >= 128) brush->pattern[y] |= 0x80 >> x;
  return reinterpret_cast<HBRUSH>(objects_.Add(std::move(brush)));
}

HGDIOBJ WxBackend::GetStockObject(int object) {
  if (!OnGuiThread()) return nullptr;
  // The brush constants form an unbroken range from WHITE_BRUSH, so the range check is also the
  // bounds check of the array.
  if (object >= WHITE_BRUSH && object <= NULL_BRUSH) return stockBrushes_[object];
  // The fixed font is the default terminal face, which is fixed pitch.
  if (object == SYSTEM_FONT || object == ANSI_FIXED_FONT) return defaultFont_;
  if (object >= WHITE_PEN && object <= NULL_PEN) return stockPens_[object - WHITE_PEN];
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HRGN WxBackend::CreateRectRgn(int left, int top, int right, int bottom) {
  if (!OnGuiThread()) return nullptr;
  // The corners may come in any order: (30, 40, 10, 5) gives the origin (10, 5), width 20 and
  // height 35. Equal edges give an empty region.
  const wxRect rect(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
  return reinterpret_cast<HRGN>(objects_.Add(std::make_unique<RegionObject>(rect)));
}

HGDIOBJ WxBackend::SelectObject(HDC dc, HGDIOBJ object) {
  ContextObject* context = UsableContext(dc);
  if (!context) return nullptr;
  GdiObject* selected = objects_.FindAny(object);
  if (!selected) return nullptr;
  switch (selected->kind) {
    case ObjectKind::kBitmap: {
      auto* bitmap = static_cast<BitmapObject*>(selected);
      // A bitmap fits only a memory context, and only one at a time; selecting it again where it
      // already is stays allowed.
      if (context->target != ContextObject::Target::kMemory ||
          (bitmap->selectedIn && bitmap->selectedIn != dc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      // Saved first, since Unselect clears the field.
      const HBITMAP previous = context->bitmap;
      Unselect(*context);
      context->bitmap = static_cast<HBITMAP>(object);
      // The stock bitmap is shared by all memory contexts, so it gets no owner mark, and the
      // wxMemoryDC is left without a bitmap.
      if (!bitmap->stock) {
        bitmap->selectedIn = dc;
        context->memory->SelectObject(bitmap->bitmap);
      }
      return previous;
    }
    case ObjectKind::kBrush:
      return std::exchange(context->brush, static_cast<HBRUSH>(object));
    case ObjectKind::kFont:
      return std::exchange(context->font, static_cast<HFONT>(object));
    case ObjectKind::kRegion:
      // A region gives back no previous object: the result is SelectClipRgn's code in the shape of
      // a handle.
      return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(SelectClipRgn(dc, static_cast<HRGN>(object))));
    case ObjectKind::kPen: {
      // A context starts with the black pen.
      const HPEN previous = std::exchange(context->pen, static_cast<HPEN>(object));
      // The field is null until a pen is selected. The stock pen is returned in its place, so that
      // the caller has a handle to select back later.
      return previous ? previous : stockPens_[BLACK_PEN - WHITE_PEN];
    }
    case ObjectKind::kContext:
      break;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

BOOL WxBackend::DeleteObject(HGDIOBJ object) {
  if (!OnGuiThread()) return FALSE;
  GdiObject* found = objects_.FindAny(object);
  if (!found || found->kind == ObjectKind::kContext || found->stock) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // An object in use stays: the context that holds it would draw with a
  // freed object.
  const bool inUse = objects_.AnyContext([&](const ContextObject& context) {
    return context.bitmap == object || context.brush == object || context.font == object || context.pen == object;
  });
  if (inUse) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  objects_.Remove(object);
  return TRUE;
}

int WxBackend::SelectClipRgn(HDC dc, HRGN region) {
  ContextObject* context = UsableContext(dc);
  if (!context) return REGION_ERROR;
  if (!region) {
    // No clip at all means that the whole area may be drawn on, unlike an empty rectangle, which
    // lets nothing through.
    context->clip.reset();
    return SIMPLEREGION;
  }
  RegionObject* found = objects_.Region(region);
  if (!found) return REGION_ERROR;
  context->clip = found->rect;
  return found->rect.IsEmpty() ? NULLREGION : SIMPLEREGION;
}

int WxBackend::IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  ContextObject* context = UsableContext(dc);
  if (!context) return REGION_ERROR;
  // Without a clip, the whole drawing area is the starting point. A clip from 0 to 100 cut with 80
  // to 150 leaves 80 to 100; edges given in reverse count as zero width or height.
  const wxRect area = context->clip ? *context->clip : wxRect(DrawingSize(*context));
  wxRect rect = area.Intersect(wxRect(left, top, std::max(0, right - left), std::max(0, bottom - top)));
  // Rectangles that do not meet leave an empty clip, which is still stored so that it blocks
  // drawing.
  if (rect.GetWidth() < 0 || rect.GetHeight() < 0) rect = wxRect();
  context->clip = rect;
  return rect.IsEmpty() ? NULLREGION : SIMPLEREGION;
}

int WxBackend::GetClipBox(HDC dc, RECT* rect) {
  ContextObject* context = UsableContext(dc);
  if (!context) return REGION_ERROR;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return REGION_ERROR;
  }
  // With no clip set, the box is the whole drawing area.
  const wxRect box = context->clip ? *context->clip : wxRect(DrawingSize(*context));
  *rect = FromRect(box);
  return box.IsEmpty() ? NULLREGION : SIMPLEREGION;
}

// ---- fonts ------------------------------------------------------------------

HFONT WxBackend::WrapFont(const wxFont& font) {
  if (!OnGuiThread()) return nullptr;
  auto wrapped = FontOfWx(font);
  return wrapped ? reinterpret_cast<HFONT>(objects_.Add(std::move(wrapped))) : nullptr;
}

namespace {
// The fonts made, for FontsMadeCount.
uint64_t fontsMade = 0;
}  // namespace

HFONT WxBackend::CreateFontIndirectW(const LOGFONTW* font) {
  if (!OnGuiThread()) return nullptr;
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto made = MakeFont(*font);
  if (!made) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  // Counted only once the font exists. The default font and those of WrapFont are not included.
  ++fontsMade;
  return reinterpret_cast<HFONT>(objects_.Add(std::move(made)));
}

uint64_t FontsMadeCount() { return fontsMade; }

// There is always a font to return, since the default one is stock and cannot be deleted. The
// reference points into the table, so use it before the font may be removed.
FontObject& WxBackend::SelectedFont(ContextObject& context) {
  FontObject* font = objects_.Font(context.font);
  return font ? *font : *objects_.Font(defaultFont_);
}

BOOL WxBackend::GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  if (!metrics) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *metrics = TextMetrics(SelectedFont(*context));
  return TRUE;
}

int WxBackend::GetTextFaceW(HDC dc, int count, LPWSTR face) {
  ContextObject* context = UsableContext(dc);
  if (!context) return 0;
  const std::u16string& name = SelectedFont(*context).face;
  // A null buffer asks for the size needed, terminator included, while a real copy returns the
  // length without it. For "Courier" the first gives 8; a buffer of 5 receives "Cour" and the call
  // returns 4.
  if (!face) return static_cast<int>(name.size()) + 1;
  if (count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // One place is kept for the terminator. The check above matters here, as a count of 0 would turn
  // into a huge size.
  const size_t copied = std::min(name.size(), static_cast<size_t>(count - 1));
  name.copy(face, copied);
  face[copied] = 0;
  return static_cast<int>(copied);
}

BOOL WxBackend::GetTextExtentPointW(HDC dc, LPCWSTR text, int count, SIZE* size) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  if (!size || count < 0 || (count > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const FontObject& font = SelectedFont(*context);
  LONG width = 0;
  // A null text is allowed with a count of 0, and the empty literal gives the view a valid
  // pointer. Widths are added glyph by glyph with no adjustment between neighbours. The height
  // comes from the font alone, so an empty text still has one.
  for (const Glyph& glyph : Glyphs(std::u16string_view(text ? text : u"", static_cast<size_t>(count))))
    width += GlyphWidth(font, glyph.code, glyph.text);
  *size = SIZE{width, font.ascent + font.descent};
  return TRUE;
}

int WxBackend::AddFontResourceW(LPCWSTR path) {
  if (!OnGuiThread()) return 0;
  // An empty path is refused before it reaches the font list.
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return appFonts_.Add(ql::FileSystemPath(path));
}

BOOL WxBackend::RemoveFontResourceW(LPCWSTR path) {
  if (!OnGuiThread()) return FALSE;
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The path is converted just as in AddFontResourceW, so the same string leads to the same entry.
  return appFonts_.Remove(ql::FileSystemPath(path)) ? TRUE : FALSE;
}

}  // namespace ql::gui
