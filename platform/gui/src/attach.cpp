// Attaching the backend to wx: the backend installed, the thread's message
// queue served by wx's event loops, and wx's events served while the
// platform waits.
#include "platformgui/attach.h"

#include <glib.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/thread.h>

#include <memory>
#include <utility>

#include "hostwindowadapter.h"
#include "platform/guibackend.h"
#include "platform/messages.h"
#include "platform/net/waketarget.h"
#include "platformgui/hostwindow.h"
#include "platformgui/wrapdc.h"
#include "platform/sound.h"
#include "platform/windowtree.h"
#include "scriptdialogs.h"
#include "wxdialogmanager.h"
#include "sound.h"
#include "windowtree.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// Runs the queue's messages whenever its descriptor is readable. What a
// pass of the kernel's poll arms there (the watches of the connections it
// read, the wake for the work it left) is kept until wx has gone idle: a
// host that floods the session then gets one pass per turn of wx's loop,
// after wx has painted and taken the keys, the mouse and its timers.
class QueueHandler final : public wxEventLoopSourceHandler {
 public:
  void OnReadWaiting() override {
    ql::net::HoldWakes();
    ql::PumpMessages(0);
    if (ql::net::WakesKept())
      wxWakeUpIdle();
    else
      ql::net::ReleaseWakes();
  }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}
};

struct Attachment {
  std::unique_ptr<WxBackend> backend;
  std::unique_ptr<WxDialogManager> dialogManager;
  std::unique_ptr<CanberraSound> sound;
  WxDialogBackend dialogs;
  QueueHandler handler;
  std::unique_ptr<wxEventLoopSource> source;
};

std::unique_ptr<Attachment>& Current() {
  static std::unique_ptr<Attachment>* attachment = new std::unique_ptr<Attachment>;
  return *attachment;
}

// wx has nothing else to do: the kept wakes are armed and posted.
void ReleaseWakesOnIdle(wxIdleEvent& event) {
  ql::net::ReleaseWakes();
  event.Skip();
}

// The platform's waits keep wx's events flowing: a message box or a
// repaint is not held up by a kernel that waits.
void PumpToolkit() {
  if (wxTheApp) wxTheApp->Yield(true);
}

// wx watches the descriptor with a GLib source that may not run while it
// runs: a modal loop opened by a message handler would then leave the queue
// unserved. The source is the one whose data is the handler.
void AllowNestedDispatch(QueueHandler* handler) {
  if (GSource* source = g_main_context_find_source_by_user_data(nullptr, handler))
    g_source_set_can_recurse(source, TRUE);
}

}  // namespace

bool Attach() {
  if (Current()) return true;
  if (!wxTheApp || !wxThread::IsMain()) return false;
  const int fd = ql::MessageQueueFd();
  if (fd < 0) return false;
  auto attachment = std::make_unique<Attachment>();
  attachment->source.reset(wxEventLoopBase::AddSourceForFD(fd, &attachment->handler, wxEVENT_SOURCE_INPUT));
  if (!attachment->source) return false;
  AllowNestedDispatch(&attachment->handler);
  attachment->backend = std::make_unique<WxBackend>();
  InstallBackend(attachment->backend.get());
  InstallDialogBackend(&attachment->dialogs);
  attachment->dialogManager = std::make_unique<WxDialogManager>();
  InstallDialogManager(attachment->dialogManager.get());
  attachment->sound = std::make_unique<CanberraSound>();
  InstallSoundBackend(attachment->sound.get());
  SetHostParentHook(&HostParent);
  SetWaitPumpHook(&PumpToolkit);
  UseWindowsTroughClicks();
  wxTheApp->Bind(wxEVT_IDLE, &ReleaseWakesOnIdle);
  Current() = std::move(attachment);
  return true;
}

void Detach() {
  if (!Current()) return;
  if (wxTheApp) wxTheApp->Unbind(wxEVT_IDLE, &ReleaseWakesOnIdle);
  ql::net::ReleaseWakes();
  InstallDialogManager(nullptr);
  SetWaitPumpHook(nullptr);
  InstallBackend(nullptr);
  InstallDialogBackend(nullptr);
  SetHostParentHook(nullptr);
  InstallSoundBackend(nullptr);
  Current().reset();
}

bool Attached() { return Current() != nullptr; }

HWND RegisterHostWindow(wxWindow* window, WNDPROC procedure) {
  WxBackend* backend = WxBackend::Instance();
  if (!backend || !window || !procedure || HostWindowHandle(window)) return nullptr;
  auto* adapter = new HostWindowAdapter(window, procedure, backend->Keys());
  if (!adapter->Handle()) {
    delete adapter;
    return nullptr;
  }
  return adapter->Handle();
}

HWND NameWindow(wxWindow* window) {
  WxBackend* backend = WxBackend::Instance();
  if (!backend || !window || HostWindowHandle(window)) return nullptr;
  auto* adapter = new HostWindowAdapter(window, backend->Keys());
  if (!adapter->Handle()) {
    delete adapter;
    return nullptr;
  }
  return adapter->Handle();
}

HWND HostWindowHandle(const wxWindow* window) {
  for (HostWindowAdapter* adapter : HostWindowAdapter::All())
    if (adapter->Window() == window) return adapter->Handle();
  return nullptr;
}

wxWindow* HostWindowOf(HWND window) {
  if (!window) return nullptr;
  for (HostWindowAdapter* adapter : HostWindowAdapter::All())
    if (adapter->Handle() == window) return adapter->Window();
  return ToolkitWindowOf(window);
}

wxImage CaptureSurface(HWND window) {
  auto* adapter = static_cast<HostWindowAdapter*>(HostOfWindow(window));
  return adapter && adapter->Window() ? adapter->Capture() : wxImage();
}

uint64_t HostWindowChanges(HWND window) {
  auto* adapter = static_cast<HostWindowAdapter*>(HostOfWindow(window));
  return adapter ? adapter->Changes() : 0;
}

void ObserveSurfaces(SurfaceObserver observer) { HostWindowAdapter::SetSurfaceObserver(std::move(observer)); }

WrappedDC::WrappedDC(wxDC& dc) {
  if (WxBackend* backend = WxBackend::Instance()) handle_ = backend->AddWrappedContext(dc);
}

WrappedDC::~WrappedDC() {
  if (WxBackend* backend = WxBackend::Instance(); backend && handle_) backend->RemoveContext(handle_);
}

}  // namespace ql::gui
