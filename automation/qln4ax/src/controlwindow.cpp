// The control's window: a child of the host's window, of a class of the
// control's own, whose messages the message map hands to the kernel's
// terminal window; the picture before the run; the window made and
// destroyed for the host.
#include "api/kernelmessages.h"
#include "platform/dialogs.h"
#include "platform/editwindows.h"
#include "platform/guiwindows.h"
#include "platform/loader.h"
#include "qln4ax/controlwindow.h"
#include "qln4ax/quillon4.h"

namespace ql::qln4ax {
namespace {

constexpr char16_t kWindowClass[] = u"Qln4axControl";
constexpr DWORD kWindowStyle = DWORD{WS_CHILD} | DWORD{WS_VISIBLE} | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Controls alive: the class lives while they do, so that a library loaded
// again never finds a class of its old procedure.
int liveControls = 0;
bool classRegistered = false;

// The library that holds this code, not the host program. Registering, creating and unregistering
// must name the same module, or the class is not found.
HINSTANCE ControlModule() { return ModuleOfAddress(reinterpret_cast<const void*>(&ControlModule)); }

// WM_CREATE brings the control that CreateControlWindow passed as the last argument, and it is
// kept in the window's user data. Messages sent before that, such as WM_NCCREATE, and those after
// OnDestroyMessage has cleared the data find null and get the default handling.
LRESULT ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* control = reinterpret_cast<CQuillon4*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!control) return DefWindowProcW(window, message, wParam, lParam);
  return control->WindowMessage(window, message, wParam, lParam);
}

// Registers once for all controls. After a failure the flag stays false, so the next window tries
// again.
bool RegisterControlClass() {
  if (classRegistered) return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // The map hears double clicks.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &ControlProcedure;
  windowClass.hInstance = ControlModule();
  windowClass.lpszClassName = kWindowClass;
  classRegistered = RegisterClassExW(&windowClass) != 0;
  return classRegistered;
}

}  // namespace

void ControlWindowClass::Join() { ++liveControls; }

// The destructor calls this last, when the control's window is gone. If unregistering fails the
// flag stays true, because the class still exists and registering it again would fail.
void ControlWindowClass::Leave() {
  if (--liveControls == 0 && classRegistered && UnregisterClassW(kWindowClass, ControlModule()))
    classRegistered = false;
}

// Searched from the top, the first match winning, so a second entry for a message would never be
// reached. A message without an entry gets DefWindowProcW and the kernel does not hear of it.
const CQuillon4::Route CQuillon4::kMessageMap[] = {
    {WM_PAINT, &CQuillon4::OnPaint},
    {WM_CREATE, &CQuillon4::OnCreate},
    {WM_DESTROY, &CQuillon4::OnDestroyMessage},
    {WM_SETFOCUS, &CQuillon4::Forwarded},
    {WM_KILLFOCUS, &CQuillon4::Forwarded},
    {WM_GETDLGCODE, &CQuillon4::OnGetDialogCode},
    {WM_LBUTTONDOWN, &CQuillon4::OnButtonDown},
    {WM_LBUTTONDBLCLK, &CQuillon4::Forwarded},
    {WM_RBUTTONDOWN, &CQuillon4::OnButtonDown},
    {WM_RBUTTONDBLCLK, &CQuillon4::Forwarded},
    {WM_MBUTTONDOWN, &CQuillon4::Forwarded},
    {WM_MBUTTONDBLCLK, &CQuillon4::Forwarded},
    {WM_MOUSEMOVE, &CQuillon4::Forwarded},
    {WM_MBUTTONUP, &CQuillon4::Forwarded},
    {WM_LBUTTONUP, &CQuillon4::Forwarded},
    {WM_RBUTTONUP, &CQuillon4::Forwarded},
    {WM_SIZE, &CQuillon4::Forwarded},
    {WM_HSCROLL, &CQuillon4::Forwarded},
    {WM_VSCROLL, &CQuillon4::Forwarded},
    {WM_INPUTLANGCHANGE, &CQuillon4::Forwarded},
    {WM_IME_CHAR, &CQuillon4::Forwarded},
    {WM_IME_NOTIFY, &CQuillon4::Forwarded},
    {WM_IME_STARTCOMPOSITION, &CQuillon4::Forwarded},
    {WM_IME_COMPOSITION, &CQuillon4::Forwarded},
    {WM_IME_ENDCOMPOSITION, &CQuillon4::Forwarded},
    {WM_KEYDOWN, &CQuillon4::Forwarded},
    {WM_KEYUP, &CQuillon4::Forwarded},
    {WM_CHAR, &CQuillon4::Forwarded},
    {WM_SYSKEYUP, &CQuillon4::Forwarded},
    {WM_SYSKEYDOWN, &CQuillon4::Forwarded},
    {WM_ERASEBKGND, &CQuillon4::OnEraseBackground},
    // The configuration dialogs' link message, for the kernel.
    {kTermWinMsgKernelMessage, &CQuillon4::Forwarded},
    {WM_NOTIFY, &CQuillon4::Forwarded},
    {WM_CTLCOLOREDIT, &CQuillon4::Forwarded},
    // Neither the kernel's nor, through the toolkit's default, the host
    // window's.
    {WM_MOUSEWHEEL, &CQuillon4::OnMouseWheel},
};

LRESULT CQuillon4::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_CREATE comes before CreateWindowExW answers.
  if (!window_) window_ = window;
  for (const Route& route : kMessageMap)
    if (route.message == message) return (this->*route.handle)(message, wParam, lParam);
  // Timers among them.
  return DefWindowProcW(window, message, wParam, lParam);
}

// Answers 0 while no kernel is bound, which for most messages means handled. The cast keeps the
// bits of a negative lParam: -1 arrives as 0xFFFFFFFFFFFFFFFF.
LRESULT CQuillon4::ForwardToKernel(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!client_.entries.ProcessWindowsMessage) return 0;
  return client_.entries.ProcessWindowsMessage(client_.session, window_, message, wParam, static_cast<uint64_t>(lParam));
}

// LoadQuillon answers 0 even when the kernel could not start, having shown the failure itself. An
// answer of -1 would make CreateWindowExW destroy the window.
LRESULT CQuillon4::OnCreate(UINT, WPARAM, LPARAM) { return LoadQuillon(); }

// The session lets go of the window while it still exists. The user data must be cleared along
// with window_: otherwise WM_NCDESTROY, which follows, would reach WindowMessage and set window_
// to the dying window again.
LRESULT CQuillon4::OnDestroyMessage(UINT, WPARAM, LPARAM) {
  const LRESULT answer = OnDestroy();
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  window_ = nullptr;
  return answer;
}

// Before the run, BeginPaint also validates the window; without it WM_PAINT would keep coming.
LRESULT CQuillon4::OnPaint(UINT message, WPARAM wParam, LPARAM lParam) {
  if (client_.running) return ForwardToKernel(message, wParam, lParam);
  PAINTSTRUCT paint{};
  if (HDC dc = BeginPaint(window_, &paint)) {
    RECT client{};
    GetClientRect(window_, &client);
    DrawBeforeRun(dc, client);
    EndPaint(window_, &paint);
  }
  return 0;
}

LRESULT CQuillon4::OnEraseBackground(UINT, WPARAM, LPARAM) { return 0; }

LRESULT CQuillon4::OnMouseWheel(UINT, WPARAM, LPARAM) { return 0; }

// Keeps a dialog host from using Tab, Return, Escape and the arrows for its own navigation; they
// arrive as WM_KEYDOWN instead.
LRESULT CQuillon4::OnGetDialogCode(UINT, WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

// A click does not focus a child window by itself. SetFocus sends its messages before it returns,
// so the kernel hears WM_SETFOCUS ahead of the button.
LRESULT CQuillon4::OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
  if (GetFocus() != window_) SetFocus(window_);
  return ForwardToKernel(message, wParam, lParam);
}

LRESULT CQuillon4::Forwarded(UINT message, WPARAM wParam, LPARAM lParam) {
  return ForwardToKernel(message, wParam, lParam);
}

// One window at a time: a second call answers E_UNEXPECTED until the first window is destroyed.
// WM_CREATE runs inside CreateWindowExW, so the kernel has been loaded, or its failure shown,
// before this returns. The rectangle holds edges, not sizes: left 10 and right 210 make a width of
// 200.
HRESULT CQuillon4::CreateControlWindow(HWND parent, const RECT* rect, HWND* window) {
  if (window) *window = nullptr;
  if (!parent || !rect) return E_INVALIDARG;
  if (window_) return E_UNEXPECTED;
  if (!RegisterControlClass()) return E_FAIL;
  const HWND made = CreateWindowExW(0, kWindowClass, u"", kWindowStyle, rect->left, rect->top, rect->right - rect->left,
                                    rect->bottom - rect->top, parent, nullptr, ControlModule(), this);
  if (!made) return E_FAIL;
  if (window) *window = made;
  return S_OK;
}

// window_ is cleared by OnDestroyMessage during DestroyWindow, not here. The session outlives the
// window, and LoadQuillon shows it in the next one.
HRESULT CQuillon4::DestroyControlWindow() {
  if (!window_) return S_FALSE;
  DestroyWindow(window_);
  return S_OK;
}

}  // namespace ql::qln4ax
