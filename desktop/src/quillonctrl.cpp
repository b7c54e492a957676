#include "desktop/quillonctrl.h"

#include <wx/dcclient.h>

#include <unordered_map>

#include "api/kernelmessages.h"
#include "desktop/kernelevents.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "platform/errors.h"
#include "platform/guiwindows.h"
#include "platform/loader.h"
#include "platformgui/hostwindow.h"
#include "platformgui/wrapdc.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

// The library every control loads, in the form configurations use.
constexpr char16_t kKernelFileName[] = u"qln4gui.dll";

// Controls that loaded the kernel and live.
int64_t controlCount = 0;

std::u16string& DefaultKernelDir() {
  static auto* directory = new std::u16string;
  return *directory;
}

// The control behind each window handle the kernel knows.
std::unordered_map<HWND, wxQuillonCtrl*>& Controls() {
  static auto* controls = new std::unordered_map<HWND, wxQuillonCtrl*>;
  return *controls;
}

std::u16string Number(int64_t value) { return Latin1ToUtf16(std::to_string(value)); }

std::u16string Hexadecimal(uint32_t value) {
  char text[16];
  snprintf(text, sizeof text, "%X", value);
  return Latin1ToUtf16(text);
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL; }

// Messages the kernel hears first; the default procedure runs after it.
bool IsForwarded(UINT message) {
  switch (message) {
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_NOTIFY:
    case WM_INPUTLANGCHANGE:
    case WM_CHAR:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case kTermWinMsgKernelMessage:
    case kTermWinMsgRunScript:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_IME_SELECT:
    case WM_IME_REQUEST:
    case WM_KEYDOWN:
    case WM_KEYUP:
      return true;
    default:
      return IsMouseMessage(message);
  }
}

}  // namespace

wxBEGIN_EVENT_TABLE(wxQuillonCtrl, wxControl)
  EVT_PAINT(wxQuillonCtrl::OnPaint)
  EVT_SIZE(wxQuillonCtrl::OnSize)
wxEND_EVENT_TABLE()

wxQuillonCtrl::wxQuillonCtrl(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&,
                             const std::u16string& iniFile, const std::u16string& kernelDir)
    : iniFile_(iniFile), kernelDir_(kernelDir) {
  // The window has scroll bars of its own, which the kernel shows, hides
  // and sets as it scrolls its view.
  Create(parent, kTerminalControlId, wxDefaultPosition, wxDefaultSize,
         wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS | wxBORDER_NONE | wxVSCROLL | wxHSCROLL, wxDefaultValidator,
         wxString("Quillon4"));
  window_ = ql::gui::RegisterHostWindow(this, &wxQuillonCtrl::Procedure);
  if (window_) Controls()[window_] = this;
  LoadKernel();
  if (Kernel.SessionCreate) {
    const int32_t result = Kernel.SessionCreate(&Session);
    if (result != 0) {
      Session = 0;
      errors_.push_back(
          FillIn(Translate("quillonctrl_cpp_94", "could not create a session : %d"), u"%d", Number(result)));
    }
  }
}

wxQuillonCtrl::~wxQuillonCtrl() {
  if (Kernel.SessionShutdown) {
    Kernel.SessionShutdown(Session);
    SessionStarted = false;
  }
  if (Session != 0 && Kernel.SessionDestroy) Kernel.SessionDestroy(Session);
  Session = 0;
  if (window_) Controls().erase(window_);
  if (kernelModule_) {
    // Only controls that loaded the kernel count; the last one finalises
    // it. Each closes its own handle on the library.
    if (--controlCount == 0 && Kernel.QuillonFinalise) Kernel.QuillonFinalise();
    FreeLibrary(kernelModule_);
    kernelModule_ = nullptr;
  }
}

int64_t wxQuillonCtrl::ControlCount() { return controlCount; }

void wxQuillonCtrl::SetDefaultKernelDir(const std::u16string& directory) { DefaultKernelDir() = directory; }

// ---- loading the kernel ---------------------------------------------------------

void wxQuillonCtrl::LoadKernel() {
  if (kernelDir_.empty()) kernelDir_ = DefaultKernelDir();
  if (kernelDir_.empty()) {
    char16_t program[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::u16string path(program, length < MAX_PATH ? length : 0);
    kernelDir_ = path.substr(0, path.find_last_of(u"/\\") + 1);
  }
  std::u16string path = kernelDir_;
  if (!path.empty() && path.back() != u'/' && path.back() != u'\\') path += u'/';
  path += kKernelFileName;
  kernelModule_ = LoadLibraryW(path.c_str());
  if (!kernelModule_) {
    std::u16string text = Translate("quillonctrl_cpp_507", "Could not load Quillon kernel '%s' : 0x%lX");
    text = FillIn(FillIn(text, u"%s", path), u"%lX", Hexadecimal(GetLastError()));
    errors_.push_back(text);
    return;
  }
  BindKernelExports();
  CheckKernelInterface();
}

void wxQuillonCtrl::BindKernelExports() {
#define QL_KERNEL_API_BIND(name)                                                                  \
  Kernel.name = reinterpret_cast<decltype(Kernel.name)>(GetProcAddress(kernelModule_, #name)); \
  if (!Kernel.name) errors_.push_back(u"" #name u" : not in " + std::u16string(kKernelFileName));
  QL_KERNEL_API_TABLE(QL_KERNEL_API_BIND)
#undef QL_KERNEL_API_BIND
}

void wxQuillonCtrl::CheckKernelInterface() {
  if (controlCount++ != 0) return;
  if (!Kernel.QuillonInitialiseW || !Kernel.CustomMessage || !Kernel.QuillonPreInitialise) return;
  if (Kernel.CustomMessage(0, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue) != 0) {
    errors_.push_back(Translate("quillonctrl_cpp_534", "Incorrect kernel interface version"));
    return;
  }
  const int32_t result = Kernel.QuillonInitialiseW(iniFile_.c_str(), kernelModule_);
  // Initialised already: by a control of an earlier run of controls whose
  // kernel could not be released when the last of them went.
  if (result != 0 && result != TE_ALREADYINITIALISED)
    errors_.push_back(Translate("quillonctrl_cpp_544", "Quillon initialise failed") + u" : " + Number(result));
}

// ---- operations -----------------------------------------------------------------

std::u16string wxQuillonCtrl::GetErrorMessages() const {
  std::u16string joined;
  for (const std::u16string& error : errors_) {
    if (!joined.empty()) joined += u'\n';
    joined += error;
  }
  return joined;
}

int32_t wxQuillonCtrl::StartSession(const std::u16string& configFile) {
  if (Session == 0) return kNoSession;
  if (!Kernel.SessionStartW || !Kernel.SetRemoteWindow) return kKernelFunctionUnbound;
  Kernel.SetRemoteWindow(Session, window_);
  const int32_t result = Kernel.SessionStartW(Session, configFile.c_str());
  if (result == 0) SessionStarted = true;
  return result;
}

bool wxQuillonCtrl::CanCloseSession() {
  if (!Kernel.CustomMessage) return false;
  const int64_t result = Kernel.CustomMessage(Session, kKernelMsgMayClose, 0, 0);
  return result == 0 || result == TE_BUSY;
}

int32_t wxQuillonCtrl::GetPropertyText(const std::u16string& name, std::u16string& text) {
  std::u16string buffer(1024, u'\0');
  uint64_t size = buffer.size() * sizeof(char16_t);
  int32_t result = static_cast<int32_t>(Kernel.PropGetValueW(Session, name.c_str(), kPropWideText, buffer.data(), &size));
  if (result == TE_BUFFTOOSMALL) {
    buffer.assign(size / 2 + 1, u'\0');
    size = buffer.size() * sizeof(char16_t);
    result = static_cast<int32_t>(Kernel.PropGetValueW(Session, name.c_str(), kPropWideText, buffer.data(), &size));
  }
  if (result == 0) text = std::u16string(View(buffer.c_str()));
  return result;
}

int32_t wxQuillonCtrl::SaveSessionConfig() {
  if (!Kernel.ConfigSave) return kKernelFunctionUnbound;
  if (Session == 0) return kNoSession;
  return Kernel.ConfigSave(Session);
}

int32_t wxQuillonCtrl::GetErrorText(int32_t code, std::u16string& text) {
  if (!Kernel.GetErrorStringW) return kKernelFunctionUnbound;
  std::u16string buffer(200, u'\0');
  uint64_t needed = 0;
  int32_t result = Kernel.GetErrorStringW(code, buffer.data(), buffer.size(), &needed);
  if (result == TE_BUFFTOOSMALL) {
    buffer.assign(needed, u'\0');
    result = Kernel.GetErrorStringW(code, buffer.data(), buffer.size(), &needed);
  }
  if (result == 0) text = std::u16string(View(buffer.c_str()));
  return result;
}

std::u16string wxQuillonCtrl::GetErrorText(int32_t code) {
  std::u16string text;
  return GetErrorText(code, text) == 0 ? text : std::u16string();
}

int32_t wxQuillonCtrl::GetConfigXml(int32_t module, std::u16string& buffer) {
  if (!Kernel.ConfigGetXMLW) return kKernelFunctionUnbound;
  if (Session == 0) return kNoSession;
  try {
    buffer.assign(64000, u'\0');
    uint64_t needed = 0;
    int32_t result = Kernel.ConfigGetXMLW(Session, module, buffer.data(), buffer.size(), &needed);
    if (result == TE_BUFFTOOSMALL && needed != 0) {
      buffer.assign(needed, u'\0');
      result = Kernel.ConfigGetXMLW(Session, module, buffer.data(), buffer.size(), &needed);
    }
    return result;
  } catch (...) {
    return TE_FAIL;
  }
}

int32_t wxQuillonCtrl::DrawScreen(wxDC& dc, const wxRect& rect) {
  if (!Kernel.CustomMessage) return kKernelFunctionUnbound;
  const ql::gui::WrappedDC wrapped(dc);
  WindowImageRequest record;
  record.deviceContext = reinterpret_cast<uint64_t>(wrapped.Handle());
  record.left = rect.x;
  record.top = rect.y;
  record.right = rect.x + rect.width - 1;
  record.bottom = rect.y + rect.height - 1;
  return static_cast<int32_t>(
      Kernel.CustomMessage(Session, kKernelMsgDrawScreen, 0, reinterpret_cast<uint64_t>(&record)));
}

uint64_t wxQuillonCtrl::ScreenChanges() const { return ql::gui::HostWindowChanges(window_); }

std::u16string wxQuillonCtrl::GetHostList() {
  if (!Kernel.CustomMessage || Session == 0) return {};
  std::u16string buffer(10240, u'\0');
  if (Kernel.CustomMessage(Session, kKernelMsgHostNames, buffer.size(), reinterpret_cast<uint64_t>(buffer.data())) != 0)
    return {};
  return std::u16string(View(buffer.c_str()));
}

// ---- window messages ------------------------------------------------------------

LRESULT wxQuillonCtrl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = Controls().find(window);
  if (found == Controls().end()) return DefWindowProcW(window, message, wParam, lParam);
  return found->second->WindowProc(message, wParam, lParam);
}

LRESULT wxQuillonCtrl::DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT wxQuillonCtrl::Forward(UINT message, WPARAM wParam, LPARAM lParam) {
  if (Session == 0 || !Kernel.ProcessWindowsMessage) return 0;
  return Kernel.ProcessWindowsMessage(Session, window_, message, wParam, static_cast<uint64_t>(lParam));
}

LRESULT wxQuillonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool hasKernel = Session != 0 && Kernel.ProcessWindowsMessage;
  switch (message) {
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_IME_CHAR: {
      if (!hasKernel) return 0;
      if (Forward(message, wParam, lParam) == 0) return 0;
      return DefaultProcedure(message, wParam, lParam);
    }
    case WM_PAINT: {
      const LRESULT answer = hasKernel ? Forward(message, wParam, lParam) : DefaultProcedure(message, wParam, lParam);
      wxCommandEvent painted(wxEVT_TERMINAL_PAINTED, GetId());
      wxPostEvent(this, painted);
      return answer;
    }
    case WM_ERASEBKGND:
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    default:
      break;
  }
  if (!IsForwarded(message)) return DefaultProcedure(message, wParam, lParam);
  // Ctrl+Return: the kernel hears a key-down for Return before the key-up.
  if (message == WM_KEYUP && wParam == VK_RETURN && GetKeyState(VK_CONTROL) < 0 && Session != 0)
    Forward(WM_KEYDOWN, wParam, 0);
  const LRESULT kernel = Forward(message, wParam, lParam);
  const LRESULT fallback = DefaultProcedure(message, wParam, lParam);
  return fallback != 0 ? fallback : kernel;
}

void wxQuillonCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize client = GetClientSize();
  if (SessionStarted || client.y == 0) return;
  dc.SetBrush(wxBrush(wxColour(192, 192, 192)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(0, 0, client.x, client.y);
}

void wxQuillonCtrl::OnSize(wxSizeEvent&) {
  // Consumed: the kernel learns the size from the forwarded WM_SIZE.
}

// ---- the control of a session panel ---------------------------------------------

wxQuillonAppCtrl::wxQuillonAppCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                   const std::u16string& iniFile, const std::u16string& kernelDir)
    : wxQuillonCtrl(parent, id, position, size, iniFile, kernelDir),
      OwnerPanel(dynamic_cast<TSessionPanel*>(parent)) {
  // Bound after the host window's own mouse handling, so it runs first.
  Bind(wxEVT_LEFT_DOWN, &wxQuillonAppCtrl::OnLeftDown, this);
}

void wxQuillonAppCtrl::OnLeftDown(wxMouseEvent& event) {
  if (OwnerPanel) OwnerPanel->ShowCharInfo(event);
  event.Skip();
}

bool wxQuillonAppCtrl::CanCloseSession() { return !ConfigDialogsOpen && wxQuillonCtrl::CanCloseSession(); }

}  // namespace ql::desktop
