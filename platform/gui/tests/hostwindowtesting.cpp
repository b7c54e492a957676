/*
 * Gives each test a frame with one wx window and sends that window's messages through a static
 * procedure, which logs them, offers them to the test's handler and falls back to DefWindowProcW.
 * The log and the handler are function-local statics, since the procedure gets no fixture pointer.
 * SetUp empties the log and TearDown drops the handler, so neither carries over into the next
 * test.
 */
#include "hostwindowtesting.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "testing/gui/xdotool.h"

namespace ql::gui::test {
namespace {

std::vector<Message>& Log() {
  static std::vector<Message> log;
  return log;
}

Handler& CurrentHandler() {
  static Handler handler;
  return handler;
}

}  // namespace

void HostWindowTest::SetUp() {
  GuiTest::SetUp();
  ClearMessages();
  frame_ = new wxFrame(nullptr, wxID_ANY, "Host window test", wxPoint(0, 0), wxSize(400, 300));
  window_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  frame_->Show();
  handle_ = RegisterHostWindow(window_, &HostWindowTest::Procedure);
  ASSERT_NE(handle_, nullptr);
  ASSERT_TRUE(ql::testing::RunUntil([&] { return frame_->IsShownOnScreen() && window_->GetClientSize().x > 0; }));
}

void HostWindowTest::TearDown() {
  // Goes first: a handler may capture locals of the test body, which are gone by now, while
  // destroying the frame can still bring messages.
  SetHandler(nullptr);
  if (frame_) frame_->Destroy();
  ql::testing::RunPending();
  GuiTest::TearDown();
}

unsigned long HostWindowTest::FrameXid() const {
  return GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
}

bool HostWindowTest::FocusFrame() const {
  return ql::testing::XDoTool::Run({"search", "--sync", "--onlyvisible", "--name", "Host window test"}) &&
         ql::testing::XDoTool::Focus(FrameXid());
}

LRESULT HostWindowTest::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Message{message, wParam, lParam});
  if (const Handler& handler = CurrentHandler())
    if (const std::optional<LRESULT> answer = handler(window, message, wParam, lParam)) return *answer;
  return DefWindowProcW(window, message, wParam, lParam);
}

void HostWindowTest::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

std::vector<Message> HostWindowTest::Messages() { return Log(); }

std::vector<Message> HostWindowTest::Messages(UINT message) {
  std::vector<Message> found;
  for (const Message& entry : Log())
    if (entry.message == message) found.push_back(entry);
  return found;
}

void HostWindowTest::ClearMessages() { Log().clear(); }

bool HostWindowTest::AwaitMessage(UINT message, size_t count) {
  // Counts from the last ClearMessages, not from this call: a message already logged satisfies it
  // at once.
  return ql::testing::RunUntil([&] { return Messages(message).size() >= count; });
}

}  // namespace ql::gui::test
