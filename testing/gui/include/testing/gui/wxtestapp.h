// wxWidgets in a test program: a plain application on the test's main
// thread, with the platform's GUI backend attached, and the loop that
// serves its events until a condition holds.
#pragma once

#include <chrono>
#include <functional>

namespace ql::testing {

class WxTestApp {
 public:
  // Starts wx (the X server must run) and attaches the backend; false when
  // either fails. From then on a wx assertion fails the running test (it
  // would open a modal box and hang the test), and wx's log messages go to
  // the standard error.
  static bool Start();
  // Detaches the backend and ends wx: windows still open are destroyed.
  static void Stop();
};

// Serves wx's events (and with them the platform's messages) until done()
// holds; false when the time runs out first.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(60));
// Serves what is waiting now, without waiting.
void RunPending();
// Runs wx's own loop, as a program's main loop runs (idle events come only
// once wx has nothing else to do), until done() holds, looking every 50 ms
// (a timer of its own, seldom in wx's way); false when the time runs out
// first.
bool RunLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::minutes(4));

}  // namespace ql::testing
