// What a module with windows offers its sessions: the "File Transfer"
// window run until it closes, the pending window events run while a
// transfer keeps the thread, and the module's message boxes. A module
// without windows has none, and its sessions answer without them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win32types.h"

namespace ql::xfer {

class TFtSession;
class TransferWindow;
class XferMonitor;

class WindowRunner {
 public:
  virtual ~WindowRunner() = default;

  // Opens the window over the session and returns when it has closed:
  // TE_OK; TE_FAIL when no window can open here (no display), before
  // anything is shown.
  virtual int32_t RunTransferWindow(HWND parent, TFtSession& session, const std::u16string& localName,
                                    const std::u16string& remoteName, int32_t openMode) = 0;
  // Runs the window's pending user-input and UI events.
  virtual void ProcessPending() = 0;
  // The progress dialog of a batch over the open window, a monitor of the
  // session's current protocol.
  virtual std::unique_ptr<XferMonitor> NewProgressDialog(TransferWindow& window, TFtSession& session) = 0;
  // A modal box with an OK button; false when no box can show here.
  virtual bool ShowMessage(const std::u16string& caption, const std::u16string& text, bool error) = 0;
};

}  // namespace ql::xfer
