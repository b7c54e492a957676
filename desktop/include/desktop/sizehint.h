// The size hint: while the user resizes the main window, a small borderless
// popup near the session panel's bottom-right corner shows the terminal's
// new size ("24x80"). It hides itself about a second after the last
// update.
#pragma once

#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/timer.h>

namespace ql::desktop {

class TSizeHintWindow : public wxFrame {
 public:
  explicit TSizeHintWindow(wxWindow* parent);

  // The text shown; the caller sets its label before ShowAt.
  wxStaticText* Text() const { return text_; }
  // Shows the hint with its bottom-right corner at the point (screen
  // coordinates) and starts its hiding tick anew.
  void ShowAt(const wxPoint& point);

 private:
  void OnTimer(wxTimerEvent& event);

  wxStaticText* text_;
  wxTimer timer_;
};

}  // namespace ql::desktop
