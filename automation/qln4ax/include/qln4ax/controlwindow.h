// The window class of the control's windows: registered when the first
// window is made, unregistered when the last control goes.
#pragma once

namespace ql::qln4ax {

class ControlWindowClass {
 public:
  // A control begins or ends.
  static void Join();
  static void Leave();
};

}  // namespace ql::qln4ax
