// Key presses through the X server's XTest extension, as a keyboard makes
// them, and the input focus given to a top-level window where no window
// manager gives it. Kept apart: the X headers' macros clash with C++ names.
#pragma once

#include <wx/toplevel.h>

#include <string>

namespace ql::bench {

class XTestKeyboard {
 public:
  XTestKeyboard();
  ~XTestKeyboard();
  XTestKeyboard(const XTestKeyboard&) = delete;
  XTestKeyboard& operator=(const XTestKeyboard&) = delete;

  // Whether the connection to the X server (DISPLAY) is open.
  bool Open() const { return display_ != nullptr; }
  // Presses and releases the key of a keysym name ("a", "Return").
  void Press(const std::string& keysym);
  // Gives the shown window the X input focus.
  void Focus(wxTopLevelWindow& window);

 private:
  void* display_ = nullptr;
};

}  // namespace ql::bench
