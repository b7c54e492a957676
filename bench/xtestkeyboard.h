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
  // Presses the key while the modifier's key ("Control_L") is held.
  void PressWith(const std::string& modifier, const std::string& keysym);
  // Raises the shown window and gives it the X input focus.
  void Focus(wxTopLevelWindow& window);
  // The same for the top-level window of that title (another program's);
  // false when there is none.
  bool FocusNamed(const std::string& title);

 private:
  void FocusWindow(unsigned long window);

  void* display_ = nullptr;
};

}  // namespace ql::bench
