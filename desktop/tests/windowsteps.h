// What a test does at the window the way a user does it, while the
// program's modal dialogs and popup menus run their own loops: steps that
// each wait for their condition and then act, and the pointer and keys
// of the X server (xdotool) used without waiting for them.
#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace ql::desktop::test {

// Steps served by a timer in whatever modal loop runs.
class Steps {
 public:
  struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  // A step not ready within a minute fails the test, keeps a screenshot of
  // the screen as it found it and runs onStuck. On a
  // busy machine a click can land before the window manager has placed the
  // window it aims at, or keys before the focus has moved: a step not
  // ready after ten seconds has the previous act done again, as a person
  // clicks again when nothing happened.
  Steps(std::vector<Step> steps, std::function<void()> onStuck);
  bool Done() const { return next_ == steps_.size(); }
  std::string Waiting() const { return next_ < steps_.size() ? steps_[next_].name : "(done)"; }

 private:
  std::vector<Step> steps_;
  std::function<void()> onStuck_;
  std::chrono::steady_clock::time_point since_;
  std::chrono::steady_clock::time_point repeated_;
  size_t next_ = 0;
  wxTimer timer_;
};

// xdotool with the arguments, run without waiting for it: the steps'
// timer cannot fire again while one of its acts waits, and a click may
// open a modal dialog that the next steps act in.
void StartXDoTool(const std::vector<std::string>& arguments);
// Ends the runs still going.
void StopXDoTools();
// A click into the middle of a window, as the user's pointer makes it,
// and what is typed after it (nothing when empty).
void ClickOn(wxWindow* window, const std::string& typed = "");
// The same on a window of a module's dialog.
void ClickOn(HWND window, const std::string& typed = "");

}  // namespace ql::desktop::test
