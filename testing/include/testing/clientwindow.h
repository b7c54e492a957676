// A window of this process standing for an HLLAPI client's: the notices
// the kernel posts it (kHllapiNotice) wait in the thread's queue until the
// test takes them.
#pragma once

#include <utility>
#include <vector>

#include "platform/messages.h"

namespace ql::testing {

class ClientWindow {
 public:
  ClientWindow();
  ~ClientWindow();
  ClientWindow(const ClientWindow&) = delete;
  ClientWindow& operator=(const ClientWindow&) = delete;

  HWND Handle() const { return window_; }
  // The notices waiting, as {wParam, lParam}, taken from the queue.
  std::vector<std::pair<WPARAM, LPARAM>> Take() const;

 private:
  HWND window_ = nullptr;
};

}  // namespace ql::testing
