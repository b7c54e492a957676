// Before X11, whose None clashes with GoogleTest.
#include "telnetsessiontesting.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "framework/kernelerrors.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"

namespace ql::gui::test {

namespace {

// The session whose window the host window is, for its procedure.
uint64_t liveSession = 0;

// A window procedure is passed no session, so the file-wide liveSession supplies it; this allows
// one live session at a time.
LRESULT ForwardLive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Kernel().ProcessWindowsMessage(liveSession, window, message, wParam, static_cast<uint64_t>(lParam));
}

}  // namespace

// The assertions return from this function alone, so a caller must check for fatal failures
// itself. Stopping half way leaves later members unset, which is why TearDown tests them before
// use.
void TelnetSessionTest::OpenWindow(const char* loginScript, const char* title) {
  ASSERT_NE(Kernel().QuillonInitialiseW, nullptr) << "qln4gui.so cannot be loaded";
  telnetd_ = ql::testing::StartTelnetd(Home(), loginScript);
  ASSERT_TRUE(telnetd_->Started());
  // Written before the kernel is initialised, since that call is given its path.
  Home().WriteFile("quillon.ini", ModuleLists());
  ASSERT_EQ(Kernel().QuillonInitialiseW(Home().WidePath("quillon.ini").c_str(), nullptr), 0);
  ASSERT_EQ(Kernel().SessionCreate(&session_), 0);
  liveSession = session_;
  frame_ = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxSize(840, 560));
  window_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  frame_->Show();
  // The window is registered and handed to the session only once it is on screen with a real
  // width.
  ASSERT_TRUE(ql::testing::RunUntil([&] { return frame_->IsShownOnScreen() && window_->GetClientSize().x > 0; }));
  handle_ = RegisterHostWindow(window_, &ForwardLive);
  ASSERT_NE(handle_, nullptr);
  ASSERT_EQ(Kernel().SetRemoteWindow(session_, handle_), 0);
}

void TelnetSessionTest::TearDown() {
  KeepScreenOfFailure();
  if (session_) {
    // The shutdown is asked again while it answers TE_BUSY, with events running in between;
    // another answer ends the wait.
    ql::testing::RunUntil([&] { return Kernel().SessionShutdown(session_) != TE_BUSY; });
    Kernel().SessionDestroy(session_);
  }
  if (frame_) frame_->Destroy();
  // wxWidgets deletes a destroyed frame later, from its event loop, so pending events run before
  // the kernel is finalised.
  ql::testing::RunPending();
  if (Kernel().QuillonFinalise) Kernel().QuillonFinalise();
  liveSession = 0;
  GuiTest::TearDown();
}

std::u16string TelnetSessionTest::Row(int32_t row) const {
  std::u16string line(80, u'\0');
  uint64_t read = 0;
  if (Kernel().DispReadDataW(session_, row, 0, line.data(), nullptr, line.size(), &read) != 0) return {};
  line.resize(static_cast<size_t>(read));
  // With only blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole line goes; for
  // AFTER and 75 blanks it gives 4 and the cut is at 5.
  line.erase(line.find_last_not_of(u' ') + 1);
  return line;
}

bool TelnetSessionTest::FocusTerminal() const {
  // The X server must give the frame the keyboard before wx can focus the terminal window within
  // it.
  const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
  if (!ql::testing::XDoTool::Focus(xid)) return false;
  window_->SetFocus();
  return ql::testing::RunUntil([&] { return wxWindow::FindFocus() == window_; });
}

}  // namespace ql::gui::test
