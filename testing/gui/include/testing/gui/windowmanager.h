// openbox on the test's X server, for what only a window manager does:
// frames, placement, the active window. Windows shown before it starts
// stay unframed: show the test's windows after. Ended as a session ends
// it (SIGTERM), it gives the windows it framed back to the root window;
// destroy them first.
#pragma once

#include <memory>
#include <string>

#include "testing/childprocess.h"
#include "testing/temphome.h"

namespace ql::testing {

class WindowManager {
 public:
  // Starts openbox and waits until it runs.
  explicit WindowManager(const TempHome& home);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const { return running_; }
  // What it wrote, for a failure's message.
  std::string Output() const;

 private:
  std::unique_ptr<ChildProcess> process_;
  bool running_ = false;
};

}  // namespace ql::testing
