// The session of the kernel with terminal window: a session (module
// bindings, poll, configuration, display model, events) with the terminal
// window that shows its display inside a window its host lends it.
#pragma once

#include <memory>

#include "gui/guiwindow.h"
#include "session/session.h"

namespace ql {

class TGuiSession final : public TSession {
 public:
  explicit TGuiSession(TConfigDirs* configDirs);
  ~TGuiSession() override;

  // Null until the session has made its parts.
  TGuiWindow* Window() const { return window_.get(); }
  // The window the host lent the terminal window, or null.
  HWND GetWindowHandle() const;

  // The base poll; then, unless a poll of the window runs further up the
  // stack or the session closes, the window paints what is pending.
  bool Poll() override;
  // Kernel message 12 (the window's handle), then the session's messages.
  int64_t ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) override;
  // Without a selection 550; copying the selection is still to come (860).
  int32_t ClipboardCopy() override;
  // A copy first: 550 without a selection, else 860.
  int32_t ClipboardCut() override;
  // No paste is ever running: 10.
  int32_t CancelClipboardPaste();

 protected:
  // The session's parts, then the terminal window on its display.
  void CreateParts() override;
  void OnSessionStarted() override;

 private:
  std::unique_ptr<TGuiWindow> window_;
  bool inWindowPoll_ = false;
};

}  // namespace ql
