// The control as a new user's host program has it: a wx frame under openbox
// embedding the control of the build (beside the real qln4gui.so), its
// session a termvt terminal over telnet to inetutils telnetd on 127.0.0.1,
// whose login script prompts and then writes every byte it receives in hex,
// one a line.
// Run shows the prompt (on the kernel's screen and in the window's pixels);
// text typed into the window reaches the host; the host's key hook offers
// its keys to the control first: Tab goes to the terminal, F1 stays the
// host's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <wx/event.h>

#include <filesystem>
#include <optional>
#include <string>

#include "api/exports.h"
#include "controltesting.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/windowmanager.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

std::string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
}

// The kernel the control loaded, as the test reaches it: the same library.
class LoadedKernel {
 public:
  LoadedKernel() : library_(dlopen((BinDirectory() + "/qln4gui.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {
    read_ = library_ ? reinterpret_cast<decltype(&::DispReadDataW)>(dlsym(library_, "DispReadDataW")) : nullptr;
    info_ = library_ ? reinterpret_cast<decltype(&::DispGetImageInfo)>(dlsym(library_, "DispGetImageInfo")) : nullptr;
  }
  ~LoadedKernel() {
    if (library_) dlclose(library_);
  }
  // The process's one session: the control's.
  std::optional<uint64_t> OnlySession() const {
    std::optional<uint64_t> found;
    for (uint64_t handle = 1; info_ && handle < 256; ++handle) {
      DispImageInfoRecord record{};
      record.Size = sizeof record;
      if (info_(handle, &record) != 0) continue;
      if (found) return std::nullopt;
      found = handle;
    }
    return found;
  }
  int32_t Rows(uint64_t session) const {
    DispImageInfoRecord record{};
    record.Size = sizeof record;
    return info_ && info_(session, &record) == 0 ? record.rows : 0;
  }
  std::u16string Row(uint64_t session, int32_t row) const {
    std::u16string text(80, u'\0');
    uint64_t count = 0;
    if (!read_ || read_(session, row, 0, text.data(), nullptr, text.size(), &count) != 0) return {};
    text.resize(static_cast<size_t>(count));
    return text.substr(0, text.find_last_not_of(u' ') + 1);
  }

 private:
  void* library_;
  decltype(&::DispReadDataW) read_ = nullptr;
  decltype(&::DispGetImageInfo) info_ = nullptr;
};

class LiveTerminalTest : public ControlHostTest {
 protected:
  LiveTerminalTest() { withWindowManager_ = true; }

  void SetUp() override {
    ControlHostTest::SetUp();
    const std::string login = "#!/bin/sh\nprintf 'login: '\nstty raw -echo\nexec stdbuf -o0 od -An -tx1 -v -w1 > " +
                              Home().Path("dump") + ".$$\n";
    telnetd_ = ql::testing::StartTelnetd(Home(), login.c_str());
    ASSERT_TRUE(telnetd_->Started());
    Home().WriteFile("quillon.ini", "[EmulList]\ntermvt=DEC VT series\n[CommsList]\ntelnet=Telnet\n");
    Home().WriteFile(".config/Corvane/Quillon4/default.qlc",
                     "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                     "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                         std::to_string(telnetd_->Port()) + "\n");
  }
  // What the host received, in hex ("67 75"), from every connection.
  std::string Received() const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root()))
      if (entry.path().filename().string().rfind("dump.", 0) == 0)
        text += ql::testing::TempHome::ReadFile(entry.path().string());
    std::string bytes;
    for (char c : text)
      if (c != '\n' && c != ' ') bytes += c;
    std::string spaced;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) spaced += (spaced.empty() ? "" : " ") + bytes.substr(at, 2);
    return spaced;
  }
  // Clicks into the window at a point of its client area.
  bool ClickInto(HWND window, int x, int y) {
    const wxPoint screen = ql::gui::HostWindowOf(window)->ClientToScreen(wxPoint(x, y));
    return XDoTool::Run({"mousemove", "--sync", std::to_string(screen.x), std::to_string(screen.y)}) &&
           XDoTool::Click(1);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(LiveTerminalTest, RunShowsTheHostAndTypedKeysReachIt) {
  ControlLibrary library(BinDirectory());
  ASSERT_TRUE(library.Loaded());
  auto* events = new ControlEvents;
  events->AddRef();
  Held<IUnknown> eventsHeld(events->Unknown());
  events->iniFile = Home().WidePath("quillon.ini");
  Held<IQuillon4> control = library.NewControl();
  ASSERT_TRUE(control);
  ASSERT_EQ(events->Connect(control), 1u);
  Held<IQuillonEmbed> embed = Ask<IQuillonEmbed>(control, IID_IQuillonEmbed);
  const wxSize client = HostWindow()->GetClientSize();
  const HWND window = Embed(control, {0, 0, client.x, client.y});
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(boxes_.Seen().empty()) << boxes_.Seen()[0].text;
  EXPECT_EQ(events->initEvents, 1);

  // The host's keys: each key-down offered to the control first; F1 is the
  // host's own (its help, say).
  int hostF1 = 0;
  Frame()->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
    const bool tab = event.GetKeyCode() == WXK_TAB;
    const bool f1 = event.GetKeyCode() == WXK_F1;
    if (!tab && !f1) {
      event.Skip();
      return;
    }
    const WPARAM key = tab ? VK_TAB : VK_F1;
    const LPARAM flags = 1 | ((tab ? 0x0F : 0x3B) << 16);
    if (embed->lpVtbl->TranslateAccelerator(embed.get(), WM_KEYDOWN, key, flags) == S_OK) return;
    if (f1) {
      ++hostF1;
      return;
    }
    event.Skip();
  });

  INT result = -1;
  ASSERT_EQ(control->lpVtbl->Run(control.get(), &result), S_OK);
  EXPECT_EQ(result, 0);
  LoadedKernel kernel;
  std::optional<uint64_t> session;
  ASSERT_TRUE(RunUntil([&] { return (session = kernel.OnlySession()).has_value(); }));
  int promptRow = -1;
  ASSERT_TRUE(RunUntil([&] {
    for (int row = 0; row < 4 && promptRow < 0; ++row)
      if (kernel.Row(*session, row).find(u"login:") != std::u16string::npos) promptRow = row;
    return promptRow >= 0;
  })) << Utf16ToUtf8(kernel.Row(*session, 0)) << "|" << Utf16ToUtf8(kernel.Row(*session, 1));
  // The prompt's ink in the window, in its row of cells.
  const int32_t rows = kernel.Rows(*session);
  ASSERT_GT(rows, promptRow);
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(window);
    if (!surface.IsOk()) return false;
    const int cellHeight = surface.GetHeight() / rows;
    const uint32_t background = ql::testing::PixelAt(surface, surface.GetWidth() - 5, surface.GetHeight() - 5);
    return ql::testing::InkIn(surface, 0, promptRow * cellHeight, 80, cellHeight, background) > 20 &&
           ql::testing::InkIn(surface, 0, (promptRow + 2) * cellHeight, 80, cellHeight, background) == 0;
  })) << "the kernel paints the control's window";
  ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("LiveTerminalTest.login.png"));

  ASSERT_TRUE(ClickInto(window, 200, 200));
  ASSERT_TRUE(RunUntil([&] { return GetFocus() == window; })) << "a click gives the control the focus";
  ASSERT_TRUE(XDoTool::Type("guest"));
  EXPECT_TRUE(RunUntil([&] { return Received().find("67 75 65 73 74") != std::string::npos; })) << Received();
  ASSERT_TRUE(XDoTool::Key("Tab"));
  EXPECT_TRUE(RunUntil([&] { return Received().find("74 09") != std::string::npos; })) << Received();
  ASSERT_TRUE(XDoTool::Key("F1"));
  EXPECT_TRUE(RunUntil([&] { return hostF1 == 1; })) << "F1 goes to the host";
  // A key after it shows that F1 sent the host nothing.
  ASSERT_TRUE(XDoTool::Type("x"));
  EXPECT_TRUE(RunUntil([&] { return Received().find("09 78") != std::string::npos; })) << Received();
}

}  // namespace
}  // namespace ql::qln4ax::test
