/*
 * Brings wx up without entering its main loop, so that a test decides when events are served.
 * Start installs the app, the assertion handler and a loop made active; the pumping functions find
 * that loop through wxEventLoopBase::GetActive, and Stop takes it down again. RunPending serves
 * what is queued, RunUntil dispatches in small steps until a condition holds, and RunLoopUntil
 * runs a loop of its own.
 */
#include "testing/gui/wxtestapp.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <memory>

#include "platformgui/attach.h"

namespace ql::testing {
namespace {

class TestApp final : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// A wx assertion fails the running test: left to wx it opens a modal box,
// and the test would wait for an answer until ctest's time-out.
void FailRunningTest(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message) {
  ADD_FAILURE_AT(file.utf8_string().c_str(), line)
      << "wx assertion \"" << condition.utf8_string() << "\" in " << function.utf8_string() << ": "
      << message.utf8_string();
}

// The loop the tests run in, active from Start to Stop.
std::unique_ptr<wxEventLoopBase>& Loop() {
  // The holder is never deleted, so no static destructor touches a loop after wx has been cleaned
  // up.
  static std::unique_ptr<wxEventLoopBase>* loop = new std::unique_ptr<wxEventLoopBase>;
  return *loop;
}

}  // namespace

bool WxTestApp::Start() {
  wxApp::SetInstance(new TestApp);
  static int argc = 1;
  static char name[] = "guitest";
  static char* argv[] = {name, nullptr};
  if (!wxEntryStart(argc, argv)) return false;
  wxSetAssertHandler(&FailRunningTest);
  // wx's messages go to the test's output, never into a modal box.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  if (!wxTheApp->CallOnInit()) return false;
  Loop().reset(wxTheApp->GetTraits()->CreateEventLoop());
  wxEventLoopBase::SetActive(Loop().get());
  return ql::gui::Attach();
}

void WxTestApp::Stop() {
  if (!wxTheApp) return;
  for (wxWindow* window : wxTopLevelWindows) window->Destroy();
  // Destroy only marks a top-level window for deletion; the idle processing in here deletes it,
  // and that needs the loop still active.
  RunPending();
  ql::gui::Detach();
  wxEventLoopBase::SetActive(nullptr);
  Loop().reset();
  wxTheApp->OnExit();
  wxEntryCleanup();
}

void RunPending() {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!loop) return;
  while (loop->Pending()) loop->Dispatch();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Waits at most 10 ms for an event, so that a condition no wx event announces is still looked
    // at again.
    if (loop) loop->DispatchTimeout(10);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
  return true;
}

bool RunLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  if (done()) return true;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
  bool reached = false;
  wxTimer look;
  // The look happens inside the running loop every 50 ms. With a timeout of 1000 ms and a
  // condition that stays false, the first tick past 1000 ms ends the loop and the result is false.
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    reached = done();
    if (reached || std::chrono::steady_clock::now() > deadline) loop->ScheduleExit();
  });
  look.Start(50);
  loop->Run();
  return reached;
}

}  // namespace ql::testing
