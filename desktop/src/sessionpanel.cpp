#include "desktop/sessionpanel.h"

#include <wx/evtloop.h>
#include <wx/sizer.h>

#include <chrono>

#include "api/kernelmessages.h"
#include "desktop/app.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/mainframe.h"
#include "desktop/translate.h"
#include "framework/kernelerrors.h"
#include "platform/messages.h"

namespace ql::desktop {
namespace {

// Session states as SessionGetState reports them.
constexpr int32_t kStateRunning = 2;
constexpr int32_t kStateClosing = 3;
constexpr int32_t kStateClosed = 4;
constexpr int32_t kStateShutdownMacro = 9;
constexpr int32_t kStateWaitingForScripts = 10;

// How long a session that has lost its display is given to close its
// connection, and how long each wait for the kernel's messages lasts.
constexpr auto kShutdownWithoutDisplayTime = std::chrono::seconds(5);
constexpr DWORD kShutdownPumpMs = 10;
// While a busy session shuts down, each pass waits this long for a GUI
// event, so that the loop neither spins nor holds the GUI up.
constexpr unsigned long kShutdownWaitMs = 50;

// Serves what the GUI has pending, then waits up to kShutdownWaitMs for
// more (the kernel's timers and messages arrive as GUI events too). Called
// outside every event loop, it runs one of its own meanwhile.
void WaitForGuiEvents() {
  const auto wait = [](wxEventLoopBase& loop) {
    loop.Yield(false);
    loop.DispatchTimeout(kShutdownWaitMs);
  };
  if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
    wait(*active);
    return;
  }
  wxGUIEventLoop own;
  wxEventLoopActivator activate(&own);
  wait(own);
}

// The file name and extension of a path.
std::u16string FileNameOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TSessionPanel::TSessionPanel(wxWindow* parent, wxWindowID, TMainFrame* frame, const std::u16string& iniFile,
                             const std::u16string& configFile)
    : frame_(frame), configFile_(configFile), iniFile_(iniFile) {
  Create(parent, kSessionPanelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  Bind(wxEVT_CLOSE_WINDOW, &TSessionPanel::OnClose, this);
  Bind(wxEVT_KERNEL_CONNECT, &TSessionPanel::OnConnectState, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_BEFORE_CONNECT, &TSessionPanel::OnBeforeConnect, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_MESSAGE, &TSessionPanel::OnKernelMessage, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_PROMPT_CONNECT_PARAMS, &TSessionPanel::OnPromptConnectEvent, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_PRINTCTRL, &TSessionPanel::OnPrintControl, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_SCRIPT, &TSessionPanel::OnScript, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_APPMSG, &TSessionPanel::OnAppMessage, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_FTSTATUS, &TSessionPanel::OnTransferStatus, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_FILEXFER, &TSessionPanel::OnFileTransfer, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_CFGFILEOPENED, &TSessionPanel::OnConfigFile, this, kTerminalControlId);
  Bind(wxEVT_KERNEL_CFGFILESAVED, &TSessionPanel::OnConfigFile, this, kTerminalControlId);
  for (const auto& type : {wxEVT_KERNEL_EMCHANGED, wxEVT_KERNEL_COMMCHANGED, wxEVT_KERNEL_FTCHANGED})
    Bind(type, &TSessionPanel::OnModuleChanged, this, kTerminalControlId);
  Bind(wxEVT_TERMINAL_PAINTED, &TSessionPanel::OnTerminalPainted, this, kTerminalControlId);
  Bind(wxEVT_MENU, &TSessionPanel::OnPopupMenu, this, kCmdPopupMenu);
  Bind(wxEVT_MENU, &TSessionPanel::OnSendFile, this, kCmdSendFile);
  Bind(wxEVT_MENU, &TSessionPanel::OnReceiveFile, this, kCmdReceiveFile);
  Bind(wxEVT_MENU, &TSessionPanel::OnShowTransferProgress, this, kCmdShowTransferProgress);
  Bind(wxEVT_MENU, &TSessionPanel::OnCommand, this, kFirstBuiltinCommandId, kLastBuiltinCommandId);
  Bind(wxEVT_IDLE, &TSessionPanel::OnIdle, this);
  for (const auto& type : {wxEVT_KERNEL_PAUSE, wxEVT_KERNEL_CAPTURE, wxEVT_KERNEL_TEXTSELECT,
                           wxEVT_KERNEL_VIEWINGHISTORY, wxEVT_KERNEL_PASTE, wxEVT_KERNEL_MACRO})
    Bind(type, &TSessionPanel::OnBooleanState, this, kTerminalControlId);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  control_ = new wxQuillonAppCtrl(this, kTerminalControlId, wxDefaultPosition, wxDefaultSize, iniFile_, u"");
  control_->OwnerPanel = this;
  control_->ConfigDialogsOpen = false;
  sizer->Add(control_, 1, wxEXPAND | wxALL, 0);
  SetSizer(sizer);
  Layout();

  const std::u16string errors = control_->GetErrorMessages();
  if (!errors.empty()) {
    Update();
    wxQuillonMessageBox(errors, kAppName, wxOK | wxICON_ERROR, nullptr);
    return;
  }
  RegisterKernelEvents();
  TApp* app = TApp::Instance();
  if (app && control_->Kernel.CustomMessage) {
    const std::u16string& text = app->CommandLine().Text();
    control_->Kernel.CustomMessage(control_->Session, kKernelMsgSetModuleText, 0,
                                   reinterpret_cast<uint64_t>(text.c_str()));
  }
  if (app) app->ReadKernelSettings(*control_);
  control_->StartSession(configFile_);
  std::u16string sessionFile = configFile_;
  if (sessionFile.empty() && control_->Kernel.PropGetValueW) control_->GetPropertyText(u"SessionFile", sessionFile);
  states_.configurationName = FileNameOf(sessionFile);
  states_.LoadTexts(*control_);
}

void TSessionPanel::RegisterKernelEvents() {
  if (!control_->Kernel.RegisterEvent) return;
  for (const int32_t id : kRegisteredEvents) {
    uint64_t& slot = control_->EventRegistrations[static_cast<size_t>(id)];
    if (slot != 0) continue;
    uint32_t registration = 0;
    if (control_->Kernel.RegisterEvent(control_->Session, id, reinterpret_cast<uint64_t>(control_),
                                       &KernelEventCallback, &registration) == 0)
      slot = static_cast<uint64_t>(registration);
  }
}

void TSessionPanel::UpdateCaption() {
  states_.UpdateTexts();
  if (frame_) frame_->UpdateSessionCaption(this);
}

// ---- closing --------------------------------------------------------------------

bool TSessionPanel::ShutdownSession(bool shutDown) {
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  const auto busyQuery = [&]() -> int64_t {
    return kernel.CustomMessage ? kernel.CustomMessage(session, kKernelMsgMayClose, 0, 0) : kKernelFunctionUnbound;
  };
  const auto state = [&] {
    int32_t value = 0;
    if (kernel.SessionGetState) kernel.SessionGetState(session, &value);
    return value;
  };
  // A shut-down already running further up this stack (its waits run the
  // GUI, which can ask again) is left to finish there; asking is answered.
  if (shutDown && closing_) return false;
  int64_t code = busyQuery();
  int32_t current = state();
  if (shutDown && (code == 0 || code == TE_BUSY)) {
    closing_ = true;
    int64_t step = kernel.SessionShutdown ? kernel.SessionShutdown(session) : kKernelFunctionUnbound;
    control_->SessionStarted = false;
    // While the kernel is busy each pass lets the GUI run, whatever the busy
    // query says: the kernel's timers, which carry a shut-down macro on,
    // are GUI events too, and a session running its macro may answer the
    // query with 0.
    do {
      if (step == TE_BUSY || busyQuery() == TE_BUSY) WaitForGuiEvents();
      step = code = kernel.SessionShutdown ? kernel.SessionShutdown(session) : kKernelFunctionUnbound;
      control_->SessionStarted = false;
      current = state();
    } while (code == TE_BUSY && (current == kStateClosing || current == kStateShutdownMacro));
    closing_ = false;
  }
  if (current == kStateClosed || current == kStateShutdownMacro) return true;
  if (current == kStateRunning && code != 0) {
    wxQuillonMessageBox(Translate("session_panel_cpp_157", "The session cannot be closed."), kAppName,
                        wxOK | wxICON_EXCLAMATION, nullptr);
  } else if (current == kStateWaitingForScripts && code != 0) {
    ReportCloseRefused(code);
  }
  return false;
}

void TSessionPanel::ShutdownWithoutDisplay() {
  const KernelApiTable& kernel = control_->Kernel;
  if (!kernel.SessionShutdown || control_->Session == 0) return;
  const auto deadline = std::chrono::steady_clock::now() + kShutdownWithoutDisplayTime;
  // The kernel's queue alone is served: a disconnect is reported through it.
  while (kernel.SessionShutdown(control_->Session) == TE_BUSY && std::chrono::steady_clock::now() < deadline)
    ql::PumpMessages(kShutdownPumpMs);
  control_->SessionStarted = false;
}

void TSessionPanel::ReportCloseRefused(int64_t code) {
  std::u16string text = Translate("session_panel_cpp_156", "The session cannot be closed : ");
  if (code == TE_HLLAPI_REFUSE) text += Translate("session_panel_cpp_160", "HLLAPI CloseIntercept has disallowed it");
  if (code == TE_DISCONNECT_REFUSED) text += Translate("session_panel_cpp_163", "It must first be disconnected");
  wxQuillonMessageBox(text, kAppName, wxOK | wxICON_EXCLAMATION, nullptr);
}

void TSessionPanel::OnClose(wxCloseEvent& event) {
  if (ShutdownSession(event.CanVeto()) || !event.CanVeto()) {
    event.Skip();
    return;
  }
  event.Veto();
}

// ---- the status record ----------------------------------------------------------

void TSessionPanel::OnBooleanState(TBooleanStateEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_KERNEL_PAUSE) states_.paused = event.State;
  if (type == wxEVT_KERNEL_CAPTURE) states_.capturing = event.State;
  if (type == wxEVT_KERNEL_TEXTSELECT) states_.regionSelected = event.State;
  if (type == wxEVT_KERNEL_VIEWINGHISTORY) states_.viewingHistory = event.State;
  if (type == wxEVT_KERNEL_PASTE) states_.pasting = event.State;
  if (type == wxEVT_KERNEL_MACRO) states_.macroRunning = event.State;
  UpdateCaption();
}

void TSessionPanel::OnPrintControl(TPrintCtrlEvent& event) {
  // 0: the kernel opened a print run; 1: it closed it.
  states_.printing = event.Value == 0;
  UpdateCaption();
}

void TSessionPanel::OnScript(TScriptRunEvent& event) {
  states_.scriptsRunning = event.Value;
  UpdateCaption();
}

}  // namespace ql::desktop
