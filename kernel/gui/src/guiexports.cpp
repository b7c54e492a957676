// The exports of the kernel with terminal window: lending a window to a
// session's terminal window and forwarding its messages, the clipboard,
// and the view. Each holds the session manager's lock, like every export:
// the window relies on exclusion from the poll.
#include "api/exports.h"
#include "exportframe.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"

namespace ql {

namespace {

// The GUI session's terminal window, for a session of this build.
ql::TGuiWindow* WindowOf(TSession& session) {
  auto* gui = dynamic_cast<ql::TGuiSession*>(&session);
  return gui ? gui->Window() : nullptr;
}

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t SetRemoteWindow(uint64_t session, HWND window) {
  return ql::WithSession(session, u"SetRemoteWindow", [&](TSession& s) {
    if (ql::TGuiWindow* terminal = WindowOf(s)) terminal->SetRemoteWindow(window);
    return TE_OK;
  });
}

QL_EXPORT LRESULT ProcessWindowsMessage(uint64_t session, HWND window, uint32_t message, uint64_t wParam,
                                        uint64_t lParam) {
  const LPARAM value = static_cast<LPARAM>(lParam);
  TSessionMngr* manager = ql::SessionManagerReleasing() ? nullptr : ql::SessionManager();
  if (manager) {
    TCritSecLock lock(&manager->Lock(), u"ProcessWindowsMessage", true);
    if (TSession* found = manager->FindSession(session)) {
      // Before it is lent a window, and for no window, the terminal window
      // answers 0 and does nothing else.
      if (ql::TGuiWindow* terminal = WindowOf(*found)) return terminal->WindowProc(window, message, wParam, value);
    }
  }
  return DefWindowProcW(window, message, wParam, value);
}

QL_EXPORT int32_t ClipboardCopy(uint64_t session) {
  return ql::WithSession(session, u"ClipboardCopy", [](TSession& s) { return s.ClipboardCopy(); });
}

QL_EXPORT int32_t ClipboardCut(uint64_t session) {
  return ql::WithSession(session, u"ClipboardCut", [](TSession& s) { return s.ClipboardCut(); });
}

QL_EXPORT int32_t ClipboardPaste(uint64_t session) {
  return ql::WithSession(session, u"ClipboardPaste", [](TSession& s) { return s.ClipboardPaste(); });
}

QL_EXPORT int32_t CancelClipboardPaste(uint64_t session) {
  return ql::WithSession(session, u"CancelClipboardPaste", [](TSession& s) {
    auto* gui = dynamic_cast<ql::TGuiSession*>(&s);
    return gui ? gui->CancelClipboardPaste() : TE_NOTIMPLEMENTED;
  });
}

QL_EXPORT int32_t DispGetDisplayInfo(uint64_t session, DispDisplayInfoRecord* record) {
  return ql::WithSession(session, u"DispGetDisplayInfo", [&](TSession& s) {
    if (!record) return TE_NULLPOINTERACCESS;
    if (record->Size != sizeof(DispDisplayInfoRecord)) return TE_WRONGSIZE;
    ql::TGuiWindow* terminal = WindowOf(s);
    return terminal ? terminal->GetDisplayInfo(record) : TE_NOTIMPLEMENTED;
  });
}

QL_EXPORT int32_t SetWindowOffset(uint64_t session, uint32_t position, int32_t row, int32_t col) {
  return ql::WithSession(session, u"SetWindowOffset", [&](TSession& s) {
    ql::TGuiWindow* terminal = WindowOf(s);
    return terminal ? terminal->SetWindowOffset(position, row, col) : TE_NOTIMPLEMENTED;
  });
}
