// A GUI session of qln4gui.so on a real host under the test's X server: a
// termvt session over telnet.dll to telnetd on 127.0.0.1 running an
// interactive shell. Its configuration names a character map that does not
// exist: the warning box comes up as the session starts, the user closes it
// with Return (xdotool), and the session then works as usual.
// Before X11, whose None clashes with GoogleTest.
#include "guikerneltesting.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <sys/wait.h>

#include <memory>
#include <optional>
#include <string>

#include "api/events.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "platformgui/hostwindow.h"
#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The shell telnetd runs instead of login, with a prompt of its own.
constexpr char kShellLogin[] = "#!/bin/sh\nPS1='sh> ' exec /bin/sh -i\n";

// The session whose window the host window is, for its procedure.
uint64_t liveSession = 0;

LRESULT ForwardLive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Kernel().ProcessWindowsMessage(liveSession, window, message, wParam, static_cast<uint64_t>(lParam));
}

// NEV_MESSAGE's warnings of a missing file, counted.
int32_t CountMissingFiles(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
  const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
  if (info->errorId == TE_FILE_NOT_FOUND && info->level == 3) ++*reinterpret_cast<int*>(userData);
  return 0;
}

class GuiSessionLiveTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_NE(Kernel().QuillonInitialiseW, nullptr) << "qln4gui.so cannot be loaded";
    telnetd_ = ql::testing::StartTelnetd(Home(), kShellLogin);
    ASSERT_TRUE(telnetd_->Started());
    Home().WriteFile("quillon.ini", "[EmulList]\ntermvt=DEC VT series\n[CommsList]\ntelnet=Telnet\n");
    ASSERT_EQ(Kernel().QuillonInitialiseW(Home().WidePath("quillon.ini").c_str(), nullptr), 0);
    ASSERT_EQ(Kernel().SessionCreate(&session_), 0);
    liveSession = session_;
    frame_ = new wxFrame(nullptr, wxID_ANY, "Live session test", wxPoint(0, 0), wxSize(840, 560));
    window_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    frame_->Show();
    ASSERT_TRUE(RunUntil([&] { return frame_->IsShownOnScreen() && window_->GetClientSize().x > 0; }));
    handle_ = RegisterHostWindow(window_, &ForwardLive);
    ASSERT_NE(handle_, nullptr);
    ASSERT_EQ(Kernel().SetRemoteWindow(session_, handle_), 0);
  }

  void TearDown() override {
    KeepScreenOfFailure();
    if (session_) {
      RunUntil([&] { return Kernel().SessionShutdown(session_) != TE_BUSY; });
      Kernel().SessionDestroy(session_);
    }
    if (frame_) frame_->Destroy();
    ql::testing::RunPending();
    if (Kernel().QuillonFinalise) Kernel().QuillonFinalise();
    liveSession = 0;
    GuiTest::TearDown();
  }

  // A telnet session to the shell with the character map of that name.
  std::u16string WriteSession(const std::string& mapFile) const {
    Home().WriteFile("live.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                 "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                     std::to_string(telnetd_->Port()) +
                                     "\n[termvt_Environment]\nMapFile=" + mapFile + "\n");
    return Home().WidePath("live.qlc");
  }

  // A row of the screen without its trailing blanks.
  std::u16string Row(int32_t row) const {
    std::u16string line(80, u'\0');
    uint64_t read = 0;
    if (Kernel().DispReadDataW(session_, row, 0, line.data(), nullptr, line.size(), &read) != 0) return {};
    line.resize(static_cast<size_t>(read));
    line.erase(line.find_last_not_of(u' ') + 1);
    return line;
  }
  // Whether a row of the screen is the text (or, with `prefix`, starts with
  // it).
  bool ScreenShows(const std::u16string& text, bool prefix = false) const {
    for (int32_t row = 0; row < 25; ++row) {
      const std::u16string line = Row(row);
      if (prefix ? line.starts_with(text) : line == text) return true;
    }
    return false;
  }

  bool FocusTerminal() const {
    const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
    if (!XDoTool::Focus(xid)) return false;
    window_->SetFocus();
    return RunUntil([&] { return wxWindow::FindFocus() == window_; });
  }

  uint64_t session_ = 0;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  wxFrame* frame_ = nullptr;
  wxWindow* window_ = nullptr;
  HWND handle_ = nullptr;
};

TEST_F(GuiSessionLiveTest, AMissingCharacterMapIsAWarningBoxTheUserClosesAndTheSessionWorks) {
  int warnings = 0;
  uint32_t registration = 0;
  ASSERT_EQ(Kernel().RegisterEvent(session_, NEV_MESSAGE, reinterpret_cast<uint64_t>(&warnings), &CountMissingFiles,
                                   &registration),
            0);
  const std::u16string file = WriteSession("missing.cmp");
  // The box is modal inside SessionStartW: xdotool, a program of its own,
  // finds it by its caption, gives it the focus and presses Return.
  ql::testing::ChildProcess closer(ql::testing::FindProgram("xdotool"),
                                   {"search", "--sync", "--onlyvisible", "--name", "^Quillon$", "windowfocus",
                                    "--sync", "%1", "key", "Return"});
  ASSERT_TRUE(closer.Started());
  ASSERT_EQ(Kernel().SessionStartW(session_, file.c_str()), 0);
  EXPECT_EQ(warnings, 1);
  std::optional<int> status;
  ASSERT_TRUE(RunUntil([&] {
    status = closer.WaitForExit(10);
    return status.has_value();
  }));
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

  ASSERT_TRUE(RunUntil([&] { return ScreenShows(u"sh>", true); })) << "the shell's prompt";
  ASSERT_TRUE(FocusTerminal());
  ASSERT_TRUE(XDoTool::Type("echo hi"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  EXPECT_TRUE(RunUntil([&] { return ScreenShows(u"hi"); })) << "the command's output";
  Kernel().UnregisterEvent(session_, NEV_MESSAGE, static_cast<int32_t>(registration));
}

}  // namespace
}  // namespace ql::gui::test
