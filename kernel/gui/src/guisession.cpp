#include "gui/guisession.h"

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"

namespace ql {

TGuiSession::TGuiSession(TConfigDirs* configDirs) : TSession(configDirs) {}

// The window goes before the display it views.
TGuiSession::~TGuiSession() { window_.reset(); }

void TGuiSession::CreateParts() {
  TSession::CreateParts();
  window_ = std::make_unique<TGuiWindow>(*this, Display());
}

HWND TGuiSession::GetWindowHandle() const { return window_ ? window_->Window() : nullptr; }

void TGuiSession::OnSessionStarted() {
  if (window_) window_->OnSessionStarted();
}

bool TGuiSession::Poll() {
  const bool again = TSession::Poll();
  if (window_ && !inWindowPoll_ && State() != kSessionClosing && State() != kSessionClosed) {
    inWindowPoll_ = true;
    window_->FlushUpdates();
    inWindowPoll_ = false;
  }
  return again;
}

int64_t TGuiSession::ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  if (id == kKernelMsgWindowHandle) {
    auto* handle = reinterpret_cast<HWND*>(lParam);
    if (!handle) return TE_INVALID_PARAM;
    *handle = GetWindowHandle();
    return TE_OK;
  }
  return TSession::ProcessMessage(id, wParam, lParam);
}

int32_t TGuiSession::ClipboardCopy() {
  if (Display().Selection().Kind() == 0) return TE_NOSELECTION;
  return TE_NOTIMPLEMENTED;
}

int32_t TGuiSession::ClipboardCut() { return ClipboardCopy(); }

int32_t TGuiSession::CancelClipboardPaste() { return TE_FAIL; }

}  // namespace ql
